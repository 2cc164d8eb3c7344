/*
 * Turns an executed statement into a grid of texts. One table, keyed by SQL type, decides how a
 * column is bound, how wide it is shown and how its bytes become text, so that binding and
 * formatting agree on the C type. OdbOpenResultSet describes the columns and binds each to a
 * buffer of its own; every fetch refills these buffers, and their values are formatted into a new
 * row before the next fetch overwrites them.
 */
#include "engine/dbaccess/result_set.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/dbaccess/odbc_api.h"

namespace qv {
namespace {

// Both the size of a fetch buffer and the upper limit of a display width.
constexpr std::size_t kMaxCellWidth = 256;
constexpr SQLSMALLINT kMaxColumnNameLength = 128;
constexpr std::size_t kSignPointAndZero = 3;
constexpr int kSignificantDigits = 6;

// Struct must be the one that belongs to the column's bound C type. The bytes are copied because a
// character buffer need not be aligned for it.
template <typename Struct>
Struct As(const OdbText& value) {
    Struct result{};
    std::memcpy(&result, value.buffer.data(), sizeof(result));
    return result;
}

// Numbers of at least two digits, with a separator between them.
std::string Joined(std::initializer_list<int> numbers, char separator) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += separator;
        text += (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
    }
    return text;
}

// Line breaks, tabs and zero bytes are replaced one for one, so a value stays on one line of the
// grid.
std::string FormatText(const OdbText& value) {
    std::string text = StrReplaceCharSet(value.View(), "\r\n\t", ' ');
    std::ranges::replace(text, '\0', '.');
    return text;
}

std::string FormatBinary(const OdbText& value) {
    return "0x" + StrToUpper(StrBytesToHex(StrAsBytes(value.View())));
}

std::string FormatReal(const OdbText& value) {
    std::string text(kMaxCellWidth, '\0');
    // std::to_chars writes no closing zero; the zeros that fill the buffer mark the end for
    // UpToZero. With six significant digits 1234567.0 becomes "1.23457e+06".
    std::to_chars(text.data(), text.data() + text.size(), As<double>(value), std::chars_format::general,
                  kSignificantDigits);
    return UpToZero(text);
}

std::string FormatBit(const OdbText& value) {
    return As<uint8_t>(value) != 0 ? "1" : "0";
}

// 5 March 2024 is "03/05/2024" in English and "05/03/2024" otherwise.
std::string FormatDate(const OdbText& value) {
    const auto [year, month, day] = As<DATE_STRUCT>(value);
    return SysIsEnglish() ? Joined({month, day, year}, '/') : Joined({day, month, year}, '/');
}

std::string FormatTime(const OdbText& value) {
    const auto [hour, minute, second] = As<TIME_STRUCT>(value);
    return Joined({hour, minute, second}, ':');
}

// Century and year are padded apart and joined without a gap: 2024 gives "20" and "24", so the
// text reads "2024-03-05 07:08:09". The fraction of a second is dropped.
std::string FormatTimestamp(const OdbText& value) {
    constexpr int kCentury = 100;
    const auto stamp = As<TIMESTAMP_STRUCT>(value);
    return Joined({stamp.year / kCentury}, ' ') + Joined({stamp.year % kCentury, stamp.month, stamp.day}, '-') + ' ' +
           Joined({stamp.hour, stamp.minute, stamp.second}, ':');
}

// Fixed takes the table's width whatever the precision, Digits adds room to the precision with the
// table's width as the least, and Precision takes the precision itself.
enum class Width { Fixed, Digits, Precision };

// How a column of an SQL type is fetched and shown. Whole numbers come as text, which no value can overflow.
struct Presentation {
    int16_t sqlType = SQL_UNKNOWN_TYPE;
    Width rule = Width::Precision;
    std::size_t width = 0;
    bool numeric = false;
    SQLSMALLINT cType = SQL_C_CHAR;
    std::string (*format)(const OdbText&) = FormatText;
};

// Dates and times stand under both their ODBC 2 and ODBC 3 codes. An entry that ends after the
// numeric flag is fetched as characters and shown by FormatText.
constexpr Presentation kPresentations[] = {
    {SQL_NUMERIC, Width::Digits, 12, true},
    {SQL_DECIMAL, Width::Digits, 12, true},
    {SQL_BIGINT, Width::Digits, 16, true},
    {SQL_INTEGER, Width::Fixed, 16, true},
    {SQL_SMALLINT, Width::Fixed, 8, true},
    {SQL_TINYINT, Width::Fixed, 8, true},
    {SQL_FLOAT, Width::Fixed, 20, true, SQL_C_DOUBLE, FormatReal},
    {SQL_REAL, Width::Fixed, 20, true, SQL_C_DOUBLE, FormatReal},
    {SQL_DOUBLE, Width::Fixed, 20, true, SQL_C_DOUBLE, FormatReal},
    {SQL_DATE, Width::Fixed, 10, false, SQL_C_DATE, FormatDate},
    {SQL_TYPE_DATE, Width::Fixed, 10, false, SQL_C_DATE, FormatDate},
    {SQL_TIME, Width::Fixed, 10, false, SQL_C_TIME, FormatTime},
    {SQL_TYPE_TIME, Width::Fixed, 10, false, SQL_C_TIME, FormatTime},
    {SQL_TIMESTAMP, Width::Fixed, 22, false, SQL_C_TIMESTAMP, FormatTimestamp},
    {SQL_TYPE_TIMESTAMP, Width::Fixed, 22, false, SQL_C_TIMESTAMP, FormatTimestamp},
    {SQL_BIT, Width::Fixed, 1, false, SQL_C_BIT, FormatBit},
    {SQL_BINARY, Width::Precision, 0, false, SQL_C_BINARY, FormatBinary},
    {SQL_VARBINARY, Width::Precision, 0, false, SQL_C_BINARY, FormatBinary},
    {SQL_LONGVARBINARY, Width::Precision, 0, false, SQL_C_BINARY, FormatBinary},
};

// A type without an entry, such as SQL_VARCHAR, gets the defaults: fetched as characters, as wide
// as its precision, not numeric.
Presentation PresentationOf(int16_t sqlType) {
    const auto* found = std::ranges::find(kPresentations, sqlType, &Presentation::sqlType);
    return found == std::end(kPresentations) ? Presentation{} : *found;
}

// A number is never cut: that would show another number.
std::string OdbFormatValue(const OdbResultColumn& column, const OdbText& value) {
    // For a null the length alone tells; the buffer may still hold the value of an earlier row.
    if (value.IsNull()) return {};
    const std::string text = PresentationOf(column.sqlType).format(value);
    return column.numeric ? text : text.substr(0, column.displayWidth);
}

std::optional<OdbResultColumn> DescribeColumn(const OdbStatement& statement, int number) {
    std::string name(kMaxColumnNameLength + 1, '\0');
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLSMALLINT scale = 0;
    SQLSMALLINT nullable = 0;
    SQLULEN precision = 0;
    // A name that is too long is only a warning to ODBC, which SQL_SUCCEEDED accepts, so the name
    // is cut to 128 characters and the column kept.
    if (!SQL_SUCCEEDED(SQLDescribeCol(statement.Get(), static_cast<SQLUSMALLINT>(number), AsSqlText(name),
                                      kMaxColumnNameLength + 1, &nameLength, &type, &precision, &scale, &nullable))) {
        return std::nullopt;
    }
    name = UpToZero(name);
    return OdbResultColumn{name.empty() ? "Expression" : name, type, OdbDisplayWidth(precision, type),
                           PresentationOf(type).numeric};
}

// The driver keeps these addresses and writes to them at every fetch, so the value must neither
// move nor end while it is bound.
bool BindResultColumn(const OdbStatement& statement, int number, int16_t sqlType, OdbText& value) {
    return SQL_SUCCEEDED(SQLBindCol(statement.Get(), static_cast<SQLUSMALLINT>(number), PresentationOf(sqlType).cType,
                                    value.buffer.data(), static_cast<SQLLEN>(value.buffer.size()),
                                    AsSqlLength(value.length)));
}

}  // namespace

