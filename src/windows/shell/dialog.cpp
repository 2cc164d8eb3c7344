#include "windows/shell/dialog.h"

#include "engine/core/messages.h"
#include "windows/shell/app_state.h"
#include "windows/shell/help.h"
#include "windows/shell/look3d.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

bool ReportsChange(const DlgItem& item, int code) {
    if (item.IsComboBox()) return code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    if (item.IsListBox()) return code == LBN_SELCHANGE;
    if (item.IsClass("Button")) return code == BN_CLICKED;
    return code == EN_CHANGE;
}

// The program's picture buttons report a click with the number of the mouse message.
int PlainCode(int code) {
    return code == WM_LBUTTONUP ? BN_CLICKED : code;
}

int modalRuns = 0;

}  // namespace

DlgModalRun::DlgModalRun() {
    ++modalRuns;
}

DlgModalRun::~DlgModalRun() {
    --modalRuns;
}

bool DlgIsModalOpen() {
    return modalRuns > 0;
}

Dialog::~Dialog() {
    if (!window_) return;
    SetWindowLongPtrA(window_, DWLP_USER, 0);
    DestroyWindow(window_);
}

int Dialog::RunForButton(HWND owner) {
    const DlgKeyHook keys;
    const DlgModalRun modal;
    modal_ = true;
    const INT_PTR button = DialogBoxParamA(AppGetInstanceHandle(), MAKEINTRESOURCEA(templateId_), owner, Procedure,
                                           reinterpret_cast<LPARAM>(this));
    if (owner) UpdateWindow(owner);
    return button > 0 ? static_cast<int>(button) : IDCANCEL;
}

bool Dialog::Open(HWND owner) {
    modal_ = false;
    CreateDialogParamA(AppGetInstanceHandle(), MAKEINTRESOURCEA(templateId_), owner, Procedure,
                       reinterpret_cast<LPARAM>(this));
    if (!window_) return false;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    return true;
}

void Dialog::End(int button) {
    if (modal_) {
        EndDialog(window_, button);
    } else if (window_) {
        DestroyWindow(window_);
    }
}

void Dialog::EnableWhen(std::initializer_list<int> ids, Condition condition) {
    rules_.emplace_back([this, ids = std::vector(ids), condition = std::move(condition)] {
        const bool enabled = condition();
        for (const int id : ids) Item(id).Enable(enabled);
    });
}

void Dialog::ShowWhen(std::initializer_list<int> ids, Condition condition) {
    rules_.emplace_back([this, ids = std::vector(ids), condition = std::move(condition)] {
        const bool shown = condition();
        for (const int id : ids) Item(id).Show(shown);
    });
}

void Dialog::OnClick(int id, Action action) {
    OnNotify(id, BN_CLICKED, std::move(action));
}

void Dialog::OnChange(int id, Action action) {
    handlers_.push_back({id, std::nullopt, std::move(action)});
}

void Dialog::OnNotify(int id, int code, Action action) {
    handlers_.push_back({id, code, std::move(action)});
}

void Dialog::SetCaption(std::string_view caption) {
    caption_ = caption;
    if (window_) WndSetText(window_, caption);
}

void Dialog::SetCaption(const Text& caption) {
    SetCaption(ResLoadExpandedString(caption));
}

void Dialog::Refresh() {
    if (!window_ || refreshing_) return;
    const ScopedValue refreshing(refreshing_, true);
    for (const Binding& binding : bindings_) binding.show(Item(binding.id));
    for (const Action& rule : rules_) rule();
}

bool Dialog::CheckFields() {
    for (NameAndCode* draft : namesAndCodes_) NamFillNameOrCode(*draft);
    Refresh();
    const auto invalid = std::ranges::find_if(bindings_, [this](const Binding& binding) {
        const ScopedValue quiet(refreshing_, true);
        return binding.check && IsWindowEnabled(Item(binding.id).Window()) && !binding.check(Item(binding.id));
    });
    if (invalid == bindings_.end()) return true;
    GoTo(invalid->id);
    return false;
}

bool Dialog::Accepts(const Verdict& verdict) {
    if (!verdict) return true;
    Refresh();
    MsgError(verdict->message);
    const auto culprit = std::ranges::find(bindings_, verdict->member, &Binding::member);
    if (verdict->member && culprit != bindings_.end()) GoTo(culprit->id);
    return false;
}

void Dialog::GoTo(int id) {
    Reveal(id);
    Item(id).Focus();
}

bool Dialog::OnOk() {
    return CheckFields() && (!accept_ || Accepts(accept_()));
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<Dialog*>(lParam)->window_ = window;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
    try {
        const std::optional<INT_PTR> look = DlgPreprocess3dLook(window, message, wParam, lParam);
        if (look && message != WM_INITDIALOG) return *look;
        return dialog ? dialog->Dispatch(message, wParam, lParam) : FALSE;
    } catch (const std::bad_alloc&) {
        MsgOutOfMemory();
        return FALSE;
    }
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return Initialize();
    if (const std::optional<INT_PTR> result = OnMessage(message, wParam, lParam)) return *result;

    if (message == WM_COMMAND) return !refreshing_ && RunCommand(LOWORD(wParam), PlainCode(HIWORD(wParam)));
    if (message == WM_DESTROY) OnDestroy();
    if (message == WM_NCDESTROY) window_ = nullptr;
    return FALSE;
}

// The result tells the system whether it is to choose the first focus.
INT_PTR Dialog::Initialize() {
    if (helpContext_ == 0) helpContext_ = static_cast<int>(GetWindowContextHelpId(window_));
    WndSetText(window_, caption_ ? *caption_ : VarExpandText(WndGetText(window_)));
    {
        const ScopedValue quiet(refreshing_, true);
        for (const Binding& binding : bindings_) {
            if (binding.setUp) binding.setUp(Item(binding.id));
        }
    }
    OnInit();
    const bool focusChosen = IsChild(window_, GetFocus());
    Refresh();
    // Its text has only now been put there.
    const DlgItem focused = Item(GetDlgCtrlID(GetFocus()));
    if (focusChosen && focused.IsEdit() && !(GetWindowLongA(focused.Window(), GWL_STYLE) & ES_MULTILINE))
        focused.Focus();
    return !focusChosen;
}

bool Dialog::RunCommand(int id, int code) {
    const bool changed = StoreChange(id, code);
    if (changed) RunHandlers(id, std::nullopt);
    const bool handled = RunHandlers(id, code) || changed;
    if (handled) Refresh();

    if (code != BN_CLICKED) return handled;
    if (id == IDOK && OnOk()) End(IDOK);
    if (id == IDCANCEL && OnCancel()) End(IDCANCEL);
    if (id == IDC_HELP_BUTTON && helpContext_ != 0) AppShowHelpContext(window_, helpContext_);
    return true;
}

bool Dialog::StoreChange(int id, int code) {
    const auto binding = std::ranges::find(bindings_, id, &Binding::id);
    if (binding == bindings_.end() || !binding->store || !ReportsChange(Item(id), code)) return false;
    // A copy, because a setter may bind anew.
    const auto store = binding->store;
    store(Item(id));
    return true;
}

bool Dialog::RunHandlers(int id, std::optional<int> code) {
    std::vector<Action> actions;
    for (const Handler& handler : handlers_) {
        if (handler.id == id && handler.code == code) actions.push_back(handler.action);
    }
    for (const Action& action : actions) action();
    return !actions.empty();
}

}  // namespace qv
