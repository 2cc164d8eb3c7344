#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/pdm/target.h"
#include "engine/query/query.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/sqlgen/generate.h"
#include "support/definitions.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr RevDescription kNamed{.referenceNames = true};

// What the drivers give, as they name types and indexes. MariaDB's driver reports only keys that refer to a primary
// key, SQLite's no names of keys and no descending index column; PostgreSQL's comments come from its own catalog.
// SQLite names the index of a UNIQUE itself, under a name that no script may give: the model names it anew.
constexpr const char* kSqliteModel = R"(a_b: x INT ?
axb: y INT ?
dept: id INT ?pk, code varchar(10) !, name varchar(40) ?
emp: id INT !pk, dept_id INT !fk, boss INT ?fk, dcode varchar(10) ?fk, salary numeric(10,2) ?
pair: p1 INT !pk, p2 INT !pk, q1 INT !, q2 INT !
twokeys: a1 INT ?fk, a2 INT ?fk, b1 INT ?fk, b2 INT ?fk
index dept.ak2_dept unique: code
index dept.sqlite_autoindex_dept_1 unique: id
index emp.emp_sal: salary, id
index emp.sqlite_autoindex_emp_1 unique: id
index pair.ak2_pair unique: q1, q2
index pair.sqlite_autoindex_pair_1 unique: p1, p2
reference REF_40 dept>emp code=dcode delete 1 update 1
reference REF_43 emp>emp id=boss delete 3 update 2
reference REF_46 dept>emp id=dept_id delete 2 update 1
reference REF_49 pair>twokeys p1=b1 p2=b2 delete 1 update 1
reference REF_54 pair>twokeys p1=a1 p2=a2 delete 1 update 1
)";
constexpr const char* kPostgresModel = R"(a_b: x int4 ?
axb: y int4 ?
dept: id int4 !pk, code varchar(10) !, name varchar(40) ? 'Departments'
emp: id int4 !pk, dept_id int4 !fk, boss int4 ?fk, dcode varchar(10) ?fk, salary numeric(10,2) ?
pair: p1 int4 !pk, p2 int4 !pk, q1 int4 !, q2 int4 !
twokeys: a1 int4 ?fk, a2 int4 ?fk, b1 int4 ?fk, b2 int4 ?fk
index dept.dept_code_key unique: code
index dept.dept_pkey unique: id
index emp.emp_pkey unique: id
index emp.emp_sal: salary desc, id
index pair.pair_pkey unique: p1, p2
index pair.pair_q unique: q1, q2
reference fk_a pair>twokeys p1=a1 p2=a2 delete 1 update 1
reference fk_b pair>twokeys p1=b1 p2=b2 delete 1 update 1
reference fk_boss emp>emp id=boss delete 3 update 2
reference fk_code dept>emp code=dcode delete 1 update 1
reference fk_dept dept>emp id=dept_id delete 2 update 1
)";
constexpr const char* kMariaModel = R"(a_b: x INT ?
axb: y INT ?
dept: id INT !pk, code VARCHAR(10) !, name VARCHAR(40) ? 'Departments'
emp: id INT !pk, dept_id INT !fk, boss INT ?fk, dcode VARCHAR(10) ?, salary DECIMAL(10,2) ?
pair: p1 INT !pk, p2 INT !pk, q1 INT !, q2 INT !
twokeys: a1 INT ?fk, a2 INT ?fk, b1 INT ?fk, b2 INT ?fk
index dept.PRIMARY unique: id
index dept.code unique: code
index emp.PRIMARY unique: id
index emp.emp_sal: salary desc, id
index emp.fk_boss: boss
index emp.fk_code: dcode
index emp.fk_dept: dept_id
index pair.PRIMARY unique: p1, p2
index pair.pair_q unique: q1, q2
index twokeys.fk_a: a1, a2
index twokeys.fk_b: b1, b2
reference fk_a pair>twokeys p1=a1 p2=a2 delete 1 update 1
reference fk_b pair>twokeys p1=b1 p2=b2 delete 1 update 1
reference fk_boss emp>emp id=boss delete 3 update 2
reference fk_dept dept>emp id=dept_id delete 2 update 1
)";

// With the calls made ahead by that prefetch.
bool ReadCatalogWith(RevOdbcRun& run, RevCatalogPrefetch& ahead) {
    run.prefetch = &ahead;
    const bool read = RevReadCatalog(run);
    run.prefetch = nullptr;
    return read;
}

// A run into a model of its own, on another connection.
struct OtherRun {
    OtherRun(const DbmDefinition& definition, OdbConnection& connection)
        : run{definition, *model, prompter}, odbc{run, connection} {}

    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run;
    RevOdbcRun odbc;
};

// The test's MariaDB through another of its data sources.
OdbConnection ConnectToMariaDb(const std::string& source) {
    OdbLogin login = TestLogin(Dbms::MariaDB);
    login.source.name = source;
    OdbConnection connection;
    EXPECT_TRUE(OdbConnect(connection, login)) << connection.error.text;
    return connection;
}

class ReverseOdbc : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    ReverseOdbc() : definition(ShippedDefinition(ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF"))) {}

    static const char* ForDbms(const char* sqlite, const char* postgres, const char* maria) {
        return GetParam() == Dbms::SQLite ? sqlite : GetParam() == Dbms::PostgreSQL ? postgres : maria;
    }

    void Accept(std::string_view sql) {
        ASSERT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
    }

    // Lists the tables as the options dialog does, selects those of this database, and reads them.
    bool Reverse() {
        return Reverse([&] { return RevReadCatalog(odbc); });
    }

    bool Reverse(const std::function<bool()>& read) { return Reverse(odbc, read); }

    bool Reverse(RevOdbcRun& into, const std::function<bool()>& read) {
        into.options.owner = ForDbms("", "public", "");
        if (!RevLoadTableList(into, false)) return false;
        std::vector<RevTableEntry*> chosen;
        const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = into.options.owner};
        for (RevTableEntry& entry : into.entries) {
            if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
        }
        std::ranges::sort(chosen, [](auto* a, auto* b) { return a->name < b->name; });
        into.Select(chosen);
        return read();
    }

    // Into a document, as the program does.
    bool ReverseInto(PdmDesk& desk) {
        PdmSetDbmsDefinition(desk.document.Root(), definition);
        return Reverse([&] { return RevReverseDataSource(odbc, desk.document, merges); });
    }

    TestDatabase database{GetParam()};
    DbmDefinition definition;
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run{definition, *model, prompter};
    RevOdbcRun odbc{run, database.connection};
    ScriptedMergePrompter merges;
};

INSTANTIATE_TEST_SUITE_P(, ReverseOdbc, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseOdbc, ReadsTablesKeysIndexesAndReferencesAsTheDatabaseHasThem) {
    Accept("create table dept (id int primary key, code varchar(10) not null, name varchar(40), unique (code))");
    Accept(
        "create table emp (id int not null, dept_id int not null, boss int, dcode varchar(10), salary "
        "numeric(10,2), primary key (id), constraint fk_dept foreign key (dept_id) references dept (id) on delete "
        "cascade, constraint fk_boss foreign key (boss) references emp (id) on delete set null on update cascade, "
        "constraint fk_code foreign key (dcode) references dept (code))");
    Accept("create index emp_sal on emp (salary desc, id)");
    if (GetParam() == Dbms::PostgreSQL) Accept("comment on table dept is 'Departments'");
    if (GetParam() == Dbms::MariaDB) Accept("alter table dept comment 'Departments'");
    // Two keys of one table to one parent, whose rows some drivers give in turns.
    Accept(
        "create table pair (p1 int not null, p2 int not null, q1 int not null, q2 int not null, primary key (p1, p2), "
        "constraint pair_q unique (q1, q2))");
    Accept(
        "create table twokeys (a1 int, a2 int, b1 int, b2 int, constraint fk_a foreign key (a1, a2) references "
        "pair (p1, p2), constraint fk_b foreign key (b1, b2) references pair (p1, p2))");
    // The table's name is a pattern to SQLColumns: a_b also matches axb.
    Accept("create table a_b (x int)");
    Accept("create table axb (y int)");
    ASSERT_TRUE(Reverse()) << prompter.log;
    EXPECT_EQ(RevDescribeModel(*model, kNamed), ForDbms(kSqliteModel, kPostgresModel, kMariaModel)) << prompter.log;
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(prompter.progress.back(), 100);

    // The per-table calls were made ahead on sessions of their own; made one by one on the run's, they give the same
    // model and the same log.
    EXPECT_EQ(RevCatalogPrefetch(odbc, RevCallsToFetchAhead(odbc), kRevFetchSessions).Sessions(), kRevFetchSessions);
    std::unique_ptr<PdmModel> byOne = PdmCreateModel();
    RecordingRevPrompter byOnePrompter;
    RevRun byOneRun{definition, *byOne, byOnePrompter};
    RevOdbcRun byOneOdbc{byOneRun, database.connection};
    ASSERT_TRUE(Reverse(byOneOdbc, [&] {
        RevCatalogPrefetch none(byOneOdbc, RevCallsToFetchAhead(byOneOdbc), 0);
        return ReadCatalogWith(byOneOdbc, none);
    }));
    EXPECT_EQ(RevDescribeModel(*byOne, kNamed), RevDescribeModel(*model, kNamed));
    EXPECT_EQ(byOnePrompter.log, prompter.log);
}

