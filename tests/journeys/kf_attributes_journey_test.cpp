// The tool's attribute dialogs of the Kestrelforge edition, reached from the Dictionary menu and from the Extended
// buttons of the model's own dialogs, and what they store reaching the model file: every page refilled from what it
// stored, the styles that a column asks for by default, a domain's settings reaching its columns, and the templates
// and libraries that a model keeps when the tool's libraries cannot be reached.
#include "engine/core/strings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_document.h"
#include "support/test_host.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// The start of the message without the DLL's name, so one text serves for each dialog that looks
// for the libraries.
constexpr std::string_view kNoLibraries = "Can not load dynamic library";

// The dialogs of the commands, and whether they look for the tool's libraries as they open, which are not on the
// PATH here.
struct AttrDialog {
    // The command also identifies the dialog: the tests compare it to find a dialog's own fields
    // and the steps that only it needs.
    int command;
    const char* caption;
    // When true, a message box comes up before the dialog does, and nothing can go on until it is
    // answered.
    bool asksForLibraries;
};
constexpr AttrDialog kModelDialog{IDM_KF_MODEL_ATTRIBUTES, "Kestrelforge Model Attributes", true};
constexpr AttrDialog kTableDialog{IDM_KF_TABLE_ATTRIBUTES, "Kestrelforge Table Attributes", true};
constexpr AttrDialog kViewDialog{IDM_KF_VIEW_ATTRIBUTES, "Kestrelforge View Attributes", true};
constexpr AttrDialog kReferenceDialog{IDM_KF_REFERENCE_ATTRIBUTES, "Kestrelforge Reference Attributes", true};
constexpr AttrDialog kColumnDialog{IDM_KF_COLUMN_ATTRIBUTES, "Kestrelforge Column Attributes", false};
constexpr AttrDialog kDomainDialog{IDM_KF_DOMAIN_ATTRIBUTES, "Kestrelforge Domain Attributes", false};

// An 80-character library path, as long as an attribute value holds.
const std::string kLongLibrary = StrCat("C:\\", std::string(67, 'l'), "\\menus.kfl");

// Four of the tests run the edition on the file that WriteShop makes, where attributes are defined
// and values stored before the program starts. The first and the last use the sample instead: the
// first imports the definitions through the menu, and the last only looks at the menu of the
// program started without the edition.
class KfAttributesJourney : public Journey {
protected:
    // Leaves the dialog open and hands it over, so the caller has to close it before the next menu
    // command.
    JourneyWindow Open(const AttrDialog& dialog) const {
        Menu(dialog.command);
        if (dialog.asksForLibraries) AnswerBox(kNoLibraries);
        return FindDialog(dialog.caption);
    }

    // After the Extended button of one of the model's own dialogs.
    JourneyWindow Reached(const AttrDialog& dialog) const {
        // The same answer as in Open, but no menu command is sent: the button that was pressed has
        // already started the dialog.
        if (dialog.asksForLibraries) AnswerBox(kNoLibraries);
        return FindDialog(dialog.caption);
    }

    // A shop with a domain that two columns use, a column with a display format, a reference and a view. The tool's
    // attributes are defined; the model, its table, view and reference name templates and libraries.
    std::string WriteShop(std::string_view name) {
        InstallDefinitions(host_);
        PdmDesk desk;
        desk.UseSqlite();
        // The domain goes to name and city but not to cust_id, which lets a later test tell a
        // setting that came through the domain from one that reached every column.
        PdmDomain& names = desk.db.Domain("d_name", "varchar(30)");
        PdmTable& customer = desk.db.Table("customer")
                                 .Key("cust_id")
                                 .Column("name", "varchar(30)")
                                 .InDomain(names)
                                 .Column("city", "varchar(30)")
                                 .InDomain(names)
                                 .Column("total", "numeric(8,2)");
        // The only display format in the shop. Choosing "(Default)" for this column turns it into
        // a named style, cf_customer_total, after the table and the column.
        desk.db.Column("customer", "total").EditChecks().format = "#,##0.00";
        desk.db.Table("orders").Key("order_no").Column("cust_id");
        PdmReference& reference = desk.db.Reference("customer", "orders");
        PdmView& view = desk.db.View("custord", "select c.name from customer c", {"customer"});

        PdmModel& model = desk.document.Root();
        ExaAttributeSet& set = ExaCreatePdmSet(model);
        // The import reads from the files of the in-memory host, so the definitions are copied
        // there from the checkout first.
        host_.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // Works only after the import above, which defines the attributes that are set here. A
        // value that is refused fails the test with its attribute's name, and the remaining ones
        // are still tried.
        const auto store = [&](ObjHeader& object, std::string_view attribute, std::string_view value) {
            EXPECT_TRUE(ExaSetValueText(set, object, attribute, value, ExaExpand::No)) << attribute;
        };
        for (const auto& [attribute, value] : kModelValues) store(model, attribute, value);
        store(customer, "KF_WindowTemplate", "_%std_window%_");
        // The length is 3 for the drive, 67 for the folder and 10 for "\menus.kfl", 80 in all; a
        // dialog that cut the text by a single character would fail the comparison later on.
        store(customer, "KF_WindowLib", kLongLibrary);
        store(view, "KF_WindowTemplate", "_%view_window%_");
        store(reference, "KF_WindowTemplate", "_%master_detail%_");
        store(reference, "KF_MasterLibrary", "C:\\libs\\masters.kfl");

        // The save takes no file name, so the path has to be set before it, and the same name then
        // finds the result among the host's files.
        model.path = name;
        EXPECT_TRUE(PdmSaveFile(desk.document));
        // Carries the file from the in-memory host to the disk, where the started program can open
        // it. Had the save failed, an empty file would be written after the failure is reported.
        WriteFileText(name, host_.files.Get(name).value_or(""));
        return Path(name);
    }

