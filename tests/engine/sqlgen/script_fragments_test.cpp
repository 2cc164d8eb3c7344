// What a script writes as it stands (a check, a view's query, a data type, physical options) is written only where the
// target reads it as the clause that it fills and no client takes a command out of it; Check Model says so before.
// The codes that name a database or a tablespace, and the variables that templates put in their literals, are quoted.
#include <gtest/gtest.h>

#include "engine/dbms/sql_fragment.h"
#include "engine/pdm/check.h"
#include "engine/sqlgen/generate.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The shipped MariaDB definition with scripts that set no mode: the server's own, in which a backslash escapes.
constexpr std::string_view kMariaDbOwnMode = "Header = set names utf8;\nTableHeader = set names utf8;";

TEST(ScriptFragments, AreWrittenBareOnlyWhereTheTargetReadsTheirClause) {
    using enum DbmFragment;
    using enum DbmFragmentFault;
    const struct {
        const char* definition;
        DbmFragment kind;
        const char* text;
        DbmFragmentFault fault;
        std::string_view lines = {};
    } cases[] = {
        // psql and the MariaDB client run a backslash command wherever it stands outside a literal.
        {"POSTGRES.DEF", Query, "select id from t \\! touch x #", ClientCommand},
        {"MARIADB.DEF", Query, "select id from t \\! touch x #", ClientCommand},
        {"POSTGRES.DEF", Check, "c1 > '0' \\! touch x #", ClientCommand},
        {"MARIADB.DEF", Check, "c1 > '0' \\! touch x #", ClientCommand},
        {"POSTGRES.DEF", DataType, "x\\! touch f", ClientCommand},
        {"POSTGRES.DEF", Option, "tablespace x\\i i.sql", ClientCommand},
        {"POSTGRES.DEF", Query, "select 1 /* \\o out */ from t", ClientCommand},
        // Inside a literal a backslash is a character, where the server reads it so.
        {"POSTGRES.DEF", Query, "select 'a\\b' from t", None},
        {"MARIADB.DEF", Query, "select 'a\\b' from t", None},
        // In the server's own mode the client and the server read the escape alike.
        {"MARIADB.DEF", Query, "select 'it\\'s' from t", None, kMariaDbOwnMode},
        // A dump's literal in the server's mode, read in the standard one that the scripts set, ends early.
        {"MARIADB.DEF", Query, "select 'it\\'s;drop table a;--' AS x from t1", EndsStatement},
        {"MARIADB.DEF", Option, "tablespace x;drop table k", EndsStatement},
        {"POSTGRES.DEF", Query, "select 1; drop table k", EndsStatement},
        {"POSTGRES.DEF", Query, "select 1 /* ; */ from t", EndsStatement},
        {"SQLSERV.DEF", Query, "select 1\ngo\ndrop table k", EndsStatement},
        // sqlcmd's and isql's words begin a line, ended by any character that is in no word of theirs.
        {"SQLSERV.DEF", Query, "select a from t\nexit(select 1)", ClientCommand},
        {"SYBASE.DEF", Query, "select a from t\nvi\xB9i", ClientCommand},
        {"SYBASE.DEF", Query, "select a from t\nvii", None},
        // SQL*Plus reads some lines as its own, whatever statement they stand in.
        {"ORACLE7.DEF", Query, "select a\n# host touch f\nfrom t", ClientCommand},
        {"ORACLE7.DEF", Query, "select a\n/\nfrom t", ClientCommand},
        {"ORACLE7.DEF", Query, "select a\n\nfrom t", ClientCommand},
        {"POSTGRES.DEF", Check, "c1 > 0\n  .", ClientCommand},
        // Some read a mark of their own wherever it stands, and the batch line inside quotes too.
        {"SQLSERV.DEF", Default, "('$(f)')", ClientCommand},
        {"SQLSERV.DEF", Check, "c1 in ('a\n GO 2\nb')", EndsStatement},
        {"SYBASE.DEF", Check, "c1 in ('a\ngo\nb')", EndsStatement},
        {"SYBASE.DEF", Check, "c1 in ('a\ngone\nb')", None},
        {"ORACLE7.DEF", Query, "select 'R&D' from t", None},
        {"ORACLE7.DEF", Query, "select 'R&D' from t", ClientCommand, "ClientSetup ="},
        {"INGRES6.DEF", Query, "select 'a\\g' from t", ClientCommand},
        {"PROGRESS.DEF", Query, "select '{f}' from t", ClientCommand},
        {"PROGRESS.DEF", Check, "c1 > 0\n  &glob x", ClientCommand},
        {"POSTGRES.DEF", Check, "c1 > 0\n  & 1 = 1", None},
        {"PROGRESS.DEF", Query, "select t.a from t", None},
        {"PROGRESS.DEF", Query, "select 1. from t", EndsStatement},
        // What the writer puts after the text, a terminator or a parenthesis, must not fall into it.
        {"POSTGRES.DEF", Query, "select 1 -- x", LeftOpen},
        {"POSTGRES.DEF", Query, "select 1 -- x\nfrom t", None},
        {"POSTGRES.DEF", Query, "select 'x from t", LeftOpen},
        // MariaDB's client reads "--x" as code. Firebird's isql opens a q-quote inside a word too, where the server
        // reads the word and a plain literal.
        {"MARIADB.DEF", Query, "select 1 --x\nfrom t", LeftOpen},
        {"INTRBASE.DEF", Query, "select q'[it's]' from t", None},
        {"INTRBASE.DEF", Query, "select nq'<--]' from t", LeftOpen},
        {"INTRBASE.DEF", Query, "select nq'<--]'", LeftOpen},
        {"INTRBASE.DEF", Query, "select a1q'(;' from t", LeftOpen},
        {"INTRBASE.DEF", Query, "select xq'[a]' from t", None},
        {"POSTGRES.DEF", Query, "select $$x from t", LeftOpen},
        {"POSTGRES.DEF", Query, "select 1 */ from t", LeftOpen},
        {"POSTGRES.DEF", Check, "c1 > 0) or (1 = 1", Unpaired},
        {"POSTGRES.DEF", Check, "(c1 > 0", Unpaired},
        {"POSTGRES.DEF", Check, "c1 in ('a;b', $$)$$)\nand c1 <> 'x'", None},
        {"POSTGRES.DEF", DataType, "integer\ndrop", LineBreak},
        {"MARIADB.DEF", DataType, "enum('a','b')", None},
        {"POSTGRES.DEF", DataType, "numeric(8,2)", None},
        {"POSTGRES.DEF", Option, "tablespace ts1\nwith (fillfactor = 70)", None},
    };
    for (const auto& [file, kind, text, fault, lines] : cases) {
        const DbmDefinition definition = ShippedDefinition(file, lines);
        EXPECT_EQ(DbmJudgeFragment(definition, kind, text), fault) << file << " " << text;
    }
}

