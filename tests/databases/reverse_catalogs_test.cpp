// The readers of the Sybase, Oracle and Watcom system tables, against stand-ins of those tables on PostgreSQL: the
// tables and views that their queries name, with the columns they select, and the functions they call.
#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/pdm/table_triggers.h"
#include "engine/reverse/catalog/readers.h"
#include "support/definitions.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr RevDescription kNamed{.referenceNames = true};

// Holds one database, one model and one run for a test. The run is built over a definition that is
// still empty, and Use fills that same object before anything is read.
class ReverseCatalogs : public HostTest {
protected:
    // The assertion leaves this method and not the test that called it: a refused statement is
    // reported with its text and the driver's message, and the test goes on to its next line.
    void Accept(std::string_view sql) {
        ASSERT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
    }

    void Use(std::string_view file, std::string_view schema) {
        definition = ShippedDefinition(file);
        odbc.emplace(run, database.connection);
        // Drops what an earlier run may have left, tables and functions included, so that the
        // create statements that follow don't meet existing names.
        Accept(StrCat("drop schema if exists ", schema, " cascade"));
        Accept(StrCat("create schema ", schema));
        Accept(StrCat("set search_path = ", schema, ", public"));
    }

    // The tables of schema public, all options on.
    bool Reverse() {
        odbc->options.owner = "public";
        for (const RevOption option : kRevOptions) RevOptionFlag(odbc->options, option) = true;
        if (!RevLoadTableList(*odbc, false)) return false;
        std::vector<RevTableEntry*> chosen;
        for (RevTableEntry& entry : odbc->entries) {
            if (entry.owner == "public" && entry.type == "TABLE") chosen.push_back(&entry);
        }
        // Puts the tables in the order of their names, whatever order the driver lists them in, so
        // that DEPT comes before EMP in the expected texts. The pointers are sorted and the
        // entries stay where they are, as moving them would make the pointers name other tables.
        std::ranges::sort(chosen, [](auto* a, auto* b) { return a->name < b->name; });
        odbc->Select(chosen);
        return RevReadCatalog(*odbc);
    }

    // The system tables, and the owners dbo (1), public (2) and o'brien (3).
    void SybaseCatalog() {
        // One table holds user tables, triggers, procedures, views, defaults and rules, told apart
        // by type. In the row of a user table, instrig, updtrig and deltrig give the ids of its
        // trigger rows, with 0 for none.
        Accept(
            "create table sysobjects (name varchar(128), id int, uid int, type char(2), instrig int default 0, "
            "updtrig int default 0, deltrig int default 0)");
        // A source text is cut into pieces of at most 255 characters, which share an id and are
        // numbered by colid.
        Accept("create table syscomments (id int, number int, colid int, texttype int, text varchar(255))");
        // Here cdefault and domain are ids of sysobjects rows, a bound default and a bound rule,
        // with 0 for none.
        Accept("create table syscolumns (id int, name varchar(128), cdefault int, domain int)");
        // A user type finds its system type through an equal type number; tdefault and domain bind
        // a default and a rule as in syscolumns.
        Accept(
            "create table systypes (name varchar(128), type int, length int, prec int, scale int, domain int, "
            "tdefault int, uid int, usertype int)");
        // PostgreSQL has no such function. A name not listed gives null, which equals no uid, so a
        // query for that owner finds no rows.
        Accept(
            "create function user_id(name text) returns int language sql as "
            "$$ select case name when 'dbo' then 1 when 'o''brien' then 3 when 'public' then 2 end $$");
        Accept("create function datalength(piece text) returns int language sql as $$ select octet_length(piece) $$");
    }

    // The table must already be in the model, as the result of the search is dereferenced
    // unchecked. Call it after a successful read.
    PdmTable& Table(std::string_view code) { return *MdlFindObjectByCode<PdmTable>(*model, code); }

    // The order of the members matters: run takes definition, model and prompter, so they stand
    // above it, and the database stands first so that it is closed after whatever uses its
    // connection.
    TestDatabase database{Dbms::PostgreSQL};
    DbmDefinition definition;
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run{definition, *model, prompter};
    std::optional<RevOdbcRun> odbc;
};