std::size_t OdbDisplayWidth(std::size_t precision, int16_t sqlType) {
    const Presentation presentation = PresentationOf(sqlType);
    if (presentation.rule == Width::Fixed) return presentation.width;
    // Zero stands for a length that the driver does not give; it and longer columns get the full
    // cell.
    if (precision == 0 || precision > kMaxCellWidth) return kMaxCellWidth;
    if (presentation.rule == Width::Precision) return precision;
    // A decimal of precision 10 gets 13 characters; one of precision 5 would get 8 and is raised
    // to 12. The three extra places hold a text such as "-0.12345" at precision 5.
    return std::clamp(precision + kSignPointAndZero, presentation.width, kMaxCellWidth);
}

std::optional<OdbResultSet> OdbOpenResultSet(OdbConnection& connection, const OdbStatement& statement) {
    OdbResultSet set;
    // The vector has its final size before the first binding, since growing would move the bound
    // lengths and buffers.
    std::vector<OdbText> values(OdbNumResultCols(statement), OdbText(kMaxCellWidth));
    // Declared after the values, so it runs before they are destroyed, on every return: the
    // statement outlives this call and must not keep their addresses.
    const ScopeExit unbind([&] { SQLFreeStmt(statement.Get(), SQL_UNBIND); });
    for (OdbText& value : values) {
        const int number = static_cast<int>(set.columns.size()) + 1;
        const std::optional<OdbResultColumn> column = DescribeColumn(statement, number);
        if (!column || !BindResultColumn(statement, number, column->sqlType, value)) {
            OdbCaptureError(connection, statement.Get());
            return std::nullopt;
        }
        set.columns.push_back(*column);
    }

    OdbFetched fetched = OdbFetched::End;
    // A statement without columns is not fetched at all; it gives an empty set that counts as
    // complete.
    while (!values.empty() && (fetched = OdbFetch(statement)) == OdbFetched::Row) {
        std::vector<std::string>& row = set.rows.emplace_back();
        // The row's size before the push is the index of the value's column.
        for (const OdbText& value : values) row.push_back(OdbFormatValue(set.columns[row.size()], value));
    }
    // Rows that arrived before a failure stay in the set, so a caller has to look at this flag
    // before taking them for the whole result.
    set.complete = fetched == OdbFetched::End;
    if (!set.complete) OdbCaptureError(connection, statement.Get());
    return set;
}

}  // namespace qv