TEST_P(ReverseOdbc, LongNamesThatShareACodeGetNumbersAndKeepTheirColumns) {
    const std::string name(40, 'n');
    Accept("create table " + name + "_first (" + name + "_a int primary key, " + name + "_b int)");
    Accept("create table " + name + "_other (x int references " + name + "_first (" + name + "_a))");
    ASSERT_TRUE(Reverse()) << prompter.log;
    const std::string cut = name.substr(0, 30);
    const std::string numbered = name.substr(0, 29) + "2";
    const std::string dump = "\n" + RevDescribeModel(*model, kNamed);
    EXPECT_NE(dump.find(StrCat("\n", cut, ": ", cut, " ")), std::string::npos) << dump;
    EXPECT_NE(dump.find(StrCat(", ", numbered, " ")), std::string::npos) << dump;
    EXPECT_NE(dump.find(StrCat("\n", numbered, ": x ")), std::string::npos) << dump;
    EXPECT_NE(dump.find(StrCat(">", numbered, " ", cut, "=x delete 1 update 1\n")), std::string::npos) << dump;
    EXPECT_NE(prompter.log.find(StrCat("The code of '", name, "_b' is in use already: it becomes '", numbered, "'")),
              std::string::npos);
}

void CreateTwoTables(TestDatabase& database) {
    ASSERT_TRUE(database.Execute("create table parent (id int primary key, name varchar(20) not null)"));
    ASSERT_TRUE(database.Execute("create table child (id int primary key, parent_id int references parent (id))"));
}

// Threads that the system refuses, a setting of none and a login that has one session only: the run reads alike, making
// the calls itself where they were not made ahead.
TEST_P(ReverseOdbc, TheCallsAheadAreDoneWithoutWhereTheyCannotBeMade) {
    CreateTwoTables(database);
    Accept("create table third (id int primary key, child_id int references child (id))");
    ASSERT_TRUE(Reverse()) << prompter.log;
    const auto readAgain = [&](const std::function<bool(RevOdbcRun&)>& read) {
        std::unique_ptr<PdmModel> again = PdmCreateModel();
        RecordingRevPrompter againPrompter;
        RevRun againRun{definition, *again, againPrompter};
        RevOdbcRun againOdbc{againRun, database.connection};
        EXPECT_TRUE(Reverse(againOdbc, [&] { return read(againOdbc); })) << againPrompter.log;
        EXPECT_EQ(RevDescribeModel(*again, kNamed), RevDescribeModel(*model, kNamed));
        EXPECT_EQ(againPrompter.log, prompter.log);
    };
    int started = 0;
    const RevThreadStarter oneOnly = [&](std::function<void()> body) -> std::optional<std::thread> {
        if (started++ > 0) return std::nullopt;
        return std::thread(std::move(body));
    };
    readAgain([&](RevOdbcRun& run) {
        RevCatalogPrefetch ahead(run, RevCallsToFetchAhead(run), kRevFetchSessions, oneOnly);
        EXPECT_EQ(ahead.Sessions(), 1);
        return ReadCatalogWith(run, ahead);
    });
    EXPECT_EQ(started, 2);

    EXPECT_EQ(RevFetchSessionsSetting(), kRevFetchSessions);
    ASSERT_TRUE(IniWriteAppInt(kRevFetchSessionsKey, 99));
    EXPECT_EQ(RevFetchSessionsSetting(), kRevMostFetchSessions);
    ASSERT_TRUE(IniWriteAppInt(kRevFetchSessionsKey, -1));
    EXPECT_EQ(RevFetchSessionsSetting(), 0);
    if (GetParam() != Dbms::PostgreSQL) return;
    // The most sessions that the server has open for the test's login while a run goes, beyond those before it.
    const auto sessions = [&] {
        return StrToInt(database.Query("select count(*) from pg_stat_activity where usename = current_user"));
    };
    const auto mostSessions = [&](int setting) {
        EXPECT_TRUE(IniWriteAppInt(kRevFetchSessionsKey, setting));
        std::unique_ptr<PdmModel> again = PdmCreateModel();
        RecordingRevPrompter counting;
        const int before = sessions();
        int most = before;
        counting.onCheck = [&](int32_t) { most = std::max(most, sessions()); };
        RevRun againRun{definition, *again, counting};
        RevOdbcRun againOdbc{againRun, database.connection};
        EXPECT_TRUE(Reverse(againOdbc, [&] { return RevReadCatalog(againOdbc); })) << counting.log;
        return most - before;
    };
    EXPECT_EQ(mostSessions(0), 0);
    EXPECT_EQ(mostSessions(kRevFetchSessions), 3);  // One for each table.

    Accept("drop role if exists qv_alone");
    OdbLogin login = TestLogin(Dbms::PostgreSQL);
    Accept(StrCat("create role qv_alone login connection limit 1 password '", login.password, "'"));
    login.user = "qv_alone";
    OdbConnection alone;
    ASSERT_TRUE(OdbConnectApart(alone, login)) << alone.error.text;
    std::unique_ptr<PdmModel> again = PdmCreateModel();
    RecordingRevPrompter alonePrompter;
    RevRun aloneRun{definition, *again, alonePrompter};
    RevOdbcRun aloneOdbc{aloneRun, alone};
    EXPECT_TRUE(Reverse(aloneOdbc, [&] {
        RevCatalogPrefetch ahead(aloneOdbc, RevCallsToFetchAhead(aloneOdbc), kRevFetchSessions);
        EXPECT_EQ(ahead.Sessions(), 0);
        return ReadCatalogWith(aloneOdbc, ahead);
    }));
    EXPECT_EQ(RevDescribeModel(*again, kNamed), RevDescribeModel(*model, kNamed));
    EXPECT_EQ(alonePrompter.log, prompter.log);
    OdbDisconnect(alone);
}