TEST(ScriptFragments, KeepWhatTheirLiteralsHoldFromOneModeToTheOther) {
    const DbmDialect& own = DbmDialectOf(ShippedDefinition("MARIADB.DEF", kMariaDbOwnMode));
    const DbmDialect& standard = DbmStandardDialect(own);
    ASSERT_NE(&own, &standard);
    const struct {
        const char* text;
        const char* standard;
    } cases[] = {
        {"select 'it\\'s;drop table a;--' AS x from t1", "select 'it''s;drop table a;--' AS x from t1"},
        {"select \"a\\\"b\", 'c''d' from t", "select 'a\"b', 'c''d' from t"},
        {"select 'a\\\\b', 'x\\ty', '50\\%' from t", "select 'a\\b', 'x\ty', '50\\%' from t"},
        {"select `a\\` from t # 'b\\'", "select `a\\` from t # 'b\\'"},
        {"select 'never closed\\'", "select 'never closed\\'"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DbmFragmentInDialect(text, own, standard), expected) << text;
        // Back into the server's mode, it holds the same again.
        EXPECT_EQ(DbmFragmentInDialect(DbmFragmentInDialect(expected, standard, own), own, standard), expected);
    }
    EXPECT_EQ(DbmFragmentInDialect("select 'a\\'", standard, standard), "select 'a\\'");
}

