/*
 * Reads, compares, inserts and deletes the rows of five catalogue tables through ODBC. Column
 * tables pair each SQL column name with a function that gives the matching cell of a row, and from
 * them come the statement texts, the bindings, the trimming and the copying. The session carries
 * the owner and quoting settings, a failed flag and one prepared statement for each kind of work.
 * Those settings must be in place before a run starts, since a statement's text is built once and
 * then reused. Keyed operations first fill shared key cells, then run a statement bound to them.
 */
#include "engine/devtool/catalog.h"

#include <cmath>

#include "engine/core/messages.h"
#include "engine/core/refusal.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/texts.h"
#include "engine/reverse/catalog/odbc_texts.h"

namespace qv {
namespace {

template <typename Row>
using Columns = std::span<const KfCatColumn<Row>>;

// The seven columns of a font, after the prefix of the font's use.
template <KfCatFont KfCatTableRow::* font>
constexpr std::array<KfCatColumn<KfCatTableRow>, 7> FontColumns(std::string_view h, std::string_view w,
                                                                std::string_view i, std::string_view u,
                                                                std::string_view c, std::string_view p,
                                                                std::string_view f) {
    // The font member is a template argument, so these lambdas capture nothing and one definition
    // serves the three fonts of a table row. The names must be passed in the order height, weight,
    // italic, underline, character set, pitch, face.
    return {{{h, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).height; }},
             {w, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).weight; }},
             {i, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).italic; }},
             {u, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).underline; }},
             {c, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).charSet; }},
             {p, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).pitch; }},
             {f, [](KfCatTableRow& r) -> KfCatCell { return &(r.*font).face; }}}};
}

template <auto member>
struct MemberOf;
// Takes the row type out of a member pointer, so that Cell can be written with the member alone
// and still have the right parameter type.
template <typename Row, typename Value, Value Row::* member>
struct MemberOf<member> {
    using Type = Row;
};

// The cell of a row that a member holds.
template <auto member>
KfCatCell Cell(typename MemberOf<member>::Type& row) {
    return &(row.*member);
}

// Lays out 25 columns: 3 that identify the table, 3 fonts of 7 columns each, and the comment.
// Adding a column means changing the array size and the starting index below as well.
const auto kTableColumns = [] {
    std::array<KfCatColumn<KfCatTableRow>, 25> columns{{
        {"kft_tnam", Cell<&KfCatTableRow::tableName>},
        {"kft_tid", Cell<&KfCatTableRow::tableId>},
        {"kft_ownr", Cell<&KfCatTableRow::owner>},
    }};
    const auto fonts = {FontColumns<&KfCatTableRow::dataFont>("kfd_fhgt", "kfd_fwgt", "kfd_fitl", "kfd_funl",
                                                              "kfd_fchr", "kfd_fptc", "kfd_ffce"),
                        FontColumns<&KfCatTableRow::headingFont>("kfh_fhgt", "kfh_fwgt", "kfh_fitl", "kfh_funl",
                                                                 "kfh_fchr", "kfh_fptc", "kfh_ffce"),
                        FontColumns<&KfCatTableRow::labelFont>("kfl_fhgt", "kfl_fwgt", "kfl_fitl", "kfl_funl",
                                                               "kfl_fchr", "kfl_fptc", "kfl_ffce")};
    // Filling starts after the three columns set above. The fonts take indexes 3 to 23, which
    // leaves next at 24, the last place, for the comment.
    std::size_t next = 3;
    for (const auto& font : fonts) {
        for (const auto& column : font) columns[next++] = column;
    }
    columns[next] = {"kft_cmnt", Cell<&KfCatTableRow::comment>};
    return columns;
}();

// The order here sets the order in the select list, the insert list and the binding numbers alike,
// so entries may be moved without the three getting out of step. A name paired with the wrong
// member would still compile wherever the cell type is one that KfCatCell accepts.
constexpr KfCatColumn<KfCatColumnRow> kColumnColumns[] = {
    {"kfc_tnam", Cell<&KfCatColumnRow::tableName>},      {"kfc_tid", Cell<&KfCatColumnRow::tableId>},
    {"kfc_ownr", Cell<&KfCatColumnRow::owner>},          {"kfc_cnam", Cell<&KfCatColumnRow::columnName>},
    {"kfc_cid", Cell<&KfCatColumnRow::columnId>},        {"kfc_labl", Cell<&KfCatColumnRow::label>},
    {"kfc_lpos", Cell<&KfCatColumnRow::labelJustify>},   {"kfc_hdr", Cell<&KfCatColumnRow::heading>},
    {"kfc_hpos", Cell<&KfCatColumnRow::headingJustify>}, {"kfc_jtfy", Cell<&KfCatColumnRow::dataJustify>},
    {"kfc_mask", Cell<&KfCatColumnRow::formatName>},     {"kfc_case", Cell<&KfCatColumnRow::textCase>},
    {"kfc_hght", Cell<&KfCatColumnRow::height>},         {"kfc_wdth", Cell<&KfCatColumnRow::width>},
    {"kfc_ptrn", Cell<&KfCatColumnRow::validName>},      {"kfc_bmap", Cell<&KfCatColumnRow::bitmap>},
    {"kfc_init", Cell<&KfCatColumnRow::initialValue>},   {"kfc_cmnt", Cell<&KfCatColumnRow::comment>},
    {"kfc_edit", Cell<&KfCatColumnRow::editName>},       {"kfc_tag", Cell<&KfCatColumnRow::tag>},
};

