/*
 * Checks how attribute values come back as booleans and numbers, how over-long names are stored
 * and found again, how text outside quotes is lowered and how data types fall into classes. The
 * first two tests work on the fixture's model, which has one column, the attribute KF_Flag and a
 * constant for it. They write through one call and judge the outcome by reading back or by looking
 * into the set. The last two need no model.
 */
#include "engine/devtool/attributes.h"
#include "engine/pdm/attributes.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

class KfAttributesTest : public HostTest {
protected:
    KfAttributesTest() {
        ExaAttribute& flag = ExaNewDef(set);
        flag.objectType = PdmColumn::kClass.id;
        flag.name = "KF_Flag";
        flag.type = "(Boolean)";
        ExaConstant& yes = ExaNewConstant(set);
        yes.name = "Always";
        yes.type = "(Boolean)";
        yes.value = "Oui";
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    // Members are initialised in the order they are declared, so db has to stay above set and
    // column, which are both made from its model.
    PdmColumn& column = [this]() -> PdmColumn& {
        db.Table("T").Column("C");
        return db.Column("T", "C");
    }();
};

TEST_F(KfAttributesTest, BooleansAndNumbersKeepTheirFallbackUnlessTheTextSaysOtherwise) {
    // "maybe" says nothing and keeps either fallback. "oUi" and "Always" match the fixture's
    // constant by value and by name, the value without regard to case.
    const std::tuple<std::string_view, bool, bool> cases[] = {
        {"maybe", true, true}, {"maybe", false, false}, {"non", true, false},
        {"oUi", false, true},  {"Always", false, true}, {"0", true, false},
    };
    for (const auto& [value, fallback, expected] : cases) {
        ASSERT_TRUE(ExaSetValueText(set, column, "KF_Flag", value, ExaExpand::No));
        EXPECT_EQ(KfGetAttrBool(set, column, "KF_Flag", fallback), expected) << value << fallback;
    }
    EXPECT_TRUE(KfGetAttrBool(set, column, "KF_Missing", true));

    // Leading blanks and trailing letters are passed over, so " -12abc" reads as -12. Text without
    // digits gives 0, not the fallback 5, which is kept for an attribute that is not defined.
    for (const auto& [value, expected] : {std::pair{" -12abc", -12}, {"abc", 0}, {"7", 7}}) {
        ASSERT_TRUE(ExaSetValueText(set, column, "KF_Flag", value, ExaExpand::No));
        EXPECT_EQ(KfGetAttrInt(set, column, "KF_Flag", 5), expected) << value;
    }
    EXPECT_EQ(KfGetAttrInt(set, column, "KF_Missing", 5), 5);
}

// A catalog or repository name of more than 30 characters would otherwise make another record at every run.
TEST_F(KfAttributesTest, LongNamesFindTheRecordsThatTheyMade) {
    const std::string name(40, 'n');
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(KfSetConstantValue(set, "v", name, "(KF_Format_and_more_than_twenty)"));
        ASSERT_TRUE(KfDefineAttribute(set, StrCat("SW_", name), PdmColumn::kClass.id, "List", "label"));
    }
    // The 40 letters were cut to 30 on storing, and the second run found that record. The two
    // definitions are KF_Flag and the one made here.
    EXPECT_EQ(std::ranges::count_if(set.constants, [](const ExaConstant& c) { return c.name.size() == 30; }), 1);
    EXPECT_EQ(set.definitions.size(), 2U);

    // The flag is cleared first, so that what follows shows whether writing the same value "v"
    // again counts as a change.
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(KfSetConstantValue(set, "v", name, "(KF_Format_and_more_than_twenty)"));
    EXPECT_FALSE(MdlIsModified(db.Model()));
    ASSERT_TRUE(KfSetConstantValue(set, "w", name, "(KF_Format_and_more_than_twenty)"));
    EXPECT_TRUE(MdlIsModified(db.Model()));
}

TEST_F(KfAttributesTest, LowerCasingSparesQuotedStretches) {
    // A quote of the other kind inside a stretch does not end it, so only the M and the X change.
    EXPECT_EQ(KfLowerOutsideQuotes(R"(My."Tab'LE" 'It"S' X)"), R"(my."Tab'LE" 'It"S' x)");
}

TEST_F(KfAttributesTest, DataTypesFallIntoTheToolsClasses) {
    const DbmDefinition definition = ShippedDefinition("SQLITE.DEF");
    const std::pair<std::string_view, KfTypeClass> cases[] = {
        {"INTEGER", KfTypeClass::Number},
        {"varchar(20)", KfTypeClass::Other},
        {"DATE", KfTypeClass::Date},
        {"", KfTypeClass::Other},
    };
    for (const auto& [type, expected] : cases) EXPECT_EQ(KfClassifyDataType(definition, type), expected) << type;
}

}  // namespace
}  // namespace qv
