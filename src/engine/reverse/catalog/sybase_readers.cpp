// The readers of the system tables of Sybase and SQL Server: user types as domains, the defaults and rules bound to
// columns, and the code of procedures, triggers and views, which syscomments keeps in pieces.
#include <algorithm>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/modelkit/value_spec.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/family_common.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/queries.h"
#include "engine/reverse/sql/check_text.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/sql/scan.h"

namespace qv {
namespace {

// Both sizes are capacities of the buffers bound to result columns; the piece size also caps how
// far a piece is padded in ReadPieces, so the two uses must stay in step.
constexpr std::size_t kNameColumn = 128;
constexpr std::size_t kPieceColumn = 255;

constexpr RevReader kUserTypesReader{text::kRevSelectUserTypes, text::kRevFetchUserTypes, false, false};
constexpr RevReader kDefaultsReader{text::kRevSelectDefaults, text::kRevFetchDefaults, false, false};
constexpr RevReader kRulesReader{text::kRevSelectRules, text::kRevFetchRules, false, false};
constexpr RevReader kProceduresReader{text::kRevSelectProcedures, text::kRevFetchProcedures, false};
constexpr RevReader kTriggersReader{text::kRevSelectTriggers, text::kRevFetchTriggers, false};
constexpr RevReader kViewsReader{text::kRevSelectViews, text::kRevFetchViews, false};

// One row of a type list, in the same shape for the server's own types and the users'. `type` is
// the number that ties a user type to its base; nulls in the numeric columns arrive here as zero.
struct TypeRow {
    std::string name;
    int16_t type = 0;
    int16_t length = 0;
    int16_t precision = 0;
    int16_t scale = 0;
    int32_t ruleId = 0;
    int32_t defaultId = 0;
};

// Gives nullopt when the query, the binding or a fetch fails, so a caller can tell a failure from
// a list with no rows. Rows read before a failure are dropped with it.
std::optional<std::vector<TypeRow>> ReadTypes(RevOdbcRun& run, const Text& query) {
    const OdbStatement statement = RevRunQuery(run, query, {}, kUserTypesReader.select);
    if (!statement) return std::nullopt;
    OdbText name(kNameColumn);
    OdbShort type, length, precision, scale;
    OdbLong rule, defaultId;
    // The positions are those of the query's select list, so both the system and the user queries
    // must give these seven columns in this order.
    if (!RevBindColumns(run, statement, kUserTypesReader,
                        {{1, name}, {2, type}, {3, length}, {4, precision}, {5, scale}, {6, rule}, {7, defaultId}})) {
        return std::nullopt;
    }
    std::vector<TypeRow> rows;
    const bool complete = RevEachRow(run, statement, kUserTypesReader, [&] {
        // The bound buffers are filled again by each fetch, so the name is copied into a string of
        // the row's own.
        rows.push_back({std::string(name.View()), type.ValueOrZero(), length.ValueOrZero(), precision.ValueOrZero(),
                        scale.ValueOrZero(), rule.ValueOrZero(), defaultId.ValueOrZero()});
        return true;
    });
    return complete ? std::optional(std::move(rows)) : std::nullopt;
}

// Precision decides first: numeric with precision 10 and scale 2 is written with both. Without
// one, only the four character and binary types take their length, so varchar with length 30 is
// sized by 30, while int with length 4 stays plain int, its length being mere storage.
std::string UserTypeText(std::string_view base, const TypeRow& row) {
    if (row.precision != 0) return RevTypeText(base, row.precision, row.scale);
    const bool sized =
        std::ranges::any_of(std::initializer_list<std::string_view>{"char", "varchar", "binary", "varbinary"},
                            [&](std::string_view name) { return StrEqualNoCase(base, name); });
    return sized && row.length != 0 ? RevTypeText(base, row.length, 0) : std::string(base);
}

// Finds a default by the id that AddNamed gave it, so RevSybReadDefaults has to run before user
// types or column links are read; otherwise the lookup gives null and the callers leave the value
// unset. The pointer is into the run's list: use it before more defaults are added.
const RevDefaultEntry* DefaultById(const RevOdbcRun& run, int32_t id) {
    const auto& defaults = run.run.lists.defaults;
    const auto found = std::ranges::find(defaults, id, &RevDefaultEntry::catalogId);
    return found == defaults.end() ? nullptr : &*found;
}

// The counterpart of DefaultById for rules, which depends on RevSybReadRules having filled the
// list first.
const RevRuleEntry* RuleById(const RevOdbcRun& run, int32_t id) {
    const auto& rules = run.run.lists.rules;
    const auto found = std::ranges::find(rules, id, &RevRuleEntry::catalogId);
    return found == rules.end() ? nullptr : &*found;
}

// Takes the part that domains and columns share, so a rule bound to a user type and one bound to a
// column are applied in the same way.
void TakeRule(ValueSpec& value, const RevRuleEntry& rule) {
    RevApplyCheckValues(rule.check, value.EditChecks());
}

// Rows of (table name, column name, catalog id) for the owner's columns.
bool ReadColumnLinks(RevOdbcRun& run, const Text& query, const RevReader& reader,
                     const std::function<void(PdmColumn&, int32_t)>& link) {
    const OdbStatement statement = RevUserQuery(run, query, reader);
    if (!statement) return false;
    OdbText table(kNameColumn), column(kNameColumn);
    OdbLong id;
    if (!RevBindColumns(run, statement, reader, {{1, table}, {2, column}, {3, id}})) return false;
    return RevEachRow(run, statement, reader, [&] {
        const RevTableEntry* entry = RevEntryByName(run, table.View());
        // A row whose table or column is not among those read is passed over, and the reading goes
        // on with the next.
        if (PdmColumn* target = entry ? RevColumnByName(*entry, column.View()) : nullptr)
            link(*target, id.ValueOrZero());
        return true;
    });
}

// Joins the pieces of each object's text. A piece that the driver gave without its trailing blanks gets them back from
// its data length. `keyColumns` name the object: one for procedures and views, the table and trigger for triggers.
bool ReadPieces(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader, int keyColumns,
                int32_t RevOdbcCounters::* counter,
                const std::function<void(const std::vector<std::string>&, std::string)>& object) {
    // The vector gets its full size before binding and must not grow afterwards: the bindings
    // refer to its elements, which each fetch fills.
    std::vector<OdbText> keys(static_cast<std::size_t>(keyColumns), OdbText(kNameColumn));
    OdbText piece(kPieceColumn);
    OdbLong length;
    std::vector<RevBinding> columns;
    for (int column = 1; column <= keyColumns; ++column)
        columns.emplace_back(column, keys[static_cast<std::size_t>(column - 1)]);
    columns.emplace_back(keyColumns + 1, piece);
    columns.emplace_back(keyColumns + 2, length);
    if (!RevBindColumns(run, statement, reader, columns)) return false;
    std::vector<std::string> current;
    std::string text;
    const bool complete = RevEachRow(run, statement, reader, [&] {
        if (counter) ++(run.counters.*counter);
        std::vector<std::string> rowKeys;
        for (const OdbText& key : keys) rowKeys.emplace_back(key.View());
        // A negative length counts as 0 and one above the buffer as 255. A piece "select " of
        // length 7 that arrives as "select" is padded back to seven characters; without that, the
        // next piece "name" would join it as "selectname".
        const std::size_t padded = std::min<std::size_t>(std::max(length.ValueOrZero(), 0), kPieceColumn);
        const std::string whole = RevCopyCrLf(StrPadWith(piece.View(), ' ', padded));
        // A change of keys is the only sign that an object has ended, so the query must return the
        // pieces of one object next to each other and in their order. On the first row `current`
        // is still empty and nothing is handed over.
        if (rowKeys != current) {
            if (!current.empty()) object(current, std::move(text));
            current = std::move(rowKeys);
            // The text has been moved from, so it is cleared to a known empty state before the
            // next object's pieces are added.
            text.clear();
        }
        text += whole;
        return true;
    });
    // After a failed fetch the last object may lack pieces, so it is not handed over; those
    // completed before it already have been.
    if (!complete) return false;
    // No later row announces the end of the last object, so it is handed over here. A result
    // without rows hands over nothing.
    if (!current.empty()) object(current, std::move(text));
    return true;
}

// A named default or rule as its creation text, read as a script would be, and then known by its catalog id.
void AddNamed(RevOdbcRun& run, const std::vector<std::string>& keys, const std::string& text) {
    RevDefinitionLists& lists = run.run.lists;
    // The sizes before parsing mark where this text's entries begin. With 4 defaults before and 5
    // after, only index 4 gets the id below, and earlier entries keep theirs.
    const std::size_t defaults = lists.defaults.size();
    const std::size_t rules = lists.rules.size();
    const RevScriptStatements scan = RevSplitScript(text, run.run.definition);
    for (const RevStatement& statement : scan.statements) {
        DdlCursor rest = statement.text;
        // A text that the splitter refused adds no entry, since this holds from the first
        // statement on.
        if (scan.refusedLine != 0) break;
        if (rest.TakeWords("create default")) RevAddNamedDefault(lists, rest);
        if (rest.TakeWords("create rule")) RevAddNamedRule(lists, rest);
    }
    // The second key is the catalog id, fetched as text like the other keys.
    const int32_t id = StrToInt(keys[1]);
    for (std::size_t index = defaults; index < lists.defaults.size(); ++index) lists.defaults[index].catalogId = id;
    for (std::size_t index = rules; index < lists.rules.size(); ++index) lists.rules[index].catalogId = id;
}

// Two key columns are read, the object's name and its id, so that AddNamed can tie the parsed
// entry to the number by which types and columns refer to it.
bool ReadNamed(RevOdbcRun& run, const Text& query, const RevReader& reader) {
    const OdbStatement statement = RevUserQuery(run, query, reader);
    return statement &&
           ReadPieces(run, statement, reader, 2, nullptr,
                      [&](const std::vector<std::string>& keys, std::string text) { AddNamed(run, keys, text); });
}

}  // namespace

bool RevSybReadDefaults(RevOdbcRun& run) {
    return ReadNamed(run, query::kSybDefaults, kDefaultsReader);
}

bool RevSybReadRules(RevOdbcRun& run) {
    return ReadNamed(run, query::kSybRules, kRulesReader);
}

// Reads both type lists before it creates a domain, so a failure of either leaves the model
// without a partial set. Defaults and rules must be in the run's lists by then.
bool RevSybReadUserTypes(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcDomains);
    const std::optional<std::vector<TypeRow>> system =
        ReadTypes(run, run.system10 ? query::kSyb10SystemTypes : query::kSybSystemTypes);
    if (!system) return false;
    const std::optional<std::vector<TypeRow>> user =
        ReadTypes(run, run.system10 ? query::kSyb10UserTypes : query::kSybUserTypes);
    if (!user) return false;
    for (const TypeRow& row : *user) {
        // The first system type with the same number gives the base name, so the order of the
        // system query matters where several share one. A user type without a match is skipped.
        const auto base = std::ranges::find(*system, row.type, &TypeRow::type);
        if (base == system->end()) continue;
        std::string_view name = row.name;
        // The prefix goes before the name is cut to the model's limit, so it takes up none of that
        // room: "T_Phone" and "t_Phone" both become "Phone".
        if (StrStartsWithNoCase(name, "T_")) name.remove_prefix(2);
        PdmDomain& domain = PdmCreateDomain(run.run.model);
        ObjSetName(domain, StrTruncate(name, kMaxNameLength));
        ObjSetCode(domain, StrTruncate(name, kMaxNameLength));
        domain.dataType = UserTypeText(base->name, row);
        // The model's length holds the total digits of a numeric type and its precision the
        // decimals: precision 10 and scale 2 give 10 and 2. Other types keep the stored length,
        // even where the type text shows none.
        domain.length = row.precision != 0 ? row.precision : row.length;
        domain.precision = row.scale;
        if (const RevDefaultEntry* value = DefaultById(run, row.defaultId))
            domain.EditChecks().defaultValue = value->value;
        if (const RevRuleEntry* rule = RuleById(run, row.ruleId)) TakeRule(domain, *rule);
        VarSet("DOMAIN", domain.Name().view());
        RevLog(run.run, text::kRevOdbcDomain);
    }
    return true;
}

