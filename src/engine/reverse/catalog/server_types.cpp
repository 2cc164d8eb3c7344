// What PostgreSQL and MariaDB say of their columns, comments and indexes in their own catalogs, where the standard
// calls give too little for a script that the server takes again.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/host.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/encodings.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/queries.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/reverse/sql/check_text.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

constexpr RevReader kServerTypesReader{text::kRevSelectServerTypes, text::kRevFetchServerTypes};
constexpr int kWidestRow = 6;
constexpr std::size_t kOwnerCapacity = 128;

// The schema that names a selected table: PostgreSQL's owner, MariaDB's qualifier.
std::string_view SchemaOf(const RevTableEntry& entry) {
    return entry.owner.empty() ? std::string_view(entry.qualifier) : std::string_view(entry.owner);
}

RevTableEntry* SelectedEntry(const RevOdbcRun& run, std::string_view schema, std::string_view table) {
    RevTableEntry* entry = run.FindEntry(schema, table);
    if (!entry) entry = run.FindEntry(schema, "", table);
    return entry && entry->table ? entry : nullptr;
}

// Each row of the query for each schema of the selected tables, with the entry of the table that its first cell names.
template <typename Take>
void EachSchemaRow(RevOdbcRun& run, const Text& query, Take take, bool wholeLast = false, int schemaParameters = 1) {
    // PostgreSQL's table names come as the digits of their UTF-8 bytes.
    const bool postgres = run.Alias() == "POSTGRESQL";
    std::vector<std::string> schemas;
    for (const RevTableEntry* entry : run.selected) {
        const std::string schema(SchemaOf(*entry));
        if (std::ranges::find(schemas, schema) == schemas.end()) schemas.push_back(schema);
    }
    for (const std::string& schema : schemas) {
        OdbText parameter = RevParameter(schema, kOwnerCapacity);
        const OdbStatement statement =
            RevRunQuery(run, query, std::vector<OdbText*>(static_cast<std::size_t>(schemaParameters), &parameter),
                        kServerTypesReader.select);
        if (!statement) {
            if (RevIsStopped(run)) return;
            continue;
        }
        const RevRows rows = RevFetchRows(run, statement, kServerTypesReader, kWidestRow, wholeLast);
        std::map<std::string, RevTableEntry*, std::less<>> entries;
        for (const RevRow& row : rows.rows) {
            auto [found, added] = entries.try_emplace(std::string(row.Text(1)));
            if (added) {
                const std::string table = postgres ? RevFromUtf8Digits(row.Text(1)) : std::string(row.Text(1));
                found->second = SelectedEntry(run, schema, table);
            }
            if (found->second) take(*found->second, row);
        }
        if (RevIsStopped(run)) return;
    }
}

PdmColumn* ColumnOf(const RevTableEntry& entry, std::string_view name) {
    const auto found = entry.columns.find(name);
    return found == entry.columns.end() ? nullptr : found->second.Get();
}

void SetType(PdmColumn& column, std::string_view type, int32_t length = 0) {
    column.dataType = type;
    column.length = length;
    column.precision = 0;
}

std::string ColumnPath(const PdmColumn& column) {
    return StrCat(column.Table()->Name(), ".", column.Name());
}

void TellUnlisted(RevOdbcRun& run, const PdmColumn& column, std::string_view type) {
    if (!run.unlistedTypes.emplace(type).second) return;
    VarSet("TYPE", type);
    VarSet("COLUMN", ColumnPath(column));
    RevLog(run.run, text::kRevOdbcUnlistedType);
}

// An enumeration whose values the code page cannot hold becomes a text that takes any of them.
void KeepWithoutValues(RevOdbcRun& run, PdmColumn& column, std::string_view type, std::string_view kept,
                       std::string_view lettersBeyond) {
    VarSet("TYPE", type);
    VarSet("COLUMN", ColumnPath(column));
    VarSet("KEPT", kept);
    VarSet("LETTERS", lettersBeyond);
    RevLogLoss(run.run, text::kRevOdbcEnumValuesBeyondCodePage);
    SetType(column, kept, TypParseTypeText(kept).length);
}

