#include "engine/modelkit/business_rule.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/script_writer.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kPlainSql =
    "CreateTable = create table %TABLE%\nAddColTable = %COLUMN% %DATATYPE% %NOTNULL%\nDropTable = drop table %TABLE%\n"
    "CreateIndex = create %UNIQUE% index %INDEX% on %TABLE%\nAddColIndex = %COLUMN%\n"
    "CreateView = create view %VIEW%\nDropView = drop view %VIEW%\n"
    "EnablePrimKey = Yes\nEnableFornKey = Yes\nEnableCheck = Yes\nEnableDefault = Yes\n";

class CreationScript : public HostTest {
protected:
    CreationScript() {
        PdmNamed(model, "SHOP");
        db.Table("P").Key("ID");
        db.Table("C").Key("NUM").Column("ID");
        db.Reference("P", "C", {"ID"}).deleteRule = PdmIntegrityRule::Cascade;
    }

    void Target(std::string_view lines) {
        model.definition = DefinitionOf(StrCat(kPlainSql, lines, "\n"));
        options = SqlInitGenOptions(model.definition);
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "shop.sql";
    }

    // On one line, with single blanks.
    std::string Generate() {
        EXPECT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        std::string script;
        const std::string text = FileText("shop.sql");
        for (const std::string_view word : StrSplit(text, " \n")) script += StrCat(script.empty() ? "" : " ", word);
        return script;
    }

    // In this order.
    void ExpectWrites(const std::vector<std::string_view>& parts) {
        const std::string script = Generate();
        std::size_t at = 0;
        for (const std::string_view part : parts) {
            at = script.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << "\nis not next in\n" << script;
            at += part.size();
        }
    }

    ScriptedScxPrompter prompter;
    PdmBuilder db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
};

TEST_F(CreationScript, EachFamilyWritesItsOwnForeignKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "alter table C add foreign key (ID) references P (ID);"},
        {"EnableRefrIntr = Yes\nEnableConstName = Yes", "references P (ID) on delete cascade constraint fk1_c;"},
        {"EnableConstName = Yes\nConstNameAtEnd = No", "add constraint fk1_c foreign key (ID) references"},
        {"FkInTable = Yes", "primary key (NUM), foreign key (ID) references P (ID) );"},
        {"DbmsAlias = ORACLE V6\nEnableRefrIntr = Yes", "references P (ID);"},
        {"DbmsAlias = ORACLE V7\nEnableRefrIntr = Yes", "references P (ID) on delete cascade;"},
        {"DbmsAlias = DB2", "alter table C foreign key fk1_c (ID) references P on delete cascade;"},
        {"DbmsAlias = XDB", "references P on update restrict on delete cascade;"},
        {"DbmsAlias = INTERBASE", "foreign key (ID) references P;"},
        {"DbmsAlias = SYBASE\nUseBlockTerm = Yes\nBlockTerminator = go", "go execute sp_foreignkey C, P, ID go"},
    };
    for (const auto& [lines, expected] : cases) {
        Target(lines);
        ExpectWrites({expected});
    }
    // Oracle 7 writes a cascade alone; a reference that sets null gets no rule rather than the wrong one.
    for (PdmReference& reference : MdlListOfClass<PdmReference>(model))
        reference.deleteRule = PdmIntegrityRule::SetNull;
    Target("DbmsAlias = ORACLE V7\nEnableRefrIntr = Yes");
    ExpectWrites({"references P (ID);"});
}

