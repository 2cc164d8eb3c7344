/*
 * Holds the state of one catalog read and the helpers that its readers share, down to the table
 * list that the later steps choose from. A reader makes a statement, binds its buffers with
 * RevBindColumns, then lets RevEachRow fetch, and its callback reads those buffers. SQL errors go
 * through RevReportSqlError, which turns the answer into two lasting flags, run.aborted and lost,
 * and RevIsStopped tests both. Log lines take their values from variables, so VarSet comes before
 * the RevLog that uses them. The lookup maps hold pointers and views into the run's entries, so
 * these must stay in place once listed.
 */
#include "engine/reverse/catalog/odbc_run.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/script_run.h"
#include "engine/dbaccess/sql_mode.h"
#include "engine/dbms/sql_writers.h"
#include "engine/pdm/model.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/view_tables.h"
#include "engine/reverse/catalog/encodings.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

constexpr std::size_t kTextColumn = 128;
constexpr std::size_t kRemarksColumn = 560;
// Compared without regard to case, but with exactly one blank between the words. Its length is
// also the number of characters cut.
constexpr std::string_view kCheckOption = "with check option";

// Abort leaves the switch for the last return, so a value outside the enumeration aborts as well.
ScxChoice AsScxChoice(RevChoice choice) {
    switch (choice) {
        case RevChoice::Ignore: return ScxChoice::Ignore;
        case RevChoice::IgnoreAll: return ScxChoice::IgnoreAll;
        case RevChoice::Abort: break;
    }
    return ScxChoice::Abort;
}

}  // namespace

// Views, procedures and triggers count as work done but are not in Total(), so the quotient can
// pass 100 and is capped. With 4 tables and 6 foreign-key units, 3 tables, 2 units and 1 trigger
// done give 6 * 100 / 10 = 60; 5 views more would give 110, shown as 100.
int32_t RevOdbcCounters::Percent() const {
    // The bar stays at 0 until the first table is done, whatever else has been counted. The second
    // test keeps the division below from a zero total.
    if (tablesDone == 0 || Total() <= 0) return 0;
    const int64_t done = int64_t{views} + procedures + foreignKeyUnitsDone + triggers + tablesDone;
    return static_cast<int32_t>(std::min<int64_t>(done * 100 / Total(), 100));
}

// Gives a reference, so one switch serves both reading and setting a box. Views shares the last
// return.
bool& RevOptionFlag(RevOdbcOptions& options, RevOption option) {
    switch (option) {
        case RevOption::Indexes: return options.indexes;
        case RevOption::PrimaryKeys: return options.primaryKeys;
        case RevOption::ForeignKeys: return options.foreignKeys;
        case RevOption::Options: return options.options;
        case RevOption::Checks: return options.checks;
        case RevOption::Triggers: return options.triggers;
        case RevOption::Procedures: return options.procedures;
        case RevOption::Views: break;
    }
    return options.views;
}

// The alias must match exactly, case included. Any other, such as "POSTGRESQL", is Generic.
RevFamily RevFamilyOf(std::string_view alias) {
    if (alias == "SYBASE" || alias == "SQL SERVER" || alias == "SYBASE SYSTEM10") return RevFamily::Sybase;
    if (alias == "WATCOM SQL" || alias == "WATCOM SQL 4" || alias == "WATCOM SQL 5") return RevFamily::Watcom;
    if (alias == "ORACLE V6" || alias == "ORACLE V7") return RevFamily::Oracle;
    return RevFamily::Generic;
}

// The family and system10 are worked out once here, so a later change of the definition's alias
// would not reach them. The run and the connection are held by reference and must outlive this
// object.
RevOdbcRun::RevOdbcRun(RevRun& run, OdbConnection& connection)
    : run(run),
      connection(connection),
      family(RevFamilyOf(run.definition.dbmsAlias)),
      system10(run.definition.dbmsAlias == "SYBASE SYSTEM10") {}

// An empty owner option stands for every owner, but the owner-wide readers need one name, so the
// user that the server reported takes its place.
std::string RevOdbcRun::User() const {
    return options.owner.empty() ? connection.server.reportedUser : options.owner;
}

