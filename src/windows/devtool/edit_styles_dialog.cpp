// Dialog 701, the development tool's edit styles of a model: a page for each kind, each with a grid of its styles
// beside the controls of the current style, and on the kinds that have one a grid of the style's code table. The
// spin of an edit mask has its own dialog, 702. Nothing reaches the model before OK or one of the two catalog runs,
// which save every page first.
#include "windows/devtool/edit_styles_dialog.h"

#include <array>
#include <memory>

#include "engine/core/messages.h"
#include "engine/devtool/edit_style_pages.h"
#include "engine/devtool/styles.h"
#include "engine/pdm/attributes.h"
#include "windows/devtool/commands.h"
#include "windows/devtool/edit_styles_dialog_ids.h"
#include "windows/devtool/library_dialogs.h"
#include "windows/devtool/style_dialogs.h"
#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/tab_control.h"

namespace qv {

namespace text {
// The predefined masks of each data type: a mask, a TAB, and what it gives.
inline constexpr Text kKfStringMasks{5001,
                                     "XXXXXXXXXX\tAny ten characters\n"
                                     "AAAAAAAAAA\tTen letters\n"
                                     ">AAAAAAAAA\tA capital, then nine letters\n"
                                     "999-999-9999\tA telephone number"};
// The list box and AppendMask split the same text at its line ends, so lines may be added or
// reordered freely. Each needs its TAB, though: what stands before it goes into the style's mask
// as it is, and without one the whole line would.
inline constexpr Text kKfNumberMasks{5002,
                                     "#####\tA whole number\n"
                                     "###,##0.00\tAn amount\n"
                                     "##0%\tA percentage"};
inline constexpr Text kKfDateMasks{5003,
                                   "mm/dd/yyyy\tMonth, day, year\n"
                                   "dd/mm/yyyy\tDay, month, year\n"
                                   "yyyy-mm-dd\tYear, month, day"};
inline constexpr Text kKfTimeMasks{5004,
                                   "hh:mm\tHours and minutes\n"
                                   "hh:mm:ss\tHours, minutes and seconds"};
inline constexpr Text kKfDatetimeMasks{5005,
                                       "mm/dd/yyyy hh:mm\tDate and time\n"
                                       "yyyy-mm-dd hh:mm:ss\tYear to second"};
}  // namespace text

namespace {

// Posted by the dialog to itself, so that the mask list is brought up to date after the grid's
// notification has been dealt with and not in the middle of it.
constexpr UINT kSyncMaskList = WM_APP + 1;

// The pages' own controls take the letters; the tabs go by their numbers. The six share the width of the dialog.
constexpr TabItem kTabs[] = {{"&1 List", PAGE_KF_ES_LIST},          {"&2 ViewPanel", PAGE_KF_ES_VIEWPANEL},
                             {"&3 Check Box", PAGE_KF_ES_CHECKBOX}, {"&4 Radio Buttons", PAGE_KF_ES_RADIO},
                             {"&5 Edit Mask", PAGE_KF_ES_MASK},     {"&6 Edit", PAGE_KF_ES_EDIT}};

// Runs parallel to kKfMaskTypeNames: MaskListOf uses the index of a type's name here, so a new
// type needs its list at the same position. The first entry also serves unknown types.
constexpr const Text* kMaskLists[] = {&text::kKfStringMasks, &text::kKfNumberMasks, &text::kKfDateMasks,
                                      &text::kKfTimeMasks, &text::kKfDatetimeMasks};

// Each page's controls: its grids and buttons from its base, the side control of each table column (0 for none),
// the integer fields that the row check passes, and the range of controls that the page shows.
struct PageLayout {
    // The controls that the pages have in common lie at fixed distances from this: the style grid
    // at 1, its add and delete buttons at 2 and 3, the code grid at 4, and at 5 to 9 the code
    // buttons add, delete, insert, down and up. On the List page that is 201 to 209. SetUp,
    // Refresh and OnCommand all count on these distances.
    int base;
    bool hasCodes;
    // The combo box that SetUp fills with the letter cases, 0 on a page without one.
    int caseCombo;
    // The position in this list is the index of the table column, so a column added in the middle
    // of a kind needs its entry, even a 0, at the same place here.
    std::vector<int> controls;
    std::vector<int> numbers;
    int last;
};

// Pages count from 1 and the layouts stand in page order, so page 3 takes the entry at index 2,
// the check boxes with base 400. There is no range check; a page number of 0 would read before the
// array.
const PageLayout& LayoutOf(int page) {
    static const PageLayout kLayouts[] = {
        {200,
         true,
         IDC_KF_LIST_CASE,
         {0, IDC_KF_LIST_LIMIT, IDC_KF_LIST_ACCELERATOR, IDC_KF_LIST_CASE, IDC_KF_LIST_SORTED, IDC_KF_LIST_REQUIRED,
          IDC_KF_LIST_ALLOW_EDIT, IDC_KF_LIST_SHOW_LIST, IDC_KF_LIST_SHOW_ARROW, IDC_KF_LIST_EMPTY_NULL,
          IDC_KF_LIST_AUTO_HSCROLL, IDC_KF_LIST_VSCROLL},
         {IDC_KF_LIST_LIMIT},
         224},
        {300,
         false,
         IDC_KF_VIEWPANEL_CASE,
         {0, 0, 0, 0, IDC_KF_VIEWPANEL_ACCELERATOR, IDC_KF_VIEWPANEL_SHOW_LIST, IDC_KF_VIEWPANEL_SHOW_ARROW,
          IDC_KF_VIEWPANEL_LIMIT, IDC_KF_VIEWPANEL_CASE, IDC_KF_VIEWPANEL_REQUIRED, IDC_KF_VIEWPANEL_ALLOW_EDIT,
          IDC_KF_VIEWPANEL_AUTO_HSCROLL, IDC_KF_VIEWPANEL_EMPTY_NULL, IDC_KF_VIEWPANEL_VSCROLL,
          IDC_KF_VIEWPANEL_HSCROLL, IDC_KF_VIEWPANEL_SPLIT_HSCROLL, IDC_KF_VIEWPANEL_WIDTH},
         {IDC_KF_VIEWPANEL_LIMIT, IDC_KF_VIEWPANEL_WIDTH},
         324},
        {400,
         false,
         0,
         {0, 0, IDC_KF_CHECKBOX_TEXT_LEFT, IDC_KF_CHECKBOX_SCALED, IDC_KF_CHECKBOX_THREE_STATES,
          IDC_KF_CHECKBOX_LOOK_3D, IDC_KF_CHECKBOX_FIRST, IDC_KF_CHECKBOX_SECOND, IDC_KF_CHECKBOX_THIRD},
         {},
         415},
        {500,
         true,
         0,
         {0, IDC_KF_RADIO_COLUMNS, IDC_KF_RADIO_TEXT_LEFT, IDC_KF_RADIO_SCALED, IDC_KF_RADIO_LOOK_3D},
         {IDC_KF_RADIO_COLUMNS},
         515},
        {600,
         false,
         0,
         {0, 0, 0, IDC_KF_MASK_ACCELERATOR, IDC_KF_MASK_REQUIRED, IDC_KF_MASK_FOCUS, IDC_KF_MASK_AUTOSKIP,
          IDC_KF_MASK_SPIN},
         {},
         613},
        {700,
         true,
         IDC_KF_EDIT_CASE,
         {0, IDC_KF_EDIT_LIMIT, IDC_KF_EDIT_CASE, IDC_KF_EDIT_ACCELERATOR, IDC_KF_EDIT_FORMAT, IDC_KF_EDIT_USE_CODES,
          IDC_KF_EDIT_DISPLAY_ONLY, IDC_KF_EDIT_AUTO_SELECT, IDC_KF_EDIT_VALIDATE_CODES, IDC_KF_EDIT_EMPTY_NULL,
          IDC_KF_EDIT_FOCUS, IDC_KF_EDIT_PASSWORD, IDC_KF_EDIT_REQUIRED, IDC_KF_EDIT_AUTO_HSCROLL,
          IDC_KF_EDIT_AUTO_VSCROLL, IDC_KF_EDIT_HSCROLL, IDC_KF_EDIT_VSCROLL},
         {IDC_KF_EDIT_LIMIT},
         730},
    };
    return kLayouts[page - 1];
}

std::vector<TblColumnDef> StyleColumns(int page) {
    std::vector<TblColumnDef> columns = KfEsTableColumns(KfEsPageKind(page));
    const std::vector<int>& controls = LayoutOf(page).controls;
    // The list of controls may be shorter than the columns, which leaves the last ones as they
    // came, but never longer, since the index is not checked.
    for (std::size_t index = 0; index < controls.size(); ++index) columns[index].control = controls[index];
    return columns;
}

std::vector<LbxGridColumn> StyleGridLook(KfEditStyleKind kind) {
    std::vector<LbxGridColumn> look;
    for (const KfEsColumn& column : KfEsColumns(kind)) {
        // Columns of width 0 stay out of the grid. Grid and table columns are therefore numbered
        // differently, and code that starts from the grid's current column has to go through
        // LbxGridToTableColumn.
        if (column.width == 0) continue;
        // In these two cells the button copies the text of the other one, see
        // StylePage::OnFillRequest.
        const bool fills =
            kind == KfEditStyleKind::EditMask && (column.role == KfEsRole::Name || column.role == KfEsRole::HeadText);
        // The ViewPanel and its two columns are chosen from the tool's library.
        const bool picks = kind == KfEditStyleKind::ViewPanel &&
                           (column.role == KfEsRole::HeadText || column.role == KfEsRole::FixedText);
        const GridCellButton button = fills   ? GridCellButton::Fill
                                      : picks ? GridCellButton::Pick
                                              : GridCellButton::None;
        look.push_back({column.title, column.role == KfEsRole::Used, button});
    }
    return look;
}

constexpr LbxGridColumn kCodeLook[] = {{"Display", false, GridCellButton::Fill},
                                       {"Value", false, GridCellButton::Fill}};

// Reports as well as tests: each call with a verdict shows its message, so a verdict should pass
// through here once.
bool Refused(const KfEsVerdict& verdict) {
    if (verdict) MsgError(verdict->message);
    return verdict.has_value();
}

// A code table's grid, whose rows are the display texts and stored values of one style.
class CodeGrid : public LbxGridClient {
public:
    // The callback runs whenever the grid reports changed rows, and the owner uses it to set its
    // buttons again.
    explicit CodeGrid(std::function<void()> changed) : changed_(std::move(changed)) {}