// What a start or a thread's calls throw (memory, most likely) ends neither the program nor the run: the log says it,
// and the run reads without that thread, making the calls itself where none was made ahead.
TEST_P(ReverseOdbc, AThreadOfTheCallsAheadThatThrowsIsToldAndDoneWithout) {
    CreateTwoTables(database);
    Accept("create table third (id int primary key, child_id int references child (id))");
    ASSERT_TRUE(Reverse()) << prompter.log;
    struct Case {
        std::string_view name;
        int throwingStart;  // Counted from 0; negative: none throws.
        int throwingCall;   // Counted from 0 over all threads; negative: none throws, kEvery: each.
        std::string_view told;
    };
    constexpr int kEvery = 1000;
    const Case cases[] = {
        {"the second start", 1, -1,
         "A session to read the catalog ahead could not be started (std::bad_alloc): the run goes on without it"},
        {"the first call of the second table", -1, 3,
         "A session that read the catalog ahead has stopped (std::bad_alloc): the run reads its tables itself"},
        {"every call", -1, kEvery, "A session that read the catalog ahead has stopped (std::bad_alloc)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::atomic<int> starts = 0, calls = 0;
        const RevThreadStarter start = [&](std::function<void()> body) {
            if (starts++ == test.throwingStart) throw std::bad_alloc();
            return RevStartThread(std::move(body));
        };
        const RevFetchCall fetch = [&](OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call) {
            const int number = calls++;
            if (number == test.throwingCall || test.throwingCall == kEvery) throw std::bad_alloc();
            return RevFetchAhead(session, table, call);
        };
        std::unique_ptr<PdmModel> again = PdmCreateModel();
        RecordingRevPrompter againPrompter;
        RevRun againRun{definition, *again, againPrompter};
        RevOdbcRun againOdbc{againRun, database.connection};
        EXPECT_TRUE(Reverse(againOdbc, [&] {
            RevCatalogPrefetch ahead(againOdbc, RevCallsToFetchAhead(againOdbc), kRevFetchSessions, start, fetch);
            if (test.throwingStart >= 0) EXPECT_EQ(ahead.Sessions(), test.throwingStart);
            return ReadCatalogWith(againOdbc, ahead);
        })) << againPrompter.log;
        EXPECT_EQ(RevDescribeModel(*again, kNamed), RevDescribeModel(*model, kNamed));
        EXPECT_PRED_FORMAT2(testing::IsSubstring, std::string(test.told), againPrompter.log);
        EXPECT_TRUE(againPrompter.questions.empty()) << againPrompter.log;
    }
}

// Without references, a table's only unique index becomes its key, but not one over a column that may hold no value:
// the table made again would refuse the rows without one that the original holds.
TEST_P(ReverseOdbc, AUniqueIndexOverANullableColumnIsNoKey) {
    Accept("create table dictionary (user_id int, language varchar(8) not null, word varchar(40))");
    Accept("create unique index dict_user on dictionary (user_id, language)");
    Accept("create table codes (code varchar(4) not null, name varchar(20))");
    Accept("create unique index codes_code on codes (code)");
    ASSERT_TRUE(Reverse()) << prompter.log;
    EXPECT_EQ(RevDescribeModel(*model, {.types = false}),
              "codes: code !pk, name ?\ndictionary: user_id ?, language !, word ?\nindex codes.codes_code unique: "
              "code\nindex dictionary.dict_user unique: user_id, language\n")
        << prompter.log;
}

// A composite key in another order than its table's columns comes back in its order, in the server's own index of
// it; where the indexes are not read, in an index of the model's. The drivers of SQLite and MariaDB number a key's
// columns in the table's order, and only the server's index of the key says the key's own: it is asked all the same.
TEST_P(ReverseOdbc, ACompositeKeyKeepsItsOrder) {
    Accept("create table pair (a int not null, b int not null, note varchar(9), primary key (b, a))");
    const auto keys = [](const PdmModel& read) {
        const PdmTable& pair = *MdlListOfClass<PdmTable>(read).First();
        std::string text = StrCat("(", PdmCodesOf(pair.PrimaryKey()), ")");
        for (const PdmIndex& index : pair.Indexes()) {
            text += StrCat(" ", index.Code(), index.primary ? " key" : "", " (", PdmCodesOf(index.Columns()), ")");
        }
        return text;
    };
    ASSERT_TRUE(Reverse()) << prompter.log;
    EXPECT_EQ(keys(*model), ForDbms("(b a) sqlite_autoindex_pair_1 key (b a)", "(b a) pair_pkey key (b a)",
                                    "(b a) PRIMARY key (b a)"))
        << prompter.log;
    std::unique_ptr<PdmModel> keysOnly = PdmCreateModel();
    RecordingRevPrompter keysOnlyLog;
    RevRun keysOnlyRun{definition, *keysOnly, keysOnlyLog};
    RevOdbcRun keysOnlyOdbc{keysOnlyRun, database.connection};
    keysOnlyOdbc.options.indexes = false;
    ASSERT_TRUE(Reverse(keysOnlyOdbc, [&] { return RevReadCatalog(keysOnlyOdbc); })) << keysOnlyLog.log;
    EXPECT_EQ(keys(*keysOnly), "(b a) pair_PK key (b a)") << keysOnlyLog.log;
}

// A run that left something out says so in its last line, and not that it succeeded.
TEST_P(ReverseOdbc, ARunThatLeftSomethingOutSaysSoInItsLastLine) {
    if (GetParam() == Dbms::SQLite) GTEST_SKIP() << "its driver names the columns of every index it lists";
    CreateTwoTables(database);
    Accept(ForDbms("", "create index parent_lower on parent (lower(name))",
                   "create fulltext index parent_words on parent (name)"));
    PdmDesk desk;
    ASSERT_TRUE(ReverseInto(desk)) << prompter.log;
    EXPECT_TRUE(
        prompter.log.ends_with("\nReverse engineering has ended, but not everything was taken: 1 definition(s) "
                               "left out, as said above.\n"))
        << prompter.log;
    EXPECT_EQ(prompter.log.find("successfully"), std::string::npos) << prompter.log;
}

// SQLite's driver gives no checks, so each table whose statement holds the word CHECK is said; a column whose name
// merely ends in it is no check.
TEST_P(ReverseOdbc, OnlyTheTablesWhoseStatementHoldsACheckAreSaidToLoseOne) {
    if (GetParam() != Dbms::SQLite) GTEST_SKIP() << "the other servers' checks are read from their catalogs";
    for (const char* sql : {"create table plain (needs_check integer, recheck varchar(10), check_at date)",
                            "create table inline (x int check (x > 0))", "create table bare (x int, CHECK(x > 0))",
                            "create table apart (x int,\n constraint positive check\n(x > 1))"})
        Accept(sql);
    ASSERT_TRUE(Reverse()) << prompter.log;
    for (const char* table : {"inline", "bare", "apart"})
        EXPECT_NE(prompter.log.find(StrCat("Table '", table, "' has checks in its statement")), std::string::npos)
            << table << "\n"
            << prompter.log;
    EXPECT_EQ(prompter.log.find("Table 'plain' has checks"), std::string::npos) << prompter.log;
}

// Comments are the labels of their tables and columns; remarks longer than a label are cut to it, and the run says so
// instead of claiming success.
TEST_P(ReverseOdbc, RemarksLongerThanALabelAreCutAndSaid) {
    if (GetParam() == Dbms::SQLite) GTEST_SKIP() << "SQLite keeps no comments";
    CreateTwoTables(database);
    const std::string remarks(100, 'r');
    Accept(GetParam() == Dbms::PostgreSQL
               ? StrCat("comment on column parent.name is '", remarks, "'")
               : StrCat("alter table parent modify name varchar(20) not null comment '", remarks, "'"));
    Accept(ForDbms("", "comment on table parent is 'Who has children'",
                   "alter table parent comment = 'Who has children'"));
    PdmDesk desk;
    ASSERT_TRUE(ReverseInto(desk)) << prompter.log;
    std::string labels;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(desk.document.model)) {
        labels += StrCat(table.Name(), ": ", std::string_view(table.label), "|");
        for (const PdmColumn& column : table.Columns()) labels += StrCat(std::string_view(column.label), "|");
    }
    EXPECT_NE(labels.find(StrCat("parent: Who has children||", remarks.substr(0, 80), "|")), std::string::npos)
        << labels;
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "The remarks of 'name' of table 'parent' are cut to the 80 characters of a label",
                        prompter.log);
    EXPECT_TRUE(
        prompter.log.ends_with("\nReverse engineering has ended, but not everything was taken: 1 definition(s) "
                               "left out, as said above.\n"))
        << prompter.log;
}

// A view comes back as a view with its query, which each server's own catalog gives: chosen in the list of tables, or
// with every view of the schema when views are to be read. The query names no schema, so that the script runs on
// another database, and ties the view to its tables.
TEST_P(ReverseOdbc, AViewComesBackWithItsQuery) {
    CreateTwoTables(database);
    Accept("create view parent_names as select name from parent where id > 0");
    Accept("create view pairs (p, c) as select p.name, c.id from parent p join child c on c.parent_id = p.id");
    const auto read = [&](bool chosenAsTables, bool views) {
        std::unique_ptr<PdmModel> into = PdmCreateModel();
        RecordingRevPrompter log;
        RevRun intoRun{definition, *into, log};
        RevOdbcRun intoOdbc{intoRun, database.connection};
        intoOdbc.options.owner = ForDbms("", "public", "");
        intoOdbc.options.views = views;
        EXPECT_TRUE(RevLoadTableList(intoOdbc, false)) << log.log;
        std::vector<RevTableEntry*> chosen;
        const RevTableFilter filter{
            .qualifier = ForDbms("", "", "test"), .owner = intoOdbc.options.owner, .views = chosenAsTables};
        for (RevTableEntry& entry : intoOdbc.entries) {
            if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
        }
        intoOdbc.Select(chosen);
        EXPECT_TRUE(RevReadCatalog(intoOdbc)) << log.log;
        EXPECT_EQ(log.log.find("whose query the data source does not give"), std::string::npos) << log.log;
        EXPECT_EQ(intoRun.leftOut, 0) << log.log;
        std::string queries;
        for (const PdmView& view : MdlListOfClass<PdmView>(*into)) {
            queries += StrCat(view.Code(), ": ", QryBuildSelectText(view.query), "\n");
        }
        return StrCat(RevDescribeModel(*into, {.types = false, .checks = false, .indexes = false}), queries);
    };
    const std::string chosen = read(true, false);
    EXPECT_EQ(read(false, true), chosen);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "\nview parent_names: tables parent\n", chosen);
    const std::size_t pairs = chosen.find("\nview pairs: tables ");
    ASSERT_NE(pairs, std::string::npos) << chosen;
    const std::string_view tied = std::string_view(chosen).substr(pairs, chosen.find('\n', pairs + 1) - pairs);
    EXPECT_TRUE(tied.find(" child") != tied.npos && tied.find(" parent") != tied.npos) << chosen;
    EXPECT_EQ(chosen.find("test"), std::string::npos) << chosen;
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "parent_names: ", chosen);
    EXPECT_NE(StrFindNoCase(chosen, "where"), std::string::npos) << chosen;
    // Without views asked for or chosen, none is read.
    EXPECT_EQ(read(false, false).find("view "), std::string::npos);
}

