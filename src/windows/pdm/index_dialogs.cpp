// The indexes of one table, and the list of all indexes.
#include "engine/pdm/drafts.h"
#include "windows/pdm/column_set_dialog.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/common_dialogs.h"

namespace qv {

namespace text {
// Edits indexes in two dialogs, one for the indexes of a single table with the columns of each,
// and one that lists the indexes of a model with their tables. Both fill a grid from the model and
// override hooks of their base class that check, create, delete and apply rows. They share the
// helpers for options, for the rule that a primary index is unique, for naming and for deletion.
// The list opens the table's dialog on a chosen index, after applying its own rows, and then
// rebuilds its grid from the model.
inline constexpr Text kPdmIndexOptionsCaption{3512, " Options of the Index : %@OBJTNAME% "};
inline constexpr Text kPdmIndexesCaption{3513, " Indexes of the Table : %@OBJTNAME% "};
}  // namespace text

namespace {

// Takes the index part of the definition that the index's model uses. Both dialogs offer it under
// PdmCanEditOptions, which needs an installed editor and a definition with options.
void EditOptions(HWND owner, PdmIndex& index) {
    PdmEditObjectOptions(owner, text::kPdmIndexOptionsCaption, index, PdmDefinitionOf(index).indexOptions,
                         index.options);
}

// Checking P also checks U, and clearing U while P is checked sets it again; clearing P leaves U
// as it is. The column numbers are parameters because the grids differ: P and U are 1 and 3 in the
// table's dialog, 2 and 4 in the list.
void KeepPrimaryUnique(LbxGrid& grid, const TblRecord& row, int changed, int primary, int unique) {
    if ((changed == primary || changed == unique) && TblGetCheck(row, primary)) LbxGridSetCellCheck(grid, unique, true);
}

// The grids have a code column but none for the name, so the name follows the code. It reads the
// code from the object, not from the row, and therefore runs after the base class has applied the
// row.
void NameAfterCode(const TblRecord& row) {
    if (auto* index = row.Bound<PdmIndex>()) ObjSetName(*index, index->Code());
}

// The journal entry is made from the index itself, so it has to come before the deletion.
void DeleteIndex(ObjHeader& index) {
    JnlRecordDeleteIndx(static_cast<PdmIndex&>(index));
    ObjDelete(index);
}

// The order must match the enum in IndexDialog, where kUnique is 3. The cluster column has no
// number there because no rule refers to it.
constexpr ListColumn kIndexColumns[] = {
    CodeColumn(140, "Index"),
    MemberColumn<&PdmIndex::primary>({.title = "P", .control = IDC_INDEX_PRIMARY}),
    MemberColumn<&PdmIndex::foreign>({.title = "F", .control = IDC_INDEX_FOREIGN}),
    MemberColumn<&PdmIndex::unique>({.title = "U", .control = IDC_INDEX_UNIQUE}),
    MemberColumn<&PdmIndex::cluster>({.title = "C", .control = IDC_INDEX_CLUSTER}),
};

constexpr ColumnSetSpec kIndexes{.list = {.templateId = IDD_INDEXES,
                                          .helpContext = IDH_INDEXES,
                                          .gridId = IDC_INDEX_GRID,
                                          .columns = kIndexColumns,
                                          .objectClass = &PdmIndex::kClass},
                                 .memberClass = &PdmIndexColumn::kClass,
                                 .members = IDC_INDEX_COLUMNS,
                                 .name = IDC_INDEX_COLUMN_NAME,
                                 .code = IDC_INDEX_COLUMN_CODE,
                                 .create = IDC_INDEX_COLUMN_CREATE,
                                 .modify = IDC_INDEX_COLUMN_MODIFY,
                                 .remove = IDC_INDEX_COLUMN_DELETE,
                                 .pick = IDC_INDEX_COLUMN_PICK};

// ascending_ mirrors the order of the current entry in the member list and is also what a newly
// added column receives. showNames_ only decides which title column is visible.
class IndexDialog : public ColumnSetDialog {
public:
    // The starting widths hide one title column and give the other the full 110, which agrees with
    // showNames_ being false at first.
    IndexDialog(PdmTable& table, const PdmIndex* first)
        : ColumnSetDialog(kIndexes, table, {0, kTitleWidth, 30}), first_(first) {
        ClsSetNameVar(PdmTable::kClass, table.Code());
        SetCaption(text::kPdmIndexesCaption);
        BindRadio(ascending_, {{IDC_INDEX_ASCENDING, true}, {IDC_INDEX_DESCENDING, false}});
        BindRadio(showNames_, {{IDC_INDEX_SHOW_NAMES, true}, {IDC_INDEX_SHOW_CODES, false}});
        for (const int id : {IDC_INDEX_ASCENDING, IDC_INDEX_DESCENDING}) OnChange(id, [this] { ApplySortOrder(); });
        for (const int id : {IDC_INDEX_SHOW_NAMES, IDC_INDEX_SHOW_CODES}) OnChange(id, [this] { ShowTitles(); });
        OnRowClick<PdmIndex>(
            IDC_INDEX_OPTIONS, [this](PdmIndex& index) { EditOptions(Window(), index); },
            [this] { return PdmCanEditOptions(table_); });
    }

private:
    enum { kCode, kPrimary, kForeign, kUnique };
    static constexpr int kTitleWidth = 110;

