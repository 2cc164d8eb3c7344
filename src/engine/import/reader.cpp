/*
 * Reads the rows of named sections from a file's text held in memory. ErxSection::Open finds the
 * section's CREATE TABLE line and reads the column block after it, which ties field positions to
 * known columns or to ones that only the file has. Next then gives one row per line, while
 * NextText goes character by character through the section of long texts; ErxReadTexts uses it to
 * build the index that turns text numbers into texts. With an ErxFaults given, the first fault is
 * reported and ends the reading; without one, a bad number does not stop it.
 */
#include "engine/import/reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/import/texts.h"

namespace qv {
namespace {

constexpr std::size_t kMaxNumberField = 255;
constexpr int32_t kMaxTextWidth = 255;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view Cut(std::string_view text, int32_t width) {
    return text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

void SkipCommasAndSpaces(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ',' || IsSpace(line[at]))) ++at;
}

// After a number, or a text given by number: to the next comma, then past every comma and blank that follows.
void SkipToNextField(std::string_view line, std::size_t& at) {
    at = std::min(line.find(',', at), line.size());
    SkipCommasAndSpaces(line, at);
}

constexpr std::string_view kSectionStart = "CREATE TABLE";

bool StartsAnySection(std::string_view line) {
    return line.size() >= kSectionStart.size() && StrToUpper(line.substr(0, kSectionStart.size())) == kSectionStart;
}

// "CREATE TABLE" in any case, then the name, blanks around it allowed.
bool IsSectionStart(std::string_view line, std::string_view name) {
    return StartsAnySection(line) && StrToUpper(StrTrim(line.substr(kSectionStart.size()))) == name;
}

bool IsComment(std::string_view line) {
    return line.starts_with("/*");
}

// Past a quoted field that starts at `at`, with the escapes that reading it knows; the end of the line when it is
// not closed.
std::size_t PastQuotedField(std::string_view line, std::size_t at) {
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            // A quote closes the field unless another follows it at once: in "a""b",2 the pair at
            // offsets 2 and 3 is stepped over and the result is 6, the comma.
            if (i + 1 == line.size() || line[i + 1] != '"') return i + 1;
            ++i;
        }
    }
    return line.size();
}

ErxColumn FileOnlyColumn(std::string_view name, std::string_view type) {
    ErxColumn column{.fileName = std::string(StrTruncate(name, 30))};
    const auto widthAfter = [type](const Text& prefix) {
        // A type with no digits after the prefix counts as 0 and becomes width 1; 300, or a number
        // past the 32-bit range, becomes 255; "20)" gives 20.
        return std::clamp(ErxLeadingInteger(type.substr(prefix.wording.size())).value_or(kMaxTextWidth), 1,
                          kMaxTextWidth);
    };
    if (type.starts_with(erx::kw::kByteType.wording)) {
        column.type = ErxType::Int;
        column.width = 4;
    } else if (type.starts_with(erx::kw::kVarcharPrefix.wording)) {
        column.type = ErxType::Text;
        column.width = widthAfter(erx::kw::kVarcharPrefix);
    } else if (type.starts_with(erx::kw::kCharPrefix.wording)) {
        column.type = ErxType::Text;
        column.width = widthAfter(erx::kw::kCharPrefix);
    }
    return column;
}

void SayAtLine(std::string_view file, std::size_t at, const Text& said, std::string_view section) {
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(file.begin(), file.begin() + std::min(at, file.size()), '\n'));
    VarSet("LINENO", std::to_string(line));
    VarSet("SECTION", section);
    MwnAppendStringId(said);
}

const Text& NumberFaultText(ErxNumberFault fault) {
    switch (fault) {
        case ErxNumberFault::Empty: return text::kErxEmptyNumber;
        case ErxNumberFault::Padded: return text::kErxPaddedNumber;
        case ErxNumberFault::OutOfRange: return text::kErxNumberOutOfRange;
        default: return text::kErxNotANumber;
    }
}

}  // namespace

// The flag is not cleared by the readers, and both Next and NextText stop on a collector that has
// a fault, so one fault ends the reading of every section that shares it.
void ErxFaults::Report(std::string_view file, std::size_t at, const Text& fault, std::string_view section) {
    any_ = true;
    SayAtLine(file, at, fault, section);
}

