/*
 * Plays a user at the dialogs that edit attribute definitions, constants, values and the default
 * file, then checks what reached the attribute set. OnDialog only queues a script; the script runs
 * when the Exa... call below it opens the dialog, so the checks after that call see the finished
 * result. Answers to message boxes, and scripts for dialogs opened from within a script, must
 * likewise be queued before the step that raises them. TakeBoxes hands over the ids of the boxes
 * shown since it was last called, which is why the order of the checks matters.
 */
#include "windows/exattr/dialogs.h"

#include "engine/core/settings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_document.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/app_state.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
constexpr int32_t kColumns = PdmColumn::kClass.id;
constexpr int32_t kTables = PdmTable::kClass.id;

class ExaDialogTest : public DialogTest, protected PdmDesk {
protected:
    // The member initialisers below have already built the document by the time this body runs, so
    // clearing the flags here makes Modified report only what a test does.
    ExaDialogTest() { MdlSetModifiedTree(document.Root(), false); }

    // Static because it runs while the members are still being initialised. ORDERS is made before
    // CUSTOMER, so a list that shows CUSTOMER first has been sorted.
    static PdmColumn& Build(PdmBuilder& db) {
        db.Table("ORDERS").Key("NUM").Column("DAY", "date");
        db.Table("CUSTOMER").Key("ID");
        return db.Column("ORDERS", "NUM");
    }

    // Writes straight into the set and leaves the modified flag alone; the tests that cancel rely
    // on this when they expect Modified to be false after calling it. The reference is to the
    // definition inside the set, so a test can look at it again once the dialog has closed.
    ExaAttribute& Define(int32_t objectType, std::string_view name, std::string_view type, std::string_view value) {
        ExaAttribute& definition = ExaNewDef(set);
        definition.objectType = objectType;
        definition.name = name;
        definition.type = type;
        definition.label = StrCat("The ", name);
        definition.defaultValue = value;
        return definition;
    }

    ExaConstant& Constant(std::string_view name, std::string_view type, std::string_view value) {
        ExaConstant& constant = ExaNewConstant(set);
        constant.name = name;
        constant.type = type;
        constant.value = value;
        return constant;
    }

    // Reading also resets the whole tree, so a second call tells only of changes made since the
    // first.
    bool Modified() {
        const bool modified = MdlIsModified(document.Root());
        MdlSetModifiedTree(document.Root(), false);
        return modified;
    }

    // Declared before num and initialised in that order, both from the document and builder that
    // the PdmDesk base has already set up.
    ExaAttributeSet& set = ExaCreatePdmSet(document.Root());
    PdmColumn& num = Build(db);
};

TEST_F(ExaDialogTest, DefinitionsRefuseBadTypesAndTakeNewRowsAtOk) {
    Constant("RED", "(Color)", "255 0 0");
    OnDialog([&](DialogDriver& list) {
        EXPECT_EQ(list.Items(IDC_EXA_DEFS_OBJECT_TYPE).size(), 8U);
        // The dialog is opened with type 0 below, so the script picks the object type itself; the
        // new rows are later looked up under kColumns.
        list.Choose(IDC_EXA_DEFS_OBJECT_TYPE, "Column");
        list.Click(IDC_NEW);
        list.TypeInCell(IDC_EXA_DEFS_GRID, 0, 0, "Colour");
        list.SetText(IDC_EXA_DEFS_TYPE, "(color)");
        // Adding a second row first takes over the one being edited. That is when its type gets
        // the constant's spelling: "(color)" was typed and "(Color)" is shown.
        list.Click(IDC_NEW);
        EXPECT_EQ(list.Cell(IDC_EXA_DEFS_GRID, 1, 0), "(Color)");
        EXPECT_TRUE(list.IsShown(IDC_EXA_DEFS_VALUE));
        // Differs from the first row's "Colour" only in case, which is enough to be refused as the
        // same name.
        list.TypeInCell(IDC_EXA_DEFS_GRID, 0, 1, "colour");
        list.SetText(IDC_EXA_DEFS_TYPE, "(String)");
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{26754});
        list.TypeInCell(IDC_EXA_DEFS_GRID, 0, 1, "Size");
        // Each refusal leaves the dialog open on the same row, so the next type can simply be
        // typed over the last. The loop ends with "(KF_Format)" still in the field, and that is
        // the text the final OK takes.
        for (const auto& [type, refusal] : {std::pair{"(Color", 26756}, {"(KF_Format)", 26757}}) {
            list.SetText(IDC_EXA_DEFS_TYPE, type);
            list.Click(IDOK);
            EXPECT_EQ(TakeBoxes(), BoxIds{refusal}) << type;
        }
        list.Screenshot("exattr_definitions");
        // With Ctrl held, the type just refused with 26757 is accepted after a question, and the
        // definition ends up reserved. The hold lasts to the end of the script and so covers the
        // OK click.
        const auto held = AppHoldKeys({.ctrl = true});
        Answer(MsgAnswer::Yes);
        list.Click(IDOK);
    });
    ASSERT_TRUE(ExaOpenDefsDialog(nullptr, set, 0));
    EXPECT_EQ(TakeBoxes(), BoxIds{26720});
    const ExaAttribute* colour = ExaFindDef(set, kColumns, "Colour");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->type, "(Color)");
    const ExaAttribute* size = ExaFindDef(set, kColumns, "Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->type, "(KF_Format)");
    EXPECT_TRUE(size->reserved);
    EXPECT_TRUE(Modified());
}

