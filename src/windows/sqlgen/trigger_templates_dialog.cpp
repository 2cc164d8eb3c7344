// The two dialogs that edit the texts of trigger template items, for all models or for the current one: the pairs of
// body and name templates of tables' triggers and procedures, and the other items.
#include "engine/core/variables.h"
#include "engine/dbms/catalog.h"
#include "engine/sqlgen/triggers/template_rows.h"
#include "engine/sqlgen/triggers/texts.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/dialog_item.h"
#include "windows/shell/list_binding.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/sqlgen/trigger_dialogs.h"
#include "windows/sqlgen/trigger_dialogs_ids.h"

namespace qv {

namespace text {
// %TEMP% takes the value of the variable TEMP, which TrgZoomItemText sets before the editor opens:
// with TEMP set to ABC, the title names the template "ABC".
inline constexpr Text kTrgTemplateZoomCaption{3345, "Trigger Template \"%TEMP%\" Definition"};
inline constexpr Text kTrgItemsOfTemplateCaption{3348, "Trigger Template Items for \"%TEMP%\""};
inline constexpr Text kTrgAllModels{3349, "All Models"};
inline constexpr Text kTrgCurrentModel{3350, "Current Model"};
}  // namespace text

namespace {

constexpr int kNumberWidth = 22;
constexpr int kMarkWidth = 40;  // Wide enough for its heading.
constexpr int32_t kDescriptionLength = 100;

// What differs between the two dialogs in the controls that both have.
struct TemplateLayout {
    int templateId, helpContext, applyToId, zoomId, previewId, defaultId;
};

// The initializers follow the order of the members. All six are plain ints, so two of them
// exchanged would still compile.
constexpr TemplateLayout kTemplatesLayout{IDD_TRIGGER_TEMPLATES, IDH_TRIGGER_TEMPLATES,    IDC_TRG_TEMPLATE_APPLY_TO,
                                          IDC_TRG_TEMPLATE_ZOOM, IDC_TRG_TEMPLATE_PREVIEW, IDC_TRG_TEMPLATE_DEFAULT};
constexpr TemplateLayout kItemsLayout{IDD_TRIGGER_ITEMS, IDH_TRIGGER_ITEMS,    IDC_TRG_ITEM_APPLY_TO,
                                      IDC_TRG_ITEM_ZOOM, IDC_TRG_ITEM_PREVIEW, IDC_TRG_ITEM_DEFAULT};

// A row of either list: the item whose text the Definition field shows, and the other cells.
class TemplateDialog : public Dialog {
protected:
    // The last of the columns must be the check column, since StoreRow and OnInit set the modified
    // mark there. The handlers registered here call virtual methods of the derived class, which
    // works because they run while the dialog is open, after the derived constructor has finished.
    TemplateDialog(const TemplateLayout& layout, PdmModel& model, std::vector<TblColumnDef> columns)
        : Dialog(layout.templateId, layout.helpContext), model_(model), rows_(std::move(columns)) {
        BindChoice(layout.applyToId, kind_,
                   {{std::string(text::kTrgAllModels.wording), TrgTextKind::AllModels},
                    {std::string(text::kTrgCurrentModel.wording), TrgTextKind::CurrentModel}});
        Bind(IDC_TRG_DEFINITION, text_);
        EnableWhen({layout.zoomId}, [this] { return HasRows() && TrgCanZoom(); });
        EnableWhen({layout.previewId, layout.defaultId, IDC_TRG_DEFINITION}, [this] { return HasRows(); });
        OnNotify(IDC_TRG_ROWS, LBN_SELCHANGE, [this] { MoveTo(rows_.CurrentIndex()); });
        // A double click comes from the list and not from the zoom button, so the condition that
        // enables the button is tested again.
        OnNotify(IDC_TRG_ROWS, LBN_DBLCLK, [this] {
            if (HasRows() && TrgCanZoom()) Zoom();
        });
        // kind_ already holds the new choice when this runs, while the fields still hold texts of
        // shownKind_. Going from AllModels to CurrentModel, the row is first stored as AllModels;
        // then ShowRow loads its CurrentModel text and moves shownKind_ along.
        OnChange(layout.applyToId, [this] {
            if (!StoreRow(shown_, shownKind_)) {
                kind_ = shownKind_;  // The fields still hold the texts of that kind.
            } else if (shown_ >= 0) {
                ShowRow(shown_);
            }
        });
        OnClick(layout.zoomId, [this] { Zoom(); });
        OnClick(layout.previewId, [this] { Preview(); });
        // The handler keeps its own copy of layout, since it runs after the constructor has
        // returned. The choice made in the menu comes back to this dialog as one of the two
        // commands below.
        OnClick(layout.defaultId, [this, layout] { TrgOfferDefaults(Window(), layout.defaultId); });
        OnClick(IDM_SED_SET_DEFAULT, [this] { SetDefault(true); });
        OnClick(IDM_SED_RESTORE_ORIGINAL, [this] { SetDefault(false); });
    }