// A view's query comes back with its literals as the server writes them in its catalog, MariaDB's escaped quotes too.
TEST_P(ReverseOdbc, AViewsLiteralsKeepTheirBlanks) {
    Accept("create table t (id integer)");
    Accept("create view v as select 'it''s  so' as x, id from t");
    odbc.options.views = true;
    ASSERT_TRUE(Reverse()) << prompter.log;
    const auto views = MdlListOfClass<PdmView>(*model);
    ASSERT_FALSE(views.empty()) << prompter.log;
    const PdmView* view = &*views.begin();
    const std::string text = QryBuildSelectText(view->query);
    ASSERT_FALSE(view->query.selectItems.empty()) << text;
    EXPECT_NE(view->query.selectItems.front().expression.find("s  so'"), std::string::npos) << text;
}

// PostgreSQL's session in the program's code page cannot send a view's name or query beyond it: one such view costs
// the other views nothing, and what of it was changed is said.
TEST_P(ReverseOdbc, AViewBeyondTheCodePageCostsTheOthersNothing) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "The other drivers send views' names and queries in UTF-8.";
    ASSERT_EQ(database.RunClient("create table p (id int primary key, n int);\n"
                                 "create table \"t\u0394\" (id int primary key);\n"
                                 "create view plain as select n from p;\n"
                                 "create view \"v\u0394\" as select id from \"t\u0394\";\n"),
              "");
    const ScopeExit dropped([&] {
        EXPECT_EQ(database.RunClient("drop view \"v\u0394\";\ndrop view plain;\ndrop table \"t\u0394\";\n"), "");
    });
    odbc.options.views = true;
    ASSERT_TRUE(Reverse()) << prompter.log;
    std::string queries;
    for (const PdmView& view : MdlListOfClass<PdmView>(*model)) {
        queries += StrCat(view.Code(), ": ", QryBuildSelectText(view.query), "\n");
    }
    EXPECT_EQ(queries, "plain: select p.n\r\nfrom p\nv?: select \"t?\".id\r\nfrom \"t?\"\n") << prompter.log;
    for (const char* said : {"\tThe name of view 'v?' was changed: the program's code page cannot hold its letters "
                             "U+0394, which became question marks\n",
                             "\tThe query of view 'v?' has letters that the program's code page cannot hold, U+0394, "
                             "which became question marks\n"}) {
        EXPECT_NE(prompter.log.find(said), std::string::npos) << said << prompter.log;
    }
    EXPECT_EQ(prompter.log.find("SQL Error"), std::string::npos) << prompter.log;
    EXPECT_EQ(run.leftOut, 4) << prompter.log;  // The table's name and its key's, the view's name and its query.
}

TEST_P(ReverseOdbc, AnEmptyModelTakesWhatWasReadAndASecondRunMergesWithQuestions) {
    CreateTwoTables(database);
    PdmDesk desk;
    ASSERT_TRUE(ReverseInto(desk)) << prompter.log;
    EXPECT_EQ(RevDescribeModel(desk.document.Root(), kNamed), RevDescribeModel(*model, kNamed));
    EXPECT_EQ(MdlListOfClass<PdmTable>(desk.document.model).Count(), 2U);
    EXPECT_TRUE(prompter.log.ends_with("\nThe database has been successfully reverse-engineered.\n")) << prompter.log;
    EXPECT_TRUE(merges.questions.empty());

    // The same tables again: each is asked about.
    std::unique_ptr<PdmModel> second = PdmCreateModel();
    RevRun secondRun{definition, *second, prompter};
    RevOdbcRun again{secondRun, database.connection};
    merges.answers = {MergeButton::YesToAll};
    odbc.entries.clear();
    ASSERT_TRUE(RevLoadTableList(again, false));
    std::vector<RevTableEntry*> all;
    for (RevTableEntry& entry : again.entries) {
        if (entry.name == "parent" || entry.name == "child") all.push_back(&entry);
    }
    again.Select(all);
    ASSERT_TRUE(RevReverseDataSource(again, desk.document, merges)) << prompter.log;
    EXPECT_FALSE(merges.questions.empty());
    EXPECT_EQ(MdlListOfClass<PdmTable>(desk.document.model).Count(), 2U);
}

TEST_P(ReverseOdbc, ACancelledRunLeavesTheModelAsItWas) {
    CreateTwoTables(database);
    PdmDesk desk;
    prompter.cancelAfter = 3;
    EXPECT_FALSE(ReverseInto(desk));
    EXPECT_TRUE(prompter.log.ends_with("\nThe reverse engineering of the data source \"Test" + DbmsName(GetParam()) +
                                       "\" has been aborted.\n"))
        << prompter.log;
    EXPECT_TRUE(MdlList(desk.document.model).empty());
    EXPECT_FALSE(MdlIsModified(desk.document.model));
}

// The server ends the session half way: one box, no question, and the run fails at once.
TEST_P(ReverseOdbc, ALostConnectionEndsTheRun) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "Only PostgreSQL lets a session end itself.";
    CreateTwoTables(database);
    prompter.onCheck = [&](int32_t step) {
        if (step == 4) std::ignore = database.Execute("select pg_terminate_backend(pg_backend_pid())");
    };
    prompter.answers = {RevChoice::IgnoreAll};
    PdmDesk desk;
    EXPECT_FALSE(ReverseInto(desk));
    EXPECT_TRUE(odbc.lost);
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(TakeBoxes().size(), 1U);
    EXPECT_TRUE(prompter.log.ends_with("\nThe reverse engineering of the data source \"TestPostgreSQL\" has failed.\n"))
        << prompter.log;
    EXPECT_TRUE(MdlList(desk.document.model).empty());
    prompter.answers.clear();
}

// Names beyond ASCII travel in the program's code page, whatever the database's encoding; the server holds them as
// its own client shows them.
TEST_P(ReverseOdbc, NamesBeyondAsciiComeInTheProgramsCodePage) {
    if (GetParam() != Dbms::PostgreSQL) {
        // Made by the server's own client, in UTF-8, as other tools make them; SQLite and MariaDB's Unicode driver
        // send them so.
        const char* q = GetParam() == Dbms::MariaDB ? "`" : "\"";
        EXPECT_EQ(database.RunClient(StrCat("create table ", q, "\u00DCn\u00EFcode", q, " (", q, "Stra\u00DFe", q,
                                            " int primary key, ", q, "r\u00E9f", q, " int);\ncreate index ", q,
                                            "\u00EFdx", q, " on ", q, "\u00DCn\u00EFcode", q, " (", q, "r\u00E9f", q,
                                            ");\ncreate table child (id int primary key, p int references ", q,
                                            "\u00DCn\u00EFcode", q, " (", q, "Stra\u00DFe", q, "));\ncreate table ", q,
                                            "k\u00EFnd", q, " (id int primary key, p int references ", q,
                                            "\u00DCn\u00EFcode", q, " (", q, "Stra\u00DFe", q, "));\n")),
                  "");
        ASSERT_TRUE(Reverse()) << prompter.log;
        // SQLite's key takes nulls unless it says otherwise; MariaDB makes an index for a foreign key.
        const std::string key = GetParam() == Dbms::SQLite ? "?pk" : "!pk";
        constexpr RevDescription kWhat{.types = false, .altKeys = false};
        const std::string described = RevDescribeModel(*model, kWhat);
        const std::string table =
            "\xDCn\xEF"
            "code";  // In the program's code page.
        const bool maria = GetParam() == Dbms::MariaDB;
        EXPECT_EQ(described,
                  StrCat("child: id ", key, ", p ?fk\nk\xEFnd: id ", key, ", p ?fk\n", table, ": Stra\xDF", "e ", key,
                         ", r\xE9", "f ?\n", maria ? "index child.p: p\nindex k\xEFnd.p: p\n" : "", "index ", table,
                         ".\xEF", "dx: r\xE9", "f\nreference ", table, ">child Stra\xDF",
                         "e=p delete 1 update 1\nreference ", table, ">k\xEFnd Stra\xDF", "e=p delete 1 update 1\n"))
            << prompter.log;
        EXPECT_EQ(prompter.log.find("not in the program's code page"), std::string::npos) << prompter.log;
        EXPECT_NE(prompter.log.find(StrCat("('k\xEFnd' -> '", table, "')")), std::string::npos) << prompter.log;
        if (!maria) return;
        // Through a data source in latin1 the names come in code page 1252, and the driver's calls for keys, indexes
        // and references find a table beyond ASCII by its name in UTF-8 only: the same model and log, whether the
        // calls are made ahead or by the run.
        OdbConnection latin1 = ConnectToMariaDb("Latin1MariaDB");
        for (const int sessions : {kRevFetchSessions, 0}) {
            OtherRun again(definition, latin1);
            EXPECT_TRUE(Reverse(again.odbc, [&] {
                RevCatalogPrefetch ahead(again.odbc, RevCallsToFetchAhead(again.odbc), sessions);
                return ReadCatalogWith(again.odbc, ahead);
            })) << again.prompter.log;
            EXPECT_EQ(RevDescribeModel(*again.model, kWhat), described) << sessions << again.prompter.log;
            EXPECT_EQ(again.prompter.log, prompter.log) << sessions;
            EXPECT_EQ(again.run.leftOut, 0) << sessions;
        }
        OdbDisconnect(latin1);
        return;
    }
    const std::string table =
        "\xDCn\xEF"
        "code";  // In the program's code page.
    Accept(StrCat("create table \"", table, "\" (\"k\xE9y\" int primary key)"));
    ASSERT_TRUE(Reverse()) << prompter.log;
    EXPECT_EQ(RevDescribeModel(*model, {.indexes = false}), StrCat(table, ": k\xE9y int4 !pk\n")) << prompter.log;
    EXPECT_EQ(database.ClientRows("select relname from pg_class where relname like '%code'"),
              "\u00DCn\u00EF"
              "code");
    EXPECT_EQ(prompter.log.find("not in the program's code page"), std::string::npos) << prompter.log;
}

