// What PostgreSQL and MariaDB say of their columns, comments and indexes in their own catalogs, where the standard
// calls give too little for a script that the server takes again.
#include <algorithm>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/prefetch.h"
#include "engine/reverse/catalog/queries.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/reverse/sql/clauses.h"

namespace qv {
namespace {

constexpr RevReader kServerTypesReader{text::kRevSelectServerTypes, text::kRevFetchServerTypes};
constexpr int kWidestRow = 5;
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
void EachSchemaRow(RevOdbcRun& run, const Text& query, Take take) {
    std::vector<std::string> schemas;
    for (const RevTableEntry* entry : run.selected) {
        const std::string schema(SchemaOf(*entry));
        if (std::ranges::find(schemas, schema) == schemas.end()) schemas.push_back(schema);
    }
    for (const std::string& schema : schemas) {
        OdbText parameter = RevParameter(schema, kOwnerCapacity);
        const OdbStatement statement = RevRunQuery(run, query, {&parameter}, kServerTypesReader.select);
        if (!statement) {
            if (RevIsStopped(run)) return;
            continue;
        }
        const RevRows rows = RevFetchRows(run, statement, kServerTypesReader, kWidestRow);
        std::map<std::string, RevTableEntry*, std::less<>> entries;
        for (const RevRow& row : rows.rows) {
            auto [found, added] = entries.try_emplace(std::string(row.Text(1)));
            if (added) found->second = SelectedEntry(run, schema, row.Text(1));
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

// The driver gives an unbounded numeric sizes of its own, a time no fraction, and arrays and types of the database's
// own by name.
void TakePostgresType(RevOdbcRun& run, PdmColumn& column, const RevRow& row) {
    const std::string_view formatted = row.Text(3);
    const std::string_view kind = row.Text(4);
    const TypParts parts = TypParseTypeText(formatted);
    if (StrStartsWithNoCase(formatted, "time") && parts.length > 0 && !formatted.ends_with("[]")) {
        SetType(column, RevTypeText(column.dataType.view(), parts.length, 0), parts.length);
    } else if (formatted == "numeric") {
        SetType(column, formatted);
    } else if (formatted.ends_with("[]") && formatted.size() <= kMaxNameLength) {
        SetType(column, formatted);
    } else if (kind == "d" || kind == "e") {
        TellUnlisted(run, column, column.dataType.view());
    }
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

// The driver reports every column that fills itself in, by a default or a counter, as one that takes nulls; it gives
// an enumeration no values and a time no fraction.
void TakeMariaType(RevOdbcRun& run, PdmColumn& column, const RevRow& row) {
    column.mandatory = row.Text(4) == "NO";
    const std::string_view type = row.Text(3);
    const bool isEnum = StrStartsWithNoCase(type, "enum(");
    const bool isSet = StrStartsWithNoCase(type, "set(");
    if (isEnum || isSet) {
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
    if (StrFindNoCase(row.Text(5), "auto_increment") != std::string_view::npos) {
        VarSet("COLUMN", ColumnPath(column));
        RevLogLoss(run.run, text::kRevOdbcAutoIncrement);
    }
}

}  // namespace

std::string RevLeftOutIndexKey(std::string_view table, std::string_view index) {
    return StrCat(table, "\t", index);
}

void RevReadServerTypes(RevOdbcRun& run) {
    const bool postgres = run.Alias() == "POSTGRESQL";
    if (!postgres && run.Alias() != "MARIADB") return;
    EachSchemaRow(run, postgres ? query::kPgColumnTypes : query::kMariaColumnTypes,
                  [&](RevTableEntry& entry, const RevRow& row) {
                      PdmColumn* column = ColumnOf(entry, row.Text(2));
                      if (!column) return;
                      if (postgres) {
                          TakePostgresType(run, *column, row);
                      } else {
                          TakeMariaType(run, *column, row);
                      }
                  });
    if (postgres && !RevIsStopped(run)) {
        EachSchemaRow(run, query::kPgDescriptions, [&](RevTableEntry& entry, const RevRow& row) {
            if (row.Text(2).empty()) {
                entry.table->label = RevRemarksLabel(run.run, row.Text(3), entry.name, entry.name);
            } else if (PdmColumn* column = ColumnOf(entry, row.Text(2))) {
                column->label = RevRemarksLabel(run.run, row.Text(3), entry.name, row.Text(2));
            }
        });
    }
    if (!run.options.indexes || RevIsStopped(run)) return;
    EachSchemaRow(run, postgres ? query::kPgPartialIndexes : query::kMariaTextIndexes,
                  [&](RevTableEntry& entry, const RevRow& row) {
                      VarSet("TABLE", entry.table->Code().view());
                      VarSet("INDEX", row.Text(2));
                      if (postgres) {
                          RevLogLoss(run.run, text::kRevOdbcPartialIndex);
                          return;
                      }
                      VarSet("KIND", row.Text(3));
                      RevLogLoss(run.run, text::kRevOdbcTextIndex);
                      run.leftOutIndexes.insert(RevLeftOutIndexKey(entry.name, row.Text(2)));
                  });
}

}  // namespace qv
