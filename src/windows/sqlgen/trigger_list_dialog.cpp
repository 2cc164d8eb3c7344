// The list of the triggers and procedures that generation writes for tables, where the user gives a table a trigger
// of its own or takes it back.
#include "engine/core/variables.h"
#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/triggers/table_writer.h"
#include "engine/sqlgen/triggers/template_rows.h"
#include "engine/sqlgen/triggers/texts.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/pdm/dialogs.h"
#include "windows/shell/list_binding.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/sqlgen/trigger_dialogs.h"
#include "windows/sqlgen/trigger_dialogs_ids.h"

namespace qv {

namespace text {
inline constexpr Text kTrgListZoomCaption{3347, "%TYPE% \"%TRIGGER%\" of Table \"%TABLE%\" Definition"};
inline constexpr Text kTrgNotGenerated{3352, "<This default trigger will not be generated>"};
}  // namespace text

namespace {

constexpr int kNumberWidth = 22;
constexpr int kMarkWidth = 50;
constexpr int kNoTable = -1;
// The kinds that the editor and the preview are given: those of a table's triggers and procedures.
constexpr auto kZoomKinds = Flags<TrgUse>::FromBits(0x10FF);
constexpr auto kPreviewKinds = Flags<TrgUse>::FromBits(0xFF);

enum { kNumber, kTable, kType, kNameItem, kDefaultName, kTriggerName, kUserDefined, kAlways };

std::vector<TblColumnDef> Columns() {
    return {{.type = TblColumnType::RowNumber, .width = kNumberWidth},
            {.length = kMaxNameLength, .width = 100},
            {.length = kMaxNameLength, .width = 80},
            {.length = kMaxNameLength},
            {.length = kMaxNameLength},
            {.length = kMaxNameLength, .width = 100},
            {.type = TblColumnType::Check, .width = kMarkWidth},
            {.type = TblColumnType::Check}};
}

void WriteRow(TblRecord& record, const TrgTriggerRow& row) {
    TblSetText(record, kTable, row.table->Code());
    TblSetText(record, kType, row.bodyItem);
    TblSetText(record, kNameItem, row.nameItem);
    TblSetText(record, kDefaultName, row.defaultName);
    TblSetText(record, kTriggerName, row.triggerName);
    TblSetCheck(record, kUserDefined, row.userDefined);
    TblSetCheck(record, kAlways, row.always);
}

class TriggerListDialog : public Dialog {
public:
    TriggerListDialog(PdmModel& model, PdmTable* table)
        : Dialog(IDD_TRIGGER_LIST, IDH_TRIGGER_LIST), model_(model), given_(table) {
        BindScope();
        BindRadio(filter_, {{IDC_TRG_LIST_USER_DEFINED, TrgListFilter::UserDefined},
                            {IDC_TRG_LIST_DEFAULT_ONLY, TrgListFilter::Default},
                            {IDC_TRG_LIST_ALL_TRIGGERS, TrgListFilter::All}});
        for (const int id : {IDC_TRG_LIST_USER_DEFINED, IDC_TRG_LIST_DEFAULT_ONLY, IDC_TRG_LIST_ALL_TRIGGERS}) {
            OnChange(id, [this] { Refill(); });
        }
        BindRadio(sortColumn_, {{IDC_TRG_LIST_SORT_TABLE, kTable},
                                {IDC_TRG_LIST_SORT_TYPE, kType},
                                {IDC_TRG_LIST_SORT_TRIGGER, kTriggerName}});
        for (const int id : {IDC_TRG_LIST_SORT_TABLE, IDC_TRG_LIST_SORT_TYPE, IDC_TRG_LIST_SORT_TRIGGER}) {
            OnChange(id, [this] {
                LbxSortByColumn(list_, sortColumn_);
                LbxUpdateMoveButtons(Window(), IDC_TRG_LIST_ROWS);  // The row shown may have moved.
            });
        }
        BindRowFields();
        BindRowButtons();
    }

private:
    void BindScope() {
        std::vector<std::pair<std::string, int>> choices;
        if (given_) tables_.push_back(given_);
        for (PdmTable& each : MdlListObjectsOfClass<PdmTable>(model_)) {
            if (!given_) tables_.push_back(&each);
        }
        choices.reserve(tables_.size());
        for (std::size_t index = 0; index < tables_.size(); ++index) {
            choices.emplace_back(tables_[index]->Code().str(), static_cast<int>(index));
        }
        tableIndex_ = tables_.empty() ? kNoTable : 0;
        BindChoice(IDC_TRG_LIST_TABLE, tableIndex_, std::move(choices));
        BindRadio(allTables_, {{IDC_TRG_LIST_ONE_TABLE, false}, {IDC_TRG_LIST_ALL_TABLES, true}});
        EnableWhen({IDC_TRG_LIST_ONE_TABLE, IDC_TRG_LIST_ALL_TABLES}, [this] { return given_ == nullptr; });
        EnableWhen({IDC_TRG_LIST_TABLE}, [this] { return given_ == nullptr && !allTables_; });
        OnChange(IDC_TRG_LIST_TABLE, [this] { Refill(); });
        OnChange(IDC_TRG_LIST_ONE_TABLE, [this] {
            if (tableIndex_ == kNoTable && !tables_.empty()) tableIndex_ = std::max(lastTable_, 0);
            Refill();
        });
        OnChange(IDC_TRG_LIST_ALL_TABLES, [this] {
            if (tableIndex_ != kNoTable) lastTable_ = std::exchange(tableIndex_, kNoTable);  // The combo shows none.
            Refill();
        });
    }

