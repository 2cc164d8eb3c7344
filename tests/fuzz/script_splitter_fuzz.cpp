// Splits a script by the syntax guessed from it, and again as a script is read in each dialect, with a client's
// commands.
#include "engine/core/strings.h"
#include "engine/dbaccess/script_text.h"
#include "engine/dbms/sql_dialect.h"

namespace {

// These and kAliases feed the scans of the loop in the entry point; the scan before that loop runs
// on the guessed marker and terminator alone.
constexpr std::string_view kLineCommands[] = {"@", "#", "{", "rem", "prompt"};
constexpr std::string_view kAliases[] = {"POSTGRESQL", "MARIADB", "SQLITE",   "SQL SERVER", "SYBASE",
                                         "ACCESS",     "ORACLE",  "INFORMIX", "INTERBASE"};

// Aborts on a command with blank text or one whose last line lies before its first. A command on a
// single line passes, and so does a script that yields no commands.
void Check(const qv::ScxScan& scan) {
    for (const qv::ScxCommand& command : scan.commands) {
        if (qv::TxtIsBlank(command.text) || command.lastLine < command.firstLine) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view script = qv::StrFromBytes({data, size});
    // The marker comes first because the search for the terminator takes it; both guesses then
    // serve the scans of each dialect too.
    const std::string marker = qv::ScxFindCommentMarker(script);
    const std::string terminator = qv::ScxFindTerminator(script, marker);
    Check(qv::ScxScanScript(script, {marker, terminator}));
    for (const std::string_view alias : kAliases) {
        Check(qv::ScxScanScript(script, {.marker = marker,
                                         .terminator = terminator,
                                         .removeComments = true,
                                         .dialect = &qv::DbmDialectOfAlias(alias),
                                         .lineTerminator = "/",
                                         .lineCommands = kLineCommands}));
    }
    return 0;
}
