// An AS/400 source member: lines of 80 positions, each field in its own columns.
#include "engine/sqlgen/dds_layout.h"
#include "engine/sqlgen/default_writers.h"
#include "engine/sqlgen/file_writers.h"
#include "engine/sqlgen/script_writer.h"

namespace qv {
namespace {

constexpr std::size_t kLineLength = kDdsLineLength;
constexpr DdsField kFormType = kDdsFormType;
constexpr DdsField kCommentMark = kDdsCommentMark;
constexpr DdsField kCommentText = kDdsCommentText;
constexpr DdsField kNameType = kDdsNameType;
constexpr DdsField kName = kDdsName;
constexpr DdsField kLength = kDdsLength;
constexpr DdsField kDataType = kDdsDataType;
constexpr DdsField kDecimals = kDdsDecimals;
constexpr DdsField kUsage = kDdsUsage;
constexpr DdsField kKeywords = kDdsKeywords;

// Fields go into the line under way; a keyword ends it.
class DdsMember {
public:
    explicit DdsMember(SqlScript& out) : out_(out) {}

    // Positions count from 1, so a field at 19 starts at index 18 of the line. Text wider than the
    // field is cut, and shorter text covers only its own length, leaving the rest of the field as
    // it was.
    void Put(DdsField field, std::string_view text) {
        text = StrTruncate(text, field.width);
        line_.replace(field.position - 1, text.size(), text);
    }
    // Right-aligns the number: 12 in a field of width 5 becomes three blanks and "12". Zero leaves
    // the field blank. Taking the smaller of the two sizes keeps the subtraction from wrapping
    // when there are more digits than positions.
    void PutNumber(DdsField field, int32_t number) {
        const std::string digits = StrFromLong(number);
        if (number != 0) Put(field, std::string(field.width - std::min(field.width, digits.size()), ' ') + digits);
    }
    void EndLine() {
        Put(kFormType, "A");
        SqlWriteLine(out_, StrTrimRight(line_));
        // Put replaces characters in place, so the next line must start again at its full length
        // and blank.
        line_.assign(kLineLength, ' ');
    }
    // Without text this gives a line with the mark alone, which the writers below use to set parts
    // of the member apart.
    void Comment(std::string_view text = {}) {
        Put(kCommentMark, "*");
        Put(kCommentText, SqlCommentLineText(text));
        EndLine();
    }
    // Splits text wider than the field, ending each part but the last with "-", which in DDS
    // continues it at the start of the next line's field. With 36 positions, 80 characters are
    // written as 35, 35 and 10. An empty text just ends the line.
    void Keyword(std::string_view text) {
        for (; text.size() > kKeywords.width; text.remove_prefix(kKeywords.width - 1)) {
            Put(kKeywords, StrCat(text.substr(0, kKeywords.width - 1), "-"));
            EndLine();
        }
        Put(kKeywords, text);
        EndLine();
    }
    void Keyword(std::string_view name, std::string_view arguments) { Keyword(StrCat(name, "(", arguments, ")")); }
    // Put has cut a longer name to the field's ten positions, so the keyword keeps the whole of
    // it.
    void Alias(std::string_view code) {
        if (code.size() > kName.width) Keyword("ALIAS", code);
    }

private:
    SqlScript& out_;
    std::string line_ = std::string(kLineLength, ' ');
};

std::string Literal(std::string_view text) {
    return StrQuote(text, '\'');
}

void WriteValueKeywords(DdsMember& member, const PdmColumn& column) {
    // A number goes without quotes only in a column that is not of type A; in a character column
    // even digits are a literal.
    const auto isBare = [&](std::string_view text) { return SqlTypeLetter(column) != 'A' && StrIsNumeric(text); };
    const auto value = [&](std::string_view text) { return isBare(text) ? std::string(text) : Literal(text); };
    const std::string_view low = column.Checks().minimum;
    const std::string_view high = column.Checks().maximum;
    if (!low.empty() && !high.empty()) {
        // Both bounds take the same form: if one of them has to be quoted, the other is quoted
        // too.
        const bool bare = isBare(low) && isBare(high);
        member.Keyword("RANGE", bare ? StrCat(low, " ", high) : StrCat(Literal(low), " ", Literal(high)));
    } else if (!low.empty() || !high.empty()) {
        // With one bound the range becomes a comparison: a maximum of 9 alone gives COMP(LE 9) in
        // a numeric column.
        member.Keyword("COMP", low.empty() ? "LE " + value(high) : "GE " + value(low));
    }
    std::string list;
    for (const ListedValue& entry : ValParseList(column.Checks().listOfValues)) {
        list.append(list.empty() ? "" : " ").append(value(entry.value));
    }
    if (!list.empty()) member.Keyword("VALUES", list);
    if (!column.Checks().defaultValue.empty()) member.Keyword("DFT", value(column.Checks().defaultValue));
}

void WriteField(DdsMember& member, const PdmColumn& column) {
    constexpr int32_t kSinglePrecisionDigits = 9;
    constexpr std::size_t kHeadingLength = 20;
    const char letter = SqlTypeLetter(column);
    member.Put(kName, column.Code());
    member.Put(kDataType, {&letter, 1});
    // Dates, times and timestamps take their length from their type, so both number fields stay
    // blank.
    if (letter != 'L' && letter != 'T' && letter != 'Z') {
        member.PutNumber(kLength, column.length);
        member.PutNumber(kDecimals, column.precision);
    }
    // The last of the fields with fixed positions. They must all be in place before the first
    // keyword, which ends the line.
    member.Put(kUsage, "B");
    if (letter == 'F' && column.length > kSinglePrecisionDigits) member.Keyword("FLTPCN(*DOUBLE)");
    member.Alias(column.Code());
    // The heading is cut before it is quoted, so that the closing quote survives.
    member.Keyword("COLHDG", Literal(StrTruncate(column.Name(), kHeadingLength)));
    if (!column.label.empty()) member.Keyword("TEXT", Literal(column.label));
    WriteValueKeywords(member, column);
    if (letter == 'L') member.Keyword("DATFMT(*MDY)");
    if (letter == 'T') member.Keyword("TIMFMT(*USA)");
}

void WriteKey(DdsMember& member, const SqlTarget& target, const PdmIndex& key) {
    for (const PdmIndexColumn& entry : key.IndexColumns()) {
        member.Put(kNameType, "K");
        member.Put(kName, target.definition.useColumnCode ? entry.Column()->Code() : entry.Column()->Name());
        // Ascending order needs no keyword, but the call with an empty text is still what ends the
        // line.
        member.Keyword(entry.ascending ? "" : "DESCEND");
    }
    member.Comment();
}

void WriteHeading(DdsMember& member, std::string_view tableName) {
    constexpr std::size_t kRuleLength = 37;
    const std::string rule(kRuleLength, '-');
    member.Comment(rule);
    member.Comment(StrCat("  File : ", tableName));
    member.Comment(rule);
    member.Comment();
}

}  // namespace

void SqlDdsCreateTable(SqlRun& run, const PdmTable& table) {
    const std::string name = SqlTableName(run.target, table);
    ObjList<PdmIndex> keys = table.Indexes();
    // Leaves only primary indexes, and none with the option off; the member then gets neither
    // UNIQUE nor key lines.
    keys.RemoveIf([&](const PdmIndex& index) { return !index.primary || !run.options.primaryKeyIndex; });
    DdsMember member(run.out);
    if (run.options.addTitles) WriteHeading(member, name);
    // UNIQUE applies to the whole file, so it has to come before the line of the record format.
    // The fields follow the format, and the key comes last.
    if (std::ranges::any_of(keys, &PdmIndex::unique)) {
        member.Keyword("UNIQUE");
        member.Comment();
    }
    member.Put(kNameType, "R");
    member.Put(kName, "F_" + name);
    member.Alias(table.Code());
    member.Keyword("TEXT", Literal(table.label.empty() ? table.Name().view() : table.label.view()));
    member.Comment();
    for (const PdmColumn& column : table.Columns()) WriteField(member, column);
    member.Comment();
    if (const PdmIndex* key = keys.First()) WriteKey(member, run.target, *key);
}

}  // namespace qv
