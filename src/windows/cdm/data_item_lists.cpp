// The two lists whose rows show data items, the model's and an entity's, and the references of one data item.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/cdm/attributes.h"
#include "engine/cdm/domains.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/dialogs.h"
#include "windows/modelkit/domain_field.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_dialog.h"

namespace qv {
namespace text {
inline constexpr Text kCdmAttributesCaption{1104, " Attributes of the Entity : %@OBJTNAME% "};
inline constexpr Text kCdmReferencesCaption{1106, " References of %@OBJTNAME% "};
}  // namespace text

namespace {

// The columns with which both lists begin.
enum { kName, kCode, kLabel, kType, kLength, kPrecision, kDisplayedType, kFirstOwnColumn };

// The control ids in which the two dialogs differ, so that DataItemGrid can serve both.
struct DataItemControls {
    int label;
    TypeFieldIds type;
    int chooseType;
    int domain;
    int chooseDomain;
};

// The order has to match the column enum: seven shared columns, 0 to 6, then the list's own from
// kFirstOwnColumn, 7, and the annotation last.
template <typename... Own>
constexpr auto DataItemColumns(const DataItemControls& ids, Own... own) {
    return std::array{NameColumn(85),
                      CodeColumn(85),
                      MemberColumn<&CdmDataItem::label>({.control = ids.label}),
                      MemberColumn<&ValueSpec::dataType>({.control = ids.type.type}),
                      MemberColumn<&ValueSpec::length>({.control = ids.type.length, .length = 8}),
                      MemberColumn<&ValueSpec::precision>({.control = ids.type.precision, .length = 2}),
                      TextColumn({.title = "Type", .width = 45, .readOnly = true}),
                      own...,
                      AnnotationColumn()};
}

// The type as the row holds it, which may not have reached the data item yet.
DataTypeFields TypeOf(const TblRecord& row) {
    return {TblGetText(row, kType), static_cast<int32_t>(TblGetLong(row, kLength)),
            static_cast<int32_t>(TblGetLong(row, kPrecision))};
}

// The base of both lists, which edits the type, domain and checks of the data item behind each
// row. It reaches the item through SubjectOf, so a subclass may bind its rows to another object.
// Column values wait for Apply, while domains and checks change the item earlier; beforeDomain_
// holds what Cancel has to put back.
class DataItemGrid : public ListDialog {
protected:
    DataItemGrid(const ListSpec& spec, MdlModel& model, const DataItemControls& ids)
        : ListDialog(spec, MdlGetRoot(model)), ids_(ids), domainField_(Grid(), model, ids.domain, ids.type) {
        EnableWithRows({ids.chooseType, ids.domain, ids.chooseDomain});
        // Type, length and precision go to the row together, whichever of the three fields loses
        // the focus.
        for (const int id : {ids.type.type, ids.type.length, ids.type.precision}) {
            OnNotify(id, EN_KILLFOCUS, [this] { CdmCommitTypeFields(Grid(), ids_.type); });
        }
        OnClick(ids.chooseType, [this] {
            // Committed here, without waiting for one of the fields to lose the focus.
            if (CdmEditDataTypeFields(Window(), ids_.type)) CdmCommitTypeFields(Grid(), ids_.type);
        });
        OnClick(ids.chooseDomain, [this] { ChooseDomain(); });
        OnValidRow(IDC_CHECK, [this] { EditChecks(*CurrentRow()); });
    }

    // Null for a new row that has no object yet, so code that can meet such a row has to test it.
    CdmDataItem* ItemOf(const TblRecord& row) const { return ObjCast<CdmDataItem>(SubjectOf(row)); }

    // The displayed type is derived from three other columns, in the same way after reading as
    // after typing.
    void ReadRow(TblRecord& row) override { OnRowCommitted(row); }

    // `item` is the data item that the row stands for, or is about to.
    LbxRowFault CheckDomainAndType(const CdmDataItem* item) {
        // The order matters: a new domain is offered last, so a row refused for its type creates
        // none. The result names the control at fault.
        if (!domainField_.Check(item)) return ids_.domain;
        if (!CdmValidateDataTypeFields(Window(), ids_.type, KitTypeFieldsChanged(Grid(), ids_.type))) {
            return ids_.type.type;
        }
        if (CdmDomain* domain = domainField_.OfferCreation(item)) Created(*domain);
        return kRowIsValid;
    }