const std::string& RevOdbcRun::Alias() const {
    return run.definition.dbmsAlias;
}

// Adds just the entries listed since the last call, so lookups and listing may alternate. The keys
// are views into the entries' own strings: a deque keeps its elements in place when it grows at
// the end, but renaming or erasing an indexed entry would leave the keys wrong. try_emplace keeps
// the first of two equal keys, so for the same owner and name under qualifiers Q1 and Q2, the
// two-part lookup finds the one listed first.
void RevOdbcRun::Index() const {
    for (; indexed_ < entries.size(); ++indexed_) {
        RevTableEntry& entry = const_cast<RevTableEntry&>(entries[indexed_]);
        byName_.try_emplace({entry.qualifier, entry.owner, entry.name}, &entry);
        byOwner_.try_emplace({entry.owner, entry.name}, &entry);
    }
}

// The names must match as listed, case included, unlike the comparison in RevTableEntryMatches.
RevTableEntry* RevOdbcRun::FindEntry(std::string_view qualifier, std::string_view owner, std::string_view name) const {
    Index();
    const auto found = byName_.find({qualifier, owner, name});
    return found == byName_.end() ? nullptr : found->second;
}

RevTableEntry* RevOdbcRun::FindEntry(std::string_view owner, std::string_view name) const {
    Index();
    const auto found = byOwner_.find({owner, name});
    return found == byOwner_.end() ? nullptr : found->second;
}

// Knows just the tables that Select registered. A table given to an entry afterwards is found once
// Select has run again.
RevTableEntry* RevOdbcRun::FindEntry(const PdmTable& table) const {
    const auto found = byTable_.find(&table);
    return found == byTable_.end() ? nullptr : found->second;
}

// Compares the name as the catalog listed it and passes over entries that have no table yet. Where
// two owners have a table of that name, the order of the selection decides.
PdmTable* RevOdbcRun::FindTableByName(std::string_view name) const {
    for (RevTableEntry* entry : selected) {
        if (entry->name == name && entry->table) return entry->table.Get();
    }
    return nullptr;
}

void RevOdbcRun::Select(std::vector<RevTableEntry*> chosen) {
    selected = std::move(chosen);
    // The map is rebuilt from nothing, so tables of an earlier selection are no longer found.
    byTable_.clear();
    for (RevTableEntry* entry : selected) {
        if (entry->table) byTable_[entry->table.Get()] = entry;
    }
}

// ---- The run's common parts

void RevLog(RevRun& run, const Text& line) {
    run.prompter.Log(ResLoadExpandedString(line));
}

void RevLogLoss(RevRun& run, const Text& line) {
    RevLog(run, line);
    ++run.leftOut;
}

void RevLogHeading(RevRun& run, const Text& line) {
    run.prompter.Log("");
    RevLog(run, line);
}

void RevProgressStep(RevOdbcRun& run) {
    run.run.prompter.SetLineNumber(run.counters.tablesDone);
    run.run.prompter.SetProgress(run.counters.Percent());
    // After an abort the prompter is not asked about Cancel again. The flag is set here and not
    // cleared, so the stop lasts for the rest of the run.
    if (!run.run.aborted && run.run.prompter.IsCancelled()) run.run.aborted = true;
}

bool RevIsStopped(const RevOdbcRun& run) {
    return run.run.aborted || run.lost;
}

// The caller must have put the error into connection.error first, by OdbCaptureError or through
// the call that failed, because the state and the message are taken from there.
bool RevReportSqlError(RevOdbcRun& run, const Text& question) {
    VarSet("SQLSTAT", run.connection.error.sqlState);
    ScxErrorPolicy policy{
        .log = [&run](std::string_view line) { run.run.prompter.Log(line); },
        .ask = [&] { return AsScxChoice(run.run.prompter.AskAbortIgnore(question)); },
        .ignoreAll = run.run.ignoreAll,
    };
    const ScxErrorStep step = ScxAskOnError(run.connection, policy);
    // The policy worked on a copy of the flag, so it is written back; without this, an Ignore All
    // would be forgotten at the next error.
    run.run.ignoreAll = policy.ignoreAll;
    if (step == ScxErrorStep::Lost) run.lost = true;
    if (step == ScxErrorStep::Stop) run.run.aborted = true;
    return step == ScxErrorStep::GoOn;
}

