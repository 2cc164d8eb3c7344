/*
 * Reads an exported menu script into a flat item list in which each item names its parent by
 * index, and keeps the registry of type names used for it. MenuReader walks the declarations
 * before "end forward" for the items and their nesting, while MainSection indexes the rest for
 * each item's text, shortcut and window. A script that derives from another menu has that ancestor
 * read first, recursively, into the same list. Item 0 is the root of the script asked for, and
 * parent indexes must be adjusted whenever an item is inserted in the middle.
 */
#include "engine/appgen/menu_script.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::size_t kMaxTypeName = 40;
constexpr std::string_view kPlainAncestor = "menu";
constexpr std::string_view kOpenWindowCall = "ParentWindow.TriggerEvent(\"openwindow\", 0, \"";

// The word that follows `marker` in the line, up to a blank; empty when the marker is not there.
std::string_view WordAfter(std::string_view line, std::string_view marker) {
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos) return {};
    std::string_view rest = line.substr(at + marker.size());
    // Without a further blank, find gives npos and the minimum keeps the whole rest. "type m_open
    // from menu" with the marker "type " gives "m_open".
    return rest.substr(0, std::min(rest.find(' '), rest.size()));
}

// The text up to the first double quote that no "~" precedes, with "~\"" read as a quote.
std::string QuotedText(std::string_view rest) {
    std::string text;
    for (std::size_t i = 0; i < rest.size() && rest[i] != '"'; ++i) {
        // Only the tilde before a quote is dropped: ~"A~" becomes "A" with its quotes, while ~t
        // stays as two characters. Text with no closing quote is taken to its end.
        if (rest[i] == '~' && i + 1 < rest.size() && rest[i + 1] == '"') ++i;
        text += rest[i];
    }
    return text;
}

// Where each item's main-section block and create event are, found in one pass.
class MainSection {
public:
    // The lines are kept by reference, so they must outlive this object. For a name that occurs
    // twice, the first line counts.
    MainSection(const std::vector<std::string_view>& lines, std::size_t from) : lines_(lines) {
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (line.starts_with("type ")) types_.try_emplace(std::string(WordAfter(line, "type ")), i);
            if (line.starts_with("on ") && line.ends_with(".create")) {
                // The 3 is the length of "on " and the 7 that of ".create": "on m_open.create" has
                // 16 characters, which leaves the 6 of "m_open".
                creates_.try_emplace(std::string(line.substr(3, line.size() - 3 - 7)), i);
            }
        }
    }

    void FillDetails(AgnMenuItem& item) const {
        const auto type = types_.find(std::string(item.typeName));
        if (type == types_.end()) return;
        const auto create = creates_.find(std::string(item.typeName));
        // With no create event this is the line count, so the second loop does not run and text
        // and shortcut keep their values.
        const std::size_t createLine = create == creates_.end() ? lines_.size() : create->second;
        bool inClicked = false;
        for (std::size_t i = type->second + 2; i < createLine; ++i) {
            const std::string_view line = StrTrim(lines_[i]);
            if (line == "on clicked;") inClicked = true;
            if (line == "end on") inClicked = false;
            const std::size_t call = line.find(kOpenWindowCall);
            // The call counts only inside the clicked event, and the first one found gives the
            // window.
            if (inClicked && call != std::string_view::npos) {
                item.window = QuotedText(line.substr(call + kOpenWindowCall.size()));
                break;
            }
        }
        for (std::size_t i = createLine + 1; i < lines_.size() && StrTrim(lines_[i]) != "end on"; ++i) {
            const std::string_view line = StrTrim(lines_[i]);
            if (line.starts_with("this.Text=\"")) item.text = QuotedText(line.substr(11));
            if (line.starts_with("this.Shortcut=")) item.shortcut = StrToInt(line.substr(14));
        }
    }

private:
    const std::vector<std::string_view>& lines_;
    std::unordered_map<std::string, std::size_t> types_;
    std::unordered_map<std::string, std::size_t> creates_;
};

class MenuReader {
public:
    MenuReader(std::string_view menuName, const AgnMenuLibraries& libraries)
        : menuName_(menuName), libraries_(libraries) {}

    // The result is moved out, so a reader serves one call only.
    AgnMenuScript Read(std::string_view text) {
        ReadScript(text, AgnMenuOrigin::Script);
        return std::move(script_);
    }

private:
    void ReadScript(std::string_view text, AgnMenuOrigin origin) {
        const std::vector<std::string_view> lines = TxtLines(text);
        const auto endForward =
            std::ranges::find_if(lines, [](std::string_view line) { return StrTrimRight(line) == "end forward"; });
        const MainSection main(lines, static_cast<std::size_t>(endForward - lines.begin()));
        // Each script has its own flag, since a derived menu and its plain ancestor declare their
        // items differently.
        bool derived = false;
        for (auto line = lines.begin(); line != endForward; ++line) {
            if (line->starts_with("global type ")) {
                derived = ReadGlobalType(*line);
            } else if (line->starts_with("type ")) {
                ReadType(*line, origin, derived, main);
            }
        }
    }

