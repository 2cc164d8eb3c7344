// Fragments of SQL that a model holds and a script writes as they are: a default, a check, a view's query, a data type,
// the text of physical options. Such a text is SQL by nature, so it cannot be quoted; it is written only where the
// target's dialect reads it as the clause that it fills, and where no client that runs the script takes a command out
// of it. Every writer that puts such a text into a script, and the model check that says so before, asks here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbms/sql_dialect.h"

namespace qv {

struct DbmDefinition;

// The clause that a fragment fills. A default and a data type stand on one line; the others may take several.
enum class DbmFragment : uint8_t { Default, Check, Query, DataType, Option };

// Why a fragment cannot be written bare.
enum class DbmFragmentFault : uint8_t {
    None,
    EndsStatement,  // A terminator or the batch word outside its literals: what follows would be a statement.
    ClientCommand,  // A backslash outside its literals, which psql and the MariaDB client run as a command.
    LeftOpen,    // A literal, quoted name or comment that it does not close, or that closes a comment it did not open.
    Unpaired,    // A parenthesis that closes one it did not open, or one that it leaves open.
    LineBreak,   // A line break or another control character where the clause stands on one line.
    EitherMode,  // A backslash in a literal, which a server that takes it as an escape reads otherwise.
};

struct DbmFragmentShape {
    DbmFragmentFault fault = DbmFragmentFault::None;
    std::size_t pastGroup = std::string_view::npos;  // Just past the ")" that closes the first "(".
};

// How the text reads, written bare in a script of the definition where a clause of the kind stands.
DbmFragmentShape DbmShapeOfFragment(const DbmDefinition& definition, DbmFragment kind, std::string_view text);
inline DbmFragmentFault DbmJudgeFragment(const DbmDefinition& definition, DbmFragment kind, std::string_view text) {
    return DbmShapeOfFragment(definition, kind, text).fault;
}

// The text with each of its literals written so that, read in `to`, it holds what it holds read in `from`: a view read
// from a script in one mode of a server is kept as the other mode reads the same view. Names, comments and code are
// left as they are; a literal that never closes is kept as it stands.
std::string DbmFragmentInDialect(std::string_view text, const DbmDialect& from, const DbmDialect& to);

// Where a literal of a template's line holds its text: from `begin` to `end`, between two `quote` characters. Only the
// literals that one quote character closes; a dollar-quoted text is a body of code, whose own literals are its lines'.
// A quoted name, such as a constraint's "rows of %TCODE% ...", is such a place too.
struct DbmLiteralPlace {
    std::size_t begin = 0;
    std::size_t end = 0;
    char quote = '\'';
    bool name = false;
};
std::vector<DbmLiteralPlace> DbmLiteralsOf(const DbmDialect& dialect, std::string_view text);
// A dollar-quoted text of a line, as PostgreSQL's do $$ ... $$: where its tag opens, how long the tag is, and where the
// same tag closes it (npos when the line does not close it).
struct DbmDollarBody {
    std::size_t open = 0;
    std::size_t tag = 0;
    std::size_t close = std::string_view::npos;
};
std::vector<DbmDollarBody> DbmDollarBodiesOf(const DbmDialect& dialect, std::string_view text);
// Whether the template refers to the variable, as %NAME%, inside one of its literals.
bool DbmRefersInLiteral(const DbmDialect& dialect, std::string_view text, std::string_view name);

}  // namespace qv