    void SetUp(HWND dialog, int id) { LbxGridSetup(grid, dialog, id, kCodeLook); }

    void Show(std::string_view text) {
        // The open cell belongs to the rows about to be replaced, so it is closed before the table
        // is filled from the new text.
        LbxGridEndEdit(grid);
        KfEsCodeTableToRows(grid.table, text);
        LbxGridLoadRows(grid);
    }

    void Clear() {
        // StylePage::Refresh comes here each time the codes are off, so an already empty table
        // returns at once without reloading the grid. Removed records count as content too.
        if (grid.table.records.empty() && grid.table.removed.empty()) return;
        LbxGridEndEdit(grid);
        TblFreeAllRecords(grid.table);
        LbxGridLoadRows(grid);
    }

    // An empty string when the rows yield no code table, so a caller that must tell the two apart
    // has to use KfEsCodeTableFromRows itself, as SpinDialog::OnOk does.
    std::string Text() const { return KfEsCodeTableFromRows(grid.table).value_or(""); }

    // Only while the code table is on; delete and the moves also need rows to act on.
    void EnableButtons(HWND dialog, int add, int remove, int insert, int down, int up, bool on) {
        const int count = TblRecordCount(grid.table);
        const int current = grid.table.current;
        DlgItem(dialog, grid.id).Enable(on);
        DlgItem(dialog, add).Enable(on);
        DlgItem(dialog, insert).Enable(on);
        DlgItem(dialog, remove).Enable(on && count > 0);
        // With three rows and the first current (0), down is on and up is off; with the last
        // current (2) it is the other way round. A single row can move nowhere, and without a
        // current row (-1) both stay off.
        DlgItem(dialog, down).Enable(on && count > 1 && current >= 0 && current < count - 1);
        DlgItem(dialog, up).Enable(on && count > 1 && current > 0);
    }