bool ErxFindNulCharacter(std::string_view file, ErxFaults& faults) {
    const std::size_t at = file.find('\0');
    if (at == std::string_view::npos) return false;
    faults.Report(file, at, text::kErxNulCharacter);
    return true;
}

// Gives the line without its break and moves `at` to the start of the next one, or to the end of
// the file. Trailing bytes from 1 to 32 are dropped, which takes the carriage return, blanks and
// tabs, so a line of blanks alone comes back empty. A NUL wraps round to a large number in the
// subtraction and is kept.
std::string_view ErxNextLine(std::string_view file, std::size_t& at) {
    const std::size_t end = std::min(file.find('\n', at), file.size());
    std::string_view line = file.substr(std::min(at, file.size()), end - std::min(at, end));
    at = std::min(end + 1, file.size());
    while (!line.empty() && static_cast<unsigned char>(line.back()) - 1u < 32u) line.remove_suffix(1);
    return line;
}

// `at` must stand on the opening quote. On success it ends at the next field, past the commas and
// blanks after the closing quote. A field that is not closed gives no text and leaves `at` at the
// end of the line. PastQuotedField must follow the same escapes, or the field count would disagree
// with the reading.
std::optional<std::string> ErxParseQuotedField(std::string_view line, std::size_t& at) {
    std::string text;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (++i == line.size()) break;
            if (line[i] == 'n') {
                text += "\r\n";
            } else {
                text += line[i];
            }
        } else if (c != '"') {
            text += c;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            text += '"';
            ++i;
        } else {
            at = i + 1;
            SkipCommasAndSpaces(line, at);
            return text;
        }
    }
    at = line.size();
    return std::nullopt;
}

// Reads digits after leading blanks and one sign and ignores the rest: " -12)x" gives -12. Text
// without digits gives 0, not nullopt, which is kept for a number outside 32 bits; callers rely on
// that difference.
std::optional<int32_t> ErxLeadingInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
    if (end == at) return 0;
    int32_t value = 0;
    if (ErxReadNumberField(StrCat(negative ? "-" : "", text.substr(at, end - at)), value) != ErxNumberFault::None) {
        return std::nullopt;
    }
    return value;
}

ErxNumberFault ErxReadNumberField(std::string_view field, int32_t& value) {
    value = 0;
    if (field.empty()) return ErxNumberFault::Empty;
    if (IsSpace(field.front()) || IsSpace(field.back())) return ErxNumberFault::Padded;
    const bool negative = field.front() == '-';
    if (field.front() == '-' || field.front() == '+') field.remove_prefix(1);
    // Empty again once the sign is off means a lone "-" or "+", which needs its own test, as
    // all_of is true of an empty range.
    if (field.empty() || !std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; })) {
        return ErxNumberFault::NotANumber;
    }
    // Counted in 64 bits and stopped at the first digit past the range, so that no length of digits wraps round.
    constexpr int64_t kMost = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (const char digit : field) {
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > kMost) return ErxNumberFault::OutOfRange;
    }
    // The limit in the loop is 2147483648, one more than the largest positive value, because
    // -2147483648 is valid; the same digits without the minus are refused here.
    if (!negative && magnitude == kMost) return ErxNumberFault::OutOfRange;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return ErxNumberFault::None;
}

// Each comma outside quotes adds a field: 1,"a,b",3 counts 3, a trailing comma adds an empty
// field, and an empty line still counts 1.
int ErxCountFields(std::string_view line) {
    int fields = 1;
    for (std::size_t at = 0; at < line.size();) {
        while (at < line.size() && IsSpace(line[at])) ++at;
        if (at < line.size() && line[at] == '"') at = PastQuotedField(line, at);
        at = std::min(line.find(',', at), line.size());
        if (at < line.size()) {
            ++fields;
            ++at;
        }
    }
    return fields;
}

// A column that the section does not have gives an empty text, as Number gives 0, so a caller
// cannot tell it from an empty field. The view points into the row and holds only until the row is
// filled again.
std::string_view ErxRow::Text(const qv::Text& column) const {
    const int index = IndexOf(column);
    return index < 0 ? std::string_view() : std::string_view(texts[index]);
}

