// Expands and scans any text as a generator template. Without values every reference stays as written, or, when its
// name is too long, the same length between "##"; each name the scanner lists expands on its own.
#include <cstdlib>

#include "engine/appgen/templates.h"
#include "engine/core/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    AgnTemplate scanned = AgnInitTemplate(AgnTemplateKind::Window, "fuzz");
    scanned.text = StrFromBytes({data, size});
    const auto none = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    const auto unchanged = AgnExpandTemplate(scanned.text, kAgnVariableMarker, none);
    if (!unchanged || unchanged->size() != scanned.text.size()) std::abort();
    if (scanned.text.find(kAgnVariableMarker) == std::string::npos && *unchanged != scanned.text) std::abort();

    AgnScanTemplate(scanned, {});
    for (const std::string& name : scanned.variables) {
        if (name.empty() || name.size() > kAgnMaxReferenceName) std::abort();
        const auto filled = AgnExpandTemplate(StrCat("_%", name, "%_"), kAgnVariableMarker,
                                              [&](std::string_view asked) -> std::optional<std::string> {
                                                  if (asked != name) std::abort();
                                                  return "v";
                                              });
        if (filled != "v") std::abort();
    }
    return 0;
}