TEST_F(ReverseCatalogs, SybaseUserTypesBoundValuesAndCodeInPieces) {
    Use("SQLSERV.DEF", "syb");
    Accept("create table public.emp (id int primary key, salary int, code varchar(12))");
    SybaseCatalog();
    // Owner 1 has the system types and owner 2 the user types. T_ident shares number 39 with
    // varchar and has length 12, so it becomes varchar(12), under the code ident without its
    // prefix. Nothing else has number 99, so lost has no type to stand on.
    Accept(
        "insert into systypes values ('varchar', 39, 255, 0, 0, 0, 0, 1, 2), ('int', 56, 4, 0, 0, 0, 0, 1, 7), "
        "('T_ident', 39, 12, 0, 0, 0, 70, 2, 101), ('counter', 56, 4, 0, 0, 80, 0, 2, 102), "
        "('lost', 99, 4, 0, 0, 0, 0, 2, 103)");
    // The row of emp names 20 as its insert trigger and 21 as its delete trigger. The procedure
    // hidden belongs to owner 3, while the run reads for public, which is 2.
    Accept(
        "insert into sysobjects values ('emp', 10, 2, 'U', 20, 0, 21), ('trg_ins', 20, 2, 'TR', 0, 0, 0), "
        "('trg_del', 21, 2, 'TR', 0, 0, 0), ('p_raise', 30, 2, 'P', 0, 0, 0), ('v_emp', 40, 2, 'V', 0, 0, 0), "
        "('hidden', 50, 3, 'P', 0, 0, 0)");
    // The blank where two pieces meet is at the end of the first for trg_ins and at the start of
    // the second for p_raise. Trimming the pieces before joining them would give "asselect 1".
    Accept(
        "insert into syscomments values (20, 0, 1, 0, 'create trigger trg_ins on emp for insert as '), "
        "(20, 0, 2, 0, 'select 1'), (21, 0, 1, 0, 'create trigger trg_del on emp for delete as select 2'), "
        "(30, 0, 1, 0, 'create procedure p_raise as'), (30, 0, 2, 0, ' update emp set salary = 2'), "
        "(40, 0, 1, 0, 'create view v_emp as select id from emp WITH CHECK OPTION'), "
        "(50, 0, 1, 0, 'create procedure hidden as select 1')");
    Accept("insert into syscolumns values (10, 'salary', 70, 0), (10, 'code', 0, 80), (11, 'salary', 70, 0)");
    // A named default and a rule, the rule's text in two pieces.
    Accept("insert into sysobjects values ('d_zero', 70, 2, 'D', 0, 0, 0), ('r_code', 80, 2, 'R', 0, 0, 0)");
    // The two pieces of the rule give "@code between 1 and 9", which must come out as minimum 1
    // and maximum 9 wherever rule 80 is bound: on the type counter and on the column code.
    Accept(
        "insert into syscomments values (70, 0, 1, 0, 'create default d_zero as 0'), "
        "(80, 0, 1, 0, 'create rule r_code as @code '), (80, 0, 2, 0, 'between 1 and 9')");

    ASSERT_TRUE(Reverse()) << prompter.log;
    const PdmDomain* ident = MdlFindObjectByCode<PdmDomain>(*model, "ident");
    ASSERT_NE(ident, nullptr) << prompter.log;
    EXPECT_EQ(ident->dataType, "varchar(12)");
    EXPECT_EQ(ident->length, 12);
    EXPECT_EQ(ident->Checks().defaultValue, "0");
    const PdmDomain* counter = MdlFindObjectByCode<PdmDomain>(*model, "counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->dataType, "int");
    EXPECT_EQ(counter->Checks().maximum, "9");
    EXPECT_EQ(MdlFindObjectByCode<PdmDomain>(*model, "lost"), nullptr);  // No system type of its type.

    PdmTable& emp = Table("emp");
    EXPECT_EQ(emp.FindColumn("salary")->Checks().defaultValue, "0");
    EXPECT_EQ(emp.FindColumn("code")->Checks().minimum, "1");
    // The pieces are joined in the order of colid, and the terminator of this definition follows
    // on a line of its own.
    EXPECT_EQ(TrgGetTableTriggerText(emp, "InsertTrigger", ""),
              "create trigger trg_ins on emp for insert as select 1\r\ngo");
    EXPECT_EQ(TrgGetTableTriggerName(emp, "DeleteTrigger", ""), "trg_del");
    const PdmProcedure* procedure = MdlFindObjectByCode<PdmProcedure>(*model, "p_raise");
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(procedure->body.view(), "create procedure p_raise as update emp set salary = 2\r\ngo");
    EXPECT_EQ(MdlFindObjectByCode<PdmProcedure>(*model, "hidden"), nullptr);
    const PdmView* view = MdlFindObjectByCode<PdmView>(*model, "v_emp");
    ASSERT_NE(view, nullptr);
    // The option is read out of the view's source text, where it stands in capitals at the end.
    EXPECT_TRUE(view->withCheckOption);
    EXPECT_TRUE(view->Tables().Contains(emp));
}

// The steps of Reverse are written out here because that method sets the owner to public, and this
// test needs another one.
TEST_F(ReverseCatalogs, SybaseTriggersOfAnOwnerWithAQuote) {
    Use("SYBASE.DEF", "syb");
    Accept("create table public.emp (id int primary key)");
    SybaseCatalog();
    // Both rows belong to uid 3, which user_id gives for o'brien alone. The quote has to be
    // doubled in the reader's query, or the string would end after the o.
    Accept("insert into sysobjects values ('emp', 10, 3, 'U', 0, 20, 0), ('trg_upd', 20, 3, 'TR', 0, 0, 0)");
    Accept("insert into syscomments values (20, 0, 1, 0, 'create trigger trg_upd on emp for update as select 1')");
    odbc->options.owner = "o'brien";
    for (const RevOption option : kRevOptions) RevOptionFlag(odbc->options, option) = true;
    ASSERT_TRUE(RevLoadTableList(*odbc, false));
    std::vector<RevTableEntry*> chosen;
    for (RevTableEntry& entry : odbc->entries) {
        // In PostgreSQL the table still lies in public, so the entry is chosen by that schema
        // although the run's owner is o'brien.
        if (entry.owner == "public" && entry.name == "emp") chosen.push_back(&entry);
    }
    odbc->Select(chosen);
    ASSERT_TRUE(RevReadCatalog(*odbc)) << prompter.log;
    EXPECT_EQ(TrgGetTableTriggerName(Table("emp"), "UpdateTrigger", ""), "trg_upd") << prompter.log;
}

TEST_F(ReverseCatalogs, OracleDictionaryViews) {
    Use("ORACLE7.DEF", "sys");
    // The column x must not reach the model: the expected text has ID and NAME from
    // all_tab_columns instead. The quotes keep the name in capitals, which PostgreSQL would
    // otherwise fold to lower case.
    Accept("create table public.\"DEPT\" (x int)");
    Accept("create table public.\"EMP\" (x int)");
    Accept(
        "create table all_tab_columns (owner text, table_name text, column_name text, data_type text, "
        "data_length int, data_precision int, data_scale int, nullable text, data_default text, low_value text, "
        "high_value text, column_id int)");
    Accept("create table all_col_comments (owner text, table_name text, column_name text, comments text)");
    Accept("create table all_tab_comments (owner text, table_name text, comments text)");
    Accept(
        "create table all_constraints (owner text, constraint_name text, constraint_type text, table_name text, "
        "r_owner text, r_constraint_name text, delete_rule text, search_condition text)");
    Accept(
        "create table all_cons_columns (owner text, constraint_name text, table_name text, column_name text, "
        "position int)");
    Accept(
        "create table all_indexes (owner text, index_name text, table_owner text, table_name text, uniqueness "
        "text)");
    Accept(
        "create table all_ind_columns (index_owner text, index_name text, table_owner text, table_name text, "
        "column_name text, column_position int)");
    Accept(
        "create table all_triggers (owner text, trigger_name text, triggering_event text, table_name text, "
        "description text, trigger_body text)");
    Accept("create table all_source (owner text, name text, type text, line int, text text)");
    Accept("create table all_views (owner text, view_name text, text text)");
    Accept(
        "create table user_tablespaces (tablespace_name text, initial_extent int, next_extent int, min_extents "
        "int, max_extents int, pct_increase int, status text)");
    // Oracle's decode takes arguments of many shapes, while PostgreSQL needs a function for each
    // shape called. This one gives null when neither text matches; the two after it fall back on
    // their last argument.
    Accept(
        "create function decode(value text, a text, x int, b text, y int) returns int language sql as "
        "$$ select case value when a then x when b then y end $$");
    Accept(
        "create function decode(value int, a int, x int, y int) returns int language sql as "
        "$$ select case value when a then x else y end $$");
    Accept(
        "create function decode(value int, a int, x text, y text) returns text language sql as "
        "$$ select case value when a then x else y end $$");
    // NUMBER takes precision and scale, so 8 and 0 give NUMBER(8), and 10 and 2 give NUMBER(10,2).
    // VARCHAR2 takes the length, 30, and FLOAT drops its 126. The default of NAME is stored with
    // quotes and trailing blanks, and must come out as none.
    Accept(
        "insert into all_tab_columns values "
        "('public', 'DEPT', 'ID', 'NUMBER', 22, 8, 0, 'N', null, null, null, 1), "
        "('public', 'DEPT', 'NAME', 'VARCHAR2', 30, null, null, 'Y', '''none''   ', null, null, 2), "
        "('public', 'EMP', 'ID', 'NUMBER', 22, 10, 2, 'N', null, 'C102', 'C3FF', 1), "
        "('public', 'EMP', 'DEPT_ID', 'NUMBER', 22, 8, 0, 'Y', null, null, null, 2), "
        "('public', 'EMP', 'RATE', 'FLOAT', 22, 126, null, 'Y', null, null, null, 3), "
        "('public', 'EMP', 'NOTE', 'LONG', 0, null, null, 'Y', null, null, null, 4), "
        "('public', 'EMP', 'START_D', 'NUMBER', 22, 8, 0, 'Y', null, null, null, 5), "
        "('public', 'EMP', 'END_D', 'NUMBER', 22, 8, 0, 'Y', null, null, null, 6)");
    // Gives each column a comment row, null except for NAME. The doubled blank in that one must
    // shrink to a single blank.
    Accept(
        "insert into all_col_comments select owner, table_name, column_name, "
        "case column_name when 'NAME' then 'The  department''s name' end from all_tab_columns");
    Accept("insert into all_tab_comments values ('public', 'DEPT', 'Departments')");
    // DEPT_ID is nullable in all_tab_columns, and the check NN_DEPT is what makes it mandatory.
    // CK_RATE gives RATE the lower bound 0, and CK_SPAN is split at its AND into 1 for START_D and
    // 99 for END_D. FK_ELSEWHERE refers to DEPT from a table that is not selected.
    Accept(
        "insert into all_constraints values ('public', 'PK_DEPT', 'P', 'DEPT', null, null, null, null), "
        "('public', 'PK_EMP', 'P', 'EMP', null, null, null, null), "
        "('public', 'FK_EMP_DEPT', 'R', 'EMP', 'public', 'PK_DEPT', 'CASCADE', null), "
        "('other', 'FK_ELSEWHERE', 'R', 'T', 'public', 'PK_DEPT', 'CASCADE', null), "
        "('public', 'CK_RATE', 'C', 'EMP', null, null, null, 'RATE > 0'), "
        "('public', 'NN_DEPT', 'C', 'EMP', null, null, null, 'DEPT_ID IS NOT NULL'), "
        "('public', 'CK_SPAN', 'C', 'EMP', null, null, null, '(START_D >= 1) AND (END_D <= 99)')");
    Accept(
        "insert into all_cons_columns values ('public', 'PK_DEPT', 'DEPT', 'ID', 1), "
        "('public', 'PK_EMP', 'EMP', 'ID', 1), ('public', 'FK_EMP_DEPT', 'EMP', 'DEPT_ID', 1), "
        "('public', 'CK_RATE', 'EMP', 'RATE', 1), ('public', 'NN_DEPT', 'EMP', 'DEPT_ID', 1), "
        "('public', 'CK_SPAN', 'EMP', 'START_D', 1), ('public', 'CK_SPAN', 'EMP', 'END_D', 2)");
    Accept("insert into all_indexes values ('public', 'DEPT_NAME', 'public', 'DEPT', 'UNIQUE')");
    Accept("insert into all_ind_columns values ('public', 'DEPT_NAME', 'public', 'DEPT', 'NAME', 1)");
    // TRG_EMP has a semicolon inside a string, where the text must not be broken into lines, and
    // spare blanks in both parts. TRG_GONE belongs to a table that is not selected.
    Accept(
        "insert into all_triggers values ('public', 'TRG_EMP', 'INSERT OR UPDATE', 'EMP', "
        "'TRG_EMP before insert on EMP  for each row', 'begin :new.note := ''a; b''; end;  '), "
        "('public', 'TRG_GONE', 'DELETE', 'NOT_SELECTED', 'x', 'begin null; end;'), "
        "('public', 'TRG_DEL_A', 'DELETE', 'EMP', 'TRG_DEL_A after delete on EMP', 'begin null; end;'), "
        "('public', 'TRG_DEL_B', 'DELETE', 'EMP', 'TRG_DEL_B after delete on EMP', 'begin null; end;')");
    // The source has a row for each line and lacks the word create, which the reader has to put in
    // front. The type column tells the function from the procedure.
    Accept(
        "insert into all_source values ('public', 'F_TWO', 'FUNCTION', 1, 'function f_two return number is' || "
        "chr(10)), ('public', 'F_TWO', 'FUNCTION', 2, 'begin return 2; end;'), "
        "('public', 'P_ONE', 'PROCEDURE', 1, 'procedure p_one is begin null; end;')");
    Accept("insert into all_views values ('public', 'V_EMP', 'select ID from EMP      where RATE > 0')");
    Accept(
        "insert into user_tablespaces values ('USERS', 10240, 10240, 1, 121, 50, 'ONLINE'), "
        "('BROKEN', 1, 1, 1, 1, 1, 'INVALID')");

    ASSERT_TRUE(Reverse()) << prompter.log;
    // In this text ! marks a mandatory column and ? an optional one, and 0.. and ..99 are a lower
    // and an upper bound.
    EXPECT_EQ(RevDescribeModel(*model, kNamed),
              "DEPT: ID NUMBER(8) !pk, NAME VARCHAR2(30) ? =none 'The department's name' 'Departments'\n"
              "EMP: ID NUMBER(10,2) !pk, DEPT_ID NUMBER(8) !fk, RATE FLOAT ? 0.., NOTE LONG ?, START_D NUMBER(8) ? "
              "1.., END_D NUMBER(8) ? ..99\n"
              "index DEPT.DEPT_NAME unique: NAME\n"
              "reference FK_EMP_DEPT DEPT>EMP ID=DEPT_ID delete 2 update 1\n"
              "view V_EMP: tables EMP\n")
        << prompter.log;
    EXPECT_EQ(Table("DEPT").FindColumn("NAME")->label, "The department's name");
    // A table keeps one trigger of an event: the one not kept is named.
    EXPECT_EQ(TrgGetTableTriggerName(Table("EMP"), "DeleteTrigger", ""), "TRG_DEL_B");
    EXPECT_NE(prompter.log.find("\tTrigger 'TRG_DEL_B' replaces 'TRG_DEL_A' on table 'EMP'\n"), std::string::npos)
        << prompter.log;
    EXPECT_TRUE(Table("EMP").FindColumn("ID")->Checks().minimum.empty());  // Optimiser statistics, not bounds.
    // A line break follows the semicolons outside the string, and the one in 'a; b' stays as it
    // is.
    EXPECT_EQ(TrgGetTableTriggerText(Table("EMP"), "InsertTrigger", ""),
              "create trigger TRG_EMP before insert on EMP for each row\r\nbegin :new.note := 'a; b';\r\nend;\r\n/");
    const PdmProcedure* function = MdlFindObjectByCode<PdmProcedure>(*model, "F_TWO");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->body.view(), "create function f_two return number is\r\nbegin return 2; end;\r\n/");
    EXPECT_TRUE(function->isFunction);
    EXPECT_FALSE(MdlFindObjectByCode<PdmProcedure>(*model, "P_ONE")->isFunction);
    EXPECT_NE(MdlFindObjectByCode<PdmTablespace>(*model, "USERS"), nullptr);
    EXPECT_EQ(MdlFindObjectByCode<PdmTablespace>(*model, "BROKEN"), nullptr);
    // FK_EMP_DEPT is the one key counted; FK_ELSEWHERE, on a table outside the selection, is not.
    EXPECT_EQ(odbc->counters.foreignKeyUnits, 1);
}