    bool Apply() override {
        // Gathered before the rows are applied, because a removed row's item may not lead to its
        // owner afterwards. Rows without a bound object have no item to ask.
        ObjSet owners;
        for (const auto& row : Table().records) {
            if (row->flags.Has(TblRowFlag::Modified) && row->bound) CdmCollectOwners(*ItemOf(*row), owners);
        }
        for (const auto& row : Table().removed) {
            if (row->bound) CdmCollectOwners(*ItemOf(*row), owners);
        }
        RestoreItemsOfDeletedRows();
        if (!ListDialog::Apply()) return false;
        // Redrawn after the rows are applied, so that the symbols show the new values.
        for (const ObjHeader& owner : owners.List()) ObjRedrawSymbols(owner);
        return true;
    }

private:
    // A domain is applied as soon as its row is left, so Cancel needs to know what was there before.
    struct BeforeDomain {
        Handle<CdmDomain> domain;
        ValueSpec values;
        ObjSet rules;
    };

    void OnInit() override {
        Item(ids_.domain).LimitText(kMaxNameLength);
        ListDialog::OnInit();
    }

    // The domain is no column of the grid, so its field has to be filled by hand for each row. It
    // shows the code, or nothing for a new row or an item without a domain.
    void OnRowShown(TblRecord& row) override {
        const CdmDataItem* item = ItemOf(row);
        Item(ids_.domain).SetText(item && item->domain ? item->domain->Code() : NameText());
    }

    void OnRowCommitted(TblRecord& row) override {
        const DataTypeFields type = TypeOf(row);
        TblSetText(row, kDisplayedType, CdmFormatDataType(type.code, type.length, type.precision));
    }

    void OnRowValid(TblRecord& row) override {
        CdmDataItem& item = *ItemOf(row);
        // Copied before Attach, which may change the domain, the values and the rules of the item.
        BeforeDomain before{item.domain, item.Values(), ObjSet(RulRulesOf(item))};
        domainField_.Attach(item);
        // The same domain as before needs no way back and does not make the row modified.
        if (item.domain == before.domain) return;
        // An existing entry is kept: when the domain goes from A to B and later to C, the entry
        // still holds A, and Cancel returns there.
        beforeDomain_.try_emplace(&item, std::move(before));
        // No cell changes with the domain, so the row is flagged here; otherwise Apply would not
        // collect its owners for redrawing.
        row.flags.Set(TblRowFlag::Modified);
    }

    // Once the base class has written the columns, an item left without a type gets the one that
    // normalizing an empty type yields. The assignment replaces the whole value set, so the checks
    // are passed along to survive it.
    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        CdmDataItem* item = ItemOf(row);
        if (!item || !item->dataType.empty()) return;
        const DataTypeFields usual = CdmNormalizeDataType({}).fields;
        item->Values() = {item->Checks(), usual.code, usual.length, usual.precision};
    }

    bool OnCancel() override {
        // The base class goes first: if it refuses to cancel, the dialog stays and nothing may be
        // restored.
        if (!ListDialog::OnCancel()) return false;
        for (const auto& [item, before] : beforeDomain_) {
            // An item made in this dialog may be gone by now, so those no longer visible are left
            // alone.
            if (ObjIsVisible(item.Get())) Restore(*item, before);
        }
        return true;
    }

    // The data item of a deleted attribute lives on, without what was typed into its row.
    void RestoreItemsOfDeletedRows() {
        // What remains belongs to deleted rows. With entries for A, B and C and the row of B
        // deleted, A and C are dropped here and keep their new domains, and B is restored.
        for (const auto& row : Table().records) beforeDomain_.erase(ItemOf(*row));
        // The exchange leaves the map empty, so a later Cancel does not restore these items a
        // second time.
        for (const auto& [item, before] : std::exchange(beforeDomain_, {})) Restore(*item, before);
    }

    static void Restore(CdmDataItem& item, const BeforeDomain& before) {
        item.domain = before.domain;
        item.Values() = before.values;
        // Rules that the snapshot lacks were added since it was taken and are detached; those it
        // holds stay.
        for (BusinessRule& rule : RulRulesOf(item)) {
            if (!before.rules.Contains(rule)) rule.Detach(item);
        }
    }

    void ChooseDomain() {
        // Ends the open cell edit before another dialog takes over.
        LbxGridEndEdit(Grid());
        const CdmDomain* domain = DlgListObjectsSimple<CdmDomain>(Window(), Model());
        if (!domain) return;
        domainField_.Show(*domain);
        // Commits the row at once, so the chosen domain does not wait until the user leaves the
        // row.
        LbxGridCommitRow(Grid());
        Item(ids_.domain).Focus();
    }