// An enumeration of PostgreSQL's own becomes a text wide enough for its values, which become the column's list.
void TakeEnumType(RevOdbcRun& run, PdmColumn& column, std::string_view labels, std::string_view lettersBeyond) {
    const std::string kept = DdlValueListAsText(StrCat("enum(", labels, ")"));
    if (kept.empty()) return;
    // Its values would be question marks in the model, and the column would refuse the rows that hold them.
    if (!lettersBeyond.empty()) return KeepWithoutValues(run, column, column.dataType.view(), kept, lettersBeyond);
    RevCheckValues values;
    DdlCursor rest = labels;
    for (std::string_view token = rest.TakeToken(); !token.empty(); token = rest.TakeToken()) {
        if (token != ",") values.values.push_back(DdlUnquote(token));
    }
    VarSet("TYPE", column.dataType.view());
    VarSet("COLUMN", ColumnPath(column));
    VarSet("KEPT", kept);
    RevLogLoss(run.run, text::kRevOdbcEnumType);
    SetType(column, kept, TypParseTypeText(kept).length);
    RevApplyCheckValues(values, column.EditChecks());
}

// A domain of PostgreSQL's own becomes its base type, with the bounds and values of its checks.
void TakeDomainType(RevOdbcRun& run, PdmColumn& column, std::string_view base, std::string_view checks,
                    std::string_view lettersBeyond) {
    if (base.empty() || base.size() > kMaxNameLength) return;
    const std::string type(column.dataType.view());
    VarSet("TYPE", type);
    VarSet("COLUMN", ColumnPath(column));
    VarSet("KEPT", base);
    RevLogLoss(run.run, text::kRevOdbcDomainType);
    const TypParts parts = TypParseTypeText(base);
    SetType(column, base, parts.length);
    column.precision = parts.precision;
    if (checks.empty()) return;
    // Its letters would be question marks in the model, and the column would refuse what the domain takes.
    if (!lettersBeyond.empty()) {
        VarSet("TYPE", type);
        VarSet("COLUMN", ColumnPath(column));
        VarSet("LETTERS", lettersBeyond);
        RevLogLoss(run.run, text::kRevOdbcDomainCheckBeyondCodePage);
        return;
    }
    if (!RevCheckTextIsWhole(checks)) {
        VarSet("TYPE", type);
        VarSet("CHECK", checks);
        RevLogLoss(run.run, text::kRevOdbcDomainCheckLeftOut);
        return;
    }
    RevCheckValues values;
    RevParseCheckText(checks, values);
    RevApplyCheckValues(values, column.EditChecks());
}

// An enumeration's values, or a domain's base type and checks, by the type's oid, and the letters of those that the
// program's code page cannot hold.
struct PgOwnType {
    std::string base;
    std::string more;
    std::string lettersBeyond;
};
using PgOwnTypes = std::map<std::string, PgOwnType, std::less<>>;

PgOwnTypes ReadPgOwnTypes(RevOdbcRun& run) {
    PgOwnTypes types;
    const OdbStatement statement = RevRunQuery(run, query::kPgOwnTypes, {}, kServerTypesReader.select);
    if (!statement) return types;
    for (const RevRow& row : RevFetchRows(run, statement, kServerTypesReader, 3, true).rows) {
        const Bytes more = StrHexToBytes(row.Text(3));
        types.try_emplace(
            std::string(row.Text(1)),
            PgOwnType{RevFromUtf8Digits(row.Text(2)), RevFromUtf8Digits(row.Text(3)),
                      OdbLettersBeyondCodePage(std::string(more.begin(), more.end()), SysCodePage().number)});
    }
    return types;
}