// A reference whose check is put off to the end of the transaction says so after its rules, where the definition can.
TEST_F(CreationScript, AReferenceSaysThatItsCheckIsPutOffWhereTheDefinitionCan) {
    PdmReference& reference = *MdlListOfClass<PdmReference>(model).begin();
    const struct {
        PdmDeferral deferral;
        const char* lines;
        const char* expected;
    } cases[] = {
        {PdmDeferral::InitiallyDeferred, "EnableRefrIntr = Yes\nEnableDeferral = Yes",
         "references P (ID) on delete cascade deferrable initially deferred;"},
        {PdmDeferral::Deferrable, "EnableRefrIntr = Yes\nEnableDeferral = Yes\nEnableConstName = Yes",
         "references P (ID) on delete cascade deferrable constraint fk1_c;"},
        {PdmDeferral::InitiallyDeferred, "DbmsAlias = ORACLE V7\nEnableDeferral = Yes",
         "references P (ID) on delete cascade deferrable initially deferred;"},
        {PdmDeferral::InitiallyDeferred, "FkInTable = Yes\nEnableDeferral = Yes",
         "foreign key (ID) references P (ID) deferrable initially deferred );"},
        {PdmDeferral::InitiallyDeferred, "EnableRefrIntr = Yes", "references P (ID) on delete cascade;"},
        {PdmDeferral::Immediate, "EnableRefrIntr = Yes\nEnableDeferral = Yes", "references P (ID) on delete cascade;"},
    };
    for (const auto& [deferral, lines, expected] : cases) {
        reference.deferral = deferral;
        Target(lines);
        ExpectWrites({expected});
    }
}

// A composite key is written in the order of its primary-key index, wherever a script lists it.
TEST_F(CreationScript, AKeyIsWrittenInTheOrderOfItsIndex) {
    db.Table("PAIR").Key("A").Key("B").UniqueIndex("PAIR_PK", {"B", "A"});
    PdmIndex& index = *db.Table("PAIR")->FindIndex("PAIR_PK");
    index.primary = true;
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {"B integer not null, primary key (B, A) );", "create unique index PAIR_PK on PAIR (B, A);"}},
        {"PkInTable = No", {"alter table PAIR add primary key (B, A);"}},
        {"DbmsAlias = SYBASE\nUseBlockTerm = Yes\nBlockTerminator = go", {"execute sp_primarykey PAIR, B, A go"}},
        {"DbmsAlias = ORACLE V7", {"create cluster C_PAIR ( B integer , A integer );", "cluster C_PAIR (B, A);"}},
    };
    for (const auto& [lines, expected] : cases) {
        Target(lines);
        index.cluster = std::string_view(lines).starts_with("DbmsAlias = ORACLE");
        ExpectWrites(expected);
    }
}

// Constraint names that would be one once cut get names of their own, and the Messages window says whose name each
// would have had.
TEST_F(CreationScript, ConstraintNamesThatAreOneOnceCutGetNamesOfTheirOwn) {
    db.Table("ORDERS1").Key("ID");
    db.Table("ORDERS2").Key("ID");
    Target("EnableConstName = Yes\nMaxConstLen = 8");
    ExpectWrites({"primary key (ID) constraint pk_order", "primary key (ID) constraint pk_orde2"});
    EXPECT_TRUE(
        LogContains("  Constraint \"pk_orders2\" has been renamed to :\n        pk_orde2\n        as "
                    "\"pk_orders1\" is written \"pk_order\" too\n"))
        << LogText();
}

// A name that the target reserves, or that is no plain identifier, is quoted wherever the script names it, in any
// case; a target without SQL writes every name as it is.
TEST_F(CreationScript, ReservedWordsAndNamesThatAreNotIdentifiersAreQuoted) {
    db.Table("Order").Key("user").Column("first name").Column("2nd").Column("users").Index("BY_USER", {"user", "2nd"});
    db.Table("LINE").Key("NUM").Column("user");
    db.Reference("Order", "LINE", {"user"});
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"ReservedWord = ORDER user",
         {"create table \"Order\" ( \"user\" integer not null, \"first name\" integer , \"2nd\" integer , "
          "users integer ,",
          "create index BY_USER on \"Order\" (\"user\", \"2nd\");",
          "alter table LINE add foreign key (\"user\") references \"Order\" (\"user\");"}},
        // Another target reserves other words.
        {"ReservedWord =\nselect\norder\n#", {"create table \"Order\" ( user integer not null,"}},
        {"SqlSupport = No\nReservedWord = order user",
         {"create table Order ( user integer not null, first name integer , 2nd integer ,"}},
    };
    for (const auto& [lines, expected] : cases) {
        Target(lines);
        ExpectWrites(expected);
    }
}

