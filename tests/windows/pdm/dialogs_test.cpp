/*
 * Drives the dialogs of physical models on a small model of customers and orders, then reads the
 * model back as text, such as "CUSTOMER>ORDERS ID=ID" for a reference and its join. Scripts, picks
 * and message box answers are queued before the call or click that needs them. Several tests run
 * one script twice, ending first in Cancel and then in OK, so the second pass also shows that the
 * first left nothing behind. TakeBoxes hands over the boxes shown so far and forgets them, which
 * lets a script check them step by step.
 */
#include "windows/pdm/dialogs.h"

#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/references.h"
#include "engine/pdm/view_tables.h"
#include "support/pdm_document.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
// Column numbers in the grids that show the name first and the code second.
enum { kName, kCode };

// PdmDesk brings the document and the builder db. As a base class it is complete before the
// constructor below uses them.
class PdmDialogTest : public DialogTest, protected PdmDesk {
protected:
    PdmDialogTest() {
        UseSqlite();
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)").Index("BY_NAME", {"NAME"});
        db.Table("ORDERS").Key("NUM").Column("DAY", "date");
        // Both tables must exist by now. The reference gives ORDERS a foreign key column ID,
        // joined to the key of CUSTOMER, and many tests start from that join.
        reference = &db.Reference("CUSTOMER", "ORDERS");
        PdmPlaceMissingSymbols(document);
        // Clears the marks left by the building itself, so that a modified model afterwards can
        // only come from the dialog under test.
        MdlSetModifiedTree(Root(), false);
    }

    PdmModel& Root() const { return document.Root(); }
    PdmTable& Table(std::string_view code) { return db.Table(code); }
    // Queues a choice in a pick list. The row is captured by value because the script runs after
    // this function has returned.
    void OnPick(int row) {
        OnDialog([row](DialogDriver& picker) {
            picker.ClickItem(IDC_PICK_LIST, row);
            picker.Click(IDOK);
        });
    }

    PdmReference* reference = nullptr;
};