int32_t ErxRow::Number(const qv::Text& column) const {
    const int index = IndexOf(column);
    return index < 0 ? 0 : numbers[index];
}

int ErxRow::IndexOf(const qv::Text& column) const {
    if (!columns) return -1;
    for (std::size_t i = 0; i < columns->size(); ++i) {
        if ((*columns)[i].name.id == column.id) return static_cast<int>(i);
    }
    return -1;
}

ErxSection::ErxSection(std::string_view file, const ErxSectionDef& section, const ErxTextIndex* texts,
                       ErxFaults* faults)
    : file_(file), name_(section.name.wording), texts_(texts), faults_(faults) {
    for (const ErxColumnDef& column : section.columns) {
        columns_.push_back({.name = column.name, .type = column.type, .width = column.width});
    }
}

// Searches from the start of the file, so the order of its sections does not matter. A missing
// section and an unusable column block both give nullopt, but only a block cut short by a comment
// or another section's start is reported as a fault.
std::optional<ErxSection> ErxSection::Open(std::string_view file, const ErxSectionDef& section,
                                           const ErxTextIndex* texts, ErxFaults* faults) {
    ErxSection opened(file, section, texts, faults);
    while (opened.position_ < file.size()) {
        if (IsSectionStart(ErxNextLine(file, opened.position_), section.name.wording)) {
            if (!opened.ReadColumnBlock()) return std::nullopt;
            opened.firstRow_ = opened.position_;
            return opened;
        }
    }
    return std::nullopt;
}

bool ErxSection::ReadColumnBlock() {
    int count = 0;
    while (position_ < file_.size()) {
        const std::size_t start = position_;
        const std::string_view line = ErxNextLine(file_, position_);
        // Else the next section's rows would be taken for this one's.
        if (IsComment(line) || StartsAnySection(line)) {
            Report(start, text::kErxBlockNotClosed);
            return false;
        }
        if (line.starts_with("*/")) {
            lineCount_ = count;
            // Field positions run from 1, so entry 0 is spare. Three counted lines give four
            // entries here and rows of two fields, which is why the row readers stop below
            // lineCount_.
            byPosition_.assign(static_cast<std::size_t>(count) + 1, -1);
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (columns_[i].filePosition > 0) byPosition_[columns_[i].filePosition] = static_cast<int>(i);
            }
            return count > 0;
        }
        if (line.empty()) continue;
        ++count;
        std::size_t at = 0;
        while (at < line.size() && (IsSpace(line[at]) || line[at] == '(')) ++at;
        std::size_t end = at;
        while (end < line.size() && !IsSpace(line[end])) ++end;
        const std::string_view name = line.substr(at, end - at);
        const auto known = std::ranges::find_if(columns_, [name](const ErxColumn& column) {
            return column.name.id ? column.name.wording == name : column.fileName == name;
        });
        if (known != columns_.end()) {
            known->filePosition = count;
        } else {
            columns_.push_back(FileOnlyColumn(name, StrTrim(line.substr(end))));
            columns_.back().filePosition = count;
        }
    }
    return false;
}

// The row keeps a pointer to this section's columns, so its lookups hold only while the section
// lives and is not moved. Both row readers clear first, so a read that gives false leaves no
// values of the row before.
void ErxSection::Clear(ErxRow& row) const {
    row.columns = &columns_;
    row.texts.assign(columns_.size(), {});
    row.numbers.assign(columns_.size(), 0);
}

void ErxSection::Report(std::size_t at, const Text& fault) {
    if (faults_) faults_->Report(file_, at, fault, name_);
}

// The row has a field for each counted line of the column block but the last, which closes it.
bool ErxSection::Fits(std::string_view line, std::size_t at) {
    const int fields = ErxCountFields(line);
    if (fields == lineCount_ - 1) return true;
    VarSet("FIELDS", std::to_string(fields));
    VarSet("COLUMNS", std::to_string(lineCount_ - 1));
    Report(at, text::kErxRowDoesNotFit);
    return false;
}