    // The item that the Definition field edits.
    virtual TrgTemplateItem& BodyOf(int row) = 0;
    virtual int RowCount() const = 0;
    virtual void FillRow(TblRecord& record, int row) = 0;
    virtual bool IsModified(int row) = 0;
    // False when the row is refused, and nothing was stored.
    virtual bool StoreFields(int row, TrgTextKind kind) {
        TrgStoreItemText(model_, BodyOf(row), text_, kind);
        return true;
    }
    // Loads by kind_, the present choice, whereas StoreFields is told its kind: the two differ
    // while a change of kind is being handled.
    virtual void ShowFields(int row) { text_ = TrgShownText(BodyOf(row), kind_); }
    virtual void Zoom() = 0;
    virtual void Preview() = 0;
    // From the definition file, or else back to the texts of the current kind.
    virtual void SetDefault(bool fromDefinition) = 0;

    // False until OnInit has shown row 0, and for good when the list is empty.
    bool HasRows() const { return shown_ >= 0; }
    int Shown() const { return shown_; }
    TrgTextKind Kind() const { return kind_; }
    PdmModel& Model() const { return model_; }
    std::string& Script() { return text_; }
    TblRecord& Record(int row) { return *TblGetRecord(rows_.table, row); }

    // Stores the row shown, and marks it when it differs from the definition.
    bool StoreRow(int row, TrgTextKind kind) {
        // With an empty list shown_ is -1: there is nothing to store, and true lets OK close the
        // dialog.
        if (row < 0) return true;
        if (!StoreFields(row, kind)) return false;
        // Both dialogs have four columns, so this is 3, the value of their kModified.
        const int mark = TblColumnCount(rows_.table) - 1;
        // IsModified looks at the items, so it must be asked after StoreFields has written them.
        if (TblGetCheck(Record(row), mark) != IsModified(row)) {
            TblSetCheck(Record(row), mark, IsModified(row));
            LbxRefreshRows(rows_);
        }
        return true;
    }

    // shownKind_ is taken together with the row, so that a later StoreRow writes the text back to
    // the kind it was loaded from, even if the choice has changed by then.
    void ShowRow(int row) {
        shown_ = row;
        shownKind_ = kind_;
        ShowFields(row);
    }

private:
    void OnInit() override {
        TseApplyScriptFont(Window(), IDC_TRG_DEFINITION);
        Item(IDC_TRG_DEFINITION).LimitText(0);
        for (int row = 0; row < RowCount(); ++row) {
            TblRecord& record = TblAppendRecord(rows_.table);
            FillRow(record, row);
            TblSetCheck(record, TblColumnCount(rows_.table) - 1, IsModified(row));
        }
        TblRenumber(rows_.table);
        LbxBindTable(rows_, Window(), IDC_TRG_ROWS);
        // shown_ stays at -1 here, which keeps the controls that depend on HasRows disabled.
        if (RowCount() == 0) return;
        LbxSetCurSel(Window(), IDC_TRG_ROWS, 0);
        // Windows sends no LBN_SELCHANGE for a selection that the program sets, so the first row
        // is shown directly.
        ShowRow(0);
    }

