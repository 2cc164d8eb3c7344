/*
 * Tests how typed data types are normalized, check parameters held, lists of values read and
 * written, and business rules attached to objects. The first three are tried on plain values; the
 * rules need objects in a model and run on the test host.
 */
#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/data_types.h"
#include "engine/modelkit/value_spec.h"
#include "support/cdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Verdict = NormalizedDataType::Verdict;

TEST(DataTypes, TypedFieldsAreNormalized) {
    // Sizes may stand in the code or in their own fields, and those in the code win: DC8,2 with 10
    // and 3 beside it stays DC 8,2. An empty code gives A10 despite its sizes. For N the precision
    // must be smaller than the length, so N5,4 passes and N5,5 does not.
    const struct {
        DataTypeFields typed;
        Verdict verdict;
        DataTypeFields fields;
        std::string_view display;
    } cases[] = {
        {{"", 3, 1}, Verdict::Standard, {"A", 10}, "A10"},
        {{"dc8,2"}, Verdict::Standard, {"DC", 8, 2}, "DC8,2"},
        {{"DC8,2", 10, 3}, Verdict::Standard, {"DC", 8, 2}, "DC8,2"},
        {{"n", 5, 4}, Verdict::Standard, {"N", 5, 4}, "N5,4"},
        {{"lva"}, Verdict::Standard, {"LVA"}, "LVA"},
        {{"N", 5, 5}, Verdict::PrecisionTooLarge, {"N", 5, 5}, "N5,5"},
        {{"A"}, Verdict::NotStandard, {"A"}, "A"},
        {{"I", 4}, Verdict::NotStandard, {"I", 4}, "I4"},
        {{"A", 8, 2}, Verdict::NotStandard, {"A", 8, 2}, "A8,2"},
        {{"DC8,0"}, Verdict::NotStandard, {"DC8,0"}, "DC8,0"},
        {{"A1x"}, Verdict::NotStandard, {"A1x"}, "A1x"},
        {{"xml(a)", 12}, Verdict::NotStandard, {"xml(a)", 12}, "xml(a)"},
    };
    for (const auto& c : cases) {
        const NormalizedDataType result = CdmNormalizeDataType(c.typed);
        EXPECT_EQ(result.verdict, c.verdict) << c.display;
        EXPECT_EQ(result.fields, c.fields) << c.display;
        EXPECT_EQ(result.display, c.display);
    }
}

TEST(DataTypes, AStandardCodeDropsTheSizesItDoesNotTake) {
    EXPECT_EQ(CdmCheckStdDataType({"i", 4, 2}), DataTypeFields{"i"});
    EXPECT_EQ(CdmCheckStdDataType({"VA", 4, 2}), (DataTypeFields{"VA", 4}));
    // Here the code must come apart from its sizes: VA4 in one piece is not a standard code.
    EXPECT_EQ(CdmCheckStdDataType({"VA4"}), std::nullopt);
    EXPECT_EQ(CdmParseDataType("OLE")->index, 24U);
}

TEST(CheckParameters, AreHeldOnlyOnceSetAndCopiedWithTheirValue) {
    ValueSpec none;
    none.SetCheck(&CheckParameters::minimum, "");
    none.SetChecks(CheckParameters());
    // Addresses are compared on purpose: setting empty values makes no room, and values without
    // checks refer to one shared empty set.
    EXPECT_EQ(&none.Checks(), &ValueSpec().Checks());

    ValueSpec set = none;
    set.EditChecks().minimum = "1";
    ValueSpec copy = set;
    copy.EditChecks().minimum = "2";
    EXPECT_EQ(set.Checks().minimum, "1");
    EXPECT_FALSE(copy == set);
    copy = none;
    EXPECT_TRUE(copy == none);
    EXPECT_EQ(none.Checks().minimum, "");
}

TEST(ListOfValues, IsReadLenientlyAndWrittenBack) {
    // Blanks around a value go, a third field is dropped, the empty line is skipped, and a line
    // that begins with a tab has a label without a value.
    const std::vector<ListedValue> values = ValParseList(" A \t \tFirst\tignored\r\n\r\nB\r\n\tNo value");
    EXPECT_EQ(values, (std::vector<ListedValue>{{"A", "First"}, {"B", ""}, {"", "No value"}}));
    EXPECT_EQ(ValParseList(ValFormatList(values)), values);
}

using BusinessRules = HostTest;

TEST_F(BusinessRules, AttachmentsAreKnownBothWaysAndEndWithEitherSide) {
    CdmBuilder model;
    CdmEntity& client = model.Entity("Client");
    CdmEntity& order = model.Entity("Order");
    CdmRule& first = model.Rule("First");
    // Client stands twice in the list but is attached once, hence the count of 2 below.
    CdmRule& second = model.Rule("Second", {&client, &order, &client});
    RulAttachObject(client, first);
    EXPECT_EQ(RulRulesOf<CdmRule>(client).Pointers(), (std::vector{&first, &second}));
    EXPECT_EQ(second.AttachedObjects().Count(), 2U);

    order.flags.Clear(ObjFlag::New);
    ObjDelete(order);
    // Deleted objects are counted here too, so 1 means that the attachment itself has ended, not
    // that a deleted object is passed over.
    EXPECT_EQ(second.AttachedObjects(Deleted::Include).Count(), 1U);
    ObjDelete(first);
    EXPECT_EQ(RulRulesOf<CdmRule>(client).Pointers(), std::vector{&second});
}

}  // namespace
}  // namespace qv
