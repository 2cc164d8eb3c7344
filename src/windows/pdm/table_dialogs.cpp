// Table Definition and the list of tables.
#include "engine/core/strings.h"
#include "engine/pdm/drafts.h"
#include "engine/pdm/symbols.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/pdm/symbol_display.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kPdmTableOptionsCaption{3511, " Options of the Table : %@OBJTNAME% "};
}

namespace {

// Limits the typing in the dialog's field and in the list's column alike. Eight digits reach
// 99,999,999; kMaxRowCount bounds the value separately.
constexpr int kRowCountDigits = 8;

// How many table dialogs are open on top of one another, counting scopes held by other dialogs.
// TableDialog leaves name and code editable at exactly 1.
int openTableDialogs = 0;
// Above zero while a list of triggers is open. It then locks the name and code of a table and
// disables the Triggers buttons.
int openTriggerLists = 0;

// The buttons that both dialogs have. `code` is the table's, as it stands in the dialog.
struct TableButton {
    // One entry serves two dialogs, so it carries the control of the button in each of them.
    int inDefinition;
    int inList;
    void (*run)(HWND owner, PdmTable& table, std::string_view code);
    // Receives the table itself in TableDialog but the model in the list, so a test must work for
    // either object. Without one the button is enabled.
    bool (*isEnabled)(const ObjHeader& model) = [](const ObjHeader&) { return true; };
};

// Fits a dialog function that takes just an owner and a table to the signature of run; the code
// and any result are dropped.
template <auto Open>
void OpenOnTable(HWND owner, PdmTable& table, std::string_view) {
    Open(owner, table);
}

// The handlers in both dialogs keep references to these entries, which therefore have to live as
// long as the dialogs do. Being at namespace level, they do.
constexpr TableButton kButtons[] = {
    {IDC_TABLE_COLUMNS, IDC_TABLES_COLUMNS, OpenOnTable<PdmOpenColumnListDialog>},
    {IDC_TABLE_INDEXES, IDC_TABLES_INDEXES, OpenOnTable<PdmOpenIndexDialog>},
    {IDC_TABLE_ALT_KEYS, IDC_TABLES_ALT_KEYS, OpenOnTable<PdmOpenAltKeyDialog>},
    {IDC_TABLE_RULES, IDC_TABLES_RULES,
     [](HWND owner, PdmTable& table, std::string_view code) { KitEditObjectRules(owner, table, code); }},
    {IDC_TABLE_OPTIONS, IDC_TABLES_OPTIONS,
     [](HWND owner, PdmTable& table, std::string_view) {
         // The table counts as modified when the editor reports a change, not merely because it
         // was opened.
         if (PdmExtensions().editTableOptions(owner, text::kPdmTableOptionsCaption, table)) ObjMarkModified(table);
     },
     PdmCanEditTableOptions},
    {IDC_TABLE_TRIGGERS, IDC_TABLES_TRIGGERS,
     [](HWND owner, PdmTable& table, std::string_view) { PdmExtensions().listTriggers(owner, table); },
     [](const ObjHeader& model) { return PdmCanListTriggers(model) && openTriggerLists == 0; }},
    {IDC_EXTENDED, IDC_EXTENDED,
     [](HWND owner, PdmTable& table, std::string_view) { PdmExtensions().editAttributeValues(owner, table); },
     PdmCanEditAttributeValues},
};

void Press(const TableButton& button, HWND owner, PdmTable& table, std::string_view code) {
    // Set before the button's function runs, so that the dialog it opens finds the code as it
    // stands in the caller, even if not stored yet.
    ClsSetNameVar(PdmTable::kClass, code);
    button.run(owner, table, code);
}

// Class 0 stands for no origin and gives an empty text. A class named Entity with the code CUST
// gives "Entity  CUST"; if the class is not found, the two spaces and the code remain.
std::string OriginOf(const PdmSource& source) {
    if (source.sourceClass == 0) return "";
    const ObjClassDesc* desc = ClsFind(source.sourceClass);
    return StrCat(desc ? ClsGetName(*desc) : "", "  ", source.sourceCode);
}

// Edits one table through a draft that PdmApplyTable writes on acceptance. The buttons from
// kButtons work on the table itself at once.
class TableDialog : public Dialog {
public:
    TableDialog(MdlModel& model, PdmTable& table) : Dialog(IDD_TABLE, IDH_TABLE), draft_(table) {
        BindText(IDC_TABLE_MODEL, [&model] { return model.Name().str(); });
        BindText(IDC_TABLE_ORIGIN, [&table] { return OriginOf(table); });
        BindNameAndCode(IDC_TABLE_NAME, IDC_TABLE_CODE, draft_);
        Bind(IDC_TABLE_LABEL, draft_.label);
        // A count of 0 appears as an empty field.
        Bind(IDC_TABLE_ROWS, draft_.rowCount, Range{.minimum = 0, .maximum = kMaxRowCount, .blankZero = true});
        // The dialog below this one holds a name and a code of its own, or the list of triggers lists tables by code.
        EnableWhen({IDC_TABLE_NAME, IDC_TABLE_CODE, IDC_NAME_FROM_CODE, IDC_CODE_FROM_NAME},
                   [] { return openTableDialogs == 1 && openTriggerLists == 0; });
        for (const TableButton& button : kButtons) {
            // The code is read from the draft at the time of the click, so it includes what the
            // user has typed so far.
            OnClick(button.inDefinition, [this, &button, &table] { Press(button, Window(), table, draft_.code); });
            EnableWhen({button.inDefinition}, [&button, &table] { return button.isEnabled(table); });
        }
        DlgBindObjectTexts(*this, table, draft_.code);
        OnAccept([this, &table] { return PdmApplyTable(table, draft_); });
    }

private:
    // Waits for OnInit because the limit is sent to the control, which does not exist during
    // construction.
    void OnInit() override { Item(IDC_TABLE_ROWS).LimitText(kRowCountDigits); }

