// The menus of a generated application travel as the tool's export text of a menu object: a forward section that
// declares every item's type within its container, and a main section with each item's text, shortcut and the window
// its click opens. The reader turns such a script, and the scripts of the menus it derives from, into a list of
// items; the type-name registry it leaves behind is what the merger of new items starts from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/bounded_text.h"

namespace qv {

struct AgnObjectEntry;

enum class AgnMenuOrigin : int32_t { New = 0, Script = 1, Inherited = 2 };

// Lists are in tree order: item 0 is the root, and every item follows its parent.
struct AgnMenuItem {
    int32_t parent = 0;  // Its container's index in the same list.
    int32_t shortcut = 0;
    AgnMenuOrigin origin = AgnMenuOrigin::New;
    BoundedText<40> text;
    BoundedText<40> typeName;  // Empty for an item that the script does not hold yet.
    BoundedText<40> window;    // That its click opens; empty for none.
    AgnObjectEntry* windowRecord = nullptr;
};

// The type names met so far, numbered from 1; the menu's root is 1 also under the menu's own name. Case counts.
class AgnTypeRegistry {
public:
    int32_t Find(std::string_view name) const;  // 0 when it is not registered.
    int32_t Register(std::string_view name);
    void SetRootAlias(std::string_view menuName) { rootAlias_ = menuName; }
    const std::string& Name(int32_t number) const { return names_[static_cast<std::size_t>(number - 1)]; }
    int32_t Count() const { return static_cast<int32_t>(names_.size()); }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int32_t> numbers_;
    std::string rootAlias_;
};

struct AgnMenuScript {
    std::vector<AgnMenuItem> items;
    AgnTypeRegistry registry;
};

// The script of the named menu in a library, or none; errors are reported when asked to.
using AgnMenuExport =
    std::function<std::optional<std::string>(std::string_view library, std::string_view typeName, bool reportErrors)>;

struct AgnMenuLibraries {
    std::string_view menuLibrary;
    std::string_view templateLibrary;
    AgnMenuExport exportMenu;
};

// Each ancestor is read once: a menu that derives from itself, directly or through others, ends the chain there.
AgnMenuScript AgnReadMenuScript(std::string_view text, std::string_view menuName, const AgnMenuLibraries& libraries);

// "m_" and the letters and digits of the text before its first "~", without accents and in lower case.
std::string AgnTypeNameOfText(std::string_view text);

}  // namespace qv