    void OnInit() override {
        ColumnSetDialog::OnInit();
        // Compares the objects bound to the rows, which exist only once the base class has run. If
        // first_ is bound to the third record, row 2 is loaded; without a match the grid stays
        // where the base class left it.
        const auto found =
            std::ranges::find(Table().records, first_, [](const auto& row) { return row->template Bound<PdmIndex>(); });
        if (found != Table().records.end()) LbxGridLoadRows(Grid(), static_cast<int>(found - Table().records.begin()));
    }

    void FillRows() override {
        for (PdmIndex& index : table_.Indexes()) AddRow(index);
    }

    void OnCheckChanged(TblRecord& row, int column) override {
        KeepPrimaryUnique(Grid(), row, column, kPrimary, kUnique);
    }
    // Some definitions allow the same index name twice; for the others a code must be unique in
    // the whole model.
    bool CodesAreUniqueInModel() const override { return !PdmDefinitionOf(table_).nonUniqueIndexName; }
    ObjHeader* CreateObject(TblRecord&) override { return &Created(PdmCreateIndex(table_)); }
    void RemoveObject(ObjHeader& object) override { DeleteIndex(object); }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        NameAfterCode(row);
    }

    // With Descending chosen, the new entry is stored with ascending false and its row reads DESC.
    ObjLink& CreateMember(ObjHeader& set, PdmColumn& column) override {
        PdmIndexColumn& member = PdmCreateIndexColumn(static_cast<PdmIndex&>(set), column);
        member.ascending = ascending_;
        return member;
    }

    void DeleteMember(ObjHeader& member) override {
        JnlRecordDeleteCidx(static_cast<PdmIndexColumn&>(member));
        ObjDelete(member);
    }

    Verdict CheckTypedTexts() override { return NamCheckNameAndCode(typed_); }
    // Without this, a newly picked column would take over the order of the entry shown before it.
    void OnMemberPicked() override { ascending_ = true; }

    // An entry keeps its column; only its order can change.
    bool ModifyMember() override {
        ApplySortOrder();
        ShowMember();
        return true;
    }

    void WriteMemberRow(TblRecord& row) const override {
        ColumnSetDialog::WriteMemberRow(row);
        TblSetText(row, kMemberSort, row.Bound<PdmIndexColumn>()->ascending ? "ASC" : "DESC");
    }

    // With no current entry the order falls back to ascending.
    void ShowMember() override {
        ColumnSetDialog::ShowMember();
        const auto* member = LbxGetCurrentObject<PdmIndexColumn>(members_);
        ascending_ = !member || member->ascending;
    }

    void ApplySortOrder() {
        auto* member = LbxGetCurrentObject<PdmIndexColumn>(members_);
        // The exchange stores the new order and returns the old one. Going from ascending to
        // descending yields true against false and continues; an equal value returns early, so
        // that the model is not marked modified for nothing.
        if (!member || std::exchange(member->ascending, ascending_) == ascending_) return;
        ObjMarkModified(*member);
        WriteMemberRow(*LbxGetCurrentRow(members_));
        LbxRefreshRows(members_);
    }

    void ShowTitles() {
        TblColumnDef& name = members_.table.columns[kMemberName];
        TblColumnDef& code = members_.table.columns[kMemberCode];
        name.width = showNames_ ? kTitleWidth : 0;
        // The two widths always add up to 110: names give 110 and 0, codes 0 and 110. A width of 0
        // hides the column.
        code.width = kTitleWidth - name.width;
        LbxRefreshRows(members_);
    }