    void EditChecks(TblRecord& row) {
        CdmDataItem& item = *ItemOf(row);
        const DataTypeFields type = TypeOf(row);
        // Joins the item's present checks with the type, name and code typed in the row, so the
        // dialog works on what the user sees even before Apply.
        CheckParamsDraft draft{{}, {item.Checks(), type.code, type.length, type.precision}};
        draft.name = TblGetText(row, kName);
        draft.code = TblGetText(row, kCode);
        if (!KitEditCheckParameters(Window(), item, draft)) return;
        row.flags.Set(TblRowFlag::Modified);
        // Accepted checks outlast Cancel, so the snapshot takes them over. If the domain went from
        // A to B and the checks were then edited, Cancel brings back A and its type but keeps the
        // edited checks and their rules.
        if (const auto before = beforeDomain_.find(&item); before != beforeDomain_.end()) {
            before->second.values.SetChecks(item.Checks());
            before->second.rules = ObjSet(RulRulesOf(item));
        }
    }

    DataItemControls ids_;
    DomainField<CdmDataItem> domainField_;
    std::unordered_map<Handle<CdmDataItem>, BeforeDomain> beforeDomain_;
};

// The list of all data items of the model; here a row is bound to the data item itself.
class DataItemListDialog : public DataItemGrid {
public:
    explicit DataItemListDialog(MdlModel& model) : DataItemGrid(kList, model, kControls) {
        OnRowClick<CdmDataItem>(
            IDC_REFERENCE,
            [this](CdmDataItem& item) { CdmListDataItemReferences(Window(), item, TblGetText(*CurrentRow(), kName)); },
            [this] { return TblGetCheck(*CurrentRow(), kUsed); });
    }

private:
    static constexpr int kUsed = kFirstOwnColumn;
    static constexpr DataItemControls kControls{
        .label = IDC_DATA_ITEMS_LABEL,
        .type = {IDC_DATA_ITEMS_TYPE, IDC_DATA_ITEMS_LENGTH, IDC_DATA_ITEMS_PRECISION},
        .chooseType = IDC_DATA_ITEMS_CHOOSE_TYPE,
        .domain = IDC_DATA_ITEMS_DOMAIN,
        .chooseDomain = IDC_DATA_ITEMS_CHOOSE_DOMAIN,
    };
    static constexpr auto kColumns = DataItemColumns(kControls, CheckColumn({.title = "U", .readOnly = true}));
    static constexpr ListSpec kList{
        .templateId = IDD_DATA_ITEMS,
        .helpContext = IDH_DATA_ITEMS,
        .gridId = IDC_DATA_ITEMS_GRID,
        .columns = kColumns,
        .objectClass = &CdmDataItem::kClass,
        .uniqueNames = false,
    };

    void ReadRow(TblRecord& row) override {
        DataItemGrid::ReadRow(row);
        // Worked out when the row is read; the column is read-only, and the click on the
        // references depends on it.
        TblSetCheck(row, kUsed, !CdmAttributesOn(*ItemOf(row)).empty());
    }

    LbxRowFault CheckRow(TblRecord& row) override { return CheckDomainAndType(ItemOf(row)); }
    ObjHeader* CreateObject(TblRecord&) override { return &Created(CdmCreateDataItem(Model())); }
};

// The list of an entity's attributes. Rows are bound to attributes, and SubjectOf leads on to the
// data item, which owns the type and the domain. A new row either shares the existing data item
// that its code names or brings a new one.
class AttributeListDialog : public DataItemGrid {
public:
    explicit AttributeListDialog(CdmEntity& entity) : DataItemGrid(kList, entity.Model(), kControls), entity_(entity) {
        SetCaption(text::kCdmAttributesCaption);
        OnClick(IDC_ATTRIBUTES_ADD, [this] {
            // The current row has to be valid before others are appended.
            if (ValidateCurrentRow()) AddExisting();
        });
    }

private:
    // Columns 7, 8 and 9, in the order in which kColumns passes them.
    enum { kIdentifier = kFirstOwnColumn, kMandatory, kDisplayed };
    static constexpr DataItemControls kControls{
        .label = IDC_ATTRIBUTES_LABEL,
        .type = {IDC_ATTRIBUTES_TYPE, IDC_ATTRIBUTES_LENGTH, IDC_ATTRIBUTES_PRECISION},
        .chooseType = IDC_ATTRIBUTES_CHOOSE_TYPE,
        .domain = IDC_ATTRIBUTES_DOMAIN,
        .chooseDomain = IDC_ATTRIBUTES_CHOOSE_DOMAIN,
    };
    static constexpr auto kColumns = DataItemColumns(
        kControls, MemberColumn<&CdmEntityAttribute::identifier>({.title = "I", .control = IDC_ATTRIBUTES_IDENTIFIER}),
        MemberColumn<&CdmEntityAttribute::mandatory>({.title = "M", .control = IDC_ATTRIBUTES_MANDATORY}),
        MemberColumn<&CdmEntityAttribute::displayed>(
            {.title = "D", .control = IDC_ATTRIBUTES_DISPLAY, .initiallyChecked = true}));
    static constexpr ListSpec kList{
        .templateId = IDD_ATTRIBUTES,
        .helpContext = IDH_ATTRIBUTES,
        .gridId = IDC_ATTRIBUTES_GRID,
        .columns = kColumns,
        .objectClass = &CdmEntityAttribute::kClass,
    };

