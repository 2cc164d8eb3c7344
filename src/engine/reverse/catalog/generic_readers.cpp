// The readers that take what the standard catalog calls give, for every DBMS.
#include <algorithm>
#include <map>
#include <span>

#include "engine/core/host.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/encodings.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/reverse/new_model.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/sqlgen/source_types.h"

namespace qv {
namespace {

// The prefix of the names that SQLite gives the indexes that it makes for a table's key and UNIQUE constraints.
constexpr std::string_view kSqliteOwnIndex = "sqlite_autoindex_";

constexpr std::size_t kNameColumn = 128;
constexpr std::size_t kRemarksColumn = 560;
constexpr int kDefaultColumn = 13;
constexpr int16_t kOdbcCascade = 0;
constexpr int16_t kOdbcSetNull = 2;
constexpr int16_t kOdbcRestrict = 1;
constexpr int16_t kOdbcSetDefault = 4;
constexpr int16_t kOdbcInitiallyDeferred = 5;
constexpr int16_t kOdbcInitiallyImmediate = 6;
constexpr int kForeignKeyNameColumn = 12;
constexpr int16_t kTableStatistics = 0;
constexpr int16_t kClusteredIndex = 1;

constexpr RevReader kColumnsReader{text::kRevSelectColumns, text::kRevFetchColumns};
constexpr RevReader kPrimaryKeyReader{text::kRevSelectPrimaryKeys, text::kRevFetchPrimaryKeys};
constexpr RevReader kIndexesReader{text::kRevSelectIndexes, text::kRevFetchIndexes};
constexpr RevReader kForeignKeysReader{text::kRevSelectForeignKeys, text::kRevFetchForeignKeys};

struct TextColumns {
    explicit TextColumns(std::size_t count, std::size_t capacity = kNameColumn) : texts(count, OdbText(capacity)) {}

    std::string_view operator[](std::size_t index) const { return texts[index].View(); }

