// The values of one object's attributes. Its rows are drafts: the set gets a value only at OK, or when the user turns
// to another object, and only where the text differs from the attribute's default.
#include "engine/exattr/texts.h"
#include "windows/exattr/dialogs.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/exattr/fields.h"
#include "windows/exattr/selectors.h"

namespace qv {
namespace {

enum { kName, kType, kLabel, kText, kFilled, kChanged };

constexpr ListColumn kValueColumns[] = {
    TextColumn({.title = "Attribute Name", .width = 84, .length = kMaxNameLength, .readOnly = true}),
    TextColumn({.title = "Type", .width = 50, .length = 20, .readOnly = true}),
    TextColumn({.title = "Label", .width = 130, .length = 80, .readOnly = true}),
    TextColumn({.control = IDC_EXA_VALUES_VALUE, .length = 80}),
    TextColumn({.length = 80}),
    CheckColumn({.title = "M", .readOnly = true}),
};

constexpr ListSpec kValueList{.templateId = IDD_EXA_VALUES,
                              .helpContext = IDH_EXA_VALUES,
                              .gridId = IDC_EXA_VALUES_GRID,
                              .columns = kValueColumns,
                              .fixedRows = true};

int32_t TypeOfObject(const ObjHeader* object) {
    return object ? object->Class().id : 0;
}

class ValuesDialog : public ExaGridDialog {
public:
    ValuesDialog(ExaAttributeSet& set, ObjHeader* object)
        : ExaGridDialog(
              kValueList, set,
              {IDC_EXA_VALUES_BY_NAME, IDC_EXA_VALUES_BY_TYPE, 0, IDC_EXA_VALUES_VALUE, IDC_EXA_VALUES_VALUE_LIST}),
          types_(set, IDC_EXA_VALUES_OBJECT_TYPE, TypeOfObject(object)),
          objects_(set, IDC_EXA_VALUES_OBJECT, object) {
        OnNotify(IDC_EXA_VALUES_OBJECT_TYPE, CBN_SELCHANGE, [this] { ChangeObjectType(); });
        OnNotify(IDC_EXA_VALUES_OBJECT, CBN_SELCHANGE, [this] { ChangeObject(); });
        OnClick(IDC_EXA_VALUES_SHOW_NAME, [this] { ShowNames(true); });
        OnClick(IDC_EXA_VALUES_SHOW_CODE, [this] { ShowNames(false); });
        EnableWhen({IDC_EXA_VALUES_PICK}, [this] { return ExaPickerOf(CurrentType()) != ExaPicker::None; });
        OnClick(IDC_EXA_VALUES_PICK, [this] { Pick(CurrentType(), ExaExpand::Yes); });
        OnValidRow(IDC_EXA_VALUES_DEFAULT, [this] {
            const ExaAttribute* definition = CurrentDefinition();
            if (!definition) return;
            SetValueText(definition->defaultValue);
            LbxGridCommitRow(Grid());
        });
        OnClick(IDC_EXA_VALUES_CONSTANTS, [this] {
            if (ValidateCurrentRow() && ExaOpenConstantsDialog(Window(), Set())) TakeNestedChanges();
        });
        OnClick(IDC_EXA_VALUES_ATTRIBUTES, [this] {
            if (ValidateCurrentRow() && ExaOpenDefsDialog(Window(), Set(), types_.Code())) TakeNestedChanges();
        });
    }

private:
    void OnInit() override {
        Item(IDC_EXA_VALUES_VALUE).LimitText(ExaValueText::kCapacity);
        types_.Fill(Window());
        objects_.Fill(Window(), types_.Type(), false);
        Item(ExaGetDispName() ? IDC_EXA_VALUES_SHOW_NAME : IDC_EXA_VALUES_SHOW_CODE).SetChecked(true);
        ExaGridDialog::OnInit();
    }