    // Used twice: WriteShop stores these pairs, and the test of the kept templates looks for each
    // value in the saved file, so an added pair is stored and checked without further changes.
    static constexpr std::pair<const char*, const char*> kModelValues[] = {
        {"KF_ApplicationTemplate", "_%std_app%_"},     {"KF_FirstMenuTemplate", "_%std_menu%_"},
        {"KF_MainWindowTemplate", "_%main_window%_"},  {"KF_TemplateLibrary", "C:\\libs\\templates.kfl"},
        {"KF_WindowLibrary", "C:\\libs\\windows.kfl"},
    };

    // The name is relative to the journey's folder; the tests pass the same name to ReadFileText
    // to see what was written.
    void SaveAs(std::string_view name) const {
        Menu(IDM_SAVE_AS);
        ChooseFile(Path(name));
    }

    // Holds files in memory only; the started program sees none of them until WriteShop copies the
    // model out.
    TestHost host_;  // For the model's writer in this process.
};

// One edit in the column dialog and one in the model dialog have to show up in the saved file; the
// domain dialog is only opened and cancelled.
TEST_F(KfAttributesJourney, ModelColumnAndDomainAttributesAreEditedAndSaved) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");
    EXPECT_EQ(MenuItem(IDM_KF_COLUMN_ATTRIBUTES).path, "Dictionary|Kestrelforge Attributes|Column");

    Menu(IDM_KF_COLUMN_ATTRIBUTES);
    const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
    EXPECT_FALSE(column.Item(IDC_KF_ATTR_TABLE).Choices().empty());
    column.Item(IDC_KF_ATTR_LABEL).SetText("Edited label:");
    column.Item(IDC_KF_ATTR_DATA_JUSTIFY).Choose("center");
    column.Item(IDC_KF_ATTR_WIDTH).SetText("21");
    Screenshot("journey_kf_column_attributes");
    column.Ok();

    Menu(IDM_KF_DOMAIN_ATTRIBUTES);
    const JourneyWindow domain = FindDialog("Kestrelforge Domain Attributes");
    Screenshot("journey_kf_domain_attributes");
    domain.Cancel();

    // Goes through Open because this dialog looks for the libraries; the column and domain dialogs
    // above come up without the message.
    const JourneyWindow model = Open(kModelDialog);
    model.Item(IDC_KF_MODEL_APPLICATION_NAME).SetText("bookshop_app");
    Screenshot("journey_kf_model_attributes");
    model.Ok();

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("EDITED.PDM"));
    const std::string saved = ReadFileText("EDITED.PDM");
    EXPECT_NE(saved.find("Edited label:"), std::string::npos);
    EXPECT_NE(saved.find("center"), std::string::npos);
    EXPECT_NE(saved.find("bookshop_app"), std::string::npos);
    Exit();
}