    void FillRows() override {
        for (CdmEntityAttribute& attribute : entity_.Attributes()) {
            // Leaving out attributes without a data item lets the code for bound rows use ItemOf
            // without a test.
            if (attribute.DataItem()) AddRow(attribute);
        }
    }

    ObjHeader* SubjectOf(const TblRecord& row) const override {
        const auto* attribute = row.Bound<CdmEntityAttribute>();
        return attribute ? attribute->DataItem() : nullptr;
    }

    // An identifier is always mandatory.
    void OnCheckChanged(TblRecord& row, int) override {
        // Clearing the mandatory check of an identifier sets it again; clearing the identifier
        // check leaves mandatory as it is.
        if (TblGetCheck(row, kIdentifier)) LbxGridSetCellCheck(Grid(), kMandatory, true);
    }

    // The data item that a new row's code names. One that another row shows is about to get another code.
    CdmDataItem* ItemToShare(const TblRecord& row) const {
        auto* item = MdlFindObjectByCode<CdmDataItem>(Model(), TblGetText(row, kCode));
        // If no item has the code, item is null and the result is null whatever this search finds.
        const bool listed =
            std::ranges::any_of(Table().records, [&](const auto& other) { return ItemOf(*other) == item; });
        return listed ? nullptr : item;
    }

    LbxRowFault CheckRow(TblRecord& row) override {
        const std::string_view code = TblGetText(row, kCode);
        const CdmDataItem* own = ItemOf(row);
        // Concerns rows that already have an item: theirs may not take the code of another. In a
        // new row an existing code is no error but a wish to share.
        if (own && own->Code() != code && MdlFindObjectByCode<CdmDataItem>(Model(), code)) {
            // Sets the code variable for the message before the refusal shows it.
            ClsSetCodeVar(CdmDataItem::kClass, code);
            return Refuse(text::kSameCodeExists, kCode);
        }
        const CdmDataItem* item = own ? own : ItemToShare(row);
        if (item) {
            // Attributes of deleted rows still exist until Apply, and the row's own must not
            // conflict with itself. Without this set, deleting a row and entering its data item
            // again would count the old attribute as a use.
            ObjSet ignored(LbxDeletedRowObjects(Table()));
            if (own) ignored.Add(*row.Bound<CdmEntityAttribute>());
            const Verdict refusal = CdmCheckAttributeUse(*item, TblGetCheck(row, kIdentifier), ignored);
            if (refusal) return Refuse(refusal->message, kCode);
        }
        // The item is null here when the row will bring a new one; then there was no use to check.
        return CheckDomainAndType(item);
    }

    CdmEntityAttribute& NewAttribute(CdmDataItem& item) {
        return Created(CdmCreateEntityAttribute(Model(), entity_, item));
    }

    ObjHeader* CreateObject(TblRecord& row) override {
        CdmDataItem* shared = ItemToShare(row);
        if (!shared) return &NewAttribute(Created(CdmCreateDataItem(Model())));
        CdmEntityAttribute& attribute = NewAttribute(*shared);
        // The typed checks are copied to the attribute first, because ShowObjectInRow then fills
        // the row from the object and would otherwise replace them with the new attribute's
        // defaults.
        attribute.identifier = TblGetCheck(row, kIdentifier);
        attribute.mandatory = TblGetCheck(row, kMandatory);
        attribute.displayed = TblGetCheck(row, kDisplayed);
        ShowObjectInRow(attribute);
        return &attribute;
    }

