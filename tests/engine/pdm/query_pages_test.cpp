/*
 * Takes queries through the pages that edit them: each page's rows are filled from a parsed
 * QryStream, collected back and compared with it. The fixture adds a table that no query uses to
 * the two joined ones, so choices taken from the whole model can be told from those taken from a
 * query. The later tests ask which names a page offers, which row a name belongs to, and when a
 * row may be added, changed or removed. The last three need no model and check connectors,
 * operator lists and the verified text.
 */
#include "engine/pdm/query_pages.h"

#include "engine/dbms/definition.h"
#include "engine/pdm/two_tables.h"

namespace qv {
namespace {

class QueryPagesTest : public TwoTablesTest {
protected:
    // Every page filled from the query and collected back, as a page change does.
    static QryStream ThroughThePages(const QryStream& query) {
        // The copy supplies whatever no page carries; collecting then puts each page's rows into
        // it.
        QryStream collected = query;
        for (QryPage page : kQryPages) {
            TblTable rows(QryRowTableColumns(page));
            // Each page is filled from the untouched query, so what an earlier page collected
            // cannot reach a later one.
            QryFillRows(page, query, rows);
            QryCollectRows(page, rows, collected);
        }
        return collected;
    }

    // Tables do not move.
    static const TblTable& Rows(QryPage page, const QryStream& query) {
        // The static vector owns the tables until the program ends, so a returned reference
        // outlives later calls. When the vector grows it moves only the pointers, which lets a
        // test hold the rows of two pages at once.
        static std::vector<std::unique_ptr<TblTable>> kept;
        kept.push_back(std::make_unique<TblTable>(QryRowTableColumns(page)));
        QryFillRows(page, query, *kept.back());
        return *kept.back();
    }