// Takes two ways to the same six dialogs: first each command of the menu, then the Extended
// buttons, where the object shown must be the one that the calling dialog stood on.
TEST_F(KfAttributesJourney, EveryCommandAndExtendedButtonOpensItsDialog) {
    StartEdition(WriteShop("SHOP.PDM"));
    for (const AttrDialog& dialog :
         {kModelDialog, kTableDialog, kViewDialog, kReferenceDialog, kColumnDialog, kDomainDialog}) {
        // The caption is the check here: FindDialog has to find the dialog that belongs to the
        // command.
        Open(dialog).Cancel();
    }

    // The model's own dialogs, each on its first object; the column's from its list and from its check parameters.
    struct Extended {
        int command;
        // Followed in order, each button opening the next dialog; the last one is the Extended
        // button.
        std::vector<std::pair<const char*, int>> steps;  // A dialog, and the button that goes on from it.
        AttrDialog reached;
        // The control that shows the object, or 0 where no object is compared, as for the model
        // and the reference.
        int objectCombo;
        const char* object;
    };
    // The last case goes deepest: the list of tables, the columns of customer, the check
    // parameters of cust_id, and from there the column's attributes, which must show cust_id
    // again.
    const Extended cases[] = {
        {IDM_MODEL_DEFINITION, {{"Model Definition", IDC_EXTENDED}}, kModelDialog, 0, ""},
        {IDM_TABLE_LIST, {{"List of Tables", IDC_EXTENDED}}, kTableDialog, IDC_KF_TABLE, "customer"},
        {IDM_VIEW_LIST, {{"List of Views", IDC_EXTENDED}}, kViewDialog, IDC_KF_VIEW, "custord"},
        {IDM_REFERENCE_LIST, {{"List of References", IDC_EXTENDED}}, kReferenceDialog, 0, ""},
        {IDM_PDM_DOMAIN_LIST, {{"List of Domains", IDC_EXTENDED}}, kDomainDialog, IDC_KF_ATTR_DOMAIN, "d_name"},
        {IDM_TABLE_LIST,
         {{"List of Tables", IDC_TABLES_COLUMNS}, {"Columns of Table", IDC_EXTENDED}},
         kColumnDialog,
         IDC_KF_ATTR_COLUMN,
         "cust_id"},
        {IDM_TABLE_LIST,
         {{"List of Tables", IDC_TABLES_COLUMNS}, {"Columns of Table", IDC_CHECK}, {"Check Parameters", IDC_EXTENDED}},
         kColumnDialog,
         IDC_KF_ATTR_COLUMN,
         "cust_id"},
    };
    for (const Extended& each : cases) {
        Menu(each.command);
        // Keeps each window on the way in, since they stay open underneath and have to be closed
        // from the innermost outwards.
        std::vector<JourneyWindow> opened;
        for (const auto& [caption, button] : each.steps) {
            opened.push_back(FindDialog(caption));
            opened.back().Press(button);
        }
        const JourneyWindow reached = Reached(each.reached);
        if (each.objectCombo != 0) {
            EXPECT_EQ(reached.Item(each.objectCombo).Text(), each.object) << each.reached.caption;
        }
        reached.Cancel();
        // A list takes its current row as edited once a button has acted on it.
        for (auto dialog = opened.rbegin(); dialog != opened.rend(); ++dialog) {
            // Pressed without expecting the dialog to close, because a question may come up
            // instead. For the deepest case the order is Check Parameters, Columns of Table, List
            // of Tables.
            dialog->Press(IDCANCEL);
            // A window that still exists after Cancel is waiting for the answer to its question;
            // Yes drops the changes and lets it close.
            if (IsWindow(dialog->Handle())) AnswerBox("Do you want to cancel all the changes", IDYES);
        }
    }
    // The file of another program had no libraries: the one that its column's format gives makes it modified.
    SaveAs("OPENED.PDM");
    Exit();
}