    std::vector<OdbText> texts;
};

PdmTable* CreateTable(RevOdbcRun& run, RevTableEntry& entry) {
    PdmModel& model = run.run.model;
    PdmTable& table = PdmCreateTable(model);
    const std::string whole = RevModelText(run, entry.name);
    const std::string_view name = StrTruncate(whole, kMaxNameLength);
    ObjSetName(table, name);
    ObjSetCode(table, RevUniqueCode(run.run, whole, RevTableCode(run.run, name), [&](std::string_view code) {
                   return MdlFindObjectByCode<PdmTable>(model, code, &table) != nullptr;
               }));
    entry.table = &table;
    return &table;
}

// Owner-wide queries name tables and columns by name: the first selected table and its column of that whole name.
PdmColumn* FindColumn(const RevTableEntry& entry, std::string_view name) {
    const auto found = entry.columns.find(name);
    return found == entry.columns.end() ? nullptr : found->second.Get();
}

// A qualifier or owner that one call reports and another leaves null is the same.
RevTableEntry* EntryOfRow(const RevOdbcRun& run, std::string_view qualifier, std::string_view owner,
                          std::string_view table) {
    RevTableEntry* entry = run.FindEntry(qualifier, owner, table);
    if (!entry) entry = run.FindEntry(owner, table);
    return entry && entry->table ? entry : nullptr;
}

// The rows of a per-table call where they were fetched ahead; none when the run is to make the call itself.
std::optional<RevRows> FetchedAhead(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call) {
    if (!run.prefetch || entry.fromServerCatalog) return std::nullopt;
    std::optional<RevRows> rows = run.prefetch->Take(run, entry, call);
    if (rows) RevProgressStep(run);
    return rows;
}

std::optional<RevRows> CallOnce(RevOdbcRun& run, const OdbTableFilter& table, RevCatalogCall call,
                                const RevReader& reader) {
    const OdbStatement statement = RevMakeCatalogCall(run.connection, table, call);
    if (!statement) {
        std::ignore = RevReportSqlError(run, reader.select);
        return std::nullopt;
    }
    if (call != RevCatalogCall::Statistics) RevProgressStep(run);
    return RevFetchRows(run, statement, reader, RevWidthOf(call));
}

// The rows of a per-table call that the run makes itself, asked for again where the driver may have missed the table
// by its name; none when the call could not be made, which has been reported.
std::optional<RevRows> CalledRows(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call,
                                  const RevReader& reader) {
    if (entry.fromServerCatalog || (run.unlistedTables && call == RevCatalogCall::ForeignKeys)) {
        return RevServerCatalogRows(run, entry, call);
    }
    const OdbTableFilter table{.qualifier = entry.qualifier, .owner = entry.owner, .table = entry.name};
    std::optional<RevRows> rows = CallOnce(run, table, call, reader);
    if (rows && rows->complete && rows->rows.empty() && !RevIsStopped(run)) {
        if (std::optional<OdbTableFilter> again = RevAskAgainInUtf8(run.connection, table)) {
            rows = CallOnce(run, *again, call, reader);
        }
    }
    // PostgreSQL's driver fails a call whose rows name something beyond the session's encoding, such as a parent's
    // column; the server's own catalog gives them.
    if ((!rows || !rows->complete) && !RevIsStopped(run) && run.Alias() == "POSTGRESQL") {
        return RevServerCatalogRows(run, entry, call);
    }
    return rows;
}

void TakePrimaryKey(RevTableEntry& entry, const RevRows& rows) {
    std::vector<std::pair<int16_t, std::string>> key;
    for (const RevRow& row : rows.rows) {
        if (row.Text(4).empty()) break;
        if (row.Text(3) != entry.name) continue;
        if (PdmColumn* column = FindColumn(entry, row.Text(4))) column->primary = true;
        key.emplace_back(row.Short(5), row.Text(4));
        entry.keyName = row.Text(6);
    }
    std::ranges::stable_sort(key, {}, &std::pair<int16_t, std::string>::first);
    entry.keyColumns.clear();
    for (auto& [sequence, column] : key) entry.keyColumns.push_back(std::move(column));
}

// A composite key's order is that of the table's primary-key index. The server's own index of the key has the key's
// order and becomes that index; where the server made none, the model makes one in the order of the key's rows.
void TakeKeyOrder(RevOdbcRun& run, RevTableEntry& entry) {
    if (entry.keyColumns.size() < 2) return;
    ObjList<PdmColumn> key;
    for (const std::string& name : entry.keyColumns) {
        PdmColumn* column = FindColumn(entry, name);
        if (!column) return;
        key.Append(*column);
    }
    // The drivers of SQLite and MariaDB number a key's columns in the table's order; the server's index of the key has
    // the key's own.
    const std::vector<PdmColumn*> columns = key.Pointers();
    for (PdmIndex& index : entry.table->Indexes()) {
        const bool named =
            index.Name() == RevTableCode(run.run, entry.keyName) || StrStartsWithNoCase(index.Name(), kSqliteOwnIndex);
        if (index.unique && named && std::ranges::is_permutation(index.Columns().Pointers(), columns)) {
            index.primary = true;
            return;
        }
    }
    if (columns != entry.table->PrimaryKey().Pointers()) PdmCreatePrimaryKeyIndex(*entry.table, key);
}

// The drivers of SQLite and MariaDB number a composite key's columns in the table's order. Where the indexes are not
// read, the server's index of the key is asked for the key's own order all the same.
void TakeKeyOrderOfItsIndex(RevOdbcRun& run, RevTableEntry& entry) {
    if (entry.keyColumns.size() < 2 || run.family != RevFamily::Generic) return;
    const std::optional<RevRows> rows = CalledRows(run, entry, RevCatalogCall::Statistics, kIndexesReader);
    if (!rows) return;
    std::vector<std::string> order;
    std::string_view ofIndex;
    const auto take = [&] {
        if (std::ranges::is_permutation(order, entry.keyColumns)) entry.keyColumns = order;
    };
    for (const RevRow& row : rows->rows) {
        const std::string_view name = row.Text(6);
        const bool own = name == entry.keyName || StrStartsWithNoCase(name, kSqliteOwnIndex);
        if (!own || row.IsNull(4) || row.Short(4) != 0 || row.Text(3) != entry.name) continue;
        if (name != ofIndex) {
            take();
            order.clear();
            ofIndex = name;
        }
        order.emplace_back(row.Text(9));
    }
    take();
}

struct TypSizes {
    int64_t length = 0;
    int32_t scale = 0;
};

constexpr int16_t kOdbcLongText = -1;
constexpr int16_t kOdbcLongBinary = -4;
constexpr int16_t kOdbcLongWideText = -10;
constexpr int16_t kOdbcFloat = 6;
constexpr int16_t kOdbcDouble = 8;
constexpr int16_t kOdbcDate = 9;
constexpr int16_t kOdbcTimestamp = 11;
constexpr int16_t kOdbc3Date = 91;
constexpr int16_t kOdbc3Timestamp = 93;
// The fraction of a second that the standard and the servers give a time or timestamp declared without one, and the
// most digits that ODBC carries of one: SQLite's driver reports a scale of 10 for every column.
constexpr int32_t kDefaultFraction = 6;
constexpr int32_t kMostFraction = 9;

bool IsApproximate(int16_t sqlType) {
    return sqlType >= kOdbcFloat && sqlType <= kOdbcDouble;
}

// The size of a long text or binary is the most that it holds.
bool IsLong(int16_t sqlType) {
    return sqlType == kOdbcLongText || sqlType == kOdbcLongBinary || sqlType == kOdbcLongWideText;
}

bool IsDateTime(int16_t sqlType) {
    return (sqlType >= kOdbcDate && sqlType <= kOdbcTimestamp) || (sqlType >= kOdbc3Date && sqlType <= kOdbc3Timestamp);
}

// PostgreSQL names an array by its element type after an underscore, where a script writes the element type and [],
// and a fixed-length text by its own name for the type that the type list calls char.
std::string ListedTypeName(const RevOdbcRun& run, std::string_view typeName) {
    if (run.Alias() != "POSTGRESQL") return std::string(typeName);
    if (typeName.size() > 1 && typeName.front() == '_') return StrCat(ListedTypeName(run, typeName.substr(1)), "[]");
    return typeName == "bpchar" ? "char" : std::string(typeName);
}

// The sizes that a type of the data source's list takes, as the server reports them. A size of a float is its
// precision in bits or digits, and that of a date and time its width as text; a time's fraction is its scale, where
// the type takes one. A type that the list lacks takes none, for no other type's rule says what its sizes are; the log
// says so, once a type.
TypSizes TakenSizes(RevOdbcRun& run, const PdmColumn& column, std::string_view typeName, TypSizes reported,
                    int16_t sqlType) {
    if (IsApproximate(sqlType) || IsLong(sqlType)) return {};
    // An array's sizes are its elements', which the server's own catalog gives.
    std::string listed = ListedTypeName(run, typeName);
    const bool array = listed.ends_with("[]");
    if (array) listed.resize(listed.size() - 2);
    const auto known =
        std::ranges::find_if(run.types, [&](const TypTypeInfo& type) { return StrEqualNoCase(type.name, listed); });
    if (known == run.types.end()) {
        // SQLite's INT and the like are known by their ODBC type, and take no size either.
        const bool plain = std::ranges::any_of(run.types, [&](const TypTypeInfo& type) {
            return type.sqlType == sqlType && !type.takesLength && !type.takesPrecision;
        });
        if (!plain && run.unlistedTypes.emplace(typeName).second) {
            const std::string path = StrCat(column.Table()->Name(), ".", column.Name());
            // PostgreSQL's own catalog may say what the type is, after the columns.
            if (run.Alias() == "POSTGRESQL") {
                run.unlistedLater.emplace_back(typeName, path);
            } else {
                VarSet("TYPE", typeName);
                VarSet("COLUMN", path);
                RevLog(run.run, text::kRevOdbcUnlistedType);
            }
        }
        return {};
    }
    if (array) return {};
    if (IsDateTime(sqlType)) {
        const bool fraction = reported.scale != kDefaultFraction && reported.scale <= kMostFraction;
        return {known->takesLength && fraction ? reported.scale : 0, 0};
    }
    return {known->takesLength ? reported.length : 0, known->takesPrecision ? reported.scale : 0};
}

}  // namespace

void RevLoadTypeInfo(RevOdbcRun& run) {
    run.types = TypReadOdbcTypeInfo(run.connection);
}

PdmColumn* RevAddColumn(RevOdbcRun& run, RevTableEntry& entry, std::string_view name) {
    PdmTable& table = *entry.table;
    PdmColumn& column = PdmCreateColumn(table);
    const std::string whole = RevModelText(run, name);
    const std::string_view cut = StrTruncate(whole, kMaxNameLength);
    ObjSetName(column, cut);
    ObjSetCode(column, RevUniqueCode(run.run, whole, RevColumnCode(run.run, cut), [&](std::string_view code) {
                   return table.FindColumn(code, &column) != nullptr;
               }));
    entry.columns.try_emplace(std::string(name), &column);
    if (std::string letters = RevLettersBeyondCodePage(run, name); !letters.empty()) {
        entry.renamedColumns.emplace_back(&column, std::move(letters));
    } else if (!run.connection.server.sessionCharset.empty() && name.find('?') != std::string_view::npos) {
        entry.renamedColumns.emplace_back(&column, std::string());
    }
    return &column;
}

void RevMapColumnType(RevOdbcRun& run, PdmColumn& column, std::string_view typeName, int64_t length, int32_t scale,
                      int16_t sqlType) {
    if (run.types.empty()) return;
    std::string text;
    if (typeName.find('(') != std::string_view::npos) {
        // Some drivers name the type as it was declared, sizes and all.
        const TypParts parts = TypParseTypeText(typeName);
        text = typeName;
        length = parts.length;
        scale = parts.precision;
    } else {
        // MariaDB's driver names an unsigned number by its type and the word after it, DECIMAL UNSIGNED, which its
        // list lacks: the sizes are the type's, and the word follows them, as in decimal(10,2) unsigned.
        std::string_view base = typeName;
        std::string_view range;
        if (const std::size_t blank = typeName.rfind(' ');
            blank != std::string_view::npos && StrEqualNoCase(typeName.substr(blank + 1), "unsigned")) {
            base = typeName.substr(0, blank);
            range = typeName.substr(blank);
        }
        const TypSizes sizes = TakenSizes(run, column, base, {length, scale}, sqlType);
        length = sizes.length;
        scale = sizes.scale;
        text = StrCat(RevTypeText(ListedTypeName(run, base), length, scale), range);
    }
    column.dataType = text;
    column.length = static_cast<int32_t>(length);
    column.precision = scale;
    std::string_view domainCode = text;
    if (StrStartsWithNoCase(domainCode, "T_")) domainCode.remove_prefix(2);
    for (PdmDomain& domain : MdlListOfClass<PdmDomain>(run.run.model)) {
        if (!StrEqualNoCase(domain.Code(), domainCode)) continue;
        column.domain = &domain;
        column.dataType = domain.dataType;
        column.length = domain.length;
        column.precision = domain.precision;
        break;
    }
}

bool RevReadOwnerColumns(RevOdbcRun& run, const OdbTableFilter& owner, const OdbTableFilter& asked, int& rows) {
    const OdbStatement columns = OdbColumns(run.connection, asked);
    if (!columns) {
        std::ignore = RevReportSqlError(run, kColumnsReader.select);
        return false;
    }
    TextColumns names(5);
    OdbText remarks(kRemarksColumn);
    // A driver of ODBC 3 gives each column's default; one of ODBC 2 has no such column.
    const bool defaults = OdbNumResultCols(columns) >= kDefaultColumn && RevReadsDriverDefaults(run);
    OdbText defaultValue(kRemarksColumn);
    OdbLong size, bufferLength;
    OdbShort sqlType, scale, nullable;
    std::vector<OdbText>& texts = names.texts;
    if (!RevBindColumns(run, columns, kColumnsReader,
                        {{1, texts[0]},
                         {2, texts[1]},
                         {3, texts[2]},
                         {4, texts[3]},
                         {5, sqlType},
                         {6, texts[4]},
                         {7, size},
                         {8, bufferLength},
                         {9, scale},
                         {11, nullable},
                         {12, remarks}}) ||
        (defaults && !RevBindColumns(run, columns, kColumnsReader, {{kDefaultColumn, defaultValue}}))) {
        return false;
    }
    return RevEachRow(run, columns, kColumnsReader, [&] {
        if (names[3].empty()) return false;
        ++rows;
        // The table's name is a pattern: a_b also gives the columns of axb.
        RevTableEntry* entry = EntryOfRow(run, names[0], names[1], names[2]);
        if (!entry || entry->owner != owner.owner || entry->qualifier != owner.qualifier) return true;
        if (!asked.table.empty() && entry->name != asked.table) return true;
        PdmColumn& column = *RevAddColumn(run, *entry, names[3]);
        column.label = RevRemarksLabel(run.run, RevModelText(run, remarks.View()), entry->name, names[3]);
        const int32_t length = size.ValueOrZero() != 0 ? size.ValueOrZero() : bufferLength.ValueOrZero();
        RevMapColumnType(run, column, names[4], length, scale.ValueOrZero(), sqlType.ValueOrZero());
        column.mandatory = !nullable.IsNull() && nullable.value == 0;
        if (defaults) RevTakeDriverDefault(run, column, *entry, defaultValue.View());
        return true;
    });
}

bool RevReadColumns(RevOdbcRun& run) {
    if (!OdbSupportsColumns(run.connection)) return true;
    std::vector<OdbTableFilter> owners;
    for (const RevTableEntry* entry : run.selected) {
        OdbTableFilter owner{.qualifier = entry->qualifier, .owner = entry->owner};
        const auto same = [&](const OdbTableFilter& other) {
            return other.qualifier == owner.qualifier && other.owner == owner.owner;
        };
        if (std::ranges::none_of(owners, same)) owners.push_back(std::move(owner));
    }
    bool complete = true;
    for (const OdbTableFilter& owner : owners) {
        // The driver's call for the whole owner would fail on a table that it could not list.
        const auto unlisted = [&](const RevTableEntry* entry) {
            return !entry->serverName.empty() && entry->owner == owner.owner && entry->qualifier == owner.qualifier;
        };
        if (std::ranges::any_of(run.selected, unlisted)) {
            complete = RevReadEachTablesColumns(run, owner) && complete;
            if (RevIsStopped(run)) return false;
            continue;
        }
        int rows = 0;
        bool read = RevReadOwnerColumns(run, owner, owner, rows);
        // MariaDB's driver finds a database too by its name in UTF-8.
        if (read && rows == 0 && !RevIsStopped(run)) {
            if (std::optional<OdbTableFilter> again = RevAskAgainInUtf8(run.connection, owner)) {
                read = RevReadOwnerColumns(run, owner, *again, rows);
            }
        }
        if (!read && rows == 0 && !RevIsStopped(run)) read = RevReadEachTablesColumns(run, owner);
        complete = read && complete;
        if (RevIsStopped(run)) return false;
    }
    return complete;
}

bool RevReadPrimaryKey(RevOdbcRun& run, RevTableEntry& entry, const OdbStatement& keys) {
    if (!keys) return RevReportSqlError(run, kPrimaryKeyReader.select) && false;
    RevProgressStep(run);
    const RevRows rows = RevFetchRows(run, keys, kPrimaryKeyReader, RevWidthOf(RevCatalogCall::PrimaryKeys));
    TakePrimaryKey(entry, rows);
    return rows.complete;
}

namespace {

// SQLite names the index of a UNIQUE in a table's list sqlite_autoindex_<table>_<n>, a name that it refuses in a
// script: beside the key's own, which no script names, such an index is named after its table, as an alternate key.
bool IsServersOwnIndex(const RevTableEntry& entry, std::span<const RevRow* const> rows) {
    if (!StrStartsWithNoCase(rows.front()->Text(6), kSqliteOwnIndex)) return false;
    std::vector<std::string_view> columns;
    for (const RevRow* row : rows) columns.push_back(row->Text(9));
    return !std::ranges::is_permutation(columns, entry.keyColumns);
}

PdmIndex& CreateIndex(RevOdbcRun& run, PdmTable& table, std::string_view catalogName, const RevRow& row,
                      bool serversOwn) {
    PdmIndex& index = PdmCreateIndex(table);
    const std::string_view number = catalogName.substr(catalogName.rfind('_') + 1);
    const std::string name =
        serversOwn ? StrCat("ak", number, "_", table.Name().view()) : RevModelText(run, catalogName);
    const std::string_view cut = StrTruncate(name, kMaxNameLength);
    // The database's names of indexes differ from its tables' and views' where they share them, but a cut one may not.
    const bool shared = run.run.definition.indexesShareTableNames;
    const PdmModel& model = run.run.model;
    const std::string code = RevUniqueCode(run.run, name, RevTableCode(run.run, cut), [&](std::string_view taken) {
        return table.FindIndex(taken, &index) != nullptr ||
               (shared && cut.size() < name.size() &&
                (MdlFindObjectByCode<PdmTable>(model, taken) || MdlFindObjectByCode<PdmView>(model, taken)));
    });
    ObjSetName(index, code);
    ObjSetCode(index, code);
    if (cut.size() < name.size()) {
        VarSet("NAME", name);
        VarSet("TABLE", table.Code().view());
        VarSet("CODE", code);
        RevLogLoss(run.run, text::kRevOdbcIndexNameCut);
    }
    if (serversOwn) {
        VarSet("NAME", catalogName);
        VarSet("TABLE", table.Code().view());
        VarSet("CODE", code);
        RevLog(run.run, text::kRevOdbcServersIndexName);
    }
    index.unique = !row.IsNull(4) && row.Short(4) == 0;
    index.cluster = run.run.definition.enableCluster && row.Short(7) == kClusteredIndex;
    VarSet("TABLE", table.Code().view());
    VarSet("INDEX", code);
    VarSet("UNIQUE", index.unique ? "Unique " : "");
    RevLog(run.run, text::kRevOdbcIndex);
    return index;
}

// One index from its rows. The catalog names an expression where a column would be: such an index is left out whole,
// for it would say another thing over its columns alone.
void TakeIndex(RevOdbcRun& run, RevTableEntry& entry, std::span<const RevRow* const> rows) {
    if (run.leftOutIndexes.contains(RevLeftOutIndexKey(entry.name, rows.front()->Text(6)))) return;
    std::vector<PdmColumn*> columns;
    for (const RevRow* row : rows) {
        PdmColumn* column = FindColumn(entry, row->Text(9));
        if (!column) {
            VarSet("TABLE", entry.table->Code().view());
            VarSet("INDEX", rows.front()->Text(6));
            RevLogLoss(run.run, text::kRevOdbcIndexWithoutColumns);
            return;
        }
        columns.push_back(column);
    }
    PdmIndex& index =
        CreateIndex(run, *entry.table, rows.front()->Text(6), *rows.front(), IsServersOwnIndex(entry, rows));
    for (std::size_t at = 0; at < columns.size(); ++at) {
        // Only "D" is descending: a null collation says nothing.
        PdmCreateIndexColumn(index, *columns[at]).ascending = rows[at]->Text(10) != "D";
    }
}

// SQLStatistics's rows, which come ordered by index and column position.
bool TakeIndexes(RevOdbcRun& run, RevTableEntry& entry, const RevRows& rows) {
    PdmTable& table = *entry.table;
    std::vector<const RevRow*> index;
    for (const RevRow& row : rows.rows) {
        const std::string_view name = row.Text(6);
        if (name.empty() || row.Short(7) == kTableStatistics || row.Text(3) != entry.name) continue;
        if (!index.empty() && index.front()->Text(6) != name) TakeIndex(run, entry, std::exchange(index, {}));
        index.push_back(&row);
    }
    if (!index.empty()) TakeIndex(run, entry, index);
    if (!rows.complete) return false;
    for (PdmIndex& index : table.Indexes()) {
        if (!RevReadIndexOptions(run, entry, index)) return false;
    }
    return true;
}

}  // namespace

bool RevReadIndexes(RevOdbcRun& run, RevTableEntry& entry, const OdbStatement& statistics) {
    if (!statistics) return RevReportSqlError(run, kIndexesReader.select) && false;
    return TakeIndexes(run, entry,
                       RevFetchRows(run, statistics, kIndexesReader, RevWidthOf(RevCatalogCall::Statistics)));
}

PdmIntegrityRule RevDeleteRule(int16_t odbcRule, bool isNull) {
    if (isNull) return PdmIntegrityRule::Restrict;
    if (odbcRule == kOdbcCascade) return PdmIntegrityRule::Cascade;
    return odbcRule == kOdbcSetNull ? PdmIntegrityRule::SetNull : PdmIntegrityRule::Restrict;
}

PdmIntegrityRule RevUpdateRule(int16_t odbcRule, bool isNull) {
    return !isNull && odbcRule == kOdbcCascade ? PdmIntegrityRule::Cascade : PdmIntegrityRule::Restrict;
}

namespace {

struct ForeignKeyRow {
    std::string parentQualifier, parentOwner, parentTable, parentColumn, childColumn, name;
    int16_t sequence = 0;
    int16_t updateRule = 0;
    int16_t deleteRule = 0;
    bool updateNull = true;
    bool deleteNull = true;
    PdmDeferral deferral = PdmDeferral::Immediate;
};

// ODBC 3 says whether the key's check waits for the commit; an older driver, or one that says nothing, checks at once.
PdmDeferral DeferralOf(const RevRow& row) {
    if (row.IsNull(14)) return PdmDeferral::Immediate;
    const int16_t deferrability = row.Short(14);
    return deferrability == kOdbcInitiallyDeferred    ? PdmDeferral::InitiallyDeferred
           : deferrability == kOdbcInitiallyImmediate ? PdmDeferral::Deferrable
                                                      : PdmDeferral::Immediate;
}

// What a reference does that the script of the model will not: RESTRICT where the server checks it otherwise than
// the model's rule, which is written as none; a check put off where the definition cannot write it.
void SayRulesNotKept(RevOdbcRun& run, const ForeignKeyRow& key) {
    const bool tellsApart = DdlTellsRestrictFromNoAction(run.run.definition);
    for (const auto& [rule, isNull, event] : {std::tuple{key.updateRule, key.updateNull, "ON UPDATE"},
                                              std::tuple{key.deleteRule, key.deleteNull, "ON DELETE"}}) {
        if (!tellsApart || isNull || rule != kOdbcRestrict) continue;
        VarSet("RULE", event);
        RevLogLoss(run.run, text::kRevOdbcRestrictNotKept);
    }
    if (key.deferral == PdmDeferral::Immediate || run.run.definition.enableDeferral) return;
    RevLogLoss(run.run, text::kRevOdbcDeferralNotWritten);
}

using ForeignKey = std::vector<ForeignKeyRow>;

// By name where the driver gives names; without, each first column begins a key.
std::vector<ForeignKey> GroupForeignKeys(std::vector<ForeignKeyRow> rows, bool named) {
    std::vector<ForeignKey> keys;
    std::map<std::string, std::size_t> byName;
    for (ForeignKeyRow& row : rows) {
        if (named && !row.name.empty()) {
            const auto [found, added] = byName.try_emplace(row.name, keys.size());
            if (added) keys.emplace_back();
            keys[found->second].push_back(std::move(row));
        } else if (row.sequence == 1 || keys.empty()) {
            keys.push_back({std::move(row)});
        } else {
            keys.back().push_back(std::move(row));
        }
    }
    for (ForeignKey& key : keys) {
        std::ranges::stable_sort(key, {}, &ForeignKeyRow::sequence);
    }
    // MariaDB's rows come in no fixed order of keys: named keys are taken by name, so that two runs build alike.
    if (named) std::ranges::stable_sort(keys, {}, [](const ForeignKey& key) { return key.front().name; });
    return keys;
}

using ColumnPairs = std::vector<std::pair<PdmColumn*, PdmColumn*>>;

// The parent and child column of each row. A key that names no parent column refers to the parent's primary key, as
// SQLite's driver gives it; one that names a column that was not read gives none.
ColumnPairs KeyColumns(const RevTableEntry& parent, const RevTableEntry& child, const ForeignKey& key) {
    std::vector<PdmColumn*> primary;
    for (PdmColumn& column : parent.table->PrimaryKey()) primary.push_back(&column);
    ColumnPairs pairs;
    for (std::size_t at = 0; at < key.size(); ++at) {
        const ForeignKeyRow& row = key[at];
        PdmColumn* parentColumn = !row.parentColumn.empty() ? FindColumn(parent, row.parentColumn)
                                  : at < primary.size()     ? primary[at]
                                                            : nullptr;
        PdmColumn* childColumn = FindColumn(child, row.childColumn);
        if (!parentColumn || !childColumn) return {};
        pairs.emplace_back(parentColumn, childColumn);
    }
    return pairs;
}

void BuildReference(RevOdbcRun& run, RevTableEntry& child, const ForeignKey& key) {
    const ForeignKeyRow& first = key.front();
    RevTableEntry* parent = EntryOfRow(run, first.parentQualifier, first.parentOwner, first.parentTable);
    if (!parent) return;
    // The log names the tables as the model does, in the program's code page.
    VarSet("PKTAB", parent->table->Name().view());
    VarSet("FKTAB", child.table->Name().view());
    const std::string name = RevModelText(run, first.name);
    const ColumnPairs pairs = KeyColumns(*parent, child, key);
    if (pairs.empty()) {
        VarSet("REFR", name);
        RevLogLoss(run.run, text::kRevOdbcReferenceWithoutColumns);
        return;
    }
    PdmReference& reference = PdmCreateReference(*parent->table, *child.table);
    ++run.counters.references;
    if (!name.empty()) {
        const std::string_view cut = StrTruncate(name, kMaxNameLength);
        ObjSetName(reference, cut);
        ObjSetCode(reference, RevUniqueCode(run.run, name, RevTableCode(run.run, cut), [&](std::string_view code) {
                       return MdlFindObjectByCode<PdmReference>(run.run.model, code, &reference) != nullptr;
                   }));
    }
    // SQLite's driver names no key: the log names the reference by the code that the model gave it.
    VarSet("REFR", name.empty() ? reference.Code().view() : std::string_view(name));
    RevLog(run.run, text::kRevOdbcReference);
    reference.updateRule = RevUpdateRule(first.updateRule, first.updateNull);
    reference.deleteRule = RevDeleteRule(first.deleteRule, first.deleteNull);
    reference.deferral = first.deferral;
    SayRulesNotKept(run, first);
    // A model's reference changes its children on update by cascade or not at all.
    if (!first.updateNull && (first.updateRule == kOdbcSetNull || first.updateRule == kOdbcSetDefault)) {
        VarSet("RULE", first.updateRule == kOdbcSetNull ? "set null" : "set default");
        RevLogLoss(run.run, text::kRevOdbcUpdateRuleRestricts);
    }
    // A key that refers to a unique key leaves the parent's own primary key as it is, and its columns as they are
    // where the parent has none.
    std::vector<PdmColumn*> parentColumns;
    for (const auto& each : pairs) parentColumns.push_back(each.first);
    const bool givesKey = parent->table->PrimaryKey().empty() && !RevIsUniqueKeyOf(*parent->table, parentColumns);
    for (const auto& [parentColumn, childColumn] : pairs) {
        if (givesKey) parentColumn->primary = true;
        childColumn->foreign = true;
        PdmCreateJoin(reference, PdmCreateColumnPair(*parentColumn, *childColumn));
    }
}

}  // namespace

bool RevReadTableForeignKeys(RevOdbcRun& run, RevTableEntry& entry) {
    std::optional<RevRows> rows = FetchedAhead(run, entry, RevCatalogCall::ForeignKeys);
    if (!rows) {
        if (RevIsStopped(run)) return false;
        rows = CalledRows(run, entry, RevCatalogCall::ForeignKeys, kForeignKeysReader);
        if (!rows) return false;
    }
    if (!rows->complete) return false;
    // The name is the twelfth column from ODBC 2 on; later versions add columns after it.
    const bool named = rows->width >= kForeignKeyNameColumn;
    std::vector<ForeignKeyRow> keys;
    for (const RevRow& row : rows->rows) {
        if (row.Text(7) != entry.name || row.Text(6) != entry.owner) continue;
        keys.push_back({.parentQualifier = std::string(row.Text(1)),
                        .parentOwner = std::string(row.Text(2)),
                        .parentTable = std::string(row.Text(3)),
                        .parentColumn = std::string(row.Text(4)),
                        .childColumn = std::string(row.Text(8)),
                        .name = std::string(row.Text(12)),
                        .sequence = row.Short(9),
                        .updateRule = row.Short(10),
                        .deleteRule = row.Short(11),
                        .updateNull = row.IsNull(10),
                        .deleteNull = row.IsNull(11),
                        .deferral = DeferralOf(row)});
    }
    for (const ForeignKey& key : GroupForeignKeys(std::move(keys), named)) BuildReference(run, entry, key);
    return true;
}

bool RevReadReferences(RevOdbcRun& run) {
    if (!run.options.foreignKeys) return true;
    for (PdmTable& table : MdlListOfClass<PdmTable>(run.run.model)) {
        ++run.counters.foreignKeyUnitsDone;
        if (RevTableEntry* entry = run.FindEntry(table)) std::ignore = RevReadTableForeignKeys(run, *entry);
        RevProgressStep(run);
        if (RevIsStopped(run)) return false;
    }
    return true;
}

// ---- The tables step

namespace {

bool ReadTableParts(RevOdbcRun& run, RevTableEntry& entry) {
    const bool oracle = run.family == RevFamily::Oracle;
    RevSayNameChanged(run, entry);
    if (oracle) std::ignore = RevOraReadColumns(run, entry);
    if (!oracle) RevSayKeysOutOfReach(run, entry);
    if (RevIsStopped(run)) return false;
    if (run.options.primaryKeys) {
        if (std::optional<RevRows> keys = FetchedAhead(run, entry, RevCatalogCall::PrimaryKeys)) {
            TakePrimaryKey(entry, *keys);
        } else if (oracle && !RevIsStopped(run)) {
            std::ignore = RevReadPrimaryKey(run, entry, RevOraSelectPrimaryKey(run, entry));
        } else if (!RevIsStopped(run) &&
                   (keys = CalledRows(run, entry, RevCatalogCall::PrimaryKeys, kPrimaryKeyReader))) {
            TakePrimaryKey(entry, *keys);
        }
        if (RevIsStopped(run)) return false;
    }
    if (oracle) {
        std::ignore = RevOraReadTableComment(run, entry);
    } else if (!entry.remarks.empty()) {
        entry.table->label = RevRemarksLabel(run.run, RevModelText(run, entry.remarks), entry.name, entry.name);
    }
    if (RevIsStopped(run) || !RevReadTableOptions(run, entry)) return false;
    if (run.options.indexes) {
        if (std::optional<RevRows> statistics = FetchedAhead(run, entry, RevCatalogCall::Statistics)) {
            std::ignore = TakeIndexes(run, entry, *statistics);
        } else if (oracle && !RevIsStopped(run)) {
            std::ignore = RevReadIndexes(run, entry, RevOraSelectIndexes(run, entry));
        } else if (!RevIsStopped(run) &&
                   (statistics = CalledRows(run, entry, RevCatalogCall::Statistics, kIndexesReader))) {
            std::ignore = TakeIndexes(run, entry, *statistics);
        }
    } else if (run.options.primaryKeys && !RevIsStopped(run)) {
        TakeKeyOrderOfItsIndex(run, entry);
    }
    TakeKeyOrder(run, entry);
    return !RevIsStopped(run);
}

}  // namespace

bool RevReadTables(RevOdbcRun& run) {
    for (RevTableEntry* entry : run.selected) CreateTable(run, *entry);
    run.Select(run.selected);
    if (run.family != RevFamily::Oracle) {
        std::ignore = RevReadColumns(run);
        if (!RevIsStopped(run)) RevReadServerTypes(run);
    }
    if (RevIsStopped(run)) return false;
    for (PdmTable& table : MdlListOfClass<PdmTable>(run.run.model)) {
        RevTableEntry* entry = run.FindEntry(table);
        if (!entry) continue;
        VarSet("TABLE", table.Name().view());
        RevLogHeading(run.run, text::kRevOdbcTable);
        if (run.family == RevFamily::Generic && StrEqualNoCase(entry->type, "VIEW")) {
            RevLogLoss(run.run, text::kRevOdbcViewAsTable);
        }
        if (!ReadTableParts(run, *entry)) return false;
        ++run.counters.tablesDone;
        RevProgressStep(run);
    }
    return true;
}

}  // namespace qv
