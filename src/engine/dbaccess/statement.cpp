#include "engine/dbaccess/statement.h"

#include "engine/dbaccess/odbc_api.h"

namespace qv {
namespace {

constexpr int kTableNameColumn = 3;
constexpr std::size_t kMaxTableNameLength = 127;

// A statement that changes no row is no failure, whichever way its driver says so.
bool Executed(SQLRETURN result) {
    return SQL_SUCCEEDED(result) || result == SQL_NO_DATA;
}

// Without a session nothing is called, and the error that lost it stays to be shown.
template <typename Call>
OdbStatement NewStatement(OdbConnection& connection, Call call) {
    if (!OdbIsConnected(connection)) return {};
    connection.error = {};
    OdbStatement statement = OdbAllocStatement(connection);
    if (!statement || Executed(call(statement.Get()))) return statement;
    OdbCaptureError(connection, statement.Get());
    return {};
}

// ODBC takes "no filter" as a null text.
struct Pattern {
    explicit Pattern(const std::string& value)
        : text(value.empty() ? nullptr : AsSqlText(value)), length(value.empty() ? 0 : SQL_NTS) {}

    SQLCHAR* text;
    SQLSMALLINT length;
};

// Runs call(statement, qualifier, its length, owner, its length, table, its length).
template <typename Call>
OdbStatement CatalogCall(OdbConnection& connection, const OdbTableFilter& filter, Call call) {
    const Pattern qualifier(filter.qualifier);
    const Pattern owner(filter.owner);
    const Pattern table(filter.table);
    return NewStatement(connection, [&](SQLHSTMT statement) {
        return call(statement, qualifier.text, qualifier.length, owner.text, owner.length, table.text, table.length);
    });
}

bool BindColumn(const OdbStatement& statement, int column, SQLSMALLINT type, void* value, std::size_t size,
                OdbLength& length) {
    return statement && SQL_SUCCEEDED(SQLBindCol(statement.Get(), static_cast<SQLUSMALLINT>(column), type, value,
                                                 static_cast<SQLLEN>(size), AsSqlLength(length)));
}

struct SqlType {
    SQLSMALLINT code;
    SQLULEN precision;
};

bool BindParameter(const OdbStatement& statement, int parameter, SQLSMALLINT cType, SqlType natural, SqlType fallback,
                   void* value, OdbLength& length) {
    const auto bind = [&](SqlType type) {
        return SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(parameter), SQL_PARAM_INPUT, cType,
                                type.code, type.precision, 0, value, 0, AsSqlLength(length));
    };
    if (!statement) return false;
    SQLRETURN result = bind(natural);
    if (result == SQL_ERROR) result = bind(fallback);
    return SQL_SUCCEEDED(result);
}

bool Supports(const OdbConnection& connection, SQLUSMALLINT function) {
    SQLUSMALLINT supported = SQL_FALSE;
    return OdbIsConnected(connection) &&
           SQL_SUCCEEDED(SQLGetFunctions(OdbConnectionHandle(connection), function, &supported)) && supported;
}

}  // namespace

void OdbFreeStatement(OdbHandle statement) {
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_DROP);
}

OdbStatement OdbAllocStatement(OdbConnection& connection) {
    if (!OdbIsConnected(connection)) return {};
    SQLHSTMT statement = nullptr;
    if (SQL_SUCCEEDED(SQLAllocStmt(OdbConnectionHandle(connection), &statement))) return OdbStatement(statement);
    OdbCaptureError(connection);
    return {};
}

OdbStatement OdbExecDirect(OdbConnection& connection, std::string_view sql) {
    return NewStatement(
        connection, [&](SQLHSTMT statement) { return SQLExecDirect(statement, AsSqlText(std::string(sql)), SQL_NTS); });
}

OdbStatement OdbPrepare(OdbConnection& connection, std::string_view sql) {
    return NewStatement(
        connection, [&](SQLHSTMT statement) { return SQLPrepare(statement, AsSqlText(std::string(sql)), SQL_NTS); });
}