TEST_F(CreationScript, ParentsAreCreatedFirstAndDroppedLast) {
    db.Table("MID").Key("MID_ID");
    db.Reference("MID", "C");
    db.Reference("P", "MID");
    db.View("V", "select C.NUM from C", {"C"});
    Target("");
    options.dropTable = options.dropView = options.createView = true;
    ExpectWrites({"drop view V; drop table C; drop table MID; drop table P; create table P", "create table MID",
                  "create table C", "create view V as select", "alter table"});
}

// As a catalog lists them, by name or age: a server refuses a view over one that it does not have yet, and the drop of
// one that another still reads. Each way of naming a view reads it: FROM, JOIN, a subquery, a qualified, quoted name.
TEST_F(CreationScript, ViewsAreMadeAfterTheViewsThatTheyReadAndDroppedBeforeThem) {
    db.View("SUB", "select NUM from C where NUM in (select NUM from MM)", {"C"});
    db.View("ZZ", "select NUM from C", {"C"});
    db.View("MM", "select a.NUM from C join AA a on a.NUM = C.NUM", {"C"});
    db.View("AA", "select `shop`.`zz`.`NUM` AS `NUM` from `shop`.`zz`");
    db.View("OWN", "select NUM from OWN");
    Target("");
    options.dropView = options.createView = true;
    ExpectWrites({"drop view OWN; drop view SUB; drop view MM; drop view AA; drop view ZZ;", "create view ZZ as",
                  "create view AA as", "create view MM as", "create view SUB as", "create view OWN as"});
}

TEST_F(CreationScript, ConstraintNamesStayApartWhateverIsSelected) {
    db.Table("LONG_NAME_A").Key("ID");
    PdmTable& second = db.Table("LONG_NAME_B").Key("ID");
    Target("EnableConstName = Yes\nMaxConstLen = 8");
    ExpectWrites({"LONG_NAME_A", "constraint pk_long_ )"});
    const std::string whole = Generate();
    options.tables.emplace().emplace_back(&second);
    const std::string selected = Generate();
    EXPECT_EQ(selected.find("pk_long_ "), std::string::npos) << selected;
    EXPECT_NE(whole.find(selected), std::string::npos) << selected;
}

TEST_F(CreationScript, KeysAloneAreAddedToExistingTablesAndTheDefinitionStaysAsItWas) {
    db.Table("KEYLESS").Column("X");
    Target("FkInTable = Yes");
    options.createTable = false;
    EXPECT_EQ(Generate(),
              "alter table P add primary key (ID); alter table C add primary key (NUM); "
              "alter table C add foreign key (ID) references P (ID);");
    EXPECT_TRUE(model.definition.pkInTable && model.definition.fkInTable);
}

TEST_F(CreationScript, AnOracleClusterIsDroppedOnlyWithItsTable) {
    db.Table("P").Index("P_CLU", {"ID"})->FindIndex("P_CLU")->cluster = true;
    Target("DbmsAlias = ORACLE V7");
    ExpectWrites({"create cluster C_P ( ID integer );", "cluster C_P (ID);", "create index P_CLU on cluster C_P;"});
    EXPECT_EQ(Generate().find("drop cluster"), std::string::npos);
    options.dropTable = true;
    ExpectWrites({"drop cluster C_P including tables;", "create cluster"});
}