TEST_F(ExaDialogTest, ANewDataTypeIsConfirmedAndCancelLeavesNothing) {
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_NEW);
        list.TypeInCell(IDC_EXA_DEFS_GRID, 0, 0, "Width");
        list.SetText(IDC_EXA_DEFS_TYPE, "CHAR");
        // No keeps the row from being left and its type unconfirmed, so the next click on New asks
        // 26720 again. Only the Yes that follows lets the second row be added.
        Answer(MsgAnswer::No);
        list.Click(IDC_NEW);
        EXPECT_EQ(TakeBoxes(), BoxIds{26720});
        Answer(MsgAnswer::Yes);
        list.Click(IDC_NEW);
        EXPECT_EQ(TakeBoxes(), BoxIds{26720});
        // Yes to 26025 closes the dialog and drops both rows; the set is still empty afterwards
        // because nothing is written to it before OK.
        Answer(MsgAnswer::Yes);
        list.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
    });
    EXPECT_FALSE(ExaOpenDefsDialog(nullptr, set, kTables));
    EXPECT_TRUE(set.definitions.empty());
    EXPECT_FALSE(Modified());
}

TEST_F(ExaDialogTest, ConstantsRenameTheirReferencesAndReservedOnesKeepTheirNames) {
    // The default refers to the constant by its name, so renaming RED to ROUGE has to rewrite this
    // text as well.
    ExaAttribute& colour = Define(kColumns, "Colour", "(Color)", "RED");
    Constant("RED", "(Color)", "255 0 0").reserved = true;
    ExaSetValueText(set, num, "Colour", "0 0 255", ExaExpand::No);
    OnDialog([&](DialogDriver& list) {
        EXPECT_EQ(list.Column(IDC_EXA_CONSTANTS_GRID, 0), Texts{"RED"});
        list.TypeInCell(IDC_EXA_CONSTANTS_GRID, 0, 0, "ROUGE");
        // Leaving the row is what tests the rename. The constant is reserved, so the new name is
        // refused with 26760 until the same click is made with Ctrl held.
        list.Click(IDC_NEW);
        EXPECT_EQ(TakeBoxes(), BoxIds{26760});
        {
            // The inner block releases Ctrl right after this click, so the steps for BLUE run as
            // ordinary typing.
            const auto held = AppHoldKeys({.ctrl = true});
            list.Click(IDC_NEW);
        }
        list.TypeInCell(IDC_EXA_CONSTANTS_GRID, 0, 1, "BLUE");
        list.SetText(IDC_EXA_CONSTANTS_TYPE, "(Color)");
        list.TypeInCell(IDC_EXA_CONSTANTS_GRID, 2, 1, "0 0 255");
        list.Screenshot("exattr_constants");
        list.Click(IDOK);
    });
    ASSERT_TRUE(ExaOpenConstantsDialog(nullptr, set));
    EXPECT_EQ(colour.defaultValue, "ROUGE");
    EXPECT_EQ(ExaGetConstantValue(set, "BLUE", "(Color)"), "0 0 255");
    EXPECT_TRUE(Modified());
}

