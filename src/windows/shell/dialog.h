// The base of every dialog. A dialog is a template, bindings to a draft, and an engine function that checks the draft
// and applies it:
//
//     class TableDialog : public Dialog {
//     public:
//         explicit TableDialog(PdmTable& table) : Dialog(IDD_TABLE, kHelpTable), draft_(table) {
//             BindNameAndCode(IDC_TABLE_NAME, IDC_TABLE_CODE, draft_);
//             Bind(IDC_TABLE_ROWS, draft_.rowCount, Range{0, kMaxRowCount});
//             OnClick(IDC_TABLE_COLUMNS, [this, &table] { PdmOpenColumnListDialog(Window(), table); });
//             OnAccept([this, &table] { return PdmApplyTable(table, draft_); });
//         }
//
//     private:
//         PdmTableDraft draft_;
//     };
//
//     if (TableDialog(table).Run(owner)) ...
//
// Bindings are live: what the user types or clicks is in the draft at once, and after every handler the controls are
// brought up to date with the draft and with the EnableWhen and ShowWhen rules. So handlers change the draft, never the
// controls. Cancel just leaves the draft behind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/refusal.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/dialog_item.h"

namespace qv {

// While one exists, F1 in a dialog presses its Help button and F6 goes back to its grid. Dialog::Run makes one; the
// system's own dialogs need theirs.
class [[nodiscard]] DlgKeyHook {
public:
    DlgKeyHook();
    ~DlgKeyHook();
    DlgKeyHook(const DlgKeyHook&) = delete;
    DlgKeyHook& operator=(const DlgKeyHook&) = delete;
};

// While one exists, a modal dialog of the program is open. The frame then takes no command and no model window
// closes: a command or a close that was queued before the dialog showed, or posted to the frame, must not take away
// the model that the dialog and its caller are still working on. Dialog::Run makes one; the system's own dialogs
// need theirs.
class [[nodiscard]] DlgModalRun {
public:
    DlgModalRun();
    ~DlgModalRun();
    DlgModalRun(const DlgModalRun&) = delete;
    DlgModalRun& operator=(const DlgModalRun&) = delete;
};
bool DlgIsModalOpen();

class Dialog {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    // With a help context of 0, Help and F1 show the topic that the template names, if it names one. The template's
    // caption may refer to message variables.
    explicit Dialog(int templateId, int helpContext = 0) : templateId_(templateId), helpContext_(helpContext) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Modal. True when it ended with OK.
    bool Run(HWND owner) { return RunForButton(owner) == IDOK; }
    // Modal. What End was given; IDCANCEL also when the dialog could not be made.
    int RunForButton(HWND owner);
    // Modeless, as for progress. The window goes at End, or with this object.
    [[nodiscard]] bool Open(HWND owner);

    // Null while the dialog is not open.
    HWND Window() const { return window_; }
    DlgItem Item(int id) const { return {window_, id}; }

    // ---- Bindings. They may be made before the dialog opens; what they refer to must outlive it.

    // An edit box, a label, or the text of a combo box. A BoundedText or SparseText limits it to its capacity.
    template <typename Text>
        requires requires { Text::kCapacity; }
    void Bind(int id, Text& text) {
        BindAnyText(id, text, Text::kCapacity);
    }
    void Bind(int id, std::string& text, std::size_t maxLength = 0) { BindAnyText(id, text, maxLength); }
    void Bind(int id, MemBlock& text) { BindAnyText(id, text, 0); }
    // An AUTOCHECKBOX.
    void Bind(int id, bool& checked);
    // While the text is no number in range the draft keeps its last value, and OK is refused unless the field is
    // disabled.
    void Bind(int id, int32_t& number, const Range& range = {});
    // AUTORADIOBUTTONs: BindRadio(draft_.rule, {{IDC_RESTRICT, Rule::Restrict}, {IDC_CASCADE, Rule::Cascade}}).
    template <typename Value>
    void BindRadio(Value& value, std::initializer_list<std::pair<int, std::type_identity_t<Value>>> buttons) {
        for (const auto& [id, meaning] : buttons) {
            BindButton(
                id, &value, [&value, meaning] { return value == meaning; },
                [&value, meaning](bool checked) {
                    if (checked) value = meaning;
                });
        }
    }
    // A drop-down list or list box without the sort style, which this fills. Binding the id again replaces the choices.
    template <typename Value>
    void BindChoice(int id, Value& value, std::vector<std::pair<std::string, std::type_identity_t<Value>>> choices) {
        std::vector<std::string> labels;
        labels.reserve(choices.size());
        for (const auto& choice : choices) labels.push_back(choice.first);
        // One list for the two directions.
        const auto shared = std::make_shared<const decltype(choices)>(std::move(choices));
        const auto find = [&value, shared] {
            const auto found = std::ranges::find(*shared, value, [](const auto& choice) { return choice.second; });
            return found == shared->end() ? -1 : static_cast<int>(found - shared->begin());
        };
        BindIndex(id, &value, std::move(labels), find,
                  [&value, shared](int index) { value = (*shared)[index].second; });
    }
    // Also serves the two "=" buttons, and at OK derives an empty name or code from the other.
    void BindNameAndCode(int nameId, int codeId, NameAndCode& draft);
    // For what is not a plain member: a text or a check mark by its getter and setter. A label needs no setter.
    void BindText(int id, std::function<std::string()> get, std::function<void(std::string)> set = {},
                  std::size_t maxLength = 0);
    void BindCheck(int id, Condition get, std::function<void(bool)> set) {
        BindButton(id, nullptr, std::move(get), std::move(set));
    }