// The driver gives an unbounded numeric sizes of its own, a time no fraction, a long text no length, no identity, and
// arrays and types of the database's own by name. True for a type of the database's own that the column now holds as a
// model can.
bool TakePostgresType(RevOdbcRun& run, PdmColumn& column, const RevRow& row, const PgOwnTypes& ownTypes) {
    const std::string whole = RevFromUtf8Digits(row.Text(3));
    const std::string_view formatted = whole;
    const std::string_view kind = row.Text(4);
    const auto own = ownTypes.find(row.Text(5));
    const TypParts parts = TypParseTypeText(formatted);
    if (!row.Text(6).empty()) {
        VarSet("COLUMN", ColumnPath(column));
        RevLogLoss(run.run, text::kRevOdbcAutoIncrement);
    }
    const bool sized = StrStartsWithNoCase(formatted, "character") || StrStartsWithNoCase(formatted, "time");
    if (sized && parts.length > 0 && !formatted.ends_with("[]")) {
        SetType(column, RevTypeText(column.dataType.view(), parts.length, 0), parts.length);
    } else if (formatted == "numeric") {
        SetType(column, formatted);
    } else if (formatted.ends_with("[]") && formatted.size() <= kMaxNameLength) {
        SetType(column, formatted);
    } else if (kind == "e" && own != ownTypes.end()) {
        TakeEnumType(run, column, own->second.more, own->second.lettersBeyond);
        return true;
    } else if (kind == "d" && own != ownTypes.end() && !own->second.base.empty()) {
        TakeDomainType(run, column, own->second.base, own->second.more, own->second.lettersBeyond);
        return true;
    } else if (kind == "d" || kind == "e") {
        TellUnlisted(run, column, column.dataType.view());
    }
    return false;
}

// An enumeration or a set that is too long for a type text becomes a text column that holds any of its values.
void TakeLongValueType(RevOdbcRun& run, PdmColumn& column, std::string_view type) {
    const std::string kept = DdlValueListAsText(type);
    VarSet("COLUMN", ColumnPath(column));
    VarSet("TYPE", type);
    VarSet("KEPT", kept);
    RevLogLoss(run.run, text::kRevOdbcLongEnum);
    SetType(column, kept, TypParseTypeText(kept).length);
}

// What MariaDB says that a column does by itself beside its default: count, take the time of each update, or be
// computed.
void TellMariaExtra(RevOdbcRun& run, const PdmColumn& column, std::string_view extra) {
    VarSet("COLUMN", ColumnPath(column));
    if (StrFindNoCase(extra, "auto_increment") != std::string_view::npos) {
        RevLogLoss(run.run, text::kRevOdbcAutoIncrement);
    }
    if (const std::size_t at = StrFindNoCase(extra, "on update "); at != std::string_view::npos) {
        VarSet("CLAUSE", StrTrim(extra.substr(at + 10)));
        RevLogLoss(run.run, text::kRevOdbcOnUpdate);
    }
    if (StrFindNoCase(extra, "generated") != std::string_view::npos) {
        VarSet("CLAUSE", extra);
        RevLogLoss(run.run, text::kRevOdbcComputedColumn);
    }
}

// The driver reports every column that fills itself in, by a default or a counter, as one that takes nulls; it gives
// an enumeration no values, a time no fraction and a tinyint(1) no width.
void TakeMariaType(RevOdbcRun& run, PdmColumn& column, const RevRow& row) {
    column.mandatory = row.Text(3) == "NO";
    const std::string whole = RevModelText(run, row.Text(5));
    const std::string_view type = whole;
    const bool isEnum = StrStartsWithNoCase(type, "enum(");
    const bool isSet = StrStartsWithNoCase(type, "set(");
    if (const std::string letters = RevLettersBeyondCodePage(run, row.Text(5)); (isEnum || isSet) && !letters.empty()) {
        KeepWithoutValues(run, column, type, DdlValueListAsText(type), letters);
    } else if (isEnum || isSet) {
        const std::size_t open = type.find('(');
        if (type.size() <= kMaxNameLength && type.ends_with(')')) {
            SetType(column, StrCat(StrToUpper(type.substr(0, open)), type.substr(open)));
        } else {
            TakeLongValueType(run, column, type);
        }
    } else if (const TypParts parts = TypParseTypeText(type);
               parts.length > 0 && (StrStartsWithNoCase(type, "datetime(") || StrStartsWithNoCase(type, "timestamp(") ||
                                    StrStartsWithNoCase(type, "time("))) {
        SetType(column, RevTypeText(column.dataType.view(), parts.length, 0), parts.length);
    }
    if (StrEqualNoCase(type, "tinyint(1)")) SetType(column, "TINYINT(1)", 1);
    TellMariaExtra(run, column, row.Text(4));
}

}  // namespace