// The rows carry only ids, so a column whose default is not in the run's list keeps what it had.
bool RevSybReadColumnDefaults(RevOdbcRun& run) {
    return ReadColumnLinks(run, query::kSybColumnDefaults, kDefaultsReader, [&](PdmColumn& column, int32_t id) {
        if (const RevDefaultEntry* value = DefaultById(run, id)) column.EditChecks().defaultValue = value->value;
    });
}

bool RevSybReadColumnRules(RevOdbcRun& run) {
    return ReadColumnLinks(run, query::kSybColumnRules, kRulesReader, [&](PdmColumn& column, int32_t id) {
        if (const RevRuleEntry* rule = RuleById(run, id)) TakeRule(column, *rule);
    });
}

bool RevSybReadProcedures(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcProcedures);
    const OdbStatement statement = RevUserQuery(run, query::kSybProcedures, kProceduresReader);
    return statement && ReadPieces(run, statement, kProceduresReader, 1, &RevOdbcCounters::procedures,
                                   [&](const std::vector<std::string>& keys, std::string text) {
                                       RevAddProcedure(run, keys[0], std::move(text));
                                   });
}

// Each event has its own query, and a trigger is added under the event whose query returned it.
// Unlike the readers of procedures and views, a failed query or fetch for one event does not end
// the reading; only a stopped run gives false.
bool RevSybReadAllTriggers(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcTriggers);
    constexpr std::pair<std::string_view, std::string_view> kEvents[] = {
        {"instrig", "InsertTrigger"}, {"updtrig", "UpdateTrigger"}, {"deltrig", "DeleteTrigger"}};
    for (const auto& [column, item] : kEvents) {
        // The owner goes into a literal, written as the session reads it.
        const std::string sql = StrReplaceAll(StrReplaceAll(query::kSybTriggers.wording, "o.%s", StrCat("o.", column)),
                                              "'%s'", StrCat("'", RevLiteralInside(run, run.User()), "'"));
        const OdbStatement statement = OdbExecDirect(run.connection, sql);
        if (!statement) {
            std::ignore = RevReportSqlError(run, kTriggersReader.select);
            if (RevIsStopped(run)) return false;
            continue;
        }
        std::ignore = ReadPieces(run, statement, kTriggersReader, 2, &RevOdbcCounters::triggers,
                                 [&](const std::vector<std::string>& keys, std::string text) {
                                     // The first key is the table and the second the trigger; a
                                     // trigger whose table is not found is left out.
                                     if (RevTableEntry* entry = RevEntryByName(run, keys[0])) {
                                         RevAddTrigger(run, *entry->table, item, keys[1], std::move(text));
                                     }
                                 });
        if (RevIsStopped(run)) return false;
    }
    return true;
}

// The view's name is the single key, and its joined text is passed on without being parsed here. A
// failed fetch gives false, though views completed before it have already been added.
bool RevSybReadViews(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcViews);
    const OdbStatement statement = RevUserQuery(run, query::kSybViews, kViewsReader);
    return statement && ReadPieces(run, statement, kViewsReader, 1, &RevOdbcCounters::views,
                                   [&](const std::vector<std::string>& keys, std::string text) {
                                       RevAddView(run, keys[0], std::move(text));
                                   });
}

}  // namespace qv