class ScriptSlots : public HostTest {
protected:
    explicit ScriptSlots(std::string_view definition = "POSTGRES.DEF", std::string_view lines = {}) {
        Target(definition, lines);
    }

    void Target(std::string_view definition, std::string_view lines = {}) {
        model.definition = ShippedDefinition(definition, lines);
        model.genOptions = SqlInitGenOptions(model.definition);
        model.genOptions.scriptDirectory = "C:\\WORK";
        model.genOptions.scriptName = "out.sql";
    }

    std::string Generated() {
        ScriptedScxPrompter prompter;
        return SqlGenerateDatabase(model, prompter) ? FileText("out.sql") : std::string();
    }

    PdmBuilder db;
    PdmModel& model = db.Model();
};

// Check Model names the object whose text it refuses, and the run writes no script.
TEST_F(ScriptSlots, CheckModelSaysSoAtTheObject) {
    PdmNamed(model, "SHOP");
    db.Table("T").Key("ID").Column("C1", "varchar(10)");
    db.Column("T", "C1").EditChecks().serverRule = "c1 > '0' \\! touch x #";
    db.Table("U").Key("ID", "x\\! touch f");
    db.Table("W").Key("ID", "x\\! touch f");  // Each text is judged once, and each object that holds it is named.
    db.View("V", "select id from t \\! touch x #", {"T"});
    EXPECT_FALSE(PdmCheckModel(model));
    const std::string log = LogText();
    EXPECT_NE(log.find("Column \"C1\" of table \"T\" has a check that a script cannot hold as it stands: it "
                       "holds a command to the client that runs the script: a backslash outside its quotes"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Column \"ID\" of table \"U\" has a data type that"), std::string::npos) << log;
    EXPECT_NE(log.find("Column \"ID\" of table \"W\" has a data type that"), std::string::npos) << log;
    EXPECT_NE(log.find("View \"V\" has a query that"), std::string::npos) << log;
    EXPECT_NE(log.find("there are 4 error(s)"), std::string::npos) << log;
    EXPECT_EQ(Generated(), "");
}

// Each line of a template has its literals where they are in that line: the table's comment and the column's, one
// after the other for every table, put their text at different places.
TEST_F(ScriptSlots, EachTemplateLineHoldsItsVariablesInItsOwnLiterals) {
    ObjSetName(static_cast<PdmTable&>(db.Table("T").Key("ID")), "Bob's");
    ObjSetName(db.Column("T", "ID"), "Ann's");
    db.Table("U").Key("ID");
    model.genOptions.commentOnTable = model.genOptions.commentOnColumn = true;
    const std::string script = Generated();
    for (const char* written : {"comment on table T is 'Bob''s';", "comment on column T.ID is 'Ann''s';",
                                "comment on table U is 'U';", "comment on column U.ID is 'ID';"}) {
        EXPECT_NE(script.find(written), std::string::npos) << written << "\n" << script;
    }
}