// With fetchesAgain, the sequence failure, row, failure, failure is reported three times: the
// first two failures are each followed by another fetch, as the row between them clears
// failedBefore, and the last returns false.
bool RevEachRow(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                const std::function<bool()>& row) {
    bool failedBefore = false;
    for (;;) {
        const OdbFetched fetched = OdbFetch(statement);
        if (fetched == OdbFetched::End) return true;
        if (fetched == OdbFetched::Failed) {
            OdbCaptureError(run.connection, statement.Get());
            // A lasting error, such as a lost server, would otherwise be fetched again for ever.
            if (!RevReportSqlError(run, reader.fetch) || !reader.fetchesAgain || failedBefore) return false;
            failedBefore = true;
            continue;
        }
        failedBefore = false;
        // The step comes before the test, so a Cancel taken here stops the reader before this row
        // is handed on.
        if (reader.stepsPerRow) RevProgressStep(run);
        if (RevIsStopped(run)) return false;
        // The callback ending the rows is a normal end, hence true, as at the end of the data.
        if (!row()) return true;
    }
}

// The type of the buffer picks the bind call, with OdbShort as the last case. The binding holds
// the buffer's address, so the buffer must stay alive and unmoved until the last fetch.
bool RevBinding::Bind(const OdbStatement& statement) const {
    return std::visit(
        [&](auto* target) {
            using Target = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<Target, OdbText>) {
                return OdbBindColText(statement, column_, *target);
            } else if constexpr (std::is_same_v<Target, OdbLong>) {
                return OdbBindColLong(statement, column_, *target);
            } else {
                return OdbBindColShort(statement, column_, *target);
            }
        },
        target_);
}

bool RevBindColumns(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                    std::span<const RevBinding> columns) {
    for (const RevBinding& column : columns) {
        if (column.Bind(statement)) continue;
        OdbCaptureError(run.connection, statement.Get());
        // The answer is dropped because the reader ends either way, but an Abort or a lost
        // connection is still recorded in the run.
        std::ignore = RevReportSqlError(run, reader.fetch);
        return false;
    }
    return true;
}

bool RevBindColumns(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                    std::initializer_list<RevBinding> columns) {
    return RevBindColumns(run, statement, reader, std::span(columns.begin(), columns.size()));
}

// The capacity is a minimum: a value of 200 characters with a capacity of 128 gets a buffer of
// 200, so it is not cut.
OdbText RevParameter(std::string_view value, std::size_t capacity) {
    OdbText text(std::max(capacity, value.size()));
    text.Assign(value);
    return text;
}

OdbStatement RevRunQuery(RevOdbcRun& run, const Text& query, std::vector<OdbText*> parameters, const Text& select) {
    OdbStatement statement = OdbPrepare(run.connection, query.wording);
    // A failed prepare skips the binding and the execution and falls through to the single report
    // below. The loop likewise stops at the first parameter refused.
    bool bound = static_cast<bool>(statement);
    for (std::size_t index = 0; bound && index < parameters.size(); ++index) {
        // ODBC numbers parameters from 1, the vector from 0. The texts are bound by pointer and
        // must live until the statement has been executed.
        bound = OdbBindParamText(statement, static_cast<int>(index + 1), *parameters[index]);
    }
    if (bound && OdbExecute(run.connection, statement)) return statement;
    // An error text already present is kept; the statement is asked for its error just when there
    // is none.
    if (statement && run.connection.error.text.empty()) OdbCaptureError(run.connection, statement.Get());
    std::ignore = RevReportSqlError(run, select);
    return {};
}

// ---- Names and texts

std::string RevTableCode(const RevRun& run, std::string_view name) {
    return run.definition.useTableCode ? std::string(name) : NamFixCode(name);
}

std::string RevModelText(const RevOdbcRun& run, std::string_view text) {
    return OdbFromServerText(run.connection, text);
}

std::string RevColumnCode(const RevRun& run, std::string_view name) {
    return run.definition.useColumnCode ? std::string(name) : NamFixCode(name);
}

