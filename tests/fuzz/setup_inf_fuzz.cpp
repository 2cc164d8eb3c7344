// Opens any bytes as setup's information file. One that is refused has said why; one that is taken lists the
// program in its files, and reads the same whatever its lines end with.
#include <cstdlib>

#include "engine/core/strings.h"
#include "setup/install/inf.h"
#include "support/memory_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    const std::string text(StrFromBytes({data, size}));
    host.files.Put("C:\\SETUP\\QVMOD.INF", text);
    const std::optional<StpInf> inf = FOpenInf("C:\\SETUP\\QVMOD.INF");
    if (!inf) {
        if (host.messages.boxes.size() != 1) std::abort();
        return 0;
    }
    if (!host.messages.boxes.empty() || !inf->HasSection("Files") || inf->Entries("Files").empty()) std::abort();
    const StpInf unixLines(StrReplaceAll(StrReplaceAll(text, "\r\n", "\n"), "\r", "\n"));
    if (unixLines.Entries("Files").size() != inf->Entries("Files").size() && !text.starts_with("\xEF\xBB\xBF")) {
        std::abort();
    }
    return 0;
}
