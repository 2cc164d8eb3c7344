#include <unordered_set>

#include "engine/cdm/domains.h"
#include "engine/modelkit/texts.h"
#include "engine/pdm/domains.h"
#include "engine/pdm/journal.h"
#include "engine/pdm/model.h"
#include "engine/pdm/target.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/modelkit/type_fields.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kCdmDomainItems{1118, " Data Items of this Domain "};
}  // namespace text

namespace {

enum { kName, kCode, kType, kLength, kPrecision, kDisplayedType, kUsed };

constexpr std::array<ListColumn, 7> DomainColumns(const TypeFieldIds& ids) {
    return {NameColumn(88),
            CodeColumn(88),
            MemberColumn<&ValueSpec::dataType>({.control = ids.type}),
            MemberColumn<&ValueSpec::length>({.control = ids.length, .length = 8}),
            MemberColumn<&ValueSpec::precision>({.control = ids.precision, .length = 2}),
            TextColumn({.title = "Type", .width = 49, .readOnly = true}),
            CheckColumn({.title = "U", .readOnly = true})};
}

// `User` is what takes its values from a domain: a data item or a column.
template <typename User>
class DomainListDialog : public ListDialog {
protected:
    using Listed = DomainOf<User>;

    DomainListDialog(ListSpec spec, MdlModel& model, const TypeFieldIds& ids)
        : ListDialog(ForDomains(spec), MdlGetRoot(model)), typeIds(ids) {
        for (const User& user : MdlListOfClass<User>(Model())) used_.insert(user.domain.Get());
        OnRowClick<Listed>(IDC_CHECK, [this](Listed& domain) { EditChecks(domain); });
        OnRowClick<Listed>(
            IDC_REFERENCE, [this](Listed& domain) { ListUsers(DomUsers<User>(domain)); },
            [this] { return TblGetCheck(*CurrentRow(), kUsed); });
    }

    virtual std::string DisplayedType(const DataTypeFields& type) const = 0;
    virtual void ListUsers(const ObjList<User>& users) = 0;
    virtual void Propagate(Listed& domain) = 0;

    void RemoveObject(ObjHeader& domain) override {
        DomReleaseUsers<User>(static_cast<Listed&>(domain));
        ObjDelete(domain);
    }

    const TypeFieldIds typeIds;

private:
    static ListSpec ForDomains(ListSpec spec) {
        spec.objectClass = &Listed::kClass;
        spec.uniqueNames = false;
        return spec;
    }

    static DataTypeFields TypeOf(const TblRecord& row) {
        return {TblGetText(row, kType), static_cast<int32_t>(TblGetLong(row, kLength)),
                static_cast<int32_t>(TblGetLong(row, kPrecision))};
    }

    void ReadRow(TblRecord& row) override {
        OnRowCommitted(row);
        TblSetCheck(row, kUsed, used_.contains(row.Bound<Listed>()));
    }

    void OnRowCommitted(TblRecord& row) override { TblSetText(row, kDisplayedType, DisplayedType(TypeOf(row))); }
    void OnRowShown(TblRecord&) override { KitBlankZeroSizes(Window(), typeIds); }

    void InitNewRow(TblRecord& row) override {
        LbxReadControlsIntoRecord(Window(), row);
        OnRowCommitted(row);
    }

    void EditChecks(Listed& domain) {
        TblRecord& row = *CurrentRow();
        const DataTypeFields type = TypeOf(row);
        CheckParamsDraft draft{{}, {domain.Checks(), type.code, type.length, type.precision}};
        draft.name = TblGetText(row, kName);
        draft.code = TblGetText(row, kCode);
        if (KitEditCheckParameters(Window(), domain, draft)) row.flags.Set(TblRowFlag::Modified);
    }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        Listed* domain = row.Bound<Listed>();
        if (!domain) return;
        if (domain->dataType.empty()) {
            const DataTypeFields usual = CdmNormalizeDataType({}).fields;
            domain->Values() = {domain->Checks(), usual.code, usual.length, usual.precision};
        }
        if (TblGetCheck(row, kUsed)) Propagate(*domain);
    }

    std::unordered_set<const Listed*> used_;
};

class CdmDomainListDialog : public DomainListDialog<CdmDataItem> {
public:
    explicit CdmDomainListDialog(MdlModel& model)
        : DomainListDialog({IDD_CDM_DOMAINS, IDH_CDM_DOMAINS, IDC_CDM_DOMAINS_GRID, kColumns}, model, kIds) {
        EnableWithRows({IDC_CDM_DOMAINS_CHOOSE_TYPE});
        for (const int id : {kIds.type, kIds.length, kIds.precision})
            OnNotify(id, EN_KILLFOCUS, [this] { CdmCommitTypeFields(Grid(), kIds); });
        OnClick(IDC_CDM_DOMAINS_CHOOSE_TYPE, [this] {
            if (CdmEditDataTypeFields(Window(), kIds)) CdmCommitTypeFields(Grid(), kIds);
        });
    }

private:
    static constexpr TypeFieldIds kIds{IDC_CDM_DOMAINS_TYPE, IDC_CDM_DOMAINS_LENGTH, IDC_CDM_DOMAINS_PRECISION};
    static constexpr auto kColumns = DomainColumns(kIds);

