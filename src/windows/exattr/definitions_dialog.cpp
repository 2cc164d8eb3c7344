// The list of attribute definitions of one object type.
#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/exattr/texts.h"
#include "engine/pdm/attributes.h"
#include "windows/exattr/dialogs.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/exattr/fields.h"
#include "windows/exattr/selectors.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

enum { kName, kType, kLabel, kDefault, kHasValues, kReserved };

template <bool ReservedShown>
constexpr ListColumn kDefColumns[] = {
    TextColumn({.title = "Name", .width = 84, .length = kMaxNameLength}),
    TextColumn({.title = "Type", .width = 50, .control = IDC_EXA_DEFS_TYPE, .length = 20}),
    TextColumn({.title = "Label", .width = 128, .length = 80}),
    TextColumn({.control = IDC_EXA_DEFS_VALUE, .length = 80}),
    CheckColumn({.title = "M", .width = 6, .readOnly = true}),
    CheckColumn({.title = ReservedShown ? "R" : nullptr}),
};

template <bool ReservedShown>
constexpr ListSpec kDefList{.templateId = IDD_EXA_DEFINITIONS,
                            .helpContext = IDH_EXA_DEFINITIONS,
                            .gridId = IDC_EXA_DEFS_GRID,
                            .columns = kDefColumns<ReservedShown>};

class DefinitionsDialog : public ExaGridDialog {
public:
    DefinitionsDialog(ExaAttributeSet& set, int32_t objectType)
        : ExaGridDialog(AppIsCtrlDown() ? kDefList<true> : kDefList<false>, set,
                        {IDC_EXA_DEFS_BY_NAME, IDC_EXA_DEFS_BY_TYPE, IDC_EXA_DEFS_TYPE, IDC_EXA_DEFS_VALUE,
                         IDC_EXA_DEFS_VALUE_LIST}),
          types_(set, IDC_EXA_DEFS_OBJECT_TYPE, objectType) {
        OnNotify(IDC_EXA_DEFS_OBJECT_TYPE, CBN_SELCHANGE, [this] { ChangeObjectType(); });
        OnNotify(IDC_EXA_DEFS_TYPE, CBN_SELCHANGE, [this] { FillValueList(Item(IDC_EXA_DEFS_TYPE).GetText()); });
        OnNotify(IDC_EXA_DEFS_TYPE, CBN_KILLFOCUS, [this] { FillValueList(Item(IDC_EXA_DEFS_TYPE).GetText()); });
        EnableWhen({IDC_EXA_DEFS_PICK}, [this] {
            return CurrentRow() && ExaPickerOf(Item(IDC_EXA_DEFS_TYPE).GetText()) != ExaPicker::None;
        });
        OnClick(IDC_EXA_DEFS_PICK, [this] { Pick(Item(IDC_EXA_DEFS_TYPE).GetText(), ExaExpand::Yes); });
        OnValidRow(
            IDC_EXA_DEFS_REFERENCES,
            [this] {
                if (const ExaAttribute* definition = CurrentDefinition())
                    ExaOpenObjectsList(Window(), Set(), *definition);
            },
            [this] { return CurrentRow() && TblGetCheck(*CurrentRow(), kHasValues); });
        OnValidRow(IDC_EXA_DEFS_CONSTANTS, [this] {
            if (ExaOpenConstantsDialog(Window(), Set())) {
                FillTypeList();
                FillValueList(Item(IDC_EXA_DEFS_TYPE).GetText());
            }
        });
    }

private:
    void OnInit() override {
        types_.Fill(Window());
        ExaGridDialog::OnInit();
    }

    ExaAttribute* CurrentDefinition() const {
        const TblRecord* row = CurrentRow();
        return row ? ExaFindDefById(Set(), RecordId(*row)) : nullptr;
    }

    void FillRows() override {
        for (const ExaDefRow& definition : ExaDefRows(Set(), types_.Code())) {
            TblRecord& row = TblAppendRecord(Table());
            row.tag = definition.id;
            TblSetText(row, kName, definition.name);
            TblSetText(row, kType, definition.type);
            TblSetText(row, kLabel, definition.label);
            TblSetText(row, kDefault, definition.defaultValue);
            TblSetCheck(row, kHasValues, definition.hasValues);
            TblSetCheck(row, kReserved, definition.reserved);
        }
    }

    void OnRowShown(TblRecord& row) override { FillValueList(TblGetText(row, kType)); }

    LbxRowFault CheckRow(TblRecord& row) override {
        const std::string_view name = TblGetText(row, kName);
        if (name.empty()) return Refuse(text::kNameMustBeEntered, kName);
        if (const LbxRowFault fault = CheckType(row, kType)) return fault;
        VarSet("NAME", name);
        VarSet("TYPE", TblGetText(row, kType));
        if (LbxNameUsedInTable(Table(), kName, &row, name)) return Refuse(text::kExaSameAttribute, kName);
        const ExaAttribute* stored = CurrentDefinition();
        if (stored && stored->reserved && TblGetCheck(row, kReserved) && !AppIsCtrlDown()) {
            if (stored->name != name) return Refuse(text::kExaReservedAttributeName, kName);
            if (stored->type != TblGetText(row, kType)) return Refuse(text::kExaReservedAttributeType, kName);
        }
        OfferConstant(TblGetText(row, kType));
        return kRowIsValid;
    }

    void OnRowValid(TblRecord& row) override {
        MarkReserved(row, kReserved);
        LbxGridRefreshCurrentRow(Grid());
    }

    void OnPickRequest() override {
        if (TblRecord* row = CurrentRow()) Pick(TblGetText(*row, kType), ExaExpand::Yes);
    }

    static ExaDefRow RowOf(const TblRecord& row) {
        return {RecordId(row),
                TblGetText(row, kName),
                TblGetText(row, kType),
                TblGetText(row, kLabel),
                TblGetText(row, kDefault),
                TblGetCheck(row, kHasValues),
                TblGetCheck(row, kReserved),
                row.flags.HasAny({TblRowFlag::New, TblRowFlag::Modified})};
    }

    bool Apply() override {
        const auto [rows, removed] = RowsAndRemoved(RowOf);
        ExaApplyDefRows(Set(), ExaDefScopeOf(types_.Code()), rows, removed);
        return ListDialog::Apply();
    }

    void ChangeObjectType() {
        if (!ValidateCurrentRow() || !Apply()) return types_.Restore(Window());
        types_.Select(Window());
        SetValueText("");
        TblFreeAllRecords(Table());
        FillRows();
        Reload();
    }

    ExaObjectTypeSelector types_;
};

}  // namespace

bool ExaOpenDefsDialog(HWND owner, ExaAttributeSet& set, int32_t objectType) {
    return DefinitionsDialog(set, objectType).Run(owner);
}

}  // namespace qv