    LbxGrid grid{*this, KfEsCodeTableColumns()};

private:
    LbxRowFault ValidateRow(TblRecord& row) override {
        const KfEsVerdict verdict = KfEsCheckCodeRow(row, grid.table);
        // An accepted row is drawn again from its record, while a refused one stays as the user
        // left it.
        if (!verdict) LbxGridRefreshCurrentRow(grid);
        return Refused(verdict) ? LbxRowFault(verdict->column) : kRowIsValid;
    }

    void OnFillRequest() override {
        TblRecord* row = LbxGetCurrentRow(grid);
        if (!row) return;
        const int column = LbxGridToTableColumn(grid, grid.control.CurrentColumn());
        // The source is the opposite cell: a request in the Value column copies the display text
        // into it, and one in the Display column copies the value.
        const int other = column == kKfCodeDisplay ? kKfCodeValue : kKfCodeDisplay;
        LbxGridEndEdit(grid);
        LbxGridSetCellValue(grid, column, TblGetText(*row, other));
        LbxGridEnableEdit(grid);
    }

    void OnRowsChanged() override { changed_(); }

    std::function<void()> changed_;
};

// ---- Dialog 702

class SpinDialog : public Dialog {
public:
    // Works directly on the caller's record, which has to stay in place until Run returns. The
    // fields are filled from it here, the code rows in OnInit once the window exists, and OnOk
    // alone writes back.
    explicit SpinDialog(TblRecord& row)
        : Dialog(IDD_KF_SPIN_OPTIONS, IDH_KF_SPIN_OPTIONS), row_(row), codes_([this] { EnableCodes(); }) {
        using enum KfEsRole;
        // Looks the columns up by role and bit instead of by fixed index, so the edit mask's table
        // can gain columns without a change here.
        const auto column = [](KfEsRole role, int bit = 0) {
            return KfEsColumnOf(KfEditStyleKind::EditMask, role, bit);
        };
        incrementColumn_ = column(FixedReservedNumber);
        minimumColumn_ = column(SpinMinimum);
        maximumColumn_ = column(SpinMaximum);
        codeMarkColumn_ = column(Bit, static_cast<int>(KfEditMaskBit::SpinCodeTable));
        readOnlyColumn_ = column(Bit, static_cast<int>(KfEditMaskBit::SpinReadOnly));
        codeTableColumn_ = column(CodeTable);
        const int32_t minimum = TblGetInt(row, minimumColumn_);
        const int32_t maximum = TblGetInt(row, maximumColumn_);
        increment_ = StrFromLong(TblGetInt(row, incrementColumn_));
        minimum_ = StrFromLong(minimum);
        // Zero in both columns stands for no maximum, and its field stays empty: 0 and 0 show as
        // "0" and "", 0 and 100 as "0" and "100", -5 and 0 as "-5" and "0".
        if (minimum != 0 || maximum != 0) maximum_ = StrFromLong(maximum);
        readOnly_ = TblGetCheck(row, readOnlyColumn_);
        Bind(IDC_KF_SPIN_INCREMENT, increment_, 12);
        Bind(IDC_KF_SPIN_MINIMUM, minimum_, 12);
        Bind(IDC_KF_SPIN_MAXIMUM, maximum_, 12);
        Bind(IDC_KF_SPIN_USE_CODES, useCodes_);
        Bind(IDC_KF_SPIN_READ_ONLY, readOnly_);
        // The three numbers are open for every mask type other than String, those for dates and
        // times included.
        const bool numeric = TblGetText(row, KfEsColumnOf(KfEditStyleKind::EditMask, MaskType)) != "String";
        EnableWhen({IDC_KF_SPIN_INCREMENT, IDC_KF_SPIN_MINIMUM, IDC_KF_SPIN_MAXIMUM}, [numeric] { return numeric; });
        OnChange(IDC_KF_SPIN_USE_CODES, [this] {
            // The rows go at once when the box is turned off, because OnOk judges by the rows and
            // does not look at the box.
            if (!useCodes_) codes_.Clear();
        });
        OnClick(IDC_KF_SPIN_ADD_CODE, [this] { LbxGridAppendRow(codes_.grid); });
        OnClick(IDC_KF_SPIN_INSERT_CODE, [this] { LbxGridInsertRow(codes_.grid); });
        OnClick(IDC_KF_SPIN_DELETE_CODE, [this] { LbxGridDeleteRows(codes_.grid); });
        OnClick(IDC_KF_SPIN_CODE_DOWN, [this] { MoveCode(true); });
        OnClick(IDC_KF_SPIN_CODE_UP, [this] { MoveCode(false); });
    }

private:
    void OnInit() override {
        codes_.SetUp(Window(), IDC_KF_SPIN_CODES);
        codes_.Show(TblGetText(row_, codeTableColumn_));
        EnableCodes();
    }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM, LPARAM) override {
        // Each command may have changed the box or the current row, so the buttons are set again
        // after any of them. The empty result leaves the message to the usual handling.
        if (message == WM_COMMAND) EnableCodes();
        return std::nullopt;
    }

