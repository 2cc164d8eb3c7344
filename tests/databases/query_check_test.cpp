// Verify SQL Syntax of the query editor on the real servers: the view's query, misspelt ones, and texts that would
// change the database if they ran, which they must not.
#include "engine/dbaccess/query_check.h"
#include "engine/pdm/query_pages.h"
#include "engine/pdm/view_tables.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr int32_t kCorrect = 5112;
constexpr int32_t kIncorrect = 5151;
constexpr int32_t kDriverMessage = 0;

class QueryCheck : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    QueryCheck() {
        for (const std::string_view sql :
             {"create table CUSTOMER (ID int primary key, NAME varchar(30))",
              "create table ORDERS (NUM int primary key, ID int references CUSTOMER (ID))",
              "insert into CUSTOMER values (1, 'Ann')", "insert into ORDERS values (7, 1)"}) {
            EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
        }
        desk.db.Table("CUSTOMER").Key("ID").Column("NAME");
        desk.db.Table("ORDERS").Key("NUM");
        PdmReference& reference = desk.db.Reference("CUSTOMER", "ORDERS");
        view = &PdmVwCreateInDiagram(desk.document, ObjList<>{reference.Parent(), reference.Child(), &reference});
    }

    // What the database holds, which no check may change.
    std::string Contents() {
        return database.Query("select ID, NAME from CUSTOMER") + "|" + database.Query("select NUM, ID from ORDERS");
    }

    // The boxes shown, with the driver's message as 0.
    BoxIds Verify(std::string_view sql) {
        static_cast<void>(OdbVerifyQuery(database.connection, sql));
        return TakeBoxes();
    }

    TestDatabase database{GetParam()};
    PdmDesk desk;
    PdmView* view = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, QueryCheck, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(QueryCheck, TakesTheViewsQueryAndGivesTheDriversMessageForAFault) {
    const std::string query = QryVerifyText(view->query);
    EXPECT_EQ(StrSqueezeBlanks(query),
              "select CUSTOMER.ID, CUSTOMER.NAME, ORDERS.NUM from CUSTOMER, ORDERS where CUSTOMER.ID = ORDERS.ID");
    EXPECT_EQ(Verify(query), BoxIds{kCorrect});
    EXPECT_TRUE(OdbVerifyQuery(database.connection, query));
    EXPECT_EQ(TakeBoxes(), BoxIds{kCorrect});

    const std::pair<std::string, std::string_view> faults[] = {
        {StrReplaceAll(query, "CUSTOMER.NAME", "CUSTOMER.NAMX"), "NAMX"},
        {StrReplaceAll(query, "from", "frum"), ""},
    };
    for (const auto& [fault, named] : faults) {
        EXPECT_EQ(Verify(fault), (BoxIds{kDriverMessage, kIncorrect})) << fault;
        const std::string messages = host.messages.boxes.at(host.messages.boxes.size() - 2).text;
        EXPECT_NE(StrToLower(messages).find(StrToLower(named)), std::string::npos) << messages;
    }
    // PostgreSQL's server finds the fault; the other drivers take the text and describe no result.
    const BoxIds noQuery = Verify("nothing like a query");
    EXPECT_EQ(noQuery, (GetParam() == Dbms::PostgreSQL ? BoxIds{kDriverMessage, kIncorrect} : BoxIds{kIncorrect}));
}

// Each would change the database if it ran. Whatever a driver says of the last two, the rows and tables stay.
TEST_P(QueryCheck, RunsNothing) {
    const std::string before = Contents();
    ASSERT_EQ(before, "1,Ann|7,1");
    const std::pair<std::string_view, bool> texts[] = {
        {"insert into CUSTOMER values (2, 'Bob')", true},
        {"delete from ORDERS", true},
        {"update CUSTOMER set NAME = 'Eve'", true},
        {"drop table ORDERS", true},
        {"select NUM from ORDERS; drop table ORDERS", false},
        {"with made as (insert into CUSTOMER values (3, 'Cy') returning ID) select ID from made", false},
    };
    for (const auto& [text, noSelect] : texts) {
        const BoxIds boxes = Verify(text);
        ASSERT_FALSE(boxes.empty()) << text;
        if (noSelect) EXPECT_EQ(boxes, BoxIds{kIncorrect}) << text;
        EXPECT_EQ(Contents(), before) << text;
    }
}

}  // namespace
}  // namespace qv