TEST_F(ExaDialogTest, AValueThatAConstantHasMayBecomeItsName) {
    Define(kColumns, "Colour", "(Color)", "");
    Define(kColumns, "Note", "(String)", "none");
    Constant("RED", "(Color)", "255 0 0");
    // A second constant of the same type but another value. The chooser must leave it out, hence
    // the count of 1 below.
    Constant("DARK", "(Color)", "0 0 0");
    OnDialog([&](DialogDriver& values) {
        // Opened for one given column, the dialog fixes both the object type and the object.
        EXPECT_FALSE(values.IsEnabled(IDC_EXA_VALUES_OBJECT_TYPE));
        EXPECT_FALSE(values.IsEnabled(IDC_EXA_VALUES_OBJECT));
        EXPECT_EQ(values.Items(IDC_EXA_VALUES_OBJECT), Texts{"ORDERS.NUM"});
        EXPECT_EQ(values.Column(IDC_EXA_VALUES_GRID, 0), (Texts{"Colour", "Note"}));
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 0);
        EXPECT_TRUE(values.IsShown(IDC_EXA_VALUES_VALUE_LIST));
        EXPECT_TRUE(values.IsEnabled(IDC_EXA_VALUES_PICK));
        // Nothing is asked while typing. The question comes when the row is left, so the chooser's
        // script and the Yes are queued before the click on row 1.
        values.SetText(IDC_EXA_VALUES_VALUE_LIST, "255 0 0");
        OnDialog([&](DialogDriver& chooser) {
            EXPECT_EQ(chooser.Text(IDC_EXA_CHOOSE_TYPE), "(Color)");
            EXPECT_EQ(LbxGetCount(chooser.Window(), IDC_EXA_CHOOSE_LIST), 1);
            chooser.Screenshot("exattr_choose_constant");
            chooser.Click(IDOK);
        });
        Answer(MsgAnswer::Yes);
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 1);
        EXPECT_EQ(TakeBoxes(), BoxIds{26721});
        EXPECT_FALSE(values.IsEnabled(IDC_EXA_VALUES_PICK));
        values.SetText(IDC_EXA_VALUES_VALUE, "typed");
        // Going back to row 0 stores "typed" in Note's row, and only then does column 3 mark it as
        // differing from its default "none".
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 0);
        EXPECT_EQ(values.Cell(IDC_EXA_VALUES_GRID, 3, 1), "x");
        values.Screenshot("exattr_values");
        values.Click(IDOK);
    });
    ASSERT_TRUE(ExaOpenValuesDialog(nullptr, set, &num));
    // Without expansion the stored text itself comes back: the name RED, not the 255 0 0 that was
    // typed.
    EXPECT_EQ(ExaGetValueText(set, num, "Colour", ExaExpand::No), "RED");
    EXPECT_EQ(ExaGetValueText(set, num, "Note", ExaExpand::No), "typed");
    EXPECT_TRUE(Modified());
}

