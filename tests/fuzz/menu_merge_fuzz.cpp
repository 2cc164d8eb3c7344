// Builds a menu from any bytes (each item's container, text and window from the input), writes its script and reads it
// back: every item must come back under its container with its text and window. The same items are then merged
// into the input read as a script, which must end without harm.
#include <cstdlib>

#include "engine/appgen/menu_merge.h"
#include "engine/core/strings.h"

namespace {

using namespace qv;

// Pieces of the input separated by newlines: the first byte of each picks the container among the items so far,
// the rest up to a "|" is the text, after it the window.
AgnMenuItems ItemsOf(std::string_view input) {
    AgnMenuItems items(1);
    items[0].text = "Menu";
    for (std::string_view rest = input; !rest.empty() && items.size() < 200;) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (piece.empty()) continue;
        AgnMenuItem item;
        item.parent = static_cast<int32_t>(static_cast<unsigned char>(piece[0]) % items.size());
        piece.remove_prefix(1);
        const std::size_t bar = std::min(piece.find('|'), piece.size());
        item.text = piece.substr(0, bar);
        if (bar < piece.size()) item.window = piece.substr(bar + 1);
        // Only printable texts without a "~", which a script cannot hold before its closing quote.
        bool plain = true;
        for (const char character : StrCat(item.text, item.window)) {
            if (character < ' ' || character == '~' || character == 127) plain = false;
        }
        if (!plain || TxtIsBlank(item.text)) continue;
        // In tree order: after the container's last descendant.
        AgnInsertMenuItem(items, AgnSubtreeEnd(items, static_cast<std::size_t>(item.parent)), item);
    }
    return items;
}

// No library holds an ancestor menu.
const AgnMenuLibraries kNoLibraries{
    "menus", "templates",
    [](std::string_view, std::string_view, bool) -> std::optional<std::string> { return std::nullopt; }};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(StrFromBytes({data, size}));
    AgnMenuItems items = ItemsOf(input);
    AgnTypeRegistry registry;
    const std::string script = AgnRebuildMenuScript(items, "", registry);
    const AgnMenuScript read = AgnReadMenuScript(script, "Menu", kNoLibraries);
    if (read.items.size() != items.size()) std::abort();
    for (std::size_t i = 1; i < items.size(); ++i) {
        const AgnMenuItem& written = items[i];
        const AgnMenuItem& back = read.items[i];
        if (back.parent != written.parent || back.text != written.text || back.typeName != written.typeName) {
            std::abort();
        }
        // A container opens no window.
        const bool container = i + 1 < items.size() && items[i + 1].parent == static_cast<int32_t>(i);
        if (back.window != (container ? std::string_view() : written.window.view())) std::abort();
    }

    AgnMenuScript base = AgnReadMenuScript(input, "Menu", kNoLibraries);
    AgnMenuItems added = ItemsOf(input);
    for (std::size_t i = 1; i < added.size(); ++i) base.items.push_back(added[i]);
    for (AgnMenuItem& item : base.items) {
        if (item.parent < 0 || static_cast<std::size_t>(item.parent) >= base.items.size()) item.parent = 0;
    }
    std::ignore = AgnRebuildMenuScript(base.items, input, base.registry);
    return 0;
}