// The codes that name a database and a tablespace are names of the script, and a variable that a template puts in a
// literal is that literal's inside.
TEST_F(ScriptSlots, CodesOfDatabasesAndTablespacesAreNamesAndLiteralsHoldTheirVariables) {
    const struct {
        const char* definition;
        const char* code;
        const char* written;
    } cases[] = {
        {"MARIADB.DEF", "x;drop table k;", "drop database if exists `x;drop table k;`;"},
        {"MARIADB.DEF", "x\\! touch f", "create database `x\\! touch f`;"},
        {"POSTGRES.DEF", "x';drop table k;--", "create database \"x';drop table k;--\";"},
        {"INTRBASE.DEF", "x';drop table k;--", "create database 'x'';drop table k;--.gdb';"},
        // The catalog holds the name itself, without the quotes that the statement names it with.
        {"SQLSERV.DEF", "x' or 1=1) drop table k--",
         "where name = 'x'' or 1=1) drop table k--' and type = 'U') drop table \"x' or 1=1) drop table k--\""},
        {"SYBASE.DEF", "x\"y z", "where name = 'x\"y z' and type = 'U') drop table \"x\"\"y z\""},
    };
    for (const auto& [definition, code, written] : cases) {
        SCOPED_TRACE(StrCat(definition, " ", code));
        PdmBuilder builder;
        PdmModel& shop = builder.Model();
        PdmNamed(shop, code);
        // The table takes the code too, where the definition names tables in literals.
        builder
            .Table(std::string_view(definition).starts_with("SQL") || std::string_view(definition).starts_with("SYB")
                       ? code
                       : "T")
            .Key("ID");
        shop.definition = ShippedDefinition(definition);
        shop.genOptions = SqlInitGenOptions(shop.definition);
        shop.genOptions.scriptDirectory = "C:\\WORK";
        shop.genOptions.scriptName = "out.sql";
        shop.genOptions.createDatabase = shop.genOptions.dropDatabase = shop.genOptions.dropTable = true;
        ScriptedScxPrompter prompter;
        if (!SqlGenerateDatabase(shop, prompter)) {
            ADD_FAILURE() << LogText();
            continue;
        }
        const std::string script = FileText("out.sql");
        EXPECT_NE(script.find(written), std::string::npos) << script;
    }
}

// A variable that a template puts inside a quoted name, as PostgreSQL's check of orphans names its constraint after
// the table's code, is that name's inside; one inside a literal is the literal's.
TEST_F(ScriptSlots, ATemplatesQuotedNameHoldsItsVariable) {
    Target("POSTGRES.DEF", "TableComment = alter table %TABLE% add constraint \"of %TCODE%\" check ('%TCODE%' <> '')");
    PdmNamed(model, "SHOP");
    db.Table("x\";drop table k;--").Key("ID");
    model.genOptions.commentOnTable = true;
    const std::string script = Generated();
    EXPECT_NE(script.find("add constraint \"of x\"\";drop table k;--\" check ('x\";drop table k;--' <> '');"),
              std::string::npos)
        << script << LogText();
}

TEST_F(ScriptSlots, ATablespaceCodeIsWrittenAsAName) {
    PdmNamed(model, "SHOP");
    db.Table("T").Key("ID");
    for (const char* code : {"x$$;drop table k;--", "x;drop table k", "x\\! id", "x\\o o.txt", "x\\i i.sql"}) {
        PdmNamed(PdmCreateTablespace(model), code);
    }
    model.genOptions.createTablespace = model.genOptions.dropTablespace = true;
    const std::string script = Generated();
    EXPECT_NE(script.find("drop tablespace if exists \"x$$;drop table k;--\";"), std::string::npos) << script;
    for (const char* written : {"\"x;drop table k\"", "\"x\\! id\"", "\"x\\o o.txt\"", "\"x\\i i.sql\""}) {
        EXPECT_NE(script.find(StrCat("create tablespace ", written)), std::string::npos) << script;
    }
}

// Where the database is a file of the client's or the server's, its code is judged as the file's name.
TEST_F(ScriptSlots, ADatabaseThatIsAFileIsNamedInTheScriptsFolder) {
    Target("INTRBASE.DEF");
    db.Table("T").Key("ID");
    model.genOptions.createDatabase = true;
    for (const char* code : {"../x", "host:/x", "C:\\x", ".x", "x/y"}) {
        PdmNamed(model, code);
        EXPECT_FALSE(PdmCheckModel(model)) << code;
        EXPECT_NE(LogText().find(StrCat("The database code \"", code, "\" is a file name")), std::string::npos)
            << LogText();
    }
    PdmNamed(model, "x';drop table k;--");
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
    model.genOptions.createDatabase = false;
    PdmNamed(model, "../x");
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
}