OdbStatement OdbPrepareExecute(OdbConnection& connection, std::string_view sql) {
    OdbStatement statement = OdbPrepare(connection, sql);
    return statement && OdbExecute(connection, statement) ? std::move(statement) : OdbStatement();
}

bool OdbExecute(OdbConnection& connection, const OdbStatement& statement) {
    if (!statement) return false;
    connection.error = {};
    if (Executed(SQLExecute(statement.Get()))) return true;
    OdbCaptureError(connection, statement.Get());
    return false;
}

void OdbCloseCursor(const OdbStatement& statement) {
    if (statement) SQLFreeStmt(statement.Get(), SQL_CLOSE);
}

OdbFetched OdbFetch(const OdbStatement& statement) {
    const SQLRETURN result = statement ? SQLFetch(statement.Get()) : SQLRETURN{SQL_NO_DATA};
    if (result == SQL_NO_DATA) return OdbFetched::End;
    return SQL_SUCCEEDED(result) ? OdbFetched::Row : OdbFetched::Failed;
}

int OdbNumResultCols(const OdbStatement& statement) {
    SQLSMALLINT count = 0;
    return statement && SQL_SUCCEEDED(SQLNumResultCols(statement.Get(), &count)) ? std::max<int>(count, 0) : 0;
}

std::optional<std::string> OdbGetLongText(OdbConnection& connection, const OdbStatement& statement, int column) {
    constexpr std::size_t kPieceSize = 4096;
    std::string whole;
    std::string piece(kPieceSize, '\0');
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN result = SQLGetData(statement.Get(), static_cast<SQLUSMALLINT>(column), SQL_C_CHAR,
                                            piece.data(), static_cast<SQLLEN>(piece.size()), &length);
        if (result == SQL_NO_DATA) return whole;
        if (!SQL_SUCCEEDED(result)) {
            OdbCaptureError(connection, statement.Get());
            return std::nullopt;
        }
        if (length == SQL_NULL_DATA) return whole;
        // A piece that did not fit fills the buffer but for its terminating zero; the last one says its length.
        const bool more = length == SQL_NO_TOTAL || static_cast<std::size_t>(length) >= piece.size();
        whole.append(piece.data(), more ? piece.size() - 1 : static_cast<std::size_t>(length));
        if (!more) return whole;
    }
}

std::optional<int> OdbCountResultCols(OdbConnection& connection, const OdbStatement& statement) {
    SQLSMALLINT count = 0;
    if (statement && SQL_SUCCEEDED(SQLNumResultCols(statement.Get(), &count))) return std::max<int>(count, 0);
    OdbCaptureError(connection, statement.Get());
    return std::nullopt;
}

// A driver gives the length of the whole value, or says that it does not know, also when it has cut it.
std::string_view OdbText::View() const {
    if (IsNull()) return {};
    const std::string_view all(buffer.data(), buffer.size() - 1);
    return all.substr(0, length >= 0 ? static_cast<std::size_t>(length) : all.find('\0'));
}

void OdbText::Assign(std::string_view text) {
    const std::size_t copied = text.copy(buffer.data(), buffer.size() - 1);
    buffer[copied] = '\0';
    length = static_cast<OdbLength>(copied);
}

bool OdbBindColText(const OdbStatement& statement, int column, OdbText& text) {
    return BindColumn(statement, column, SQL_C_CHAR, text.buffer.data(), text.buffer.size(), text.length);
}

bool OdbBindColBinary(const OdbStatement& statement, int column, OdbText& bytes) {
    return BindColumn(statement, column, SQL_C_BINARY, bytes.buffer.data(), bytes.buffer.size() - 1, bytes.length);
}

bool OdbBindColLong(const OdbStatement& statement, int column, OdbLong& number) {
    return BindColumn(statement, column, SQL_C_LONG, &number.value, sizeof(number.value), number.length);
}

bool OdbBindColShort(const OdbStatement& statement, int column, OdbShort& number) {
    return BindColumn(statement, column, SQL_C_SHORT, &number.value, sizeof(number.value), number.length);
}

