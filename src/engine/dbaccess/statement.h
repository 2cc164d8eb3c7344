// ODBC statements, their bindings and the catalog calls. A call that fails captures its error in the connection, for
// OdbReportError, and gives an empty statement; fetching from an empty statement finds no rows.
//
//     const OdbStatement tables = OdbTables(connection, {}, "TABLE");
//     OdbText name(128);
//     OdbBindColText(tables, 3, name);
//     while (OdbFetch(tables) == OdbFetched::Row) Use(name.View());
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dbaccess/connection.h"

namespace qv {

void OdbFreeStatement(OdbHandle statement);
using OdbStatement = Owned<OdbHandle, OdbFreeStatement>;

OdbStatement OdbAllocStatement(OdbConnection& connection);
OdbStatement OdbExecDirect(OdbConnection& connection, std::string_view sql);
OdbStatement OdbPrepare(OdbConnection& connection, std::string_view sql);
OdbStatement OdbPrepareExecute(OdbConnection& connection, std::string_view sql);
[[nodiscard]] bool OdbExecute(OdbConnection& connection, const OdbStatement& statement);
// Ends the result of a prepared select, so that it can be executed again with other parameters.
void OdbCloseCursor(const OdbStatement& statement);

enum class OdbFetched { Row, End, Failed };
[[nodiscard]] OdbFetched OdbFetch(const OdbStatement& statement);
int OdbNumResultCols(const OdbStatement& statement);
// The whole text of an unbound column of the fetched row, read piece by piece, so that no length cuts it; a null
// reads as empty. Columns after the last bound one are read in their order. Nothing after an error, which is captured.
[[nodiscard]] std::optional<std::string> OdbGetLongText(OdbConnection& connection, const OdbStatement& statement,
                                                        int column);
// Nothing when the driver fails to describe the result; its error is then the connection's.
std::optional<int> OdbCountResultCols(OdbConnection& connection, const OdbStatement& statement);

// ---- Bound values. They must stay where they are for as long as the statement is used.

using OdbLength = std::ptrdiff_t;
inline constexpr OdbLength kOdbNull = -1;

// Also holds binary values.
struct OdbText {
    explicit OdbText(std::size_t capacity) : buffer(capacity + 1, '\0') {}

    bool IsNull() const { return length == kOdbNull; }
    std::string_view View() const;  // Empty for null; cut to the capacity.
    void Assign(std::string_view text);

    std::string buffer;
    OdbLength length = 0;
};

template <typename Number>
struct OdbNumber {
    bool IsNull() const { return length == kOdbNull; }
    Number ValueOrZero() const { return IsNull() ? Number{} : value; }

    Number value{};
    OdbLength length = 0;
};
using OdbLong = OdbNumber<int32_t>;
using OdbShort = OdbNumber<int16_t>;
// A bigint; it also holds a word of 32 flags, so that the highest bit does not make it negative.
using OdbWide = OdbNumber<int64_t>;

// Columns and parameters count from 1.
bool OdbBindColText(const OdbStatement& statement, int column, OdbText& text);
bool OdbBindColBinary(const OdbStatement& statement, int column, OdbText& bytes);
bool OdbBindColLong(const OdbStatement& statement, int column, OdbLong& number);
bool OdbBindColShort(const OdbStatement& statement, int column, OdbShort& number);
bool OdbBindColWide(const OdbStatement& statement, int column, OdbWide& number);
// A driver that refuses the natural SQL type is offered VARCHAR or NUMERIC.
bool OdbBindParamText(const OdbStatement& statement, int parameter, OdbText& text);
bool OdbBindParamLong(const OdbStatement& statement, int parameter, OdbLong& number);
bool OdbBindParamShort(const OdbStatement& statement, int parameter, OdbShort& number);
bool OdbBindParamWide(const OdbStatement& statement, int parameter, OdbWide& number);

// ---- The catalog

bool OdbSupportsStatistics(const OdbConnection& connection);
bool OdbSupportsForeignKeys(const OdbConnection& connection);
bool OdbSupportsPrimaryKeys(const OdbConnection& connection);
bool OdbSupportsColumns(const OdbConnection& connection);
bool OdbSupportsTables(const OdbConnection& connection);

// An empty part matches everything.
struct OdbTableFilter {
    std::string qualifier;
    std::string owner;
    std::string table;
};

OdbStatement OdbStatistics(OdbConnection& connection, const OdbTableFilter& filter);
OdbStatement OdbForeignKeys(OdbConnection& connection, const OdbTableFilter& filter);  // Those that the table holds.
OdbStatement OdbPrimaryKeys(OdbConnection& connection, const OdbTableFilter& filter);
OdbStatement OdbColumns(OdbConnection& connection, const OdbTableFilter& filter);
OdbStatement OdbTables(OdbConnection& connection, const OdbTableFilter& filter, const std::string& tableType = {});
OdbStatement OdbGetTypeInfo(OdbConnection& connection, int16_t sqlType);  // 0 for all types.
bool OdbTableExists(OdbConnection& connection, const OdbTableFilter& filter, const std::string& tableType = {});

}  // namespace qv