std::string RevLeftOutIndexKey(std::string_view table, std::string_view index) {
    return StrCat(table, "\t", index);
}

namespace {

// Each selected table's defaults from SQLite's own catalog, in the place of those that its driver gives.
void ReadSqliteDefaults(RevOdbcRun& run) {
    for (RevTableEntry* entry : run.selected) {
        OdbText parameter = RevParameter(entry->name, kOwnerCapacity);
        const OdbStatement statement =
            RevRunQuery(run, query::kSqliteColumnDefaults, {&parameter}, kServerTypesReader.select);
        if (!statement) {
            if (RevIsStopped(run)) return;
            continue;
        }
        for (const RevRow& row : RevFetchRows(run, statement, kServerTypesReader, 2, true).rows) {
            PdmColumn* column = ColumnOf(*entry, row.Text(1));
            if (!column || row.Text(2).empty()) continue;
            RevTakeDriverDefault(run, *column, *entry, row.Text(2));
        }
        if (RevIsStopped(run)) return;
    }
}

// What SQLite's driver does not say of the selected tables, from SQLite's own catalog: a row for each thing to say,
// its table's name first, and the text that says it.
void SaySqliteRows(RevOdbcRun& run, const Text& query, int32_t cells, const Text& said) {
    const OdbStatement statement = RevRunQuery(run, query, {}, kServerTypesReader.select);
    if (!statement) return;
    for (const RevRow& row : RevFetchRows(run, statement, kServerTypesReader, cells, true).rows) {
        const auto selected = std::ranges::find(run.selected, row.Text(1), &RevTableEntry::name);
        if (selected == run.selected.end()) continue;
        VarSet("TABLE", (*selected)->table->Name());
        if (cells > 1) VarSet("INDEX", row.Text(2));
        RevLogLoss(run.run, said);
    }
}

// SQLite's driver gives no reference's deferrability, and its own catalog only the statement: each selected table
// that may put a check off is said. Nor does it give an index's condition (the index is kept over every row), or any
// check.
void SaySqliteCatalog(RevOdbcRun& run) {
    if (run.options.foreignKeys && !RevIsStopped(run)) {
        SaySqliteRows(run, query::kSqliteDeferringTables, 1, text::kRevOdbcSqliteDeferralUnread);
    }
    if (run.options.indexes && !RevIsStopped(run)) {
        SaySqliteRows(run, query::kSqlitePartialIndexes, 2, text::kRevOdbcPartialIndex);
    }
    if (!RevIsStopped(run)) SaySqliteRows(run, query::kSqliteCheckingTables, 1, text::kRevOdbcSqliteChecksUnread);
}

// The standard calls give no check of a table; nor does a reading through them of these servers take any. Each is
// said.
void SayChecks(RevOdbcRun& run, bool postgres) {
    EachSchemaRow(
        run, postgres ? query::kPgTableChecks : query::kMariaTableChecks,
        [&](RevTableEntry& entry, const RevRow& row) {
            VarSet("TABLE", entry.table->Name());
            VarSet("NAME", postgres ? RevFromUtf8Digits(row.Text(2)) : std::string(row.Text(2)));
            VarSet("CHECK", postgres ? RevFromUtf8Digits(row.Text(3)) : RevModelText(run, row.Text(3)));
            RevLogLoss(run.run, text::kRevOdbcCheckUnread);
        },
        true);
}

// The driver gives no table's options: its engine and character set are read for the whole schema at once, where a
// table made again would take the server's.
void ReadMariaTableOptions(RevOdbcRun& run) {
    EachSchemaRow(
        run, query::kMariaTableOptions,
        [&](RevTableEntry& entry, const RevRow& row) {
            entry.table->options = OptParseOptionText(run.run.definition.tableOptions.optionTemplate,
                                                      RevModelText(run, row.Text(2)), true);
        },
        true);
}

// A column's collation decides which of its values are equal: one of its own is said, for the column made again takes
// its table's.
void SayMariaCollations(RevOdbcRun& run) {
    EachSchemaRow(run, query::kMariaOwnCollations, [&](RevTableEntry& entry, const RevRow& row) {
        if (PdmColumn* column = ColumnOf(entry, row.Text(2))) {
            VarSet("COLUMN", ColumnPath(*column));
            VarSet("COLLATION", row.Text(3));
            RevLogLoss(run.run, text::kRevOdbcOwnCollation);
        }
    });
}

}  // namespace

