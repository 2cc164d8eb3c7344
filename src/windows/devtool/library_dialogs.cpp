/*
 * Runs the dialogs that choose a ViewPanel with two of its columns or a template from a library,
 * and the one that shows a compile error beside its source. The two choosers open only after
 * UlkLoadInterface has succeeded, and put their result into the caller's choice at OK. In the
 * column chooser control runs one way, from the library to its ViewPanels and on to their columns,
 * and each step corrects the names that the new list lacks. The error dialog uses OK to save the
 * source and stays open.
 */
#include "windows/devtool/library_dialogs.h"

#include <algorithm>
#include <vector>

#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/devtool/library_access.h"
#include "windows/shell/app_state.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr std::string_view kLibraryKey = "KFLib";
constexpr int kTemplateTabStop = 100;  // Dialog units.

bool Lists(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// The remembered name when the list has it, else the first of the list.
template <std::size_t Capacity>
void KeepListed(BoundedText<Capacity>& name, const std::vector<std::string>& names) {
    // With the list "code", "name", a remembered "name" stays and a remembered "id" becomes
    // "code". An empty list makes the name empty.
    if (!Lists(names, name)) name = names.empty() ? std::string_view() : std::string_view(names.front());
}

class VpColumnsDialog : public Dialog {
public:
    // The controls are bound to a copy, so Cancel leaves the caller's choice as it was.
    explicit VpColumnsDialog(KfViewPanelChoice& choice) : Dialog(IDD_KF_VP_COLUMNS), choice_(choice), draft_(choice) {
        Bind(IDC_KF_LIBRARY, draft_.library, kKfMaxLibraryPath);
        Bind(IDC_KF_VIEWPANEL, draft_.viewPanel);
        Bind(IDC_KF_DISPLAY_COLUMN, draft_.displayColumn);
        Bind(IDC_KF_DATA_COLUMN, draft_.dataColumn);
        OnChange(IDC_KF_LIBRARY, [this] { libraryChanged_ = true; });
        OnNotify(IDC_KF_LIBRARY, EN_KILLFOCUS, [this] { LibraryLeft(); });
        OnChange(IDC_KF_VIEWPANEL, [this] { FillColumns(); });
        OnClick(IDC_KF_BROWSE_LIBRARY, [this] { Browse(); });
    }

private:
    void OnInit() override {
        // The library of the last OK replaces the one in the caller's choice. The names of the
        // ViewPanel and columns stay, as far as the lists filled from that library have them.
        draft_.library = XlkIniReadString(kKfIniSection, kLibraryKey);
        if (!draft_.library.empty()) ListViewPanels();
    }

    bool OnOk() override {
        choice_ = draft_;
        std::ignore = XlkIniWriteString(kKfIniSection, kLibraryKey, choice_.library);
        return true;
    }

    // Only on the way to the lists, which are to show the new library's.
    void LibraryLeft() {
        const HWND focus = GetFocus();
        const bool toLists = focus != nullptr &&
                             (GetDlgCtrlID(focus) == IDC_KF_VIEWPANEL || GetDlgCtrlID(focus) == IDC_KF_DISPLAY_COLUMN ||
                              GetDlgCtrlID(focus) == IDC_KF_DATA_COLUMN);
        // If the focus goes elsewhere the mark stays set, and the new library is listed when the
        // edit is next left for one of the lists. A null focus, as when another program comes to
        // the front, counts as elsewhere.
        if (!libraryChanged_ || !toLists) return;
        libraryChanged_ = false;
        ListViewPanels();
    }

    void Browse() {
        const std::optional<std::string> chosen = KfChooseLibraryFile(Window(), draft_.library);
        if (!chosen) return;
        draft_.library = *chosen;
        // The lists are filled right here, so leaving the edit later need not do it again.
        libraryChanged_ = false;
        ListViewPanels();
    }

    void ListViewPanels() {
        viewPanels_ = UlkListEntries(draft_.library, kUlkViewPanel);
        UlkFillControl(Window(), IDC_KF_VIEWPANEL, viewPanels_);
        FillColumns();
    }

    // The ViewPanel is settled first, because the columns are read from it. A ViewPanel whose
    // columns cannot be read is treated as having none, which empties both column names. Refresh
    // comes last, since filling the combos has cleared their texts and the names may have changed.
    void FillColumns() {
        KeepListed(draft_.viewPanel, viewPanels_);
        std::vector<std::string> columns;
        if (!draft_.viewPanel.empty()) {
            columns = UlkListViewPanelColumns(draft_.library, draft_.viewPanel).value_or(std::vector<std::string>());
        }
        UlkFillControl(Window(), IDC_KF_DISPLAY_COLUMN, columns);
        UlkFillControl(Window(), IDC_KF_DATA_COLUMN, columns);
        KeepListed(draft_.displayColumn, columns);
        KeepListed(draft_.dataColumn, columns);
        Refresh();
    }

    KfViewPanelChoice& choice_;
    KfViewPanelChoice draft_;
    std::vector<std::string> viewPanels_;
    bool libraryChanged_ = false;
};

class TemplateListDialog : public Dialog {
public:
    explicit TemplateListDialog(KfTemplateChoice& choice) : Dialog(IDD_KF_TEMPLATES), choice_(choice) {
        OnNotify(IDC_KF_TEMPLATE_LIST, LBN_DBLCLK, [this] {
            // OnOk is called directly because End closes the dialog without storing the chosen
            // name.
            if (OnOk()) End(IDOK);
        });
    }

private:
    static constexpr std::pair<int32_t, int> kButtons[] = {
        {kUlkApplication, IDC_KF_TEMPLATE_APPLICATION},
        {kUlkWindow, IDC_KF_TEMPLATE_WINDOW},
        {kUlkMenu, IDC_KF_TEMPLATE_MENU},
    };

    void OnInit() override {
        const auto wanted = std::ranges::find(kButtons, choice_.kind, &std::pair<int32_t, int>::first);
        // A kind without a button leaves the dialog empty.
        if (wanted == std::end(kButtons)) return;
        for (const auto& [kind, button] : kButtons) {
            // The caller sets the kind: its button is checked, and the others are disabled so that
            // it cannot be changed.
            Item(button).SetChecked(kind == choice_.kind);
            Item(button).Enable(kind == choice_.kind);
        }
        const int tabStop = kTemplateTabStop;
        Item(IDC_KF_TEMPLATE_LIST).Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
        if (choice_.library.empty()) return;
        Item(IDC_KF_TEMPLATE_LIBRARY).SetText(choice_.library);
        UlkFillControl(Window(), IDC_KF_TEMPLATE_LIST, UlkListTemplates(choice_.library, choice_.kind, true));
        const std::string prefix = choice_.name.str();
        // The search is by the beginning of the line, because a line may go on with a tab and more
        // text after the name. The -1 makes it start at the first line.
        const LRESULT found =
            Item(IDC_KF_TEMPLATE_LIST)
                .Send(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix.c_str()));
        if (found != LB_ERR) LbxSetCurSel(Window(), IDC_KF_TEMPLATE_LIST, static_cast<int>(found));
    }

    bool OnOk() override {
        const std::optional<std::string> line = LbxGetCurSelText(Window(), IDC_KF_TEMPLATE_LIST);
        // The line "w_main", tab, "Main window" gives "w_main". Without a tab, find returns npos
        // and the whole line is taken. With nothing selected the name stays as it was, and the
        // dialog still closes.
        if (line) choice_.name = std::string_view(*line).substr(0, line->find('\t'));
        return true;
    }

    KfTemplateChoice& choice_;
};

