// Which reader reads what, by DBMS family, in what order, and what the options dialog may offer.
#include <algorithm>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/reverse/new_model.h"
#include "engine/reverse/texts.h"

namespace qv {
namespace {

bool IsOneOf(std::string_view alias, std::initializer_list<std::string_view> aliases) {
    return std::ranges::find(aliases, alias) != aliases.end();
}

// Views that SetViewsApart has moved to selectedViews no longer count here, so a run of nothing
// but such views skips the table steps.
bool HasTables(const RevOdbcRun& run) {
    return !run.selected.empty();
}

using Reader = bool (*)(RevOdbcRun&);

// One step of the run: when it runs, and its reader for each family; none where the family has nothing to read.
struct Step {
    // Asked when the step's turn comes, not for the whole table up front, and only if the family
    // has a reader.
    bool (*runs)(const RevOdbcRun&);
    Reader generic;
    Reader sybase;
    Reader watcom;       // WATCOM SQL 4 and 5.
    Reader watcomPlain;  // WATCOM SQL, without a version.
    Reader oracle6;
    Reader oracle7;
    const Text* heading = nullptr;
};

bool ChecksAndTables(const RevOdbcRun& run) {
    return run.options.checks && HasTables(run);
}
bool Always(const RevOdbcRun&) {
    return true;
}
// RevReadCatalog sets foreignKeyUnits before the steps run. Outside Oracle it equals the number of
// selected tables; for Oracle it is a count of its own, so zero there skips the step and its
// heading even with tables selected.
bool ReferencesToRead(const RevOdbcRun& run) {
    return HasTables(run) && run.counters.foreignKeyUnits > 0 && run.options.foreignKeys;
}
bool Triggers(const RevOdbcRun& run) {
    return run.options.triggers;
}
bool Procedures(const RevOdbcRun& run) {
    return run.options.procedures;
}
// Views picked by name are read even with the option off.
bool Views(const RevOdbcRun& run) {
    return run.options.views || !run.selectedViews.empty();
}

// Rows run from top to bottom. Cells are matched to the fields of Step by position, so a new
// family column must be added at the same place in every row. A null cell skips the step: plain
// WATCOM SQL gets column defaults and views, but no checks, triggers or procedures.
constexpr Step kSteps[] = {
    {HasTables, nullptr, RevSybReadDefaults, nullptr, nullptr, nullptr, nullptr},
    {ChecksAndTables, nullptr, RevSybReadRules, nullptr, nullptr, nullptr, nullptr},
    {Always, nullptr, RevSybReadUserTypes, nullptr, nullptr, nullptr, nullptr},
    {HasTables, RevReadTables, RevReadTables, RevReadTables, RevReadTables, RevReadTables, RevReadTables,
     &text::kRevOdbcTables},
    {HasTables, nullptr, RevSybReadColumnDefaults, RevWatReadColumnDefaults, RevWatReadColumnDefaults, nullptr,
     nullptr},
    {ChecksAndTables, nullptr, RevSybReadColumnRules, RevWatReadChecks, nullptr, RevOraReadChecks, RevOraReadChecks},
    {ReferencesToRead, RevReadReferences, RevReadReferences, RevReadReferences, RevReadReferences, RevOraReadReferences,
     RevOraReadReferences, &text::kRevOdbcReferences},
    {Triggers, nullptr, RevSybReadAllTriggers, RevWatReadTriggers, nullptr, nullptr, RevOraReadTriggers},
    {Procedures, nullptr, RevSybReadProcedures, RevWatReadProcedures, nullptr, nullptr, RevOraReadProcedures},
    {Views, RevReadServerViews, RevSybReadViews, RevWatReadViews, RevWatReadViews, RevOraReadViews, RevOraReadViews},
    {Always, nullptr, nullptr, nullptr, nullptr, RevOraReadTablespaces, RevOraReadTablespaces},
};

// Only the exact aliases "WATCOM SQL" and "ORACLE V6" pick the narrower columns; any other alias
// of those families takes the fuller one. The result may be null.
Reader ReaderOf(const RevOdbcRun& run, const Step& step) {
    switch (run.family) {
        case RevFamily::Sybase: return step.sybase;
        case RevFamily::Watcom: return run.Alias() == "WATCOM SQL" ? step.watcomPlain : step.watcom;
        case RevFamily::Oracle: return run.Alias() == "ORACLE V6" ? step.oracle6 : step.oracle7;
        case RevFamily::Generic: break;
    }
    return step.generic;
}

}  // namespace

void RevSetDefaultOptions(RevOdbcRun& run) {
    // The initializer reads the old qualifier and owner before the assignment replaces them, so
    // both survive while the other options return to their defaults.
    run.options = RevOdbcOptions{.qualifier = run.options.qualifier, .owner = run.options.owner};
    if (run.Alias() == "ORACLE V6") run.options.primaryKeys = run.options.foreignKeys = run.options.checks = false;
}

// Oracle needs no driver support for keys and indexes, so the driver is asked only for the other
// families. The answers for triggers and procedures go by alias, as the null cells of kSteps do.
bool RevCanRead(const RevOdbcRun& run, RevOption option) {
    const std::string_view alias = run.Alias();
    const bool oracle = run.family == RevFamily::Oracle;
    const bool sybase = run.family == RevFamily::Sybase;
    const bool watcomNumbered = IsOneOf(alias, {"WATCOM SQL 4", "WATCOM SQL 5"});
    switch (option) {
        case RevOption::Indexes: return oracle || OdbSupportsStatistics(run.connection);
        case RevOption::PrimaryKeys: return oracle || OdbSupportsPrimaryKeys(run.connection);
        case RevOption::ForeignKeys: return oracle || OdbSupportsForeignKeys(run.connection);
        // MariaDB's engine, character set and collation are read from its catalog.
        case RevOption::Options:
            return !run.run.definition.tableOptionQuery.empty() || !run.run.definition.indexOptionQuery.empty() ||
                   alias == "MARIADB";
        case RevOption::Checks: return sybase || watcomNumbered || oracle;
        case RevOption::Triggers:
        case RevOption::Procedures: return sybase || watcomNumbered || alias == "ORACLE V7";
        case RevOption::Views: return sybase || run.family == RevFamily::Watcom || oracle || RevReadsServerViews(run);
    }
    return false;
}

// Works on a copy and can only switch flags off: an option that the user left off stays off, and
// run.options keeps the full choice.
RevOdbcOptions RevOfferedOptions(const RevOdbcRun& run) {
    RevOdbcOptions offered = run.options;
    for (const RevOption option : kRevOptions) {
        bool& flag = RevOptionFlag(offered, option);
        flag = flag && RevCanRead(run, option);
    }
    return offered;
}

// False means the run was stopped, not that a reader failed.
bool RevRunCatalogSteps(RevOdbcRun& run) {
    for (const Step& step : kSteps) {
        const Reader reader = ReaderOf(run, step);
        if (!reader || !step.runs(run)) continue;
        if (step.heading) RevLogHeading(run.run, *step.heading);
        // A reader's own result is dropped, so one failing step does not keep the later ones from
        // running; only a stopped run ends the loop.
        std::ignore = reader(run);
        if (RevIsStopped(run)) return false;
    }
    return true;
}

namespace {

// Views chosen in the list are read as views where the server gives their queries.
void SetViewsApart(RevOdbcRun& run) {
    if (!RevReadsServerViews(run)) return;
    std::vector<RevTableEntry*> tables;
    for (RevTableEntry* entry : run.selected) {
        (StrEqualNoCase(entry->type, "VIEW") ? run.selectedViews : tables).push_back(entry);
    }
    // Select waits until the loop over run.selected is done. With five entries, two of them views,
    // it gets the other three; with no views the sizes match and the selection is left alone.
    if (tables.size() != run.selected.size()) run.Select(std::move(tables));
}

}  // namespace

bool RevReadCatalog(RevOdbcRun& run) {
    // Must come first: the counters and the fetching ahead below both work from run.selected,
    // which should no longer hold these views.
    SetViewsApart(run);
    RevLoadTypeInfo(run);
    if (const std::string& encoding = run.connection.server.otherEncoding; !encoding.empty()) {
        VarSet("ENCODING", encoding);
        RevLog(run.run, text::kRevOdbcOtherEncoding);
    }
    run.counters = {};
    run.counters.selectedTables = static_cast<int32_t>(run.selected.size());
    if (run.options.foreignKeys) {
        // Other families count one unit per table, so 12 tables give 12 units whether or not they
        // have keys.
        run.counters.foreignKeyUnits =
            run.family == RevFamily::Oracle ? RevOraCountForeignKeys(run) : run.counters.selectedTables;
    }
    RevProgressStep(run);
    // A caller may have started the calls already.
    std::optional<RevCatalogPrefetch> ahead;
    // A prefetch made here lives in the local `ahead`, so the pointer to it is cleared below
    // before the function returns. One that the caller supplied stays in place.
    if (!run.prefetch) run.prefetch = &ahead.emplace(run, RevCallsToFetchAhead(run), RevFetchSessionsSetting());
    const bool read = !RevIsStopped(run) && RevRunCatalogSteps(run);
    if (ahead) run.prefetch = nullptr;
    // Cleared before the early return, so a stopped run drops its types too.
    run.types.clear();
    if (!read) return false;
    if (run.counters.references == 0) RevPromoteUniqueIndexes(run.run.model);
    // Follows the promotion, so the flags are worked out from the keys as they finally stand.
    PdmRecomputeIndexKeyFlags(run.run.model);
    return true;
}

bool RevReverseDataSource(RevOdbcRun& run, PdmDocument& target, MergePrompter& prompter) {
    VarSet("DATASOURCE", run.connection.login.source.name);
    RevLog(run.run, text::kRevOdbcStart);
    const bool read = RevReadCatalog(run);
    if (read) {
        RevLogHeading(run.run, text::kRevGeneratingGraphics);
        // If the model is not taken, control falls through to the closing message and false, just
        // as after a failed read.
        if (RevTakeNewModel(target, run.run.model, prompter)) {
            VarSet("LEFT", run.run.leftOut);
            // Losses still count as success: with leftOut at 3 the heading differs, but the result
            // is true.
            RevLogHeading(run.run, run.run.leftOut == 0 ? text::kRevSucceeded : text::kRevOdbcEndedWithLosses);
            run.run.prompter.SetProgress(100);
            return true;
        }
    }
    // A lost connection is reported as a failure even if the run is also marked aborted.
    RevLogHeading(run.run, run.run.aborted && !run.lost ? text::kRevOdbcAborted : text::kRevOdbcFailed);
    return false;
}

}  // namespace qv
