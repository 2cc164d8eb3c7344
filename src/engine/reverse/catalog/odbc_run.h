// Reverse engineering through ODBC: the state of one run (the user's options, the data source's tables, the work
// counted for the progress bar, the answers given to errors) and the steps that read the catalog into the new model.
// The window side connects, lets the user choose in the options dialog and shows the progress dialog; everything else
// is here, and takes the connection, the run and its prompter.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "engine/dbaccess/statement.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/objects.h"
#include "engine/reverse/run.h"

namespace qv {

class PdmDocument;
class MergePrompter;
class RevCatalogPrefetch;

// What the user chose in the options dialog.
struct RevOdbcOptions {
    std::string qualifier;  // Empty: every qualifier.
    std::string owner;      // Empty: every owner; else also the owner whose procedures, views ... are read.
    bool indexes = true;
    bool primaryKeys = true;
    bool foreignKeys = true;
    bool options = true;
    bool checks = true;
    bool triggers = false;
    bool procedures = false;
    bool views = false;
};

// The eight boxes of the options dialog, in the order of their flags.
enum class RevOption { Indexes, PrimaryKeys, ForeignKeys, Options, Checks, Triggers, Procedures, Views };
inline constexpr RevOption kRevOptions[] = {RevOption::Indexes,    RevOption::PrimaryKeys, RevOption::ForeignKeys,
                                            RevOption::Options,    RevOption::Checks,      RevOption::Triggers,
                                            RevOption::Procedures, RevOption::Views};
bool& RevOptionFlag(RevOdbcOptions& options, RevOption option);

// One table of the data source, as SQLTables lists it.
struct RevTableEntry {
    std::string qualifier;
    std::string owner;
    std::string name;
    std::string type;     // "TABLE", "SYSTEM TABLE", "VIEW", "SYNONYM" or what the driver says.
    std::string remarks;  // The table's comment.
    Handle<PdmTable> table;
    // The table's columns by their whole names, which may be longer than a code.
    std::map<std::string, Handle<PdmColumn>, std::less<>> columns;
    // The primary key as the catalog gives it: its name, where the driver says it, and its columns in key order.
    std::string keyName;
    std::vector<std::string> keyColumns;
    // The driver could not send the table's columns: they, its keys, indexes and references come from the server's own
    // catalog.
    bool fromServerCatalog = false;
    // The name in UTF-8 where the program's code page cannot hold it, by which the server's own catalog finds the
    // table; empty otherwise.
    std::string serverName;
    // The columns whose names the program's code page changed, with the letters that it could not hold; none where the
    // session's character set gave question marks.
    std::vector<std::pair<Handle<PdmColumn>, std::string>> renamedColumns;
};

// The DBMS families whose catalogs are read by readers of their own.
enum class RevFamily { Generic, Sybase, Watcom, Oracle };

// The counters behind the percentage.
struct RevOdbcCounters {
    int32_t selectedTables = 0;
    int32_t foreignKeyUnits = 0;
    int32_t tablesDone = 0;
    int32_t foreignKeyUnitsDone = 0;
    int32_t references = 0;
    int32_t triggers = 0;
    int32_t procedures = 0;
    int32_t views = 0;

    int32_t Total() const { return selectedTables + foreignKeyUnits; }
    int32_t Percent() const;
};

class RevOdbcRun {
public:
    RevOdbcRun(RevRun& run, OdbConnection& connection);

    RevRun& run;
    OdbConnection& connection;
    RevOdbcOptions options;
    RevFamily family = RevFamily::Generic;
    bool system10 = false;                 // SYBASE SYSTEM10: user types have a precision and a scale.
    std::deque<RevTableEntry> entries;     // Every table of the data source, in the order listed.
    std::vector<RevTableEntry*> selected;  // Those chosen, in the options dialog's order.
    // Views chosen in the list of a data source that gives their queries: read as views, not as tables.
    std::vector<RevTableEntry*> selectedViews;
    RevOdbcCounters counters;
    TypTypeList types;
    std::set<std::string, std::less<>> unlistedTypes;  // Type names not in `types`, each told once in the log.
    // Those to be told once the server's own catalog has said what it knows of them: the type and its first column.
    std::vector<std::pair<std::string, std::string>> unlistedLater;
    // Indexes of a kind that a model does not keep, as "table TAB index": the server's own catalog names them.
    std::set<std::string, std::less<>> leftOutIndexes;
    bool lost = false;  // The server or the network ended the session.
    // A table that the driver could not list, by a name beyond the session's encoding: its foreign-key call for any
    // table that references it fails too, and the server's own catalog gives every table's references.
    bool unlistedTables = false;
    // The per-table calls made ahead on sessions of their own, while the catalog is read; null makes each call here.
    RevCatalogPrefetch* prefetch = nullptr;
    // The dialect in which the session reads the literals of a query, found at the first literal that needs it.
    const DbmDialect* literalDialect = nullptr;

