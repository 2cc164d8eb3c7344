/*
 * Drives the edit styles dialog as a user would and then compares the stored style records, the
 * column that uses a style and the model's modified flag. The fixture stores one list style and
 * one edit mask style; each test registers its dialog handlers, calls Open, which runs them, and
 * checks what was kept. OK must write the edits and Cancel must leave everything as it was.
 */
#include "windows/devtool/edit_styles_dialog.h"

#include "engine/core/strings.h"
#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/edit_style_records.h"
#include "support/pdm_builder.h"
#include "windows/devtool/edit_styles_dialog_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class KfEditStylesDialog : public DialogTest {
protected:
    KfEditStylesDialog() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("CUSTOMER").Key("ID").Column("STATE", "char(1)");
        // Two codes make five records: one for the style itself, then a display text and a data
        // value for each code.
        KfWriteEditStyle(set.styles, {.name = NameText("Yes or no"),
                                      .kind = KfEditStyleKind::List,
                                      .text = KfStyleText("1"),
                                      .codeTable = "Y\tYes\r\nN\tNo"});
        // The second record carries the spin settings: the range 0~0 shows as a minimum of 0 with
        // an empty maximum, and 5 is the increment.
        KfWriteEditStyle(set.styles, {.name = NameText("Amount"),
                                      .kind = KfEditStyleKind::EditMask,
                                      .options = KfBit(KfEditMaskBit::Spin),
                                      .text = KfStyleText("###,##0.00"),
                                      .reserved = KfReservedText("10"),
                                      .fixedText = {KfStyleText("0~0")},
                                      .fixedReserved = {KfReservedText("5")}});
        // Gives the list style a user, so that Where Used is enabled and a rename has a reference
        // to carry along.
        EXPECT_TRUE(ExaSetValueText(set, db.Column("CUSTOMER", "STATE"), "KF_EditCode", "Yes or no", ExaExpand::Yes));
        // Comes last, since the set-up itself changes the model; after this, a set flag can only
        // come from the dialog.
        MdlSetModified(model, false);
    }

    // True when the dialog is closed with OK, false on Cancel. In these tests kind 0 opens on the
    // list page and 90 on the edit mask page.
    bool Open(int32_t kind) { return KfOpenEditStylesDialog(nullptr, model, kind, nullptr, nullptr); }

    std::vector<std::string> Records(std::string_view name) { return KfStyleRecords(set.styles, name); }

    // Declared first because model, and through it set, are references obtained from db.
    PdmBuilder db;
    PdmModel& model = db.Model();
    ExaAttributeSet& set = ExaCreatePdmSet(model);
};

TEST_F(KfEditStylesDialog, AStyleIsAddedWithItsSettingsAndCodeTableAndTheUsedOneRenamed) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_LIST_GRID);
        EXPECT_EQ(dialog.Column(IDC_KF_LIST_GRID, 0), (Texts{"Yes or no"}));
        EXPECT_EQ(dialog.Column(IDC_KF_LIST_CODES, 0), (Texts{"Yes", "No"}));
        EXPECT_EQ(dialog.Text(IDC_KF_LIST_LIMIT), "1");
        EXPECT_TRUE(dialog.IsEnabled(IDC_KF_ES_WHERE_USED));  // the style is used by CUSTOMER.STATE
        dialog.TypeInCell(IDC_KF_LIST_GRID, 0, 0, "Answer");

        dialog.Click(IDC_KF_LIST_ADD);
        // Type names no control, so this relies on Add leaving the new row ready for input.
        dialog.Type("Sizes\r");
        dialog.SetText(IDC_KF_LIST_LIMIT, "3");
        dialog.Choose(IDC_KF_LIST_CASE, "UPPER");
        dialog.Click(IDC_KF_LIST_SORTED);
        dialog.Click(IDC_KF_LIST_ADD_CODE);
        dialog.Type("Small\r");
        dialog.Click(IDC_KF_LIST_ADD_CODE);
        dialog.Type("Large\tL\r");
        // A code typed without a data value takes its display text, so Small is stored as Small,
        // while the tab in the next entry puts L in the second column.
        EXPECT_EQ(dialog.Column(IDC_KF_LIST_CODES, 1), (Texts{"Small", "L"}));
        dialog.Screenshot("kf_edit_styles_list");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(Open(0));
    // Each entry reads as row number, text, then the reserved text after the bar. Row 1 holds the
    // limit of 3, rows 2 and 3 the pair for Small, rows 4 and 5 the pair for Large.
    EXPECT_EQ(Records("Sizes"), (Texts{"1:3|", "2:Small|", "3:Small|", "4:Large|", "5:L|"}));
    EXPECT_EQ(KfFindEditStyleRow(set.styles, "Sizes", 1)->flag,
              2u | KfBit(KfListBit::Sorted) | KfBit(KfListBit::Upper));
    // A rename moves all five records to the new name, and the column's value follows it.
    EXPECT_TRUE(Records("Yes or no").empty());
    EXPECT_EQ(Records("Answer").size(), 5u);
    EXPECT_EQ(ExaGetValueText(set, db.Column("CUSTOMER", "STATE"), "KF_EditCode", ExaExpand::No), "Answer");
    EXPECT_TRUE(ExaFindConstant(set, "Sizes", kKfEditType));
    EXPECT_TRUE(MdlIsModified(model));
}

