// The readers of Watcom SQL's system tables: column defaults, and the stored code of procedures, triggers and views.
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/reverse/catalog/family_common.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/queries.h"

namespace qv {
namespace {

// Size given to each OdbText buffer that takes a name, and to the one that takes a default's
// value.
constexpr std::size_t kNameColumn = 128;
constexpr std::string_view kCreateTrigger = "create trigger";

constexpr RevReader kDefaultsReader{text::kRevSelectDefaults, text::kRevFetchDefaults, false, false};
constexpr RevReader kChecksReader{text::kRevSelectRules, text::kRevFetchRules, false, false};
constexpr RevReader kProceduresReader{text::kRevSelectProcedures, text::kRevFetchProcedures, false};
constexpr RevReader kTriggersReader{text::kRevSelectTriggers, text::kRevFetchTriggers, false};
constexpr RevReader kViewsReader{text::kRevSelectViews, text::kRevFetchViews, false};

// Reads the whole definition of each row from its column; a failed read ends the reader as a failed fetch does.
bool EachDefinition(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader, int column,
                    const std::function<void(std::string)>& row) {
    // Set when a definition could not be read, so that this case is reported under the reader's
    // fetch text and makes the result false whatever RevEachRow returns.
    bool failed = false;
    const bool complete = RevEachRow(run, statement, reader, [&] {
        std::optional<std::string> definition = OdbGetLongText(run.connection, statement, column);
        // The assignment inside the negation sets failed and yields false, which tells RevEachRow
        // to stop; row never sees a definition that was not read.
        if (!definition) return !(failed = true);
        row(RevCopyCrLf(*definition));
        return true;
    });
    if (failed) std::ignore = RevReportSqlError(run, reader.fetch);
    return complete && !failed;
}

}  // namespace

bool RevWatReadColumnDefaults(RevOdbcRun& run) {
    const OdbStatement statement = RevUserQuery(run, query::kWatColumnDefaults, kDefaultsReader);
    if (!statement) return false;
    // These buffers are bound once and refilled by each fetch, so they have to outlive the loop,
    // and a view of one holds only for the current row.
    OdbText table(kNameColumn), column(kNameColumn), value(kNameColumn);
    if (!RevBindColumns(run, statement, kDefaultsReader, {{1, table}, {2, column}, {3, value}})) return false;
    return RevEachRow(run, statement, kDefaultsReader, [&] {
        const RevTableEntry* entry = RevEntryByName(run, table.View());
        // A default whose table or column is not in the model is dropped, and the callback still
        // returns true so that the next row is read.
        if (PdmColumn* target = entry ? RevColumnByName(*entry, column.View()) : nullptr) {
            RevTakeCatalogDefault(run.run, *target, entry->name, value.View());
        }
        return true;
    });
}

// The definitions of base tables hold nothing that a check could be made of.
bool RevWatReadChecks(RevOdbcRun& run) {
    const OdbStatement statement = RevUserQuery(run, query::kWatChecks, kChecksReader);
    // The query runs and its rows are fetched although nothing is kept, so a query that fails
    // still makes the reader return false.
    return statement && RevEachRow(run, statement, kChecksReader, [] { return true; });
}

bool RevWatReadProcedures(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcProcedures);
    const OdbStatement statement = RevUserQuery(run, query::kWatProcedures, kProceduresReader);
    if (!statement) return false;
    // Only the name is bound. Columns 2 and 3 are long texts, taken row by row with
    // OdbGetLongText: the definition by EachDefinition, the remarks in the callback.
    OdbText name(kNameColumn);
    if (!RevBindColumns(run, statement, kProceduresReader, {{1, name}})) return false;
    return EachDefinition(run, statement, kProceduresReader, 2, [&](std::string definition) {
        ++run.counters.procedures;
        // The remarks follow the definition, which is read in pieces.
        const std::optional<std::string> label = OdbGetLongText(run.connection, statement, 3);
        // Remarks that cannot be read become an empty label; only a failed definition ends the
        // reader.
        RevAddProcedure(run, name.View(), std::move(definition), false, label.value_or(""));
    });
}

// Finds the first line that begins with "create trigger" in any case, with something after it, and
// returns the next word: "Create Trigger upd_stock before update" gives upd_stock. Lines that
// start with "%" are skipped. Empty when no line fits.
std::string RevWatTriggerNameFromText(std::string_view text) {
    for (const std::string_view whole : TxtLines(text)) {
        const std::string_view line = StrTrimLeft(whole);
        if (line.starts_with('%') || line.size() <= kCreateTrigger.size()) continue;
        if (!StrStartsWithNoCase(line, kCreateTrigger)) continue;
        const std::string_view rest = StrTrimLeft(line.substr(kCreateTrigger.size()));
        return std::string(rest.substr(0, std::min(rest.find_first_of(" \t"), rest.size())));
    }
    return {};
}

bool RevWatReadTriggers(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcTriggers);
    const OdbStatement statement = RevUserQuery(run, query::kWatTriggers, kTriggersReader);
    if (!statement) return false;
    OdbText name(kNameColumn), table(kNameColumn), event(1);
    if (!RevBindColumns(run, statement, kTriggersReader, {{1, name}, {2, table}, {3, event}})) return false;
    return EachDefinition(run, statement, kTriggersReader, 4, [&](std::string definition) {
        ++run.counters.triggers;
        std::string triggerName = RevSqueezeBlanks(name.View());
        // The name is looked for before the definition is moved into RevAddTrigger, after which
        // there would be no text to search.
        if (triggerName.empty()) triggerName = RevWatTriggerNameFromText(definition);
        const char letter = event.View().empty() ? ' ' : event.View()[0];
        // C: an update of some columns.
        const std::string_view item = RevTriggerItem(letter == 'C' || letter == 'c' ? 'U' : letter);
        RevTableEntry* entry = RevEntryByName(run, table.View());
        // A trigger whose table is not in the model, or whose event letter gives no item, is
        // counted but not added.
        if (entry && !item.empty()) RevAddTrigger(run, *entry->table, item, triggerName, std::move(definition));
    });
}

bool RevWatReadViews(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcViews);
    const OdbStatement statement = RevUserQuery(run, query::kWatViews, kViewsReader);
    if (!statement) return false;
    OdbText name(kNameColumn);
    if (!RevBindColumns(run, statement, kViewsReader, {{1, name}})) return false;
    return EachDefinition(run, statement, kViewsReader, 2, [&](std::string definition) {
        ++run.counters.views;
        const std::optional<std::string> label = OdbGetLongText(run.connection, statement, 3);
        RevAddView(run, name.View(), std::move(definition), label.value_or(""));
    });
}

}  // namespace qv