    void EnableCodes() {
        // Asks the control itself and not useCodes_, so the answer does not depend on when the
        // bound variable is brought up to date.
        codes_.EnableButtons(Window(), IDC_KF_SPIN_ADD_CODE, IDC_KF_SPIN_DELETE_CODE, IDC_KF_SPIN_INSERT_CODE,
                             IDC_KF_SPIN_CODE_DOWN, IDC_KF_SPIN_CODE_UP, Item(IDC_KF_SPIN_USE_CODES).IsChecked());
    }

    void MoveCode(bool down) {
        // The current row has to pass its check before it moves; a refused one stays where it is
        // with its message shown.
        if (!LbxGridValidateCurrentRow(codes_.grid)) return;
        down ? LbxMoveRowDown(codes_.grid) : LbxMoveRowUp(codes_.grid);
        EnableCodes();
    }

    // Empty passes where the number may be left out.
    bool CheckNumber(int id, bool required) {
        if (!required && Item(id).GetText().empty()) return true;
        return Item(id).CheckInt().has_value();
    }

    // All checks come before the first write, so a refused OK leaves the record exactly as it was.
    // The code row comes first because the table is read from the rows afterwards.
    bool OnOk() override {
        if (!LbxGridValidateCurrentRow(codes_.grid)) return false;
        if (!CheckNumber(IDC_KF_SPIN_INCREMENT, true) || !CheckNumber(IDC_KF_SPIN_MINIMUM, false) ||
            !CheckNumber(IDC_KF_SPIN_MAXIMUM, false)) {
            return false;
        }
        const std::optional<std::string> codes = KfEsCodeTableFromRows(codes_.grid.table);
        TblSetText(row_, codeTableColumn_, codes.value_or(""));
        // An increment left empty is stored as 1.
        TblSetInt(row_, incrementColumn_, increment_.empty() ? 1 : StrToInt(increment_));
        TblSetInt(row_, minimumColumn_, StrToInt(minimum_));
        TblSetInt(row_, maximumColumn_, StrToInt(maximum_));
        // The mark follows from whether the rows gave a code table, so it always agrees with the
        // text stored above.
        TblSetCheck(row_, codeMarkColumn_, codes.has_value());
        TblSetCheck(row_, readOnlyColumn_, readOnly_);
        // Set without comparing, so the style counts as modified after OK even when no value
        // differs.
        row_.flags.Set(TblRowFlag::Modified);
        return true;
    }

    bool OnCancel() override {
        LbxGridEndEdit(codes_.grid);
        // The question depends on the code rows alone. Changed numbers and boxes are dropped
        // without one; the record has not been touched by them, as OnOk is what writes it.
        return !LbxTableHasChanges(codes_.grid.table) || LbxConfirmCancelChanges(codes_.grid.table);
    }

    TblRecord& row_;
    CodeGrid codes_;
    std::string increment_, minimum_, maximum_;
    // Not read from the record: the dialog opens with the code table turned on, whatever the
    // style's mark says.
    bool useCodes_ = true;
    bool readOnly_ = false;
    int incrementColumn_, minimumColumn_, maximumColumn_, codeMarkColumn_, readOnlyColumn_, codeTableColumn_;
};

// ---- Dialog 701

class EditStylesDialog;

// One kind's page: its grid of styles, and the code table of the current style.
class StylePage : public LbxGridClient {
public:
    StylePage(EditStylesDialog& owner, int page);

    void SetUp(HWND dialog);
    void Fill(PdmModel& model);
    void Refresh();
    // Asked before the page is left and before a save. The check of a style row includes the code
    // grid just while the codes are on, so a page that has such a grid asks it here as well.
    [[nodiscard]] bool Validate() {
        if (!LbxGridValidateCurrentRow(styles)) return false;
        return !HasCodes() || LbxGridValidateCurrentRow(codes_.grid);
    }
    void OnCommand(int id);
    void SyncMaskList();
    void ShowUsage();

    // Counts from 1, like the tabs' page numbers that IsCurrent compares it with.
    const int page;
    const KfEditStyleKind kind;
    LbxGrid styles;

private:
    int Base() const { return LayoutOf(page).base; }
    bool HasCodes() const { return LayoutOf(page).hasCodes; }
    bool CodesOn() const;
    // The window is the one that the style grid was set up with, so this and Item are of use after
    // SetUp and not in the constructor.
    HWND Dialog() const { return styles.dialog; }
    DlgItem Item(int id) const { return {Dialog(), id}; }
    bool IsCurrent() const;