TEST_F(CreationScript, SybaseBindsRulesAndDefaultsToTypesAndColumns) {
    PdmDomain& domain = db.Domain("QTY", "int");
    domain.EditChecks().minimum = "1";
    db.Table("P").Column("STOCK").InDomain(domain).Column("RATE", "char(3)").Default("10%");
    db.Column("P", "RATE").EditChecks().listOfValues = "10%\r\n20%";
    db.Table("P").Column("CAP").Mandatory();
    db.Column("P", "CAP").EditChecks().serverRule = "cap < 500 and CAPS <> 'CAP'";  // A rule names only its parameter.
    Target("DbmsAlias = SYBASE\nEnableUserType = Yes");
    options.primaryKey = false;
    ExpectWrites({"if exists (select 1 from systypes where name = 'T_QTY') execute sp_droptype T_QTY;",
                  "execute sp_addtype T_QTY, 'int';",
                  "if exists (select 1 from sysobjects where name = 'R_QTY' and type = 'R') drop rule R_QTY;",
                  "create rule R_QTY as @QTY >= 1;", "sp_bindrule R_QTY, T_QTY;", "STOCK T_QTY",
                  "create rule R_RATE as @RATE in ('10%','20%');", "sp_bindrule R_RATE, \"P.RATE\";",
                  "create rule R_CAP as @CAP < 500 and CAPS <> 'CAP';",
                  "if exists (select 1 from sysobjects where name = 'D_RATE' and type = 'D') drop default D_RATE;",
                  "create default D_RATE as '10%';", "sp_bindefault D_RATE, \"P.RATE\";"});
}

// The catalog holds a quoted default's name itself: its quotes go, the one that it doubles stays once.
TEST_F(CreationScript, SybaseLooksForAQuotedDefaultByItsOwnName) {
    db.Table("P").Column("A\"B C").Default("1");
    Target("DbmsAlias = SYBASE");
    options.primaryKey = false;
    ExpectWrites(
        {"if exists (select 1 from sysobjects where name = 'D_A\"B C' and type = 'D') drop default "
         "\"D_A\"\"B C\";"});
}

// The parameter takes the column's place in the code of its rule, never in a comment or a literal, and a quote in a
// comment opens nothing.
TEST_F(CreationScript, ARulesParameterTakesTheColumnsPlaceOnlyInItsCode) {
    db.Table("P").Column("CAP").Mandatory();
    db.Column("P", "CAP").EditChecks().serverRule = "cap < 500 /* the cap's top */ and cap > 0 and cap <> 'cap'";
    Target("DbmsAlias = SYBASE");
    ExpectWrites({"create rule R_CAP as @CAP < 500 /* the cap's top */ and @CAP > 0 and @CAP <> 'cap';"});
}

// Current versions have no sp_primarykey and sp_foreignkey.
TEST_F(CreationScript, SqlServerDeclaresItsKeys) {
    model.definition = ShippedDefinition("SQLSERV.DEF");
    options = SqlInitGenOptions(model.definition);
    options.scriptDirectory = "C:\\WORK";
    options.scriptName = "shop.sql";
    ExpectWrites({"alter table P add constraint pk_p primary key (ID)",
                  "alter table C add constraint fk1_c foreign key (ID) references P (ID) on delete cascade"});
    EXPECT_EQ(Generate().find("sp_"), std::string::npos);
}

