// The readers of Oracle's dictionary views: columns, keys, comments, references and the stored code of one owner.
#include <array>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/family_common.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/queries.h"
#include "engine/reverse/sql/check_text.h"

namespace qv {
namespace {

// Reads Oracle's dictionary into the model, from the columns of one table to the references,
// stored code and tablespaces of the run. The readers share one shape: run a query, bind its short
// columns to buffers, and let RevEachRow call a lambda for each row, which fetches long texts by
// column number. Columns must be read before checks and references, since those look up their
// targets by name and pass over what they do not find. Indexes and primary keys are only queried
// here, and their open statements go back to the caller.
constexpr std::size_t kOwnerColumn = 32;
constexpr std::size_t kNameColumn = 128;
// OracleTypeOf cuts a type name to this length before it compares: VARCHAR2, with eight
// characters, stays whole, while TIMESTAMP(6) becomes TIMESTAMP.
constexpr std::size_t kTypeColumn = 9;

constexpr RevReader kCommentReader{text::kRevSelectTables, text::kRevFetchTables};
constexpr RevReader kColumnsReader{text::kRevSelectColumns, text::kRevFetchColumns};
constexpr RevReader kChecksReader{text::kRevSelectRules, text::kRevFetchRules, true, false};
constexpr RevReader kForeignKeysReader{text::kRevSelectForeignKeys, text::kRevFetchForeignKeys};
constexpr RevReader kProceduresReader{text::kRevSelectProcedures, text::kRevFetchProcedures, false};
constexpr RevReader kTriggersReader{text::kRevSelectTriggers, text::kRevFetchTriggers, false};
constexpr RevReader kViewsReader{text::kRevSelectViews, text::kRevFetchViews, false};
constexpr RevReader kTablespacesReader{text::kRevSelectTablespaces, text::kRevFetchTablespaces};

// Prepared and executed without a word: the generic reader that takes the statement reports.
OdbStatement SilentQuery(RevOdbcRun& run, const Text& query, std::initializer_list<std::string_view> values) {
    std::vector<OdbText> texts;
    // ODBC reads bound parameters at execution, so the buffers must not move after they are bound.
    // With the room reserved, and all of them made before the first bind, their addresses hold
    // until OdbExecute.
    texts.reserve(values.size());
    for (const std::string_view value : values) texts.push_back(RevParameter(value, kNameColumn));
    OdbStatement statement = OdbPrepare(run.connection, query.wording);
    int parameter = 0;
    for (OdbText& text : texts) {
        if (!OdbBindParamText(statement, ++parameter, text)) return {};
    }
    return OdbExecute(run.connection, statement) ? std::move(statement) : OdbStatement();
}

// Binds the owner first and the table second, so a query passed here must have exactly these two
// markers in this order.
OdbStatement EntryQuery(RevOdbcRun& run, const Text& query, const RevTableEntry& entry, const RevReader& reader) {
    OdbText owner = RevParameter(entry.owner, kOwnerColumn);
    OdbText table = RevParameter(entry.name, kNameColumn);
    return RevRunQuery(run, query, {&owner, &table}, reader.select);
}

// The comparison is exact: under every other alias the readers below take the kOra6 queries, and
// references get no delete rule from the dictionary.
bool IsOracle7(const RevOdbcRun& run) {
    return run.Alias() == "ORACLE V7";
}

// The type as written, with the length that went into it, so that a column's dataType and length
// come from one calculation.
struct OracleType {
    std::string text;
    int32_t length = 0;
};

// NUMBER(10,2), NUMBER, VARCHAR2(30), FLOAT, LONG, DATE, LONG RAW, CHAR(1).
OracleType OracleTypeOf(std::string_view type, int32_t dataLength, int32_t precision, int32_t scale) {
    type = StrTruncate(type, kTypeColumn);
    constexpr std::array kWithoutLength = {"NUMBER", "FLOAT", "LONG", "DATE", "LONG RAW"};
    // The data length of these types is their storage size, such as 22 for a NUMBER, and no part
    // of the declaration. Left in place, it would turn a plain NUMBER into one with 22 digits.
    for (const std::string_view plain : kWithoutLength) {
        if (type == plain) dataLength = 0;
    }
    // Oracle gives FLOAT a precision in binary digits, such as 126. With it and the data length
    // both at zero, the type gets length 0.
    if (type == "FLOAT") precision = 0;
    // Precision wins over data length: NUMBER with precision 10 gives 10, VARCHAR2 with no
    // precision and data length 30 gives 30, and NUMBER with neither gives 0.
    const int32_t length = precision != 0 ? precision : dataLength;
    return {RevTypeText(type, length, scale), length};
}

// One constraint's table and its columns, in the order in which the query gives them. The pointers
// are borrowed, and entry stays null when the run has no model table for the constraint.
struct ConstraintColumns {
    RevTableEntry* entry = nullptr;
    std::vector<PdmColumn*> columns;
};

// Serves both ends of a reference: the foreign key itself and the parent's key that it names. No
// value means that the query failed or the run was stopped. A constraint on a table outside the
// run still gives a value, with a null entry, so the caller has to test both.
std::optional<ConstraintColumns> ReadConstraintColumns(RevOdbcRun& run, std::string_view owner, std::string_view name) {
    OdbText ownerText = RevParameter(owner, kOwnerColumn);
    OdbText nameText = RevParameter(name, kNameColumn);
    const OdbStatement statement =
        RevRunQuery(run, query::kOraConstraintColumns, {&ownerText, &nameText}, kForeignKeysReader.select);
    if (!statement) return std::nullopt;
    OdbText table(kNameColumn), column(kNameColumn);
    if (!RevBindColumns(run, statement, kForeignKeysReader, {{1, table}, {2, column}})) return std::nullopt;
    ConstraintColumns found;
    const bool complete = RevEachRow(run, statement, kForeignKeysReader, [&] {
        found.entry = run.FindEntry(owner, table.View());
        // An entry can be known without having a table in the model. It counts as not found,
        // because the caller goes on to use entry->table.
        if (found.entry && !found.entry->table) found.entry = nullptr;
        if (found.entry) {
            if (PdmColumn* match = RevColumnByName(*found.entry, column.View())) found.columns.push_back(match);
        }
        return true;
    });
    RevProgressStep(run);
    if (!complete || RevIsStopped(run)) return std::nullopt;
    return found;
}

PdmIntegrityRule OracleDeleteRule(std::string_view rule) {
    // Every rule but CASCADE and SET NULL becomes Restrict, including Oracle's NO ACTION and an
    // empty text.
    if (rule == "CASCADE") return PdmIntegrityRule::Cascade;
    return rule == "SET NULL" ? PdmIntegrityRule::SetNull : PdmIntegrityRule::Restrict;
}

}  // namespace

OdbStatement RevOraSelectIndexes(RevOdbcRun& run, const RevTableEntry& entry) {
    // Markers are bound by position, so a value that the query uses more than once is repeated
    // here. This list has to match the markers of kOraIndexes in number and order.
    return SilentQuery(run, query::kOraIndexes, {entry.owner, entry.name, entry.name, entry.owner, entry.owner});
}

OdbStatement RevOraSelectPrimaryKey(RevOdbcRun& run, const RevTableEntry& entry) {
    // The owner is given twice and then the table, in the order of the markers in kOraPrimaryKey.
    return SilentQuery(run, query::kOraPrimaryKey, {entry.owner, entry.owner, entry.name});
}

bool RevOraReadTableComment(RevOdbcRun& run, RevTableEntry& entry) {
    const OdbStatement statement = EntryQuery(run, query::kOraTableComment, entry, kCommentReader);
    if (!statement) return false;
    RevProgressStep(run);
    // One row is enough, so the callback ends the loop itself and the result is ignored. A missing
    // or empty comment leaves the label untouched, and the function fails only if the query does
    // or the run is stopped.
    std::ignore = RevEachRow(run, statement, kCommentReader, [&] {
        const std::optional<std::string> comment = OdbGetLongText(run.connection, statement, 1);
        if (comment && !comment->empty())
            entry.table->label = RevRemarksLabel(run.run, *comment, entry.name, entry.name);
        return false;
    });
    RevProgressStep(run);
    return !RevIsStopped(run);
}

bool RevOraReadColumns(RevOdbcRun& run, RevTableEntry& entry) {
    // One list of bindings serves both queries, so they must keep the same column positions: a
    // column added to one has to be matched in the other.
    const Text& query = IsOracle7(run) ? query::kOra7Columns : query::kOra6Columns;
    const OdbStatement statement = EntryQuery(run, query, entry, kColumnsReader);
    if (!statement) return false;
    RevProgressStep(run);
    OdbText name(kNameColumn), type(kNameColumn), nullable(1), defaultValue(kNameColumn), comment(kNameColumn * 4);
    OdbLong dataLength, precision, scale;
    if (!RevBindColumns(run, statement, kColumnsReader,
                        {{1, name},
                         {2, type},
                         {3, dataLength},
                         {4, precision},
                         {5, scale},
                         {6, nullable},
                         {7, defaultValue},
                         {10, comment}})) {
        return false;
    }
    // Columns 8 and 9 are optimiser statistics in raw form, no bounds of the column's values: they stay unread.
    const bool complete = RevEachRow(run, statement, kColumnsReader, [&] {
        // A row without a name ends the reading before a column is made for it.
        if (name.View().empty()) return false;
        PdmColumn& column = *RevAddColumn(run, entry, name.View());
        const OracleType columnType =
            OracleTypeOf(type.View(), dataLength.ValueOrZero(), precision.ValueOrZero(), scale.ValueOrZero());
        column.dataType = columnType.text;
        column.length = columnType.length;
        // The model's precision is Oracle's scale, the digits after the point: NUMBER(10,2) gives
        // length 10 and precision 2. A null scale counts as 0.
        column.precision = scale.ValueOrZero();
        // Oracle keeps a default as it was typed, blanks at its end included, so these are cut
        // before the text is taken over.
        RevTakeCatalogDefault(run.run, column, entry.name, StrTrimRight(defaultValue.View()));
        column.label = RevRemarksLabel(run.run, comment.View(), entry.name, name.View());
        // Only an N makes the column mandatory. RevOraReadChecks can still set the flag later,
        // from a check that says the same.
        column.mandatory = nullable.View() == "N";
        return true;
    });
    RevProgressStep(run);
    return complete && !RevIsStopped(run);
}

// Works on the whole run rather than one entry, so the columns of all tables should be in place
// first. A check whose table or column is not found is passed over without a word.
bool RevOraReadChecks(RevOdbcRun& run) {
    const OdbStatement statement = RevUserQuery(run, query::kOraChecks, kChecksReader, 2);
    if (!statement) return false;
    OdbText table(kNameColumn), column(kNameColumn);
    if (!RevBindColumns(run, statement, kChecksReader, {{1, table}, {2, column}})) return false;
    bool failed = false;
    const bool complete = RevEachRow(run, statement, kChecksReader, [&] {
        const std::optional<std::string> condition = OdbGetLongText(run.connection, statement, 3);
        // The assignment raises the flag and its negation returns false, which ends the loop. The
        // error is reported once, after the loop, and failed then makes the function return false.
        if (!condition) return !(failed = true);
        const RevTableEntry* entry = RevEntryByName(run, table.View());
        PdmColumn* target = entry ? RevColumnByName(*entry, column.View()) : nullptr;
        if (!target) return true;
        // A check that says no more than NOT NULL sets the flag instead of check values. For the
        // column PRICE, the condition "price is not null" matches too, as case and outer blanks do
        // not count.
        if (StrEqualNoCase(StrTrim(*condition), StrCat(column.View(), " IS NOT NULL"))) {
            target->mandatory = true;
            return true;
        }
        // A check over several columns gives this one only its own terms; each check adds to what others said.
        RevCheckValues values;
        RevParseCheckText(*condition, values, column.View());
        RevApplyCheckValues(values, target->EditChecks());
        return true;
    });
    if (failed) std::ignore = RevReportSqlError(run, kChecksReader.fetch);
    RevProgressStep(run);
    return complete && !failed && !RevIsStopped(run);
}

// Counts the foreign keys whose child table is selected. The answer is 0 when references are
// switched off, when a query fails and when the run is stopped, so 0 alone does not mean that
// there are none.
int32_t RevOraCountForeignKeys(RevOdbcRun& run) {
    if (!run.options.foreignKeys) return 0;
    const Text& query = IsOracle7(run) ? query::kOra7ForeignKeys : query::kOra6ForeignKeys;
    const OdbStatement statement = RevRunQuery(run, query, {}, kForeignKeysReader.select);
    if (!statement) return 0;
    OdbText owner(kOwnerColumn), table(kNameColumn);
    if (!RevBindColumns(run, statement, kForeignKeysReader, {{2, owner}, {3, table}})) return 0;
    int32_t count = 0;
    const bool complete = RevEachRow(run, statement, kForeignKeysReader, [&] {
        const RevTableEntry* entry = run.FindEntry(owner.View(), table.View());
        // Being known to the run is not enough: the entry must also be among the selected ones.
        if (entry && std::ranges::find(run.selected, entry) != run.selected.end()) ++count;
        return true;
    });
    RevProgressStep(run);
    // A count broken off half way is dropped, not returned as a number that is too small.
    return complete && !RevIsStopped(run) ? count : 0;
}

// For each foreign key of a table in the run, two more queries fetch the parent's columns and its
// own, while the outer statement is still open. The connection must therefore allow several
// statements at a time.
bool RevOraReadReferences(RevOdbcRun& run) {
    if (!run.options.foreignKeys) return true;
    const Text& query = IsOracle7(run) ? query::kOra7ForeignKeys : query::kOra6ForeignKeys;
    const OdbStatement statement = RevRunQuery(run, query, {}, kForeignKeysReader.select);
    if (!statement) return false;
    OdbText name(kNameColumn), owner(kNameColumn), table(kNameColumn), parentOwner(kNameColumn),
        parentConstraint(kNameColumn), deleteRule(10);
    if (!RevBindColumns(
            run, statement, kForeignKeysReader,
            {{1, name}, {2, owner}, {3, table}, {4, parentOwner}, {5, parentConstraint}, {6, deleteRule}})) {
        return false;
    }
    const bool complete = RevEachRow(run, statement, kForeignKeysReader, [&] {
        RevTableEntry* child = run.FindEntry(owner.View(), table.View());
        if (!child || !child->table) return true;
        // Counted before the columns are read, so a key that ends up without a reference still
        // moves the count on.
        ++run.counters.foreignKeyUnitsDone;
        const std::optional<ConstraintColumns> parent =
            ReadConstraintColumns(run, parentOwner.View(), parentConstraint.View());
        const std::optional<ConstraintColumns> own = ReadConstraintColumns(run, owner.View(), name.View());
        // The parent's entry is null when the referenced table is not in the run, and then no
        // reference is made. The child's columns must also lead back to the very table that the
        // outer row named.
        if (parent && own && parent->entry && own->entry == child) {
            PdmReference& reference = PdmCreateReference(*parent->entry->table, *child->table);
            ++run.counters.references;
            if (!name.View().empty()) {
                const std::string_view cut = StrTruncate(name.View(), kMaxNameLength);
                ObjSetName(reference, cut);
                // The name may be cut and may repeat, but the code must be one that no other
                // reference of the model bears, so the full name goes into the search for a free
                // one.
                ObjSetCode(reference,
                           RevUniqueCode(run.run, name.View(), RevTableCode(run.run, cut), [&](std::string_view code) {
                               return MdlFindObjectByCode<PdmReference>(run.run.model, code, &reference) != nullptr;
                           }));
            }
            // The log text takes these three variables, so they must be set before RevLog.
            VarSet("REFR", name.View());
            VarSet("PKTAB", parent->entry->table->Code().view());
            VarSet("FKTAB", child->table->Code().view());
            RevLog(run.run, text::kRevOdbcReference);
            if (IsOracle7(run)) reference.deleteRule = OracleDeleteRule(deleteRule.View());
            // Asked once, before the loop, because the loop itself marks columns as primary. Asked
            // again for each column, the answer could change after the first one and leave the
            // rest of a composite key unmarked.
            const bool parentHasKey = !parent->entry->table->PrimaryKey().empty();
            // Columns are paired by position: a key (ORDER_ID, LINE_NO) on a parent key (ID, NO)
            // gives the joins ID with ORDER_ID and NO with LINE_NO. The loop ends with the shorter
            // list, so neither index runs past its end.
            for (std::size_t index = 0; index < parent->columns.size() && index < own->columns.size(); ++index) {
                if (!parentHasKey) parent->columns[index]->primary = true;
                own->columns[index]->foreign = true;
                PdmCreateJoin(reference, PdmCreateColumnPair(*parent->columns[index], *own->columns[index]));
            }
        }
        RevProgressStep(run);
        return !RevIsStopped(run);
    });
    RevProgressStep(run);
    return complete && !RevIsStopped(run);
}

bool RevOraReadProcedures(RevOdbcRun& run) {
    // Without a user there is no owner to read for, which counts as success and logs no heading.
    if (run.User().empty()) return true;
    RevLogHeading(run.run, text::kRevOdbcProcedures);
    const OdbStatement statement = RevUserQuery(run, query::kOraSource, kProceduresReader);
    if (!statement) return false;
    OdbText name(kNameColumn), type(kNameColumn);
    OdbLong line;
    if (!RevBindColumns(run, statement, kProceduresReader, {{1, name}, {2, type}, {3, line}})) return false;
    std::string currentName, currentType, text;
    // On the first row no name is set yet, so nothing is added. The clear also brings the string
    // back to a known state after the move.
    const auto flush = [&] {
        if (!currentName.empty())
            RevAddProcedure(run, currentName, std::move(text), StrEqualNoCase(currentType, "FUNCTION"));
        text.clear();
    };
    bool failed = false;
    const bool complete = RevEachRow(run, statement, kProceduresReader, [&] {
        ++run.counters.procedures;
        const std::optional<std::string> source = OdbGetLongText(run.connection, statement, 4);
        if (!source) return !(failed = true);
        if (line.ValueOrZero() == 1) {
            flush();
            currentName = name.View();
            currentType = type.View();
            // Oracle stores the source from the word PROCEDURE or FUNCTION onwards, so the verb is
            // put before it to make a statement.
            text = "create ";
        }
        text += RevCopyCrLf(*source);
        return true;
    });
    if (failed) std::ignore = RevReportSqlError(run, kProceduresReader.fetch);
    // The unit in hand may lack its last lines, so it is dropped. Units added before the failure
    // stay in the model.
    if (!complete || failed) return false;
    flush();
    return true;
}

bool RevOraReadTriggers(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcTriggers);
    const OdbStatement statement = RevUserQuery(run, query::kOraTriggers, kTriggersReader);
    if (!statement) return false;
    OdbText name(kNameColumn), event(kNameColumn), table(kNameColumn);
    if (!RevBindColumns(run, statement, kTriggersReader, {{1, name}, {2, event}, {3, table}})) return false;
    bool failed = false;
    const bool complete = RevEachRow(run, statement, kTriggersReader, [&] {
        ++run.counters.triggers;
        const std::optional<std::string> description = OdbGetLongText(run.connection, statement, 4);
        // Long columns are fetched in rising order, 4 before 5, because many ODBC drivers cannot
        // go back to an earlier column of a row. If the description fails, the body is not asked
        // for.
        const std::optional<std::string> body =
            description ? OdbGetLongText(run.connection, statement, 5) : std::nullopt;
        if (!body) return !(failed = true);
        RevTableEntry* entry = RevEntryByName(run, table.View());
        // The first letter of the event alone chooses the item, and an empty event is caught
        // before that letter is taken. Without an item or a known table the trigger is passed
        // over, which is no failure.
        const std::string_view item = event.View().empty() ? std::string_view() : RevTriggerItem(event.View()[0]);
        if (!entry || item.empty()) return true;
        // Oracle's description holds the trigger's name, time, event and table, so the verb before
        // it completes the header: "TR_A before insert on A" becomes "create trigger TR_A before
        // insert on A", and the body follows on a new line.
        const std::string text = StrCat("create trigger ", RevSqueezeBlanks(*description), "\r\n",
                                        StrTrimRight(RevOraFormatPlSql(StrTrimRight(*body))));
        RevAddTrigger(run, *entry->table, item, name.View(), text);
        return true;
    });
    if (failed) std::ignore = RevReportSqlError(run, kTriggersReader.fetch);
    return complete && !failed;
}