    LbxRowFault ValidateRow(TblRecord& row) override;
    void OnRowShown(TblRecord& row) override;
    void OnRowCommitted(TblRecord& row) override;
    void InitNewRow(TblRecord& row) override;
    void OnRowsChanged() override { Refresh(); }
    void OnFillRequest() override;
    void OnPickRequest() override;

    void AppendMask();
    int Column(KfEsRole role, int bit = 0) const { return KfEsColumnOf(kind, role, bit); }

    EditStylesDialog& owner_;
    CodeGrid codes_;
    // Empty until the first SyncMaskList, which makes that call fill the list in any case.
    std::string maskType_;  // Whose masks the list shows.
};

// Owns one StylePage for each kind, all working in the same window, and passes commands on to the
// one whose tab is selected. A page cannot be left while its current row or code row is refused.
// Save relies on this: it checks the current page alone and then hands the tables of all pages to
// the model together.
class EditStylesDialog : public Dialog {
public:
    EditStylesDialog(PdmModel& model, int32_t initialKind, const ObjHeader* source, PdmEditorState* editor)
        : Dialog(IDD_KF_EDIT_STYLES, IDH_KF_EDIT_STYLES),
          model(model),
          source(source),
          editor_(editor),
          firstPage_(KfEsFirstPage(initialKind)) {
        for (int page = 1; page <= kKfEsPageCount; ++page) pages_[page - 1] = std::make_unique<StylePage>(*this, page);
        // Without an editor the dialog still edits and saves the model, but there is nothing to
        // run the catalog commands on, so both buttons are off. SaveAndRun tests the pointer
        // again.
        EnableWhen({IDC_KF_ES_GENERATE, IDC_KF_ES_REVERSE}, [this] { return editor_ != nullptr; });
        OnClick(IDC_KF_ES_WHERE_USED, [this] { Current().ShowUsage(); });
        OnClick(IDC_KF_ES_GENERATE, [this] { SaveAndRun(KfGenerateCommand); });
        OnClick(IDC_KF_ES_REVERSE, [this] {
            // A successful reverse run may have put other styles into the model, so the pages are
            // read from it again. After a failed run, or a refused save, the rows stay as they
            // are.
            if (SaveAndRun(KfReverseCommand)) FillPages();
        });
    }

    // In page order. The name check of a row gets all of them, not just the table of its own page.
    std::array<const TblTable*, kKfEsPageCount> Tables() const {
        std::array<const TblTable*, kKfEsPageCount> tables;
        for (int index = 0; index < kKfEsPageCount; ++index) tables[index] = &pages_[index]->styles.table;
        return tables;
    }

    int CurrentPage() const { return tabs_.Page(); }

    PdmModel& model;
    // Handed on to KfEsInitNewRow for each new style and not used otherwise.
    const ObjHeader* source;

private:
    void OnInit() override {
        // The tab control counts its selection from 0 and the pages count from 1. The tabs are
        // attached first, since IsCurrent asks them which page is shown.
        tabs_.Attach(Window(), IDC_KF_ES_TABS, {.tabs = kTabs, .selected = firstPage_ - 1});
        for (auto& page : pages_) page->SetUp(Window());
        FillPages();
        // Both hooks are set after the pages are filled, so a tab change never meets a page
        // without its grids. A false result keeps the user on the page with the refused row.
        tabs_.mayChange = [this](int) { return Current().Validate(); };
        tabs_.changed = [this](int) { ShowCurrent(); };
        ShowCurrent();
        // On the first page the focus stays in the grid, where ShowCurrent put it. A dialog opened
        // on another kind starts on OK.
        if (firstPage_ == 1) return;
        Item(IDOK).Focus();
    }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kSyncMaskList) {
            Page(PAGE_KF_ES_MASK).SyncMaskList();
            return TRUE;
        }
        if (message != WM_COMMAND) return std::nullopt;
        const int id = LOWORD(wParam);
        // The changed cell may be the mask type, which decides the masks on offer. SyncMaskList
        // returns early if the type is still the same, so the column need not be looked at.
        if (id == IDC_KF_MASK_GRID && HIWORD(wParam) == static_cast<WORD>(GridNotice::CellChanged))
            PostMessageA(Window(), kSyncMaskList, 0, 0);
        // These belong to the dialog or to the tabs and not to a page.
        if (id == IDOK || id == IDCANCEL || id == IDC_HELP_BUTTON || id == IDC_KF_ES_TABS ||
            id == IDC_KF_ES_WHERE_USED) {
            return std::nullopt;
        }
        // A list box sends other notifications as well, and each one let through would append the
        // chosen mask again.
        if (id == IDC_KF_MASK_MASKS && HIWORD(wParam) != LBN_SELCHANGE) return std::nullopt;
        // Other notifications, those of the edit fields among them, also end in the page's Refresh
        // and so keep its buttons right.
        Current().OnCommand(id);
        return std::nullopt;
    }

    StylePage& Page(int page) { return *pages_[page - 1]; }
    // The clamp keeps the index valid even if the tabs report no page: 0 or less gives the first
    // one.
    StylePage& Current() { return Page(std::clamp(CurrentPage(), 1, kKfEsPageCount)); }

    void ShowCurrent() {
        StylePage& page = Current();
        // Refresh does nothing on a page that is not current, so a page's buttons, and the shared
        // one for the usage, are set when its tab is shown.
        page.Refresh();
        DlgItem(Window(), page.styles.id).Focus();
        LbxGridEnableEdit(page.styles);
        if (page.page == PAGE_KF_ES_MASK) page.SyncMaskList();
    }

    void FillPages() {
        for (auto& page : pages_) page->Fill(model);
    }

    [[nodiscard]] bool Save() {
        // The other pages passed this check when they were left.
        if (!Current().Validate()) return false;
        std::array<TblTable*, kKfEsPageCount> tables;
        for (int index = 0; index < kKfEsPageCount; ++index) tables[index] = &pages_[index]->styles.table;
        return KfEsSavePages(model, tables);
    }

    // Stops at the first failure: without an editor nothing is saved, and without a save nothing
    // runs. What is saved here stays in the model even if the dialog is cancelled later.
    bool SaveAndRun(bool (*run)(PdmEditorState&)) { return editor_ && Save() && run(*editor_); }

    bool OnOk() override {
        if (!Save()) return false;
        // Comes after the save because it works on the styles that the model then holds. A catalog
        // run does not pass through here, only OK does.
        KfSyncEditStyleConstants(ExaCreatePdmSet(model));
        return true;
    }

    bool OnCancel() override {
        // Closes the open cells and asks no question; rows not saved by now are lost with the
        // pages.
        for (auto& page : pages_) LbxGridEndEdit(page->styles);
        return true;
    }

    PdmEditorState* editor_;
    const int firstPage_;
    TabPages tabs_;
    std::array<std::unique_ptr<StylePage>, kKfEsPageCount> pages_;
};

