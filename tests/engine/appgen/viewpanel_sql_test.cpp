/*
 * Builds select statements for tables and views, adds the conditions that tie a detail to its
 * master, and finds key columns with their types. The fixture makes one reference with a single
 * join and one with a two-column key, and the tests pass these with tables and views to the
 * statement functions. Conditions use arguments :arg1, :arg2 and so on, numbered by join. Where a
 * statement or a key can't be made the result is nullopt, and a missing key is also logged.
 */
#include "engine/appgen/viewpanel_sql.h"

#include <gtest/gtest.h>

#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

class AgnViewPanelSql : public HostTest {
protected:
    bool MakeTables() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("SQLITE.DEF"));
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        db.Table("ORDERS").Key("NUM").Column("CUST").Column("DAY", "date");
        db.Table("P").Key("K1").Key("K2", "date");
        db.Table("C").Key("K1").Key("K2", "date").Column("X");
        db.Table("BARE").Column("X");
        return true;
    }

    PdmBuilder db;
    // Members are initialized in the order they are declared. This one exists to run MakeTables
    // after db is built and before the references below look for their tables.
    const bool made = MakeTables();
    PdmReference& orders = db.Reference("CUSTOMER", "ORDERS", {"CUST"});
    PdmReference& pair = db.Reference("P", "C");
};

TEST_F(AgnViewPanelSql, TableStatementsAndTheirDetailConditions) {
    EXPECT_EQ(AgnTableSelect(db.Table("CUSTOMER")), "select CUSTOMER.ID, CUSTOMER.NAME from CUSTOMER");
    PdmTable& empty = db.Table("EMPTY");
    EXPECT_EQ(AgnTableSelect(empty), std::nullopt);
    // The reference was given no columns, so it joins the whole key of P to the columns of the
    // same names in C.
    EXPECT_EQ(AgnDetailSelect(pair, db.Table("C")), "select C.K1, C.K2, C.X from C where C.K1=:arg1 and C.K2=:arg2");
    EXPECT_EQ(AgnDetailSelect(pair, empty), std::nullopt);
}

TEST_F(AgnViewPanelSql, ViewStatementsTakeTheArgumentsOfTheJoinsTheyShow) {
    const PdmView& plain = db.View("V1", "select o.NUM, o.CUST\r\nfrom ORDERS o", {"ORDERS"});
    // The line break becomes two blanks, one for each character. The detail statement below is put
    // together from the parsed query and has one blank there.
    EXPECT_EQ(AgnViewSelect(plain), "select o.NUM, o.CUST  from ORDERS o");
    EXPECT_EQ(AgnDetailSelect(orders, plain), "select o.NUM, o.CUST from ORDERS o where (o.CUST = :arg1)");

    const PdmView& filtered =
        db.View("V2",
                "select o.NUM, o.CUST from ORDERS o where o.DAY > 0 group by o.CUST having count(*) > 1 "
                "order by o.NUM desc",
                {"ORDERS"});
    // The view's own condition gets brackets, so that an "or" inside it could not take in the
    // added join condition. The new condition has to stand before group by.
    EXPECT_EQ(AgnDetailSelect(orders, filtered),
              "select o.NUM, o.CUST from ORDERS o where ( o.DAY > 0) and (o.CUST = :arg1) group by o.CUST having "
              "count(*) > 1 order by o.NUM desc");

    // Each argument keeps the number of its join: a join the view does not show is skipped, not renumbered.
    const PdmView& second = db.View("V3", "select C.X, C.K2 from C", {"C"});
    EXPECT_EQ(AgnDetailSelect(pair, second), "select C.X, C.K2 from C where (C.K2 = :arg2)");
}

TEST_F(AgnViewPanelSql, SeparatorsStandOnlyBetweenWrittenItems) {
    PdmView& view = db.View("V4", "select 1 from ORDERS", {"ORDERS"});
    view.query.selectItems = {{"", ""}, {"ORDERS.NUM", "N"}, {"ORDERS.DAY", ""}};
    view.query.fromItems = {{"", ""}, {"ORDERS", ""}};
    view.query.groupByItems = {"", "ORDERS.DAY"};
    view.query.orderByItems = {{"", "asc"}, {"ORDERS.DAY", ""}};
    // Each list starts with an empty item, which must leave no comma behind. The view does not
    // show CUST, so there is no where clause either.
    EXPECT_EQ(AgnDetailSelect(orders, view),
              "select ORDERS.NUM N, ORDERS.DAY from ORDERS group by ORDERS.DAY order by ORDERS.DAY");
    PdmReference& joinless = db.Reference("CUSTOMER", "BARE", {});
    // A reference without joins gives no detail statement at all, unlike one whose joins the view
    // just doesn't show.
    EXPECT_EQ(AgnDetailSelect(joinless, view), std::nullopt);
}

TEST_F(AgnViewPanelSql, KeyColumnsBySide) {
    const auto types = [](const std::vector<AgnKeyColumn>& keys) {
        std::vector<KfTypeClass> found;
        for (const AgnKeyColumn& key : keys) found.push_back(key.type);
        return found;
    };
    EXPECT_EQ(types(*AgnTableKeyColumns(db.Table("P"))), (std::vector{KfTypeClass::Number, KfTypeClass::Date}));
    EXPECT_EQ(AgnTableKeyColumns(db.Table("BARE")), std::nullopt);
    EXPECT_TRUE(LogContains("The table BARE has no primary key")) << LogText();

    const PdmView& aliased =
        db.View("V5", "select c.NAME, c.ID, o.NUM from CUSTOMER c, ORDERS o", {"CUSTOMER", "ORDERS"});
    // The view also shows o.NUM, the key of ORDERS, but only the key of CUSTOMER is returned.
    ASSERT_EQ(AgnViewKeys(aliased).size(), 1u);
    EXPECT_EQ(AgnViewKeys(aliased)[0].item->expression, "c.ID");
    EXPECT_EQ(AgnViewKeyColumns(db.View("V6", "select NAME from CUSTOMER", {"CUSTOMER"})), std::nullopt);
    EXPECT_TRUE(LogContains("The view V6 shows no primary key")) << LogText();

    EXPECT_EQ(types(AgnJoinKeyColumns(pair)), (std::vector{KfTypeClass::Number, KfTypeClass::Date}));
    // No joins means an empty list here, not a missing one.
    EXPECT_TRUE(AgnJoinKeyColumns(db.Reference("CUSTOMER", "BARE", {})).empty());
}

}  // namespace
}  // namespace qv