TEST_F(KfEditStylesDialog, TheEditMaskPageOpensTheSpinOptions) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.FocusedId(), IDOK);
        EXPECT_TRUE(dialog.IsShown(IDC_KF_MASK_GRID));
        EXPECT_FALSE(dialog.IsShown(IDC_KF_LIST_GRID));
        EXPECT_EQ(dialog.Items(IDC_KF_MASK_MASKS).size(), 3u);  // The number masks.
        dialog.ClickItem(IDC_KF_MASK_MASKS, 0);
        // Clicking a mask in the list adds its text to the end of the style's mask instead of
        // replacing it: ###,##0.00 gains #####.
        EXPECT_EQ(dialog.Cell(IDC_KF_MASK_GRID, 2, 0), "###,##0.00#####");
        dialog.Screenshot("kf_edit_styles_mask");
        // Opens the second dialog, whose handler is registered below; OK is clicked here only
        // after that one has closed.
        dialog.Click(IDC_KF_MASK_SPIN_OPTIONS);
        dialog.Click(IDOK);
    });
    OnDialog([&](DialogDriver& spin) {
        EXPECT_EQ(spin.Text(IDC_KF_SPIN_INCREMENT), "5");
        EXPECT_EQ(spin.Text(IDC_KF_SPIN_MINIMUM), "0");
        EXPECT_EQ(spin.Text(IDC_KF_SPIN_MAXIMUM), "");
        // With a minimum of 0, a maximum of -2 is refused: OK shows a box and leaves the dialog
        // open, so the value can be corrected.
        spin.SetText(IDC_KF_SPIN_MAXIMUM, "-2");
        spin.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20505});
        spin.SetText(IDC_KF_SPIN_MAXIMUM, "90");
        spin.Click(IDC_KF_SPIN_ADD_CODE);
        spin.Type("Ten\t10\r");
        spin.Screenshot("kf_spin_options");
        spin.Click(IDOK);
    });
    ASSERT_TRUE(Open(90));
    // The reserved 10 of row 1 survives the mask change, row 2 now holds the range 0~90 with the
    // old increment, and the new code adds rows 3 and 4.
    EXPECT_EQ(Records("Amount"), (Texts{"1:###,##0.00#####|10", "2:0~90|5", "3:Ten|", "4:10|"}));
    // The set-up stored only the Spin bit, so this one comes from adding a code.
    EXPECT_NE(KfFindEditStyleRow(set.styles, "Amount", 1)->flag & KfBit(KfEditMaskBit::SpinCodeTable), 0u);
}

TEST_F(KfEditStylesDialog, CancelLeavesStylesReferencesAndTheModifiedStateAsTheyWere) {
    const std::size_t records = set.styles.editRows.size();
    OnDialog([&](DialogDriver& dialog) {
        // A rename, an addition and a deletion are all pending when Cancel is clicked, and none
        // may reach the stored styles.
        dialog.TypeInCell(IDC_KF_LIST_GRID, 0, 0, "Renamed");
        dialog.Click(IDC_KF_LIST_ADD);
        dialog.Type("New\r");
        dialog.Click(IDC_KF_LIST_DELETE);
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(Open(0));
    EXPECT_EQ(set.styles.editRows.size(), records);
    EXPECT_EQ(Records("Yes or no").size(), 5u);
    // The column must still name the old style, as a rename carried through early would show here.
    EXPECT_EQ(ExaGetValueText(set, db.Column("CUSTOMER", "STATE"), "KF_EditCode", ExaExpand::No), "Yes or no");
    EXPECT_FALSE(MdlIsModified(model));
}

}  // namespace
}  // namespace qv