    // Whether the script derives from another menu, whose items come first.
    bool ReadGlobalType(std::string_view line) {
        const std::string_view type = WordAfter(line, "global type ");
        // Only the first script adds a root. An ancestor's root is neither listed nor registered,
        // so IndexOf gives 0 for it and its top-level items land under this root.
        if (script_.items.empty() && !type.empty()) {
            script_.registry.Register(type);
            script_.registry.SetRootAlias(menuName_);
            script_.items.push_back({.origin = AgnMenuOrigin::Script, .text = menuName_, .typeName = type});
        }
        const std::string_view ancestor = WordAfter(line, " from ");
        if (ancestor.empty() || ancestor == kPlainAncestor) return false;
        // Stops circular ancestry: if A derives from B and B from A, B's script is read but A's is
        // not read again. The script still counts as derived.
        if (!reading_.insert(std::string(type)).second || reading_.contains(std::string(ancestor))) return true;
        // A miss in the menu library is not reported, because the template library is still to be
        // tried; only a miss there is.
        std::optional<std::string> inherited = libraries_.exportMenu(libraries_.menuLibrary, ancestor, false);
        if (!inherited) inherited = libraries_.exportMenu(libraries_.templateLibrary, ancestor, true);
        if (inherited) ReadScript(*inherited, AgnMenuOrigin::Inherited);
        return true;
    }

    void ReadType(std::string_view line, AgnMenuOrigin origin, bool derived, const MainSection& main) {
        const std::string_view type = WordAfter(line, "type ");
        if (type.empty()) return;
        std::vector<AgnMenuItem>& items = script_.items;
        if (items.empty()) return;  // No root yet: nothing to hang it on.
        // In a plain menu a repeated declaration closes a container. In a derived one it is passed
        // over, so an inherited item keeps the details read from its ancestor.
        if (script_.registry.Find(type) != 0) {
            if (!derived) AdoptPrecedingOrphans(type);
            return;
        }
        script_.registry.Register(type);
        AgnMenuItem item{.origin = origin, .typeName = type};
        main.FillDetails(item);
        if (!derived) {
            items.push_back(item);
            return;
        }
        // The new item goes behind the parent's whole subtree, whose members all have a parent
        // index of at least `parent`. With File 1, Open 2 under File and Edit 3 under the root, a
        // new item under File goes to 3.
        const int32_t parent = IndexOf(WordAfter(line, "from menu within "));
        std::size_t at = static_cast<std::size_t>(parent) + 1;
        while (at < items.size() && items[at].parent >= parent) ++at;
        for (std::size_t later = at; later < items.size(); ++later) {
            // Items from `at` on move down by one, so references to them must follow. In that
            // example an item under Edit changes its parent from 3 to 4; the new item's own parent
            // lies before `at` and stays valid.
            if (items[later].parent >= static_cast<int32_t>(at)) ++items[later].parent;
        }
        item.parent = parent;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
    }

    // A plain menu declares a container again after its children, which were declared with no container yet.
    void AdoptPrecedingOrphans(std::string_view container) {
        const int32_t index = IndexOf(container);
        // Index 0 is the root or an unknown name; items without a container already have parent 0.
        if (index == 0) return;
        std::vector<AgnMenuItem>& items = script_.items;
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < items.size(); ++i) {
            // For File 1, Open 2, then File again, Open gets parent 1. Items adopted earlier by an
            // inner container keep it, because their parent is no longer 0.
            if (items[i].parent == 0) items[i].parent = index;
        }
    }

    int32_t IndexOf(std::string_view typeName) const {
        const std::vector<AgnMenuItem>& items = script_.items;
        const auto found =
            std::ranges::find_if(items, [&](const AgnMenuItem& item) { return item.typeName == typeName; });
        return found == items.end() ? 0 : static_cast<int32_t>(found - items.begin());
    }

    std::string_view menuName_;
    const AgnMenuLibraries& libraries_;
    AgnMenuScript script_;
    std::set<std::string> reading_;
};

}  // namespace

int32_t AgnTypeRegistry::Find(std::string_view name) const {
    // Numbers start at 1, so 0 can mean not found. The alias answers with the root's number, which
    // relies on the root being registered first.
    if (!names_.empty() && !rootAlias_.empty() && name == rootAlias_) return 1;
    const auto found = numbers_.find(std::string(name));
    return found == numbers_.end() ? 0 : found->second;
}

int32_t AgnTypeRegistry::Register(std::string_view name) {
    const std::string cut(StrTruncate(name, kMaxTypeName));
    names_.push_back(cut);
    const auto number = static_cast<int32_t>(names_.size());
    // A repeated name still gets a new number, but Find goes on giving the first.
    numbers_.try_emplace(cut, number);
    return number;
}

AgnMenuScript AgnReadMenuScript(std::string_view text, std::string_view menuName, const AgnMenuLibraries& libraries) {
    return MenuReader(menuName, libraries).Read(text);
}

// Everything from the first tilde on is left out, and only letters and digits are kept:
// "&Open...~tCtrl+O" gives "m_open". "Open" gives the same name, so the result need not be unique,
// and a text without letters or digits gives just "m_".
std::string AgnTypeNameOfText(std::string_view text) {
    std::string name = "m_";
    for (const char character : StrStripAccents(text.substr(0, std::min(text.find('~'), text.size())))) {
        if (name.size() >= kMaxTypeName) break;
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte)) name += static_cast<char>(std::tolower(byte));
    }
    return name;
}

}  // namespace qv