    // Null when no particular index was asked for. It is only compared, never dereferenced.
    const PdmIndex* first_;
    bool ascending_ = true;
    bool showNames_ = false;
};

// The order must match the enum in IndexListDialog. The table column is bound to no member:
// ReadRow fills it and CreateObject looks its text up.
constexpr ListColumn kListColumns[] = {
    CodeColumn(99, "Index"),
    TextColumn({.title = "Table", .width = 99, .button = GridCellButton::Pick}),
    MemberColumn<&PdmIndex::primary>({.title = "P", .control = IDC_INDEXES_PRIMARY}),
    MemberColumn<&PdmIndex::foreign>({.title = "F", .control = IDC_INDEXES_FOREIGN}),
    MemberColumn<&PdmIndex::unique>({.title = "U", .control = IDC_INDEXES_UNIQUE}),
    MemberColumn<&PdmIndex::cluster>({.title = "C", .control = IDC_INDEXES_CLUSTER}),
};

constexpr ListSpec kList{.templateId = IDD_INDEX_LIST,
                         .helpContext = IDH_INDEX_LIST,
                         .gridId = IDC_INDEXES_GRID,
                         .columns = kListColumns,
                         .objectClass = &PdmIndex::kClass};

class IndexListDialog : public ListDialog {
public:
    explicit IndexListDialog(MdlModel& model) : ListDialog(kList, model) {
        BindRadio(byIndex_, {{IDC_INDEXES_BY_INDEX, true}, {IDC_INDEXES_BY_TABLE, false}});
        for (const int id : {IDC_INDEXES_BY_INDEX, IDC_INDEXES_BY_TABLE}) {
            OnChange(id, [this] {
                // Sorts at once and stores the choice, from which byIndex_ is initialised when the
                // dialog is next opened.
                LbxGridSortByColumn(Grid(), SortColumn());
                DlgSetSortByName(byIndex_);
            });
        }
        OnRowClick<PdmIndex>(IDC_INDEXES_DEFINE, [this](PdmIndex& index) { Define(index); });
        OnRowClick<PdmIndex>(
            IDC_INDEXES_OPTIONS, [this](PdmIndex& index) { EditOptions(Window(), index); },
            [this] { return PdmCanEditOptions(Model()); });
    }

private:
    enum { kCode, kTable, kPrimary, kForeign, kUnique };

    int SortColumn() const { return byIndex_ ? kCode : kTable; }
    PdmTable* TableOf(const TblRecord& row) const {
        return MdlFindObjectByCode<PdmTable>(Model(), TblGetText(row, kTable));
    }

    // Sets the sort column without sorting; Define relies on this when it calls TblSort
    // afterwards.
    void FillRows() override {
        ListDialog::FillRows();
        Table().sortColumn = SortColumn();
    }

    void ReadRow(TblRecord& row) override {
        if (const PdmTable* table = row.Bound<PdmIndex>()->Table()) TblSetText(row, kTable, table->Code());
    }

    void OnCheckChanged(TblRecord& row, int column) override {
        // An index cannot be both primary and foreign here, and the box checked last gives way.
        // With P set, checking F clears F again. The early return also keeps a refused P from
        // checking U.
        if ((column == kPrimary || column == kForeign) && TblGetCheck(row, kPrimary) && TblGetCheck(row, kForeign))
            return LbxGridSetCellCheck(Grid(), column, false);
        KeepPrimaryUnique(Grid(), row, column, kPrimary, kUnique);
    }

    void OnPickRequest() override {
        if (const auto* table = DlgListObjectsSimple<PdmTable>(Window(), Model()))
            LbxGridSetCellValue(Grid(), kTable, table->Code());
    }

    LbxRowFault CheckNameAndCode(TblRecord& row) override {
        for (const int column : {kCode, kTable}) {
            const ObjHeader* own = column == kCode ? SubjectOf(row) : TableOf(row);
            if (const LbxRowFault fault = LbxGridCheckNameCode(Grid(), row, column, -1, own)) return fault;
        }
        if (!PdmDefinitionOf(Model()).nonUniqueIndexName && !LbxCheckRowCodeUnique(row, kCode, PdmIndex::kClass))
            return kCode;
        // Set ahead of the possible refusal, so that the message can use the typed code.
        ClsSetCodeVar(PdmTable::kClass, TblGetText(row, kTable));
        return TableOf(row) ? kRowIsValid : Refuse(text::kNoSuchCode, kTable);
    }

    // TableOf is null for an unknown code; CheckNameAndCode refuses such a row, which is what
    // allows the dereference.
    ObjHeader* CreateObject(TblRecord& row) override { return &Created(PdmCreateIndex(*TableOf(row))); }
    void RemoveObject(ObjHeader& object) override { DeleteIndex(object); }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        NameAfterCode(row);
    }

    void Define(PdmIndex& index) {
        // The rows are applied first, because the other dialog works on the model and the grid is
        // rebuilt from it afterwards. If they are refused, nothing opens.
        if (!index.Table() || !Apply()) return;
        const int row = Table().current;
        IndexDialog(*index.Table(), &index).Run(Window());
        // The rows still point to indexes that the other dialog may have deleted, so they are
        // dropped whatever its result, and `index` is not used from here on.
        TblFreeAllRecords(Table());
        FillRows();
        TblSort(Table());
        // If row 7 of 8 was current and two indexes are gone, min(7, 5) loads the last row.
        LbxGridLoadRows(Grid(), std::min(row, TblRecordCount(Table()) - 1));
    }

    bool byIndex_ = DlgGetSortByName();
};

}  // namespace

bool PdmOpenIndexDialog(HWND owner, PdmTable& table) {
    return IndexDialog(table, nullptr).Run(owner);
}

bool PdmOpenIndexListDialog(HWND owner, MdlModel& model) {
    return IndexListDialog(model).Run(owner);
}

}  // namespace qv
