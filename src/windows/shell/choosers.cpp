/*
 * Runs the system's open-file dialog for choosing a file or a directory, reshaped and completed by
 * hook procedures. FilChooseFile and FilChooseDirectory first make the proposed directory current,
 * then both go through RunChooser, which builds the request and checks the answer. While the
 * dialog runs, its hook handles messages first and passes them on to SharedHook for help,
 * captions, position and the 3D look. The process's current directory is the shared state: a
 * directory chooser returns no name from the dialog but reads that directory afterwards.
 */
#include "windows/shell/choosers.h"

#include <cderr.h>
#include <dlgs.h>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/system_texts.h"
#include "engine/core/variables.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/help.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/look3d.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr std::string_view kTextFileFilter = "*.txt|*.txt|*.*|*.*|";
constexpr std::size_t kMaxExtensionLength = 3;
constexpr int kDirectoriesLabel = 0xFFFF;

// In dialog units. A control without a right edge is only moved.
struct Place {
    int id;
    RECT rect;
};
constexpr Place kFileNameLabel{stc3, {6, 6, 82, 14}};
constexpr Place kDirectoryLayout[] = {
    {kDirectoriesLabel, {6, 6, 118, 14}},
    {stc1, {6, 18, 118, 26}},
    {lst2, {6, 32, 118, 101}},
    {stc4, {6, 104, 118, 112}},
    {cmb2, {6, 114, 118, 182}},
    {IDOK, {124, 6}},
    {IDCANCEL, {124, 24}},
    {pshHelp, {124, 46}},
    {psh14, {124, 114}},
};
constexpr RECT kDirectoryChooserSize{0, 0, 186, 152};
constexpr RECT kUsualButtonSize{0, 0, 50, 14};

// RunChooser sets it before the dialog opens and SharedHook reads it when Help is clicked. At 0
// the click is swallowed and shows nothing.
int openHelpContext = 0;  // Of the chooser that is open.

RECT ToPixels(HWND dialog, RECT rect) {
    MapDialogRect(dialog, &rect);
    return rect;
}

void PlaceControl(HWND dialog, const Place& place) {
    const RECT rect = ToPixels(dialog, place.rect);
    // The label's id reads as -1 in an extended template.
    const HWND control =
        GetDlgItem(dialog, place.id) ? GetDlgItem(dialog, place.id) : GetDlgItem(dialog, static_cast<short>(place.id));
    // For a row such as {124, 6} the computed width and height are negative, and SWP_NOSIZE makes
    // the call ignore them.
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (place.rect.right == 0 ? SWP_NOSIZE : 0));
}

// With the type "CDM Model (*.cdm)", both "orders" and "orders." become "orders.cdm". The name of
// an existing directory stays as typed, so that the dialog can open it.
void AddExtensionOfType(HWND dialog) {
    const DlgItem field(dialog, edt1);
    const std::string name = field.GetText();
    const std::string extension = FilExtensionOfType(LbxComboGetCurSelText(dialog, cmb1).value_or(""));
    if (name.empty() || extension.empty() || FilHasExtension(name) || FilDirectoryExists(name)) return;
    field.SetText(StrCat(name, name.ends_with('.') ? "" : ".", extension));
}

// Turns the file dialog into a directory chooser by hiding what concerns files and moving the
// rest. The hidden controls are disabled too, because a hidden control can still be reached by its
// mnemonic.
void ReshapeForDirectories(HWND dialog) {
    for (const int id : {stc3, edt1, lst1, stc2, cmb1, chx1}) {
        EnableWindow(GetDlgItem(dialog, id), FALSE);
        DlgItem(dialog, id).Show(false);
    }
    for (const Place& place : kDirectoryLayout) PlaceControl(dialog, place);
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    const RECT size = ToPixels(dialog, kDirectoryChooserSize);
    // The layout reckons with buttons 50 units wide. If that is 75 pixels and the real OK button
    // has 90, the dialog becomes 15 pixels wider, so that the button column still fits.
    const int width = size.right + (button.right - button.left) - ToPixels(dialog, kUsualButtonSize).right;
    SetWindowPos(dialog, nullptr, 0, 0, width, size.bottom, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool IsCommand(UINT message, WPARAM wParam, int id) {
    return message == WM_COMMAND && LOWORD(wParam) == id;
}

// The part common to both hooks. A result other than zero keeps a message from the dialog's own
// procedure, so FALSE is the answer for what neither this nor the 3D look has handled. Hooks that
// move or resize anything at WM_INITDIALOG do so before calling this, since the centring uses the
// size the dialog has by then.
UINT_PTR SharedHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsCommand(message, wParam, pshHelp) || IsCommand(message, wParam, IDC_HELP_BUTTON)) {
        if (openHelpContext != 0) AppShowHelpContext(dialog, openHelpContext);
        return TRUE;
    }
    // The system may say "Open", but the same dialog chooses what to save or delete. The system places the dialog
    // in the corner of the screen and cuts a long directory at the label's edge.
    if (message == WM_INITDIALOG) {
        DlgItem(dialog, IDOK).SetText("OK");
        const HWND directory = GetDlgItem(dialog, stc1);
        SetWindowLongPtrA(directory, GWL_STYLE, GetWindowLongPtrA(directory, GWL_STYLE) | SS_PATHELLIPSIS);
        WndCenterWindow(dialog);
    }
    const std::optional<INT_PTR> look = DlgPreprocess3dLook(dialog, message, wParam, lParam);
    return message == WM_INITDIALOG ? TRUE : look.value_or(FALSE);
}