constexpr KfCatColumn<KfCatFormatRow> kFormatColumns[] = {
    {"kff_name", Cell<&KfCatFormatRow::name>},
    {"kff_frmt", Cell<&KfCatFormatRow::text>},
    {"kff_type", Cell<&KfCatFormatRow::type>},
    {"kff_cntr", Cell<&KfCatFormatRow::counter>},
};

constexpr KfCatColumn<KfCatValidRow> kValidColumns[] = {
    {"kfv_name", Cell<&KfCatValidRow::name>},   {"kfv_vald", Cell<&KfCatValidRow::text>},
    {"kfv_type", Cell<&KfCatValidRow::type>},   {"kfv_cntr", Cell<&KfCatValidRow::counter>},
    {"kfv_msg", Cell<&KfCatValidRow::message>},
};

constexpr KfCatColumn<KfCatEditRow> kEditColumns[] = {
    {"kfe_name", Cell<&KfCatEditRow::name>},     {"kfe_edit", Cell<&KfCatEditRow::text>},
    {"kfe_type", Cell<&KfCatEditRow::type>},     {"kfe_cntr", Cell<&KfCatEditRow::counter>},
    {"kfe_seqn", Cell<&KfCatEditRow::sequence>}, {"kfe_flag", Cell<&KfCatEditRow::flag>},
    {"kfe_work", Cell<&KfCatEditRow::work>},
};

// These descriptions refer to the column arrays above and stay after them, because kTableColumns
// is filled by code and objects of one source file are initialised in the order of their
// definitions.
const KfCatTableDesc<KfCatTableRow> kTables{"kfcattbl", kTableColumns};
const KfCatTableDesc<KfCatColumnRow> kColumns{"kfcatcol", kColumnColumns};
const KfCatTableDesc<KfCatFormatRow> kFormats{"kfcatfmt", kFormatColumns};
const KfCatTableDesc<KfCatValidRow> kValidRules{"kfcatvld", kValidColumns};
const KfCatTableDesc<KfCatEditRow> kEditStyles{"kfcatedt", kEditColumns};

// The keys by which statements find rows. Their values are bound parameters.
enum class Key { Table, Owner, Column, Name, TableId, ObjectName };

// A condition and the keys for its question marks. The keys must stand in the order of the marks,
// since they are bound by position.
struct Where {
    std::string text;
    std::vector<Key> keys;
};

enum class Kind {
    SelectTable,
    SelectColumn,
    SelectColumnsOf,
    SelectFormat,
    SelectValid,
    SelectEdit,
    SelectAllFormats,
    SelectAllValid,
    SelectAllEdit,
    DeleteTable,
    DeleteColumn,
    DeleteFormat,
    DeleteValid,
    DeleteEdit,
    InsertTable,
    InsertColumn,
    InsertFormat,
    InsertValid,
    InsertEdit,
    TableId,
    ColumnId,
};
// The count rests on ColumnId being the last kind. A kind added after it would index past the end
// of the array of prepared statements, so new ones go before it.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::ColumnId) + 1;

template <typename Row>
std::string ColumnList(const KfCatTableDesc<Row>& table) {
    std::string list;
    // For the formats this gives "kff_name, kff_frmt, kff_type, kff_cntr", and ValuesList gives
    // the matching "values(?, ?, ?, ?)".
    for (const KfCatColumn<Row>& column : table.columns) list += StrCat(list.empty() ? "" : ", ", column.name);
    return list;
}

template <typename Row>
std::string ValuesList(const KfCatTableDesc<Row>& table) {
    std::string list = "values(";
    for (std::size_t i = 0; i < table.columns.size(); ++i) list += i == 0 ? "?" : ", ?";
    return list + ")";
}

// Chooses the ODBC call from the type of pointer that the cell holds. The statement is bound to
// the cell itself and reads it at execution, so the cell must stay alive and in place until then.
bool BindParam(const OdbStatement& statement, int number, const KfCatCell& cell) {
    return std::visit(
        [&](auto* value) {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, OdbText>) return OdbBindParamText(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbShort>) return OdbBindParamShort(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbLong>) return OdbBindParamLong(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbWide>) return OdbBindParamWide(statement, number, *value);
        },
        cell);
}

// The counterpart of BindParam for results: each fetch writes into the bound cell, which therefore
// has to outlive the reading of the cursor.
bool BindColumn(const OdbStatement& statement, int number, const KfCatCell& cell) {
    return std::visit(
        [&](auto* value) {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, OdbText>) return OdbBindColText(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbShort>) return OdbBindColShort(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbLong>) return OdbBindColLong(statement, number, *value);
            if constexpr (std::is_same_v<Value, OdbWide>) return OdbBindColWide(statement, number, *value);
        },
        cell);
}

template <typename Row>
bool BindRowColumns(const OdbStatement& statement, const KfCatTableDesc<Row>& table, Row& row) {
    int number = 0;
    for (const KfCatColumn<Row>& column : table.columns) {
        // ODBC numbers columns from 1, hence the increment before use. The numbers match the
        // select list because both follow table.columns.
        if (!BindColumn(statement, ++number, column.cell(row))) return false;
    }
    return true;
}

