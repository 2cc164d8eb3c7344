// Reverse engineering from the test PostgreSQL through psqlODBC: 500 and 5,000 tables of 20 columns with a key, a
// reference and an index each, read into a new model. Beside the whole run, the same catalog calls alone, fetching
// every row and building nothing, give the time spent in the driver; a run without the option queries whose
// per-table answers have all come gives this program's, with the few calls it makes on its own session.
#include "bench/support/bench.h"
#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/readers.h"
#include "support/definitions.h"
#include "support/reverse_support.h"
#include "support/test_database.h"

namespace qv {
namespace {

constexpr int kColumns = 18;  // Beside the key and the reference.

constexpr int kTablesAtOnce = 250;  // Each takes locks until its statement ends.

[[nodiscard]] bool MakeTables(TestDatabase& database, int size) {
    std::string columns;
    for (int column = 1; column <= kColumns; ++column) columns += StrCat(", c", StrFromLong(column), " varchar(20)");
    for (int first = 1; first <= size; first += kTablesAtOnce) {
        const bool made = database.Execute(StrCat(
            "do $$ begin for n in ", StrFromLong(first), "..", StrFromLong(first + kTablesAtOnce - 1),
            " loop execute format('create table t%s (id int primary key, parent int references t%s (id)", columns,
            ")', n, greatest(n - 1, 1)); execute format('create index i%s on t%s (c1)', n, n); "
            "end loop; end $$"));
        if (!made) return false;
    }
    return true;
}

void Select(RevOdbcRun& run) {
    std::vector<RevTableEntry*> chosen;
    for (RevTableEntry& entry : run.entries) {
        if (entry.owner == "public" && entry.type == "TABLE") chosen.push_back(&entry);
    }
    run.Select(std::move(chosen));
}

// The run over the selected tables of the public schema, into a new model.
struct BenchRun {
    BenchRun(const DbmDefinition& definition, TestDatabase& database, bool options)
        : run(definition, *model, prompter), odbc(run, database.connection) {
        odbc.options.owner = "public";
        odbc.options.options = options;
    }

    [[nodiscard]] bool ListTables() {
        if (!RevLoadTableList(odbc, false)) return false;
        Select(odbc);
        return true;
    }

    std::unique_ptr<PdmModel> model = PdmCreateModel();
    RecordingRevPrompter prompter;
    RevRun run;
    RevOdbcRun odbc;
};

[[nodiscard]] bool Drain(const OdbStatement& statement) {
    OdbText text(128);
    std::ignore = OdbBindColText(statement, 3, text);
    int64_t rows = 0;
    while (OdbFetch(statement) == OdbFetched::Row) ++rows;
    return rows > 0;
}

void Run(Bench& bench, TestDatabase& database, int size) {
    static int made = 0;
    if (made != size) {
        bench.Check(database.Execute("drop schema public cascade") && database.Execute("create schema public") &&
                        MakeTables(database, size),
                    "the tables");
        made = size;
    }
    const DbmDefinition definition = ShippedDefinition("POSTGRES.DEF");
    // The driver's part: the calls that the run makes on its own session, and those made ahead on the others.
    bench.Time("  SQLGetTypeInfo, SQLColumns", [&] {
        bench.Check(Drain(OdbGetTypeInfo(database.connection, 0)) &&
                        Drain(OdbColumns(database.connection, {.owner = "public"})),
                    "the columns");
    });
    {
        BenchRun ahead(definition, database, false);
        bench.Check(ahead.ListTables(), "the table list");
        bench.Time(StrCat("  per-table calls, ", StrFromLong(kRevFetchSessions), " sessions"), [&] {
            RevCatalogPrefetch prefetch(ahead.odbc, RevCallsToFetchAhead(ahead.odbc), kRevFetchSessions);
            prefetch.WaitForAll();
            bench.Check(prefetch.Sessions() == kRevFetchSessions, "the sessions");
        });
    }
    // POSTGRES.DEF reads the options of each table and index by a query of its own: with them, and without.
    for (const bool options : {true, false}) {
        BenchRun whole(definition, database, options);
        bench.Time(options ? "whole run" : "whole run without options", [&] {
            bench.Check(whole.ListTables(), "the table list");
            bench.Check(RevReadCatalog(whole.odbc) && whole.odbc.counters.references == size, "the run");
        });
    }
    // This program's part, and the calls it makes on its own session: the run without options once every per-table
    // answer has come.
    BenchRun ready(definition, database, false);
    bench.Check(ready.ListTables(), "the table list");
    RevCatalogPrefetch prefetch(ready.odbc, RevCallsToFetchAhead(ready.odbc), kRevFetchSessions);
    prefetch.WaitForAll();
    ready.odbc.prefetch = &prefetch;
    bench.Time("run with the answers in",
               [&] { bench.Check(RevReadCatalog(ready.odbc) && ready.odbc.counters.references == size, "the run"); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    qv::TestDatabase database(qv::Dbms::PostgreSQL);
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, database, size); });
    return bench.Finish();
}
