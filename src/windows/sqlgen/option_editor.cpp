/*
 * Runs the option controls inside a host dialog, turning a template and an options text into rows
 * that can be edited one at a time. Loading fills the rows, selecting one copies it into the
 * fields, and applying writes the fields back; saving turns the rows into text again. The host
 * attaches the list once its window exists, and then loads. Rules bound at construction look at
 * the current row to decide which fields are visible and enabled.
 */
#include "windows/sqlgen/option_editor.h"

#include "engine/core/strings.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/list_controls.h"
#include "windows/sqlgen/options_dialogs.h"
#include "windows/sqlgen/options_ids.h"

namespace qv {
namespace {

// The order must match ListColumns, because the cells are addressed by these positions.
enum { kNameColumn, kValueColumn, kUsedColumn };
constexpr int kNameWidth = 128;
constexpr int kValueWidth = 122;
constexpr int kUsedWidth = 8;
constexpr int kNameLength = 60;

std::vector<TblColumnDef> ListColumns() {
    return {{.type = TblColumnType::Text, .length = kNameLength, .width = kNameWidth},
            {.type = TblColumnType::Text, .length = OptText::kCapacity, .width = kValueWidth},
            {.type = TblColumnType::Check, .width = kUsedWidth}};
}

}  // namespace

OptionEditor::OptionEditor(Dialog& host, PdmModel& model, OptChoices choices)
    : host_(host), model_(model), choices_(choices), list_(ListColumns()) {
    Bind();
}

// The handlers and rules capture this, so the editor must stay where it was built, as a member of
// its host.
void OptionEditor::Bind() {
    host_.BindText(IDC_OPT_NAME, [this] { return shown_.name; });
    // The text field and the combo box share one value; the rules below show at most one of them
    // for a row.
    host_.Bind(IDC_OPT_VALUE, shown_.value);
    host_.Bind(IDC_OPT_CHOICE, shown_.value);
    host_.Bind(IDC_OPT_USE, shown_.used);
    host_.Bind(IDC_OPT_OTHERS, editor_.otherOptions);
    host_.OnNotify(IDC_OPT_LIST, LBN_SELCHANGE, [this] {
        const int index = LbxGetCurSel(host_.Window(), IDC_OPT_LIST);
        if (index >= 0) OptShowRow(static_cast<std::size_t>(index));
    });
    host_.OnClick(IDC_OPT_USE, [this] { OnUseClicked(); });
    host_.OnClick(IDC_OPT_MODIFY, [this] { OptApplyCurrentRow(); });
    host_.OnClick(IDC_OPT_CHOOSE, [this] { Choose(); });
    host_.OnClick(IDC_OPT_PREVIEW, [this] { Preview(); });

    // HasRow has to be tested first in every rule, for TakesText and UsesChoice index the rows
    // without a check.
    const auto isBrace = [this] { return HasRow() && editor_.rows[current_].IsBrace(); };
    const auto isOption = [this, isBrace] { return HasRow() && !isBrace(); };
    host_.ShowWhen({IDC_OPT_NAME, IDC_OPT_USE, IDC_OPT_MODIFY}, [isBrace] { return !isBrace(); });
    // With no row at all, the text field stays visible but is disabled by the next rule.
    host_.ShowWhen({IDC_OPT_VALUE}, [this, isOption] { return !HasRow() || (isOption() && TakesText()); });
    host_.EnableWhen({IDC_OPT_VALUE}, [this, isOption] { return isOption() && TakesText(); });
    host_.ShowWhen({IDC_OPT_CHOICE}, [this, isOption] { return isOption() && UsesChoice(); });
    host_.EnableWhen({IDC_OPT_CHOICE}, [this, isOption] { return isOption() && UsesChoice(); });
    const auto hasChooser = [this, isOption] { return isOption() && OptHasChooser(editor_.rows[current_], choices_); };
    host_.ShowWhen({IDC_OPT_CHOOSE}, hasChooser);
    host_.EnableWhen({IDC_OPT_CHOOSE}, hasChooser);
    // An option that takes a value is used only with one.
    host_.EnableWhen({IDC_OPT_USE}, [this, isOption] {
        // The last term keeps the box enabled for a ticked option whose value has been emptied, so
        // that it can still be unticked.
        return isOption() && (!(TakesText() || UsesChoice()) || !shown_.value.empty() || shown_.used);
    });
    host_.EnableWhen({IDC_OPT_MODIFY}, isOption);
}

void OptionEditor::Attach() {
    LbxBindTable(list_, host_.Window(), IDC_OPT_LIST);
}

bool OptionEditor::TakesText() const {
    return editor_.rows[current_].takesValue && !UsesChoice();
}

// A fixed list and a chooser both lead to the combo box, and TakesText excludes whatever is
// accepted here, so a row never counts as both.
bool OptionEditor::UsesChoice() const {
    const OptRow& row = editor_.rows[current_];
    return row.flags.Has(OptFlag::HasList) || OptHasChooser(row, choices_);
}

// With the same template the existing rows are kept and only the text is loaded into them.
// Selecting row 0 also works for a template without rows, since OptShowRow then empties the
// fields.
void OptionEditor::OptLoadDialog(std::string_view optionTemplate, std::string_view text) {
    if (optionTemplate != template_ || editor_.rows.empty()) {
        template_ = optionTemplate;
        editor_ = OptOpenEditor(optionTemplate);
    }
    OptLoadEditor(editor_, model_, template_, text);
    RefreshList();
    OptShowRow(0);
    host_.Refresh();
}

void OptionEditor::Clear() {
    template_.clear();
    editor_ = {};
    shown_ = {};
    current_ = 0;
    RefreshList();
    FillChoices();
    host_.Refresh();
}

// Only a row whose fields differ from what it holds is applied, so looking at a row and saving
// does not count as an edit.
std::string OptionEditor::OptSaveDialog() {
    if (HasRow()) {
        const OptRow& row = editor_.rows[current_];
        if (row.value != shown_.value || row.used != shown_.used) OptApplyCurrentRow();
    }
    return OptEditorText(editor_);
}

// The fields are overwritten from the new row. What was typed for the previous one is lost unless
// Modify or a tick in Use applied it before.
void OptionEditor::OptShowRow(std::size_t index) {
    current_ = index;
    LbxSetCurSel(host_.Window(), IDC_OPT_LIST, static_cast<int>(index));
    if (!HasRow()) {
        shown_ = {};
        return FillChoices();
    }
    const OptRow& row = editor_.rows[index];
    shown_ = {std::string(StrTrim(row.name)), row.value, row.used};
    FillChoices();
}

// The combo box is emptied even when the row offers nothing, so that the values of the previous
// row do not remain.
void OptionEditor::FillChoices() {
    const DlgItem combo = host_.Item(IDC_OPT_CHOICE);
    combo.Send(CB_RESETCONTENT);
    if (!HasRow() || editor_.rows[current_].attributes.empty()) return;
    for (const std::string& value : OptOfferedValues(editor_.rows[current_], model_)) {
        LbxComboAddString(host_.Window(), IDC_OPT_CHOICE, value);
    }
}

void OptionEditor::OptApplyCurrentRow() {
    if (!HasRow() || editor_.rows[current_].IsBrace()) return;
    const OptRowInput input{.value = std::string(shown_.value), .used = shown_.used, .chosen = UsesChoice()};
    OptApplyRow(editor_, current_, input, model_, choices_);
    RefreshList();
}

// Ticking applies the typed value together with the mark. Unticking clears only the mark; a value
// typed but not applied stays in the field.
void OptionEditor::OnUseClicked() {
    if (!HasRow() || editor_.rows[current_].used == shown_.used) return;
    if (shown_.used) return OptApplyCurrentRow();
    OptSetUsed(editor_, current_, false);
    RefreshList();
}

// The user may add the tablespace or storage that is wanted, and then have it at hand.
void OptionEditor::Choose() {
    // The index needs no check, because the button is enabled only for an option row that has a
    // chooser.
    const OptRow& row = editor_.rows[current_];
    const bool tablespace = row.flags.Has(OptFlag::Tablespace);
    const bool edited =
        tablespace ? OptOpenTablespacesDialog(host_.Window(), model_) : OptOpenStoragesDialog(host_.Window(), model_);
    if (!edited) return;
    FillChoices();
    // The values are asked for again because the dialog may have changed the model's list. A value
    // already in the field is kept; only an empty field takes the first one offered.
    const std::vector<std::string> offered = OptOfferedValues(editor_.rows[current_], model_);
    if (shown_.value.empty() && !offered.empty()) shown_.value = offered.front();
}

void OptionEditor::Preview() {
    // Previewing goes through the save path, so it also applies the pending fields to the selected
    // row.
    TseShowPreview(host_.Window(), std::nullopt, OptStripTemplateMarkers(OptSaveDialog()));
}

// Records are rebuilt in row order, one for each row, because the selected list index is used
// directly as a row index. Until the list is attached, only the table is filled.
void OptionEditor::RefreshList() {
    TblFreeAllRecords(list_.table);
    for (const OptRow& row : editor_.rows) {
        TblRecord& record = TblAppendRecord(list_.table);
        TblSetText(record, kNameColumn, row.name);
        if (row.takesValue || row.IsLabel()) TblSetText(record, kValueColumn, row.value);
        TblSetCheck(record, kUsedColumn, row.used);
    }
    if (list_.dialog) LbxRefreshRows(list_);
}

}  // namespace qv