// Fetched texts lose their trailing blanks, tabs and line ends.
template <typename Row>
void TrimTexts(const KfCatTableDesc<Row>& table, Row& row) {
    for (const KfCatColumn<Row>& column : table.columns) {
        const KfCatCell cell = column.cell(row);
        // Number cells and null texts are passed over, so a null stays a null and does not turn
        // into an empty text.
        if (OdbText* const* text = std::get_if<OdbText*>(&cell); text && !(*text)->IsNull()) {
            OdbText& value = **text;
            const std::size_t kept = StrTrimRight(value.View()).size();
            // The terminator and the length change together, so that readers of the buffer and
            // readers of the length see the same text. A text of blanks only ends up empty with
            // length 0.
            value.buffer[kept] = '\0';
            value.length = static_cast<OdbLength>(kept);
        }
    }
}

template <typename Row>
void CopyRow(const KfCatTableDesc<Row>& table, Row& from, Row& to) {
    for (const KfCatColumn<Row>& column : table.columns) {
        std::visit(
            [&](auto* source) {
                using Value = std::remove_pointer_t<decltype(source)>;
                // Both cells come from the same column description, so they hold the same type and
                // std::get cannot throw here.
                Value& target = *std::get<Value*>(column.cell(to));
                if constexpr (std::is_same_v<Value, OdbText>) {
                    target.Assign(source->View());
                } else {
                    target.value = source->value;
                }
                // The null mark lives in the length. It is set last because the view of a null
                // text is assigned like any other, which would lose the difference between null
                // and empty.
                target.length = source->IsNull() ? kOdbNull : target.length;
            },
            column.cell(from));
    }
}

bool SameText(const KfCatSession& session, const OdbText& a, const OdbText& b) {
    // Letter case counts only when the data source treats quoted identifiers as case-sensitive.
    // The same rule is used for labels, comments and rule texts, not just for names.
    return session.caseSensitive ? a.View() == b.View() : StrEqualNoCase(a.View(), b.View());
}

template <typename Number>
bool SameNumber(const Number& a, const Number& b) {
    // Two nulls are equal and a null differs from every number, 0 included. The value is looked at
    // only when neither side is null.
    return a.IsNull() == b.IsNull() && (a.IsNull() || a.value == b.value);
}

bool SameFontTexts(const KfCatSession& session, const KfCatFont& a, const KfCatFont& b) {
    return SameText(session, a.italic, b.italic) && SameText(session, a.underline, b.underline) &&
           SameText(session, a.face, b.face);
}

bool SameFontNumbers(const KfCatFont& a, const KfCatFont& b) {
    return SameNumber(a.height, b.height) && SameNumber(a.weight, b.weight) && SameNumber(a.charSet, b.charSet) &&
           SameNumber(a.pitch, b.pitch);
}

}  // namespace

// The statements of one run, each prepared when first used, and the keys they are bound to.
class KfCatStatements {
public:
    struct Prepared {
        OdbStatement statement;
        // Kept with the statement so that an execution or fetch that fails long after preparation
        // can still name the table.
        std::string table;  // As the messages name it.
    };

    // Statements are bound to these cells once, when prepared. Later calls only assign new
    // contents, so the cells must not move while a statement exists; the session holds the whole
    // object behind a pointer.
    OdbText table{129};
    OdbText owner{129};
    OdbText column{129};
    OdbText name{31};
    OdbLong tableId;
    OdbText objectName{259};
    std::array<Prepared, kKinds> prepared;

    OdbText& KeyText(Key key) {
        switch (key) {
            case Key::Table: return table;
            case Key::Owner: return owner;
            case Key::Column: return column;
            case Key::ObjectName: return objectName;
            // This serves Key::Name. Key::TableId is a number and is handled by Prepare before it
            // would get here.
            default: return name;
        }
    }
};