// A column's check comes from its range, its list of values, its own rule or a validation rule attached to it; a rule
// that gives the server nothing to check gives no check.
TEST_F(CreationScript, EachSourceOfACheckGivesTheColumnItsCheck) {
    db.Table("R").Key("ID").Column("LOW").Column("HIGH").Column("LISTED").Column("OWN").Column("RULED");
    db.Table("R").Column("BLANK").Column("CLIENT").Column("EMPTY");
    db.Column("R", "LOW").EditChecks().minimum = "1";
    db.Column("R", "HIGH").EditChecks().maximum = "9";
    db.Column("R", "LISTED").EditChecks().listOfValues = "4\r\n5";
    db.Column("R", "OWN").EditChecks().serverRule = "OWN <> 3";
    db.Column("R", "BLANK").EditChecks().serverRule = "  ";
    db.Column("R", "EMPTY").EditChecks().listOfValues = "\r\n";
    const auto attach = [&](std::string_view column, MemBlock BusinessRule::* side, std::string_view expression) {
        PdmRule& rule = PdmCreateRule(model);
        rule.type = RuleType::Validation;
        rule.*side = expression;
        RulAttachObject(db.Column("R", column), rule);
    };
    attach("RULED", &BusinessRule::serverExpression, "RULED > 2");
    attach("CLIENT", &BusinessRule::clientExpression, "CLIENT > 2");
    Target("");
    options.check = true;
    ExpectWrites(
        {"create table R ( ID integer not null, LOW integer check (LOW >= 1), HIGH integer check (HIGH <= 9), "
         "LISTED integer check (LISTED in (4,5)), OWN integer check (OWN <> 3), RULED integer check "
         "((RULED > 2)), BLANK integer , CLIENT integer , EMPTY integer , primary key (ID) );"});
}

TEST_F(CreationScript, TemplatesDefineVariablesAndCaseSparesLiterals) {
    db.Table("P").Column("CITY", "char(5)").Default("Paris");
    model.beginScript = ".DEFINE \"WHO\" \"%DATABASE%_OWNER\"\r\n.DEFINEIF \"\" \"WHO\" \"NOBODY\"\r\nSET USER %WHO%;";
    Target("");
    options.lowercase = true;
    ExpectWrites({"set user shop_owner; create table p", "city char(5) default 'Paris'"});
}

// The case chosen for a script changes its code, never a literal: what opens and closes one is the target's, its
// dollar quotes, escaped quotes and q-quotes among them, and a quote in a comment opens nothing.
TEST_F(CreationScript, CaseSparesEveryLiteralOfTheTarget) {
    const struct {
        const char* alias;
        const char* check;
        const char* written;
    } cases[] = {
        {"POSTGRESQL", "X <> $$It's Big$$", "check (x <> $$It's Big$$)"},
        {"POSTGRESQL", "X <> 'ABC' /* don't */ and X <> 'DEF'", "check (x <> 'ABC' /* don't */ and x <> 'DEF')"},
        {"POSTGRESQL", "X <> E'It\\'s Big'", "check (x <> E'It\\'s Big')"},
        {"MARIADB", "X <> 'It\\'s Big'", "check (x <> 'It\\'s Big')"},
        {"ORACLE V7", "X <> q'[It's Big]'", "check (x <> q'[It's Big]')"},
    };
    db.Table("P").Column("X", "char(9)").Column("D", "char(9)").Default("($$Abc$$)");
    for (const auto& [alias, check, written] : cases) {
        SCOPED_TRACE(check);
        db.Column("P", "X").EditChecks().serverRule = check;
        Target(StrCat("DbmsAlias = ", alias, "\nReservedDefault=now"));
        options.check = true;
        options.lowercase = true;
        ExpectWrites({written, std::string_view(alias) == "POSTGRESQL" ? "d char(9) default ($$Abc$$)" : ""});
    }
}

// A "%" of the user's check that names no variable stays as it is inside the target's literals.
TEST_F(CreationScript, AChecksLiteralsKeepTheirPercentSigns) {
    const std::pair<const char*, const char*> cases[] = {
        {"X like $$%a%$$", "check (X like $$%a%$$)"},
        {"X like '%a%' /* it's */ or X like '%b%'", "check (X like '%a%' /* it's */ or X like '%b%')"},
    };
    db.Table("P").Column("X", "char(9)");
    for (const auto& [check, written] : cases) {
        db.Column("P", "X").EditChecks().serverRule = check;
        Target("DbmsAlias = POSTGRESQL");
        options.check = true;
        ExpectWrites({written});
    }
}