bool OdbBindColWide(const OdbStatement& statement, int column, OdbWide& number) {
    return BindColumn(statement, column, SQL_C_SBIGINT, &number.value, sizeof(number.value), number.length);
}

bool OdbBindParamText(const OdbStatement& statement, int parameter, OdbText& text) {
    const SQLULEN precision = text.buffer.size() - 1;
    return BindParameter(statement, parameter, SQL_C_CHAR, {SQL_CHAR, precision}, {SQL_VARCHAR, precision},
                         text.buffer.data(), text.length);
}

bool OdbBindParamLong(const OdbStatement& statement, int parameter, OdbLong& number) {
    constexpr SqlType kWideNumeric{SQL_NUMERIC, 20};
    return BindParameter(statement, parameter, SQL_C_LONG, {SQL_INTEGER, 0}, kWideNumeric, &number.value,
                         number.length);
}

bool OdbBindParamShort(const OdbStatement& statement, int parameter, OdbShort& number) {
    constexpr SqlType kNarrowNumeric{SQL_NUMERIC, 10};
    return BindParameter(statement, parameter, SQL_C_SHORT, {SQL_SMALLINT, 0}, kNarrowNumeric, &number.value,
                         number.length);
}

bool OdbBindParamWide(const OdbStatement& statement, int parameter, OdbWide& number) {
    constexpr SqlType kWideNumeric{SQL_NUMERIC, 20};
    return BindParameter(statement, parameter, SQL_C_SBIGINT, {SQL_BIGINT, 0}, kWideNumeric, &number.value,
                         number.length);
}

bool OdbSupportsStatistics(const OdbConnection& connection) {
    return Supports(connection, SQL_API_SQLSTATISTICS);
}

bool OdbSupportsForeignKeys(const OdbConnection& connection) {
    return Supports(connection, SQL_API_SQLFOREIGNKEYS);
}

bool OdbSupportsPrimaryKeys(const OdbConnection& connection) {
    return Supports(connection, SQL_API_SQLPRIMARYKEYS);
}

bool OdbSupportsColumns(const OdbConnection& connection) {
    return Supports(connection, SQL_API_SQLCOLUMNS);
}

bool OdbSupportsTables(const OdbConnection& connection) {
    return Supports(connection, SQL_API_SQLTABLES);
}

OdbStatement OdbStatistics(OdbConnection& connection, const OdbTableFilter& filter) {
    return CatalogCall(connection, filter,
                       [](auto... table) { return SQLStatistics(table..., SQL_INDEX_ALL, SQL_QUICK); });
}

OdbStatement OdbForeignKeys(OdbConnection& connection, const OdbTableFilter& filter) {
    return CatalogCall(connection, filter, [](SQLHSTMT statement, auto... child) {
        return SQLForeignKeys(statement, nullptr, 0, nullptr, 0, nullptr, 0, child...);
    });
}

OdbStatement OdbPrimaryKeys(OdbConnection& connection, const OdbTableFilter& filter) {
    return CatalogCall(connection, filter, SQLPrimaryKeys);
}

OdbStatement OdbColumns(OdbConnection& connection, const OdbTableFilter& filter) {
    return CatalogCall(connection, filter, [](auto... table) { return SQLColumns(table..., nullptr, 0); });
}

OdbStatement OdbTables(OdbConnection& connection, const OdbTableFilter& filter, const std::string& tableType) {
    const Pattern type(tableType);
    return CatalogCall(connection, filter, [&](auto... table) { return SQLTables(table..., type.text, type.length); });
}

OdbStatement OdbGetTypeInfo(OdbConnection& connection, int16_t sqlType) {
    return NewStatement(connection, [&](SQLHSTMT statement) { return SQLGetTypeInfo(statement, sqlType); });
}

bool OdbTableExists(OdbConnection& connection, const OdbTableFilter& filter, const std::string& tableType) {
    OdbText name(kMaxTableNameLength);
    const OdbStatement tables = OdbTables(connection, filter, tableType);
    return OdbBindColText(tables, kTableNameColumn, name) && OdbFetch(tables) == OdbFetched::Row &&
           !name.View().empty();
}

}  // namespace qv