namespace {

std::string CatalogTable(const KfCatSession& session, std::string_view table) {
    if (!session.ownerQualified) return std::string(table);
    // A blank is what ODBC reports when the data source has no identifier quote, so the owner is
    // then written bare. With a double quote, owner dbo and table kfcattbl give "dbo".kfcattbl;
    // without owners the result is just kfcattbl.
    if (session.quote == ' ') return StrCat(session.owner, ".", table);
    return StrCat(StrQuote(session.owner, session.quote), ".", table);
}

Where TableWhere(const KfCatSession& session) {
    if (session.ownerQualified) return {"where kft_tnam = ? and kft_ownr = ?", {Key::Table, Key::Owner}};
    return {"where kft_tnam = ?", {Key::Table}};
}

Where ColumnWhere(const KfCatSession& session) {
    if (session.ownerQualified) {
        // The keys follow the question marks: column, table, owner. Changing the text without the
        // list would bind a name to the wrong column.
        return {"where kfc_cnam = ? and kfc_tnam = ? and kfc_ownr = ?", {Key::Column, Key::Table, Key::Owner}};
    }
    return {"where kfc_cnam = ? and kfc_tnam = ?", {Key::Column, Key::Table}};
}

Where ColumnsOfWhere(const KfCatSession& session) {
    if (session.ownerQualified) return {"where kfc_tnam = ? and kfc_ownr = ?", {Key::Table, Key::Owner}};
    return {"where kfc_tnam = ?", {Key::Table}};
}

Where NameWhere(std::string_view column) {
    return {StrCat("where ", column, " = ?"), {Key::Name}};
}

void Fail(KfCatSession& session, const std::string& table, const Text& message) {
    // The variable is set before the report so that the message text can name the table.
    VarSetWhole("TABLE", table);
    OdbReportError(session.connection, &message);
    // The flag stays set until KfCatStartRun clears it. Callers need it because a null row or a
    // zero number can also simply mean that nothing was found.
    session.failed = true;
}

void FailFetch(KfCatSession& session, const KfCatStatements::Prepared& prepared) {
    VarSetWhole("TABLE", prepared.table);
    // A fetch error belongs to the statement handle and not to the connection, so it is reported
    // from there, unlike the errors that go through Fail.
    OdbReportStatementError(session.connection, prepared.statement.Get(), &text::kCatSelectFailed);
    session.failed = true;
}

// Null, reported with the message, when it cannot be prepared.
KfCatStatements::Prepared* Prepare(KfCatSession& session, Kind kind, std::string_view table, const std::string& sql,
                                   const std::vector<Key>& keys, const Text& message) {
    KfCatStatements& statements = *session.statements;
    KfCatStatements::Prepared& prepared = statements.prepared[static_cast<std::size_t>(kind)];
    // A kind that is already prepared is returned as it is, and the sql, keys and message passed
    // in are ignored. Each kind must therefore mean one fixed statement within a run, and a change
    // of owner or quoting takes effect only with the new set made by KfCatStartRun.
    if (prepared.statement) return &prepared;
    prepared.table = CatalogTable(session, table);
    OdbStatement statement = OdbPrepare(session.connection, sql);
    int number = 0;
    for (const Key key : keys) {
        // The table number is the one key that is not a text, so it bypasses KeyText, which
        // returns text cells.
        const KfCatCell cell = key == Key::TableId ? KfCatCell(&statements.tableId) : &statements.KeyText(key);
        // A failed binding empties the statement, which skips the remaining keys and leads to the
        // single report below.
        if (statement && !BindParam(statement, ++number, cell)) statement = {};
    }
    if (!statement) {
        Fail(session, prepared.table, message);
        return nullptr;
    }
    // Stored only after every key is bound. After a failure the slot stays empty, so the next call
    // of this kind tries again and does not run a half-bound statement.
    prepared.statement = std::move(statement);
    return &prepared;
}

template <typename Row>
KfCatStatements::Prepared* PrepareSelect(KfCatSession& session, Kind kind, const KfCatTableDesc<Row>& table,
                                         const Where& where, std::string_view order = {}) {
    const std::string sql = StrCat("select ", ColumnList(table), " from ", CatalogTable(session, table.name),
                                   where.text.empty() ? "" : " ", where.text, order.empty() ? "" : " ", order);
    return Prepare(session, kind, table.name, sql, where.keys, text::kCatSelectFailed);
}

// Runs a prepared select and hands each row to the visitor; false, reported, after a failure.
template <typename Row, typename Visit>
bool RunSelect(KfCatSession& session, KfCatStatements::Prepared* prepared, const KfCatTableDesc<Row>& table,
               Visit&& visit) {
    // Prepare has already reported the failure, so callers can pass its result straight in without
    // checking it.
    if (!prepared) return false;
    Row row;
    // The statement may still have a cursor open from an earlier use, and ODBC refuses to execute
    // a statement again while one is open.
    OdbCloseCursor(prepared->statement);
    if (!BindRowColumns(prepared->statement, table, row) || !OdbExecute(session.connection, prepared->statement)) {
        Fail(session, prepared->table, text::kCatSelectFailed);
        return false;
    }
    for (;;) {
        const OdbFetched fetched = OdbFetch(prepared->statement);
        if (fetched == OdbFetched::End) break;
        if (fetched == OdbFetched::Failed) {
            FailFetch(session, *prepared);
            OdbCloseCursor(prepared->statement);
            return false;
        }
        TrimTexts(table, row);
        // A visitor that returns false ends the reading early, and that still counts as success.
        if (!visit(row)) break;
        // A fresh row keeps values of the last record from showing through in the next one. The
        // columns are then bound again, since the reset may replace the storage that the fetch
        // writes to.
        row = Row();
        if (!BindRowColumns(prepared->statement, table, row)) break;
    }
    OdbCloseCursor(prepared->statement);
    return true;
}

template <typename Row>
std::unique_ptr<Row> FetchFirst(KfCatSession& session, KfCatStatements::Prepared* prepared,
                                const KfCatTableDesc<Row>& table) {
    std::unique_ptr<Row> found;
    const auto take = [&](Row& row) {
        found = std::make_unique<Row>();
        // The row belongs to RunSelect and is gone when it returns, so its contents are copied
        // cell by cell into one that the caller owns.
        CopyRow(table, row, *found);
        return false;
    };
    return RunSelect(session, prepared, table, take) ? std::move(found) : nullptr;
}

bool RunDelete(KfCatSession& session, Kind kind, std::string_view table, const Where& where) {
    const std::string sql = StrCat("delete from ", CatalogTable(session, table), " ", where.text);
    KfCatStatements::Prepared* prepared = Prepare(session, kind, table, sql, where.keys, text::kCatDeleteFailed);
    if (!prepared) return false;
    if (OdbExecute(session.connection, prepared->statement)) return true;
    Fail(session, prepared->table, text::kCatDeleteFailed);
    return false;
}

// One statement serves all the rows, but each row has its own cells, so the parameters are bound
// again for every row. The first failure stops the work, and rows already inserted are not taken
// back here. An empty span succeeds without inserting anything.
template <typename Row>
bool RunInsert(KfCatSession& session, Kind kind, const KfCatTableDesc<Row>& table, std::span<Row> rows) {
    const std::string sql =
        StrCat("insert into ", CatalogTable(session, table.name), "(", ColumnList(table), ") ", ValuesList(table));
    KfCatStatements::Prepared* prepared = Prepare(session, kind, table.name, sql, {}, text::kCatInsertFailed);
    if (!prepared) return false;
    for (Row& row : rows) {
        int number = 0;
        bool bound = true;
        for (const KfCatColumn<Row>& column : table.columns) {
            bound = bound && BindParam(prepared->statement, ++number, column.cell(row));
        }
        if (!bound || !OdbExecute(session.connection, prepared->statement)) {
            Fail(session, prepared->table, text::kCatInsertFailed);
            return false;
        }
    }
    return true;
}

// The data source's number of a table or column; 0 when it has none.
template <typename Number>
auto LookUpId(KfCatSession& session, Kind kind, std::string_view table, const std::string& sql,
              const std::vector<Key>& keys) {
    using Value = decltype(Number::value);
    KfCatStatements::Prepared* prepared = Prepare(session, kind, table, sql, keys, text::kCatSelectFailed);
    // The result type follows the cell type, 32-bit for tables and 16-bit for columns. Each return
    // has to use Value, because the return type is deduced and must agree throughout.
    if (!prepared) return Value{0};
    Number id;
    OdbCloseCursor(prepared->statement);
    if (!BindColumn(prepared->statement, 1, &id) || !OdbExecute(session.connection, prepared->statement)) {
        Fail(session, prepared->table, text::kCatSelectFailed);
        return Value{0};
    }
    const OdbFetched fetched = OdbFetch(prepared->statement);
    // A failed fetch is reported but leaves session.failed alone, so the run goes on with 0 as if
    // the object had no number. Failures to prepare or execute do set the flag.
    if (fetched == OdbFetched::Failed) OdbReportStatementError(session.connection, prepared->statement.Get());
    OdbCloseCursor(prepared->statement);
    return fetched == OdbFetched::Row ? id.ValueOrZero() : Value{0};
}

void SetKeys(KfCatSession& session, std::string_view table, std::string_view column = {}) {
    KfCatStatements& statements = *session.statements;
    statements.table.Assign(table);
    // This is the owner of the tables being described, which is the connected user. The owner of
    // the catalogue tables is session.owner, and that one goes into the statement text through
    // CatalogTable.
    statements.owner.Assign(session.connection.server.reportedUser);
    statements.column.Assign(column);
    // The variables repeat the keys for the message texts. A call without a column clears ColName,
    // so no name is left over from an earlier call.
    VarSetWhole("TblName", std::string(table));
    VarSetWhole("ColName", std::string(column));
}

void SetName(KfCatSession& session, std::string_view name) {
    session.statements->name.Assign(name);
}

}  // namespace