// In a character set that is not the program's code page, MariaDB's driver finds the keys, indexes and references of
// no table whose name goes beyond ASCII: the log says so at the table, and the run does not end under "successfully".
TEST_P(ReverseOdbc, KeysThatTheDriverCannotFindAreSaidAtTheirTable) {
    if (GetParam() != Dbms::MariaDB) GTEST_SKIP() << "Only MariaDB's data sources have a character set.";
    EXPECT_EQ(database.RunClient("create table `\u00DCber` (id int primary key);\n"
                                 "create table plain (id int primary key, p int references `\u00DCber` (id));\n"),
              "");
    OdbConnection cp1250 = ConnectToMariaDb("Cp1250MariaDB");
    OtherRun other(definition, cp1250);
    ASSERT_TRUE(Reverse(other.odbc, [&] { return RevReadCatalog(other.odbc); })) << other.prompter.log;
    // The reference of the table whose name is plain finds its parent.
    EXPECT_EQ(RevDescribeModel(*other.model, {.types = false, .indexes = false}),
              "plain: id !pk, p ?fk\n\xDC"
              "ber: id !pk\nreference \xDC"
              "ber>plain id=p delete 1 update 1\n")
        << other.prompter.log;
    EXPECT_TRUE(other.prompter.log.starts_with("The data source sends its names in the encoding cp1250"))
        << other.prompter.log;
    EXPECT_NE(other.prompter.log.find("\nTable '\xDC"
                                      "ber'\n\tThe primary key, indexes and references of table '\xDC"
                                      "ber' cannot be read: the driver finds no name beyond ASCII in the character "
                                      "set cp1250\n"),
              std::string::npos)
        << other.prompter.log;
    EXPECT_EQ(other.run.leftOut, 1);
    OdbDisconnect(cp1250);
}

// Latin1 holds no Greek letter: the server gives each as a question mark, by which the driver finds nothing.
TEST_P(ReverseOdbc, ANameThatTheCharacterSetCannotHoldIsSaidAtItsTable) {
    if (GetParam() != Dbms::MariaDB) GTEST_SKIP() << "Only MariaDB's data sources have a character set.";
    EXPECT_EQ(database.RunClient("create table `\u0394elta` (id int primary key, n int, key by_n (n));\n"
                                 "create table plain (id int primary key, `m\u03A9` int);\n"),
              "");
    OdbConnection latin1 = ConnectToMariaDb("Latin1MariaDB");
    OtherRun other(definition, latin1);
    ASSERT_TRUE(Reverse(other.odbc, [&] { return RevReadCatalog(other.odbc); })) << other.prompter.log;
    EXPECT_EQ(RevDescribeModel(*other.model, {.types = false, .indexes = false}),
              "?elta: id !, n ?\nplain: id !pk, m? ?\n")
        << other.prompter.log;
    EXPECT_NE(other.prompter.log.find("\tThe name of table '?elta' has letters that the character set latin1 cannot "
                                      "hold: its primary key, indexes and references cannot be read\n"),
              std::string::npos)
        << other.prompter.log;
    // Nor can a column's, which the server sends as a question mark too.
    EXPECT_NE(other.prompter.log.find("\tThe name of column 'plain.m?' may have had letters that the character set "
                                      "latin1 cannot hold, which became question marks\n"),
              std::string::npos)
        << other.prompter.log;
    EXPECT_EQ(other.run.leftOut, 2);
    OdbDisconnect(latin1);
}

// The program's code page holds no Greek letter: through a Unicode driver each comes as a question mark, and the log
// says at each table that its name was changed, not only that two such names clash.
TEST_P(ReverseOdbc, ANameBeyondTheCodePageIsSaidAtEachTable) {
    if (GetParam() == Dbms::PostgreSQL) GTEST_SKIP() << "PostgreSQL's ANSI driver sends names in the code page.";
    const char* q = GetParam() == Dbms::MariaDB ? "`" : "\"";
    EXPECT_EQ(database.RunClient(StrCat("create table ", q, "t\u0394", q,
                                        " (id int primary key, n int);\ncreate table ", q, "t\u03A9", q,
                                        " (id int primary key, d int references ", q, "t\u0394", q, " (id));\n")),
              "");
    ASSERT_TRUE(Reverse()) << prompter.log;
    const char* key = GetParam() == Dbms::SQLite ? "?pk" : "!pk";  // SQLite's key takes nulls unless it says not.
    EXPECT_EQ(RevDescribeModel(*model, {.types = false, .indexes = false}),
              StrCat("t?2: id ", key, ", d ?fk\nt?: id ", key, ", n ?\nreference t?>t?2 id=d delete 1 update 1\n"))
        << prompter.log;
    for (const char* letter : {"U+0394", "U+03A9"}) {
        EXPECT_NE(prompter.log.find(StrCat("\tThe name of table 't?' was changed: the program's code page cannot "
                                           "hold its letters ",
                                           letter, ", which became question marks\n")),
                  std::string::npos)
            << prompter.log;
    }
    EXPECT_EQ(run.leftOut, 2);
}

// A session in the program's code page cannot send a name or a check beyond it: one such type, even where no column
// has it, costs the other types nothing, and only a check that the model would hold changed is said.
TEST_P(ReverseOdbc, ATypeBeyondTheCodePageCostsTheOthersNothing) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "Only PostgreSQL's catalog is read for its types.";
    // Through the program's session the drop of the schema, which names what it drops, would fail too.
    const ScopeExit dropped(
        [&] { EXPECT_EQ(database.RunClient("drop table u;\ndrop domain \"b\u0131g\u0131nt\";\n"), ""); });
    EXPECT_EQ(database.RunClient("create domain \"b\u0131g\u0131nt\" as bigint check (value > 0);\n"
                                 "create domain year as integer check (value >= 1901);\n"
                                 "create domain mark as varchar(5) check (value <> '\u0394');\n"
                                 "create type mood as enum ('sad', 'ok');\n"
                                 "create table t (id integer primary key, y year, m mood, k mark);\n"
                                 "create table u (id integer primary key, big \"b\u0131g\u0131nt\");\n"),
              "");
    // The driver's call for the columns of the schema fails on u's type, and so does that for u's own: Ignore, and u's
    // columns and keys are read from the server's own catalog, where the driver makes no more calls for u.
    prompter.answers = {RevChoice::Ignore, RevChoice::Ignore};
    ASSERT_TRUE(Reverse()) << prompter.log;
    EXPECT_EQ(
        RevDescribeModel(*model, {.indexes = false}),
        "t: id int4 !pk, y integer ? 1901.., m VARCHAR(3) ? [sad|ok], k character varying(5) ?\nu: id int4 !pk, big "
        "bigint ?\n")
        << prompter.log;
    EXPECT_NE(prompter.log.find("\tThe driver cannot send the columns of table 'u', by the error above: its columns, "
                                "keys, indexes and references are read from the server's own catalog\n"),
              std::string::npos)
        << prompter.log;
    EXPECT_EQ(prompter.log.find("Unable to select"), std::string::npos) << prompter.log;
    EXPECT_NE(prompter.log.find("\tThe check of type 'mark' of column 't.k' has letters that the program's code page "
                                "cannot hold, U+0394: it is left out\n"),
              std::string::npos)
        << prompter.log;
    EXPECT_EQ(run.leftOut, 6);  // The four types, and the checks of two.
}