    // ---- Rules and handlers. A control may have several handlers; they run after its binding, in order.

    void EnableWhen(std::initializer_list<int> ids, Condition condition);
    void ShowWhen(std::initializer_list<int> ids, Condition condition);
    // A button, or a command posted to the dialog.
    void OnClick(int id, Action action);
    // The user changed a bound control.
    void OnChange(int id, Action action);
    void OnNotify(int id, int code, Action action);
    // OK, once every field is valid. A refusal is shown at its member's control, and the dialog stays.
    void OnAccept(std::function<Verdict()> apply) { accept_ = std::move(apply); }

    void SetCaption(std::string_view caption);
    void SetCaption(const Text& caption);
    // Brings the controls up to date. Needed only after a change made outside a handler.
    void Refresh();
    // Checks the numeric fields, as OK does first; for buttons that act on the draft.
    [[nodiscard]] bool CheckFields();
    // True for no refusal. Otherwise shows it and goes to its control.
    [[nodiscard]] bool Accepts(const Verdict& verdict);
    void End(int button);

protected:
    // The controls exist; the bindings are shown next. Item(id).Focus() here chooses the first focus.
    virtual void OnInit() {}
    // True ends the dialog. The default checks the fields and runs the OnAccept function.
    virtual bool OnOk();
    virtual bool OnCancel() { return true; }
    // The window is going, however the dialog ended.
    virtual void OnDestroy() {}
    // Sees every message after WM_INITDIALOG first. A value is what the dialog procedure returns.
    virtual std::optional<INT_PTR> OnMessage(UINT /*message*/, WPARAM, LPARAM) { return std::nullopt; }
    // A refusal is about to put the focus on this control: a dialog with pages brings its page up.
    virtual void Reveal(int /*id*/) {}

private:
    struct Binding {
        int id = 0;
        const void* member = nullptr;               // To find the control of a Refusal.
        std::function<void(const DlgItem&)> setUp;  // Once.
        std::function<void(const DlgItem&)> show;
        std::function<void(const DlgItem&)> store;
        std::function<bool(const DlgItem&)> check;
    };
    struct Handler {
        int id = 0;
        std::optional<int> code;  // Nothing: a change of the bound value.
        Action action;
    };

    template <typename Holder>
    void BindAnyText(int id, Holder& text, std::size_t maxLength) {
        BindText(
            id, [&text] { return std::string(std::string_view(text)); },
            [&text](const std::string& typed) { text = typed; }, maxLength);
        bindings_.back().member = &text;
    }
    void BindButton(int id, const void* member, Condition get, std::function<void(bool)> set);
    void BindIndex(int id, const void* member, std::vector<std::string> labels, std::function<int()> get,
                   std::function<void(int)> set);
    void Add(Binding binding);
    void GoTo(int id);

    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Initialize();
    bool RunCommand(int id, int code);
    bool StoreChange(int id, int code);
    bool RunHandlers(int id, std::optional<int> code);

    int templateId_;
    int helpContext_;
    HWND window_ = nullptr;
    bool modal_ = false;
    bool refreshing_ = false;  // Controls also report the changes that we make.
    std::optional<std::string> caption_;
    std::vector<Binding> bindings_;
    std::vector<Handler> handlers_;
    std::vector<Action> rules_;
    std::vector<NameAndCode*> namesAndCodes_;
    std::function<Verdict()> accept_;
};

}  // namespace qv
