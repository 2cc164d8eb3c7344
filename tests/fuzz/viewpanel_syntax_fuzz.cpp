// Reads any text as the ViewPanel syntax that the generation server returns, patches it as a detail ViewPanel is
// patched, and reads what it writes again: nothing may fail but too deep a nesting, and no name may grow.
#include <cstdlib>

#include "engine/appgen/viewpanel_syntax.h"
#include "engine/core/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    std::optional<AgnSyntaxTree> tree = AgnReadSyntax(StrFromBytes({data, size}));
    if (!tree) return 0;
    if (const auto column = AgnFindSyntaxColumn(*tree, "t.id"); column && column->size() > 50) std::abort();
    const bool hasMain = AgnMainSyntaxNode(*tree) != nullptr;
    if (AgnAddArguments(*tree, std::vector{KfTypeClass::Number}) != hasMain) std::abort();
    std::ignore = AgnReplaceStatement(*tree, "select \"x\" from t");
    std::ignore = AgnDropKeptAttribute(*tree);
    for (const std::string& name : tree->attributes) {
        if (name.size() > 50) std::abort();
    }
    if (!AgnReadSyntax(AgnWriteSyntax(*tree))) std::abort();
    return 0;
}