    void BindRowFields() {
        Bind(IDC_TRG_LIST_NAME, name_, kMaxNameLength);
        Bind(IDC_TRG_DEFINITION, text_);
        BindRadio(always_, {{IDC_TRG_LIST_BY_CONDITION, false}, {IDC_TRG_LIST_ALWAYS, true}});
        BindText(IDC_TRG_LIST_DEFAULT_NAME, [this] { return defaultLabel_; });
        EnableWhen({IDC_TRG_LIST_NAME, IDC_TRG_MODIFY, IDC_TRG_LIST_TABLE_BUTTON}, [this] { return Row() != nullptr; });
        EnableWhen({IDC_TRG_DEFINITION, IDC_TRG_LIST_PREVIEW, IDC_TRG_LIST_DEFAULT}, [this] { return IsEditable(); });
        EnableWhen({IDC_TRG_LIST_ZOOM}, [this] { return IsEditable() && TrgCanZoom(); });
        EnableWhen({IDC_TRG_LIST_BY_CONDITION, IDC_TRG_LIST_ALWAYS, IDC_TRG_LIST_RESTORE},
                   [this] { return Row() && Row()->userDefined; });
    }

    void BindRowButtons() {
        OnNotify(IDC_TRG_LIST_ROWS, LBN_SELCHANGE, [this] { MoveTo(LbxGetCurrentRow(list_)); });
        OnNotify(IDC_TRG_LIST_ROWS, LBN_DBLCLK, [this] {
            if (IsEditable() && TrgCanZoom()) Zoom();
        });
        for (const int id : {IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW, IDC_LAST_ROW}) {
            OnClick(id, [this, id] {
                ApplyRow();  // Moving on keeps what was typed, as a click in the list does.
                LbxMoveSelection(Window(), IDC_TRG_LIST_ROWS, id);
                ShowRow(LbxGetCurrentRow(list_));
            });
        }
        OnClick(IDC_TRG_MODIFY, [this] { ApplyAndShow(); });
        OnClick(IDC_TRG_LIST_RESTORE, [this] {
            TrgRestoreTriggerRow(*Row());
            WriteRow(*shown_, *Row());
            LbxRefreshRows(list_);
            ShowRow(shown_);
        });
        OnClick(IDC_TRG_LIST_ZOOM, [this] { Zoom(); });
        OnClick(IDC_TRG_LIST_PREVIEW, [this] { Preview(); });
        OnClick(IDC_TRG_LIST_DEFAULT, [this] { TrgOfferDefaults(Window(), IDC_TRG_LIST_DEFAULT); });
        OnClick(IDM_SED_SET_DEFAULT, [this] { text_ = BodyItem().definitionText; });
        OnClick(IDM_SED_RESTORE_ORIGINAL, [this] { text_ = TrgGetEffectiveText(BodyItem()).text; });
        OnClick(IDC_TRG_LIST_TEMPLATES, [this] {
            ApplyRow();
            TrgOpenTemplatesDialog(Window(), model_);
            Reload();
        });
        OnClick(IDC_TRG_LIST_TABLE_BUTTON, [this] {
            ApplyRow();
            PdmOpenTableDialog(Window(), model_, *Row()->table);
            Reload();  // Its columns and references decide which triggers it needs.
        });
    }

    void OnInit() override {
        TseApplyScriptFont(Window(), IDC_TRG_DEFINITION);
        Item(IDC_TRG_DEFINITION).LimitText(0);
        LbxBindTable(list_, Window(), IDC_TRG_LIST_ROWS);
        Fill();
    }

    bool OnOk() override {
        ApplyRow();
        return true;
    }

    // ---- Rows

    TrgTriggerRow* Row() { return shown_ ? &rows_[shown_->tag] : nullptr; }
    const TrgTriggerRow* Row() const { return shown_ ? &rows_[shown_->tag] : nullptr; }
    bool IsEditable() const { return Row() && (!Row()->defaultName.empty() || Row()->userDefined); }
    TrgTemplateItem& BodyItem() { return *TrgFindTemplateItem(model_.definition.triggerLibrary, Row()->bodyItem); }