// Where the client reads a line of a quoted text as its own, or its mark wherever it stands, Check Model refuses a name
// that the script writes quoted, a label that the definition's comment puts in a literal, and a value that the target
// has no pieces to write in; a name of one line, or one that the target's escapes keep, passes.
TEST_F(ScriptSlots, CheckModelRefusesWhatTheClientWouldReadInsideQuotes) {
    const struct {
        const char* definition;
        const char* table;
        const char* column;
        const char* label;
        const char* value;
        const char* said;  // Empty where the model is correct.
    } cases[] = {
        {"SQLSERV.DEF", "a\ngo\nb", "C", "", "", "Table \"a\ngo\nb\" has a code or a name that"},
        {"SQLSERV.DEF", "T", "x$(f)", "", "", "Column \"x$(f)\" of table \"T\" has a code or a name that"},
        {"SYBASE.DEF", "T", "c\n!! touch f", "", "", "of table \"T\" has a code or a name that"},
        {"ORACLE7.DEF", "T", "C", "a\n\nb", "", "Table \"T\" has a label that"},
        {"INGRES6.DEF", "T", "C", "", "a\\g b", "Column \"C\" of table \"T\" has a value that"},
        {"INGRES6.DEF", "T", "C\\p", "", "", "Column \"C\\p\" of table \"T\" has a code or a name that"},
        // Pieces, escapes, a comment that is no literal, and a client without such a rule.
        {"SQLSERV.DEF", "T", "C", "R&D\n!! x", "a\ngo\nb$(f)", ""},
        {"ORACLE7.DEF", "T&x", "C", "R&D", "it's &f\n\n#x", ""},
        {"PROGRESS.DEF", "x{f}\n&y", "C", "a\n&b", "{c}", ""},
        {"DB2.DEF", "T", "C", "R&D", "a\\g b", ""},
    };
    for (const auto& [definition, table, column, label, value, said] : cases) {
        SCOPED_TRACE(StrCat(definition, " ", table, " ", column, " ", label, " ", value));
        PdmBuilder builder;
        PdmModel& shop = builder.Model();
        PdmNamed(shop, "SHOP");
        shop.definition = ShippedDefinition(definition);
        shop.genOptions = SqlInitGenOptions(shop.definition);
        builder.Table(table).Key("ID").Column(column, "varchar(10)").Default(value);
        builder.Table(table)->label = label;
        EXPECT_EQ(PdmCheckModel(shop), *said == '\0') << LogText();
        if (*said != '\0') EXPECT_NE(LogText().find(said), std::string::npos) << LogText();
    }
}

// The alteration names the database's columns as the archive has them: a name there that the client would misread
// stops it too.
TEST_F(ScriptSlots, TheAlterationJudgesTheArchivesNames) {
    PdmDesk desk;
    PdmModel& shop = desk.db.Model();
    PdmNamed(shop, "SHOP");
    PdmSetDbmsDefinition(shop, ShippedDefinition("SQLSERV.DEF"));
    shop.genOptions.scriptDirectory = "C:\\WORK";
    shop.genOptions.alterScriptName = "alter.sql";
    shop.genOptions.archivePath = "C:\\WORK\\SHOP.APM";
    desk.db.Table("T").Key("ID").Column("x$(f)", "varchar(10)");
    ASSERT_TRUE(PdmArchiveModel(desk.document, shop.genOptions.archivePath));
    PdmNamed(desk.db.Column("T", "x$(f)"), "x");
    ScriptedScxPrompter prompter;
    EXPECT_FALSE(AltGenerateAlterScript(shop, prompter));
    EXPECT_NE(LogText().find("Column \"x$(f)\" of table \"T\" has a code or a name that"), std::string::npos)
        << LogText();
}

}  // namespace
}  // namespace qv
