// The round trip through each live database: the model made there by Create Database, run directly, then read back
// through ODBC gives the same tables, columns, keys, indexes and references. What a server cannot carry is a row with
// its reason.
#include "engine/core/strings.h"
#include "engine/reverse/catalog_readers.h"
#include "generated_database.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

struct LiveLimits {
    Dbms dbms;
    RevDescription compared;
    std::string_view reason;
    // The type as the definition writes it, and as the driver names it, both in lower case.
    std::vector<std::pair<std::string_view, std::string_view>> types;
};

// On every server: alternate keys come back as unique indexes, checked apart; views and comments are read from the
// Sybase, Oracle and Watcom catalogs only, for the standard calls give no view's query.
constexpr RevDescription kCompared{.checks = false, .altKeys = false, .views = false};

const LiveLimits kLiveLimits[] = {
    {Dbms::SQLite,
     {.checks = false, .order = false, .altKeys = false, .views = false},
     "SQLite's driver reports no descending index column, and no table comment",
     {}},
    {Dbms::PostgreSQL, kCompared, "psqlODBC reports no table comment", {{"integer", "int4"}}},
    {Dbms::MariaDB, kCompared, "", {{"integer", "int"}}},
};

class ReverseRoundTrip : public GeneratedDatabase {
protected:
    const LiveLimits& Limits() const { return *std::ranges::find(kLiveLimits, GetParam(), &LiveLimits::dbms); }

    // The servers fold names to their own case and keep an index for each primary and foreign key, which the model
    // has as keys alone: "table: columns" of each key.
    static std::string Normalized(const PdmModel& model, const RevDescription& compared) {
        const auto codes = [](const auto& columns) {
            std::string text;
            for (const PdmColumn& column : columns) text.append(text.empty() ? "" : ", ").append(column.Code());
            return text;
        };
        std::vector<std::string> keys;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
            keys.push_back(StrToLower(StrCat(table.Code(), ": ", codes(table.PrimaryKey()))));
        }
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(model)) {
            std::string columns;
            for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
                columns.append(columns.empty() ? "" : ", ").append(joined.child.Code());
            }
            keys.push_back(StrToLower(StrCat(reference.Child()->Code(), ": ", columns)));
        }
        const std::string description = RevDescribeModel(model, compared);
        std::string text;
        for (const std::string_view line : StrSplit(description, "\n")) {
            const std::string lower = StrToLower(line);
            if (lower.starts_with("index ")) {
                // "index table.name unique: columns"
                const std::size_t dot = lower.find('.');
                const std::size_t colon = lower.find(": ", dot);
                const std::string key = StrCat(lower.substr(6, dot - 6), lower.substr(colon));
                if (std::ranges::find(keys, key) != keys.end()) continue;
            }
            text.append(lower).append("\n");
        }
        return text;
    }
};

INSTANTIATE_TEST_SUITE_P(, ReverseRoundTrip, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseRoundTrip, TheModelMadeOnTheServerComesBackThroughOdbc) {
    RevBuildRoundTripModel(db);
    options.primaryKey = options.foreignKey = options.alternateKey = true;
    CreateDirectly();

    const LiveLimits& limits = Limits();
    std::string expected = Normalized(model, limits.compared);
    for (const auto& [written, named] : limits.types) expected = StrReplaceAll(expected, written, named);

    std::unique_ptr<PdmModel> read = PdmCreateModel();
    RecordingRevPrompter log;
    RevRun run(model.definition, *read, log);
    RevOdbcRun odbc(run, database.connection);
    odbc.options.owner = ForDbms("", "public", "");
    ASSERT_TRUE(RevLoadTableList(odbc, false)) << log.log;
    std::vector<RevTableEntry*> chosen;
    const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = odbc.options.owner};
    for (RevTableEntry& entry : odbc.entries) {
        if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
    }
    odbc.Select(chosen);
    ASSERT_TRUE(RevReadCatalog(odbc)) << log.log;
    EXPECT_EQ(Normalized(*read, limits.compared), expected) << limits.reason << "\n" << log.log;
    // The alternate key comes back as a unique index of its column, which the catalog calls cannot tell from one.
    bool alternate = false;
    for (const PdmIndex& index : MdlListOfClass<PdmIndex>(*read)) {
        const auto columns = index.IndexColumns();
        alternate |= index.unique && columns.Count() == 1 && StrEqualNoCase(columns.First()->Column()->Code(), "CODE");
    }
    EXPECT_TRUE(alternate) << RevDescribeModel(*read);
    EXPECT_TRUE(log.questions.empty()) << log.log;
}

}  // namespace
}  // namespace qv