const KfCatTableDesc<KfCatTableRow>& KfCatTables() {
    return kTables;
}
const KfCatTableDesc<KfCatColumnRow>& KfCatColumns() {
    return kColumns;
}
const KfCatTableDesc<KfCatFormatRow>& KfCatFormats() {
    return kFormats;
}
const KfCatTableDesc<KfCatValidRow>& KfCatValidRules() {
    return kValidRules;
}
const KfCatTableDesc<KfCatEditRow>& KfCatEditStyles() {
    return kEditStyles;
}

KfCatExportOptions KfReadExportOptions() {
    // A key missing from the settings file counts as true, so everything is exported until the
    // user says otherwise. The key names must stay equal to those in KfWriteExportOptions.
    return {.tables = XlkIniReadBool(kKfIniSection, "TblExport", true),
            .columns = XlkIniReadBool(kKfIniSection, "ColExport", true),
            .formats = XlkIniReadBool(kKfIniSection, "FmtExport", true),
            .validRules = XlkIniReadBool(kKfIniSection, "VldExport", true),
            .editStyles = XlkIniReadBool(kKfIniSection, "EdtExport", true)};
}

void KfWriteExportOptions(const KfCatExportOptions& options) {
    XlkIniWriteBool(kKfIniSection, "TblExport", options.tables);
    XlkIniWriteBool(kKfIniSection, "ColExport", options.columns);
    XlkIniWriteBool(kKfIniSection, "FmtExport", options.formats);
    XlkIniWriteBool(kKfIniSection, "VldExport", options.validRules);
    XlkIniWriteBool(kKfIniSection, "EdtExport", options.editStyles);
}

KfCatImportOptions KfReadImportOptions() {
    // The tables and columns have no separate switches here: attributes is one option, stored
    // under its own key.
    return {.attributes = XlkIniReadBool(kKfIniSection, "AtrImport", true),
            .formats = XlkIniReadBool(kKfIniSection, "FmtImport", true),
            .validRules = XlkIniReadBool(kKfIniSection, "VldImport", true),
            .editStyles = XlkIniReadBool(kKfIniSection, "EdtImport", true)};
}

void KfWriteImportOptions(const KfCatImportOptions& options) {
    XlkIniWriteBool(kKfIniSection, "AtrImport", options.attributes);
    XlkIniWriteBool(kKfIniSection, "FmtImport", options.formats);
    XlkIniWriteBool(kKfIniSection, "VldImport", options.validRules);
    XlkIniWriteBool(kKfIniSection, "EdtImport", options.editStyles);
}