bool RevReadsDriverDefaults(const RevOdbcRun& run) {
    return run.Alias() != "SQLITE";
}

void RevReadServerTypes(RevOdbcRun& run) {
    if (run.Alias() == "SQLITE") {
        ReadSqliteDefaults(run);
        SaySqliteCatalog(run);
        return;
    }
    const bool postgres = run.Alias() == "POSTGRESQL";
    if (!postgres && run.Alias() != "MARIADB") return;
    std::set<std::string, std::less<>> ownTypes;
    std::vector<std::pair<PdmColumn*, RevRow>> pgColumns;
    EachSchemaRow(
        run, postgres ? query::kPgColumnTypes : query::kMariaColumnTypes,
        [&](RevTableEntry& entry, const RevRow& row) {
            PdmColumn* column = ColumnOf(entry, postgres ? RevFromUtf8Digits(row.Text(2)) : std::string(row.Text(2)));
            if (!column) return;
            if (!postgres) return TakeMariaType(run, *column, row);
            pgColumns.emplace_back(column, row);
        },
        !postgres);
    const bool anyOwn = std::ranges::any_of(
        pgColumns, [](const auto& column) { return column.second.Text(4) == "d" || column.second.Text(4) == "e"; });
    const PgOwnTypes pgTypes = anyOwn && !RevIsStopped(run) ? ReadPgOwnTypes(run) : PgOwnTypes();
    for (const auto& [column, row] : pgColumns) {
        const std::string type(column->dataType.view());
        if (TakePostgresType(run, *column, row, pgTypes)) ownTypes.insert(type);
    }
    // The types that the driver does not list, but for those that the server's catalog has now said more of.
    for (const auto& [type, column] : std::exchange(run.unlistedLater, {})) {
        if (ownTypes.contains(type)) continue;
        VarSet("TYPE", type);
        VarSet("COLUMN", column);
        RevLog(run.run, text::kRevOdbcUnlistedType);
    }
    if (postgres && !RevIsStopped(run)) {
        EachSchemaRow(
            run, query::kPgDescriptions,
            [&](RevTableEntry& entry, const RevRow& row) {
                const std::string name = RevFromUtf8Digits(row.Text(2));
                const std::string remarks = RevFromUtf8Digits(row.Text(3));
                PdmColumn* column = name.empty() ? nullptr : ColumnOf(entry, name);
                if (!name.empty() && !column) return;
                if (const std::string letters = RevLettersOfUtf8Digits(row.Text(3)); !letters.empty()) {
                    VarSet("NAME", column ? ColumnPath(*column) : std::string(entry.table->Name().view()));
                    VarSet("LETTERS", letters);
                    RevLogLoss(run.run, text::kRevOdbcCommentBeyondCodePage);
                }
                if (!column) {
                    entry.table->label = RevRemarksLabel(run.run, remarks, entry.name, entry.name);
                } else {
                    column->label = RevRemarksLabel(run.run, remarks, entry.name, name);
                }
            },
            true);
        EachSchemaRow(
            run, query::kPgTableTies,
            [&](RevTableEntry& entry, const RevRow& row) {
                VarSet("CLAUSE", row.Text(2));
                VarSet("TABLE", entry.table->Name());
                RevLogLoss(run.run, text::kRevOdbcTableClause);
            },
            false, 2);
    }
    if (RevIsStopped(run)) return;
    SayChecks(run, postgres);
    if (!postgres && run.options.options && !RevIsStopped(run)) ReadMariaTableOptions(run);
    if (!postgres && !RevIsStopped(run)) SayMariaCollations(run);
    if (!run.options.indexes || RevIsStopped(run)) return;
    EachSchemaRow(run, postgres ? query::kPgPartialIndexes : query::kMariaTextIndexes,
                  [&](RevTableEntry& entry, const RevRow& row) {
                      const std::string index = postgres ? RevFromUtf8Digits(row.Text(2)) : std::string(row.Text(2));
                      VarSet("TABLE", entry.table->Code().view());
                      VarSet("INDEX", index);
                      // Another method than btree is left out, for the columns of a gin or gist index would be
                      // refused by a btree one; a condition alone is said and the index kept over every row.
                      if (postgres && row.Text(3) == "btree") {
                          if (row.Text(4) == "where") return RevLogLoss(run.run, text::kRevOdbcPartialIndex);
                          VarSet("CLAUSE", row.Text(4) == "class" ? "an operator class of its own"
                                                                  : "NULLS FIRST or LAST where its order puts them "
                                                                    "otherwise");
                          return RevLogLoss(run.run, text::kRevOdbcIndexClause);
                      }
                      VarSet("KIND", row.Text(3));
                      RevLogLoss(run.run, text::kRevOdbcTextIndex);
                      run.leftOutIndexes.insert(RevLeftOutIndexKey(entry.name, index));
                  });
}

}  // namespace qv