// What the program's code page cannot hold of a column's name, of an enumeration's values or of a type's name is said
// at its column, and nothing else of the table is lost. PostgreSQL's driver cannot send such a table's columns at all:
// they, its keys, indexes and references come from the server's own catalog, and its database made again from the
// model takes the rows that the original takes.
struct BeyondCase {
    const char* what;
    Dbms dbms;
    const char* script;  // Through the client.
    const char* drop;    // Through the client too: the program's session cannot name what it drops.
    const char* model;
    std::vector<const char*> said;
    int leftOut;
    std::vector<const char*> inserts;  // Where given, taken by the original and by the database made again.
    const char* unsaid = nullptr;      // Where given, what the log does not hold.
};

constexpr const char* kColumnNamesBeyond =
    "create table p (id int primary key);\n"
    "create table c (id int primary key, \"k\u0394y\" int not null, \"n\u03A9\" int references p (id), plain int);\n"
    "create index c_k on c (\"k\u0394y\" desc);\n";
constexpr const char* kColumnNamesSaid[] = {
    "\tThe name of column 'c.k?y' was changed: the program's code page cannot hold its letters U+0394, which became "
    "question marks\n",
    "\tThe name of column 'c.n?' was changed: the program's code page cannot hold its letters U+03A9, which became "
    "question marks\n"};
constexpr const char* kEnumSaid =
    "is an enumeration whose values have letters that the program's code page cannot hold, U+0394: the column is "
    "kept as VARCHAR(4) without its values\n";

constexpr const char* kDefaultSaid =
    "\tThe default of column 'd.s' has letters that the program's code page cannot hold, U+0394: it is left out\n";

const BeyondCase kBeyondCases[] = {
    {"a default",
     Dbms::SQLite,
     "create table d (id int primary key, s varchar(5) default '\u0394', t varchar(5) default '\u00FC');\n",
     "drop table d;\n",
     "d: id INT ?pk, s varchar(5) ?, t varchar(5) ? =\xFC\nindex d.sqlite_autoindex_d_1 unique: id\n",
     {kDefaultSaid},
     1},
    {"a default",
     Dbms::MariaDB,
     "create table d (id int primary key, s varchar(5) character set utf8mb4 default '\u0394', t varchar(5) default "
     "'\u00FC');\n",
     "drop table d;\n",
     "d: id INT !pk, s VARCHAR(5) ?, t VARCHAR(5) ? =\xFC\nindex d.PRIMARY unique: id\n",
     // The column's character set is not its table's, which the column made again takes.
     {kDefaultSaid, "\tColumn 'd.s' has the collation utf8mb4_general_ci of its own"},
     2},
    {"a comment",
     Dbms::PostgreSQL,
     "create table m (id int primary key, n int);\ncomment on table m is 'a \u0394';\n"
     "comment on column m.n is 'b \u03A9';\ncomment on column m.id is 'pl\u00E4in';\n",
     "drop table m;\n",
     "m: id int4 !pk 'pl\xE4in', n int4 ? 'b ?' 'a ?'\nindex m.m_pkey unique: id\n",
     {"\tThe comment of 'm' has letters that the program's code page cannot hold, U+0394, which became question "
      "marks\n",
      "\tThe comment of 'm.n' has letters that the program's code page cannot hold, U+03A9, which became question "
      "marks\n"},
     2},
    {"a default",
     Dbms::PostgreSQL,
     "create table d (id int primary key, s varchar(5) default '\u0394', t varchar(5) default '\u00FC');\n",
     "drop table d;\n",
     "d: id int4 !pk, s varchar(5) ?, t varchar(5) ? =\xFC\nindex d.d_pkey unique: id\n",
     {kDefaultSaid},
     1,
     {"insert into d (id) values (1)"}},
    {"a column's name",
     Dbms::SQLite,
     kColumnNamesBeyond,
     "drop table c;\ndrop table p;\n",
     "c: id INT ?pk, k?y INT !, n? INT ?fk, plain INT ?\np: id INT ?pk\nindex c.c_k: k?y\n"
     "index c.sqlite_autoindex_c_1 unique: id\nindex p.sqlite_autoindex_p_1 unique: id\n"
     "reference p>c id=n? delete 1 update 1\n",
     {kColumnNamesSaid[0], kColumnNamesSaid[1]},
     2},
    {"a column's name",
     Dbms::MariaDB,
     "create table p (id int primary key);\n"
     "create table c (id int primary key, `k\u0394y` int not null, `n\u03A9` int references p (id), plain int);\n"
     "create index c_k on c (`k\u0394y` desc);\n",
     "drop table c;\ndrop table p;\n",
     "c: id INT !pk, k?y INT !, n? INT ?fk, plain INT ?\np: id INT !pk\nindex c.PRIMARY unique: id\n"
     "index c.c_k: k?y desc\nindex c.n?: n?\nindex p.PRIMARY unique: id\nreference p>c id=n? delete 1 update 1\n",
     {kColumnNamesSaid[0], kColumnNamesSaid[1]},
     2},
    {"a column's name",
     Dbms::PostgreSQL,
     "create table p (id int primary key);\n"
     "create table c (id int primary key, \"k\u0394y\" int not null, \"n\u03A9\" int references p (id), plain int);\n"
     "create unique index c_k on c (\"k\u0394y\" desc);\n"
     "create table r (id int primary key, k int references c (\"k\u0394y\"));\n",
     "drop table r;\ndrop table c;\ndrop table p;\n",
     "c: id int4 !pk, k?y int4 !, n? int4 ?fk, plain int4 ?\np: id int4 !pk\nr: id int4 !pk, k int4 ?fk\n"
     "index c.c_k unique: k?y desc\nindex c.c_pkey unique: id\nindex p.p_pkey unique: id\nindex r.r_pkey unique: id\n"
     "reference c>r k?y=k delete 1 update 1\nreference p>c id=n? delete 1 update 1\n",
     {kColumnNamesSaid[0], kColumnNamesSaid[1],
      "\tThe driver cannot send the columns of table 'c', by the error above: its columns, keys, indexes and "
      "references are read from the server's own catalog\n",
      "\tThe name of reference 'c_n?_fkey' was changed: the program's code page cannot hold its letters U+03A9, "
      "which became question marks\n"},
     3},
    {"an enumeration's values",
     Dbms::MariaDB,
     "create table e (id int primary key, f enum('rot', 'gr\u00FCn', '\u0394') character set utf8mb4);\n",
     "drop table e;\n",
     "e: id INT !pk, f VARCHAR(4) ?\nindex e.PRIMARY unique: id\n",
     {kEnumSaid, "\tColumn 'e.f' has the collation utf8mb4_general_ci of its own"},
     2},
    {"an enumeration's values and its name",
     Dbms::PostgreSQL,
     "create type \"farbe_\u0131\" as enum ('rot', 'gr\u00FCn', '\u0394');\n"
     "create table e (id int primary key, \"f\u03A9\" \"farbe_\u0131\");\n",
     "drop table e;\ndrop type \"farbe_\u0131\";\n",
     "e: id int4 !pk, f? VARCHAR(4) ?\nindex e.e_pkey unique: id\n",
     {"\tThe type 'farbe_?' of column 'e.f?' is an enumeration whose values", kEnumSaid,
      "\tThe name of column 'e.f?' was changed"},
     2,
     {"insert into e values (1, '\u0394')", "insert into e values (2, null)"}},
    {"a domain's name",
     Dbms::PostgreSQL,
     "create domain \"b\u0131g\u0131nt\" as bigint check (value >= 1);\n"
     "create table p (id int primary key);\n"
     "create table u (id int primary key, big \"b\u0131g\u0131nt\" not null unique default 7, r int references p (id) "
     "on delete cascade deferrable);\n"
     "create index u_r on u (r desc);\n",
     "drop table u;\ndrop table p;\ndrop domain \"b\u0131g\u0131nt\";\n",
     "p: id int4 !pk\nu: id int4 !pk, big bigint ! 1.. =7, r int4 ?fk\nindex p.p_pkey unique: id\n"
     "index u.u_big_key unique: big\nindex u.u_pkey unique: id\nindex u.u_r: r desc\n"
     "reference p>u id=r delete 2 update 1 deferrable\n",
     {"\tThe type 'b?g?nt' of column 'u.big' is a domain that a script of the model does not create: the column is "
      "kept as bigint"},
     1,
     {"insert into p values (1)", "insert into u values (1, 5, 1)", "insert into u (id, r) values (2, null)"}},
    // PostgreSQL's driver cannot list the tables at all: the server's own catalog lists them.
    {"a table's name",
     Dbms::PostgreSQL,
     "create table p (id int primary key, n varchar(10) not null);\n"
     "create table \"t\u0394\" (id int primary key, p int references p (id), k int not null unique check (k > 0), "
     "at timestamp(0));\n"
     "create index t_p on \"t\u0394\" (p desc) where p > 0;\n"
     "create table c (id int primary key, p int not null references p (id), t int references \"t\u0394\" (k));\n"
     "create index c_p on c (p);\ncomment on table \"t\u0394\" is 'deltas';\ncomment on column c.p is 'parent';\n",
     "drop table c;\ndrop table \"t\u0394\";\ndrop table p;\n",
     "c: id int4 !pk, p int4 !fk 'parent', t int4 ?fk\np: id int4 !pk, n varchar(10) !\n"
     "t?: id int4 !pk, p int4 ?fk, k int4 !, at timestamp(0) ? 'deltas'\n"
     "index c.c_p: p\nindex c.c_pkey unique: id\nindex p.p_pkey unique: id\nindex t?.t?_k_key unique: k\n"
     "index t?.t?_pkey unique: id\nindex t?.t_p: p desc\nreference p>c id=p delete 1 update 1\n"
     "reference p>t? id=p delete 1 update 1\nreference t?>c k=t delete 1 update 1\n",
     {"\tThe name of table 't?' was changed: the program's code page cannot hold its letters U+0394, which became "
      "question marks\n",
      "\tThe name of index 't?_k_key' of table 't?' was changed: the program's code page cannot hold its letters "
      "U+0394, which became question marks\n",
      "\tThe name of index 't?_pkey' of table 't?' was changed",
      "\tThe name of reference 't?_p_fkey' was changed: the program's code page cannot hold its letters U+0394, which "
      "became question marks\n",
      // What is read of the whole schema at once is read of the others too.
      "\tTable 't?' has the check t?_k_check, CHECK ((k > 0)), which is not read through ODBC: it is left out\n",
      "\tIndex 't_p' of table 't?' has a condition, which a model does not keep: it covers every row\n"},
     6,
     {"insert into p values (1, 'a')", "insert into c values (1, 1, null)"},
     // Nor does a call fail for another table that references it.
     "SQL Error"},
};

