// The development tool's catalog tables in the user's database: one session for each run (what the data source is
// like, the owner of the tables, the run's options and whether a statement failed), a row record for each table,
// and the statements that look rows up by their keys, delete and insert them. Statements are prepared once for each
// session; values travel as bound parameters, so names holding quotes are found as they are.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/dbaccess/statement.h"
#include "engine/devtool/attributes.h"
#include "engine/pdm/model.h"

namespace qv {

// A bound cell of a row. Texts are SQL character data, longs integers, shorts smallints, and the flag word of an
// edit style a bigint, which holds all 32 bits unsigned.
using KfCatCell = std::variant<OdbText*, OdbShort*, OdbLong*, OdbWide*>;

template <typename Row>
struct KfCatColumn {
    std::string_view name;
    KfCatCell (*cell)(Row& row);
};

// Where a generated text came from, so that the reverse can give a changed value back to the model's property.
enum class KfSource : int16_t { None = 0, Name = 1, Label = 2, Format = 3, DefaultValue = 4, MinMax = 3, Rule = 2 };

struct KfCatFont {
    OdbShort height;
    OdbShort weight;
    OdbText italic{1};
    OdbText underline{1};
    OdbShort charSet;
    OdbShort pitch;
    OdbText face{18};
};

struct KfCatTableRow {
    OdbText tableName{129};
    OdbLong tableId;
    OdbText owner{129};
    KfCatFont dataFont;
    KfCatFont headingFont;
    KfCatFont labelFont;
    OdbText comment{254};
    KfSource commentSource = KfSource::None;
};

struct KfCatFormatRow {
    OdbText name{31};
    OdbText text{254};
    OdbShort type;
    OdbLong counter;
};

struct KfCatValidRow {
    OdbText name{31};
    OdbText text{254};
    OdbShort type;
    OdbLong counter;
    OdbText message{254};
};

struct KfCatEditRow {
    OdbText name{31};
    OdbText text{254};
    OdbShort type;
    OdbLong counter;
    OdbShort sequence;
    OdbWide flag;
    OdbText work{32};
};

struct KfCatColumnRow {
    OdbText tableName{129};
    OdbLong tableId;
    OdbText owner{129};
    OdbText columnName{129};
    OdbShort columnId;
    OdbText label{254};
    OdbShort labelJustify;
    OdbText heading{254};
    OdbShort headingJustify;
    OdbShort dataJustify;
    OdbText formatName{31};
    OdbShort textCase;
    OdbShort height;
    OdbShort width;
    OdbText validName{31};
    OdbText bitmap{1};
    OdbText initialValue{254};
    OdbText comment{254};
    OdbText editName{31};
    OdbText tag{254};

    // Not stored: the column's own format and rule, and where the texts came from.
    std::unique_ptr<KfCatFormatRow> format;
    std::unique_ptr<KfCatValidRow> validRule;
    KfSource labelSource = KfSource::None;
    KfSource headingSource = KfSource::None;
    KfSource initialValueSource = KfSource::None;
    KfSource commentSource = KfSource::None;
    KfSource formatSource = KfSource::None;
    KfSource validSource = KfSource::None;
    KfTypeClass typeClass = KfTypeClass::Other;
};

// The catalog tables, their columns in the order of the tool, and the keys that rows are found by.
template <typename Row>
struct KfCatTableDesc {
    std::string_view name;
    std::span<const KfCatColumn<Row>> columns;
};

const KfCatTableDesc<KfCatTableRow>& KfCatTables();
const KfCatTableDesc<KfCatColumnRow>& KfCatColumns();
const KfCatTableDesc<KfCatFormatRow>& KfCatFormats();
const KfCatTableDesc<KfCatValidRow>& KfCatValidRules();
const KfCatTableDesc<KfCatEditRow>& KfCatEditStyles();

struct KfCatExportOptions {
    bool tables = true;
    bool columns = true;
    bool formats = true;
    bool validRules = true;
    bool editStyles = true;
};

struct KfCatImportOptions {
    bool attributes = true;
    bool formats = true;
    bool validRules = true;
    bool editStyles = true;
};

// The options as DUDID.INI keeps them.
KfCatExportOptions KfReadExportOptions();
void KfWriteExportOptions(const KfCatExportOptions& options);
KfCatImportOptions KfReadImportOptions();
void KfWriteImportOptions(const KfCatImportOptions& options);

class KfCatStatements;

struct KfCatSession {
    KfCatSession(PdmModel& model, OdbConnection& connection);
    ~KfCatSession();

