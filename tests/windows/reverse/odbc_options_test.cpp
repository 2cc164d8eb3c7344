/*
 * Drives the dialog that picks what to read from a database over its connection, against a small
 * SQLite database filled by the fixture. A test first loads the list of tables into odbc.entries,
 * then runs the dialog on the same odbc object. OK leaves the chosen entries in odbc.selected and
 * the ticked parts in odbc.options, where the test reads them. The list has to be loaded before
 * the dialog runs, since its rows come from those entries.
 */
#include "engine/pdm/model.h"
#include "support/definitions.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "windows/reverse/odbc_dialogs.h"
#include "windows/reverse/odbc_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// The members build on each other: run takes the definition, the model and the prompter, and odbc
// takes run and the connection. Their order of declaration must keep each one below what it refers
// to.
class OdbcOptions : public DialogTest {
protected:
    OdbcOptions() {
        // kfcattbl stands for a catalog table of a tool, which is listed only on request, so three
        // of these four tables show up normally.
        for (const char* table : {"customer", "orders", "kfcattbl", "article"}) {
            EXPECT_TRUE(database.Execute(StrCat("create table ", table, " (id int primary key)")));
        }
        EXPECT_TRUE(database.Execute("create view big_orders as select id from orders"));
    }

    // Clears the old entries first, so that a list does not add to an earlier one. It returns void
    // because ASSERT_TRUE can be used only in such a function.
    void List(bool ctrlDown) {
        odbc.entries.clear();
        ASSERT_TRUE(RevLoadTableList(odbc, ctrlDown));
    }

    int Rows(const DialogDriver& dialog) const {
        return static_cast<int>(dialog.Item(IDC_REV_OPT_LIST).Send(LB_GETCOUNT));
    }

    TestDatabase database{Dbms::SQLite};
    DbmDefinition definition = ShippedDefinition("SQLITE.DEF");
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run{definition, *model, prompter};
    RevOdbcRun odbc{run, database.connection};
};

TEST_F(OdbcOptions, ListsTheTablesAllChosenAndCountsWhatIsSelected) {
    List(false);
    OnDialog([&](DialogDriver& dialog) {
        // customer, orders and article; the view is not listed until its box is ticked.
        EXPECT_EQ(Rows(dialog), 3);
        EXPECT_EQ(dialog.Text(IDC_REV_OPT_COUNT), "Tables: 3");
        for (const int id : {IDC_REV_OPT_CHECKS, IDC_REV_OPT_TRIGGERS, IDC_REV_OPT_PROCEDURES}) {
            EXPECT_FALSE(dialog.IsEnabled(id)) << id;
            EXPECT_FALSE(dialog.IsChecked(id)) << id;
        }
        // SQLite's own catalog gives the queries of its views; they are not read unless asked for.
        EXPECT_TRUE(dialog.IsEnabled(IDC_REV_OPT_VIEWS));
        EXPECT_FALSE(dialog.IsChecked(IDC_REV_OPT_VIEWS));
        EXPECT_TRUE(dialog.IsChecked(IDC_REV_OPT_INDEXES) && dialog.IsChecked(IDC_REV_OPT_FOREIGN_KEYS));
        dialog.Screenshot("odbc_options");
        dialog.Click(IDC_REV_OPT_UNSELECT_ALL);
        EXPECT_EQ(dialog.Text(IDC_REV_OPT_COUNT), "Tables: 0");
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Click(IDC_REV_OPT_VIEW);
        // The three tables and big_orders. Changing the kinds refills the list with every row
        // selected, so the count goes from 0 to 4.
        EXPECT_EQ(Rows(dialog), 4);
        EXPECT_EQ(dialog.Text(IDC_REV_OPT_COUNT), "Tables: 4");
        dialog.Click(IDC_REV_OPT_TABLE);
        EXPECT_EQ(Rows(dialog), 1);
        // Tables on again and views off: back to the three tables.
        dialog.Click(IDC_REV_OPT_TABLE);
        dialog.Click(IDC_REV_OPT_VIEW);
        // A plain click selects its row alone: the count falls from 3 to 1, where a toggle would
        // have left 2.
        dialog.ClickItem(IDC_REV_OPT_LIST, 0);
        EXPECT_EQ(dialog.Text(IDC_REV_OPT_COUNT), "Tables: 1");
        dialog.Click(IDC_REV_OPT_INDEXES);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RevRunOptionsDialog(nullptr, odbc));
    ASSERT_EQ(odbc.selected.size(), 1U);
    EXPECT_EQ(odbc.selected[0]->name, "article");  // By name: the first row.
    EXPECT_FALSE(odbc.options.indexes);
    EXPECT_TRUE(odbc.options.primaryKeys);
}

TEST_F(OdbcOptions, TheToolCatalogIsListedOnlyWithCtrlHeld) {
    List(true);
    OnDialog([&](DialogDriver& dialog) {
        // The same three tables and kfcattbl.
        EXPECT_EQ(Rows(dialog), 4);
        dialog.Click(IDC_REV_OPT_SELECT_ALL);
        EXPECT_EQ(dialog.Text(IDC_REV_OPT_COUNT), "Tables: 4");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(RevRunOptionsDialog(nullptr, odbc));
    // The selection is handed over by OK only, so all four rows selected still leave nothing after
    // a cancel.
    EXPECT_TRUE(odbc.selected.empty());
}

}  // namespace
}  // namespace qv