// An empty line right after the column block ends the section, but rows after it mean that it was put there by
// mistake: the file's sections are parted by comments.
void ErxSection::CheckForRowsAfterGap(std::size_t at) {
    // The first line that is not empty decides: a comment or the end of the file is accepted, and
    // anything else is reported once.
    for (std::size_t next = at; at < file_.size(); at = next) {
        const std::string_view line = ErxNextLine(file_, next);
        if (line.empty()) continue;
        if (!IsComment(line)) Report(at, text::kErxRowsAfterGap);
        return;
    }
}

bool ErxSection::Next(ErxRow& row) {
    Clear(row);
    std::size_t next = position_;
    if (next >= file_.size() || (faults_ && faults_->Any())) return false;
    const std::string_view line = ErxNextLine(file_, next);
    // A comment or an empty line ends the section with position_ unmoved, so a further call gives
    // false again instead of running into what follows.
    if (IsComment(line)) return false;
    if (line.empty()) {
        if (faults_ && position_ == firstRow_) CheckForRowsAfterGap(next);
        return false;
    }
    if (faults_ && !Fits(line, position_)) return false;
    rowStart_ = std::exchange(position_, next);
    std::size_t at = 0;
    for (int filePosition = 1; filePosition < lineCount_; ++filePosition) {
        const int column = byPosition_[filePosition];
        if (column < 0) continue;
        // Without a collector, a bad number field stands as 0 and the rest of the row is still
        // read.
        if (const ErxNumberFault fault = ReadField(line, at, column, row); fault != ErxNumberFault::None && faults_) {
            ReportField(rowStart_, column, fault);
            return false;
        }
    }
    return true;
}

void ErxSection::ReportField(std::size_t at, int column, ErxNumberFault fault) {
    const ErxColumn& definition = columns_[column];
    VarSet("COLUMN", definition.name.id ? definition.name.wording : definition.fileName);
    Report(at, NumberFaultText(fault));
}

void ErxSection::Say(const Text& note) const {
    if (faults_) SayAtLine(file_, rowStart_, note, name_);
}

void ErxSection::Fault(const Text& column, ErxNumberFault fault) {
    VarSet("COLUMN", column.wording);
    Report(rowStart_, NumberFaultText(fault));
}

// A number column's field runs from where the blanks after the last comma end to the next comma; anything in it but
// a whole number of the column's range is a fault.
ErxNumberFault ErxSection::ReadField(std::string_view line, std::size_t& at, int column, ErxRow& row) const {
    const ErxColumn& definition = columns_[column];
    if (definition.type != ErxType::Text) {
        const std::string_view field = line.substr(at, std::min(line.find(',', at), line.size()) - at);
        const ErxNumberFault fault = ErxReadNumberField(field, row.numbers[column]);
        SkipToNextField(line, at);
        return fault;
    }
    if (at < line.size() && line[at] == '"') {
        // A text that is not closed leaves the column empty and is no fault in itself; `at` is
        // then at the end of the line, so a number column after it reads as Empty.
        if (const std::optional<std::string> text = ErxParseQuotedField(line, at)) {
            row.texts[column] = Cut(*text, definition.width);
        }
        return ErxNumberFault::None;
    }
    const std::optional<int32_t> read = ErxLeadingInteger(line.substr(at));
    if (!read) return ErxNumberFault::OutOfRange;
    const int32_t number = *read;
    // An unquoted field is the number of a text. One that the index lacks is kept as its digits,
    // printed unsigned, so -1 gives 4294967295; 0 leaves the column empty.
    if (const auto found = texts_ ? texts_->find(number) : ErxTextIndex::const_iterator();
        texts_ && found != texts_->end()) {
        row.texts[column] = Cut(found->second, definition.width);
    } else if (number != 0) {
        row.texts[column] = std::to_string(static_cast<uint32_t>(number));
    }
    SkipToNextField(line, at);
    return ErxNumberFault::None;
}

