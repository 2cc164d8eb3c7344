// Reads any bytes as the report settings file of each kind of model: the list of report styles, the style shown, and
// a save under its own name. No name may be longer than the dialog's field, the list never holds more styles than the
// file has keys, and what was saved reads back.
#include <cstdlib>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/report/report_kinds.h"
#include "engine/report/report_types.h"
#include "setup/install/settings_merge.h"
#include "support/memory_host.h"

namespace qv {
namespace {

void ReadAndSave(RptModelKind kindOfModel) {
    RptSettings engine;
    RptModelSettings settings(kindOfModel);
    RptModelReport kind(settings, engine);
    const std::string file = RptSettingsFile(kind);
    RptTypeList list = RptReadTypeList(kind);
    if (list.names.size() > IniCountKeys(file, "Report Types") || list.current.size() > kRptMaxTypeName) std::abort();
    for (const std::string& name : list.names) {
        if (name.empty() || name.size() > kRptMaxTypeName) std::abort();
    }
    RptLoadCurrentType(list, engine, kind);
    // A name that the Save button would squeeze is another name there.
    const std::string current = list.current;
    if (current.empty() || StrSqueezeBlanks(current) != current) return;
    if (!RptSaveType(list, engine, kind, current)) std::abort();
    const RptTypeList again = RptReadTypeList(kind);
    if (again.current != current || again.names != list.names) std::abort();
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    const std::string text(StrFromBytes({data, size}));
    if (!StpMergeIniText(text, "cdmrpt.ini", StpIniMode::Replace) ||
        !StpMergeIniText(text, "pdmrpt.ini", StpIniMode::Replace)) {
        return 0;
    }
    ReadAndSave(RptModelKind::Conceptual);
    ReadAndSave(RptModelKind::Physical);
    return 0;
}
