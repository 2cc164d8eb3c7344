// Reverse engineering from the test PostgreSQL through psqlODBC: 500 and 5,000 tables of 20 columns with a key, a
// reference and an index each, read into a new model. Beside the whole run, the same catalog calls alone, fetching
// every row and building nothing, give the time spent in the driver; the rest of a run without the option queries is
// this program's.
#include "bench/support/bench.h"
#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog_readers.h"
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

// Every row of every call that the run makes, and nothing built; each kind of call timed apart.
[[nodiscard]] int64_t CatalogCallsAlone(Bench& bench, OdbConnection& connection) {
    int64_t rows = 0;
    const auto drain = [&](const OdbStatement& statement) {
        OdbText text(128);
        std::ignore = OdbBindColText(statement, 3, text);
        while (OdbFetch(statement) == OdbFetched::Row) ++rows;
    };
    std::vector<std::string> tables;
    {
        const OdbStatement list = OdbTables(connection, {});
        OdbText owner(128), name(128), type(128);
        std::ignore = OdbBindColText(list, 2, owner) && OdbBindColText(list, 3, name) && OdbBindColText(list, 4, type);
        while (OdbFetch(list) == OdbFetched::Row) {
            if (owner.View() == "public" && type.View() == "TABLE") tables.emplace_back(name.View());
        }
    }
    drain(OdbGetTypeInfo(connection, 0));
    bench.Time("  SQLColumns once", [&] { drain(OdbColumns(connection, {.owner = "public"})); });
    using Call = OdbStatement (*)(OdbConnection&, const OdbTableFilter&);
    const std::pair<const char*, Call> perTable[] = {
        {"  SQLPrimaryKeys per table", OdbPrimaryKeys},
        {"  SQLStatistics per table", OdbStatistics},
        {"  SQLForeignKeys per table", OdbForeignKeys},
    };
    for (const auto& [step, call] : perTable) {
        bench.Time(step, [&] {
            for (const std::string& table : tables) drain(call(connection, {.owner = "public", .table = table}));
        });
    }
    return rows;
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
    bench.Time("driver calls alone",
               [&] { bench.Check(CatalogCallsAlone(bench, database.connection) > size, "the calls"); });
    // POSTGRES.DEF reads the options of each table and index by a query of its own: with them, and without.
    for (const bool options : {true, false}) {
        std::unique_ptr<PdmModel> model = PdmCreateModel();
        RecordingRevPrompter prompter;
        RevRun run(definition, *model, prompter);
        RevOdbcRun odbc(run, database.connection);
        odbc.options.owner = "public";
        odbc.options.options = options;
        bench.Time(options ? "whole run" : "whole run without options", [&] {
            bench.Check(RevLoadTableList(odbc, false), "the table list");
            Select(odbc);
            bench.Check(RevReadCatalog(odbc) && odbc.counters.references == size, "the run");
        });
    }
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    qv::TestDatabase database(qv::Dbms::PostgreSQL);
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, database, size); });
    return bench.Finish();
}