    void Fill() {
        PdmTable* table = allTables_ || tableIndex_ == kNoTable ? nullptr : tables_[tableIndex_];
        rows_ = allTables_ || table ? TrgListTriggers(model_, table, filter_) : std::vector<TrgTriggerRow>{};
        shown_ = nullptr;
        TblFreeAllRecords(list_.table);
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            TblRecord& record = TblAppendRecord(list_.table);
            record.tag = static_cast<int64_t>(index);
            WriteRow(record, rows_[index]);
        }
        list_.table.sortColumn = sortColumn_;
        TblSort(list_.table);
        TblRenumber(list_.table);
        LbxRefreshRows(list_);
        LbxSetCurSel(Window(), IDC_TRG_LIST_ROWS, 0);
        ShowRow(LbxGetCurrentRow(list_));
    }

    void Refill() {
        ApplyRow();
        Fill();
    }

    // After a nested dialog, which may have changed the templates or the table, the row was applied before: applied
    // again it would compare the old template with the new one. The same trigger is shown where it is still listed.
    void Reload() {
        const TrgTriggerRow* row = Row();
        const PdmTable* table = row ? row->table : nullptr;
        const std::string_view item = row ? row->bodyItem : "";
        Fill();
        for (int index = 0; index < TblRecordCount(list_.table); ++index) {
            TblRecord& record = *TblGetRecord(list_.table, index);
            if (rows_[record.tag].table != table || rows_[record.tag].bodyItem != item) continue;
            LbxSetCurSel(Window(), IDC_TRG_LIST_ROWS, index);
            return ShowRow(&record);
        }
    }

    void ShowRow(TblRecord* record) {
        shown_ = record;
        LbxUpdateMoveButtons(Window(), IDC_TRG_LIST_ROWS);
        const TrgTriggerRow* row = Row();
        name_ = row ? row->triggerName : "";
        defaultLabel_ = !row                       ? ""
                        : row->defaultName.empty() ? std::string(text::kTrgNotGenerated.wording)
                                                   : row->defaultName;
        always_ = row && row->always;
        if (!row) return text_.clear();
        const std::string_view standard = TrgGetEffectiveText(BodyItem()).text;
        text_ = row->userDefined ? TrgGetTableTriggerText(*row->table, row->bodyItem, standard) : standard;
    }

    void MoveTo(TblRecord* record) {
        if (record == shown_) return;
        ApplyRow();
        ShowRow(record);
    }

    void ApplyRow() {
        if (!Row()) return;
        TrgApplyTriggerRow(*Row(), name_, text_, always_);
        WriteRow(*shown_, *Row());
        LbxRefreshRows(list_);
    }

    void ApplyAndShow() {
        ApplyRow();
        ShowRow(shown_);
    }

    // ---- Buttons

    void SetRowVariables(std::string_view trigger) {
        VarSet("TABLE", Row()->table->Code());
        VarSet("TYPE", Row()->bodyItem);
        VarSet("TRIGGER", trigger);
    }

    void Zoom() {
        SetRowVariables(Row()->defaultName);
        TrgTemplateItem& item = BodyItem();
        TrgZoomItemText(Window(), IDC_TRG_DEFINITION, model_, item, text_,
                        {.caption = text::kTrgListZoomCaption,
                         .table = Row()->table,
                         .kinds = item.uses & kZoomKinds,
                         .previewName = name_});
    }

    void Preview() {
        ApplyAndShow();
        SetRowVariables(Row()->triggerName);
        const std::optional<std::string> preview = TrgPreviewText(model_, Row()->table, BodyItem().uses & kPreviewKinds,
                                                                  {.name = Row()->triggerName, .text = text_});
        TseShowPreview(Window(), text::kTrgTablePreviewCaption, preview.value_or(""));
    }

    PdmModel& model_;
    PdmTable* given_;
    std::vector<PdmTable*> tables_;
    int tableIndex_ = kNoTable;
    int lastTable_ = kNoTable;
    bool allTables_ = false;
    TrgListFilter filter_ = TrgListFilter::All;
    int sortColumn_ = kTriggerName;
    std::vector<TrgTriggerRow> rows_;
    LbxBinding list_{Columns()};
    TblRecord* shown_ = nullptr;

    std::string name_;
    std::string text_;
    std::string defaultLabel_;
    bool always_ = false;
};

}  // namespace

bool TrgOpenTriggerListDialog(HWND owner, PdmModel& model, PdmTable* table) {
    if (!model.definition.enableTrigger) return false;
    // The list shows the triggers that every trigger option calls for; generation then writes what it showed.
    TrgSetEveryTriggerOption(model.genOptions.triggers);
    const PdmTriggerListScope scope;
    TriggerListDialog(model, table).Run(owner);
    return true;
}

}  // namespace qv
