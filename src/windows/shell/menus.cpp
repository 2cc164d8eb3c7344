/*
 * Loads menus from resources, shares them through a counted cache, and reads, copies and changes
 * their items. GedLoadMenu returns a cached menu with one more holder, or loads it, turns its
 * marked items into bitmaps and stores it; GedReleaseMenu, which OwnedMenu calls, takes a holder
 * away. Since holders share one HMENU, a state set or an item removed through one of them shows
 * for all.
 */
#include "windows/shell/menus.h"

#include <algorithm>
#include <vector>

#include "engine/core/strings.h"
#include "windows/gdi/bitmaps.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame_ids.h"

namespace qv {
namespace {

constexpr std::string_view kBitmapMark = "#bmp ";
constexpr UINT kNoSuchItem = static_cast<UINT>(-1);

struct CachedMenu {
    std::string name;
    HMENU menu = nullptr;
    int holders = 0;
    std::vector<BmpShared> bitmaps;  // A menu does not own the bitmaps of its items.
};

std::vector<CachedMenu>& Cache() {
    static auto& cache = *new std::vector<CachedMenu>;  // Holders may be statics themselves.
    return cache;
}

// Goes through popups as well. An item whose bitmap cannot be loaded keeps its text, mark
// included.
void GedConvertBitmapItems(HMENU menu, std::vector<BmpShared>& bitmaps) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (const HMENU popup = GetSubMenu(menu, position)) {
            GedConvertBitmapItems(popup, bitmaps);
            continue;
        }
        const std::string text = GedMenuGetText(menu, position);
        if (!StrStartsWithNoCase(text, kBitmapMark)) continue;
        if (const BmpShared bitmap = BmpLoadCached(StrTrim(std::string_view(text).substr(kBitmapMark.size())))) {
            ModifyMenuA(menu, position, MF_BYPOSITION | MF_BITMAP, GetMenuItemID(menu, position),
                        reinterpret_cast<LPCSTR>(bitmap->Get()));
            // Kept with the cache entry, so that the bitmap lives as long as the menu that shows
            // it.
            bitmaps.push_back(bitmap);
        }
    }
}

// Separators, the window list and the system's own commands have no row in any table.
bool IsOurCommand(UINT id) {
    // The system's commands start at SC_SIZE, so the program's ids must stay below it.
    return id != 0 && id < SC_SIZE && (id < IDM_WINDOW_LIST_FIRST || id > IDM_WINDOW_LIST_LAST);
}

void CopyItems(HMENU target, int insertPosition, HMENU source);

bool CopyItem(HMENU target, int insertPosition, HMENU source, int position) {
    // The text is left out of the first query, because it needs a buffer of the right length;
    // GedMenuGetText fetches it. The copy shares the item's bitmap handle and takes no hold on it.
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP};
    if (!GetMenuItemInfoA(source, position, TRUE, &item)) return false;
    std::string text = GedMenuGetText(source, position);
    if (!text.empty()) {
        item.fMask |= MIIM_STRING;
        item.dwTypeData = text.data();
    }
    if (const HMENU popup = item.hSubMenu) {
        // A popup is destroyed with the menu it hangs in, so it cannot hang in two; the copy gets
        // a new one with copied items.
        item.hSubMenu = CreatePopupMenu();
        CopyItems(item.hSubMenu, 0, popup);
    }
    return InsertMenuItemA(target, insertPosition, TRUE, &item);
}

void CopyItems(HMENU target, int insertPosition, HMENU source) {
    for (int position = 0; position < GetMenuItemCount(source); ++position) {
        CopyItem(target, insertPosition + position, source, position);
    }
}

bool HasState(HMENU menu, int id, UINT bits) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    // For an unknown id the state is -1, with all bits set, and without the first test it would
    // count as both checked and grey.
    return state != kNoSuchItem && (state & bits) != 0;
}

}  // namespace

OwnedMenu GedLoadMenu(std::string_view name) {
    if (const auto cached = std::ranges::find(Cache(), name, &CachedMenu::name); cached != Cache().end()) {
        ++cached->holders;
        return OwnedMenu(cached->menu);
    }
    CachedMenu entry{.name = std::string(name), .holders = 1};
    // A name such as "128" is taken as the number of a resource, so GedLoadMenuById(128) and
    // GedLoadMenu("128") share one entry.
    const char* resource = StrIsWholeNumber(name) ? MAKEINTRESOURCEA(StrToInt(name)) : entry.name.c_str();
    entry.menu = LoadMenuA(AppGetInstanceHandle(), resource);
    if (!entry.menu) return {};
    GedConvertBitmapItems(entry.menu, entry.bitmaps);
    return OwnedMenu(Cache().emplace_back(std::move(entry)).menu);
}

OwnedMenu GedLoadMenuById(int id) {
    return GedLoadMenu(std::to_string(id));
}

void GedReleaseMenu(HMENU menu) {
    const auto cached = std::ranges::find(Cache(), menu, &CachedMenu::menu);
    if (cached != Cache().end() && --cached->holders > 0) return;
    // The menu goes before its cache entry, because erasing the entry lets go of the bitmaps that
    // the items still show.
    DestroyMenu(menu);
    if (cached != Cache().end()) Cache().erase(cached);
}

void GedMenuApplyStates(HMENU menu, const std::function<CommandState(int commandId)>& stateOf) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (const HMENU popup = GetSubMenu(menu, position)) {
            GedMenuApplyStates(popup, stateOf);
        } else if (const UINT id = GetMenuItemID(menu, position); IsOurCommand(id)) {
            const CommandState state = stateOf(static_cast<int>(id));
            // By position, so that each item is set on its own even when an id occurs twice.
            EnableMenuItem(menu, position, MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
            CheckMenuItem(menu, position, MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
        }
    }
}

bool GedMenuCopyPopup(HMENU target, HMENU source, int position, int insertPosition, bool asNewPopup) {
    const HMENU popup = GetSubMenu(source, position);
    if (!target || !popup) return false;
    if (asNewPopup) return CopyItem(target, insertPosition, source, position);
    CopyItems(target, insertPosition, popup);
    return true;
}

void GedMenuClear(HMENU menu) {
    // From the last to the first, since each deletion moves the later items down by one.
    // DeleteMenu destroys popups too.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        DeleteMenu(menu, position, MF_BYPOSITION);
}

bool GedMenuIsChecked(HMENU menu, int id) {
    return HasState(menu, id, MF_CHECKED);
}

bool GedMenuIsGrayed(HMENU menu, int id) {
    return HasState(menu, id, MF_GRAYED);
}

std::string GedMenuGetText(HMENU menu, int position) {
    // The first call only measures. For "Open" it gives 4, the buffer gets 5 with the terminator,
    // and the second call's count trims the string to 4. An item without text gives an empty
    // string.
    std::string text(GetMenuStringA(menu, position, nullptr, 0, MF_BYPOSITION) + 1, '\0');
    text.resize(GetMenuStringA(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION));
    return text;
}

HMENU GedMenuGetFilePopup(HMENU menuBar) {
    return GetSubMenu(menuBar, GedMenuGetText(menuBar, 0).empty() ? 1 : 0);
}

}  // namespace qv