    PdmTableDraft draft_;
};

// Positions in kColumns, which must keep this order. The annotation column comes last and has no
// number, as nothing here addresses it.
enum { kName, kCode, kLabel, kRowCount, kDisplayed };
constexpr ListColumn kColumns[] = {
    NameColumn(108),
    CodeColumn(107),
    MemberColumn<&PdmTable::label>({.control = IDC_TABLES_LABEL}),
    MemberColumn<&PdmTable::rowCount>({.control = IDC_TABLES_ROWS, .length = kRowCountDigits, .maximum = kMaxRowCount}),
    CheckColumn({.title = "D", .control = IDC_TABLES_DISPLAY, .initiallyChecked = true}),
    AnnotationColumn(),
};

constexpr ListSpec kList{.templateId = IDD_TABLE_LIST,
                         .helpContext = IDH_TABLE_LIST,
                         .gridId = IDC_TABLES_GRID,
                         .columns = kColumns,
                         .objectClass = &PdmTable::kClass,
                         .ofSubModel = true};

// From one symbol that the list has to make to the next: down and to the right.
constexpr GeoPoint kShownSymbolStep{1000, -1000};

// Offers the buttons of TableDialog for the current row. Whether a table is displayed is not a
// member of the table, so ReadRow works it out and ApplyRow carries it over to the diagram.
class TableListDialog : public ListDialog {
public:
    explicit TableListDialog(PdmDocument& document)
        : ListDialog(kList, document.model), display_(document, kShownSymbolStep) {
        for (const TableButton& button : kButtons) {
            OnRowClick<PdmTable>(
                button.inList,
                [this, &button](PdmTable& table) { Press(button, Window(), table, TblGetText(*CurrentRow(), kCode)); },
                [this, &button] { return button.isEnabled(Model()); });
        }
    }

private:
    void ReadRow(TblRecord& row) override {
        TblSetCheck(row, kDisplayed, ObjIsShownInModel(*row.Bound<PdmTable>(), Model()));
    }

    void OnRowShown(TblRecord& row) override {
        // Shows a zero as an empty field, as the definition dialog does.
        if (TblGetLong(row, kRowCount) == 0) Item(IDC_TABLES_ROWS).SetText("");
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(PdmCreateTable(Model())); }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        // Runs after the base class has applied the row; a row without a table has no symbol to
        // show or hide.
        if (auto* table = row.Bound<PdmTable>()) display_.Set(*table, TblGetCheck(row, kDisplayed));
    }

    void RemoveObject(ObjHeader& object) override {
        const auto& table = static_cast<PdmTable&>(object);
        // Journals a detachment for a submodel and a deletion otherwise, before the base class
        // removes the table.
        if (MdlIsSubModel(Model())) {
            JnlRecordDetachTabl(Model(), table);
        } else {
            JnlRecordDeleteTabl(table);
        }
        ListDialog::RemoveObject(object);
    }

    // Belongs to the dialog and not to a row, so its count of new symbols runs on from row to row:
    // they are placed at (0, 0), (1000, -1000), (2000, -2000) and so on.
    PdmSymbolDisplay<PdmAddTableSymbol> display_;
};

}  // namespace

// Lets another dialog count as an open table dialog for as long as it holds this object. A table
// dialog opened meanwhile sees at least 2 and locks its name and code.
PdmNestedTableDialogScope::PdmNestedTableDialogScope() {
    ++openTableDialogs;
}

PdmNestedTableDialogScope::~PdmNestedTableDialogScope() {
    --openTableDialogs;
}

// To be held while a list of triggers is open; the destructor takes the count back, so the two
// stay balanced on any way out.
PdmTriggerListScope::PdmTriggerListScope() {
    ++openTriggerLists;
}

PdmTriggerListScope::~PdmTriggerListScope() {
    --openTriggerLists;
}

bool PdmOpenTableDialog(HWND owner, MdlModel& model, PdmTable& table) {
    // Has to come before the dialog is constructed and last until Run returns, because the
    // enabling rules read the count while the dialog is open.
    const ScopedValue nested(openTableDialogs, openTableDialogs + 1);
    return TableDialog(model, table).Run(owner);
}

bool PdmOpenTableListDialog(HWND owner, PdmDocument& document) {
    return TableListDialog(document).Run(owner);
}

}  // namespace qv
