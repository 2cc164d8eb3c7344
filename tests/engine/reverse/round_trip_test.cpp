/*
 * Checks that scripts and models survive the way from one to the other. For each listed definition
 * a model is written as a script, the script is read into an empty model, and the textual
 * descriptions of both are compared, less the parts that kLimits excuses. The sample test does so
 * for a whole document and reads its script a second time without terminators. The remaining tests
 * start from SQL text, read it into the fixture's model and look at the script written from that.
 * Definitions have to be installed on the host before any of this runs.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/pdm/file.h"
#include "engine/reverse/script/script_run.h"
#include "engine/sqlgen/script_test.h"
#include "support/definitions.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

// Compared wants the description of the model that was written; Nothing wants an empty one, though
// the reading itself must still succeed.
enum class Outcome { Compared, Nothing };

// What a definition's script cannot say, and so does not come back.
struct Limits {
    // Matched by its exact text against the test's parameter, so a name spelled otherwise than in
    // kDefinitions leaves its row without effect.
    std::string_view file;
    // A part set to false is left out of both descriptions, so its loss goes unnoticed by the
    // comparison. Setting one wrongly hides a real difference.
    RevDescription compared;
    // Printed with a failed comparison, so that the reader sees what was already excused.
    std::string_view reason;
    Outcome outcome = Outcome::Compared;
};

// Used for the definitions without a row in kLimits. A row replaces it whole and starts from the
// defaults of RevDescription, so it does not take over the types setting from here.
constexpr RevDescription kAll{.types = true, .checks = false};

class RoundTrip : public ScriptTest {
protected:
    void Build() { RevBuildRoundTripModel(db); }

    // Sets its options anew on each call, overriding what a test chose for them before. When
    // generating fails the result is an empty text and no exception. The line break after each
    // file keeps the last line of one from running into the first of the next.
    std::string Script() {
        options.addTitles = false;
        options.primaryKey = options.foreignKey = options.alternateKey = options.createView = true;
        options.commentOnTable = options.commentOnColumn = true;
        std::string text;
        for (const std::string& path : SqlGenerateDatabase(model, prompter).value_or(SqlScriptFiles{})) {
            text += FileText(path) + "\n";
        }
        return text;
    }
};

// Each row says what its script cannot carry, and why.
const Limits kLimits[] = {
    {"ACCESS.DEF", {}, "writes a program in Basic, which no reader reads", Outcome::Nothing},
    {"ACCESS20.DEF", {}, "writes a program in Basic, which no reader reads", Outcome::Nothing},
    {"VBPRO30.DEF", {}, "writes a program in Basic, which no reader reads", Outcome::Nothing},
    {"PDOXWIN.DEF", {}, "writes a method in ObjectPAL, which no reader reads", Outcome::Nothing},
    {"SUPRBASE.DEF", {}, "writes a program of its own, which no reader reads", Outcome::Nothing},
    {"AS400.DEF",
     {.keys = false, .references = false, .indexes = false, .altKeys = false, .views = false},
     "DDS source holds record formats alone, and keys only for a primary-key index"},
    {"CLIPPER.DEF",
     {.keys = false, .references = false, .order = false, .altKeys = false, .views = false},
     "a Clipper program makes tables and indexes alone"},
    {"FOXPRO.DEF",
     {.keys = false, .references = false, .indexes = false, .altKeys = false, .views = false},
     "a FoxPro program makes tables alone, and indexes none of which is unique"},
    {"MAGIC.DEF",
     {.keys = false, .references = false, .altKeys = false, .views = false},
     "MAGIC files hold tables and keys alone"},
    {"PARADOX.DEF",
     {.references = false, .indexes = false, .altKeys = false, .views = false},
     "writes tables alone, with their keys"},
    {"ANSI2.DEF", {.indexes = false}, "writes no index"},
    {"DBASE4.DEF", {.keys = false, .references = false, .altKeys = false}, "writes no keys, only indexes"},
    {"INGRES6.DEF",
     {.keys = false, .references = false, .order = false, .altKeys = false},
     "writes no keys, only indexes, and no index order"},
    {"PROGRESS.DEF",
     {.keys = false, .references = false, .order = false, .altKeys = false},
     "writes no keys, only indexes, and no index order"},
    {"TERADATA.DEF",
     {.keys = false, .references = false, .indexes = false, .altKeys = false},
     "writes no keys and no indexes"},
    {"INFORMIX.DEF", {.rules = false}, "writes no rules"},
    {"RDB.DEF", {.rules = false}, "writes no rules"},
    {"RDB6.DEF", {.rules = false}, "writes no rules"},
    {"ORACLE6.DEF", {.rules = false, .altKeys = false}, "writes no rules, and alternate keys as unique indexes"},
    {"INTRBASE.DEF", {.rules = false, .order = false}, "writes no rules, and orders whole indexes"},
    {"WATCOM.DEF", {.rules = false}, "writes no rules"},
    {"ORACLE7.DEF", {.rules = false}, "writes no update rule"},
    {"DB2.DEF", {.rules = false, .altKeys = false}, "writes no update rule, and alternate keys as unique indexes"},
    {"SQLBASE.DEF", {.rules = false, .altKeys = false}, "writes no update rule, and alternate keys as unique indexes"},
    {"XDB.DEF", {.altKeys = false}, "writes alternate keys as unique indexes"},
    {"SYBASE.DEF",
     {.rules = false, .order = false, .altKeys = false},
     "keeps rules in triggers, and writes no index order and alternate keys as unique indexes"},
    {"SQLSERV.DEF",
     {.rules = false, .order = false, .altKeys = false},
     "keeps rules in triggers, and writes no index order and alternate keys as unique indexes"},
    {"SYSTEM10.DEF", {.rules = false, .order = false}, "keeps rules in triggers, and writes no index order"},
};

// Each name becomes one test. Six of them have no row in kLimits and are held to the full
// comparison: MARIADB, ODBC, POSTGRES, SQLITE, WATCOM4 and WATCOM5. A new definition is covered
// only once it is added here.
constexpr std::string_view kDefinitions[] = {
    "ACCESS.DEF",   "ACCESS20.DEF", "ANSI2.DEF",   "AS400.DEF",    "CLIPPER.DEF",  "DB2.DEF",      "DBASE4.DEF",
    "FOXPRO.DEF",   "INFORMIX.DEF", "INGRES6.DEF", "INTRBASE.DEF", "MAGIC.DEF",    "MARIADB.DEF",  "ODBC.DEF",
    "ORACLE6.DEF",  "ORACLE7.DEF",  "PARADOX.DEF", "PDOXWIN.DEF",  "POSTGRES.DEF", "PROGRESS.DEF", "RDB.DEF",
    "RDB6.DEF",     "SQLBASE.DEF",  "SQLITE.DEF",  "SQLSERV.DEF",  "SUPRBASE.DEF", "SYBASE.DEF",   "SYSTEM10.DEF",
    "TERADATA.DEF", "VBPRO30.DEF",  "WATCOM.DEF",  "WATCOM4.DEF",  "WATCOM5.DEF",  "XDB.DEF",
};

class EveryDefinition : public RoundTrip, public testing::WithParamInterface<std::string_view> {};

TEST_P(EveryDefinition, ReadsBackTheScriptItWrites) {
    const std::string_view file = GetParam();
    InstallDefinitions(host);
    Use(ShippedDefinition(file));
    Build();
    // The full comparison stands unless a row for this file replaces it; of several rows for one
    // file the last would count.
    Limits limits{file, kAll, ""};
    for (const Limits& limit : kLimits) {
        if (limit.file == file) limits = limit;
    }
    RevDescription compared = limits.compared;
    // The rows say nothing about checks, so they are switched off here for every definition alike.
    compared.checks = false;
    const std::string expected = RevDescribeModel(model, compared);
    const std::string script = Script();
    std::unique_ptr<PdmModel> read = PdmCreateModel();
    // The script must be read by the dialect it was written in, and the run below takes its
    // definition from the new model.
    PdmSetDbmsDefinition(*read, model.definition);
    RecordingRevPrompter log;
    RevRun run(read->definition, *read, log);
    ASSERT_TRUE(RevReadScriptText(run, script)) << script;
    // A script in a language that no reader reads is no error: the reading returns true and leaves
    // the model empty.
    if (limits.outcome == Outcome::Nothing) {
        EXPECT_EQ(RevDescribeModel(*read, compared), "") << limits.reason;
    } else {
        EXPECT_EQ(RevDescribeModel(*read, compared), expected) << limits.reason << "\n" << script;
    }
}

// The sample's SQLite script with the ";" of every line taken off comes back as it does with them: each statement is
// read on its own, and said at its line. Its closing PRAGMA is then no command of the client's, and is passed over.
TEST_F(RoundTrip, TheSampleComesBackFromItsScriptWithoutTerminators) {
    InstallDefinitions(host);
    ASSERT_TRUE(FilSaveFile("BOOKSHOP.PDM", ReadCheckoutFile("data/samples/BOOKSHOP.PDM").value()));
    ASSERT_TRUE(PdmLoadFile(desk.document, "BOOKSHOP.PDM"));
    Use(ShippedDefinition("SQLITE.DEF"));
    const std::string script = Script();
    std::string unended;
    for (std::string_view line : TxtLines(script)) {
        // Trimming comes first, as a blank or a carriage return behind the ";" would hide it from
        // the test for the last character.
        line = StrTrimRight(line);
        if (line.ends_with(';')) line.remove_suffix(1);
        unended.append(line).append("\n");
    }
    // The number of statements left out is put behind the description. Two readings that build the
    // same model but skip a different number of statements therefore still differ.
    const auto read = [&](std::string_view text, RecordingRevPrompter& log) {
        std::unique_ptr<PdmModel> back = PdmCreateModel();
        PdmSetDbmsDefinition(*back, model.definition);
        RevRun run(back->definition, *back, log);
        EXPECT_TRUE(RevReadScriptText(run, text));
        return StrCat(RevDescribeModel(*back), StrFromLong(run.leftOut), " left out\n");
    };
    // Each reading has its own log, so the message looked for at the end can only come from the
    // script without terminators.
    RecordingRevPrompter whole;
    RecordingRevPrompter cut;
    const std::string expected = read(script, whole);
    int32_t tables = 0;
    for (const std::string_view line : TxtLines(expected)) {
        // A table's line has its first blank after its first colon: "book: x" has the colon at 4
        // and the blank at 5 and counts, while "key book: x" has the blank at 3 and does not.
        tables += line.find(": ") != std::string_view::npos && line.find(' ') > line.find(':') ? 1 : 0;
    }
    // The fixed count keeps the comparison from passing on two readings that both found nothing.
    EXPECT_EQ(tables, 16) << expected;
    // Only the last ";" of each line was taken off, so this makes sure that none was left within a
    // line.
    EXPECT_EQ(std::ranges::count(unended, ';'), 0);
    EXPECT_EQ(read(unended, cut), expected) << unended;
    EXPECT_NE(cut.log.find("has no end"), std::string::npos);
}

// MariaDB makes a foreign key's own index itself, over the key's columns in their order. Every other index of a
// script, over part of a key, over more than it or unique on its column, is written back, or the server would miss it.
TEST_F(RoundTrip, MariaDbWritesBackTheIndexesOverKeysThatItsServerDoesNotMake) {
    InstallDefinitions(host);
    Use(ShippedDefinition("MARIADB.DEF"));
    RecordingRevPrompter log;
    RevRun run(model.definition, model, log);
    ASSERT_TRUE(RevReadScriptText(
        run,
        "CREATE TABLE `p` (`a` int NOT NULL, `b` int NOT NULL, `c` int NOT NULL, PRIMARY KEY (`a`,`b`,`c`));\n"
        "CREATE TABLE `staff` (`staff_id` int NOT NULL, PRIMARY KEY (`staff_id`));\n"
        "CREATE TABLE `t` (`a` int NOT NULL, `b` int NOT NULL, `c` int NOT NULL, `pid` int DEFAULT NULL,\n"
        "  KEY `fk_t` (`a`,`b`,`c`), KEY `t_ac` (`a`,`c`), UNIQUE KEY `uq_pid` (`pid`),\n"
        "  CONSTRAINT `fk_t` FOREIGN KEY (`a`,`b`,`c`) REFERENCES `p` (`a`,`b`,`c`),\n"
        "  CONSTRAINT `fk_pid` FOREIGN KEY (`pid`) REFERENCES `staff` (`staff_id`));\n"
        "CREATE TABLE `inventory` (`store_id` int NOT NULL, `film_id` int NOT NULL,\n"
        "  KEY `idx_fk_film_id` (`film_id`), KEY `idx_store_id_film_id` (`store_id`,`film_id`),\n"
        "  FOREIGN KEY (`store_id`) REFERENCES `staff` (`staff_id`),\n"
        "  FOREIGN KEY (`film_id`) REFERENCES `staff` (`staff_id`));\n"));
    options.primaryKey = options.foreignKey = true;
    const std::string script = Creation();
    std::string indexes;
    for (const std::string_view line : TxtLines(script)) {
        if (line.starts_with("create") && line.find(" index ") != std::string_view::npos) indexes.append(line) += '\n';
    }
    // Five indexes go in and three come out. fk_t and idx_fk_film_id cover exactly the columns of
    // a foreign key and are left to the server. t_ac covers a and c of a key over a, b and c,
    // idx_store_id_film_id has one column more than its key, and uq_pid is unique.
    EXPECT_EQ(indexes,
              "create index T_AC on t (A asc, C asc);\ncreate unique index UQ_PID on t (PID asc);\n"
              "create index IDX_STORE_ID_FILM_ID on inventory (STORE_ID asc, FILM_ID asc);\n");
}

// MariaDB gives a unique key without a name the name of its first column: a key that the script names is written under
// that name, so that an index named after the column can still be made.
TEST_F(RoundTrip, MariaDbWritesANamedUniqueKeyUnderItsName) {
    InstallDefinitions(host);
    Use(ShippedDefinition("MARIADB.DEF"));
    RecordingRevPrompter log;
    RevRun run(model.definition, model, log);
    ASSERT_TRUE(RevReadScriptText(run,
                                  "CREATE TABLE wordmatch (id int NOT NULL PRIMARY KEY, post_id int, word_id int NOT "
                                  "NULL,\n  UNIQUE unq_mtch (word_id, post_id),\n  KEY word_id (word_id));\n"));
    // Alternate keys are asked for, so the missing "unique (" below shows that the named key was
    // written in another form and not merely switched off.
    options.primaryKey = options.foreignKey = options.alternateKey = true;
    const std::string script = Creation();
    EXPECT_EQ(script.find("unique ("), std::string::npos) << script;
    std::string indexes;
    for (const std::string_view line : TxtLines(script)) {
        if (line.starts_with("create") && line.find(" index ") != std::string_view::npos) indexes.append(line) += '\n';
    }
    // As an unnamed constraint the first key would have taken the name word_id from its first
    // column, and the second index could not have been made.
    EXPECT_EQ(indexes,
              "create unique index UNQ_MTCH on wordmatch (WORD_ID asc, POST_ID asc);\n"
              "create index WORD_ID on wordmatch (WORD_ID asc);\n");
}

// SQL Server's filtered index says its condition before the filegroup and the options, as its server's grammar wants
// them, and the index is written again so.
TEST_F(RoundTrip, ASqlServerFilteredIndexKeepsItsConditionBeforeItsFilegroup) {
    InstallDefinitions(host);
    Use(ShippedDefinition("SQLSERV.DEF"));
    RecordingRevPrompter log;
    RevRun run(model.definition, model, log);
    ASSERT_TRUE(RevReadScriptText(
        run,
        "CREATE TABLE t (a int NOT NULL, b int, c int)\ngo\n"
        "CREATE INDEX x ON t (a, b) WHERE c IS NULL ON [PRIMARY]\ngo\n"
        "CREATE UNIQUE INDEX y ON t (b) WHERE (b > 0 AND c IS NOT NULL) WITH (FILLFACTOR = 80)\ngo\n"));
    // The filegroup and the fill factor are physical options, and the checks below look for both
    // in the script.
    options.physicalOptions = true;
    const std::string script = Creation();
    const std::size_t x = script.find("create index X on T");
    ASSERT_NE(x, std::string::npos) << script;
    // Cuts out this one statement, up to the "go" that ends its batch, so that the positions
    // compared below cannot come from the other index.
    const std::string_view index = std::string_view(script).substr(x, script.find("go", x) - x);
    EXPECT_LT(index.find("where c IS NULL"), index.find("on [PRIMARY]")) << script;
    // Needed beside the comparison above: a missing filegroup would give npos, the largest value,
    // and the condition would still count as standing before it.
    EXPECT_NE(index.find("on [PRIMARY]"), std::string_view::npos) << script;
    const std::size_t y = script.find("create unique index Y on T");
    ASSERT_NE(y, std::string::npos) << script;
    const std::string_view unique = std::string_view(script).substr(y, script.find("go", y) - y);
    // The condition comes back as it was given, with its parentheses and capitals, while the words
    // around it are written in lower case.
    EXPECT_LT(unique.find("where (b > 0 AND c IS NOT NULL)"), unique.find("fillfactor")) << script;
}

// GoogleTest takes only letters, digits and underscores in the name of a test, so the name stops
// before the dot: "DB2.DEF" runs as DB2. The names must also differ from each other once they are
// cut.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryDefinition, testing::ValuesIn(kDefinitions),
                         [](const auto& info) { return std::string(info.param.substr(0, info.param.find('.'))); });

}  // namespace
}  // namespace qv