// A code of both cases, as a database of an ORM gives it, is written quoted, in its case, where the server folds the
// names written bare; elsewhere, and for a code of one case, the script's case is chosen as before.
TEST_F(CreationScript, ACodeOfBothCasesKeepsItWhereTheServerFoldsNames) {
    db.Table("Order").Key("Id").Column("createdAt");
    const struct {
        const char* lines;
        const char* written;
    } cases[] = {
        {"FoldsNames = Yes",
         "CREATE TABLE \"Order\" ( \"Id\" INTEGER NOT NULL, \"createdAt\" INTEGER , PRIMARY KEY "
         "(\"Id\") ); CREATE TABLE P ( ID INTEGER NOT NULL"},
        {"FoldsNames = No", "CREATE TABLE ORDER ( ID INTEGER NOT NULL, CREATEDAT INTEGER , PRIMARY KEY (ID) );"},
    };
    for (const auto& [lines, written] : cases) {
        SCOPED_TRACE(lines);
        Target(lines);
        options.uppercase = true;
        ExpectWrites({written});
    }
}

// Where the target has defaults that the server works out, a call and an expression in parentheses are SQL and
// written as they are; any other value is quoted. SQL that would end its statement, open a comment or leave a
// literal open is never written bare: it is a text like any other.
TEST_F(CreationScript, ADefaultThatIsSqlIsWrittenAsItIs) {
    const struct {
        const char* value;
        const char* written;          // Where the definition has reserved defaults.
        const char* withoutReserved;  // Where it has none.
    } cases[] = {
        {"nextval('p_seq'::regclass)", "nextval('p_seq'::regclass)", "'nextval(''p_seq''::regclass)'"},
        {"now", "now", "'now'"},
        {"f(x) + 1", "'f(x) + 1'", "'f(x) + 1'"},
        {"(1+2)", "(1+2)", "'(1+2)'"},
        {"(('now'::text)::date)", "(('now'::text)::date)", "'((''now''::text)::date)'"},
        {"(now() at time zone 'UTC')", "(now() at time zone 'UTC')", "'(now() at time zone ''UTC'')'"},
        {"(1)+(2)", "'(1)+(2)'", "'(1)+(2)'"},
        // The empty text, a blank and a word that the server would read as SQL, each kept as a literal.
        {"''", "''", "''"},
        {"' '", "' '", "' '"},
        {"'null'", "'null'", "'null'"},
        {"-1", "-1", "-1"},
        // Each would be code: a terminator, comments, a literal left open.
        {"f((0); drop table t; (0))", "'f((0); drop table t; (0))'", "'f((0); drop table t; (0))'"},
        {"(0) -- x", "'(0) -- x'", "'(0) -- x'"},
        {"(1 /* x */)", "'(1 /* x */)'", "'(1 /* x */)'"},
        {"(1 # 2)", "'(1 # 2)'", "'(1 # 2)'"},
        {"f(')')", "f(')')", "'f('')'')'"},
        {"f(0) ')", "'f(0) '')'", "'f(0) '')'"},
        {"(';')", "(';')", "'('';'')'"},
    };
    std::vector<std::string> reserved, unreserved;
    for (const auto& [value, written, withoutReserved] : cases) {
        const std::string code = StrCat("C", StrFromLong(static_cast<int32_t>(reserved.size())));
        db.Table("P").Column(code, "char(9)").Default(value);
        reserved.push_back(StrCat(code, " char(9) default ", written, ","));
        unreserved.push_back(StrCat(code, " char(9) default ", withoutReserved, ","));
    }
    Target("ReservedDefault=now");
    ExpectWrites({reserved.begin(), reserved.end()});
    Target("");
    ExpectWrites({unreserved.begin(), unreserved.end()});
}

