#include "engine/reverse/catalog/encodings.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/host.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/queries.h"
#include "engine/reverse/catalog/readers.h"

namespace qv {
namespace {

constexpr RevReader kServerColumnsReader{text::kRevSelectColumns, text::kRevFetchColumns};
constexpr std::size_t kNameCapacity = 128;

bool IsAscii(std::string_view text) {
    return std::ranges::none_of(text, [](char letter) { return static_cast<unsigned char>(letter) >= 0x80; });
}

bool GoesBeyondAscii(const OdbTableFilter& table) {
    return !IsAscii(table.qualifier) || !IsAscii(table.owner) || !IsAscii(table.table);
}

std::string FromDigits(std::string_view digits) {
    const Bytes bytes = StrHexToBytes(digits);
    return std::string(bytes.begin(), bytes.end());
}

std::string InCodePage(const std::string& utf8) {
    return OdbFromUtf8(utf8, SysCodePage().number).value_or(utf8);
}

}  // namespace

std::optional<OdbTableFilter> RevAskAgainInUtf8(const OdbConnection& session, const OdbTableFilter& table) {
    if (!StrEqualNoCase(session.server.sessionCharset, "latin1") || !GoesBeyondAscii(table)) return std::nullopt;
    std::optional<std::string> qualifier = OdbToUtf8(table.qualifier, 1252);
    std::optional<std::string> owner = OdbToUtf8(table.owner, 1252);
    std::optional<std::string> name = OdbToUtf8(table.table, 1252);
    if (!qualifier || !owner || !name) return std::nullopt;
    return OdbTableFilter{.qualifier = std::move(*qualifier), .owner = std::move(*owner), .table = std::move(*name)};
}

bool RevKeysOutOfReach(const OdbConnection& session, const OdbTableFilter& table) {
    return !session.server.sessionCharset.empty() && GoesBeyondAscii(table) && !RevAskAgainInUtf8(session, table);
}

std::string RevFromUtf8Digits(std::string_view digits) {
    return InCodePage(FromDigits(digits));
}

std::string RevLettersOfUtf8Digits(std::string_view digits) {
    return OdbLettersBeyondCodePage(FromDigits(digits), SysCodePage().number);
}

std::string RevLettersBeyondCodePage(const RevOdbcRun& run, std::string_view text) {
    if (!run.connection.server.sendsUtf8 || IsAscii(text)) return {};
    return OdbLettersBeyondCodePage(text, SysCodePage().number);
}

namespace {

// The query of one table of PostgreSQL's catalog, its schema and name as parameters; the name as the digits of its
// UTF-8 bytes, which the session can send whatever letters it has.
OdbStatement TableQuery(RevOdbcRun& run, const Text& query, const RevTableEntry& entry) {
    OdbText schema = RevParameter(entry.owner, kNameCapacity);
    const std::string name =
        entry.serverName.empty() ? OdbToUtf8(entry.name, SysCodePage().number).value_or(entry.name) : entry.serverName;
    const std::string digits = StrBytesToHex(StrAsBytes(name));
    OdbText table = RevParameter(digits, digits.size());
    return RevRunQuery(run, query, {&schema, &table}, kServerColumnsReader.select);
}

// The default in the program's code page, unless it lost letters to it.
void TakeDefault(RevOdbcRun& run, PdmColumn& column, const RevTableEntry& entry, std::string_view text,
                 std::string_view lettersBeyond) {
    if (lettersBeyond.empty()) return RevTakeCatalogDefault(run.run, column, entry.name, text);
    VarSet("COLUMN", StrCat(entry.table->Name(), ".", column.Name()));
    VarSet("LETTERS", lettersBeyond);
    RevLogLoss(run.run, text::kRevOdbcDefaultBeyondCodePage);
}

// The columns of one table from PostgreSQL's catalog, as the driver would have given them: the type by its name and
// sizes, which the type list then takes as it does the driver's; what the server's catalog says more of domains,
// enumerations, arrays and times is read after, for every table alike.
bool ReadServerCatalogColumns(RevOdbcRun& run, RevTableEntry& entry) {
    const OdbStatement statement = TableQuery(run, query::kPgTableColumns, entry);
    if (!statement) return false;
    const RevRows rows = RevFetchRows(run, statement, kServerColumnsReader, 6, true);
    if (!rows.complete) return false;
    for (const RevRow& row : rows.rows) {
        const std::string name = FromDigits(row.Text(2));
        PdmColumn& column = *RevAddColumn(run, entry, InCodePage(name));
        if (std::string letters = OdbLettersBeyondCodePage(name, SysCodePage().number); !letters.empty()) {
            entry.renamedColumns.emplace_back(&column, std::move(letters));
        }
        RevMapColumnType(run, column, StrCat(RevFromUtf8Digits(row.Text(3)), row.Text(4)), 0, 0, 0);
        column.mandatory = row.Short(5) == 0;
        if (const std::string text = FromDigits(row.Text(6)); !text.empty()) {
            TakeDefault(run, column, entry, InCodePage(text), OdbLettersBeyondCodePage(text, SysCodePage().number));
        }
    }
    return true;
}

// An index's or a reference's name that the program's code page changed.
void SayNameChanged(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call, std::string_view name,
                    std::string_view letters) {
    if (letters.empty()) return;
    VarSet("LETTERS", letters);
    if (call == RevCatalogCall::Statistics) {
        if (!run.options.indexes) return;  // Asked only for the order of the key.
        VarSet("INDEX", name);
        VarSet("TABLE", entry.table->Name().view());
        return RevLogLoss(run.run, text::kRevOdbcIndexNameBeyondCodePage);
    }
    VarSet("REFR", name);
    RevLogLoss(run.run, text::kRevOdbcReferenceNameBeyondCodePage);
}

}  // namespace

void RevTakeDriverDefault(RevOdbcRun& run, PdmColumn& column, const RevTableEntry& entry, std::string_view text) {
    TakeDefault(run, column, entry, RevModelText(run, text), RevLettersBeyondCodePage(run, text));
}

std::optional<RevRows> RevServerCatalogRows(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call) {
    // The query of each call, its columns that come as the digits of UTF-8 bytes, and the column of the name of the
    // index or reference, whose change is said (a key's is its index's).
    struct Stand {
        const Text* query;
        std::vector<int> names;
        int named;
    };
    const Stand stand = call == RevCatalogCall::PrimaryKeys  ? Stand{&query::kPgTablePrimaryKey, {3, 4, 6}, 0}
                        : call == RevCatalogCall::Statistics ? Stand{&query::kPgTableIndexes, {3, 6, 9}, 6}
                                                             : Stand{&query::kPgTableForeignKeys, {3, 4, 7, 8, 12}, 12};
    const OdbStatement statement = TableQuery(run, *stand.query, entry);
    if (!statement) return std::nullopt;
    RevRows rows = RevFetchRows(run, statement, kServerColumnsReader, RevWidthOf(call));
    std::set<std::string, std::less<>> said;
    for (RevRow& row : rows.rows) {
        for (const int column : stand.names) {
            if (row.IsNull(column)) continue;
            const std::string digits(row.Text(column));
            std::string& cell = *(row.cells[static_cast<std::size_t>(column - 1)] = RevFromUtf8Digits(digits));
            if (column == stand.named && !said.contains(cell)) {
                said.insert(cell);
                SayNameChanged(run, entry, call, cell, RevLettersOfUtf8Digits(digits));
            }
        }
    }
    return rows;
}

bool RevLoadServerTableList(RevOdbcRun& run, bool ctrlDown) {
    const OdbStatement statement = RevRunQuery(run, query::kPgTables, {}, text::kRevSelectTables);
    if (!statement) return false;
    const RevRows rows = RevFetchRows(run, statement, {text::kRevSelectTables, text::kRevFetchTables, true, false}, 4);
    if (!rows.complete) return false;
    for (const RevRow& row : rows.rows) {
        std::string utf8 = FromDigits(row.Text(3));
        std::string name = InCodePage(utf8);
        if (name.empty() || RevIsToolCatalogTable(name, ctrlDown)) continue;
        const bool beyond = !OdbLettersBeyondCodePage(utf8, SysCodePage().number).empty();
        run.unlistedTables = run.unlistedTables || beyond;
        run.entries.push_back({.qualifier = std::string(row.Text(1)),
                               .owner = std::string(row.Text(2)),
                               .name = std::move(name),
                               .type = std::string(row.Text(4)),
                               .fromServerCatalog = beyond,
                               .serverName = beyond ? std::move(utf8) : std::string()});
    }
    return true;
}

// A driver fails the call for a whole owner for one table whose columns it cannot send, such as PostgreSQL's for a
// column or type named beyond the session's encoding. Only that table's columns are then lost, and said at it, unless
// the server's own catalog can give them.
bool RevReadEachTablesColumns(RevOdbcRun& run, const OdbTableFilter& owner) {
    bool complete = true;
    for (RevTableEntry* entry : run.selected) {
        if (entry->owner != owner.owner || entry->qualifier != owner.qualifier) continue;
        if (!entry->serverName.empty()) {
            if (ReadServerCatalogColumns(run, *entry)) continue;
            if (RevIsStopped(run)) return false;
            complete = false;
            VarSet("TABLE", entry->table->Name().view());
            RevLogLoss(run.run, text::kRevOdbcColumnsUnread);
            continue;
        }
        int rows = 0;
        if (RevReadOwnerColumns(run, owner, {owner.qualifier, owner.owner, entry->name}, rows)) continue;
        if (RevIsStopped(run)) return false;
        VarSet("TABLE", entry->table->Name().view());
        if (rows == 0 && run.Alias() == "POSTGRESQL" && ReadServerCatalogColumns(run, *entry)) {
            entry->fromServerCatalog = true;
            RevLog(run.run, text::kRevOdbcColumnsFromServerCatalog);
            continue;
        }
        if (RevIsStopped(run)) return false;
        complete = false;
        RevLogLoss(run.run, text::kRevOdbcColumnsUnread);
    }
    return complete;
}

// A table whose parts the catalog calls cannot find is said once, at the table: its keys, and its columns too where
// its database's name is what they cannot find.
void RevSayKeysOutOfReach(RevOdbcRun& run, const RevTableEntry& entry) {
    const RevOdbcOptions& options = run.options;
    const OdbTableFilter owner{.qualifier = entry.qualifier, .owner = entry.owner};
    const bool columns = RevKeysOutOfReach(run.connection, owner);
    if (!columns && !(options.primaryKeys || options.indexes || options.foreignKeys)) return;
    const std::string& charset = run.connection.server.sessionCharset;
    const Text* said = columns ? &text::kRevOdbcTableOutOfReach : nullptr;
    if (!said && RevKeysOutOfReach(run.connection, {owner.qualifier, owner.owner, entry.name})) {
        said = &text::kRevOdbcKeysOutOfReach;
    } else if (!said && !charset.empty() && entry.name.find('?') != std::string::npos) {
        said = &text::kRevOdbcNameOutOfReach;
    }
    if (!said) return;
    VarSet("TABLE", entry.table->Name().view());
    VarSet("ENCODING", charset);
    RevLogLoss(run.run, *said);
}

// A driver that sends UTF-8 gives each letter that the program's code page lacks as a question mark, so the name of a
// table or column in the model is not the database's, and two such names may come to differ by a number alone.
void RevSayNameChanged(RevOdbcRun& run, const RevTableEntry& entry) {
    const std::string letters = entry.serverName.empty()
                                    ? RevLettersBeyondCodePage(run, entry.name)
                                    : OdbLettersBeyondCodePage(entry.serverName, SysCodePage().number);
    if (!letters.empty()) {
        VarSet("TABLE", entry.table->Name().view());
        VarSet("LETTERS", letters);
        RevLogLoss(run.run, text::kRevOdbcNameBeyondCodePage);
    }
    // Where the session's character set gave the question marks, which letters they were is not known.
    for (const auto& [column, letters] : entry.renamedColumns) {
        if (!column) continue;
        VarSet("COLUMN", StrCat(entry.table->Name(), ".", column->Name()));
        VarSet("LETTERS", letters);
        VarSet("ENCODING", run.connection.server.sessionCharset);
        RevLogLoss(run.run,
                   letters.empty() ? text::kRevOdbcColumnNameOutOfCharset : text::kRevOdbcColumnNameBeyondCodePage);
    }
}

}  // namespace qv
