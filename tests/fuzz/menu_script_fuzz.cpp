// Reads any text as a menu script whose every ancestor is the same text again, so that a menu deriving from itself
// is met at once: the reading must end, and give a tree in which every item follows its container.
#include <cctype>
#include <cstdlib>

#include "engine/appgen/menu_script.h"
#include "engine/core/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string text(StrFromBytes({data, size}));
    int exports = 0;
    const AgnMenuLibraries libraries{"menus", "templates", [&](std::string_view, std::string_view, bool) {
                                         if (++exports > 1000) std::abort();
                                         return std::optional<std::string>(text);
                                     }};
    const AgnMenuScript script = AgnReadMenuScript(text, "Menu", libraries);
    for (std::size_t i = 0; i < script.items.size(); ++i) {
        const int32_t parent = script.items[i].parent;
        if (parent < 0 || (i > 0 && static_cast<std::size_t>(parent) >= i) || (i == 0 && parent != 0)) std::abort();
    }
    for (const char character : AgnTypeNameOfText(text)) {
        if (character != '_' && !std::isalnum(static_cast<unsigned char>(character))) std::abort();
    }
    return 0;
}