KfCatSession::KfCatSession(PdmModel& model, OdbConnection& connection)
    : model(model), connection(connection), statements(std::make_unique<KfCatStatements>()) {}

// Defined here and not in the header because the unique_ptr can destroy KfCatStatements only where
// that class is complete.
KfCatSession::~KfCatSession() = default;

void KfCatProbeDataSource(KfCatSession& session) {
    OdbConnection& connection = session.connection;
    // Without a connection nothing can be asked, so the session keeps the settings it has.
    if (!OdbIsConnected(connection)) return;
    session.ownerQualified = !connection.server.reportedUser.empty();
    // The object_id function is tried out: if the statement runs, table and column numbers are
    // available. A failure is an expected answer, so the error it leaves on the connection is
    // cleared next and does not turn up in a later report.
    session.objectIds = static_cast<bool>(OdbExecDirect(connection, "select object_id(' ')"));
    connection.error = {};
    session.quote = OdbIdentifierQuote(connection);
    session.caseSensitive = OdbQuotedIdentifiersAreCaseSensitive(connection);
}

bool KfCatListOwners(KfCatSession& session, std::vector<std::string>& owners) {
    owners.clear();
    // A data source that reports no user is handled without owners, so an empty list is a
    // successful result.
    if (!session.ownerQualified) return true;
    const OdbStatement tables = OdbTables(
        session.connection, {.owner = "%", .table = OdbApplyIdentifierCase(session.connection, kTables.name)});
    // Column 2 of the ODBC table list is the schema, which is the owner here.
    OdbText owner(129);
    if (!tables || !OdbBindColText(tables, 2, owner)) {
        OdbReportError(session.connection, &text::kRevSelectTables);
        return false;
    }
    for (OdbFetched fetched; (fetched = OdbFetch(tables)) != OdbFetched::End;) {
        if (fetched == OdbFetched::Failed) {
            OdbReportStatementError(session.connection, tables.Get(), &text::kRevSelectTables);
            // Owners read before the failure are kept and the result is still true, so the user
            // can choose among them after seeing the message.
            break;
        }
        const std::string name(owner.View());
        // The same owner may come back once for each matching table. Duplicates are dropped and
        // the order of first appearance is kept, which matters because the first one can become
        // the default choice.
        if (std::ranges::find(owners, name) == owners.end()) owners.push_back(name);
    }
    return true;
}

std::string KfCatChooseOwner(const KfCatSession& session, std::span<const std::string> owners,
                             std::string_view remembered) {
    return XlkChooseOwner(owners, session.connection.server.reportedUser, remembered);
}

bool KfCatIsOwnerAcceptable(const KfCatSession& session, std::string_view owner) {
    // The owner becomes part of the statement text. When the data source offers no quote character
    // it stands there bare, so only a plain identifier will do; otherwise any name is accepted
    // because it gets quoted.
    return !session.ownerQualified || session.quote != ' ' || XlkIsPlainIdentifier(owner);
}

bool KfCatStartRun(KfCatSession& session) {
    session.failed = false;
    // Replacing the whole set drops the statements of the previous run, whose texts may name
    // another owner. It also empties the key cells they were bound to.
    session.statements = std::make_unique<KfCatStatements>();
    if (!KfCatIsOwnerAcceptable(session, session.owner)) {
        MsgError(text::kInvalidName);
        return false;
    }
    const std::string name = OdbApplyIdentifierCase(session.connection, kTables.name);
    // Only the main table is looked for and stands for all five. The lookup takes the owner as a
    // separate value, so it is not quoted here.
    if (!OdbTableExists(session.connection, {.owner = session.ownerQualified ? session.owner : "", .table = name})) {
        session.connection.error = {};
        MsgError(text::kKfNoCatalogTables);
        return false;
    }
    // An empty table name leaves just the prefix with its dot, such as "dbo". with the dot at the
    // end, or nothing when owners are not used.
    VarSetWhole("CatOwner", CatalogTable(session, ""));
    VarSetWhole("TblOwner", session.connection.server.reportedUser);
    return true;
}

int32_t KfCatGetTableId(KfCatSession& session, std::string_view tableName) {
    // The function expects owner and table in one text, such as dbo.orders. The table name is cut
    // to 99 characters before the two are joined.
    const std::string objectName = StrCat(session.connection.server.reportedUser, ".", StrTruncate(tableName, 99));
    session.statements->objectName.Assign(objectName);
    VarSetWhole("ObjName", objectName);
    VarSetWhole("TblName", std::string(tableName));
    return LookUpId<OdbLong>(session, Kind::TableId, "object_id", "select object_id(?)", {Key::ObjectName});
}

int16_t KfCatGetColumnId(KfCatSession& session, int32_t tableId, std::string_view columnName) {
    KfSetNumber(session.statements->tableId, tableId);
    session.statements->column.Assign(columnName);
    VarSet("tid", tableId);
    VarSetWhole("ColName", std::string(columnName));
    // The first mark is the table number, so the caller has to look that up with KfCatGetTableId
    // beforehand.
    return LookUpId<OdbShort>(session, Kind::ColumnId, "syscolumns",
                              "select colid from syscolumns where id = ? and name = ?", {Key::TableId, Key::Column});
}