TEST_F(PdmDialogTest, ATableRefusesATakenCodeAndABadRowCount) {
    OnDialog([&](DialogDriver& table) {
        EXPECT_FALSE(table.IsEnabled(IDC_TABLE_TRIGGERS));
        table.SetText(IDC_TABLE_CODE, "CUSTOMER");
        // A refused OK leaves the dialog open, so one script can correct its input and try again:
        // first the code that CUSTOMER already has, then a row count that is no number.
        table.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{26505});
        table.SetText(IDC_TABLE_CODE, "SALE");
        table.SetText(IDC_TABLE_ROWS, "many");
        table.Click(IDOK);
        EXPECT_EQ(TakeBoxes().size(), 1u);
        table.SetText(IDC_TABLE_ROWS, "1200");
        table.Screenshot("pdm_table");
        table.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenTableDialog(nullptr, Root(), Table("ORDERS")));
    EXPECT_EQ(Table("SALE").rowCount, 1200);
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(PdmDialogTest, TheListOfTablesMakesAndHidesSymbols) {
    OnDialog([&](DialogDriver& list) {
        // The first row is CUSTOMER. Taking it off the display only hides its symbol, which can
        // still be found afterwards, whereas the new table gets a symbol that is shown.
        list.Click(IDC_TABLES_DISPLAY);
        EXPECT_EQ(list.Text(IDC_TABLES_ROWS), "");
        list.Click(IDC_NEW);
        list.Type("Product\r");
        list.Screenshot("pdm_table_list");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenTableListDialog(nullptr, document));
    EXPECT_TRUE(ObjIsShownInModel(Table("PRODUCT"), Root()));
    EXPECT_FALSE(ObjIsShownInModel(Table("CUSTOMER"), Root()));
    EXPECT_TRUE(ObjFindSymbol(Table("CUSTOMER"), Root()));
}

TEST_F(PdmDialogTest, KeyColumnsPassTheirChangesToTheChildren) {
    // With this setting on, changes to a primary key are passed on to the tables that refer to it.
    PdmSetAutoMigrFkey(true);
    OnDialog([&](DialogDriver& list) {
        list.TypeInCell(IDC_COLUMNS_GRID, kCode, 0, "CUS_ID");
        list.Click(IDC_NEW);
        list.Type("Region");
        list.Click(IDC_COLUMNS_PRIMARY);
        list.Click(IDC_COLUMNS_MANDATORY);
        EXPECT_TRUE(list.IsChecked(IDC_COLUMNS_MANDATORY));
        list.SetText(IDC_COLUMNS_DOMAIN, "AREA");
        // The model has no domain AREA. The Yes to box 3121 has it created, and the column ends up
        // with a live domain and a data type.
        Answer(MsgAnswer::Yes);
        list.Click(IDC_MOVE_UP);
        EXPECT_EQ(TakeBoxes(), BoxIds{3121});
        list.Screenshot("pdm_columns");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenColumnListDialog(nullptr, Table("CUSTOMER")));
    // Region was added below NAME and moved up one row. In ORDERS the renamed key column is
    // renamed as well, and REGION joins the foreign key as a second column.
    EXPECT_EQ(db.Describe("CUSTOMER"), "CUS_ID<pk> REGION<pk> NAME");
    EXPECT_EQ(PdmDescribe(*reference), "CUSTOMER>ORDERS CUS_ID=CUS_ID REGION=REGION");
    ASSERT_TRUE(db.Column("CUSTOMER", "REGION").LiveDomain());
    EXPECT_FALSE(db.Column("CUSTOMER", "REGION").dataType.empty());

    OnDialog([&](DialogDriver& list) {
        // The current row is the first, CUS_ID. Deleting it in the parent also removes the child's
        // column and its join, so only REGION remains joined.
        list.Click(IDC_DELETE);
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenColumnListDialog(nullptr, Table("CUSTOMER")));
    EXPECT_EQ(Table("ORDERS").FindColumn("CUS_ID"), nullptr);
    EXPECT_EQ(PdmDescribe(*reference), "CUSTOMER>ORDERS REGION=REGION");
}

TEST_F(PdmDialogTest, ADeletedForeignKeyColumnLeavesItsJoinToAnother) {
    db.Table("SHOP").Key("SHOP_ID");
    // Gives ORDERS a second foreign key column, SHOP_ID, to which the join of the deleted column
    // can be moved.
    db.Reference("SHOP", "ORDERS");
    const auto columns = Table("ORDERS").Columns().Pointers();
    // The grid lists the columns in the order of the table, so the position of the column's
    // pointer is also its row.
    const int row = static_cast<int>(std::ranges::find(columns, &db.Column("ORDERS", "ID")) - columns.begin());
    OnDialog([&](DialogDriver& list) {
        list.ClickCell(IDC_COLUMNS_GRID, kName, row);
        // Cancel gives up the first deletion. Yes lets the second go on to the pick list, whose
        // row 0 is SHOP_ID; that is why the pick is queued only between the two clicks.
        Answer({MsgAnswer::Cancel, MsgAnswer::Yes});
        list.Click(IDC_DELETE);
        OnPick(0);
        list.Click(IDC_DELETE);
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenColumnListDialog(nullptr, Table("ORDERS")));
    EXPECT_EQ(TakeBoxes(), (BoxIds{3160, 3160}));
    EXPECT_EQ(PdmDescribe(*reference), "CUSTOMER>ORDERS ID=SHOP_ID");
}

TEST_F(PdmDialogTest, AnIndexTakesColumnsInOrderAndACodeOfItsOwn) {
    OnDialog([&](DialogDriver& indexes) {
        EXPECT_FALSE(indexes.IsEnabled(IDC_INDEX_COLUMN_CREATE));
        indexes.Click(IDC_NEW);
        // BY_NAME belongs to an index of CUSTOMER. It is refused here too, so an index code has to
        // be unique across tables, not just within one.
        indexes.Type("BY_NAME");
        indexes.Click(IDC_INDEX_COLUMN_PICK);
        EXPECT_EQ(TakeBoxes(), BoxIds{26505});
        indexes.TypeInCell(IDC_INDEX_GRID, 0, 0, "BY_DAY");
        // The first NUM and DAY are accepted. The second NUM is already in the index and gives
        // 26505, and NONE is no column of the table and gives 26507.
        for (const char* code : {"NUM", "NUM", "NONE", "DAY"}) {
            indexes.SetText(IDC_INDEX_COLUMN_NAME, code);
            indexes.SetText(IDC_INDEX_COLUMN_CODE, code);
            indexes.Click(IDC_INDEX_COLUMN_CREATE);
        }
        EXPECT_EQ(TakeBoxes(), (BoxIds{26505, 26507}));
        // Acts on the current row, DAY, which then moves above NUM. The index therefore reads DAY
        // NUM and its first column is descending.
        indexes.Click(IDC_INDEX_DESCENDING);
        indexes.Click(IDC_MOVE_UP);
        indexes.Click(IDC_INDEX_PRIMARY);
        // Nobody clicked Unique; marking the index as primary turned it on.
        EXPECT_TRUE(indexes.IsChecked(IDC_INDEX_UNIQUE));
        indexes.Screenshot("pdm_indexes");
        indexes.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenIndexDialog(nullptr, Table("ORDERS")));
    const PdmIndex* index = Table("ORDERS").FindIndex("BY_DAY");
    ASSERT_TRUE(index);
    EXPECT_EQ(StrCat(index->Name(), ": ", PdmCodesOf(index->Columns())), "BY_DAY: DAY NUM");
    EXPECT_FALSE(index->IndexColumns().First()->ascending);
}

// A database's own names, such as reply-to, are codes that the naming rules would not give.
TEST_F(PdmDialogTest, ACodeFromADatabaseStaysWhileItIsNotChanged) {
    db.Table("Order Details").Column("reply-to", "varchar(128)").Column("DAY", "date");
    PdmTable& lines = Table("Order Details");
    OnDialog([&](DialogDriver& table) {
        table.SetText(IDC_TABLE_LABEL, "Lines");
        table.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenTableDialog(nullptr, Root(), lines));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(StrCat(lines.Code(), ": ", lines.label), "Order Details: Lines");

    OnDialog([&](DialogDriver& list) {
        // Changes the row of reply-to without touching its code, so the naming rules have nothing
        // to object to in it.
        list.Click(IDC_COLUMNS_MANDATORY);
        // A code that is typed anew must follow the rules, and day-of brings box 20513. Typing the
        // old DAY again makes the row acceptable.
        list.TypeInCell(IDC_COLUMNS_GRID, kCode, 1, "day-of");
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20513});
        list.TypeInCell(IDC_COLUMNS_GRID, kCode, 1, "DAY");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenColumnListDialog(nullptr, lines));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_TRUE(db.Column("Order Details", "reply-to").mandatory);

    OnDialog([&](DialogDriver& indexes) {
        indexes.Click(IDC_NEW);
        indexes.Type("BY_REPLY");
        // Here the code only looks up an existing column, so its hyphen is no obstacle.
        indexes.SetText(IDC_INDEX_COLUMN_CODE, "reply-to");
        indexes.Click(IDC_INDEX_COLUMN_CREATE);
        indexes.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenIndexDialog(nullptr, lines));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    const PdmIndex* index = lines.FindIndex("BY_REPLY");
    ASSERT_TRUE(index);
    EXPECT_EQ(PdmCodesOf(index->Columns()), "reply-to");
}

// Define works on a stored index, so it first has to store the row just typed. With the unknown
// table NOWHERE that fails with box 26507 and no dialog opens. With CUSTOMER the index is stored,
// and it stays even though both dialogs are cancelled afterwards.
TEST_F(PdmDialogTest, DefineInTheListOfIndexesStoresANewRowFirst) {
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_NEW);
        list.Type("BY_ID\tNOWHERE");
        list.Click(IDC_INDEXES_DEFINE);
        EXPECT_EQ(TakeBoxes(), BoxIds{26507});
        list.TypeInCell(IDC_INDEXES_GRID, 1, list.CurrentRow(IDC_INDEXES_GRID), "CUSTOMER");
        OnDialog([&](DialogDriver& indexes) {
            EXPECT_EQ(indexes.Cell(IDC_INDEX_GRID, 0, indexes.CurrentRow(IDC_INDEX_GRID)), "BY_ID");
            indexes.Click(IDCANCEL);
        });
        list.Click(IDC_INDEXES_DEFINE);
        list.Screenshot("pdm_index_list");
        list.Click(IDCANCEL);
    });
    EXPECT_FALSE(PdmOpenIndexListDialog(nullptr, Root()));
    EXPECT_EQ(PdmCodesOf(Table("CUSTOMER").Indexes()), "BY_NAME BY_ID");
}

TEST_F(PdmDialogTest, CancelTakesBackANewAlternateKeyAndOkAsksAboutTypedColumns) {
    for (const int button : {IDCANCEL, IDOK}) {
        OnDialog([&](DialogDriver& keys) {
            // In the second pass this shows that Cancel took the key of the first pass back.
            EXPECT_EQ(keys.Column(IDC_KEY_GRID, kCode), Texts{});
            keys.Click(IDC_KEY_NEW);
            keys.Type("Per day");
            keys.SetText(IDC_KEY_COLUMN_CODE, "NUM");
            keys.Click(IDC_KEY_COLUMN_CREATE);
            // DAY is typed over the NUM just added, without being applied. OK asks about it with
            // box 26007, and Yes puts DAY in the place of NUM, so the key ends with DAY alone.
            keys.SetText(IDC_KEY_COLUMN_CODE, "DAY");
            keys.Screenshot("pdm_alt_keys");
            Answer(MsgAnswer::Yes);
            keys.Click(button);
        });
        PdmOpenAltKeyDialog(nullptr, Table("ORDERS"));
    }
    // One box for each pass: 26025 asks before Cancel discards the changes, 26007 asks at OK about
    // the typed column.
    EXPECT_EQ(TakeBoxes(), (BoxIds{26025, 26007}));
    ASSERT_TRUE(Table("ORDERS").FindAltKey("PER_DAY"));
    EXPECT_EQ(PdmCodesOf(Table("ORDERS").FindAltKey("PER_DAY")->Columns()), "DAY");
}

TEST_F(PdmDialogTest, ReplacingAJoinMovesTheForeignKeyFlag) {
    for (const int button : {IDCANCEL, IDOK}) {
        // Holds in both passes only if Cancel restored the join that the first pass deleted and
        // replaced.
        EXPECT_EQ(PdmDescribe(*reference), "CUSTOMER>ORDERS ID=ID");
        OnDialog([&](DialogDriver& dialog) {
            dialog.Screenshot("pdm_reference");
            dialog.Click(IDC_DELETE);
            dialog.SetText(IDC_JOIN_CHILD, "DAY");
            // NONE is unknown and gives 26507; NAME lies outside the parent's key and gives 3901;
            // the first ID makes the join, and the second gives 26505 because that join now
            // exists.
            for (const char* parent : {"NONE", "NAME", "ID", "ID"}) {
                dialog.SetText(IDC_JOIN_PARENT, parent);
                dialog.Click(IDC_NEW);
            }
            EXPECT_EQ(TakeBoxes(), (BoxIds{26507, 3901, 26505}));
            if (button == IDCANCEL) Answer(MsgAnswer::Yes);
            dialog.Click(button);
        });
        PdmOpenReferenceDialog(nullptr, Root(), *reference);
        TakeBoxes();
    }
    EXPECT_EQ(PdmDescribe(*reference), "CUSTOMER>ORDERS ID=DAY");
    EXPECT_TRUE(db.Column("ORDERS", "DAY").foreign);
    // The old column stays in the table but is no longer marked as foreign, since no join uses it
    // now.
    EXPECT_FALSE(db.Column("ORDERS", "ID").foreign);
}

TEST_F(PdmDialogTest, AForeignKeyInThePrimaryKeyCannotBeSetToNull) {
    reference->mandatory = false;
    // A primary key column cannot be empty. So the click on Set Null has no effect, the rule stays
    // Restrict, and both the reference and the column become mandatory.
    db.Column("ORDERS", "ID").primary = true;
    OnDialog([&](DialogDriver& dialog) {
        dialog.Click(IDC_UPDATE_CASCADE);
        dialog.Click(IDC_DELETE_SET_NULL);
        dialog.Screenshot("pdm_integrity");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenIntegrityDialog(nullptr, Root(), *reference));
    EXPECT_EQ(reference->updateRule, PdmIntegrityRule::Cascade);
    EXPECT_EQ(reference->deleteRule, PdmIntegrityRule::Restrict);
    EXPECT_TRUE(reference->mandatory && db.Column("ORDERS", "ID").mandatory);
}

TEST_F(PdmDialogTest, CancellingANewReferenceKeepsTheColumnsThatTheChildHad) {
    PdmSetAutoMigrFkey(true);
    // ORDERS already has a DAY of its own and lacks SHELF. The new reference joins the existing
    // DAY and adds SHELF, and Cancel may take back only what was added.
    db.Table("STOCK").Key("DAY").Key("SHELF");
    PdmPlaceMissingSymbols(document);
    const std::string before = db.Describe("ORDERS");
    for (const int button : {IDCANCEL, IDOK}) {
        EXPECT_EQ(db.Describe("ORDERS"), before);
        OnDialog([&](DialogDriver& list) {
            list.Click(IDC_NEW);
            list.Type("Stocked");
            list.SetText(IDC_REFERENCES_PARENT, "STOCK");
            list.Click(IDOK);
            // OK is refused while the new reference has no child table, and the list stays open
            // for the next lines.
            EXPECT_EQ(TakeBoxes(), BoxIds{26527});
            list.SetText(IDC_REFERENCES_CHILD, "ORDERS");
            // Leaves the new row, so its tables have been taken over before the dialog ends in
            // Cancel or OK.
            list.Click(IDC_FIRST_ROW);
            list.Screenshot("pdm_reference_list");
            if (button == IDCANCEL) Answer(MsgAnswer::Yes);
            list.Click(button);
        });
        PdmOpenReferenceListDialog(nullptr, document);
        TakeBoxes();
    }
    const auto* made = MdlFindObjectByCode<PdmReference>(Root(), "STOCKED");
    ASSERT_TRUE(made);
    EXPECT_EQ(PdmDescribe(*made), "STOCK>ORDERS DAY=DAY SHELF=SHELF");
    EXPECT_TRUE(ObjIsShownInModel(*made, Root()));
}

// A row reads its tables when it is first shown. That is reading: only the typed name makes Cancel ask.
TEST_F(PdmDialogTest, ShowingSortingAndFindingReferencesChangesNothing) {
    db.Table("STOCK").Key("DAY");
    db.Reference("STOCK", "ORDERS");
    PdmPlaceMissingSymbols(document);
    const struct {
        int button;
        // A null name means that nothing is typed. Only the third case renames a reference, and
        // only there does Cancel ask, with box 26025.
        const char* name;
        BoxIds boxes;
    } kCases[] = {{IDCANCEL, nullptr, {}}, {IDC_FIND, nullptr, {}}, {IDCANCEL, "Renamed", {26025}}};
    for (const auto& [button, name, boxes] : kCases) {
        OnDialog([&](DialogDriver& list) {
            list.Click(IDC_LAST_ROW);
            EXPECT_EQ(list.Text(IDC_REFERENCES_PARENT), "STOCK");
            list.Click(IDC_SORT_BY_NAME);
            list.Click(IDC_FIRST_ROW);
            OnDialog([](DialogDriver& integrity) { integrity.Click(IDCANCEL); });
            list.Click(IDC_REFERENCES_INTEGRITY);
            if (name) list.TypeInCell(IDC_REFERENCES_GRID, kName, 0, name);
            // An answer is queued only where a box is expected.
            if (!boxes.empty()) Answer(MsgAnswer::Yes);
            list.Click(button);
            EXPECT_EQ(TakeBoxes(), boxes) << button;
        });
        PdmOpenReferenceListDialog(nullptr, document);
    }
}

TEST_F(PdmDialogTest, AViewIsMadeOfTheSelectionAndLosesItsCheckOptionWhenReadOnly) {
    // Selecting the reference alone is enough: the view takes in its two tables as well, which
    // makes 3 objects, and the single join becomes one condition of the query.
    GrpSelect({ObjFindSymbol(*reference, Root())});
    PdmView* view = PdmVwCreateFromSelection(nullptr, document);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objects.Count(), 3u);
    EXPECT_EQ(view->query.whereItems.size(), 1u);
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_VIEW_QUERY_ONLY);
        EXPECT_FALSE(list.IsEnabled(IDC_VIEW_CHECK_OPTION));
        list.Screenshot("pdm_view_list");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmVwOpenListDialog(nullptr, document));
    EXPECT_FALSE(view->updatable || view->withCheckOption);
    OnDialog([&](DialogDriver& dialog) {
        // Updatable has to come first, since the check option is disabled for a view that is read
        // only.
        dialog.Click(IDC_VIEW_UPDATABLE);
        dialog.Click(IDC_VIEW_CHECK_OPTION);
        dialog.Screenshot("pdm_view");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(PdmVwOpenDefinitionDialog(nullptr, document, *view));
    EXPECT_TRUE(view->updatable && view->withCheckOption);

    // The table is found although the text names an owner and writes it in lower case.
    PdmVwSetSql(*view, "select NAME from dbo.customer");
    EXPECT_EQ(PdmCodesOf(view->objects), "CUSTOMER");
    PdmVwSetSql(*view, "select NAME from CUSTOMER, ORDERS, ELSEWHERE");
    // ELSEWHERE is no table of the model and is left out, while the reference between the two
    // known tables is added to them.
    EXPECT_EQ(PdmCodesOf(view->objects), "CUSTOMER ORDERS FK_ORDERS_CUSTOMER");
}

TEST_F(PdmDialogTest, AProcedureKeepsItsTextUntilOk) {
    PdmProcedure& procedure = PdmNamed(PdmCreateProcedure(Root()), "PURGE");
    procedure.body = "old";
    for (const int button : {IDCANCEL, IDOK}) {
        OnDialog([&](DialogDriver& list) {
            // In the second pass this shows that the text typed before Cancel never reached the
            // procedure.
            EXPECT_EQ(list.Text(IDC_PROCEDURES_TEXT), "old");
            list.SetText(IDC_PROCEDURES_TEXT, "new");
            list.Click(IDC_NEW);
            list.Type("Count");
            // Going to the new row and back means that the text typed for PURGE has to survive a
            // change of rows before OK stores it.
            list.Click(IDC_FIRST_ROW);
            EXPECT_FALSE(list.IsEnabled(IDC_PROCEDURES_FUNCTION));
            list.Screenshot("pdm_procedures");
            if (button == IDCANCEL) Answer(MsgAnswer::Yes);
            list.Click(button);
        });
        PdmOpenProceduresDialog(nullptr, Root());
        TakeBoxes();
    }
    EXPECT_EQ(std::string_view(procedure.body), "new");
    // A single COUNT shows that the procedure added in the cancelled pass is gone.
    EXPECT_EQ(PdmCodesOf(MdlListOfClass<PdmProcedure>(Root())), "PURGE COUNT");
}

}  // namespace
}  // namespace qv