    PdmModel& model;
    OdbConnection& connection;
    std::string owner;  // Of the catalog tables.
    char quote = ' ';   // A blank when the data source quotes nothing.
    bool caseSensitive = false;
    bool ownerQualified = false;  // The connection reports a user name.
    bool objectIds = false;       // Tables and columns are also known by the data source's numbers.
    bool failed = false;          // A statement failed in this run.
    KfCatExportOptions exports;
    KfCatImportOptions imports;
    bool queryCaseSensitive = false;
    int32_t tableId = 0;
    int16_t columnId = 0;
    std::unique_ptr<KfCatStatements> statements;
};

// Learns what the data source is like. The object-id probe runs the function: some drivers prepare anything.
void KfCatProbeDataSource(KfCatSession& session);

// The owners of catalog tables, each once; nothing when the data source has no owners. False, reported, when the
// catalog cannot be listed.
[[nodiscard]] bool KfCatListOwners(KfCatSession& session, std::vector<std::string>& owners);
// The owner that the dialogs start with: the remembered one, else the user's, else the first listed.
std::string KfCatChooseOwner(const KfCatSession& session, std::span<const std::string> owners,
                             std::string_view remembered);
// Where the data source quotes nothing, the owner must be a plain identifier, since it is written into statements.
[[nodiscard]] bool KfCatIsOwnerAcceptable(const KfCatSession& session, std::string_view owner);

// Begins a run: forgets an earlier run's failure and statements, sets the owner prefix. False, reported, when the
// catalog tables are missing.
[[nodiscard]] bool KfCatStartRun(KfCatSession& session);

// The data source's numbers of a table and a column; 0 when it does not know them.
int32_t KfCatGetTableId(KfCatSession& session, std::string_view tableName);
int16_t KfCatGetColumnId(KfCatSession& session, int32_t tableId, std::string_view columnName);

// Each reports its own failure and sets the session's failure flag. A fetch that finds no row gives null silently.
std::unique_ptr<KfCatTableRow> KfCatFetchTable(KfCatSession& session, std::string_view table);
std::unique_ptr<KfCatColumnRow> KfCatFetchColumn(KfCatSession& session, std::string_view table,
                                                 std::string_view column);
std::unique_ptr<KfCatFormatRow> KfCatFetchFormat(KfCatSession& session, std::string_view name);
std::unique_ptr<KfCatValidRow> KfCatFetchValidRule(KfCatSession& session, std::string_view name);
std::vector<KfCatEditRow> KfCatFetchEditStyle(KfCatSession& session, std::string_view name);

[[nodiscard]] bool KfCatDeleteTable(KfCatSession& session, std::string_view table);
[[nodiscard]] bool KfCatDeleteColumn(KfCatSession& session, std::string_view table, std::string_view column);
[[nodiscard]] bool KfCatDeleteFormat(KfCatSession& session, std::string_view name);
[[nodiscard]] bool KfCatDeleteValidRule(KfCatSession& session, std::string_view name);
[[nodiscard]] bool KfCatDeleteEditStyle(KfCatSession& session, std::string_view name);

[[nodiscard]] bool KfCatInsertTable(KfCatSession& session, KfCatTableRow& row);
[[nodiscard]] bool KfCatInsertColumn(KfCatSession& session, KfCatColumnRow& row);
[[nodiscard]] bool KfCatInsertFormat(KfCatSession& session, KfCatFormatRow& row);
[[nodiscard]] bool KfCatInsertValidRule(KfCatSession& session, KfCatValidRow& row);
[[nodiscard]] bool KfCatInsertEditStyle(KfCatSession& session, std::span<KfCatEditRow> rows);

// Walks every row of a table, or the columns of one catalog table. Each fetched row has its trailing blanks removed.
// False after a failure, which has been reported.
[[nodiscard]] bool KfCatForEachColumnOf(KfCatSession& session, std::string_view table,
                                        const std::function<void(KfCatColumnRow&)>& visit);
[[nodiscard]] bool KfCatForEachFormat(KfCatSession& session, const std::function<void(KfCatFormatRow&)>& visit);
[[nodiscard]] bool KfCatForEachValidRule(KfCatSession& session, const std::function<void(KfCatValidRow&)>& visit);
// In the order of names and sequence numbers.
[[nodiscard]] bool KfCatForEachEditRow(KfCatSession& session, const std::function<void(KfCatEditRow&)>& visit);

// Texts compare by the session's case rule; two numbers are equal when both are null or both hold the same value.
bool KfCatSameTableRow(const KfCatSession& session, KfCatTableRow& a, KfCatTableRow& b);
bool KfCatSameColumnRow(const KfCatSession& session, KfCatColumnRow& a, KfCatColumnRow& b);
bool KfCatSameFormatRow(const KfCatSession& session, KfCatFormatRow& a, KfCatFormatRow& b);
bool KfCatSameValidRow(const KfCatSession& session, KfCatValidRow& a, KfCatValidRow& b);
bool KfCatSameEditRows(const KfCatSession& session, std::span<KfCatEditRow> a, std::span<KfCatEditRow> b);

// Font heights that the tool stored in its positive form, in that of the system.
void KfCatNormaliseFontHeights(KfCatTableRow& row);

// A value that is not null.
inline void KfSetNumber(auto& number, auto value) {
    number.value = static_cast<decltype(number.value)>(value);
    number.length = 0;
}

}  // namespace qv