StylePage::StylePage(EditStylesDialog& owner, int page)
    : page(page), kind(KfEsPageKind(page)), styles(*this, StyleColumns(page)), owner_(owner), codes_([this] {
          Refresh();
      }) {}

void StylePage::SetUp(HWND dialog) {
    styles.table.sortColumn = 0;
    LbxGridSetup(styles, dialog, Base() + 1, StyleGridLook(kind));
    if (const int combo = LayoutOf(page).caseCombo) {
        for (const std::string_view name : kKfCaseNames) LbxComboAddString(dialog, combo, name);
    }
    for (int column = 0; column < TblColumnCount(styles.table); ++column) {
        const TblColumnDef& definition = styles.table.columns[column];
        // Text controls accept no more than their table column can take. Check columns have no
        // text to limit, and columns without a control are edited in the grid.
        if (definition.control != 0 && definition.type != TblColumnType::Check)
            DlgItem(dialog, definition.control).LimitText(static_cast<std::size_t>(definition.length));
    }
    if (HasCodes()) codes_.SetUp(dialog, Base() + 4);
}

void StylePage::Fill(PdmModel& model) {
    // The open cell has to be closed while its row still exists, since the fill replaces the rows.
    // This matters on the second fill, after a reverse run.
    LbxGridEndEdit(styles);
    KfEsFillPage(model, styles.table, kind);
    LbxGridLoadRows(styles);
}

bool StylePage::IsCurrent() const {
    return owner_.CurrentPage() == page;
}

// List and radio button styles always have their code table, edit styles have one while the box is
// checked, and the other three kinds never do. The box shows the current row, so the answer holds
// for that row alone.
bool StylePage::CodesOn() const {
    if (!HasCodes()) return false;
    return kind != KfEditStyleKind::Edit || Item(IDC_KF_EDIT_USE_CODES).IsChecked();
}

void StylePage::Refresh() {
    // The usage button is shared by the pages, and a page in the background would set it for its
    // own row.
    if (!IsCurrent()) return;
    const bool hasRows = TblRecordCount(styles.table) > 0;
    Item(Base() + 3).Enable(hasRows);
    const TblRecord* current = LbxGetCurrentRow(styles);
    // Only a style marked as used has anything to list; no current row turns the button off too.
    Item(IDC_KF_ES_WHERE_USED).Enable(current && TblGetCheck(*current, Column(KfEsRole::Used)));
    switch (kind) {
        case KfEditStyleKind::List:
            Item(IDC_KF_LIST_AUTO_HSCROLL).Enable(hasRows && Item(IDC_KF_LIST_ALLOW_EDIT).IsChecked());
            break;
        case KfEditStyleKind::ViewPanel:
            Item(IDC_KF_VIEWPANEL_AUTO_HSCROLL).Enable(hasRows && Item(IDC_KF_VIEWPANEL_ALLOW_EDIT).IsChecked());
            break;
        case KfEditStyleKind::CheckBox: {
            const bool three = Item(IDC_KF_CHECKBOX_THREE_STATES).IsChecked();
            Item(IDC_KF_CHECKBOX_THIRD_LABEL).Show(three);
            Item(IDC_KF_CHECKBOX_THIRD).Show(three);
            Item(IDC_KF_CHECKBOX_THIRD).Enable(three);
            break;
        }
        case KfEditStyleKind::EditMask:
            Item(IDC_KF_MASK_MASKS).Enable(hasRows);
            Item(IDC_KF_MASK_SPIN_OPTIONS).Enable(hasRows && Item(IDC_KF_MASK_SPIN).IsChecked());
            break;
        case KfEditStyleKind::Edit:
            Item(IDC_KF_EDIT_USE_CODES).Enable(hasRows);
            // Done before CodesOn is asked below: with no style left the box must read as
            // unchecked, so that the validation mark is cleared with it and the code grid is
            // emptied.
            if (!hasRows) Item(IDC_KF_EDIT_USE_CODES).SetChecked(false);
            if (!CodesOn()) Item(IDC_KF_EDIT_VALIDATE_CODES).SetChecked(false);
            Item(IDC_KF_EDIT_VALIDATE_CODES).Enable(CodesOn());
            break;
        case KfEditStyleKind::Radio: break;
    }
    if (!HasCodes()) return;
    const bool on = hasRows && CodesOn();
    // Empties the grid but not the row, whose text stays until OnRowCommitted.
    if (!on) codes_.Clear();
    codes_.EnableButtons(Dialog(), Base() + 5, Base() + 6, Base() + 7, Base() + 8, Base() + 9, on);
}