std::string RevTypeText(std::string_view name, int64_t length, int32_t scale) {
    // A scale without a length is dropped: "numeric" with 0 and 2 stays "numeric". A negative
    // scale is not 0 and is written, as in "number(10,-2)".
    if (length != 0 && scale != 0) return StrCat(name, "(", StrFromLong(length), ",", StrFromLong(scale), ")");
    if (length != 0) return StrCat(name, "(", StrFromLong(length), ")");
    return std::string(name);
}

void RevTakeCatalogDefault(RevRun& run, PdmColumn& column, std::string_view table, std::string_view text) {
    const std::string value = DdlDefaultForModel(run.definition, text);
    if (value.empty()) return;
    if (const std::string sequence = DdlSequenceOfDefault(value); !sequence.empty()) {
        VarSet("COLUMN", StrCat(table, ".", column.Name()));
        VarSet("SEQUENCE", sequence);
        RevLogLoss(run, text::kRevOdbcSequenceDefaultLeftOut);
        return;
    }
    // The limit comes from the field's own type, so it follows a change of the field. A default of
    // exactly this length is still kept.
    constexpr std::size_t kLongest = decltype(CheckParameters::defaultValue)::kCapacity;
    if (value.size() > kLongest) {
        VarSet("COLUMN", StrCat(table, ".", column.Name()));
        VarSet("LENGTH", static_cast<int32_t>(kLongest));
        RevLogLoss(run, text::kRevOdbcDefaultLeftOut);
        return;
    }
    column.EditChecks().defaultValue = value;
}

std::string RevRemarksLabel(RevRun& run, std::string_view remarks, std::string_view table, std::string_view object) {
    if (remarks.size() > kMaxLabelLength) {
        VarSet("TABLE", table);
        VarSet("NAME", object);
        VarSet("LENGTH", static_cast<int32_t>(kMaxLabelLength));
        RevLogLoss(run, text::kRevOdbcLabelCut);
    }
    // The cut comes before the squeezing, so the length is measured on the raw remarks and the
    // label may end up shorter than the limit.
    return RevSqueezeBlanks(StrTruncate(remarks, kMaxLabelLength));
}

std::string RevSqueezeBlanks(std::string_view text) {
    return StrSqueezeBlanks(StrReplaceCharSet(text, "\t\r\n", ' '));
}

// Gives each LF that lacks a CR one of its own and leaves existing pairs and lone CRs alone:
// "a\nb\r\nc" becomes "a\r\nb\r\nc".
std::string RevCopyCrLf(std::string_view text) {
    std::string copy;
    copy.reserve(text.size() + text.size() / 16);
    char previous = 0;
    for (const char character : text) {
        if (character == '\n' && previous != '\r') copy += '\r';
        copy += character;
        previous = character;
    }
    return copy;
}

std::string RevAppendTerminator(const RevRun& run, std::string text) {
    const DbmDefinition& definition = run.definition;
    const std::string terminator = !definition.blockTerminator.empty()
                                       ? definition.blockTerminator
                                       : (definition.terminator ? std::string(1, definition.terminator) : "");
    // Without a terminator the text comes back as it was, with no line end added.
    if (text.empty() || terminator.empty()) return text;
    return StrCat(text, "\r\n", terminator);
}

// The text must end with the clause itself, so callers trim trailing blanks first. A text that is
// nothing but the clause is left whole, as no query would remain.
bool RevCutCheckOption(std::string& text) {
    if (text.size() <= kCheckOption.size()) return false;
    const std::string_view ending = std::string_view(text).substr(text.size() - kCheckOption.size());
    if (!StrEqualNoCase(ending, kCheckOption)) return false;
    text = StrTrimRight(std::string_view(text).substr(0, text.size() - kCheckOption.size()));
    return true;
}

// If the limit were 8, a used ORDERSXY would become ORDERSX2, then up to ORDERSX9, then ORDERS10;
// a short ITEM simply becomes ITEM2. The loop ends when `taken` answers false, so that function
// must not count the object being named.
std::string RevUniqueCode(RevRun& run, std::string_view name, std::string code,
                          const std::function<bool(std::string_view)>& taken) {
    code.resize(std::min(code.size(), kMaxNameLength));
    if (!taken(code)) return code;
    for (int32_t number = 2;; ++number) {
        const std::string suffix = StrFromLong(number);
        const std::string candidate =
            StrCat(StrTruncate(code, kMaxNameLength - std::min(suffix.size(), kMaxNameLength)), suffix);
        if (taken(candidate)) continue;
        VarSet("NAME", name);
        VarSet("CODE", candidate);
        RevLog(run, text::kRevCodeSuffixed);
        return candidate;
    }
}