// Rows shaped as SQLStatistics gives them, with the three collations a driver may report for an index column.
TEST_F(ReverseCatalogs, OnlyADescendingCollationMakesAnIndexColumnDescending) {
    Use("POSTGRES.DEF", "stats");
    Accept("create table public.spans (a int, b int, c int)");
    ASSERT_TRUE(Reverse()) << prompter.log;
    RevTableEntry* entry = odbc->FindEntry(Table("spans"));
    ASSERT_NE(entry, nullptr);
    // The fourth value, 1, says that the index is not unique, the eighth is the column's position
    // and the tenth its collation: null, D and A in turn.
    const OdbStatement rows =
        OdbExecDirect(database.connection,
                      "select null, 'public', 'spans', 1, null, 'ix_spans', 3, 1, 'a', null union all "
                      "select null, 'public', 'spans', 1, null, 'ix_spans', 3, 2, 'b', 'D' union all "
                      "select null, 'public', 'spans', 1, null, 'ix_spans', 3, 3, 'c', 'A'");
    ASSERT_TRUE(RevReadIndexes(*odbc, *entry, rows)) << prompter.log;
    // Null and A both leave the column ascending, so b alone is marked desc.
    EXPECT_EQ(RevDescribeModel(*model), "spans: a int4 ?, b int4 ?, c int4 ?\nindex spans.ix_spans: a, b desc, c\n");
}