TEST_P(ReverseOdbc, LettersBeyondTheCodePageAreSaidAtTheirColumn) {
    for (const BeyondCase& beyond : kBeyondCases) {
        if (beyond.dbms != GetParam()) continue;
        SCOPED_TRACE(beyond.what);
        ASSERT_EQ(database.RunClient(beyond.script), "");
        bool dropped = false;
        const ScopeExit drop([&] {
            if (!dropped) EXPECT_EQ(database.RunClient(beyond.drop), "");
        });
        OtherRun other(definition, database.connection);
        // PostgreSQL's driver fails its call for the columns of the schema, and then that for the table's own.
        other.prompter.answers = {RevChoice::IgnoreAll};
        ASSERT_TRUE(Reverse(other.odbc, [&] { return RevReadCatalog(other.odbc); })) << other.prompter.log;
        EXPECT_EQ(RevDescribeModel(*other.model), beyond.model) << other.prompter.log;
        for (const char* said : beyond.said)
            EXPECT_NE(other.prompter.log.find(said), std::string::npos) << said << "\n" << other.prompter.log;
        EXPECT_EQ(other.run.leftOut, beyond.leftOut) << other.prompter.log;
        if (beyond.unsaid) EXPECT_EQ(other.prompter.log.find(beyond.unsaid), std::string::npos) << other.prompter.log;
        for (const char* insert : beyond.inserts) EXPECT_EQ(database.RunClient(insert), "") << insert;
        EXPECT_EQ(database.RunClient(beyond.drop), "");
        dropped = true;
        if (beyond.inserts.empty()) continue;
        PdmSetDbmsDefinition(*other.model, definition);
        SqlGenOptions& options = other.model->genOptions;
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.primaryKey = options.foreignKey = options.alternateKey = true;
        ScriptedScxPrompter scripts;
        ASSERT_TRUE(SqlGenerateDatabase(*other.model, scripts));
        const std::string created = host.files.Get("create.sql").value();
        TestDatabase fresh(GetParam());
        // The program writes PostgreSQL's scripts in its code page.
        EXPECT_EQ(fresh.RunClient(StrCat("set client_encoding to 'WIN1252';\n", created)), "") << created;
        for (const char* insert : beyond.inserts) EXPECT_EQ(fresh.RunClient(insert), "") << insert << "\n" << created;
        const TestDatabase emptied(GetParam());  // For the next case.
    }
}

// The driver finds a database by its name's bytes too: one beyond ASCII keeps its tables' columns and keys through
// latin1, and through another character set the log says what is lost.
TEST_P(ReverseOdbc, ADatabaseNamedBeyondAsciiKeepsItsTablesInLatin1) {
    if (GetParam() != Dbms::MariaDB) GTEST_SKIP() << "Only MariaDB's data sources have a character set.";
    const auto drop = [&] { return database.RunClient("drop database if exists `t\u00EBst`;\n"); };
    EXPECT_EQ(drop(), "");
    const ScopeExit dropped([&] { EXPECT_EQ(drop(), ""); });
    EXPECT_EQ(database.RunClient("create database `t\u00EBst`;\ncreate table `t\u00EBst`.t (id int primary key);\n"),
              "");
    const auto read = [&](const std::string& source) {
        OdbConnection connection = ConnectToMariaDb(source);
        OtherRun other(definition, connection);
        EXPECT_TRUE(RevLoadTableList(other.odbc, false));
        std::vector<RevTableEntry*> chosen;
        for (RevTableEntry& entry : other.odbc.entries) {
            if (entry.qualifier == "t\xEBst") chosen.push_back(&entry);
        }
        EXPECT_EQ(chosen.size(), 1U);
        other.odbc.Select(chosen);
        EXPECT_TRUE(RevReadCatalog(other.odbc)) << other.prompter.log;
        OdbDisconnect(connection);
        return std::pair{RevDescribeModel(*other.model, {.types = false}), other.prompter.log};
    };
    const auto [latin1, latin1Log] = read("Latin1MariaDB");
    EXPECT_EQ(latin1, "t: id !pk\nindex t.PRIMARY unique: id\n") << latin1Log;
    const auto [cp1250, cp1250Log] = read("Cp1250MariaDB");
    EXPECT_EQ(cp1250, "t:\n") << cp1250Log;
    EXPECT_NE(cp1250Log.find("\nTable 't'\n\tThe columns, primary key, indexes and references of table 't' cannot be "
                             "read: the driver finds no database whose name goes beyond ASCII in the character set "
                             "cp1250\n"),
              std::string::npos)
        << cp1250Log;
}

// A quote in a name is doubled where the definition's option query names it.
TEST_P(ReverseOdbc, OptionsAreReadByTheDefinitionsQueries) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "Only POSTGRES.DEF reads options.";
    Accept("create table \"it's\" (id int primary key) with (fillfactor = 70)");
    Accept("create index \"o'k\" on \"it's\" (id) with (fillfactor = 60)");
    ASSERT_TRUE(Reverse()) << prompter.log;
    const PdmTable& table = *MdlListOfClass<PdmTable>(*model).First();
    EXPECT_EQ(table.options.view(), "with\r\n(\r\n   fillfactor = 70\r\n)");
    EXPECT_EQ(table.FindIndex("o'k")->options.view(), "with\r\n(\r\n   fillfactor = 60\r\n)");
    EXPECT_TRUE(prompter.questions.empty()) << prompter.log;
}

// Names that end a literal early where only their quotes are doubled reach the definition's option queries whole:
// MariaDB's session takes a backslash as an escape. A query counts the tables and indexes of the name that it is given,
// and any other text that the name made run would count others, or fail.
TEST_P(ReverseOdbc, NamesWithQuotesAndBackslashesReachTheOptionQueriesWhole) {
    if (GetParam() == Dbms::SQLite) GTEST_SKIP() << "No option queries, and no backslash escapes.";
    const bool maria = GetParam() == Dbms::MariaDB;
    const auto quoted = [&](std::string_view name) {
        return maria ? StrCat("`", name, "`") : StrCat("\"", name, "\"");
    };
    const std::string with = maria ? "" : " with (fillfactor = 70)";
    const std::string indexWith = maria ? "" : " with (fillfactor = 60)";
    struct Named {
        std::string_view table;
        std::string_view index;
    };
    constexpr Named kNames[] = {{"t\\", "i\\"}, {"a'b", "i'b"}, {"x\\' or 1=1 -- x", "i\\' or 1=1 -- x"}};
    std::string parent;
    for (const auto& [table, index] : kNames) {
        Accept(StrCat("create table ", quoted(table), " (id int primary key, v int",
                      parent.empty() ? "" : StrCat(", up int references ", quoted(parent), " (id)"), ")", with));
        Accept(StrCat("create index ", quoted(index), " on ", quoted(table), " (v)", indexWith));
        parent = table;
    }
    if (maria) {
        definition.tableOptionQuery =
            "select concat('max_rows ', count(*)) from information_schema.tables where table_schema = database() and "
            "table_name = '%TABLE%'";
        definition.indexOptionQuery =
            "select concat('key_block_size ', count(distinct index_name)) from information_schema.statistics where "
            "table_schema = database() and table_name = '%TABLE%' and index_name = '%INDEX%'";
    }
    odbc.options.options = true;
    EXPECT_TRUE(Reverse()) << prompter.log;
    EXPECT_TRUE(prompter.questions.empty()) << prompter.log;
    EXPECT_EQ(prompter.log.find("rror"), std::string::npos) << prompter.log;
    constexpr const char* kPostgres = R"(a'b: id int4 !pk, v int4 ?, up int4 ?fk
t\: id int4 !pk, v int4 ?
x\' or 1=1 -- x: id int4 !pk, v int4 ?, up int4 ?fk
index a'b.a'b_pkey unique: id
index a'b.i'b: v
index t\.i\: v
index t\.t\_pkey unique: id
index x\' or 1=1 -- x.i\' or 1=1 -- x: v
index x\' or 1=1 -- x.x\' or 1=1 -- x_pkey unique: id
reference a'b_up_fkey t\>a'b id=up delete 1 update 1
reference x\' or 1=1 -- x_up_fkey a'b>x\' or 1=1 -- x id=up delete 1 update 1
)";
    constexpr const char* kMaria = R"(a'b: id INT !pk, v INT ?, up INT ?fk
