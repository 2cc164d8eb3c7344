/*
 * Checks how the question about the selected objects turns a diagram selection into marks on the
 * tables. The fixture builds three tables with symbols and an attribute set; the tests select
 * symbols, script the dialog and call AgnAskSelection. The outcome is then read from the selection
 * mode on the model and the mark on each table.
 */
#include "windows/appgen/selection.h"

#include "engine/appgen/attribute_names.h"
#include "engine/devtool/attributes.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/placement.h"
#include "support/pdm_document.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class AgnSelection : public DialogTest, protected PdmDesk {
protected:
    // The members below are initialised before this body runs, so the tables exist when their
    // symbols are placed. The modified flag is cleared last; a flag found set later comes from the
    // test itself.
    AgnSelection() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Reference("CUSTOMER", "ORDERS");
        PdmPlaceMissingSymbols(document);
        MdlSetModified(db.Model(), false);
    }

    void Select(const PdmTable& table) { SymSelect(*ObjFindSymbol(table, document.model)); }
    // The false passed here is not what an unmarked table yields: the last test reads true for
    // tables that nobody marked.
    bool Marked(const PdmTable& table) const { return KfGetAttrBool(set, table, text::kAgnAttrMarked.wording, false); }
    int32_t Mode() const { return KfGetAttrInt(set, db.Model(), text::kAgnAttrSelectionMode.wording, 0); }

    ExaAttributeSet& set = ExaCreatePdmSet(document.Root());
    PdmTable& customer = db.Table("CUSTOMER").Key("ID");
    PdmTable& orders = db.Table("ORDERS").Key("NUM");
    PdmTable& item = db.Table("ITEM").Key("NUM");
};

TEST_F(AgnSelection, AsksNothingWithoutSelectedObjects) {
    EXPECT_EQ(AgnCountSelectedObjects(document), 0);
    EXPECT_TRUE(AgnAskSelection(nullptr, document, document.Root()));
    EXPECT_EQ(Mode(), 0);
}

TEST_F(AgnSelection, TheSelectedObjectsBecomeTheMarkedOnes) {
    Select(orders);
    Select(item);
    ASSERT_EQ(AgnCountSelectedObjects(document), 2);
    // The handler is queued first, since AgnAskSelection returns only after the dialog has closed.
    OnDialog([](DialogDriver& question) {
        EXPECT_EQ(question.Text(IDC_AGN_SELECTION_PREVIOUS), "On &All Objects");
        EXPECT_TRUE(question.IsChecked(IDC_AGN_SELECTION_DIAGRAM));
        question.Screenshot("agn_selection");
        question.Click(IDOK);
    });
    EXPECT_TRUE(AgnAskSelection(nullptr, document, document.Root()));
    EXPECT_EQ(Mode(), 3);
    EXPECT_FALSE(Marked(customer));
    EXPECT_TRUE(Marked(orders));
    EXPECT_TRUE(Marked(item));
    EXPECT_TRUE(MdlIsModified(db.Model()));
}

TEST_F(AgnSelection, ThePreviousSelectionOrCancelLeavesTheMarksAlone) {
    // With mode 1 stored, the button for the previous selection reads kAgnPreviousFilter; with no
    // mode stored it reads "On &All Objects".
    ASSERT_TRUE(KfSetAttrInt(set, db.Model(), text::kAgnAttrSelectionMode.wording, 1));
    Select(orders);
    OnDialog([](DialogDriver& question) {
        EXPECT_EQ(question.Text(IDC_AGN_SELECTION_PREVIOUS), text::kAgnPreviousFilter);
        question.Click(IDC_AGN_SELECTION_PREVIOUS);
        question.Click(IDOK);
    });
    EXPECT_TRUE(AgnAskSelection(nullptr, document, document.Root()));
    OnDialog([](DialogDriver& question) { question.Click(IDCANCEL); });
    EXPECT_FALSE(AgnAskSelection(nullptr, document, document.Root()));
    // Neither the OK on the previous selection nor the Cancel wrote mode 3, although orders was
    // selected both times.
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(Marked(customer)) << "unmarked objects keep the default";
    EXPECT_TRUE(Marked(item));
}

}  // namespace
}  // namespace qv