std::unique_ptr<KfCatTableRow> KfCatFetchTable(KfCatSession& session, std::string_view table) {
    SetKeys(session, table);
    std::unique_ptr<KfCatTableRow> row =
        FetchFirst(session, PrepareSelect(session, Kind::SelectTable, kTables, TableWhere(session)), kTables);
    // Positive heights are converted on reading, so rows from the data source can be compared with
    // rows that hold the negative form.
    if (row) KfCatNormaliseFontHeights(*row);
    return row;
}

std::unique_ptr<KfCatColumnRow> KfCatFetchColumn(KfCatSession& session, std::string_view table,
                                                 std::string_view column) {
    SetKeys(session, table, column);
    return FetchFirst(session, PrepareSelect(session, Kind::SelectColumn, kColumns, ColumnWhere(session)), kColumns);
}

std::unique_ptr<KfCatFormatRow> KfCatFetchFormat(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    VarSetWhole("FmtName", std::string(name));
    return FetchFirst(session, PrepareSelect(session, Kind::SelectFormat, kFormats, NameWhere("kff_name")), kFormats);
}

std::unique_ptr<KfCatValidRow> KfCatFetchValidRule(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    VarSetWhole("VldName", std::string(name));
    return FetchFirst(session, PrepareSelect(session, Kind::SelectValid, kValidRules, NameWhere("kfv_name")),
                      kValidRules);
}

std::vector<KfCatEditRow> KfCatFetchEditStyle(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    VarSetWhole("EdtName", std::string(name));
    std::vector<KfCatEditRow> rows;
    const auto take = [&](KfCatEditRow& row) {
        CopyRow(kEditStyles, row, rows.emplace_back());
        // A missing flag is read as 0. Without this, SameNumber would see a difference between a
        // null flag and a row that holds 0.
        if (rows.back().flag.IsNull()) KfSetNumber(rows.back().flag, 0);
        return true;
    };
    KfCatStatements::Prepared* prepared =
        PrepareSelect(session, Kind::SelectEdit, kEditStyles, NameWhere("kfe_name"), "order by kfe_seqn");
    // A failure part way through clears what was gathered, so a style is returned whole or not at
    // all. An empty result therefore means either no such style or a failure, as session.failed
    // shows.
    if (!RunSelect(session, prepared, kEditStyles, take)) rows.clear();
    return rows;
}

bool KfCatDeleteTable(KfCatSession& session, std::string_view table) {
    SetKeys(session, table);
    return RunDelete(session, Kind::DeleteTable, kTables.name, TableWhere(session));
}

bool KfCatDeleteColumn(KfCatSession& session, std::string_view table, std::string_view column) {
    SetKeys(session, table, column);
    return RunDelete(session, Kind::DeleteColumn, kColumns.name, ColumnWhere(session));
}

bool KfCatDeleteFormat(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    return RunDelete(session, Kind::DeleteFormat, kFormats.name, NameWhere("kff_name"));
}

bool KfCatDeleteValidRule(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    return RunDelete(session, Kind::DeleteValid, kValidRules.name, NameWhere("kfv_name"));
}

bool KfCatDeleteEditStyle(KfCatSession& session, std::string_view name) {
    SetName(session, name);
    return RunDelete(session, Kind::DeleteEdit, kEditStyles.name, NameWhere("kfe_name"));
}

bool KfCatInsertTable(KfCatSession& session, KfCatTableRow& row) {
    // The row is passed by non-const reference because the statement is bound to its cells; the
    // span makes it a list of one for RunInsert.
    return RunInsert(session, Kind::InsertTable, kTables, std::span(&row, 1));
}

bool KfCatInsertColumn(KfCatSession& session, KfCatColumnRow& row) {
    return RunInsert(session, Kind::InsertColumn, kColumns, std::span(&row, 1));
}

bool KfCatInsertFormat(KfCatSession& session, KfCatFormatRow& row) {
    return RunInsert(session, Kind::InsertFormat, kFormats, std::span(&row, 1));
}

bool KfCatInsertValidRule(KfCatSession& session, KfCatValidRow& row) {
    return RunInsert(session, Kind::InsertValid, kValidRules, std::span(&row, 1));
}

bool KfCatInsertEditStyle(KfCatSession& session, std::span<KfCatEditRow> rows) {
    // The rows are inserted in the order given. The sequence numbers must already be in them,
    // since reading a style back sorts by that column.
    return RunInsert(session, Kind::InsertEdit, kEditStyles, rows);
}

bool KfCatForEachColumnOf(KfCatSession& session, std::string_view table,
                          const std::function<void(KfCatColumnRow&)>& visit) {
    SetKeys(session, table);
    KfCatStatements::Prepared* prepared =
        PrepareSelect(session, Kind::SelectColumnsOf, kColumns, ColumnsOfWhere(session));
    return RunSelect(session, prepared, kColumns, [&](KfCatColumnRow& row) {
        visit(row);
        // Stops as soon as the visitor's own work has failed. The function still returns true in
        // that case, so a caller has to look at session.failed too. The visitor must not start
        // another select of this kind, which would close the cursor being read.
        return !session.failed;
    });
}