// OK must not reach the dialog's own procedure, which would want a file name. Instead the
// highlighted directory is opened as by a double click, which makes it current, and the dialog
// ends; FilChooseDirectory then asks for the current directory.
UINT_PTR CALLBACK FilDirChooserHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) ReshapeForDirectories(dialog);
    if (!IsCommand(message, wParam, IDOK)) return SharedHook(dialog, message, wParam, lParam);
    DlgItem(dialog, lst2).SendNotify(LBN_DBLCLK);
    EndDialog(dialog, IDOK);
    return TRUE;
}

// The filter must not be empty, since its last character is read as the separator. Nothing is
// returned after Cancel and, with an error message, for a name that is too long.
std::optional<std::string> RunChooser(HWND owner, const Text& title, std::string_view filter, std::string path,
                                      const FilChooserOptions& options) {
    std::string types(filter);
    // "*.txt|*.txt|" becomes two strings that each end in a zero. The terminating zero of c_str()
    // follows as the second one in a row, which marks the end of the list.
    std::ranges::replace(types, filter.back(), '\0');
    const std::string caption = ResLoadExpandedString(title);
    if (path.size() > kMaxPathLength) path.clear();
    // One character more than a path may have, so that a name that the dialog had to cut shows as too long.
    path.resize(kMaxPathLength + 2);

    // A hook without OFN_EXPLORER gives the old-style dialog, whose control ids (lst2, stc3, cmb2)
    // the hooks rely on. With that flag the hook would get a child window instead, and the layout
    // here would find none of them.
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .hwndOwner = owner,
                          .lpstrFilter = types.c_str(),
                          .nFilterIndex = 1,
                          .lpstrFile = path.data(),
                          .nMaxFile = static_cast<DWORD>(path.size()),
                          .lpstrTitle = caption.c_str(),
                          .Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_NOTESTFILECREATE | OFN_LONGNAMES,
                          .lpfnHook = options.hook};
    if (options.helpContext != 0) request.Flags |= OFN_SHOWHELP;
    const ScopedValue help(openHelpContext, options.helpContext);
    const DlgKeyHook keys;
    const DlgModalRun modal;
    const bool chosen = GetOpenFileNameA(&request);
    if (owner) UpdateWindow(owner);
    // The buffer keeps its full length after the call; c_str() ends the name at its first zero.
    const std::string name = chosen ? path.c_str() : "";
    if (name.size() > kMaxPathLength || (!chosen && CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)) {
        VarSet("@FILENAME", name);
        MsgError(text::kFilInvalidName);
        return std::nullopt;
    }
    return chosen ? std::optional(name) : std::nullopt;
}

}  // namespace

// "Text (*.txt, *.doc)" is cut to "*.txt, *.doc)", then to "*.txt", then to "txt". "All (*.*)"
// leaves "*", a wildcard, and so gives nothing, while "*.html" is shortened to "htm".
std::string FilExtensionOfType(std::string_view type) {
    if (const std::size_t bracket = type.find('('); bracket != std::string_view::npos) type.remove_prefix(bracket + 1);
    type = type.substr(0, type.find_first_of(");,"));
    const std::string extension = StrSqueezeBlanks(type.substr(type.find('.') + 1)).substr(0, kMaxExtensionLength);
    return extension.find_first_of("*?") == std::string::npos ? extension : "";
}

// The extension goes into the field before the message is passed on, so that the dialog reads the
// completed name.
UINT_PTR CALLBACK FilChooserHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) PlaceControl(dialog, kFileNameLabel);
    if (IsCommand(message, wParam, IDOK)) AddExtensionOfType(dialog);
    return SharedHook(dialog, message, wParam, lParam);
}

std::optional<std::string> FilChooseFile(HWND owner, const Text& title, std::string_view filter, std::string_view path,
                                         const FilChooserOptions& options) {
    // RunChooser takes the separator from the end of the filter, so an empty one stops here.
    if (filter.empty()) return std::nullopt;
    if (!path.empty()) FilChangeDirectory(FilGetDriveDir(path));
    return RunChooser(owner, title, filter, path.empty() ? "" : FilGetFileName(path), options);
}

std::optional<std::string> FilChooseDirectory(HWND owner, const Text& title, std::string_view directory,
                                              int helpContext) {
    // A bare drive such as "C:" only switches the drive, and the chooser opens in the directory
    // that is current there. Nothing here switches back after Cancel.
    if (directory.size() == 2 && directory.ends_with(':')) {
        FilSetCurrentDrive(directory.front());
    } else if (!directory.empty()) {
        FilChangeDirectory(directory);
    }
    if (!RunChooser(owner, title, "*.*|*.*|", "", {helpContext, FilDirChooserHookProc})) return std::nullopt;
    return FilGetCurrentDir();
}

std::optional<std::string> FilLoadTextFile(HWND owner) {
    const std::optional<std::string> path = FilChooseFile(owner, text::kFilChooseToLoad, kTextFileFilter);
    // Made after the chooser has closed, so that the wait cursor covers only the reading.
    const WaitCursor wait;
    return path ? FilLoadTextFile(*path) : std::nullopt;
}

// False after Cancel too, so a caller cannot tell that from a save that did not succeed.
bool FilSaveTextFile(HWND owner, std::string_view text) {
    const std::optional<std::string> path = FilChooseFile(owner, text::kFilChooseToSave, kTextFileFilter);
    const WaitCursor wait;
    return path && FilSaveTextFile(*path, text);
}

}  // namespace qv
