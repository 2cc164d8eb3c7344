/*
 * Holds the frame's own commands and the programs offered in its system menu. A row of kCommands
 * pairs an id with the function that runs it and, for model commands, a test for the model kind;
 * Frame::OnCommand runs the rows through FrmCommands, and other areas add theirs with
 * FrmAddCommands. FrmAddUtilityMenu gives the programs consecutive ids, which FrmRunUtilityProgram
 * turns back into entries of kUtilities.
 */
#include "windows/shell/frame_commands.h"

#include <iterator>
#include <string>

#include "engine/core/files.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/help.h"
#include "windows/shell/launch.h"
#include "windows/shell/model_kinds.h"
#include "windows/shell/recent_files.h"

namespace qv {
namespace {

using enum ModelKind;

ModelKind KindByShiftKey() {
    return AppIsShiftDown() ? Physical : Conceptual;
}

// The test receives only the target, so the kind comes in as a template argument.
template <ModelKind Kind>
bool HasKind(const FrmTarget&) {
    return AppHasModelKind(Kind);
}

bool HasAnyKind(const FrmTarget&) {
    return AppHasModelKind(Conceptual) || AppHasModelKind(Physical);
}

template <int CommandId>
void OpenRecentFile(FrmTarget&) {
    // An id with no path behind it does nothing.
    if (const auto path = GedMruGetPath(CommandId)) AppOpenModel(AppModelKindOfPath(*path, Conceptual), *path);
}

template <UINT Request>
void ArrangeChildren(FrmTarget&) {
    SendMessageA(FrmGetMdiClient(), Request, 0, 0);
}

// Exit only sends WM_CLOSE, so it goes through Frame::OnClose as the close box does, and a child
// can still refuse.
constexpr Command<FrmTarget> kCommands[] = {
    {IDM_NEW, [](FrmTarget&) { AppNewModel(KindByShiftKey()); }, HasAnyKind},
    {IDM_NEW_CDM, [](FrmTarget&) { AppNewModel(Conceptual); }, HasKind<Conceptual>},
    {IDM_NEW_PDM, [](FrmTarget&) { AppNewModel(Physical); }, HasKind<Physical>},
    {IDM_OPEN, [](FrmTarget&) { AppOpenModel(KindByShiftKey()); }, HasAnyKind},
    {IDM_OPEN_CDM, [](FrmTarget&) { AppOpenModel(Conceptual); }, HasKind<Conceptual>},
    {IDM_OPEN_PDM, [](FrmTarget&) { AppOpenModel(Physical); }, HasKind<Physical>},
    {IDM_RECENT_FILE_1, OpenRecentFile<IDM_RECENT_FILE_1>, HasAnyKind},
    {IDM_RECENT_FILE_2, OpenRecentFile<IDM_RECENT_FILE_2>, HasAnyKind},
    {IDM_RECENT_FILE_3, OpenRecentFile<IDM_RECENT_FILE_3>, HasAnyKind},
    {IDM_RECENT_FILE_4, OpenRecentFile<IDM_RECENT_FILE_4>, HasAnyKind},
    {IDM_WINDOW_TILE, ArrangeChildren<WM_MDITILE>},
    {IDM_WINDOW_CASCADE, ArrangeChildren<WM_MDICASCADE>},
    {IDM_WINDOW_ARRANGE_ICONS, ArrangeChildren<WM_MDIICONARRANGE>},
    {IDM_WINDOW_CLOSE_ALL, [](FrmTarget&) { static_cast<void>(FrmCloseAllChildren()); }},
    {IDM_FRAME_EXIT, [](FrmTarget& target) { SendMessageA(target.frame, WM_CLOSE, 0, 0); }},
    {IDM_HELP_INDEX, [](FrmTarget& target) { AppShowHelpIndex(target.frame); }},
    {IDM_HELP_USING, [](FrmTarget& target) { AppShowHelpOnHelp(target.frame); }},
    {IDM_HELP_ABOUT, [](FrmTarget& target) { AppShowAboutBox(target.frame); }},
};

struct Utility {
    const char* title;
    const char* windowClass;
    const char* file;
};

// The position makes the id: Notepad, at index 4, has IDM_UTILITY_FIRST + 4. Menu and lookup both
// go by this order.
constexpr Utility kUtilities[] = {
    {"Program Manager", "Progman", "progman.exe"},
    {"File Manager", "WFS_Frame", "winfile.exe"},
    {"Print Manager", "PrintManager", "printman.exe"},
    {"Clipboard", "Clipboard", "clipbrd.exe"},
    {"Notepad", "Notepad", "notepad.exe"},
    {"Control Panel", "ctlPanelClass", "control.exe"},
    {"Clock", "Clock", "clock.exe"},
};

std::string SystemFolder(decltype(&GetSystemDirectoryA) ask) {
    std::string folder(MAX_PATH, '\0');
    // The call returns the length without the closing null, which trims the buffer to the path.
    folder.resize(ask(folder.data(), MAX_PATH));
    return folder;
}

// Never by its bare name: the current directory follows the user's files, and anything may lie there.
std::string UtilityPath(const Utility& utility) {
    const std::string inWindows = FilJoinPath(SystemFolder(GetWindowsDirectoryA), utility.file);
    // The Windows folder wins when both hold the file. The system folder's path is returned
    // without a look at whether the file is there.
    return FilExists(inWindows) ? inWindows : FilJoinPath(SystemFolder(GetSystemDirectoryA), utility.file);
}

}  // namespace

CommandTable<FrmTarget>& FrmCommands() {
    // Built at the first call, so rows can be added whatever the order in which static objects are
    // set up.
    static CommandTable<FrmTarget> table(kCommands);
    return table;
}

void FrmAddCommands(std::span<const Command<FrmTarget>> rows) {
    FrmCommands().Add(rows);
}

void FrmAddUtilityMenu(HWND frame) {
    // FALSE yields this window's own copy of the system menu. Call this once per frame, since each
    // call appends the whole set again.
    const HMENU menu = GetSystemMenu(frame, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    int id = IDM_UTILITY_FIRST;
    for (const Utility& utility : kUtilities) AppendMenuA(menu, MF_STRING, id++, utility.title);
}

bool FrmRunUtilityProgram(HWND owner, int command) {
    // Seven entries take the ids up to IDM_UTILITY_FIRST + 6, which also keeps the index below in
    // bounds.
    if (command < IDM_UTILITY_FIRST || command >= IDM_UTILITY_FIRST + std::ssize(kUtilities)) return false;
    // Starting one waits for it, and that wait takes messages that a dialog or a run must not see.
    if (!FrmTakesCommands()) return true;
    const Utility& utility = kUtilities[command - IDM_UTILITY_FIRST];
    DdeStartOrActivateProgram(owner, {utility.windowClass, DdeQuotePath(UtilityPath(utility))});
    return true;
}

}  // namespace qv
