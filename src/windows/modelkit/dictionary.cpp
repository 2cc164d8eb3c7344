#include "windows/modelkit/dictionary.h"

#include <dlgs.h>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "engine/modelkit/texts.h"
#include "windows/modelkit/model_ids.h"
#include "windows/modelkit/model_texts.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dde.h"
#include "windows/shell/dialog_item.h"
#include "windows/shell/frame.h"
#include "windows/shell/launch.h"

namespace qv {
namespace {

constexpr uint32_t kTimeoutMs = 20 * 60 * 1000;
constexpr int kSettleTicks = 15;  // A program that has just opened its window may not be serving yet.
constexpr int kButtonTop = 84;    // In dialog units.
constexpr std::string_view kDictionarySection = "Q-Vantelor Dictionary";
// Opening a model, and the other commands on model files: Save As, Merge.
constexpr int kHelpOpenModel = 20014;
constexpr int kHelpModelFiles = 20015;

std::optional<std::string> HomeOf(std::string_view section) {
    std::string home = IniReadString(text::kSettingsFile.wording, section, kHomeKey);
    if (!home.empty()) return home;
    VarSet("INIFILE", text::kSettingsFile.wording);
    VarSet("SECTION", section);
    MsgError(text::kDicNoHome);
    return std::nullopt;
}

// The extra button of the file dialog that is open.
struct ExtraButton {
    int id = 0;
    const char* caption = "";
    bool pressing = false;
    bool endedDialog = false;
};
ExtraButton* extraButton = nullptr;

void DicAddDialogButton(HWND dialog, const ExtraButton& button) {
    RECT ok{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    MapWindowRect(nullptr, dialog, &ok);
    RECT place{0, kButtonTop};
    MapDialogRect(dialog, &place);
    CreateWindowA("Button", button.caption, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, ok.left, place.top,
                  ok.right - ok.left, ok.bottom - ok.top, dialog,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), nullptr, nullptr);
    DlgItem(dialog, button.id).Send(WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0));
}

// Extract needs no name. An OK that the dialog turns down leaves no request behind.
void PressExtraButton(HWND dialog, ExtraButton& button) {
    const bool withoutName = button.id == IDC_EXTRACT && !FilNormalizeFileName(DlgItem(dialog, edt1).GetText());
    const ScopedValue pressing(button.pressing, true);
    DlgItem(dialog, withoutName ? IDCANCEL : IDOK).SendNotify(BN_CLICKED);
}

UINT_PTR CALLBACK ExtraButtonHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const int command = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (message == WM_INITDIALOG) DicAddDialogButton(dialog, *extraButton);
    if (command == IDOK || command == IDCANCEL) extraButton->endedDialog = extraButton->pressing;
    if (command != extraButton->id) return FilChooserHookProc(dialog, message, wParam, lParam);
    PressExtraButton(dialog, *extraButton);
    return TRUE;
}

std::optional<std::string> ChooseWith(ExtraButton& button, HWND owner, const Text& title, std::string_view filter,
                                      std::string_view proposed, int helpContext) {
    const ScopedValue open(extraButton, &button);
    return FilChooseFile(owner, title, filter, proposed, {.helpContext = helpContext, .hook = ExtraButtonHook});
}

// One conversation, during which the user can do nothing in this program.
bool Exchange(HWND owner, const std::function<bool(HCONV)>& transact) {
    if (!DicStartProgram(owner, "VxtDic", kDictionarySection, "RIRID.EXE")) return false;
    DdeWaitTicks(owner, kSettleTicks);
    if (!DdeInit()) return false;
    const ScopeExit uninit(DdeUninit);
    const DdeConversation conversation = DdeConnectTopic("VXTDIC", "Dictionary");
    if (!conversation) {
        MsgError(text::kDicNoConnection);
        return false;
    }
    std::vector<HWND> disabled;
    for (const HWND window : {FrmGetFrameWindow(), owner}) {
        if (window && !EnableWindow(window, FALSE)) disabled.push_back(window);
    }
    const bool done = transact(conversation.Get());
    for (const HWND window : disabled) EnableWindow(window, TRUE);
    if (const HWND frame = FrmGetFrameWindow()) WndRaiseWindow(frame);
    return done;
}

}  // namespace

