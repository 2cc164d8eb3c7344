// Splits a script by the syntax guessed from it, and again as a script is read, with the comments and quotes of every
// dialect and a client's commands.
#include "engine/core/strings.h"
#include "engine/dbaccess/script_text.h"

namespace {

constexpr std::string_view kLineCommands[] = {"@", "#", "{", "rem", "prompt"};

void Check(const qv::ScxScan& scan) {
    for (const qv::ScxCommand& command : scan.commands) {
        if (qv::TxtIsBlank(command.text) || command.lastLine < command.firstLine) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view script = qv::StrFromBytes({data, size});
    const std::string marker = qv::ScxFindCommentMarker(script);
    const std::string terminator = qv::ScxFindTerminator(script, marker);
    Check(qv::ScxScanScript(script, {marker, terminator}));
    Check(qv::ScxScanScript(script, {.marker = marker,
                                     .terminator = terminator,
                                     .removeComments = true,
                                     .hashComments = true,
                                     .braceComments = true,
                                     .bracketNames = true,
                                     .dollarQuotes = true,
                                     .lineTerminator = "/",
                                     .lineCommands = kLineCommands}));
    return 0;
}