// The result names the faulty place, a table column for the checks of the cells and a control's id
// for those of the side controls. The name comes first, then the required cells, the numbers, the
// check box values and the code row, and the first fault ends the check.
LbxRowFault StylePage::ValidateRow(TblRecord& row) {
    if (const KfEsVerdict verdict = KfEsCheckStyleName(row, owner_.Tables()); Refused(verdict)) return verdict->column;
    if (const KfEsVerdict verdict = KfEsCheckRequiredCells(row, kind); Refused(verdict)) return verdict->column;
    for (const int id : LayoutOf(page).numbers) {
        // Number fields may be left empty; what they do contain has to be an integer.
        if (!Item(id).GetText().empty() && !Item(id).CheckInt()) return id;
    }
    if (kind == KfEditStyleKind::CheckBox) {
        const bool three = Item(IDC_KF_CHECKBOX_THREE_STATES).IsChecked();
        for (const int id : {IDC_KF_CHECKBOX_FIRST, IDC_KF_CHECKBOX_SECOND, IDC_KF_CHECKBOX_THIRD}) {
            // The third value is hidden unless the style has three states, so it is required just
            // then. The first two are always needed.
            if ((id != IDC_KF_CHECKBOX_THIRD || three) && !Item(id).RequireText()) return id;
        }
    }
    // The code grid has already reported its own fault, so none is added here.
    if (CodesOn() && !LbxGridValidateCurrentRow(codes_.grid)) return 0;
    return kRowIsValid;
}

void StylePage::OnRowShown(TblRecord& row) {
    // The rows are loaded before Refresh, which sets the code buttons by their number and the
    // current one. For a row without codes Refresh empties the grid, so no codes of the previous
    // row remain.
    if (CodesOn()) codes_.Show(TblGetText(row, Column(KfEsRole::CodeTable)));
    if (kind == KfEditStyleKind::EditMask) SyncMaskList();
    Refresh();
}

// The code table that the grid shows becomes the row's; a code table turned off is dropped.
void StylePage::OnRowCommitted(TblRecord& row) {
    if (!HasCodes()) return;
    const std::string text = CodesOn() ? codes_.Text() : "";
    const int column = Column(KfEsRole::CodeTable);
    // Compared first, so committing a row whose codes are the same writes nothing to it.
    if (text != TblGetText(row, column)) TblSetText(row, column, text);
}

void StylePage::InitNewRow(TblRecord& row) {
    KfEsInitNewRow(row, kind, owner_.source);
}

void StylePage::OnFillRequest() {
    if (kind != KfEditStyleKind::EditMask) return;
    const int name = Column(KfEsRole::Name);
    const int mask = Column(KfEsRole::HeadText);
    TblRecord* row = LbxGetCurrentRow(styles);
    const int column = LbxGridToTableColumn(styles, styles.control.CurrentColumn());
    // Grid cells other than the name and the mask have no counterpart to copy from.
    if (!row || (column != name && column != mask)) return;
    LbxGridEndEdit(styles);
    LbxGridSetCellValue(styles, column, TblGetText(*row, column == name ? mask : name));
    LbxGridEnableEdit(styles);
}

// The row keeps its texts when the library cannot be reached or the choice is cancelled.
void StylePage::OnPickRequest() {
    if (kind != KfEditStyleKind::ViewPanel) return;
    const TblRecord* row = LbxGetCurrentRow(styles);
    if (!row) return;
    // The cell being typed in is closed and the row committed before its texts are read, so the
    // library dialog opens with what the user last entered.
    LbxGridEndEdit(styles);
    LbxGridCommitRow(styles);
    const int viewPanel = Column(KfEsRole::HeadText);
    const int display = Column(KfEsRole::FixedText);
    // Found by position: the data column has to stay directly after the display column, which the
    // lookup by role returns.
    const int data = display + 1;
    KfViewPanelChoice choice{.viewPanel = TblGetText(*row, viewPanel),
                             .displayColumn = TblGetText(*row, display),
                             .dataColumn = TblGetText(*row, data)};
    if (KfRunVpColumnsDialog(Dialog(), choice)) {
        LbxGridSetCellValue(styles, viewPanel, choice.viewPanel);
        LbxGridSetCellValue(styles, display, choice.displayColumn);
        LbxGridSetCellValue(styles, data, choice.dataColumn);
    }
    LbxGridEnableEdit(styles);
}