bool KfCatForEachFormat(KfCatSession& session, const std::function<void(KfCatFormatRow&)>& visit) {
    // The empty condition selects every row, and no keys are bound. Unlike the reading of columns,
    // this one goes on to the end even if the visitor sets session.failed.
    return RunSelect(session, PrepareSelect(session, Kind::SelectAllFormats, kFormats, {}), kFormats,
                     [&](KfCatFormatRow& row) {
                         visit(row);
                         return true;
                     });
}

bool KfCatForEachValidRule(KfCatSession& session, const std::function<void(KfCatValidRow&)>& visit) {
    return RunSelect(session, PrepareSelect(session, Kind::SelectAllValid, kValidRules, {}), kValidRules,
                     [&](KfCatValidRow& row) {
                         visit(row);
                         return true;
                     });
}

bool KfCatForEachEditRow(KfCatSession& session, const std::function<void(KfCatEditRow&)>& visit) {
    KfCatStatements::Prepared* prepared =
        PrepareSelect(session, Kind::SelectAllEdit, kEditStyles, {}, "order by kfe_name, kfe_seqn");
    return RunSelect(session, prepared, kEditStyles, [&](KfCatEditRow& row) {
        visit(row);
        return true;
    });
}

bool KfCatSameTableRow(const KfCatSession& session, KfCatTableRow& a, KfCatTableRow& b) {
    // Where the data source gives object numbers, the table number identifies the row and the
    // owner and name are not compared. Without numbers those names have to do the work.
    if (!session.objectIds) {
        if (session.ownerQualified && !SameText(session, a.owner, b.owner)) return false;
        if (!SameText(session, a.tableName, b.tableName)) return false;
    }
    for (auto font : {&KfCatTableRow::dataFont, &KfCatTableRow::headingFont, &KfCatTableRow::labelFont}) {
        if (!SameFontTexts(session, a.*font, b.*font)) return false;
    }
    if (!SameText(session, a.comment, b.comment)) return false;
    if (session.objectIds && !SameNumber(a.tableId, b.tableId)) return false;
    for (auto font : {&KfCatTableRow::dataFont, &KfCatTableRow::headingFont, &KfCatTableRow::labelFont}) {
        if (!SameFontNumbers(a.*font, b.*font)) return false;
    }
    return true;
}

bool KfCatSameColumnRow(const KfCatSession& session, KfCatColumnRow& a, KfCatColumnRow& b) {
    if (session.ownerQualified && !SameText(session, a.owner, b.owner)) return false;
    for (auto text :
         {&KfCatColumnRow::tableName, &KfCatColumnRow::columnName, &KfCatColumnRow::label, &KfCatColumnRow::heading,
          &KfCatColumnRow::formatName, &KfCatColumnRow::validName, &KfCatColumnRow::editName, &KfCatColumnRow::bitmap,
          &KfCatColumnRow::initialValue, &KfCatColumnRow::comment}) {
        if (!SameText(session, a.*text, b.*text)) return false;
    }
    // Here the numbers are checked in addition to the names, not in place of them as for table
    // rows. The tag takes no part in the comparison.
    if (session.objectIds && (!SameNumber(a.tableId, b.tableId) || !SameNumber(a.columnId, b.columnId))) return false;
    for (auto number : {&KfCatColumnRow::labelJustify, &KfCatColumnRow::headingJustify, &KfCatColumnRow::dataJustify,
                        &KfCatColumnRow::textCase, &KfCatColumnRow::height, &KfCatColumnRow::width}) {
        if (!SameNumber(a.*number, b.*number)) return false;
    }
    return true;
}

bool KfCatSameFormatRow(const KfCatSession& session, KfCatFormatRow& a, KfCatFormatRow& b) {
    // The counter is left out, so two formats that differ in nothing else count as the same;
    // KfCatSameValidRow does likewise.
    return SameText(session, a.name, b.name) && SameText(session, a.text, b.text) && SameNumber(a.type, b.type);
}

bool KfCatSameValidRow(const KfCatSession& session, KfCatValidRow& a, KfCatValidRow& b) {
    return SameText(session, a.name, b.name) && SameText(session, a.text, b.text) &&
           SameText(session, a.message, b.message) && SameNumber(a.type, b.type);
}

bool KfCatSameEditRows(const KfCatSession& session, std::span<KfCatEditRow> a, std::span<KfCatEditRow> b) {
    if (a.size() != b.size()) return false;
    // Rows are compared by position, so both lists must be in sequence order, as
    // KfCatFetchEditStyle returns them. The sequence numbers and counters themselves are not
    // compared.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameText(session, a[i].name, b[i].name) || !SameText(session, a[i].text, b[i].text) ||
            !SameText(session, a[i].work, b[i].work) || !SameNumber(a[i].type, b[i].type) ||
            !SameNumber(a[i].flag, b[i].flag))
            return false;
    }
    return true;
}

void KfCatNormaliseFontHeights(KfCatTableRow& row) {
    for (KfCatFont* font : {&row.dataFont, &row.headingFont, &row.labelFont}) {
        // Only positive heights are converted, and the result is zero or negative, so running this
        // twice changes nothing more. Nulls stay null.
        if (!font->height.IsNull() && font->height.value > 0) {
            // A height of 100 gives 500 / 64 = 7.81, rounded to 8, and so -16. The doubling comes
            // after the rounding, so results are always even, and heights up to 6 become 0. The
            // largest 16-bit height gives -5120, which still fits.
            font->height.value = static_cast<int16_t>(-2 * std::lround(5.0 * font->height.value / 64.0));
        }
    }
}

}  // namespace qv