bool RevOraReadViews(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcViews);
    const OdbStatement statement = RevUserQuery(run, query::kOraViews, kViewsReader);
    if (!statement) return false;
    OdbText name(kNameColumn);
    if (!RevBindColumns(run, statement, kViewsReader, {{1, name}})) return false;
    bool failed = false;
    const bool complete = RevEachRow(run, statement, kViewsReader, [&] {
        ++run.counters.views;
        const std::optional<std::string> text = OdbGetLongText(run.connection, statement, 2);
        // A text that cannot be fetched ends the reading, but the views added so far stay in the
        // model.
        if (!text) return !(failed = true);
        RevAddView(run, name.View(), RevOraFormatPlSql(StrTrimRight(*text)));
        return true;
    });
    if (failed) std::ignore = RevReportSqlError(run, kViewsReader.fetch);
    return complete && !failed;
}

bool RevOraReadTablespaces(RevOdbcRun& run) {
    RevLogHeading(run.run, text::kRevOdbcTablespaces);
    const OdbStatement statement = RevRunQuery(run, query::kOraTablespaces, {}, kTablespacesReader.select);
    if (!statement) return false;
    OdbText name(kNameColumn), options(1000), status(9);
    if (!RevBindColumns(run, statement, kTablespacesReader, {{1, name}, {2, options}, {3, status}})) return false;
    const bool complete = RevEachRow(run, statement, kTablespacesReader, [&] {
        // Oracle can go on listing a dropped tablespace with the status INVALID, which must not
        // come into the model.
        if (status.View() == "INVALID") return true;
        PdmTablespace& tablespace = PdmCreateTablespace(run.run.model);
        const std::string_view cut = StrTruncate(name.View(), kMaxNameLength);
        ObjSetName(tablespace, cut);
        ObjSetCode(tablespace, RevTableCode(run.run, cut));
        // The options come through a bound buffer here, not as a long text, so 1000 characters are
        // the most that this reader takes.
        tablespace.options =
            OptParseOptionText(run.run.definition.tablespaceOptions.optionTemplate, options.View(), true);
        // Set before RevLog, whose text names the tablespace by this variable.
        VarSet("TABLESPACE", tablespace.Code().view());
        RevLog(run.run, text::kRevOdbcTablespace);
        return true;
    });
    RevProgressStep(run);
    return complete && !RevIsStopped(run);
}

}  // namespace qv
