/*
 * Covers the way of a select statement from text to QryStream and back. Parsing sorts the text
 * into clauses and items, building writes them out in a fixed layout, and most tests compare the
 * built text or build it twice to show that it no longer changes. Literals and comments follow the
 * dialect given to the parser. The last tests rename tables inside a parsed query and decide
 * whether a view over it can be updated.
 */
#include "engine/query/query.h"

#include "engine/core/strings.h"

#include "support/test_host.h"

namespace qv {
namespace {

TEST(Query, ParsesEveryClause) {
    QryStream expected;
    expected.leadingText = "with w as (select 1 from d)";
    expected.selectItems = {{"a", "x"}, {"f(b, c)"}, {"b + 1"}, {"c || d", "y"}};
    expected.fromItems = {{"t1", "t"}, {"t2"}};
    // Grouping parentheses go to the edges of a condition: opening ones into the connector,
    // closing ones into the last field, which also takes "(+)". Those in "(a + b) * 2" belong to
    // the operand, and the subquery with its own "and" remains a single operand. Keywords come out
    // in lower case.
    expected.whereItems = {{"(", "t.k", "=", "t2.k", "(+)"},
                           {"or", "t.k", "is null", "", ")"},
                           {"and", "(a + b) * 2", "= any", "(select y from z where p and q)"}};
    // A group by item has no alias, so both words stay in one text.
    expected.groupByItems = {"a b"};
    expected.havingItems = {{"", "count(*)", ">", "1"}};
    expected.orderByItems = {{"a", "desc"}, {"a + b"}};
    const QryStream parsed = QryParseSelectText(
        "with w as (select 1 from d) SELECT a x,f(b, c), b + 1, c || d y FROM t1 t,\r\n t2 WHERE (t.k = t2.k (+) OR "
        "t.k IS NULL) AND "
        "(a + b) * 2 = ANY (select y from z where p and q) GROUP  BY a b having count(*)>1 ORDER BY a DESC, a + b");
    EXPECT_EQ(parsed, expected);
    // The built text is laid out differently from the input but must parse to the same stream.
    EXPECT_EQ(QryParseSelectText(QryBuildSelectText(parsed)), expected);
}

TEST(Query, NeverLosesAToken) {
    // Words inside literals and comments split nothing, and a line comment keeps its line break,
    // or it would swallow what follows. Text that cannot be divided, such as an unclosed literal
    // or a parenthesised union, comes back as it was.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "select\nfrom"},
        {"from t", "select\nfrom t"},
        {"select 'A  from, B' from t where x='1  AND 2'", "select 'A  from, B'\nfrom t\nwhere x = '1  AND 2'"},
        {"select a -- from 'x\n, b from t -- why\nwhere c", "select a -- from 'x\n, b\nfrom t -- why\nwhere c"},
        {"select a from t where b union\n select c from u", "select a\nfrom t\nwhere b\nunion\n select c from u"},
        {"select a from t where a<=>b or j->'k' = 1", "select a\nfrom t\nwhere a<=>b\nor j->'k' = 1"},
        {"select a from t having b group by c", "select a\nfrom t\nhaving b\ngroup by c"},
        {"select 'open from t", "select 'open from t"},
        {"select 1", "select 1"},
        {"(select a from t) union (select b from u)", "(select a from t) union (select b from u)"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string built = QryBuildSelectText(QryParseSelectText(text));
        EXPECT_EQ(PlainLines(built), expected);
        // Building again from the built text must change nothing, or a query would drift each time
        // it was opened and saved.
        EXPECT_EQ(QryBuildSelectText(QryParseSelectText(built)), built);
    }
}

// What is a literal is the dialect's: its blanks, and the words and commas inside it, are its value.
TEST(Query, KeepsTheLiteralsOfItsDialect) {
    const struct {
        const char* alias;
        const char* text;
        const char* expression;  // Of the first select item.
        const char* table;       // The first from item.
    } cases[] = {
        {"POSTGRESQL", "select $$a   b$$ from t", "$$a   b$$", "t"},
        {"POSTGRESQL", "select $q$a,  from$q$ x from t", "$q$a,  from$q$", "t"},
        {"POSTGRESQL", "select E'it\\'s  from' from t", "E'it\\'s  from'", "t"},
        {"MARIADB", "select 'it\\'s  from' from t", "'it\\'s  from'", "t"},
        {"ORACLE V7", "select q'[it's  from]' from t", "q'[it's  from]'", "t"},
    };
    for (const auto& [alias, text, expression, table] : cases) {
        const QryStream query = QryParseSelectText(text, DbmDialectOfAlias(alias));
        // A literal cut at its inner comma or "from" would give more items or another table. The
        // check also guards the [0] accesses below against an empty list.
        const bool one = query.selectItems.size() == 1 && query.fromItems.size() == 1;
        EXPECT_EQ(one ? StrCat(query.selectItems[0].expression, " | ", query.fromItems[0].table) : "<not one item>",
                  StrCat(expression, " | ", table))
            << alias << " " << text;
    }
    // A comment is the dialect's too: MariaDB's "#" ends at its line.
    const QryStream remarked = QryParseSelectText("select a # it's\nfrom t", DbmDialectOfAlias("MARIADB"));
    // Stops the test before the index below. If the apostrophe in the comment opened a literal,
    // the from clause would be lost in it.
    ASSERT_EQ(remarked.fromItems.size(), 1U);
    EXPECT_EQ(remarked.fromItems[0].table, "t");
}

TEST(Query, LeavesOutConditionsWithoutText) {
    QryStream query;
    query.fromItems = {{"t"}};
    // The empty rows at the start and in the middle must leave neither a stray "where" nor a stray
    // "and".
    query.whereItems = {{}, {"", "a", "=", "1"}, {}, {"and", "b"}};
    query.havingItems = {{}, {"", "count(*)", ">", "1"}};
    EXPECT_EQ(PlainLines(QryBuildSelectText(query)), "select\nfrom t\nwhere a = 1\nand b\nhaving count(*) > 1");
}

// A first row that joins with "and" or "or", as one does when the rows above it went, joins nothing.
TEST(Query, TheFirstConditionJoinsNothing) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"and", "where a = 1\nor b"}, {"AND ((", "where (( a = 1\nor b"}, {" or(", "where ( a = 1\nor b"},
        {"Or", "where a = 1\nor b"},  {"andy", "where andy a = 1\nor b"}, {"(", "where ( a = 1\nor b"},
    };
    for (const auto& [connector, expected] : cases) {
        QryStream query;
        query.fromItems = {{"t"}};
        // The empty row comes first, so the tested connector belongs to the first condition with
        // text. "AND ((" loses only its word and keeps "((", while "andy" merely starts like one
        // and stays whole.
        query.whereItems = {{}, {std::string(connector), "a", "=", "1"}, {"or", "b"}};
        query.havingItems = {{"and", "count(*)", ">", "1"}};
        EXPECT_EQ(PlainLines(QryBuildSelectText(query)), StrCat("select\nfrom t\n", expected, "\nhaving count(*) > 1"));
    }
    const std::string_view unjoined = "select a from t where and b";
    // Compared without PlainLines, so even the line layout must be the user's own.
    EXPECT_EQ(QryBuildSelectText(QryParseSelectText(unjoined)), unjoined) << "kept whole, as the user wrote it";
}