void StylePage::OnCommand(int id) {
    // An id outside the page's own range gives an offset that matches none of the tests below, and
    // the call then just refreshes the page.
    const int offset = id - Base();
    if (offset == 2) LbxGridAppendRow(styles);
    if (offset == 3) LbxGridDeleteRows(styles);
    if (HasCodes() && offset == 5) LbxGridAppendRow(codes_.grid);
    if (HasCodes() && offset == 6) LbxGridDeleteRows(codes_.grid);
    if (HasCodes() && offset == 7) LbxGridInsertRow(codes_.grid);
    if (HasCodes() && (offset == 8 || offset == 9) && LbxGridValidateCurrentRow(codes_.grid))
        offset == 8 ? LbxMoveRowDown(codes_.grid) : LbxMoveRowUp(codes_.grid);
    // Refresh merely disables the scroll box. It is unchecked here so that the style does not keep
    // a setting that the user can no longer reach.
    if (id == IDC_KF_LIST_ALLOW_EDIT && !Item(id).IsChecked()) Item(IDC_KF_LIST_AUTO_HSCROLL).SetChecked(false);
    if (id == IDC_KF_VIEWPANEL_ALLOW_EDIT && !Item(id).IsChecked())
        Item(IDC_KF_VIEWPANEL_AUTO_HSCROLL).SetChecked(false);
    if (id == IDC_KF_EDIT_USE_CODES && CodesOn()) {
        // Turning the box off emptied the grid but left the row's text until the commit, so
        // turning it on again before then brings the stored codes back. Changes made in the grid
        // since are not among them.
        if (const TblRecord* row = LbxGetCurrentRow(styles)) codes_.Show(TblGetText(*row, Column(KfEsRole::CodeTable)));
    }
    if (id == IDC_KF_MASK_MASKS) AppendMask();
    if (id == IDC_KF_MASK_SPIN_OPTIONS) {
        TblRecord* row = LbxGetCurrentRow(styles);
        // The row has to be valid first, as the spin dialog writes into its record directly. The
        // grid does not see those writes and is refreshed after OK.
        if (row && LbxGridValidateCurrentRow(styles) && SpinDialog(*row).Run(Dialog()))
            LbxGridRefreshCurrentRow(styles);
    }
    Refresh();
}

// The used mark and the stored name are those of the last fill or save: the references hold that name until OK.
void StylePage::ShowUsage() {
    const TblRecord* row = LbxGetCurrentRow(styles);
    if (!row || !LbxGridValidateCurrentRow(styles)) return;
    const std::optional<std::string> name = KfEsStoredName(owner_.model, *row);
    // A style that has no stored name yet shows nothing.
    if (name) KfShowStyleUsage(Dialog(), owner_.model, kKfEditCodeAttribute, *name);
}

const Text& MaskListOf(std::string_view type) {
    for (std::size_t index = 0; index < std::size(kKfMaskTypeNames); ++index) {
        if (StrEqualNoCase(type, kKfMaskTypeNames[index])) return *kMaskLists[index];
    }
    // An empty or unknown type is offered the masks for strings.
    return *kMaskLists[0];
}

void StylePage::SyncMaskList() {
    const TblRecord* row = LbxGetCurrentRow(styles);
    const std::string type(row ? TblGetText(*row, Column(KfEsRole::MaskType)) : "");
    // An unchanged type keeps the list as it is, with its selection and scroll position. The count
    // is tested as well, so an empty list is filled even if the type agrees.
    if (!maskType_.empty() && StrEqualNoCase(type, maskType_) && Item(IDC_KF_MASK_MASKS).Send(LB_GETCOUNT) > 0) return;
    maskType_ = type.empty() ? std::string(kKfMaskTypeNames[0]) : type;
    Item(IDC_KF_MASK_MASKS).Send(LB_RESETCONTENT);
    // Shown as "hh:mm - Hours and minutes". Each line becomes one entry in the same order, and
    // AppendMask takes the entry's index for the line's, so the list box must not sort.
    for (const std::string_view line : StrSplit(MaskListOf(type).wording, "\n"))
        LbxAddString(Dialog(), IDC_KF_MASK_MASKS, StrReplaceAll(line, "\t", " - "));
}

// The chosen mask goes at the end of the current style's mask, within its 254 characters.
void StylePage::AppendMask() {
    const int chosen = static_cast<int>(Item(IDC_KF_MASK_MASKS).Send(LB_GETCURSEL));
    TblRecord* row = LbxGetCurrentRow(styles);
    // LB_GETCURSEL gives -1 when nothing is selected.
    if (chosen < 0 || !row) return;
    const std::vector<std::string_view> lines =
        StrSplit(MaskListOf(TblGetText(*row, Column(KfEsRole::MaskType))).wording, "\n");
    // The lines are those of the row's present type, while the list box may still show a longer
    // list of another type until the posted update arrives.
    if (chosen >= static_cast<int>(lines.size())) return;
    const std::string_view line = lines[chosen];
    const std::string mask(StrTrimRight(StrTruncate(line.substr(0, line.find('\t')), 254)));
    const int column = Column(KfEsRole::HeadText);
    std::string text(TblGetText(*row, column));
    // The old text gives way, not the new mask. With 250 characters present and "hh:mm:ss" chosen,
    // 250 + 8 exceeds 254, so the text is cut to 246 and the result is exactly 254. The mask
    // itself was cut to 254 above, so the difference cannot fall below 0.
    if (text.size() + mask.size() > 254) text.resize(254 - mask.size());
    LbxGridEndEdit(styles);
    LbxGridSetCellValue(styles, column, text + mask);
    LbxGridFocusColumn(styles, column);
    // With the selection removed, the same mask can be chosen again. LB_SETCURSEL sends no
    // LBN_SELCHANGE, so this does not lead back here.
    Item(IDC_KF_MASK_MASKS).Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
}

}  // namespace

// The dialog lives for this one call and keeps references to the model and pointers to the source
// and the editor, which must stay valid until it returns. The editor may be null, and the catalog
// buttons are then off.
bool KfOpenEditStylesDialog(HWND owner, PdmModel& model, int32_t initialKind, const ObjHeader* source,
                            PdmEditorState* editor) {
    return EditStylesDialog(model, initialKind, source, editor).Run(owner);
}

}  // namespace qv