TEST_F(ExaDialogTest, DefaultsChangedThroughAttributesReachTheUntouchedRows) {
    ExaAttribute& note = Define(kColumns, "Note", "(String)", "none");
    Define(kColumns, "Size", "(Integer)", "1");
    ExaSetValueText(set, num, "Size", "5", ExaExpand::No);
    // Note is left without a value of its own, so anything read for it later can come only from
    // the default.
    note.values.All().clear();
    OnDialog([&](DialogDriver& values) {
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 1);
        // Still pending when the definitions dialog opens on top, so the two dialogs have to get
        // along with unsaved typing in the lower one.
        values.SetText(IDC_EXA_VALUES_VALUE, "7");
        OnDialog([&](DialogDriver& definitions) {
            definitions.ClickCell(IDC_EXA_DEFS_GRID, 0, 0);
            definitions.SetText(IDC_EXA_DEFS_VALUE, "some");
            definitions.Click(IDOK);
        });
        values.Click(IDC_EXA_VALUES_ATTRIBUTES);
        EXPECT_EQ(values.Cell(IDC_EXA_VALUES_GRID, 3, 0), "");
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 1);
        // Drops both the typed 7 and the stored 5, so Size falls back to its default of 1 and no
        // live value remains.
        values.Click(IDC_EXA_VALUES_DEFAULT);
        values.Click(IDOK);
    });
    ASSERT_TRUE(ExaOpenValuesDialog(nullptr, set, &num));
    EXPECT_EQ(ExaGetValueText(set, num, "Note", ExaExpand::No), "some");
    // The value "some" is read through the changed default. Had the dialog written back the rows
    // it showed, Note would now hold a copy and stop following its default.
    EXPECT_FALSE(note.values.HasLive());
    EXPECT_EQ(ExaGetValueText(set, num, "Size", ExaExpand::No), "1");
    EXPECT_FALSE(ExaFindDef(set, kColumns, "Size")->values.HasLive());
}

TEST_F(ExaDialogTest, CancelLeavesTheValuesAsTheyWere) {
    Define(kTables, "Owner", "(String)", "nobody");
    OnDialog([&](DialogDriver& values) {
        // With no object given, the type and the object can be chosen, unlike when the dialog is
        // opened for one column.
        EXPECT_TRUE(values.IsEnabled(IDC_EXA_VALUES_OBJECT_TYPE));
        values.Choose(IDC_EXA_VALUES_OBJECT_TYPE, "Table");
        EXPECT_EQ(values.Items(IDC_EXA_VALUES_OBJECT), (Texts{"CUSTOMER", "ORDERS"}));
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 0);
        values.SetText(IDC_EXA_VALUES_VALUE, "me");
        Answer(MsgAnswer::Yes);
        values.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
    });
    EXPECT_FALSE(ExaOpenValuesDialog(nullptr, set, nullptr));
    EXPECT_FALSE(set.definitions.front().values.HasLive());
    EXPECT_FALSE(Modified());
}

// Rows only looked at are no change, whether they hold a value or the default.
TEST_F(ExaDialogTest, CancelAsksNothingWhenNothingWasTyped) {
    Define(kColumns, "Colour", "(Color)", "");
    Define(kColumns, "Note", "(String)", "none");
    Constant("RED", "(Color)", "255 0 0");
    ExaSetValueText(set, num, "Colour", "RED", ExaExpand::No);
    OnDialog([&](DialogDriver& values) {
        EXPECT_EQ(values.Cell(IDC_EXA_VALUES_GRID, 3, 0), "x");
        // Visiting both rows makes the dialog take each one over in turn, which must not count as
        // a change in either.
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 1);
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 0);
        EXPECT_EQ(values.Cell(IDC_EXA_VALUES_GRID, 3, 0), "x") << "a value other than the default";
        values.Click(IDCANCEL);
    });
    EXPECT_FALSE(ExaOpenValuesDialog(nullptr, set, &num));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(ExaGetValueText(set, num, "Colour", ExaExpand::No), "RED");
    EXPECT_FALSE(ExaFindDef(set, kColumns, "Note")->values.HasLive());
    EXPECT_FALSE(Modified());
}

