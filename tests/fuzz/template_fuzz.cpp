// Expands and scans any text as a generator template. Without values every reference stays as written, or, when its
// name is too long, the same length between "##"; each name the scanner lists expands on its own, and every name the
// expander asks for is one the scanner lists or the generator sets.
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
    // Scanner and expander read alike: every name the expander asks for that the generator does not set is listed.
    std::ignore = AgnExpandTemplate(scanned.text, kAgnVariableMarker, [&](std::string_view asked) {
        if (!asked.empty() && !AgnIsKnownVariable(scanned, {}, asked)) std::abort();
        return std::optional<std::string>();
    });
    return 0;
}
