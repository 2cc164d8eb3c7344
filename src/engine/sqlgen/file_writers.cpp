/*
 * Describes tables, columns and indexes in the file languages of Paradox, Superbase, Clipper and
 * Magic. Paradox, Superbase and Clipper columns only set variables for a template, whereas Magic's
 * field and type lines are built in code. Text that may still be continued waits in
 * run.out.pending, and list items are flushed before the next one takes its place. Magic also
 * depends on order: its types must be numbered in run.typeNumbers before columns look them up.
 */
#include "engine/sqlgen/file_writers.h"

#include "engine/core/variables.h"
#include "engine/sqlgen/default_writers.h"

namespace qv {
namespace {

void WriteOneLineColumn(SqlRun& run, std::string_view name, std::string_view type) {
    if (run.definition.tableColumn.empty()) return;
    VarSet("COLUMN", name);
    VarSet("DATATYPE", type);
    // The previous item must leave pending before the assignment below overwrites it.
    SqlFlushListItem(run.out);
    run.out.pending = "    " + VarExpandSql(run.definition.tableColumn);
}

// Empty for a type that cannot be part of a key.
std::string ClipperKey(const SqlIndex::Column& entry) {
    constexpr std::size_t kFieldNameLength = 10;
    const PdmColumn& column = *entry.column;
    // The parts of a key are joined as text, so dates and numbers are converted. A descending
    // numeric QTY of length 8 and precision 2 gives DESCEND(STR(QTY,8,2)).
    std::string key(StrTruncate(column.Code(), kFieldNameLength));
    switch (SqlTypeLetter(column)) {
        case 'C': break;
        case 'D': key = StrCat("DTOS(", key, ")"); break;
        case 'N':
            key = StrCat("STR(", key, ",", StrFromLong(column.length), ",", StrFromLong(column.precision), ")");
            break;
        default: return {};
    }
    return entry.ascending ? key : StrCat("DESCEND(", key, ")");
}

// These numbers are written out as STRG, so they belong to the output format and cannot be
// renumbered freely.
enum class MagicStorage { Text = 1, Real = 6, Digits = 10, Logical = 15, Date = 17, Time = 23, Memo = 27, Image = 29 };

struct MagicType {
    MagicStorage storage = MagicStorage::Text;
    int32_t size = 0;
    int32_t whole = 0;
    int32_t decimals = 0;
    std::string picture{};
};

// More than six whole digits take the long size: 8 and 2 give size 8 and picture 8.2CZ, while 6
// and 2 give size 4 and 6.2CZ.
MagicType MagicReal(int32_t whole, int32_t decimals) {
    constexpr int32_t kDigitsOfShortReal = 6;
    constexpr int32_t kShortSize = 4;
    constexpr int32_t kLongSize = 8;
    return {MagicStorage::Real, whole > kDigitsOfShortReal ? kLongSize : kShortSize, whole, decimals,
            StrCat(StrFromLong(whole), ".", StrFromLong(decimals), "CZ")};
}

MagicType MagicNumber(int32_t length, int32_t whole, int32_t decimals) {
    constexpr int32_t kDefaultDigits = 5;
    constexpr int32_t kMaxDigits = 18;
    // No whole digits count as 5, so a number without length or decimals gets 5P0Z0. Decimals turn
    // it into a real; without them a length of 20 is cut to 18.
    if (whole == 0) whole = kDefaultDigits;
    if (decimals != 0) return MagicReal(whole, decimals);
    const int32_t digits = std::min(length == 0 ? whole : length, kMaxDigits);
    return {MagicStorage::Digits, digits, digits, 0, StrFromLong(digits) + "P0Z0"};
}

MagicType MagicTypeOf(const ValueSpec& values) {
    constexpr int32_t kDefaultTextSize = 10;
    constexpr int32_t kMaxTextSize = 255;
    constexpr int32_t kDateSize = 4;
    constexpr int32_t kLengthPrefix = 2;
    constexpr int32_t kDefaultMemoSize = 4096;
    constexpr int32_t kDefaultDecimals = 2;
    const int32_t length = values.length;
    const int32_t decimals = values.precision;
    // The length includes the decimals: 8 with 2 leaves 6 whole digits. A length below the
    // decimals gives 1 instead of a negative count.
    const int32_t whole = length < decimals ? 1 : length - decimals;
    const int32_t textSize = length == 0 ? kDefaultTextSize : std::min(length, kMaxTextSize);
    const int32_t memoSize = length == 0 ? kDefaultMemoSize : length + kLengthPrefix;
    switch (SqlTypeLetter(values)) {
        case 'A': return {MagicStorage::Text, textSize, 0, 0, StrFromLong(textSize)};
        case 'B': return {MagicStorage::Logical, 1, 1, 0, "1P0Z0"};
        case 'D': return {MagicStorage::Date, kDateSize, 0, 0, "##/##/##"};
        case 'T': return {MagicStorage::Time, kDateSize, 0, 0, "HH:MM:SS"};
        case 'I': return {MagicStorage::Image, memoSize, whole, decimals};
        case 'M': return {MagicStorage::Memo, memoSize, whole, decimals};
        case 'N': return MagicNumber(length, whole, decimals);
        case 'R': return MagicReal(whole, decimals == 0 ? kDefaultDecimals : decimals);
        default: return {MagicStorage::Text, length, whole, decimals};
    }
}

std::string MagicAttribute(std::string_view name, int32_t value) {
    // Zero means not stated. The comma belongs to the attribute, as in ,DECI=2, so one that is
    // left out leaves no gap.
    return value == 0 ? "" : StrCat(",", name, "=", StrFromLong(value));
}

std::string MagicChecks(const CheckParameters& checks) {
    std::string ranges;
    // Bounds 1 and 10 give ,RNG="1-10", and a missing bound leaves its side of the dash empty.
    // Listed values follow in an RNG of their own, such as ,RNG="A,B".
    if (!checks.minimum.empty() || !checks.maximum.empty()) {
        ranges = ",RNG=" + StrQuote(StrCat(checks.minimum, "-", checks.maximum), '"');
    }
    std::string list;
    for (const ListedValue& entry : ValParseList(checks.listOfValues)) {
        list.append(list.empty() ? "" : ",").append(entry.value);
    }
    return list.empty() ? ranges : StrCat(ranges, ",RNG=", StrQuote(list, '"'));
}

enum class MagicItem { Type, Field };

void WriteMagicItem(SqlRun& run, MagicItem item, std::string_view name, const ValueSpec& values, int32_t typeNumber) {
    const MagicType type = MagicTypeOf(values);
    // A format stated in the checks wins over the picture derived from the type.
    const std::string_view picture = values.Checks().format.empty() ? type.picture : values.Checks().format.view();
    // An N column Price of length 8 and precision 2, with type number 3 and no checks, ends as
    // FLD={DESC="Price",PIC="6.2CZ",STRG=6,ATTR=N,SIZ=4,WHLE=6,DECI=2,TYP=3}. A type has no STRG,
    // and its number 0 leaves out TYP.
    const std::string attributes = StrCat(
        item == MagicItem::Field ? MagicAttribute("STRG", static_cast<int32_t>(type.storage)) : "",
        ",ATTR=", std::string(1, SqlTypeLetter(values)), ",SIZ=", StrFromLong(type.size),
        MagicAttribute("WHLE", type.whole), MagicAttribute("DECI", type.decimals), MagicAttribute("TYP", typeNumber));
    SqlWriteLine(run.out, StrCat(item == MagicItem::Field ? "FLD" : "TYP", "={DESC=", StrQuote(name, '"'),
                                 ",PIC=", StrQuote(picture, '"'), attributes,
                                 run.options.check ? MagicChecks(values.Checks()) : "", "}"));
}

}  // namespace

char SqlTypeLetter(const ValueSpec& values) {
    return values.dataType.empty() ? ' ' : StrToUpper(StrTruncate(values.dataType, 1)).front();
}

void SqlParadoxColumnDefinition(SqlRun& run, const PdmColumn& column) {
    constexpr std::size_t kTypeWidth = 10;
    const bool keyed = run.options.primaryKeyIndex && column.primary;
    // The star that marks a key goes inside the quotes, so A20 becomes "A20*" before padding.
    // DATATYPE must be set before the default writer runs.
    VarSet("DATATYPE", StrPadWith(StrCat("\"", column.dataType, keyed ? "*" : "", "\""), ' ', kTypeWidth));
    SqlColumnDefinition(run, column);
}

void SqlSuperbaseColumnDefinition(SqlRun& run, const PdmColumn& column) {
    const bool keyed = run.options.primaryKeyIndex && column.primary;
    // The listed characters become blanks, so UNIT-PRICE turns into UNIT PRICE. A mandatory key
    // column has IXU REQ before its type.
    WriteOneLineColumn(run, StrReplaceCharSet(SqlColumnName(run.target, column), "'+-/%:().\"", ' '),
                       StrCat(keyed ? "IXU " : "", column.mandatory ? "REQ " : "", column.dataType));
}

void SqlClipperColumnDefinition(SqlRun& run, const PdmColumn& column) {
    WriteOneLineColumn(run, SqlColumnName(run.target, column), StrTruncate(column.dataType, 1));
}

void SqlClipperCreateIndexHead(SqlRun& run, const SqlIndex& index) {
    std::string expression;
    for (const SqlIndex::Column& column : index.columns) {
        const std::string key = ClipperKey(column);
        // The plus goes only between two non-empty keys, so a column that cannot be part of a key
        // leaves no stray sign. NAME and a descending date BORN give NAME+DESCEND(DTOS(BORN)).
        expression.append(expression.empty() || key.empty() ? "" : "+").append(key);
    }
    SqlWriteLine(run.out, "USE " + SqlTableName(run.target, *index.table));
    run.out.pending =
        StrCat("INDEX ON ", expression, " TO ", SqlIndexName(run.target, index), index.unique ? " UNIQUE" : "");
}

void SqlMagicWriteTypes(SqlRun& run) {
    int32_t number = 0;
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(run.model)) {
        WriteMagicItem(run, MagicItem::Type, domain.Name(), domain, 0);
        // Counting starts at 1 because WriteMagicItem takes 0 as no type.
        run.typeNumbers[&domain] = ++number;
    }
    if (number > 0) SqlWriteEmptyLine(run.out);
}