TEST_F(ExaDialogTest, TheDefaultFileIsCheckedAndOfferedForImport) {
    Constant("RED", "(Color)", "255 0 0");
    ASSERT_TRUE(ExaExportCommand(set, "C:\\WORK\\ATTRS.EXA"));
    // With the constants gone, RED can only come back by way of the exported file.
    set.constants.clear();
    OnDialog([&](DialogDriver& file) {
        file.SetText(IDC_EXA_DEFAULT_PATH, "C:\\WORK\\ATTRS.EXA");
        file.Click(IDC_EXA_DEFAULT_USE);
        file.Screenshot("exattr_default_file");
        Answer(MsgAnswer::Yes);
        file.Click(IDOK);
    });
    EXPECT_TRUE(ExaOpenDefaultFileDialog(nullptr, set));
    // No boxes were taken earlier, so this list covers everything since the test began, the export
    // included.
    EXPECT_EQ(TakeBoxes(), (BoxIds{26729, 26724}));
    EXPECT_EQ(ExaGetConstantValue(set, "RED", "(Color)"), "255 0 0");
    EXPECT_EQ(IniReadAppString("PdmExaDefFile"), "C:\\WORK\\ATTRS.EXA");
    // The fallback is the opposite of what is expected, here and in the second run, so a missing
    // entry cannot pass for a stored one.
    EXPECT_TRUE(IniReadAppBool("PdmExaUseDefFile", false));
    EXPECT_TRUE(Modified());

    OnDialog([&](DialogDriver& file) {
        file.SetText(IDC_EXA_DEFAULT_PATH, "");
        file.Click(IDOK);
    });
    EXPECT_FALSE(ExaOpenDefaultFileDialog(nullptr, set));
    EXPECT_FALSE(IniReadAppBool("PdmExaUseDefFile", true));
}

TEST_F(ExaDialogTest, ADomainsValuesReachItsColumnsAfterOk) {
    // Comes first because this test enters through KitEditAttributeValues and PdmExtensions
    // instead of opening the dialog itself.
    ASSERT_TRUE(ExaRegisterCommands());
    PdmDomain& domain = db.Domain("AMOUNT", "integer");
    db.Table("ORDERS").Column("TOTAL").InDomain(domain);
    // The domain and the column each have a definition named Colour. The value typed for AMOUNT
    // arrives in the column's one, on ORDERS.TOTAL, after Yes to 3120.
    Define(PdmDomain::kClass.id, "Colour", "(Color)", "");
    Define(kColumns, "Colour", "(Color)", "");
    OnDialog([&](DialogDriver& values) {
        EXPECT_EQ(values.Items(IDC_EXA_VALUES_OBJECT), Texts{"AMOUNT"});
        values.ClickCell(IDC_EXA_VALUES_GRID, 0, 0);
        values.SetText(IDC_EXA_VALUES_VALUE, "1 2 3");
        values.Click(IDOK);
    });
    Answer(MsgAnswer::Yes);
    KitEditAttributeValues(nullptr, domain);
    EXPECT_EQ(TakeBoxes(), BoxIds{3120});
    EXPECT_EQ(ExaGetValueText(set, db.Column("ORDERS", "TOTAL"), "Colour", ExaExpand::No), "1 2 3");

    OnDialog([](DialogDriver& values) { values.Click(IDCANCEL); });
    EXPECT_FALSE(PdmExtensions().editAttributeValues(nullptr, db.Table("ORDERS")));
}

TEST_F(ExaDialogTest, TheObjectsListShowsColumnsWithTheirTable) {
    ExaAttribute& colour = Define(kColumns, "Colour", "(Color)", "RED");
    // Makes name and code differ, so that showing codes and showing names give different lists.
    ObjSetName(num, "Number");
    ExaSetValueText(set, num, "Colour", "BLUE", ExaExpand::No);
    ExaSetValueText(set, db.Column("CUSTOMER", "ID"), "Colour", "0 0 0", ExaExpand::No);
    OnDialog([&](DialogDriver& list) {
        EXPECT_EQ(list.Text(IDC_EXA_OBJECTS_TYPE), "Column");
        EXPECT_EQ(list.Text(IDC_EXA_OBJECTS_DEFAULT), "RED");
        // Of the three columns NUM, DAY and ID, only NUM and ID were given values; DAY follows the
        // default and is not listed.
        EXPECT_EQ(LbxGetCount(list.Window(), IDC_EXA_OBJECTS_LIST), 2);
        list.Click(IDC_EXA_OBJECTS_SHOW_CODE);
        list.Screenshot("exattr_objects");
        // Clicked after the code button, so names are the last choice; the check after the dialog
        // shows that this choice outlives it.
        list.Click(IDC_EXA_OBJECTS_SHOW_NAME);
        list.Click(IDOK);
    });
    ExaOpenObjectsList(nullptr, set, colour);
    EXPECT_TRUE(ExaGetDispName());
}

}  // namespace
}  // namespace qv
