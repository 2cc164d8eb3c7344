// Splitting an SQL script into commands. The scanner reads quotes and comments as the script's dialect writes them,
// and the script's own comment marker, so nothing inside a literal or a comment ends a command or starts a comment.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbms/sql_dialect.h"

namespace qv {

struct ScxSyntax {
    // Counts up to its first blank, and "%%" is "%", so a definition's remark template will do. "/*" removes block
    // comments; any other marker removes the lines that begin with it and a blank. Other comments are sent.
    std::string marker;
    // A word, such as "go", stands alone on its line; anything else ends a line. When empty, each line is a command.
    std::string terminator;
    // For reading a script rather than running it: every comment becomes a blank, and every line of a command is
    // kept, blank ones too, so that a command's text counts its lines from `firstLine`.
    bool removeComments = false;

    // Where literals, quoted names and comments open and close; '...', "...", "--" and "/* */" when none is given.
    const DbmDialect* dialect = nullptr;
    // For reading, where the dialect has no "#" comment: a "#" that begins a line or follows a blank, outside
    // literals and names, is a note to the end of its line, as schemas written for MariaDB hold them.
    bool hashNotes = false;
    // Where "#" is also code, as PostgreSQL's operator and the temporary tables of SQL Server and Sybase, only a "#"
    // that no operand precedes is a note: one that begins the line, or follows a "(", a "," or a ";".
    bool hashIsCode = false;
    // Alone on its line, ends a command as the terminator does, like the "/" after a block.
    std::string lineTerminator;
    // Where a command begins, a line whose first word is one of these is a command of its own, taken as it stands,
    // quotes and all, as the commands of a database's client are. A word of signs, such as "@", begins the line.
    std::span<const std::string_view> lineCommands;
};

struct ScxCommand {
    std::string text;  // Each line is preceded by CR LF.
    int32_t firstLine = 0;
    int32_t lastLine = 0;
    bool isLineCommand = false;
};

// The commands that are not blank once their comments are removed.
std::vector<ScxCommand> ScxSplitScript(std::string_view script, const ScxSyntax& syntax);

struct ScxScan {
    std::vector<ScxCommand> commands;
    // The line where a literal or a block comment began that the script never closes; 0 when all were closed.
    int32_t unclosedLine = 0;
    int32_t firstNoteLine = 0;  // Of a "#" note, where they are read; 0 when there is none.
};
ScxScan ScxScanScript(std::string_view script, const ScxSyntax& syntax);

// The syntax with which a script written for the definition is run: its remark, the terminator and its dialect.
ScxSyntax ScxSyntaxOf(const DbmDefinition& definition, std::string terminator);

// Guesses, for a script that comes without its syntax.
std::string ScxFindCommentMarker(std::string_view script);
std::string ScxFindTerminator(std::string_view script, std::string_view marker);

bool ScxIsSelect(std::string_view command);

}  // namespace qv