// SQLite refuses a call as a default unless it is in parentheses; other expressions it takes as they are.
TEST_F(CreationScript, SqliteGetsACallAsADefaultInParentheses) {
    db.Table("P").Column("ADDED", "char(9)").Default("datetime('now')").Column("SEEN", "char(9)").Default("now");
    db.Table("P").Column("TOTAL", "integer").Default("(1+2)");
    Target("DbmsAlias = SQLITE\nReservedDefault=now");
    ExpectWrites(
        {"ADDED char(9) default (datetime('now')),", "SEEN char(9) default now,", "TOTAL integer default (1+2)"});
}

TEST_F(CreationScript, EachTableCanHaveAFileOfItsOwn) {
    db.Table("CUSTOMER_A").Key("ID");
    db.Table("CUSTOMER_B").Key("ID");
    Target("EnableMultiFile = Yes\nStartCommand = start");
    options.oneFileOnly = false;
    const SqlScriptFiles files = SqlGenerateDatabase(model, prompter).value();
    ASSERT_EQ(files.size(), 5U);
    EXPECT_TRUE(FileText(files[1]).starts_with("create table CUSTOMER_A"));
    EXPECT_TRUE(FileText(files[2]).starts_with("create table CUSTOMER_B"));
    EXPECT_TRUE(FileText(files[0]).starts_with("start customer.tab;"));
}

// A line break or a carriage return in a code would end the comment that names it, and the rest would run.
TEST_F(CreationScript, ATitleLineHoldsItsWholeCodeWhateverCharactersItHas) {
    ObjSetCode(model, "SHOP\rdrop table P;\x01 model end");
    db.Table("Q\rdrop table P;\t table end").Key("ID").Index("I\ndrop table P;\x1f index end", {"ID"});
    db.View("V\r\ndrop table P; view end", "select P.ID from P", {"P"});
    Target("Remark = -- %REMARK%\nEnableIndex = Yes\nEnableView = Yes\nDbmsAlias = POSTGRES");
    options.addTitles = options.createView = true;
    options.useNames = false;
    EXPECT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    const std::string script = FileText("shop.sql");
    std::vector<std::string_view> titles;
    for (const std::string_view line : StrSplit(script, "\r\n")) {
        if (line.starts_with("--") && line.find("drop") != std::string_view::npos) titles.push_back(line);
    }
    ASSERT_EQ(titles.size(), 4U) << script;
    for (const char* end : {"model end", "table end", "index end", "view end"}) {
        EXPECT_TRUE(std::ranges::any_of(
            titles, [&](std::string_view title) { return title.find(end) != std::string_view::npos; }))
            << end << " is not on its title line in\n"
            << script;
    }
}

// L's key is also its reference's: it is a key index, never a reference's.
TEST_F(CreationScript, EachKindOfIndexHasItsOwnOptionAndEachColumnItsOrder) {
    db.Table("L").Key("ID");
    db.Reference("P", "L", {"ID"});
    db.Table("P").Index("P_KEY", {"ID"});
    db.Table("L").Index("L_KEY", {"ID"});
    db.Table("C").Index("C_REF", {"ID"}).Index("C_DOWN", {"NUM", "ID"});
    std::ranges::next(db.Table("C")->FindIndex("C_DOWN")->IndexColumns().begin())->ascending = false;
    db.Table("C").Column("QTY").Index("C_UP", {"QTY"});
    Target(
        "EnableIndex = Yes\nEnableAscDesc = Yes\nCreateIndex = create index %INDEX% %ASC%\n"
        "AddColIndex = %COLUMN% %ASC% %ISASC%");
    const auto written = [&](bool primary, bool foreign, bool other) {
        options.primaryKeyIndex = primary;
        options.foreignKeyIndex = foreign;
        options.otherIndexes = other;
        std::string names;
        const std::string script = Generate();
        for (std::size_t at = script.find("index "); at != std::string::npos; at = script.find("index ", at + 1)) {
            names += script.substr(at + 6, script.find(' ', at + 6) - at - 6) + " ";
        }
        return names;
    };
    EXPECT_EQ(written(true, false, false), "P_KEY L_KEY ");
    EXPECT_EQ(written(false, true, false), "C_REF ");
    EXPECT_EQ(written(false, false, true), "C_DOWN C_UP ");
    ExpectWrites({"create index C_DOWN desc (NUM asc YES, ID desc);", "create index C_UP asc (QTY asc YES);"});
    model.definition.enableAscDesc = false;
    ExpectWrites({"create index C_DOWN (NUM YES, ID);", "create index C_UP (QTY YES);"});
}