TEST_F(ReverseCatalogs, WatcomSystemTables) {
    Use("WATCOM5.DEF", "wat");
    Accept("create table public.emp (id int primary key, code varchar(10))");
    Accept("create table sysuserperms (user_id int, user_name text)");
    Accept(
        "create table systable (table_id int, table_name text, creator int, table_type text, view_def text, "
        "remarks text)");
    // DEFAULT is a reserved word, so it must be quoted, and the quotes also keep its capitals: a
    // query finds the column only if it writes the name the same way.
    Accept("create table syscolumn (table_id int, column_name text, \"DEFAULT\" text)");
    Accept("create table sysprocedure (proc_name text, proc_defn text, remarks text, creator int)");
    Accept("create table systrigger (trigger_name text, table_id int, event text, trigger_defn text)");
    Accept("insert into sysuserperms values (1, 'public'), (2, 'other')");
    // The creator is a user_id of sysuserperms, so v_other belongs to the user other and must stay
    // out of the model.
    Accept(
        "insert into systable values (1, 'emp', 1, 'BASE', null, null), "
        "(2, 'v_emp', 1, 'VIEW', 'create view v_emp as select id from emp', 'All  staff'), "
        "(3, 'v_other', 2, 'VIEW', 'create view v_other as select 1', null)");
    Accept("insert into syscolumn values (1, 'code', '''abc''')");
    // Longer than any buffer a driver might cut it to.
    Accept(
        "insert into sysprocedure values ('p_long', 'create procedure p_long()' || chr(10) || 'begin' || chr(10) "
        "|| repeat('  set x = 1;' || chr(10), 1000) || 'end', 'Long  one', 1)");
    // The trigger has no name in its row, and its text opens with a comment line. The name trg_upd
    // has to be found in the create statement after that line.
    Accept(
        "insert into systrigger values (null, 1, 'C', '% made by hand' || chr(10) || "
        "'create trigger trg_upd before update of code on emp' || chr(10) || 'begin end')");

    ASSERT_TRUE(Reverse()) << prompter.log;
    PdmTable& emp = Table("emp");
    EXPECT_EQ(emp.FindColumn("code")->Checks().defaultValue, "abc");
    const PdmProcedure* procedure = MdlFindObjectByCode<PdmProcedure>(*model, "p_long");
    ASSERT_NE(procedure, nullptr) << prompter.log;
    // The repeated line has 12 characters and a line feed, so a thousand of them make 13000. A
    // text cut short would fail here or at the check of its last line.
    EXPECT_GT(procedure->body.size(), 12000U);
    EXPECT_TRUE(procedure->body.view().ends_with("\r\nend\r\n;--go"));
    EXPECT_EQ(procedure->label, "Long one");
    EXPECT_EQ(TrgGetTableTriggerName(emp, "UpdateTrigger", ""), "trg_upd");
    const PdmView* view = MdlFindObjectByCode<PdmView>(*model, "v_emp");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label, "All staff");
    EXPECT_EQ(MdlFindObjectByCode<PdmView>(*model, "v_other"), nullptr);
}

}  // namespace
}  // namespace qv