TEST(Query, WrapsLongListsAndLeavesOutWhatIsNotWanted) {
    // Two names of 50 characters are too long for one line together, so the list breaks after the
    // comma.
    const std::string name(50, 'n');
    const QryStream query = QryParseSelectText("x select " + name + "," + name + " from t order by a union y");
    // With all three options off, the text before select, the order by and the union are left out.
    EXPECT_EQ(PlainLines(QryBuildSelectText(query, {false, false, false})),
              "select " + name + ", \n" + name + "\nfrom t");
}

TEST(Query, RenamesATable) {
    QryStream query = QryParseSelectText("select dbo.T.a, U.b from t, U where 1 + U.b - x.T.a > T.c");
    QryRenameTableInQuery(query, "T", "N");
    // The select item dbo.T.a is a name by itself and loses its owner, but x.T.a, inside a longer
    // expression, keeps its own. U.b is untouched.
    EXPECT_EQ(PlainLines(QryBuildSelectText(query)), "select N.a, U.b\nfrom N, U\nwhere 1 + U.b - x.N.a > N.c");
    query = QryParseSelectText("select N.a, U.b from N, U where N.a = U.b");
    // Both renamings apply at once. One after the other, N would become U and then N again, and
    // both tables would end up as N.
    const QryTableRenaming swap[] = {{"N", "U"}, {"U", "N"}};
    QryRenameTablesInQuery(query, swap);
    EXPECT_EQ(PlainLines(QryBuildSelectText(query)), "select U.a, N.b\nfrom U, N\nwhere U.a = N.b");
}

// As PostgreSQL (one table) and MariaDB (joins too) were seen to take or refuse a view's check option.
TEST(Query, TellsWhatAServerCanUpdateThrough) {
    // Joins pass unless one table is required, but an outer join fails either way. With one table,
    // at least one item must be a plain column: "A.X + 1" alone fails, while left(A.NAME, 3)
    // beside A.ID passes. Aggregates count only in the query itself, not in a subquery or a
    // literal.
    const struct {
        std::string_view query;
        bool overJoins, oneTable;
    } cases[] = {
        {"select A.ID from A where A.X > 1 order by A.ID", true, true},
        {"select * from A", true, true},
        {"select A.ID, (select max(B.Y) from B) m, 'count(' c from A where A.X in (select count(*) from B)", true,
         true},
        {R"(select "Tom's"."line" from "Tom's")", true, true},
        {"select A.ID, left(A.NAME, 3) from A", true, true},
        {"select A.X + 1 from A", true, false},
        {"select 1 from A", true, false},
        {"select $$x$$, E'y' from A", true, false},
        {"select A.ID, B.Y from A, B where A.ID = B.ID", true, false},
        {"select A.ID from A join B on A.ID = B.ID", true, false},
        {"select A.ID from A left join B on A.ID = B.ID", false, false},
        {"select distinct A.X from A", false, false},
        {"select A.X from A group by A.X", false, false},
        {"select count(*) from A", false, false},
        {"select A.ID, Max (A.X) from A", false, false},
        {"select A.ID, rank() over (order by A.X) from A", false, false},
        {"select A.ID from A union select B.ID from B", false, false},
        {"select A.ID from A order by A.ID limit 3", false, false},
        {"with C as (select * from A) select C.ID from C", false, false},
    };
    // The names are in lower case, yet "Max (A.X)" is recognised, with its capital and the blank
    // before the parenthesis.
    QryUpdateRules rules{.aggregates = {"count", "max"}};
    for (const auto& [text, overJoins, oneTable] : cases) {
        const QryStream query = QryParseSelectText(text);
        // The same rules object serves both checks, so the flag is set before each one.
        rules.oneTable = false;
        EXPECT_EQ(QryIsUpdatable(query, rules), overJoins) << text;
        rules.oneTable = true;
        EXPECT_EQ(QryIsUpdatable(query, rules), oneTable) << text;
    }
}

}  // namespace
}  // namespace qv