// An index's line is squeezed: each run of blanks in its code becomes one space, and the ends are trimmed. The
// target's literals, quoted names and comments stay as they are.
TEST(SqueezeOutsideQuotes, KeepsWhatIsQuotedAndSqueezesTheRest) {
    const struct {
        const char* alias;
        std::string_view text;
        std::string_view squeezed;
    } cases[] = {
        {"ANSI", "", ""},
        {"ANSI", " \t\r\n ", ""},
        {"ANSI", "x", "x"},
        {"ANSI", "  create \t unique\r\n\n index  IX  ", "create unique index IX"},
        {"ANSI", "on 'a  \t b'   (\"C  1\"  asc)", "on 'a  \t b' (\"C  1\" asc)"},
        {"ANSI", "'it''s  so'  x", "'it''s  so' x"},
        {"ANSI", "\"a 'b\"  'c  \"d'  e", "\"a 'b\" 'c  \"d' e"},
        {"ANSI", "x '  open to the end  ", "x '  open to the end"},
        {"ANSI", "a\x1A  b", "a\x1A b"},
        {"ANSI", "a /* it's  */  b  'c  d'", "a /* it's  */ b 'c  d'"},
        // A comment to the end of its line keeps the line break, or it would take in what follows it.
        {"ANSI", "a -- it's  \r\n  b  'c  d'", "a -- it's  \r\nb 'c  d'"},
        {"ANSI", "a -- end", "a -- end\n"},
        {"POSTGRESQL", "default ($$a   b$$)  not null", "default ($$a   b$$) not null"},
        {"POSTGRESQL", "default (E'a\\'   b')", "default (E'a\\'   b')"},
        {"MARIADB", "default 'it\\'s   so'  ", "default 'it\\'s   so'"},
        {"MARIADB", "a # it's  \n  b", "a # it's  \nb"},
        {"ORACLE V7", "default q'[it's   so]'", "default q'[it's   so]'"},
    };
    for (const auto& [alias, text, squeezed] : cases) {
        DbmDefinition definition;
        definition.dbmsAlias = alias;
        EXPECT_EQ(SqlSqueezeOutsideQuotes(definition, text), squeezed) << alias << " " << text;
    }
}

TEST_F(CreationScript, ATargetThatCannotCreateATableGeneratesNothing) {
    Target("");
    model.definition.createTable.clear();
    EXPECT_FALSE(SqlGenerateDatabase(model, prompter));
    EXPECT_EQ(TakeBoxes().back(), 3110);
    EXPECT_EQ(FileText("shop.sql"), "<missing>");
    options.createTable = false;
    EXPECT_TRUE(SqlGenerateDatabase(model, prompter));
}

TEST_F(CreationScript, AFailedWriteLeavesNoScriptAndNoExtraIndex) {
    db.Table("P").Column("CODE").AltKey("AK_CODE", {"CODE"});
    Target("");
    ExpectWrites({"create unique index AK_CODE on P (CODE);"});
    for (const FileOperation operation : {FileOperation::Write, FileOperation::Close}) {
        host.files.FailOnce(operation);
        EXPECT_FALSE(SqlGenerateDatabase(model, prompter));
        EXPECT_EQ(TakeBoxes().back(), 3110);
        EXPECT_EQ(FileText("shop.sql"), "<missing>");
        EXPECT_TRUE(db.Table("P")->Indexes().empty());
    }
}

}  // namespace
}  // namespace qv