    // Created in the model but left out of objects, and after the base class has made its own
    // tables.
    PdmTable& account = Table("ACCOUNT", {});
};

TEST_F(QueryPagesTest, AwkwardQueriesComeBackTokenForToken) {
    // 41 characters before the digits and 2 after them make 1993, well past the 1024 that the next
    // test finds as a typed length.
    const std::string subquery = "(select max(no) from orders where no in (" + std::string(1950, '1') + "))";
    const std::string alias(40, 'a');
    const std::string cases[] = {
        "select a -- first\r\n, b /* mid  dle */ from t -- last\r\nwhere c = 1",
        "select 'x  y' from t where b = 'p  and  q'",
        "select a from t where a + b = c",
        "select a from t where a between 1 and 10 or b not between 'a  b' and 'z'",
        "select a from t where A + B = 'x  and y'",
        "select a from t where a = " + subquery,
        "select a " + alias + " from t x where ((a = 1) or (b = 2)))",
        "with w as (select 1 from d) select a from t where b union select c from u order by 1",
        "(select a from t) union (select b from u)",
        "select c.NAME n, count(*) from CUSTOMER c group by c.NAME having count(*) > 1 order by n desc, 2",
    };
    for (const std::string& text : cases) {
        const QryStream parsed = QryParseSelectText(text);
        const QryStream collected = ThroughThePages(parsed);
        EXPECT_EQ(collected, parsed) << text;
        const std::string built = QryBuildSelectText(collected);
        // Building may lay the user's text out anew, so the built text is the one that must come
        // back unchanged. Its parse must also equal the first one, or the new layout would have
        // altered the query.
        EXPECT_EQ(QryBuildSelectText(QryParseSelectText(built)), built) << text;
        EXPECT_EQ(QryParseSelectText(built), parsed) << text;
    }
}

TEST_F(QueryPagesTest, RowsHoldTheirWholeTextsAndTheRowFlags) {
    const std::string expression(2000, 'x');
    QryStream query;
    query.selectItems = {{expression, std::string(40, 'a'), 1}};
    query.whereItems = {{"and ((((", "a", "=", expression, "))))))))))))))))))))))))))))))))))))", kQryJoinRow}};
    const TblTable& rows = Rows(QryPage::Where, query);
    // Cell 3 is the right operand, after connector, left operand and operator. All 2000 characters
    // are there, although typing into a column of this page stops at 1024.
    EXPECT_EQ(TblGetText(*rows.records[0], 3), expression);
    EXPECT_EQ(ThroughThePages(query), query);
    EXPECT_EQ(QryPageColumns(QryPage::Where)[1].typedLength, 1024);
}

TEST_F(QueryPagesTest, ChoicesFollowTheAliasesAndFindTheirRows) {
    const QryStream query = QryParseSelectText("select CUSTOMER.NAME, c.id, 2 from CUSTOMER c, ORDERS");
    const std::vector<std::string> choices = QryColumnChoices(QryPage::Columns, objects, query);
    // The tables come in from order and the columns in model order, hence NO before ID. CUSTOMER
    // goes by its alias c, while ORDERS has none and keeps its code.
    EXPECT_EQ(choices, (std::vector<std::string>{"*", "c.*", "c.ID", "c.NAME", "ORDERS.*", "ORDERS.NO", "ORDERS.ID"}));
    // This page offers no stars: neither "*" nor "c.*" comes before the first column.
    EXPECT_EQ(QryColumnChoices(QryPage::Where, objects, query)[0], "c.ID");
    // The list comes from the model, sorted by code: ACCOUNT was created last and stands first.
    EXPECT_EQ(QryTableChoices(*model), (std::vector<std::string>{"ACCOUNT", "CUSTOMER", "ORDERS"}));

    const QryChoiceIndex index(choices, QryPage::Columns, objects, query);
    // Names are resolved before they are compared: CUSTOMER.NAME is c.NAME at 3, "C.*" matches in
    // any case, and a bare NO is found at 5 because only ORDERS has that column. A number names no
    // column and gives -1.
    EXPECT_EQ(index.Find("CUSTOMER.NAME"), 3);
    EXPECT_EQ(index.Find("C.*"), 1);
    EXPECT_EQ(index.Find("NO"), 5);
    EXPECT_EQ(index.Find("2"), -1);
    EXPECT_EQ(index.Chosen(Rows(QryPage::Columns, query), 0),
              (std::vector<bool>{false, false, true, true, false, false, false}));

    const std::vector<std::string> tableChoices = {"CUSTOMER", "ORDERS"};
    const QryChoiceIndex exact(tableChoices, QryPage::Tables, objects, query);
    EXPECT_EQ(exact.Find("ORDERS"), 1);
    // On the Tables page the text must match exactly, case included.
    EXPECT_EQ(exact.Find("orders"), -1);
}

TEST_F(QueryPagesTest, AddAndModifyRefuseEquivalentRows) {
    const QryStream query = QryParseSelectText("select C.NAME, ORDERS.NO from CUSTOMER C, ORDERS");
    const TblTable& rows = Rows(QryPage::Columns, query);
    EXPECT_FALSE(QryMayAddRow(QryPage::Columns, rows, "customer.name", objects, query));
    EXPECT_FALSE(QryMayAddRow(QryPage::Columns, rows, "", objects, query));
    EXPECT_TRUE(QryMayAddRow(QryPage::Columns, rows, "C.ID", objects, query));
    // Row 0 already holds C.NAME, so rewriting it in another case clashes with no other row; the
    // same text in row 1 would repeat row 0.
    EXPECT_TRUE(QryMayModifyRow(QryPage::Columns, rows, 0, "c.name", objects, query));
    EXPECT_FALSE(QryMayModifyRow(QryPage::Columns, rows, 1, "c.name", objects, query));
    // There are only rows 0 and 1. The column c.id is free, so the refusal comes from the row
    // number.
    EXPECT_FALSE(QryMayModifyRow(QryPage::Columns, rows, 2, "c.id", objects, query));

    const TblTable& fromRows = Rows(QryPage::Tables, query);
    // Table names are compared with their case, so "customer" is not the listed CUSTOMER.
    EXPECT_TRUE(QryMayAddRow(QryPage::Tables, fromRows, "customer", objects, query));
    EXPECT_FALSE(QryMayAddRow(QryPage::Tables, fromRows, "ORDERS", objects, query));

    using Action = QryChoiceToggle::Action;
    // Checking a choice adds a row only if none stands for it yet; unchecking one names the row to
    // remove, here 1 for ORDERS.NO.
    EXPECT_EQ(QryToggleChoice(QryPage::Columns, rows, "C.ID", true, objects, query).action, Action::AddRow);
    EXPECT_EQ(QryToggleChoice(QryPage::Columns, rows, "C.NAME", true, objects, query).action, Action::None);
    const QryChoiceToggle removal = QryToggleChoice(QryPage::GroupBy, rows, "ORDERS.NO", false, objects, query);
    EXPECT_EQ(removal.action, Action::RemoveRow);
    EXPECT_EQ(removal.row, 1);
}

TEST(QueryConnector, ChecksAndRebuildsItsWords) {
    struct Case {
        std::string_view connector;
        bool andWord, orWord;
        QryConnectorChecks clicked;
        std::string_view rebuilt;
    };
    // A word counts by its first letters in any case, so "order" reads as "or". Rebuilding
    // replaces the text up to the first blank: "and (" with "or" clicked gives "or (", and "AND(",
    // having no blank, gives "" when neither is clicked. A connector without a word keeps its
    // parentheses behind the new one.
    const Case cases[] = {
        {"", false, false, {true, false}, "and "},     {"and", true, false, {false, true}, "or "},
        {"and (", true, false, {false, true}, "or ("}, {"or ((", false, true, {false, false}, "(("},
        {"order", false, true, {true, false}, "and "}, {"AND(", true, false, {false, false}, ""},
        {"(", false, false, {false, true}, "or ("},
    };
    for (const Case& c : cases) {
        const QryConnectorChecks checks = QryConnectorWords(c.connector);
        EXPECT_EQ(checks.andWord, c.andWord) << c.connector;
        EXPECT_EQ(checks.orWord, c.orWord) << c.connector;
        EXPECT_EQ(QryRebuildConnector(c.connector, c.clicked), c.rebuilt) << c.connector;
    }
}

TEST(QueryOperators, ComeFromTheDefinitionWhenItListsThem) {
    DbmDefinition definition;
    // With no operators of its own, the definition gets the built-in list.
    EXPECT_EQ(QryOperatorChoices(&definition).size(), 29u);
    // The blank line and the final line end add no empty choice.
    definition.operators = "=\r\n\r\n<>\r\nLIKE\r\n";
    EXPECT_EQ(QryOperatorChoices(&definition), (std::vector<std::string>{"=", "<>", "LIKE"}));
}

TEST(QueryVerifyText, KeepsWhatBelongsToTheQuery) {
    // A leading with clause and a trailing union stay, a leading comment goes, and text that is no
    // select comes back as it was.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"with w as (select 1) select a from w union select b from u",
         "with w as (select 1)\nselect a\nfrom w\nunion select b from u"},
        {"/* x */ select a from t", "select a\nfrom t"},
        {"select a from t where b union all select c", "select a\nfrom t\nwhere b\nunion all select c"},
        {"insert into t values (1)", "insert into t values (1)"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PlainLines(QryVerifyText(QryParseSelectText(text))), expected) << text;
    }
}

}  // namespace
}  // namespace qv