    LbxRowFault CheckRow(TblRecord&) override {
        return CdmValidateDataTypeFields(Window(), kIds, KitTypeFieldsChanged(Grid(), kIds)) ? kRowIsValid : kIds.type;
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(CdmCreateDomain(Model())); }
    void Propagate(CdmDomain& domain) override { CdmPropagateDomain(domain); }

    std::string DisplayedType(const DataTypeFields& type) const override {
        return CdmFormatDataType(type.code, type.length, type.precision);
    }

    void ListUsers(const ObjList<CdmDataItem>& items) override {
        std::ignore = DlgListObjects(Window(), Model(), CdmDataItem::kClass,
                                     {.title = text::kCdmDomainItems, .objects = items, .viewOnly = true});
    }
};

class DomainColumnsDialog : public Dialog {
public:
    explicit DomainColumnsDialog(const ObjList<PdmColumn>& columns) : Dialog(IDD_DOMAIN_COLUMNS) {
        for (const PdmColumn& column : columns) {
            TblRecord& row = TblAppendRecord(list_.table);
            TblSetText(row, kTable, column.Table()->Code());
            TblSetText(row, kColumn, column.Code());
        }
        TblRenumber(list_.table);
        list_.table.sortColumn = kTable;
        TblSort(list_.table);
        TblRenumber(list_.table);
    }

private:
    enum { kNumber, kTable, kColumn };

    void OnInit() override {
        LbxBindTable(list_, Window(), IDC_DOMAIN_COLUMNS_LIST);
        LbxShowRow(list_, 0);
    }

    LbxBinding list_{{{.type = TblColumnType::RowNumber, .width = 28},
                      {.length = kMaxNameLength, .width = 120},
                      {.length = kMaxNameLength, .width = 120}}};
};

class PdmDomainListDialog : public DomainListDialog<PdmColumn> {
public:
    explicit PdmDomainListDialog(MdlModel& model)
        : DomainListDialog({IDD_PDM_DOMAINS, IDH_PDM_DOMAINS, IDC_PDM_DOMAINS_GRID, kColumns}, model, kIds) {
        PdmCoupleTypeFields(*this, kIds);
        OnRowClick<PdmDomain>(
            IDC_EXTENDED, [this](PdmDomain& domain) { KitEditAttributeValues(Window(), domain); },
            [this] { return KitCanEditAttributeValues(Model()); });
        OnNotify(kIds.type, CBN_KILLFOCUS, [this] { LbxGridCommitRow(Grid()); });
    }

private:
    static constexpr TypeFieldIds kIds{IDC_PDM_DOMAINS_TYPE, IDC_PDM_DOMAINS_LENGTH, IDC_PDM_DOMAINS_PRECISION};
    static constexpr auto kColumns = DomainColumns(kIds);

    void OnInit() override {
        PdmFillDataTypeCombo(Window(), kIds.type, PdmDefinitionOf(Model()));
        DomainListDialog::OnInit();
    }

    LbxRowFault CheckRow(TblRecord&) override {
        if (Item(kIds.type).GetText().empty()) {
            KitShowTypeFields(Window(), kIds, PdmGetDefaultDataType(PdmDefinitionOf(Model())));
        }
        if (!KitCheckTypeSizes(Window(), kIds)) return kIds.length;
        const DataTypeFields type = KitReadTypeFields(Window(), kIds);
        return type.precision > type.length ? Refuse(text::kPrecisionNotBelowLength, kIds.length) : kRowIsValid;
    }

    void RemoveObject(ObjHeader& domain) override {
        JnlRecordDeleteDomn(static_cast<PdmDomain&>(domain));
        DomainListDialog::RemoveObject(domain);
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(PdmCreateDomain(Model())); }
    void Propagate(PdmDomain& domain) override { PdmPropagateDomainToColumns(domain); }
    std::string DisplayedType(const DataTypeFields& type) const override { return type.code.str(); }
    void ListUsers(const ObjList<PdmColumn>& columns) override { DomainColumnsDialog(columns).Run(Window()); }
};

}  // namespace

bool KitListDomains(HWND owner, MdlModel& model) {
    return KitIsPhysical(model) ? PdmDomainListDialog(model).Run(owner) : CdmDomainListDialog(model).Run(owner);
}

}  // namespace qv
