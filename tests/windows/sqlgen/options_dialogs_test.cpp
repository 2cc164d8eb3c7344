/*
 * Tests the dialogs that edit physical options as rows of a list, for a database, a table with its
 * primary key, tablespaces and storages. The fixture hooks the option editors into PdmExtensions,
 * so the model and table dialogs reach them through their own buttons. A script picks a row, gives
 * it a value or a choice and ticks Use; the result is compared as the text kept in the object.
 * Several tests also check when the model is marked as modified and what Cancel takes back.
 */
#include "windows/sqlgen/options_dialogs.h"

#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "support/pdm_document.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/list_ids.h"
#include "windows/sqlgen/options_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// Rows of the shipped definitions' templates.
enum { kDatafile = 5, kArchiveLog = 8, kExclusive = 9 };
// Rows of the table's tab with the Oracle definition. They are positions in the list, so a row
// added to the template before them shifts them.
enum { kTablespace = 0, kInitial = 7 };
// The tab of the primary key has its own list, where the tablespace is in row 2 and not in row 0.
enum { kKeyTablespace = 2 };
enum { kUsingStogroup = 1 };

class OptionsDialogs : public DialogTest, protected PdmDesk {
protected:
    OptionsDialogs() {
        PdmSetDbmsDefinition(Root(), ShippedDefinition("ORACLE7.DEF"));
        PdmNamed(Root(), "SHOP");
        // The model and table dialogs call the option editors through these hooks. They are shared
        // by the program, which is why the destructor resets the whole structure.
        PdmExtensions().editOptions = OptEditPhysicalOptions;
        PdmExtensions().editTableOptions = OptEditTableOptions;
        db.Table("ORDERS").Key("NUM").Column("DAY", "date");
        PdmNamed(PdmCreateTablespace(Root()), "USERS");
        // Comes last, as the tests ask whether the dialogs alone marked the model, not the setup
        // above.
        MdlSetModifiedTree(Root(), false);
    }
    ~OptionsDialogs() override { PdmExtensions() = {}; }

    PdmModel& Root() const { return document.Root(); }
    PdmTable& Orders() { return db.Table("ORDERS"); }

    // The model dialog, and its Options button.
    void OnDatabaseOptions(Script script, int end = IDOK) {
        // Two dialogs open one inside the other, so two scripts are queued in that order: this one
        // for the model dialog, then the caller's for the options. The parameter end closes only
        // the outer dialog; the caller's script must close its own.
        OnDialog([end](DialogDriver& model) {
            model.Click(IDC_PDM_MODEL_OPTIONS);
            model.Click(end);
        });
        OnDialog(std::move(script));
        // The result is dropped because some tests end this dialog with Cancel, and they judge by
        // the model instead.
        std::ignore = PdmOpenModelDialog(nullptr, Root());
    }
    void OnTableOptions(Script script, int end = IDOK) {
        OnDialog([end](DialogDriver& table) {
            table.Click(IDC_TABLE_OPTIONS);
            table.Click(end);
        });
        OnDialog(std::move(script));
        std::ignore = PdmOpenTableDialog(nullptr, Root(), Orders());
    }
};