    void MoveTo(int row) {
        // Selecting the row already shown must not reload it, or text typed but not yet stored
        // would be lost. A negative row means that nothing is selected.
        if (row == shown_ || row < 0) return;
        if (!StoreRow(shown_, shownKind_)) {
            // The fields still belong to the refused row, so the selection goes back to it;
            // otherwise the list would point at one row and the fields at another.
            LbxSetCurSel(Window(), IDC_TRG_ROWS, shown_);
            return;
        }
        ShowRow(row);
    }

    bool OnOk() override {
        // The other rows were stored when they were left, so the one shown is the last
        // outstanding.
        if (!StoreRow(shown_, shownKind_)) return false;
        std::ignore = DbmWriteCustomFile(model_.definition);  // A failure is reported, and the texts stay.
        return true;
    }

    PdmModel& model_;
    LbxBinding rows_;
    TrgTextKind kind_ = TrgTextKind::AllModels;
    // The kind that the fields were loaded from; it lags behind kind_ between a new choice and the
    // next ShowRow.
    TrgTextKind shownKind_ = TrgTextKind::AllModels;
    int shown_ = -1;
    // The script as the Definition field has it, edits not yet stored included. Zoom and Preview
    // work on this text, not on the item's.
    std::string text_;
};

// The body and name templates of the triggers and procedures of tables.
class TemplatesDialog : public TemplateDialog {
public:
    explicit TemplatesDialog(PdmModel& model)
        : TemplateDialog(kTemplatesLayout, model,
                         {{.type = TblColumnType::RowNumber, .width = kNumberWidth},
                          {.length = kMaxNameLength, .width = 120},
                          {.length = kMaxNameLength, .width = 124},
                          {.type = TblColumnType::Check, .width = kMarkWidth}}),
          pairs_(TrgListTemplatePairs(model.definition)) {
        Bind(IDC_TRG_TEMPLATE_NAME, name_, kMaxNameLength);
        EnableWhen({IDC_TRG_TEMPLATE_ITEMS, IDC_TRG_TEMPLATE_NAME, IDC_TRG_MODIFY}, [this] { return HasRows(); });
        // Stores the row without leaving it. The result can be dropped, as StoreFields has already
        // reported an empty name at its field.
        OnClick(IDC_TRG_MODIFY, [this] { std::ignore = StoreRow(Shown(), Kind()); });
        OnClick(IDC_TRG_TEMPLATE_ITEMS, [this] {
            // TEMP must be set before the dialog opens, as its caption contains %TEMP%. The uses
            // of the body then serve as the filter for the items listed.
            VarSet("TEMP", BodyOf(Shown()).name);
            TrgOpenTemplateItemsDialog(Window(), Model(), text::kTrgItemsOfTemplateCaption, BodyOf(Shown()).uses);
        });
    }

private:
    // Indexes into the columns given to the constructor, so the two must keep the same order.
    enum { kNumber, kType, kName, kModified };

    TrgTemplateItem& BodyOf(int row) override { return pairs_[row].body; }
    TrgTemplateItem& NameOf(int row) { return pairs_[row].name; }
    int RowCount() const override { return static_cast<int>(pairs_.size()); }

    // The list is filled with the texts for AllModels, the kind that the dialog starts with. A
    // name template without such a text is listed under the name of its item.
    void FillRow(TblRecord& record, int row) override {
        const TrgTemplateItem& name = NameOf(row);
        const std::string_view shown = TrgShownText(name, TrgTextKind::AllModels);
        TblSetText(record, kType, BodyOf(row).name);
        TblSetText(record, kName, shown.empty() ? name.name : shown);
    }

    bool IsModified(int row) override { return TrgIsItemOverridden(BodyOf(row)) || TrgIsItemOverridden(NameOf(row)); }

    // The name is checked before anything is written, so a refusal leaves both templates of the
    // pair as they were. With the name field emptied, StoreRow returns false, and MoveTo, OnOk and
    // a change of kind each stay with this row.
    bool StoreFields(int row, TrgTextKind kind) override {
        if (name_.empty()) {
            Item(IDC_TRG_TEMPLATE_NAME).Refuse(text::kValueMustBeEntered);
            return false;
        }
        TblSetText(Record(row), kName, name_);
        TrgStoreItemText(Model(), NameOf(row), name_, kind);
        return TemplateDialog::StoreFields(row, kind);
    }

