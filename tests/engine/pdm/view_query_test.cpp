/*
 * Checks the operations that keep a view's query in step with the model, on the CUSTOMER and
 * ORDERS tables of the shared fixture. A query is built or parsed, changed, and compared as one
 * line of text. The last test leaves queries aside and passes attribute values from a domain to
 * its columns and back.
 */
#include "engine/pdm/view_query.h"

#include "engine/pdm/attributes.h"
#include "engine/pdm/model.h"
#include "engine/pdm/two_tables.h"

namespace qv {
namespace {

TEST_F(TwoTablesTest, DefaultQueryJoinsThem) {
    const QryStream query = QryDefaultQuery(objects);
    // ORDERS.ID is not selected, since the join makes it equal to CUSTOMER.ID.
    EXPECT_EQ(Line(query),
              "select CUSTOMER.ID, CUSTOMER.NAME, ORDERS.NO from CUSTOMER, ORDERS where CUSTOMER.ID = ORDERS.ID");
    // The sides may be swapped, in any case and with an owner in front; the next condition pairs
    // NO with ID, which the reference does not join.
    EXPECT_TRUE(QryIsJoinCondition(objects, query, {"", "orders.id", "=", "dbo.CUSTOMER.ID"}));
    EXPECT_FALSE(QryIsJoinCondition(objects, query, {"", "NO", "=", "ID"}));
}

TEST_F(TwoTablesTest, NamesFollowTheirAliases) {
    QryStream query =
        QryParseSelectText("select CUSTOMER.NAME n from CUSTOMER, ORDERS where CUSTOMER.ID = ORDERS.ID order by n");
    // Each step starts from the query the last one left, so C becomes K and then the table's own
    // code again.
    const std::tuple<std::string, std::string, std::string_view> steps[] = {
        {"C", "n", "select C.NAME n from CUSTOMER C, ORDERS where C.ID = ORDERS.ID order by n"},
        {"C", "m", "select C.NAME m from CUSTOMER C, ORDERS where C.ID = ORDERS.ID order by m"},
        {"K", "m", "select K.NAME m from CUSTOMER K, ORDERS where K.ID = ORDERS.ID order by m"},
        {"", "m", "select CUSTOMER.NAME m from CUSTOMER, ORDERS where CUSTOMER.ID = ORDERS.ID order by m"}};
    for (const auto& [tableAlias, columnAlias, expected] : steps) {
        // Taken before the aliases change: the rewriting needs the old names to find what to
        // replace.
        const QryStream before = query;
        query.fromItems[0].alias = tableAlias;
        query.selectItems[0].alias = columnAlias;
        QryRewriteNames(objects, before, query);
        EXPECT_EQ(Line(query), expected);
    }
}

TEST_F(TwoTablesTest, RebuildingFromKeepsSelfJoinsAndForeignItems) {
    // Known to the model but not in objects, so it is dropped from the query, whereas dual,
    // unknown to the model, stays at the end. Both ORDERS aliases stay and the absent CUSTOMER is
    // added.
    Table("GONE", {});
    QryStream query = QryParseSelectText("select 1 from dual, ORDERS a, GONE, ORDERS b");
    EXPECT_FALSE(QryRebuildFromItems(query, {}));
    EXPECT_TRUE(QryRebuildFromItems(query, objects));
    EXPECT_EQ(Line(query), "select 1 from CUSTOMER, ORDERS a, ORDERS b, dual");
}

TEST_F(TwoTablesTest, AttributeValuesPassBetweenADomainAndItsColumns) {
    ExaAttributeSet& set = ExaCreatePdmSet(*model);
    ExaAttribute& mask = ExaNewDef(set);
    mask.objectType = PdmDomain::kClass.id;
    mask.name = "Mask";
    // The attribute is defined for domains alone; this gives columns a matching definition,
    // without which they could not hold a Mask.
    ExaMirrorColumnDomainDefs(*model);
    PdmDomain& domain = PdmCreateDomain(*model);
    PdmColumn& first = *customer.FindColumn("ID");
    PdmColumn& second = *orders.FindColumn("ID");
    first.domain = second.domain = &domain;
    const auto maskOf = [&](const ObjHeader& object) { return ExaGetValueText(set, object, "Mask", ExaExpand::No); };

    ExaSetValueText(set, domain, "Mask", "999", ExaExpand::No);
    // The first call is refused and returns false, the second is accepted.
    Answer({MsgAnswer::No, MsgAnswer::Yes});
    EXPECT_FALSE(ExaPropagateDomainValues(domain, true));
    EXPECT_TRUE(ExaPropagateDomainValues(domain, true));
    EXPECT_EQ(maskOf(second), "999");
    EXPECT_EQ(maskOf(*orders.FindColumn("NO")), "");

    // While only the first column holds "000" the two disagree and the domain keeps "999"; once
    // the second holds it too, the domain takes "000".
    for (const auto& [column, expected] : {std::pair{&first, "999"}, {&second, "000"}}) {
        ExaSetValueText(set, *column, "Mask", "000", ExaExpand::No);
        ExaDomainValuesFromColumns(*model);
        EXPECT_EQ(maskOf(domain), expected);
    }
}

}  // namespace
}  // namespace qv