    std::string CurrentType() const {
        const TblRecord* row = CurrentRow();
        return row ? std::string(TblGetText(*row, kType)) : std::string();
    }

    const ExaAttribute* CurrentDefinition() const {
        const TblRecord* row = CurrentRow();
        return row ? ExaFindDefById(Set(), static_cast<int32_t>(row->tag)) : nullptr;
    }

    void FillRows() override {
        ObjHeader* object = objects_.Object();
        if (!object) return;
        for (const ExaValueRow& value : ExaValueRows(Set(), *object)) {
            TblRecord& row = TblAppendRecord(Table());
            row.tag = value.definitionId;
            TblSetText(row, kName, value.name);
            TblSetText(row, kType, value.type);
            TblSetText(row, kLabel, value.label);
            TblSetText(row, kText, value.text);
            TblSetText(row, kFilled, value.filled);
            TblSetCheck(row, kChanged, Marked(row));
        }
    }

    // "M": a text changed since the rows were filled, or, as filled, a value other than the default. A row looked at
    // and left alone keeps its mark, and so stays unchanged.
    bool Marked(const TblRecord& row) const {
        if (TblGetText(row, kText) != TblGetText(row, kFilled)) return true;
        const ExaAttribute* definition = ExaFindDefById(Set(), static_cast<int32_t>(row.tag));
        return definition && TblGetText(row, kFilled) != definition->defaultValue;
    }

    void Refill() {
        SetValueText("");
        TblFreeAllRecords(Table());
        FillRows();
        Reload();
    }

    void OnRowShown(TblRecord& row) override { FillValueList(TblGetText(row, kType)); }

    void OnRowCommitted(TblRecord& row) override {
        const bool marked = Marked(row);
        if (TblGetCheck(row, kChanged) != marked) TblSetCheck(row, kChanged, marked);
        LbxGridRefreshCurrentRow(Grid());
    }

    LbxRowFault CheckRow(TblRecord& row) override {
        OfferConstant(TblGetText(row, kType));
        return CurrentDefinition() ? kRowIsValid : LbxRowFault(kName);
    }

    void OnPickRequest() override { Pick(CurrentType(), ExaExpand::Yes); }

    std::vector<ExaValueRow> Rows() const {
        std::vector<ExaValueRow> rows;
        for (const auto& row : Table().records) {
            rows.push_back({static_cast<int32_t>(row->tag), TblGetText(*row, kName), TblGetText(*row, kType),
                            TblGetText(*row, kLabel), TblGetText(*row, kText), TblGetText(*row, kFilled)});
        }
        return rows;
    }

    bool Apply(ExaRowsToApply which) {
        if (ObjHeader* object = objects_.Object()) ExaApplyValueRows(Set(), *object, Rows(), which);
        return ListDialog::Apply();
    }
    bool Apply() override { return Apply(ExaRowsToApply::All); }

    // What a nested dialog confirmed is in the set: the rows that the user left alone follow it.
    void TakeNestedChanges() {
        LbxGridCommitRow(Grid());
        Apply(ExaRowsToApply::Changed);
        Refill();
    }

    void ChangeObjectType() {
        if (!ValidateCurrentRow() || !Apply()) return types_.Restore(Window());
        types_.Select(Window());
        objects_.Fill(Window(), types_.Type(), false);
        Refill();
    }

    void ChangeObject() {
        if (!ValidateCurrentRow() || !Apply()) return objects_.Restore(Window());
        objects_.Select(Window());
        Refill();
    }

    void ShowNames(bool byName) {
        ExaSetDispName(byName);
        objects_.Fill(Window(), types_.Type(), true);
    }

    ExaObjectTypeSelector types_;
    ExaObjectSelector objects_;
};

}  // namespace

bool ExaOpenValuesDialog(HWND owner, ExaAttributeSet& set, ObjHeader* object) {
    return ValuesDialog(set, object).Run(owner);
}

}  // namespace qv