    void ShowFields(int row) override {
        name_ = TrgShownText(NameOf(row), Kind());
        TemplateDialog::ShowFields(row);
    }

    void Zoom() override {
        TrgZoomItemText(Window(), IDC_TRG_DEFINITION, Model(), BodyOf(Shown()), Script(),
                        {.caption = text::kTrgTemplateZoomCaption, .kinds = BodyOf(Shown()).uses});
    }

    void Preview() override {
        VarSet("TEMP", BodyOf(Shown()).name);
        // Previews the text in the field, stored or not. When TrgPreviewText gives no result, the
        // preview is empty.
        TseShowPreview(Window(), text::kTrgTemplatePreviewCaption,
                       TrgPreviewText(Model(), nullptr, {}, {.text = Script()}).value_or(""));
    }

    // Both ways end in StoreRow, so the pair is stored for the current kind and its mark updated
    // at once, provided the name is not empty. The way back reloads the fields first, which
    // discards what was typed since the last store.
    void SetDefault(bool fromDefinition) override {
        if (fromDefinition) {
            Script() = BodyOf(Shown()).definitionText;
            name_ = NameOf(Shown()).definitionText;
        } else {
            ShowFields(Shown());
        }
        std::ignore = StoreRow(Shown(), Kind());
    }

    std::vector<TrgTemplatePair> pairs_;
    std::string name_;
};

// The items that the templates of tables and the user's procedures are made of.
class ItemsDialog : public TemplateDialog {
public:
    ItemsDialog(PdmModel& model, Flags<TrgUse> filter)
        : TemplateDialog(kItemsLayout, model,
                         {{.type = TblColumnType::RowNumber, .width = kNumberWidth},
                          {.length = kMaxNameLength, .width = 104},
                          {.length = kDescriptionLength, .width = 180},
                          {.type = TblColumnType::Check, .width = kMarkWidth}}),
          items_(TrgListTemplateItems(model.definition, filter)) {}

private:
    enum { kNumber, kName, kDescription, kModified };

    TrgTemplateItem& BodyOf(int row) override { return *items_[row]; }
    int RowCount() const override { return static_cast<int>(items_.size()); }

    void FillRow(TblRecord& record, int row) override {
        TblSetText(record, kName, items_[row]->name);
        TblSetText(record, kDescription, items_[row]->description.wording);
    }

    bool IsModified(int row) override { return TrgIsItemOverridden(BodyOf(row)); }

    void Zoom() override {
        TrgZoomItemText(Window(), IDC_TRG_DEFINITION, Model(), BodyOf(Shown()), Script(),
                        {.caption = text::kTrgItemDefinitionCaption});
    }

    void Preview() override {
        VarSet("ITEM", BodyOf(Shown()).name);
        TseShowPreview(Window(), text::kTrgItemPreviewCaption,
                       TrgPreviewText(Model(), nullptr, {}, {.text = Script()}).value_or(""));
    }

    // Unlike in TemplatesDialog, the new text just fills the field for now: it is stored, and the
    // mark updated, when the row is left, the kind changes or OK is pressed.
    void SetDefault(bool fromDefinition) override {
        Script() = fromDefinition ? BodyOf(Shown()).definitionText : TrgShownText(BodyOf(Shown()), Kind());
    }

    // The dialog does not own these items; they must stay at their addresses while it is open.
    std::vector<TrgTemplateItem*> items_;
};

}  // namespace

void TrgOpenTemplatesDialog(HWND owner, PdmModel& model) {
    if (model.definition.enableTrigger) TemplatesDialog(model).Run(owner);
}

// TemplatesDialog opens this one on top of itself, with a caption and the uses of one template as
// the filter. Without a caption the dialog keeps the title it has.
void TrgOpenTemplateItemsDialog(HWND owner, PdmModel& model, const std::optional<Text>& caption, Flags<TrgUse> filter) {
    if (!model.definition.enableTrigger) return;
    ItemsDialog dialog(model, filter);
    if (caption) dialog.SetCaption(*caption);
    dialog.Run(owner);
}

}  // namespace qv