// Works in three passes over one table of fields: write and confirm, open again and compare, then
// look for the values in the saved file. A new field needs only a new row.
TEST_F(KfAttributesJourney, EveryPageStoresWhatItShowsAndShowsItAgain) {
    StartEdition(WriteShop("SHOP.PDM"));
    struct Field {
        AttrDialog dialog;
        // Pages are turned only by key, so a field with 0 has to stand before the keyed fields of
        // its dialog; after them the first page would no longer be in front.
        int pageKey;  // With Alt; 0 on the page shown first.
        int control;
        const char* value;
    };
    const Field fields[] = {
        {kModelDialog, 'C', IDC_KF_MODEL_APPLICATION_TITLE, "The bookshop"},
        {kModelDialog, 'I', IDC_KF_MODEL_MENU_LIBRARY, "C:\\libs\\menus.kfl"},
        {kModelDialog, 'U', IDC_KF_MODEL_TABLE_WINDOW_NAME, "w_table"},
        {kTableDialog, 'C', IDC_KF_TABLE_COMMENT, "Who buys"},
        {kTableDialog, 'O', IDC_KF_GEN_WINDOW_TITLE, "Customers"},
        {kViewDialog, 0, IDC_KF_GEN_MENU_ITEM, "Names of the customers"},
        {kReferenceDialog, 'W', IDC_KF_GEN_WINDOW_TITLE, "Orders of a customer"},
        {kReferenceDialog, 'A', IDC_KF_PARENT_VIEWPANEL, "vp_master"},
        {kReferenceDialog, 'D', IDC_KF_CHILD_VIEWPANEL, "vp_detail"},
        {kColumnDialog, 0, IDC_KF_ATTR_HEADER, "Customer"},
        {kDomainDialog, 0, IDC_KF_ATTR_COMMENT, "A person's or a town's name"},
    };
    // Opens the dialog, turns to the page of each of its fields and runs act there, then returns
    // the window still open so that the caller decides between OK and Cancel. The table dialog,
    // for example, gets Alt+C for the comment and then Alt+O for the window title.
    const auto inDialog = [&](const AttrDialog& dialog, const auto& act) {
        const JourneyWindow window = Open(dialog);
        for (const Field& field : fields) {
            if (field.dialog.command != dialog.command) continue;
            if (field.pageKey != 0) PressKey({VK_MENU, field.pageKey});
            act(window, field);
        }
        return window;
    };
    for (const AttrDialog& dialog :
         {kModelDialog, kTableDialog, kViewDialog, kReferenceDialog, kColumnDialog, kDomainDialog}) {
        const JourneyWindow window = inDialog(dialog, [](const JourneyWindow& shown, const Field& field) {
            // The parent's own settings are switched off before its view panel is named. The
            // second pass only reads and leaves the box alone.
            if (field.control == IDC_KF_PARENT_VIEWPANEL) shown.Item(IDC_KF_PARENT_OWN_SETTINGS).Check(false);
            shown.Item(field.control).SetText(field.value);
        });
        // OK in the domain dialog brings up a question before the dialog closes, so it is pressed
        // and answered separately from the others.
        if (dialog.command != IDM_KF_DOMAIN_ATTRIBUTES) {
            window.Ok();
            continue;
        }
        // The domain's columns keep their own values.
        window.Press(IDOK);
        AnswerBox("Do you want to modify Columns of domain", IDNO);
    }
    // The same run of the program fills the dialogs again, so this pass shows that OK stored the
    // values in the model before any file is written.
    for (const AttrDialog& dialog :
         {kModelDialog, kTableDialog, kViewDialog, kReferenceDialog, kColumnDialog, kDomainDialog}) {
        const JourneyWindow window = inDialog(dialog, [](const JourneyWindow& shown, const Field& field) {
            EXPECT_EQ(shown.Item(field.control).Text(), field.value) << field.dialog.caption;
        });
        // The command's number keeps the six pictures apart; each shows the page that was turned
        // to last.
        Screenshot(StrCat("journey_kf_refilled_", StrFromLong(dialog.command)));
        window.Cancel();
    }
    SaveAs("EDITED.PDM");
    const std::string saved = ReadFileText("EDITED.PDM");
    for (const Field& field : fields) EXPECT_NE(saved.find(field.value), std::string::npos) << field.value;
    Exit();
}