// ---- Views

namespace qv {
namespace {

constexpr RevReader kViewsReader{text::kRevSelectViews, text::kRevFetchViews};

const Text* ViewsQueryOf(std::string_view alias) {
    if (alias == "POSTGRESQL") return &query::kPgViews;
    if (alias == "MARIADB") return &query::kMariaViews;
    return alias == "SQLITE" ? &query::kSqliteViews : nullptr;
}

// What follows the AS of SQLite's CREATE VIEW statement, which its catalog keeps as written.
std::string_view SqliteViewQuery(std::string_view text) {
    DdlCursor rest = text;
    if (!rest.TakeKeyword("create")) return text;
    if (!rest.TakeKeyword("temporary")) std::ignore = rest.TakeKeyword("temp");
    if (!rest.TakeKeyword("view")) return text;
    std::ignore = rest.TakeWords("if not exists");
    std::ignore = rest.TakeToken();
    std::ignore = rest.TakeGroup();
    return rest.TakeKeyword("as") ? StrTrim(rest) : text;
}

// MariaDB names every table and column of a view's query with its schema, which a script for another schema must not
// say: `test`.`t`.`a` is `t`.`a`. Literals stay as they are.
std::string WithoutSchema(std::string_view text, std::string_view schema) {
    const std::string name = StrCat("`", schema, "`");
    std::string kept;
    kept.reserve(text.size());
    bool qualifies = false;  // The last piece was the schema's name, before a dot.
    for (DbmPieceWalk walk(DbmDialectOfAlias("MARIADB"), text); const std::optional<DbmPiece> piece = walk.Next();) {
        std::string_view part = piece->text;
        if (std::exchange(qualifies, false)) part.remove_prefix(1);
        qualifies = !schema.empty() && piece->span == DbmSpan::Name && part == name &&
                    text.substr(walk.Position()).starts_with('.');
        if (!qualifies) kept += part;
    }
    return kept;
}

// The query as a view of the model keeps it: PostgreSQL ends its own with a semicolon.
std::string ViewQuery(const RevOdbcRun& run, std::string_view text, std::string_view schema) {
    if (run.Alias() == "SQLITE") return std::string(SqliteViewQuery(text));
    if (run.Alias() == "MARIADB") {
        // The server gives a query back with its own escapes, 'it\'s', whatever mode made the view; the model keeps
        // it as the standard mode reads it.
        const DbmDialect& own = DbmDialectOfAlias("MARIADB");
        return DbmFragmentInDialect(WithoutSchema(StrTrim(text), schema), own, DbmStandardDialect(own));
    }
    std::string_view query = StrTrim(text);
    while (query.ends_with(';')) query = StrTrim(query.substr(0, query.size() - 1));
    return std::string(query);
}

// What of a PostgreSQL view's name and query the program's code page changed.
void SayViewLetters(RevOdbcRun& run, const PdmView& view, const RevRow& row) {
    VarSet("VIEW", view.Code().view());
    if (const std::string letters = RevLettersOfUtf8Digits(row.Text(1)); !letters.empty()) {
        VarSet("LETTERS", letters);
        RevLogLoss(run.run, text::kRevOdbcViewNameBeyondCodePage);
    }
    if (const std::string letters = RevLettersOfUtf8Digits(row.Text(3)); !letters.empty()) {
        VarSet("LETTERS", letters);
        RevLogLoss(run.run, text::kRevOdbcViewQueryBeyondCodePage);
    }
}

}  // namespace

bool RevReadsServerViews(const RevOdbcRun& run) {
    return ViewsQueryOf(run.Alias()) != nullptr;
}

bool RevReadServerViews(RevOdbcRun& run) {
    const Text* query = ViewsQueryOf(run.Alias());
    if (!query) return true;
    RevLogHeading(run.run, text::kRevOdbcViews);
    // Every view of the schemas asked for, and those chosen in the list of tables. The empty schema is the current one.
    const bool sqlite = run.Alias() == "SQLITE";
    const bool postgres = run.Alias() == "POSTGRESQL";
    std::vector<std::string> schemas;
    std::set<std::string, std::less<>> whole;
    std::set<std::pair<std::string, std::string>> chosen;
    const auto addSchema = [&](std::string_view schema) {
        if (std::ranges::find(schemas, schema) == schemas.end()) schemas.emplace_back(schema);
    };
    if (run.options.views) {
        const std::string& schema = run.Alias() == "MARIADB" ? run.options.qualifier : run.options.owner;
        addSchema(schema);
        whole.insert(schema);
    }
    for (const RevTableEntry* entry : run.selectedViews) {
        addSchema(SchemaOf(*entry));
        chosen.emplace(sqlite ? std::string_view() : SchemaOf(*entry), entry->name);
    }
    for (const std::string& schema : sqlite ? std::vector<std::string>{""} : schemas) {
        OdbText parameter = RevParameter(schema, kOwnerCapacity);
        const OdbStatement statement = RevRunQuery(
            run, *query, sqlite ? std::vector<OdbText*>{} : std::vector<OdbText*>{&parameter}, kViewsReader.select);
        if (!statement) {
            if (RevIsStopped(run)) return false;
            continue;
        }
        const bool all = sqlite ? !whole.empty() : whole.contains(schema);
        for (const RevRow& row : RevFetchRows(run, statement, kViewsReader, 3, true).rows) {
            const std::string name = postgres ? RevFromUtf8Digits(row.Text(1)) : std::string(row.Text(1));
            if (!all && !chosen.contains({schema, name})) continue;
            if (!postgres) {
                std::ignore = RevAddView(run, RevModelText(run, name),
                                         RevModelText(run, ViewQuery(run, row.Text(3), row.Text(2))));
            } else if (PdmView* view =
                           RevAddView(run, name, ViewQuery(run, RevFromUtf8Digits(row.Text(3)), row.Text(2)))) {
                SayViewLetters(run, *view, row);
            }
            ++run.counters.views;
            RevProgressStep(run);
        }
        if (RevIsStopped(run)) return false;
    }
    return true;
}

}  // namespace qv
