// Merges any bytes, as a shipped settings file, into a user's file that has keys of its own. The user's keys must stay,
// and what merged once must merge again over itself, replacing.
#include <cstdlib>

#include "engine/core/settings.h"
#include "setup/install/settings_merge.h"
#include "support/memory_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    const std::string text(StrFromBytes({data, size}));
    if (!IniWriteString("QVMOD.INI", "Q-Vantelor Studio", "DisplayMode", "BW")) std::abort();
    if (!StpMergeIniText(text, "QVMOD.INI", StpIniMode::KeepExisting)) return 0;
    if (IniReadString("QVMOD.INI", "Q-Vantelor Studio", "DisplayMode") != "BW") std::abort();
    if (!StpMergeIniText(text, "QVMOD.INI", StpIniMode::Replace)) std::abort();
    return 0;
}