t\: id INT !pk, v INT ?
x\' or 1=1 -- x: id INT !pk, v INT ?, up INT ?fk
index a'b.PRIMARY unique: id
index a'b.i'b: v
index a'b.up: up
index t\.PRIMARY unique: id
index t\.i\: v
index x\' or 1=1 -- x.PRIMARY unique: id
index x\' or 1=1 -- x.i\' or 1=1 -- x: v
index x\' or 1=1 -- x.up: up
reference a'b_ibfk_1 t\>a'b id=up delete 1 update 1
reference x\' or 1=1 -- x_ibfk_1 a'b>x\' or 1=1 -- x id=up delete 1 update 1
)";
    EXPECT_EQ(RevDescribeModel(*model, kNamed), maria ? kMaria : kPostgres) << prompter.log;
    const std::string_view tableOptions = maria ? "max_rows 1" : "with\r\n(\r\n   fillfactor = 70\r\n)";
    const std::string_view indexOptions = maria ? "key_block_size 1" : "with\r\n(\r\n   fillfactor = 60\r\n)";
    const auto optionsReadWhole = [&](RevOdbcRun& from) {
        ASSERT_EQ(from.selected.size(), std::size(kNames));
        for (RevTableEntry* entry : from.selected) {
            SCOPED_TRACE(entry->name);
            // MariaDB's own reader of table options comes after the definition's: the query is asked again alone.
            ASSERT_TRUE(RevReadTableOptions(from, *entry));
            EXPECT_EQ(entry->table->options.view(), tableOptions);
            const auto* named = std::ranges::find(kNames, std::string_view(entry->name), &Named::table);
            ASSERT_NE(named, std::end(kNames));
            PdmIndex* index = entry->table->FindIndex(named->index);
            ASSERT_NE(index, nullptr);
            ASSERT_TRUE(RevReadIndexOptions(from, *entry, *index));
            EXPECT_EQ(index->options.view(), indexOptions);
        }
    };
    optionsReadWhole(odbc);
    if (!maria) return;

    // A session whose mode takes a backslash as it stands gets the names with their backslashes as they are.
    Accept("set session sql_mode = 'NO_BACKSLASH_ESCAPES'");
    std::unique_ptr<PdmModel> again = PdmCreateModel();
    RecordingRevPrompter againPrompter;
    RevRun againRun{definition, *again, againPrompter};
    RevOdbcRun againOdbc{againRun, database.connection};
    againOdbc.options.options = true;
    ASSERT_TRUE(Reverse(againOdbc, [&] { return RevReadCatalog(againOdbc); })) << againPrompter.log;
    EXPECT_EQ(RevDescribeModel(*again, kNamed), kMaria);
    optionsReadWhole(againOdbc);
    EXPECT_TRUE(againPrompter.questions.empty()) << againPrompter.log;
    EXPECT_TRUE(prompter.questions.empty()) << prompter.log;
}

// MariaDB's tables are read with their engine, character set and collation, as the options dialog offers them, and
// are made again so, not in the server's defaults.
TEST_P(ReverseOdbc, MariaDbTablesKeepTheirEngineAndCharacterSet) {
    if (GetParam() != Dbms::MariaDB) GTEST_SKIP() << "Only MariaDB's tables have an engine and a character set.";
    Accept("create table kept (id int primary key, t varchar(10)) engine=MyISAM default charset=ascii");
    odbc.options = RevOfferedOptions(odbc);
    EXPECT_TRUE(odbc.options.options);
    ASSERT_TRUE(Reverse()) << prompter.log;
    const PdmTable& table = *MdlListOfClass<PdmTable>(*model).First();
    EXPECT_EQ(table.options.view(), "engine MyISAM\r\ncharacter set ascii\r\ncollate ascii_general_ci");

    PdmSetDbmsDefinition(*model, definition);
    model->genOptions.scriptDirectory = "C:\\WORK";
    model->genOptions.scriptName = "create.sql";
    ScriptedScxPrompter scripts;
    ASSERT_TRUE(SqlGenerateDatabase(*model, scripts));
    const TestDatabase fresh(GetParam());
    const std::string created = host.files.Get("create.sql").value();
    ASSERT_EQ(database.RunClient(created), "") << created;
    EXPECT_EQ(database.Query("select concat(engine, ' ', table_collation) from information_schema.tables where "
                             "table_schema = database() and table_name = 'kept'"),
              "MyISAM ascii_general_ci");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// After Ignore All, a fetch that keeps failing would be fetched again for ever: the second failure in a row ends it.
TEST(ReverseOdbcErrors, ASecondFailedFetchInARowEndsTheReader) {
    TestHost host;
    TestDatabase database(Dbms::SQLite);
    OdbConnection& connection = database.connection;
    const DbmDefinition definition = ShippedDefinition("SQLITE.DEF");
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    prompter.answers = {RevChoice::IgnoreAll};
    RevRun run{definition, *model, prompter};
    RevOdbcRun odbc{run, connection};
    // Prepared, never executed: every fetch is out of sequence.
    const OdbStatement statement = OdbPrepare(connection, "select 1");
    int rows = 0;
    EXPECT_FALSE(RevEachRow(odbc, statement, {text::kRevSelectColumns, text::kRevFetchColumns}, [&] {
        ++rows;
        return true;
    }));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(prompter.questions.size(), 1U);
    EXPECT_FALSE(run.aborted);
    std::size_t errors = 0;
    for (std::size_t at = prompter.log.find("SQL Error"); at != std::string::npos;
         at = prompter.log.find("SQL Error", at + 1)) {
        ++errors;
    }
    EXPECT_EQ(errors, 2U) << prompter.log;
}

// MariaDB's driver refuses to bind a column that the result lacks. The reader ends there with the driver's message and
// the question of a failed fetch, and the answer goes on with the run, not with the reader.
TEST(ReverseOdbcErrors, ARefusedBindEndsTheReaderWithTheDriversMessage) {
    TestHost host;
    TestDatabase database(Dbms::MariaDB);
    const DbmDefinition definition = ShippedDefinition("MARIADB.DEF");
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    prompter.answers = {RevChoice::Ignore};
    RevRun run{definition, *model, prompter};
    RevOdbcRun odbc{run, database.connection};
    const RevReader reader{text::kRevSelectViews, text::kRevFetchViews};
    const OdbStatement statement = OdbExecDirect(database.connection, "select 'a', 'b'");
    ASSERT_TRUE(statement) << database.connection.error.text;
    OdbText first(8), second(8);
    OdbLong beyond;
    EXPECT_FALSE(RevBindColumns(odbc, statement, reader, {{1, first}, {3, beyond}, {2, second}}));
    EXPECT_EQ(prompter.questions, std::vector<std::string>{ResLoadExpandedString(text::kRevFetchViews)});
    EXPECT_NE(prompter.log.find("Invalid descriptor index"), std::string::npos) << prompter.log;
    EXPECT_FALSE(RevIsStopped(odbc));

    prompter.questions.clear();
    ASSERT_TRUE(RevBindColumns(odbc, statement, reader, {{1, first}, {2, second}}));
    ASSERT_EQ(OdbFetch(statement), OdbFetched::Row);
    EXPECT_EQ(StrCat(first.View(), second.View()), "ab");
    EXPECT_TRUE(prompter.questions.empty());
}

}  // namespace
}  // namespace qv