    void AddExisting() {
        std::unordered_set<std::string> listedCodes;
        for (const auto& row : Table().records) {
            // Both codes count: a row whose code was changed from A to B but not applied keeps the
            // items with either code out of the choice.
            listedCodes.emplace(TblGetText(*row, kCode));
            if (const CdmDataItem* item = ItemOf(*row)) listedCodes.insert(item->Code().str());
        }
        ObjList<> candidates = CdmShareableDataItems(Model());
        candidates.RemoveIf([&](const ObjHeader& item) { return listedCodes.contains(item.Code().str()); });
        const ObjList<> chosen =
            DlgListObjects(Window(), Model(), CdmDataItem::kClass, {.multiple = true, .objects = candidates});
        ObjList<> attributes;
        // The attributes are made right away, not on Apply, and pass through Created like those of
        // new rows.
        for (CdmDataItem& item : ObjListOfClass<CdmDataItem>(chosen)) attributes.Append(NewAttribute(item));
        AppendRows(attributes);
    }

    bool Apply() override {
        // Collected before the base class applies the rows, while the removed ones still lead to
        // their data items. Items that existed before the dialog are not candidates for deletion.
        ObjList<CdmDataItem> createdInVain;
        for (const auto& row : Table().removed) {
            if (row->bound && WasCreated(*ItemOf(*row))) createdInVain.Append(*ItemOf(*row));
        }
        if (!DataItemGrid::Apply()) return false;
        for (CdmDataItem& item : createdInVain) {
            // Checked after the removed rows are applied; an item that some attribute still uses
            // stays.
            if (CdmAttributesOn(item).empty()) ObjDelete(item);
        }
        // The entity's attributes take the order of the rows.
        CdmOrderAttributes(entity_, ObjListOfClass<CdmEntityAttribute>(LbxRowObjects(Table())));
        // A mere change of order flags no row, so the base class may not have redrawn the entity.
        ObjRedrawSymbols(entity_);
        return true;
    }

    CdmEntity& entity_;
};

// Lists what uses one data item, a row for each attribute link. The table is filled and sorted in
// the constructor, before there is a window, and is bound to its control in OnInit.
class ReferencesDialog : public Dialog {
public:
    explicit ReferencesDialog(const CdmDataItem& item) : Dialog(IDD_DATA_ITEM_REFERENCES) {
        SetCaption(text::kCdmReferencesCaption);
        for (const ObjLink& attribute : CdmAttributesOn(item)) {
            // The first end of the link is the owner, whose class is shown because owners may
            // differ in it.
            const ObjHeader& owner = *attribute.End1();
            TblRecord& row = TblAppendRecord(list_.table);
            TblSetText(row, kOwnerClass, owner.Class().name.wording);
            TblSetText(row, kOwnerName, owner.Name());
            TblSetText(row, kOwnerCode, owner.Code());
            TblSetCheck(row, kIsIdentifier, CdmIsIdentifier(attribute));
        }
        list_.table.sortColumn = kOwnerClass;
        TblSort(list_.table);
    }

private:
    // The order of the columns in list_.
    enum { kOwnerClass, kOwnerName, kOwnerCode, kIsIdentifier };

    void OnInit() override {
        LbxBindTable(list_, Window(), IDC_DATA_ITEM_REFERENCES);
        LbxShowRow(list_, 0);
    }

    LbxBinding list_{{{.length = kMaxNameLength, .width = 48},
                      {.length = kMaxNameLength, .width = 80},
                      {.length = kMaxNameLength, .width = 80},
                      {.type = TblColumnType::Check, .width = 8}}};
};

// Sets the name that the captions show through %@OBJTNAME%, so it has to run before the dialog.
// The caller's name goes first, as it may be typed but not stored; an empty one gives way to the
// object's own.
void SetNameVariable(const ObjHeader& object, std::string_view name) {
    ClsSetNameVar(object.Class(), name.empty() ? object.Name().view() : name);
}

}  // namespace

bool CdmEditEntityAttributes(HWND owner, CdmEntity& entity, std::string_view name) {
    SetNameVariable(entity, name);
    return AttributeListDialog(entity).Run(owner);
}

bool CdmListDataItemReferences(HWND owner, const CdmDataItem& item, std::string_view name) {
    SetNameVariable(item, name);
    return ReferencesDialog(item).Run(owner);
}

bool CdmListDataItems(HWND owner, MdlModel& model) {
    return DataItemListDialog(model).Run(owner);
}

}  // namespace qv
