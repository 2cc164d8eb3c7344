/*
 * Checks the small helpers behind reading a database's catalog: formatting of trigger and
 * procedure text, rules of foreign keys, type texts, defaults, literals, progress and the table
 * filter. The first tests call plain functions with a text or a number and need no session. The
 * RevOdbcParts tests share a definition, a model and a run, and those that depend on the DBMS
 * alias call For first, which builds a new RevOdbcRun over a connection that is never opened here.
 */
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/readers.h"
#include "support/definitions.h"
#include "support/reverse_support.h"
#include "support/test_host.h"

namespace qv {
namespace {

// A line break replaces the blanks around it, so "x;  exception" loses both of its blanks after
// the semicolon. Case and spacing count: "THEN x" stays whole, and "from" and "where" are broken
// only behind the wider gaps of the seventh row, not behind the four blanks of the eighth. Blanks
// inside a literal are left alone.
TEST(RevOraFormatPlSql, BreaksLinesOutsideLiteralsOnly) {
    struct Case {
        std::string_view text;
        std::string_view formatted;
    };
    const Case cases[] = {
        {"declare x number; begin x := 1; end;", "declare\r\nx number;\r\nbegin\r\nx := 1;\r\nend;\r\n"},
        // Begin at the very start stays on the line of what follows; only declare is broken there.
        {"begin null; end;", "begin null;\r\nend;\r\n"},
        {"begin x := 'a;  b'; end;", "begin x := 'a;  b';\r\nend;\r\n"},
        {"if x then y; end if;", "if x then\r\ny;\r\nend if;\r\n"},
        {"x;  exception when", "x;\r\nexception when"},
        {"null  exception when", "null \r\nexception\r\nwhen"},
        {"select a      from t     where b = 'x     where'", "select a\r\n    from t\r\n   where b = 'x     where'"},
        {"select a    where b", "select a    where b"},
        {"THEN x", "THEN x"},
        // Oracle's own literals and comments are no code either, whatever quotes they hold.
        {"begin x := q'[it's; then]'; y; end;", "begin x := q'[it's; then]';\r\ny;\r\nend;\r\n"},
        {"begin x; -- it's done; then\ny; end;", "begin x;\r\n-- it's done; then\ny;\r\nend;\r\n"},
    };
    for (const auto& [text, formatted] : cases) EXPECT_EQ(RevOraFormatPlSql(text), formatted) << text;
}

TEST(RevWatTriggerNameFromText, TakesTheNameAfterCreateTriggerPastCommentLines) {
    EXPECT_EQ(RevWatTriggerNameFromText("% made by hand\r\n  CREATE TRIGGER trg_ins before insert on t\r\nbegin end"),
              "trg_ins");
    // The trigger named on the "%" line is not taken, and the real statement ends before a name,
    // so the answer is empty and not "hidden".
    EXPECT_EQ(RevWatTriggerNameFromText("%create trigger hidden x\ncreate trigger\n"), "");
}

// The two rules can differ for one code: 2 gives SetNull on delete but Restrict on update. A null
// indicator outweighs the number, so 0 with isNull gives Restrict where 0 alone gives Cascade.
TEST(RevIntegrityRules, CascadeSetNullAndEverythingElseRestricts) {
    struct Case {
        int16_t odbc;
        bool isNull;
        PdmIntegrityRule deleteRule;
        PdmIntegrityRule updateRule;
    };
    using enum PdmIntegrityRule;
    const Case cases[] = {
        {0, false, Cascade, Cascade},   {1, false, Restrict, Restrict}, {2, false, SetNull, Restrict},
        {3, false, Restrict, Restrict}, {4, false, Restrict, Restrict}, {0, true, Restrict, Restrict},
    };
    for (const Case& rule : cases) {
        EXPECT_EQ(RevDeleteRule(rule.odbc, rule.isNull), rule.deleteRule) << rule.odbc;
        EXPECT_EQ(RevUpdateRule(rule.odbc, rule.isNull), rule.updateRule) << rule.odbc;
    }
}

TEST(RevTexts, TypesCheckOptionsAndQuotes) {
    // A zero scale is dropped, and with a zero length the parentheses go too.
    EXPECT_EQ(RevTypeText("decimal", 10, 2), "decimal(10,2)");
    EXPECT_EQ(RevTypeText("varchar", 30, 0), "varchar(30)");
    EXPECT_EQ(RevTypeText("int", 0, 0), "int");
    std::string view = "select a from t WITH CHECK OPTION";
    // The clause is cut from the string in place, together with the blank before it, whatever its
    // case. A text that is nothing but the clause is refused with false.
    EXPECT_TRUE(RevCutCheckOption(view));
    EXPECT_EQ(view, "select a from t");
    std::string bare = "with check option";
    EXPECT_FALSE(RevCutCheckOption(bare));
    // Only the lone line feed gains a carriage return; the pair that is already there is not
    // doubled.
    EXPECT_EQ(RevCopyCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(RevSqueezeBlanks(" a\t\tb\r\n c "), "a b c");
}

// The order of the members matters: run is built from definition, model and prompter, and odbc
// from run and connection. Members are initialised in the order of their declaration and destroyed
// in reverse, so odbc has to stay last.
class RevOdbcParts : public HostTest {
protected:
    // Each call destroys the RevOdbcRun of the call before, so a reference kept from an earlier
    // For dangles. The definition is assigned first, because the family is worked out while the
    // new object is made from run.
    RevOdbcRun& For(std::string_view alias) {
        definition = DefinitionOf(StrCat("DBMSAlias = ", alias));
        odbc.emplace(run, connection);
        return *odbc;
    }

    DbmDefinition definition;
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run{definition, *model, prompter};
    OdbConnection connection;
    std::optional<RevOdbcRun> odbc;
};

TEST_F(RevOdbcParts, TheFamilyAndItsBoxesFollowTheAliasExactly) {
    EXPECT_EQ(For("ORACLE V7").family, RevFamily::Oracle);
    EXPECT_TRUE(RevCanRead(*odbc, RevOption::Triggers));
    EXPECT_TRUE(RevCanRead(*odbc, RevOption::Indexes));  // Without asking the driver.
    EXPECT_EQ(For("Oracle V7").family, RevFamily::Generic);
    EXPECT_FALSE(RevCanRead(*odbc, RevOption::Views));
    // The Oracle family above answers yes for indexes on the same closed connection; the generic
    // family depends on the driver and so answers no.
    EXPECT_FALSE(RevCanRead(*odbc, RevOption::Indexes));  // Not connected: no catalog calls.

    For("WATCOM SQL");
    EXPECT_TRUE(RevCanRead(*odbc, RevOption::Views));
    EXPECT_FALSE(RevCanRead(*odbc, RevOption::Checks) || RevCanRead(*odbc, RevOption::Triggers) ||
                 RevCanRead(*odbc, RevOption::Procedures));

    For("ORACLE V6");
    RevSetDefaultOptions(*odbc);
    EXPECT_FALSE(odbc->options.primaryKeys || odbc->options.foreignKeys || odbc->options.checks);
    EXPECT_TRUE(odbc->options.indexes && odbc->options.options);
    EXPECT_FALSE(RevCanRead(*odbc, RevOption::Triggers));

    // The flag stands beside the family: this alias is of the Sybase family and is marked as
    // System 10 as well.
    EXPECT_TRUE(For("SYBASE SYSTEM10").system10);
    EXPECT_EQ(odbc->family, RevFamily::Sybase);
}

// A default as a catalog gives it, as the model keeps it: the empty and the blank text and a number in quotes keep
// their quotes, an expression stays whole to be written bare again, and one longer than a default may be, or one that
// draws from a sequence, is said and left out.
// Without a session to ask, a name goes into a literal as the server's default mode reads it.
TEST_F(RevOdbcParts, ANameInALiteralIsWrittenAsTheServerReadsIt) {
    EXPECT_EQ(RevLiteralInside(For("SYBASE"), "o'neil\\"), "o''neil\\");
    EXPECT_EQ(RevLiteralInside(For("POSTGRES"), "t\\'"), "t\\''");
    // Doubling the quote alone would give x\'' here. MariaDB reads \' as a quote within the
    // literal, so the second quote would end it and the rest would run as SQL. The backslash is
    // therefore doubled too, while the two servers above keep theirs single.
    EXPECT_EQ(RevLiteralInside(For("MARIADB"), "x\\' or 1=1 -- "), "x\\\\'' or 1=1 -- ");
}

TEST_F(RevOdbcParts, ACatalogsDefaultIsKeptAsTheModelWritesItAgain) {
    struct Case {
        std::string_view catalog;
        std::string_view kept;
    };
    // The cast decides about the quotes of a number: '-1'::smallint becomes -1, but '0'::character
    // varying stays '0', as does '0' without a cast. An expression with an outer cast gets
    // parentheses around the whole of it.
    const Case cases[] = {
        {"''::character varying", "''"},
        {"' '::bpchar", "' '"},
        {"''", "''"},
        {"'English'::bpchar", "English"},
        {"('now'::text)::date", "(('now'::text)::date)"},
        {"(1 + 2)", "(1 + 2)"},
        {"(now() AT TIME ZONE 'UTC')", "(now() AT TIME ZONE 'UTC')"},
        {"NULL", ""},
        {"'0'::character varying", "'0'"},
        {"'0'", "'0'"},
        {"'-1'::smallint", "-1"},
        {"'2.5'::numeric(4,1)", "2.5"},
        {"'a default longer than a model keeps'::text", ""},
        {"nextval('s'::regclass)", ""},
    };
    definition = ShippedDefinition("POSTGRES.DEF");
    for (const Case& test : cases) {
        // A new column for each row keeps the default of one row from showing up in the next,
        // which matters for the rows that expect an empty text.
        PdmTable& table = PdmCreateTable(*model);
        PdmColumn& column = PdmCreateColumn(table);
        RevTakeCatalogDefault(run, column, "t", test.catalog);
        EXPECT_EQ(column.Checks().defaultValue.view(), test.kept) << test.catalog;
    }
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "is left out: it is longer than the 30 characters", prompter.log);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "is left out: it draws from the sequence 's', which the model",
                        prompter.log);
    // Three rows end up empty but only two count as left out: NULL is simply no default, while the
    // text that is too long and the sequence are losses to be told.
    EXPECT_EQ(run.leftOut, 2);
}

// Tables and foreign key units weigh the same: 4 of 8 steps give 50, 6 of 8 give 75 and 8 of 8
// give 100. The nine procedures do not push the figure beyond that.
TEST_F(RevOdbcParts, ThePercentageCountsTablesAndReferencesAndStopsAtAHundred) {
    RevOdbcCounters counters{.selectedTables = 4, .foreignKeyUnits = 4};
    EXPECT_EQ(counters.Percent(), 0);
    counters.tablesDone = 4;
    EXPECT_EQ(counters.Percent(), 50);
    counters.foreignKeyUnitsDone = 2;
    EXPECT_EQ(counters.Percent(), 75);
    counters.foreignKeyUnitsDone = 4;
    counters.procedures = 9;
    EXPECT_EQ(counters.Percent(), 100);
}

TEST_F(RevOdbcParts, TheTableFilterComparesQualifierAndOwnerWithoutCaseAndKnowsFourTypes) {
    const RevTableEntry entry{.qualifier = "Db", .owner = "Sales", .name = "t", .type = "table"};
    EXPECT_TRUE(RevTableEntryMatches(entry, {.qualifier = "DB", .owner = "sales"}));
    EXPECT_FALSE(RevTableEntryMatches(entry, {.owner = "other"}));
    EXPECT_FALSE(RevTableEntryMatches(entry, {.tables = false, .views = true}));
    // The tables switch is on by default, as the first match above shows, so every switch is on
    // here and the entry is still refused for its type.
    const RevTableEntry other{.name = "v", .type = "GLOBAL TEMPORARY"};
    EXPECT_FALSE(RevTableEntryMatches(other, {.systemTables = true, .views = true, .synonyms = true}));
    // The second argument turns the same name from a match into none, and the beginning of the
    // name alone is not enough.
    EXPECT_TRUE(RevIsToolCatalogTable("kfcattbl", false));
    EXPECT_FALSE(RevIsToolCatalogTable("kfcattbl", true));
    EXPECT_FALSE(RevIsToolCatalogTable("kfcat", false));
}

}  // namespace
}  // namespace qv