// The dialect is settled at the first literal and kept for the run, so the SQL mode is read once.
// Without a mode to read, the alias decides; with one, backslash escapes are on unless
// NO_BACKSLASH_ESCAPES appears in it.
std::string RevLiteralInside(RevOdbcRun& run, std::string_view text) {
    if (!run.literalDialect) {
        const std::optional<std::string> mode = OdbReadSqlMode(run.connection);
        run.literalDialect =
            mode ? &DbmMariaDbDialect(StrFindNoCase(*mode, "NO_BACKSLASH_ESCAPES") == std::string_view::npos)
                 : &DbmDialectOfAlias(run.run.definition.dbmsAlias);
    }
    return DbmLiteralInside(*run.literalDialect, '\'', text);
}

// ---- Objects that every family's readers add

PdmProcedure* RevAddProcedure(RevOdbcRun& run, std::string_view name, std::string text, bool isFunction,
                              std::string_view label) {
    PdmProcedure& procedure = PdmCreateProcedure(run.run.model);
    ObjSetName(procedure, StrTruncate(name, kMaxNameLength));
    // The procedure is already in the model here, so the search is given it as the one to leave
    // out. The name is passed whole because RevUniqueCode does the cutting.
    ObjSetCode(procedure, RevUniqueCode(run.run, name, std::string(name), [&](std::string_view code) {
                   return MdlFindObjectByCode<PdmProcedure>(run.run.model, code, &procedure) != nullptr;
               }));
    procedure.label = RevSqueezeBlanks(label);
    procedure.isFunction = isFunction;
    procedure.body = RevAppendTerminator(run.run, std::string(StrTrim(text)));
    VarSet(isFunction ? "FUNC" : "PROC", procedure.Code().view());
    RevLog(run.run, isFunction ? text::kRevOdbcFunction : text::kRevOdbcProcedure);
    return &procedure;
}

bool RevAddTrigger(RevOdbcRun& run, PdmTable& table, std::string_view itemName, std::string_view triggerName,
                   std::string text) {
    // The old trigger's name is logged before the call below puts the new one under the same item.
    if (const TrgTableTrigger* existing = TrgFindTableTrigger(table, itemName)) {
        VarSet("OLDTRIG", existing->name.view());
        VarSet("TRIG", triggerName);
        VarSet("TABLE", table.Code().view());
        RevLog(run.run, text::kRevOdbcTriggerReplaced);
    }
    TrgSetTableTrigger(table, itemName, StrTruncate(triggerName, kMaxNameLength),
                       RevAppendTerminator(run.run, std::string(StrTrim(text))), true);
    VarSet("TRIG", triggerName);
    RevLog(run.run, text::kRevOdbcTrigger);
    return true;
}

PdmView* RevAddView(RevOdbcRun& run, std::string_view name, std::string text, std::string_view label) {
    PdmView& view = PdmCreateView(run.run.model);
    ObjSetName(view, StrTruncate(name, kMaxNameLength));
    // Unlike a procedure's, a view's code first goes through RevTableCode, so it follows the same
    // rule as table codes.
    ObjSetCode(view, RevUniqueCode(run.run, name, RevTableCode(run.run, name), [&](std::string_view code) {
                   return MdlFindObjectByCode<PdmView>(run.run.model, code, &view) != nullptr;
               }));
    view.label = RevSqueezeBlanks(label);
    // Trimmed first so that a check option followed by blanks or line ends is still found at the
    // end. The clause is then kept as a flag and is not part of the text parsed as the query.
    text = StrTrim(text);
    view.withCheckOption = RevCutCheckOption(text);
    // A server writes its catalog's texts in its own default dialect, whose literals the readers of each family have
    // given the standard mode that a model keeps.
    view.query = QryParseSelectText(text, DbmStandardDialect(DbmDialectOfAlias(run.run.definition.dbmsAlias)));
    PdmVwSyncTables(view);
    VarSet("VIEW", view.Code().view());
    RevLog(run.run, text::kRevOdbcView);
    return &view;
}

