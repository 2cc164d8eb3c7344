/*
 * Keeps a short list of recently used files for each kind of model and shows it in the File menu.
 * The settings hold the lists, and they are read afresh for each change or menu update.
 * GedMruUpdateMenu rebuilds the menu items and remembers the paths in shownPaths, from which
 * GedMruGetPath later answers a menu command.
 */
#include "windows/shell/recent_files.h"

#include <algorithm>

#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/menus.h"

namespace qv {
namespace {

// The command ids must be consecutive, as the count and the position of a path are computed from
// them.
constexpr int kMaxRecentFiles = IDM_RECENT_FILE_4 - IDM_RECENT_FILE_1 + 1;

std::vector<std::string> shownPaths;

// The index counts from 0 and the key from 1: the first conceptual path is under CDMFile1.
std::string KeyOf(ModelKind kind, int index) {
    return StrCat(kind == ModelKind::Conceptual ? "CDM" : "PDM", "File", std::to_string(index + 1));
}

// Slots past the end of a shorter list are deleted, so that no old path stays behind. A path
// beyond the last slot is not written, which is how the oldest drops out after GedMruAdd.
void GedMruSave(ModelKind kind, const std::vector<std::string>& paths) {
    for (int index = 0; index < kMaxRecentFiles; ++index) {
        if (index < std::ssize(paths)) {
            IniWriteAppString(KeyOf(kind, index), paths[index]);
        } else {
            IniDeleteAppKey(KeyOf(kind, index));
        }
    }
}

// With the separator that stands between them and the last item.
void RemoveItems(HMENU popup) {
    bool hadItems = false;
    for (int id = IDM_RECENT_FILE_1; id <= IDM_RECENT_FILE_4; ++id)
        hadItems |= DeleteMenu(popup, id, MF_BYCOMMAND) != 0;
    // With the files gone, the separator is next to last. With 2 files in a popup of 13 items, 11
    // remain, and the separator is at position 11 - 2 = 9, before the last item at 10.
    if (hadItems) DeleteMenu(popup, GetMenuItemCount(popup) - 2, MF_BYPOSITION);
}

void InsertBeforeLast(HMENU popup, UINT type, int id, const std::string& text) {
    // The last item keeps its place at the end, so successive calls line up in the order they are
    // made.
    InsertMenuA(popup, GetMenuItemCount(popup) - 1, MF_BYPOSITION | type, id, text.c_str());
}

}  // namespace

// One file under two spellings is listed once, as the file system takes them for one.
std::vector<std::string> GedMruLoad(ModelKind kind) {
    std::vector<std::string> paths;
    for (int index = 0; index < kMaxRecentFiles; ++index) {
        std::string path = IniReadAppString(KeyOf(kind, index));
        const auto same = [&](const std::string& listed) { return FilIsSamePath(listed, path); };
        if (!path.empty() && std::ranges::none_of(paths, same)) paths.push_back(std::move(path));
    }
    return paths;
}

void GedMruAdd(ModelKind kind, std::string_view path) {
    if (path.empty()) return;
    std::vector<std::string> paths = GedMruLoad(kind);
    // Removing the path first means that reopening a listed file moves it to the front instead of
    // listing it twice.
    std::erase_if(paths, [&](const std::string& listed) { return FilIsSamePath(listed, path); });
    paths.emplace(paths.begin(), path);
    GedMruSave(kind, paths);
}

void GedMruUpdateMenu(HMENU menuBar, ModelKind kind) {
    const HMENU popup = GedMenuGetFilePopup(menuBar);
    if (!popup) return;
    RemoveItems(popup);
    shownPaths = GedMruLoad(kind);
    for (int index = 0; index < std::ssize(shownPaths); ++index) {
        // The single ampersand underlines the digit as the access key; those in the path are
        // doubled to show as themselves. A first path C:\R&D becomes "&1 C:\R&&D".
        const std::string text =
            StrCat("&", std::to_string(index + 1), " ", StrReplaceAll(shownPaths[index], "&", "&&"));
        InsertBeforeLast(popup, MF_STRING, IDM_RECENT_FILE_1 + index, text);
    }
    // An empty list gets no separator, which fits RemoveItems: it deletes one only if it found
    // file items.
    if (!shownPaths.empty()) InsertBeforeLast(popup, MF_SEPARATOR, 0, "");
}

std::optional<std::string> GedMruGetPath(int commandId) {
    const int index = commandId - IDM_RECENT_FILE_1;
    // A command with no item behind it gives nothing. The lookup uses the list as last shown, so a
    // later change to the settings cannot make an item open a different file.
    if (index < 0 || index >= std::ssize(shownPaths)) return std::nullopt;
    return shownPaths[index];
}

}  // namespace qv