TEST_F(KfAttributesJourney, AColumnsDefaultFormatAndADomainsCaseAndValuesReachTheColumns) {
    StartEdition(WriteShop("SHOP.PDM"));
    JourneyWindow column = Open(kColumnDialog);
    column.Item(IDC_KF_ATTR_COLUMN).Choose("total");
    // No style of this name exists yet; the choice asks for one to be made from the column's own
    // format, "#,##0.00".
    column.Item(IDC_KF_ATTR_FORMAT).Choose("(Default)");
    column.Ok();

    // The domain's case goes to its columns at once; its values once the user agrees.
    JourneyWindow domain = Open(kDomainDialog);
    domain.Item(IDC_KF_ATTR_CASE).Choose("UPPER");
    domain.Item(IDC_KF_ATTR_LABEL).SetText("Name:");
    Screenshot("journey_kf_domain_attributes");
    // Pressed rather than confirmed with Ok, since the question about the columns comes first.
    domain.Press(IDOK);
    AnswerBox("Do you want to modify Columns of domain", IDYES);

    // The dialog is opened anew so that it shows what the model holds now, after the domain was
    // confirmed.
    column = Open(kColumnDialog);
    column.Item(IDC_KF_ATTR_COLUMN).Choose("total");
    EXPECT_EQ(column.Item(IDC_KF_ATTR_FORMAT).Text(), "cf_customer_total");
    for (const std::string_view name : {"name", "city"}) {
        column.Item(IDC_KF_ATTR_COLUMN).Choose(name);
        EXPECT_EQ(column.Item(IDC_KF_ATTR_CASE).Text(), "UPPER") << name;
        EXPECT_EQ(column.Item(IDC_KF_ATTR_LABEL).Text(), "Name:") << name;
    }
    // The counterexample: cust_id is outside the domain, so its case stays "Any" and the domain's
    // label must not appear.
    column.Item(IDC_KF_ATTR_COLUMN).Choose("cust_id");
    EXPECT_EQ(column.Item(IDC_KF_ATTR_CASE).Text(), "Any");
    EXPECT_NE(column.Item(IDC_KF_ATTR_LABEL).Text(), "Name:");
    Screenshot("journey_kf_column_attributes");
    column.Cancel();

    SaveAs("EDITED.PDM");
    const std::string saved = ReadFileText("EDITED.PDM");
    EXPECT_NE(saved.find("cf_customer_total"), std::string::npos);
    EXPECT_NE(saved.find("#,##0.00"), std::string::npos);
    Exit();
}

// The lists of templates cannot be filled, and the stored names and paths are kept as they are.
TEST_F(KfAttributesJourney, WithoutTheLibrariesOkKeepsEveryStoredTemplateAndLibrary) {
    StartEdition(WriteShop("SHOP.PDM"));
    // Only the dialogs that look for the libraries are run through, each confirmed with OK,
    // because it is OK that writes the template and library fields back.
    for (const AttrDialog& dialog : {kModelDialog, kTableDialog, kViewDialog, kReferenceDialog}) {
        const JourneyWindow window = Open(dialog);
        if (dialog.command == IDM_KF_MODEL_ATTRIBUTES) {
            PressKey({VK_MENU, 'L'});
            EXPECT_EQ(window.Item(IDC_KF_MODEL_APPLICATION_TEMPLATE).Text(), "_%std_app%_");
            EXPECT_EQ(window.Item(IDC_KF_MODEL_FIRST_MENU_TEMPLATE).Text(), "_%std_menu%_");
            Screenshot("journey_kf_model_templates");
        }
        if (dialog.command == IDM_KF_TABLE_ATTRIBUTES) {
            PressKey({VK_MENU, 'O'});
            // The list behind this field is empty, yet the stored name has to be shown, since the
            // text in the field is what OK stores.
            EXPECT_EQ(window.Item(IDC_KF_GEN_WINDOW_TEMPLATE).Text(), "_%std_window%_");
            EXPECT_EQ(window.Item(IDC_KF_GEN_WINDOW_LIBRARY).Text(), kLongLibrary);
            Screenshot("journey_kf_table_generation_kept");
        }
        window.Ok();
    }
    SaveAs("KEPT.PDM");
    const std::string saved = ReadFileText("KEPT.PDM");
    for (const auto& [attribute, value] : kModelValues) EXPECT_NE(saved.find(value), std::string::npos) << attribute;
    // The values are converted one by one because a braced list in a loop needs a single element
    // type, and kLongLibrary is a std::string while the others are literals.
    for (const std::string_view value : {std::string_view("_%std_window%_"), std::string_view("_%view_window%_"),
                                         std::string_view("_%master_detail%_"),
                                         std::string_view("C:\\libs\\masters.kfl"), std::string_view(kLongLibrary)}) {
        EXPECT_NE(saved.find(value), std::string::npos) << value;
    }
    Exit();
}

// The shipped program has none of it.
TEST_F(KfAttributesJourney, TheShippedProgramHasNoneOfTheItems) {
    // Start runs the program without the edition's commands, unlike StartEdition in the tests
    // above.
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    for (const JourneyMenuItem& item : MenuItems()) {
        // Relies on the six commands having consecutive ids with the model's first and the
        // domain's last.
        EXPECT_FALSE(item.id >= IDM_KF_MODEL_ATTRIBUTES && item.id <= IDM_KF_DOMAIN_ATTRIBUTES) << item.path;
        // Finds an item by its place in the menu even if its id lies outside that range;
        // "Dictionary|Kestrelforge Attributes|Column" would match.
        EXPECT_EQ(item.path.find("Kestrelforge Attributes|"), std::string::npos) << item.path;
    }
    Exit();
}

}  // namespace
}  // namespace qv