TEST_F(OptionsDialogs, TheDatabasesOptionsAreEditedRowByRowAndPreviewedAsSql) {
    // 139 characters in all (15 for the folder, 120 for the name, 4 for the extension), to show
    // that a long value comes through uncut.
    const std::string path = StrCat("C:\\ORACLE\\DATA\\", std::string(120, 'D'), ".DBF");
    OnDatabaseOptions([&](DialogDriver& options) {
        EXPECT_EQ(options.Caption(), " Options of the Database : SHOP ");
        // The row selected at first takes no value, so Use can be ticked at once and no value
        // field is shown.
        EXPECT_TRUE(options.IsEnabled(IDC_OPT_USE) && !options.IsShown(IDC_OPT_VALUE));
        options.ClickItem(IDC_OPT_LIST, kDatafile);
        EXPECT_EQ(options.Text(IDC_OPT_NAME), "datafile");
        EXPECT_TRUE(options.IsShown(IDC_OPT_VALUE) && !options.IsShown(IDC_OPT_CHOICE));
        EXPECT_FALSE(options.IsEnabled(IDC_OPT_USE));  // Not without a value.
        options.SetText(IDC_OPT_VALUE, path);
        options.Click(IDC_OPT_USE);
        options.ClickItem(IDC_OPT_LIST, kArchiveLog);
        EXPECT_EQ(options.Items(IDC_OPT_CHOICE), (Texts{"archivelog", "noarchivelog"}));
        // The first choice is already selected, so the test picks the other one to have a result
        // that differs from it.
        EXPECT_EQ(options.Text(IDC_OPT_CHOICE), "archivelog");
        // The choices of this row are fixed words; the button that opens another dialog is for
        // rows that list objects, such as tablespaces.
        EXPECT_FALSE(options.IsShown(IDC_OPT_CHOOSE));
        options.Choose(IDC_OPT_CHOICE, "noarchivelog");
        options.Click(IDC_OPT_USE);
        // The blanks around the text are there to be trimmed, both in the preview and in the
        // stored options.
        options.SetText(IDC_OPT_OTHERS, "  set time_zone = 'UTC' ");
        OnDialog([&](DialogDriver& preview) {
            EXPECT_EQ(preview.Text(IDC_TEXT_EDIT),
                      StrCat("datafile ", path, "\r\nnoarchivelog\r\nset time_zone = 'UTC'"));
            preview.Click(IDCANCEL);
        });
        options.Click(IDC_OPT_PREVIEW);
        options.Screenshot("options_database");
        options.Click(IDOK);
    });
    // The stored text keeps the tag <archivelog> in front of the chosen word, so that the choice
    // can be told from its row. The preview shows the same line without the tag, as plain SQL.
    EXPECT_EQ(Root().options, StrCat("datafile ", path, "\r\n<archivelog> noarchivelog\r\nset time_zone = 'UTC'"));
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(OptionsDialogs, OnlyAChangedTextMarksTheModelAndNothingUsedEmptiesIt) {
    Root().options = "exclusive";
    // Builds a script for the given closing button. The value is captured by copy, as the script
    // runs after this function has returned.
    const auto uncheckExclusive = [](int end) {
        return [end](DialogDriver& options) {
            options.ClickItem(IDC_OPT_LIST, kExclusive);
            EXPECT_TRUE(options.IsChecked(IDC_OPT_USE));
            options.Click(IDC_OPT_USE);
            options.Click(end);
        };
    };
    // OK with nothing changed must not mark the model. The model dialog itself is cancelled, so
    // that only the options dialog can be the cause of a mark.
    OnDatabaseOptions([](DialogDriver& options) { options.Click(IDOK); }, IDCANCEL);
    EXPECT_FALSE(MdlIsModified(Root()));
    OnDatabaseOptions(uncheckExclusive(IDCANCEL), IDCANCEL);
    EXPECT_EQ(Root().options, "exclusive");
    EXPECT_FALSE(MdlIsModified(Root()));
    // OK in the options dialog takes effect at once: the model dialog around it ends with Cancel,
    // and the options are still emptied and the model marked.
    OnDatabaseOptions(uncheckExclusive(IDOK), IDCANCEL);
    EXPECT_EQ(Root().options, "");
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(OptionsDialogs, ATableHasItsOptionsAndThoseOfItsPrimaryKeyOnTwoTabs) {
    OnTableOptions([this](DialogDriver& options) {
        EXPECT_EQ(options.Caption(), " Options of the Table : ORDERS ");
        options.ClickItem(IDC_OPT_LIST, kTablespace);
        EXPECT_EQ(options.Items(IDC_OPT_CHOICE), Texts{"USERS"});
        OnDialog([](DialogDriver& tablespaces) {
            tablespaces.Click(IDC_NEW);
            // The new row is row 1 of column 0, since USERS fills row 0. In a grid that starts
            // empty the first new row is 0, 0.
            tablespaces.TypeInCell(IDC_SPACES_GRID, 0, 1, "INDX");
            tablespaces.Click(IDOK);
        });
        options.Click(IDC_OPT_CHOOSE);
        EXPECT_EQ(options.Items(IDC_OPT_CHOICE), (Texts{"USERS", "INDX"}));
        // The new tablespace joins the choices, but the selection stays where it was.
        EXPECT_EQ(options.Text(IDC_OPT_CHOICE), "USERS");
        options.Click(IDC_OPT_USE);
        options.ClickItem(IDC_OPT_LIST, kInitial);
        options.SetText(IDC_OPT_VALUE, "64K");
        options.Click(IDC_OPT_USE);
        options.Screenshot("options_table");
        // Alt+K goes to the tab of the primary key and Alt+T back to the table's. The rows are
        // numbered by the tab in front.
        options.Press('K', {VK_MENU});
        options.ClickItem(IDC_OPT_LIST, kKeyTablespace);
        options.Click(IDC_OPT_USE);
        options.Press('T', {VK_MENU});
        options.ClickItem(IDC_OPT_LIST, kInitial);
        // The value and its tick were set before the switch of tabs, so finding them shows that
        // leaving a tab does not lose its edits.
        EXPECT_EQ(options.Text(IDC_OPT_VALUE), "64K");
        EXPECT_TRUE(options.IsChecked(IDC_OPT_USE));
        options.Click(IDOK);
    });
    // Only the initial size was ticked, yet the storage group around it is written too, since the
    // inner option has no meaning outside it.
    EXPECT_EQ(PlainLines(Orders().options), "tablespace USERS\nstorage\n(\n   initial 64K\n)");
    EXPECT_EQ(PlainLines(Orders().primaryKeyOptions), "using index\n{\n   tablespace USERS\n}");
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(OptionsDialogs, CancelTakesBackBothTabs) {
    Orders().options = "pctfree 20";
    OnTableOptions(
        [](DialogDriver& options) {
            options.ClickItem(IDC_OPT_LIST, 0);
            options.Click(IDC_OPT_USE);
            // Switching tabs after the edit is the point here: it must not write the first tab's
            // changes to the table before OK.
            options.Press('K', {VK_MENU});
            options.Click(IDCANCEL);
        },
        IDCANCEL);
    EXPECT_EQ(Orders().options, "pctfree 20");
    EXPECT_FALSE(MdlIsModified(Root()));
}

TEST_F(OptionsDialogs, ATablespaceChoosesAStorageThatItsQuestionMarkAdds) {
    PdmSetDbmsDefinition(Root(), ShippedDefinition("DB2.DEF"));
    OnDialog([&](DialogDriver& tablespaces) {
        EXPECT_EQ(tablespaces.Column(IDC_SPACES_GRID, 0), Texts{"USERS"});
        tablespaces.Click(IDC_NEW);
        tablespaces.TypeInCell(IDC_SPACES_GRID, 0, 1, "DATA");
        tablespaces.ClickItem(IDC_OPT_LIST, kUsingStogroup);
        // The model has no storage yet, so there is nothing to choose until the dialog behind the
        // button adds one.
        EXPECT_TRUE(tablespaces.Items(IDC_OPT_CHOICE).empty());
        OnDialog([](DialogDriver& storages) {
            // Without a row there is nothing whose options could be edited; the button is enabled
            // once New has added one.
            EXPECT_FALSE(storages.IsEnabled(IDC_OPT_MODIFY));
            storages.Click(IDC_NEW);
            storages.TypeInCell(IDC_SPACES_GRID, 0, 0, "SG1");
            storages.ClickItem(IDC_OPT_LIST, 0);
            storages.SetText(IDC_OPT_VALUE, "(VOL1, VOL2)");
            storages.Click(IDC_OPT_USE);
            storages.Screenshot("options_storages");
            storages.Click(IDOK);
        });
        tablespaces.Click(IDC_OPT_CHOOSE);
        EXPECT_EQ(tablespaces.Items(IDC_OPT_CHOICE), Texts{"SG1"});
        // Here the list was empty before, so the storage just added is also the one selected, and
        // Use can be ticked directly.
        EXPECT_EQ(tablespaces.Text(IDC_OPT_CHOICE), "SG1");
        tablespaces.Click(IDC_OPT_USE);
        tablespaces.Screenshot("options_tablespaces");
        tablespaces.Click(IDOK);
    });
    EXPECT_TRUE(OptOpenTablespacesDialog(nullptr, Root()));
    const PdmStorage* storage = MdlFindObjectByCode<PdmStorage>(Root(), "SG1");
    // Only one text was typed for the row, and it serves as both: the object is found by it as its
    // code and has it as its name.
    const PdmTablespace* tablespace = MdlFindObjectByCode<PdmTablespace>(Root(), "DATA");
    ASSERT_TRUE(storage && tablespace);
    EXPECT_EQ(storage->options, "volumes (VOL1, VOL2)");
    EXPECT_EQ(tablespace->options, "using stogroup SG1");
    EXPECT_EQ(tablespace->Name(), "DATA");
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(OptionsDialogs, DeletingTheLastRowEmptiesTheOptionsAndCancelAsksFirst) {
    PdmSetDbmsDefinition(Root(), ShippedDefinition("DB2.DEF"));
    OnDialog([&](DialogDriver& storages) {
        storages.Click(IDC_NEW);
        storages.TypeInCell(IDC_SPACES_GRID, 0, 0, "SG1");
        storages.ClickItem(IDC_OPT_LIST, 0);
        EXPECT_TRUE(storages.IsEnabled(IDC_OPT_MODIFY));
        // Takes away the only row, so the options beside the grid have no object left. Their list,
        // name and buttons must be emptied or disabled with it.
        storages.Click(IDC_DELETE);
        EXPECT_TRUE(storages.Items(IDC_OPT_CHOICE).empty());
        EXPECT_EQ(storages.Text(IDC_OPT_NAME), "");
        EXPECT_FALSE(storages.IsEnabled(IDC_OPT_MODIFY) || storages.IsEnabled(IDC_OPT_VALUE));
        // No keeps the dialog open with its changes, which is why Cancel can be clicked a second
        // time. Yes then gives them up.
        Answer(MsgAnswer::No);
        storages.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
        Answer(MsgAnswer::Yes);
        storages.Click(IDCANCEL);
        TakeBoxes();
    });
    EXPECT_FALSE(OptOpenStoragesDialog(nullptr, Root()));
    EXPECT_TRUE(MdlListOfClass<PdmStorage>(Root()).empty());
}

TEST_F(OptionsDialogs, CancelAsksAboutOptionsEditedInTheCurrentRow) {
    PdmSetDbmsDefinition(Root(), ShippedDefinition("DB2.DEF"));
    const PdmTablespace& users = *MdlFindObjectByCode<PdmTablespace>(Root(), "USERS");
    // A copy of the text, to compare with after the dialog has worked on the same tablespace.
    const std::string before(users.options);
    OnDialog([&](DialogDriver& tablespaces) {
        tablespaces.ClickItem(IDC_OPT_LIST, 0);
        tablespaces.SetText(IDC_OPT_VALUE, "DB1");
        // The row is not left after this edit, so the change is still only in the options part.
        // Cancel has to count it as a change all the same.
        tablespaces.Click(IDC_OPT_USE);
        Answer(MsgAnswer::No);
        tablespaces.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
        Answer(MsgAnswer::Yes);
        tablespaces.Click(IDCANCEL);
        TakeBoxes();
    });
    EXPECT_FALSE(OptOpenTablespacesDialog(nullptr, Root()));
    EXPECT_EQ(users.options, before);
    EXPECT_FALSE(MdlIsModified(Root()));
}

}  // namespace
}  // namespace qv