    // The owner whose procedures, triggers, views, defaults and rules are read.
    std::string User() const;
    const std::string& Alias() const;

    RevTableEntry* FindEntry(std::string_view qualifier, std::string_view owner, std::string_view name) const;
    RevTableEntry* FindEntry(std::string_view owner, std::string_view name) const;  // Any qualifier.
    RevTableEntry* FindEntry(const PdmTable& table) const;
    // The first selected table of that code, as the owner-wide system-table readers name tables.
    PdmTable* FindTableByName(std::string_view name) const;
    void Select(std::vector<RevTableEntry*> chosen);

private:
    using EntryKey = std::tuple<std::string_view, std::string_view, std::string_view>;
    mutable std::map<EntryKey, RevTableEntry*> byName_;
    mutable std::map<std::pair<std::string_view, std::string_view>, RevTableEntry*> byOwner_;
    mutable std::map<const PdmTable*, RevTableEntry*> byTable_;
    mutable std::size_t indexed_ = 0;
    void Index() const;
};

RevFamily RevFamilyOf(std::string_view alias);

// ---- The run's common parts

// Logs a text with its variables, as every reader does.
void RevLog(RevRun& run, const Text& line);
void RevLogHeading(RevRun& run, const Text& line);  // After an empty line.
// A line that says what the model could not take, which the run's last line then counts.
void RevLogLoss(RevRun& run, const Text& line);

// Shows the percentage and takes the waiting input; a confirmed Cancel aborts the run.
void RevProgressStep(RevOdbcRun& run);
bool RevIsStopped(const RevOdbcRun& run);

// After a failed prepare, execute or fetch: logs the error, shows it and asks, unless Ignore All was answered. True to
// go on. Abort and a lost connection end the run.
[[nodiscard]] bool RevReportSqlError(RevOdbcRun& run, const Text& question);

// What a reader says when its statement cannot be made and when a fetch fails, and whether it fetches again.
struct RevReader {
    Text select;
    Text fetch;
    bool fetchesAgain = true;
    bool stepsPerRow = true;
};

// The one catalog row loop. Each fetched row goes to `row`, which answers false when the rows end there. A failed fetch
// is reported; a reader that fetches again does so once, and a second failure in a row ends it. False when the reader
// ended early: an error not gone past, a stopped run.
[[nodiscard]] bool RevEachRow(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                              const std::function<bool()>& row);

// A column of a reader's rows and the buffer that each fetch fills.
class RevBinding {
public:
    RevBinding(int column, OdbText& text) : column_(column), target_(&text) {}
    RevBinding(int column, OdbLong& number) : column_(column), target_(&number) {}
    RevBinding(int column, OdbShort& number) : column_(column), target_(&number) {}
    [[nodiscard]] bool Bind(const OdbStatement& statement) const;

private:
    int column_;
    std::variant<OdbText*, OdbLong*, OdbShort*> target_;
};

// Binds the columns before the first fetch. A bind that the driver refuses is reported as a failed fetch is, and ends
// the reader, for its rows would be read into nothing: false then.
[[nodiscard]] bool RevBindColumns(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                                  std::initializer_list<RevBinding> columns);
[[nodiscard]] bool RevBindColumns(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader,
                                  std::span<const RevBinding> columns);

// Prepares the query, binds each text as a parameter and executes it. An empty statement has been reported.
OdbStatement RevRunQuery(RevOdbcRun& run, const Text& query, std::vector<OdbText*> parameters, const Text& select);
OdbText RevParameter(std::string_view value, std::size_t capacity);

// ---- Names and texts

std::string RevTableCode(const RevRun& run, std::string_view name);  // Of tables, references, indexes and views.
// A name or text from the catalog as the model keeps it, in the program's code page. The run keeps the catalog's own
// for the calls that name a table again.
std::string RevModelText(const RevOdbcRun& run, std::string_view text);
std::string RevColumnCode(const RevRun& run, std::string_view name);
// "%s(%ld,%d)" when both numbers are not 0, "%s(%ld)" with a length alone, else the name.
std::string RevTypeText(std::string_view name, int64_t length, int32_t scale);
// Tabs, CR and LF become blanks, runs of blanks one, and the ends are trimmed.
std::string RevSqueezeBlanks(std::string_view text);
// The default that the catalog gives a column, as the model keeps it (DdlDefaultForModel): a literal as its value, also
// where PostgreSQL casts it ('G'::rating), but the empty and the blank text quoted; an expression whole; none for NULL.
// One longer than a default may be is said and left.
void RevTakeCatalogDefault(RevRun& run, PdmColumn& column, std::string_view table, std::string_view text);
// A table's or column's remarks as its label: cut to the label's length, which the log says of remarks longer.
std::string RevRemarksLabel(RevRun& run, std::string_view remarks, std::string_view table, std::string_view object);
std::string RevCopyCrLf(std::string_view text);
// CR LF and the definition's block terminator, or its script terminator; nothing for an empty text.
std::string RevAppendTerminator(const RevRun& run, std::string text);
// Cuts a trailing "with check option", any case; true when there was one.
bool RevCutCheckOption(std::string& text);
// The code that an object of that name takes, cut to the length of a code. When `taken` says that it is used, the
// last characters give way to 2, 3 ..., and the log says so.
std::string RevUniqueCode(RevRun& run, std::string_view name, std::string code,
                          const std::function<bool(std::string_view)>& taken);
// What stands between the quotes of a '...' literal of a catalog query so that it holds the text, as the session reads
// its literals: MariaDB's takes a backslash as an escape unless its SQL mode says otherwise.
std::string RevLiteralInside(RevOdbcRun& run, std::string_view text);

// ---- Objects that every family's readers add

PdmProcedure* RevAddProcedure(RevOdbcRun& run, std::string_view name, std::string text, bool isFunction = false,
                              std::string_view label = {});
// The template item of an event letter: I, U (or C for Watcom), D.
bool RevAddTrigger(RevOdbcRun& run, PdmTable& table, std::string_view itemName, std::string_view triggerName,
                   std::string text);
PdmView* RevAddView(RevOdbcRun& run, std::string_view name, std::string text, std::string_view label = {});

// ---- The run

// Lists the data source's tables in the run: SQLTables once, the tool catalog's tables left out unless Ctrl is held.
[[nodiscard]] bool RevLoadTableList(RevOdbcRun& run, bool ctrlDown);
bool RevIsToolCatalogTable(std::string_view name, bool ctrlDown);

struct RevTableFilter {
    std::string qualifier;
    std::string owner;
    bool tables = true;
    bool systemTables = false;
    bool views = false;
    bool synonyms = false;
};
bool RevTableEntryMatches(const RevTableEntry& entry, const RevTableFilter& filter);

// The start values of the options, by DBMS, and whether a box may be ticked at all.
void RevSetDefaultOptions(RevOdbcRun& run);
bool RevCanRead(const RevOdbcRun& run, RevOption option);
// The run's options as the dialog offers them: those that cannot be read are off.
RevOdbcOptions RevOfferedOptions(const RevOdbcRun& run);

// Reads the catalog of the selected tables into the run's model: types, the steps of the run's family, and the key
// flags. False when the run was aborted or the connection lost; its log then says why.
[[nodiscard]] bool RevReadCatalog(RevOdbcRun& run);

// Runs the steps in the family's order. False when the run stopped.
[[nodiscard]] bool RevRunCatalogSteps(RevOdbcRun& run);

// What follows the options dialog: the log's first line, the catalog read into the run's model, and that model given
// to the target document. True when the target took it; otherwise the log ends with why (9250 or 9201) and the target
// is as it was, unless a merge stopped half way.
[[nodiscard]] bool RevReverseDataSource(RevOdbcRun& run, PdmDocument& target, MergePrompter& prompter);

}  // namespace qv
