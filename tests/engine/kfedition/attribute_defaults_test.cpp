/*
 * Checks the text helpers that split profile names and turn semicolon lists into one item per line
 * and back, and then the reading and changing of attribute defaults. The list tests are plain
 * calls on text. The last test uses a fixture that gives a fresh model a single definition,
 * "KF_Flag", and its steps build on one another: the default is read, written unchanged, and only
 * then replaced.
 */
#include "engine/devtool/attribute_defaults.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

TEST(KfParseProfileNames, QuotedNamesInOrderOrOneBareName) {
    using Names = std::vector<std::string>;
    const std::pair<std::string_view, Names> cases[] = {
        {"'Sales', 'Stock test'", {"Sales", "Stock test"}},
        {"  Sales  ", {"Sales"}},
        {"", {}},
        {"'Sales', 'broken", {"Sales"}},
    };
    for (const auto& [profiles, names] : cases) EXPECT_EQ(KfParseProfileNames(profiles), names) << profiles;
}

TEST(KfEditLists, AnItemALineAndBackAndTheLimitHolds) {
    EXPECT_EQ(KfListForEdit("a.kfl;b.kfl;"), "a.kfl;\r\nb.kfl;\r\n");
    EXPECT_EQ(KfListFromEdit("a.kfl;\r\nb.kfl;\r\n"), "a.kfl;b.kfl;");
    EXPECT_EQ(KfAppendListItem("a.kfl;", "C:\\Libs\\B.KFL"), "a.kfl;c:\\libs\\b.kfl;");
    // Only three characters are left, while "abc" with its closing semicolon needs four, so the
    // append returns the list unchanged instead of cutting the item.
    const std::string full(kKfMaxListLength - 3, 'x');
    EXPECT_EQ(KfAppendListItem(full, "abc"), full);
}

class KfAttrDefaultsTest : public HostTest {
protected:
    KfAttrDefaultsTest() {
        ExaAttribute& flag = ExaNewDef(set);
        flag.objectType = PdmTable::kClass.id;
        flag.name = "KF_Flag";
        flag.defaultValue = "Non";
        flag.state = {};
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

TEST_F(KfAttrDefaultsTest, DefaultsReadAsValuesAndChangeOnlyWhenTheyDiffer) {
    constexpr int32_t kTable = PdmTable::kClass.id;
    EXPECT_FALSE(KfGetAttrDefaultBool(set, kTable, "KF_Flag", true));
    EXPECT_TRUE(KfGetAttrDefaultBool(set, kTable, "KF_Missing", true));
    EXPECT_FALSE(KfSetAttrDefault(set, PdmView::kClass.id, "KF_Flag", "x"));

    ExaAttribute& flag = *ExaFindDef(set, kTable, "KF_Flag");
    // Writing the value that is already there succeeds but must not mark the definition.
    ASSERT_TRUE(KfSetAttrDefault(set, kTable, "KF_Flag", "Non"));
    EXPECT_FALSE(flag.state.Has(ExaState::Modified));
    ASSERT_TRUE(KfSetAttrDefaultBool(set, kTable, "KF_Flag", true));
    EXPECT_EQ(KfGetAttrDefault(set, kTable, "KF_Flag"), "TRUE");
    EXPECT_TRUE(flag.state.Has(ExaState::Modified));
}

}  // namespace
}  // namespace qv
