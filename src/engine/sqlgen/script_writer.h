// Writing the lines, statements, templates and comments of a script, in the target's syntax and character set.
//
// Nothing here has a result: the stream remembers its first failure, which it has reported, and closing it tells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stream.h"
#include "engine/core/text_id.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/pdm/sql_names.h"

namespace qv {

// Where a template's line holds its literals, as the script's dialect reads the line.
struct SqlLineLiterals {
    const DbmDialect* dialect = nullptr;
    std::string line;
    std::vector<DbmLiteralPlace> places;
};

struct SqlScript {
    SqlTarget target;
    FilStream stream{};
    // The last line of the statement under way. It waits because its ending depends on what comes next.
    std::string pending{};
    // Where the last line of a template is expanded. It keeps its room, and trades it with the pending line.
    std::string expanded{};
    // Where a line that is written at once is made. It keeps its room too.
    std::string line{};
    std::size_t indent = 0;
    bool convertCase = true;
    // Into a file for a target whose scripts are in UTF-8; a text for the program's own windows stays in its code page.
    bool utf8 = false;
    // Where the script is not in the dialect of the definition's creation scripts, such as a trigger script.
    const DbmDialect* dialect = nullptr;
    // The template lines that held literals lately: the same few lines are expanded for every table and column.
    std::vector<SqlLineLiterals> lineLiterals{};
};

// The dialect in which the script's names, literals and comments are written.
const DbmDialect& SqlScriptDialect(const SqlScript& out);

// Indented, and converted by the options on case, accents and character set. Variables are not expanded.
void SqlWriteText(SqlScript& out, std::string_view text);
void SqlWriteLine(SqlScript& out, std::string_view text);
void SqlWriteEmptyLine(SqlScript& out);
void SqlWriteContinuedLine(SqlScript& out, std::string_view text);
// With the terminator.
void SqlWriteStatement(SqlScript& out, std::string_view text, bool withEmptyLine = true);
// Nothing is written when an optional variable has no value.
void SqlWriteExpandedLine(SqlScript& out, std::string_view pattern);

// These write the pending line and empty it: as a line that goes on, as an item of a list that goes on (neither writes
// an empty one), or as the end of its statement.
void SqlFlushBuffer(SqlScript& out);
void SqlFlushListItem(SqlScript& out);
void SqlCloseBuffer(SqlScript& out);

// A template is expanded line by line, after its .DEFINE and .DEFINEIF lines have run. Its last line is written like
// the others, ends a statement, or becomes the pending line.
void SqlWriteTemplateText(SqlScript& out, std::string_view text);
void SqlWriteTemplateStatement(SqlScript& out, std::string_view text);
void SqlExpandIntoBuffer(SqlScript& out, std::string_view text);

// For SQL that the user wrote. In a literal or quoted name of the target, such as '%abc%' or $$%abc%$$, what names no
// variable stays as it is.
std::string SqlExpandUserText(const DbmDefinition& definition, std::string_view text);

// Trimmed, with each run of blanks as one, except within the target's quoted names, literals and comments.
std::string SqlSqueezeOutsideQuotes(const DbmDefinition& definition, std::string_view text);

// A code, name or label as it may stand on a comment line: each character below a blank becomes one, for a line break
// or a carriage return would end the comment and leave the rest of the line to the server as a statement.
std::string SqlCommentLineText(std::string_view text);
// Through the target's comment template; the text is made fit for the comment that the template writes, so that
// nothing in it ends the comment.
void SqlWriteComment(SqlScript& out, std::string_view text);
void SqlWriteSeparator(SqlScript& out);
// These two write nothing unless titles are asked for and the target has comments.
void SqlWriteTitle(SqlScript& out, const Text& title);
// The start of every script: its title, and the statement that says that it is in UTF-8, except in a script that the
// program runs itself, on a session whose character set it agreed on when it connected.
void SqlWriteScriptTitle(SqlScript& out);

// What separates the statements of a script that is executed.
std::string SqlGetExecTerminator(const DbmDefinition& definition);

}  // namespace qv