// The leading integer of the field, as a text's own line breaks leave rows of this section that begin inside a
// text; only a number out of range, which would wrap round onto another text's id, is a fault.
ErxNumberFault ErxSection::ReadTextNumber(int32_t& value) {
    std::string field;
    while (position_ < file_.size()) {
        const char c = file_[position_++];
        if (c == ',' || IsLineEnd(c)) break;
        if (field.size() < kMaxNumberField) field += c;
    }
    std::string_view number = field;
    while (!number.empty() && IsSpace(number.front())) number.remove_prefix(1);
    const std::size_t sign = !number.empty() && (number.front() == '-' || number.front() == '+') ? 1 : 0;
    const std::size_t end = std::min(number.find_first_not_of("0123456789", sign), number.size());
    // An empty field, a lone sign or letters pass as 0, and "12abc" gives 12.
    if (ErxReadNumberField(number.substr(0, end), value) == ErxNumberFault::OutOfRange) {
        return ErxNumberFault::OutOfRange;
    }
    return ErxNumberFault::None;
}

// Works on the file itself, not on a line. `last` holds the character that ended the field: after
// a comma, position_ is at the next field; after a line break, the breaks that directly follow are
// taken too, so that neither the second half of CR LF nor a blank line begins a row.
void ErxSection::ReadTextText(std::string& text) {
    std::string read;
    char last = 0;
    const auto keep = [&read](std::string_view characters) {
        if (read.size() < kErxMaxText) read += Cut(characters, static_cast<int32_t>(kErxMaxText - read.size()));
    };
    if (position_ < file_.size() && file_[position_] == '"') {
        ++position_;
        bool closed = false;
        while (position_ < file_.size()) {
            const char c = last = file_[position_++];
            if (c == '"') {
                closed = true;
                break;
            }
            // A bare line break ends the text even without a closing quote, and so does a
            // backslash right before a break.
            if (IsLineEnd(c)) break;
            if (c != '\\') {
                keep(std::string_view(&c, 1));
            } else if (position_ == file_.size() || IsLineEnd(file_[position_])) {
                last = position_ < file_.size() ? file_[position_++] : 0;
                break;
            } else {
                const char escaped = file_[position_++];
                keep(escaped == 'n' ? std::string_view("\r\n") : std::string_view(&escaped, 1));
            }
        }
        while (closed && position_ < file_.size()) {
            last = file_[position_++];
            if (last == ',' || IsLineEnd(last)) break;
        }
    } else if (position_ < file_.size()) {
        last = file_[position_++];
    }
    if (IsLineEnd(last)) {
        while (position_ < file_.size() && IsLineEnd(file_[position_])) ++position_;
    }
    // Converted once the whole text is read, so kErxMaxText limits the characters before
    // conversion, with an escaped n counting as two.
    text = StrFromOem(read);
}

bool ErxSection::NextText(ErxRow& row, std::string& text) {
    Clear(row);
    text.clear();
    const std::size_t start = rowStart_ = position_;
    // Any slash at the start of a row ends this section, whatever follows it.
    if (start >= file_.size() || file_[start] == '/' || (faults_ && faults_->Any())) return false;
    for (int filePosition = 1; filePosition < lineCount_; ++filePosition) {
        const int column = byPosition_[filePosition];
        if (column < 0) return false;
        if (columns_[column].type == ErxType::Text) {
            ReadTextText(text);
        } else if (const ErxNumberFault fault = ReadTextNumber(row.numbers[column]);
                   fault != ErxNumberFault::None && faults_) {
            ReportField(start, column, fault);
            return false;
        }
    }
    // A block of one counted line gives rows that read nothing.
    return position_ != start;
}

// The first text given for an id is kept, and later ones with the same id are ignored. After a
// fault the index still comes back with the texts read so far, so a caller that passes a collector
// must ask it whether the reading was complete; nullopt means only that the section could not be
// opened.
std::optional<ErxTextIndex> ErxReadTexts(std::string_view file, ErxFaults* faults) {
    std::optional<ErxSection> section = ErxSection::Open(file, erx::kErwTextSection, nullptr, faults);
    if (!section) return std::nullopt;
    ErxTextIndex texts;
    ErxRow row;
    std::string text;
    while (section->NextText(row, text)) texts.try_emplace(row.Number(erx::col::kErwinTextId), std::move(text));
    return texts;
}

}  // namespace qv