std::optional<std::string> DicChooseFileToOpen(HWND owner, const Text& title, std::string_view kind,
                                               std::string_view filter, int helpContext) {
    ExtraButton extract{IDC_EXTRACT, "Extract..."};
    std::optional<std::string> path = ChooseWith(extract, owner, title, filter, "", helpContext);
    if (extract.endedDialog) path = DicRequestExtract(owner, kind, path.value_or(""));
    return path && FilOpenHandle(*path, FilOpenMode::Read) ? path : std::nullopt;
}

std::optional<SaveChoice> DicChooseFileToSave(HWND owner, const Text& title, std::string_view filter,
                                              std::string_view proposed, bool offerConsolidate, int helpContext) {
    ExtraButton consolidate{IDC_CONSOLIDATE, "Consolidate..."};
    const std::optional<std::string> path =
        offerConsolidate ? ChooseWith(consolidate, owner, title, filter, proposed, helpContext)
                         : FilChooseFile(owner, title, filter, proposed, {.helpContext = helpContext});
    if (!path || path->empty()) return std::nullopt;
    // The file is not written for a consolidation that cannot follow.
    if (consolidate.endedDialog && !DicCanStartDictionary()) return std::nullopt;
    return SaveChoice{*path, consolidate.endedDialog};
}

HWND DicStartProgram(HWND owner, std::string_view windowClass, std::string_view section, std::string_view exeName) {
    const std::optional<std::string> home = HomeOf(section);
    if (!home) return nullptr;
    const DdeLaunch launch =
        DdeStartOrActivateProgram(owner, {std::string(windowClass), DdeQuotePath(FilJoinPath(*home, exeName))});
    if (launch && !launch.window) MsgError(text::kDicNoConnection);
    return launch.window;
}

bool DicCanStartDictionary() {
    return HomeOf(kDictionarySection).has_value();
}

std::optional<std::string> DicRequestExtract(HWND owner, std::string_view kind, std::string_view name) {
    const std::string file =
        name.empty() ? FilJoinPath(FilGetCurrentDir(), StrCat("DEFAULT.", kind)) : std::string(name);
    std::optional<std::string> reply;
    const auto request = [&](HCONV conversation) {
        reply = DdeRequestText(conversation, StrCat("EXTRACT /t=", kind, " /f=", file), kTimeoutMs);
        return reply && !reply->empty();
    };
    return Exchange(owner, request) ? reply : std::nullopt;
}

bool DicPokeConsolidate(HWND owner, std::string_view path) {
    return Exchange(owner,
                    [&](HCONV conversation) { return DdePokeText(conversation, "CONSOLIDATE", path, kTimeoutMs); });
}

std::optional<std::string> ModelFileDialogs::ChooseFileToOpen(const ModelFileKind& kind, const Text& title) {
    const int help = title.id == text::kChooseModelToLoad.id ? kHelpOpenModel : kHelpModelFiles;
    return DicChooseFileToOpen(owner_, title, kind.extension, kind.filter, help);
}

std::optional<std::string> ModelFileDialogs::ChooseFileToDelete(const ModelFileKind& kind) {
    return FilChooseFile(owner_, text::kChooseModelToDelete, kind.filter);
}

std::optional<SaveChoice> ModelFileDialogs::ChooseFileToSave(const ModelFileKind& kind, std::string_view proposed) {
    return DicChooseFileToSave(owner_, text::kChooseModelToSave, kind.filter, proposed, offerConsolidate,
                               kHelpModelFiles);
}

bool ModelFileDialogs::Consolidate(const ModelFileKind&, std::string_view path) {
    if (!DicPokeConsolidate(owner_, path)) return false;
    consolidated = path;
    return true;
}

}  // namespace qv