class CompileErrorDialog : public Dialog {
public:
    // Both arguments are kept by address and must outlive Run. A null error means that the entry
    // failed without a message to show.
    CompileErrorDialog(const UlkCompileError* error, const UlkEntry& entry)
        : Dialog(IDD_KF_COMPILE_ERROR), error_(error), entry_(entry) {}

private:
    void OnInit() override {
        if (entry_.text) Item(IDC_KF_ERROR_SOURCE).SetText(*entry_.text);
        if (!error_) {
            Item(IDC_KF_ERROR_MESSAGE).SetText(text::kUlkEntryFailed);
            Item(IDCANCEL).Focus();
            return;
        }
        Item(IDC_KF_ERROR_MESSAGE).SetText(error_->message);
        Item(IDC_KF_ERROR_SOURCE).Focus();
        // The source must already be in the edit, because the position is worked out from its
        // lines.
        KfEditSetCaret(Window(), IDC_KF_ERROR_SOURCE, error_->line, error_->column);
    }

    // Saves the source; the dialog stays.
    bool OnOk() override {
        if (entry_.text) FilSaveTextFile(Window(), *entry_.text);
        return false;
    }

    const UlkCompileError* error_;
    const UlkEntry& entry_;
};

}  // namespace

bool KfRunVpColumnsDialog(HWND owner, KfViewPanelChoice& choice) {
    // The order matters: without the library access the dialog does not appear, and the result is
    // false as after Cancel.
    return UlkLoadInterface() && VpColumnsDialog(choice).Run(owner);
}

bool KfRunTemplateListDialog(HWND owner, KfTemplateChoice& choice) {
    return UlkLoadInterface() && TemplateListDialog(choice).Run(owner);
}

void KfShowCompileError(HWND owner, const UlkCompileError* error, const UlkEntry& entry) {
    CompileErrorDialog(error, entry).Run(owner);
}

std::optional<std::string> KfChooseLibraryFile(HWND owner, std::string_view current) {
    std::optional<std::string> chosen =
        FilChooseFile(owner, text::kKfChooseLibrary, text::kKfLibraryFilter.wording, current);
    // The same limit applies to the edit that shows the library in the column dialog.
    if (chosen) chosen->resize(std::min(chosen->size(), kKfMaxLibraryPath));
    return chosen;
}

void KfEditSetCaret(HWND dialog, int control, int32_t line, int32_t column) {
    const DlgItem edit(dialog, control);
    const LRESULT start = edit.Send(EM_LINEINDEX, static_cast<WPARAM>(std::max(line - 1, 0)));
    // The edit returns -1 for a line past its end; the caret then stays where it is.
    if (start < 0) return;
    const LPARAM caret = start + std::max(column, 0);
    // An equal start and end set the caret without selecting text. EM_SETSEL does not scroll, so
    // the next message brings the caret into view.
    edit.Send(EM_SETSEL, static_cast<WPARAM>(caret), caret);
    edit.Send(EM_SCROLLCARET);
}

}  // namespace qv