// ---- The table list

bool RevIsToolCatalogTable(std::string_view name, bool ctrlDown) {
    constexpr std::string_view kToolTables[] = {"KFCATCOL", "KFCATEDT", "KFCATFMT", "KFCATVLD", "KFCATTBL"};
    // With Ctrl held the answer is false for every name, so the tool's tables are listed like the
    // rest.
    return !ctrlDown &&
           std::ranges::any_of(kToolTables, [&](std::string_view tool) { return StrEqualNoCase(name, tool); });
}

namespace {

// SQLite keeps tables of its own beside the user's (the counters of AUTOINCREMENT keys, the statistics of ANALYZE),
// which no script may make or drop, under names that no user table may take; its driver lists them as tables.
std::string_view TypeOfEntry(const OdbConnection& connection, std::string_view name, std::string_view type) {
    const bool own = StrEqualNoCase(connection.server.dbmsName, "SQLite") && StrStartsWithNoCase(name, "sqlite_");
    // Just the type TABLE is changed. An entry such as sqlite_sequence thus becomes a SYSTEM
    // TABLE, which a filter with systemTables off leaves out.
    return own && StrEqualNoCase(type, "TABLE") ? "SYSTEM TABLE" : type;
}

}  // namespace

bool RevLoadTableList(RevOdbcRun& run, bool ctrlDown) {
    // A driver without this call gives false with nothing reported here.
    if (!OdbSupportsTables(run.connection)) return false;
    const OdbStatement tables = OdbTables(run.connection, {});
    if (!tables && run.Alias() == "POSTGRESQL") {
        // The error is cleared because RevRunQuery keeps a text that it finds, and would report
        // this one in place of a later failure.
        run.connection.error = {};  // The list comes all the same.
        return RevLoadServerTableList(run, ctrlDown);
    }
    if (!tables) {
        std::ignore = RevReportSqlError(run, text::kRevSelectTables);
        return false;
    }
    OdbText qualifier(kTextColumn), owner(kTextColumn), name(kTextColumn), type(kTextColumn), remarks(kRemarksColumn);
    // Fetches again after a failure, but takes no progress step per row, so Cancel is not polled
    // while the list loads.
    const RevReader reader{text::kRevSelectTables, text::kRevFetchTables, true, false};
    if (!RevBindColumns(run, tables, reader, {{1, qualifier}, {2, owner}, {3, name}, {4, type}, {5, remarks}})) {
        return false;
    }
    return RevEachRow(run, tables, reader, [&] {
        // An empty name ends the list as a success, whereas a tool table is merely passed over.
        if (name.View().empty()) return false;
        if (RevIsToolCatalogTable(name.View(), ctrlDown)) return true;
        // The texts are copied because the next fetch overwrites the buffers.
        run.entries.push_back({.qualifier = std::string(qualifier.View()),
                               .owner = std::string(owner.View()),
                               .name = std::string(name.View()),
                               .type = std::string(TypeOfEntry(run.connection, name.View(), type.View())),
                               .remarks = std::string(remarks.View())});
        return true;
    });
}

// An empty qualifier or owner lets everything through. The type must be one of the four below with
// its box on, so a type of the driver's own matches no filter.
bool RevTableEntryMatches(const RevTableEntry& entry, const RevTableFilter& filter) {
    if (!filter.qualifier.empty() && !StrEqualNoCase(filter.qualifier, entry.qualifier)) return false;
    if (!filter.owner.empty() && !StrEqualNoCase(filter.owner, entry.owner)) return false;
    return (filter.tables && StrEqualNoCase(entry.type, "TABLE")) ||
           (filter.systemTables && StrEqualNoCase(entry.type, "SYSTEM TABLE")) ||
           (filter.views && StrEqualNoCase(entry.type, "VIEW")) ||
           (filter.synonyms && StrEqualNoCase(entry.type, "SYNONYM"));
}

}  // namespace qv
