// Cuts a creation script into its statements, by the syntax of the definition it was written for. The scanner is the
// one that running a script uses: a terminator, "/" included, ends a statement only outside literals and comments and
// at the end of a line. A ";" outside them ends one anywhere, so two statements on one line are both read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DbmDefinition;
struct DbmDialect;

struct RevStatement {
    std::string text;  // Comments are blanks; each line is preceded by CR LF.
    int32_t line = 0;  // Where it begins.
    // A line that is a command of the database's client, or that holds no SQL: no reader takes it.
    bool isLineCommand = false;
    // The statement before it has no end: this one begins a line where that one was still open, and is cut off it.
    bool followsUnended = false;
    // The delimiter that MariaDB's client waits for, where the statement before this one ends with ";" and the
    // client sends the two to the server as one query; empty where it does not.
    std::string sentWith;
    // The dialect that it was cut in, and is read in: MariaDB's mode may change along a script.
    const DbmDialect* dialect = nullptr;
};

struct RevScriptStatements {
    std::vector<RevStatement> statements;
    // Where a literal, a comment or a parenthesised list begins that the script never closes, or the line of a byte
    // that no text holds. Such a script is not read at all. 0 when there is none.
    int32_t refusedLine = 0;
    // The first line of a "#" note, which the dialect's server would not read as one, but its writer meant; 0 when
    // there is none.
    int32_t noteLine = 0;
};

// A script in one of the notations without SQL (MAGIC, DDS, the FoxPro and Clipper programs) knows no client commands
// and no dialect's comments: only the definition's own remark and terminator are read in it.
enum class RevNotation { Sql, Native };

// What the splitter takes from the readers of the script: its notation, and which lines begin a statement that they
// know. In a batch, and in a script whose definition has no terminator, such a line begins a statement of its own.
struct RevSplitRules {
    RevNotation notation = RevNotation::Sql;
    bool (*startsStatement)(std::string_view text, const DbmDefinition& definition) = nullptr;
};

RevScriptStatements RevSplitScript(std::string_view script, const DbmDefinition& definition,
                                   const RevSplitRules& rules = {});

// A numbered line of a DB2 script loses its sequence number in columns 73 to 80; other lines are left whole.
std::string_view RevCutSequenceColumns(std::string_view line, const DbmDefinition& definition);

// The offset of the outermost "(" that the text does not close, outside quotes; npos when all are closed.
std::size_t RevFindUnclosedParenthesis(std::string_view text);

// The line of an offset in a statement's text.
int32_t RevLineAt(const RevStatement& statement, std::size_t offset);

}  // namespace qv