void SqlMagicColumnDefinition(SqlRun& run, const PdmColumn& column) {
    if (run.definition.tableColumn.empty()) return;
    SqlFlushListItem(run.out);
    WriteMagicItem(run, MagicItem::Field, column.Name(), column, run.typeNumbers[column.LiveDomain()]);
}

void SqlMagicCreateTable(SqlRun& run, const PdmTable& table) {
    SqlCreateTable(run, table);
    for (const SqlIndex& index : SqlIndexesOf(run, table)) {
        if (!SqlIsIndexWanted(run.options, index)) continue;
        SqlFlushListItem(run.out);
        VarSet("INDEX", SqlIndexName(run.target, index));
        VarSet("UNIQUE", index.unique ? "S" : "N");
        SqlCreateIndex(run, index);
        // The brace that closes an index waits here. If another index follows, it is flushed as a
        // list item; after the last one it is joined with the table's own brace as }}.
        run.out.pending = "}";
    }
    SqlWriteLine(run.out, std::exchange(run.out.pending, {}) + "}");
    SqlWriteEmptyLine(run.out);
}

void SqlMagicIndexColumn(SqlRun& run, const SqlIndex::Column& column) {
    if (run.definition.indexColumn.empty()) return;
    // Pending text goes out first; ASC and SIZE must then be set before the default writer runs.
    SqlFlushBuffer(run.out);
    VarSet("ASC", column.ascending ? "A" : "D");
    VarSet("SIZE", column.column->length);
    SqlIndexColumn(run, column);
}

}  // namespace qv
