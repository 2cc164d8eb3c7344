// Splits a script by the syntax guessed from it.
#include "engine/core/strings.h"
#include "engine/dbaccess/script_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view script = qv::StrFromBytes({data, size});
    const std::string marker = qv::ScxFindCommentMarker(script);
    for (const qv::ScxCommand& command : qv::ScxSplitScript(script, {marker, qv::ScxFindTerminator(script, marker)})) {
        if (qv::TxtIsBlank(command.text) || command.lastLine < command.firstLine) std::abort();
    }
    return 0;
}
