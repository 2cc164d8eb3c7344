#include "engine/core/strings.h"

#include <cstdlib>

#include "engine/core/host.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kDigits = "0123456789";

uint8_t Code(char character) {
    return static_cast<uint8_t>(character);
}

char PlainLetter(char character) {
    constexpr uint8_t kFirstAccented = 0xC0;
    constexpr std::string_view kPlain = "AAAAAA_CEEEEIIIIDNOOOOO__UUUUY__aaaaaa_ceeeeiiii_nooooo__uuuuy_y";
    return Code(character) < kFirstAccented ? character : kPlain[Code(character) - kFirstAccented];
}

std::string Mapped(std::string text, const CharMap& map) {
    for (char& character : text) character = map[Code(character)];
    return text;
}

uint8_t AsciiLower(char character) {
    return character >= 'A' && character <= 'Z' ? Code(character) + ('a' - 'A') : Code(character);
}

bool SameAsciiLetter(char a, char b) {
    return AsciiLower(a) == AsciiLower(b);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of(kDigits) == npos;
}

// -1 for a character that is no hexadecimal digit.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    const uint8_t letter = AsciiLower(digit);
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : -1;
}

std::string_view TakeFront(std::string_view& rest, std::size_t count) {
    const std::string_view front = rest.substr(0, count);
    rest.remove_prefix(front.size());
    return front;
}

bool Skip(std::string_view& rest, char wanted) {
    const bool found = rest.starts_with(wanted);
    if (found) rest.remove_prefix(1);
    return found;
}

}  // namespace

std::string StrStripAccents(std::string_view text) {
    std::string plain(text);
    for (char& character : plain) character = PlainLetter(character);
    return plain;
}

std::string StrToUpper(std::string_view text) {
    return Mapped(StrStripAccents(text), SysCodePage().upper);
}

std::string StrToUpperKeepAccents(std::string_view text) {
    return Mapped(std::string(text), SysCodePage().upper);
}

std::string StrToLower(std::string_view text) {
    return Mapped(std::string(text), SysCodePage().lower);
}

std::string StrToOem(std::string_view text) {
    return Mapped(std::string(text), SysCodePage().toOem);
}

std::string StrFromOem(std::string_view text) {
    return Mapped(std::string(text), SysCodePage().toAnsi);
}

int StrCompareNoCase(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), SameAsciiLetter);
    return (inA == a.end() ? -1 : AsciiLower(*inA)) - (inB == b.end() ? -1 : AsciiLower(*inB));
}

int StrCompareNoCaseMax(std::string_view a, std::string_view b, std::size_t max) {
    return StrCompareNoCase(a.substr(0, max), b.substr(0, max));
}

bool StrEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StrCompareNoCase(a, b) == 0;
}

bool StrStartsWithNoCase(std::string_view text, std::string_view prefix) {
    return StrEqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::size_t StrFindNoCase(std::string_view text, std::string_view wanted, std::size_t from) {
    for (; from <= text.size() && wanted.size() <= text.size() - from; ++from) {
        if (StrStartsWithNoCase(text.substr(from), wanted)) return from;
    }
    return npos;
}

int StrCollate(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    return SysHost().locale ? SysHost().locale->Collate(a, b, false) : a.compare(b);
}

int StrCollateNoCase(std::string_view a, std::string_view b) {
    if (StrSameText(a, b)) return 0;
    return SysHost().locale ? SysHost().locale->Collate(a, b, true) : StrCompareNoCase(a, b);
}

bool StrSameText(std::string_view a, std::string_view b) {
    // Names are mostly looked up as they were written, so the plain comparison settles most.
    if (a == b) return true;
    const CharMap& lower = SysCodePage().lower;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower[Code(x)] == lower[Code(y)]; });
}

// FNV-1a.
std::size_t StrHashText(std::string_view text) {
    const CharMap& lower = SysCodePage().lower;
    uint64_t hash = 0xCBF29CE484222325;
    for (const char character : text) hash = (hash ^ Code(lower[Code(character)])) * 0x100000001B3;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::string StrSortKey(std::string_view text) {
    return SysHost().locale ? SysHost().locale->SortKey(text) : StrToLower(text);
}

namespace {

// Keys of one kind only compare with each other: the locale's shorter ones if it has one for every text, else the
// sort keys.
std::vector<std::size_t> KeyEnds(std::size_t count, const std::function<std::string_view(std::size_t)>& textOf,
                                 std::string& keys) {
    std::vector<std::size_t> ends;
    ends.reserve(count);
    if (LocaleHost* locale = SysHost().locale) {
        while (ends.size() < count && locale->AppendOrderKey(textOf(ends.size()), keys)) ends.push_back(keys.size());
        if (ends.size() == count) return ends;
        keys.clear();
        ends.clear();
    }
    for (std::size_t index = 0; index < count; ++index) ends.push_back((keys += StrSortKey(textOf(index))).size());
    return ends;
}

// The first eight bytes, high first, and zeros after a shorter key: a key whose number is less sorts first.
uint64_t Prefix(std::string_view key) {
    uint64_t prefix = 0;
    for (std::size_t index = 0; index < sizeof prefix; ++index) {
        prefix = prefix << 8 | (index < key.size() ? static_cast<unsigned char>(key[index]) : 0U);
    }
    return prefix;
}

}  // namespace

std::vector<std::size_t> StrSortOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& textOf) {
    std::string keys;
    const std::vector<std::size_t> ends = KeyEnds(count, textOf, keys);
    const auto keyOf = [&](std::size_t index) {
        const std::size_t begin = index == 0 ? 0 : ends[index - 1];
        return std::string_view(keys).substr(begin, ends[index] - begin);
    };
    struct Entry {
        uint64_t prefix;
        std::size_t index;
    };
    std::vector<Entry> entries(count);
    for (std::size_t index = 0; index < count; ++index) entries[index] = {Prefix(keyOf(index)), index};
    // Equal keys go by position, so the order is that of a stable sort.
    std::ranges::sort(entries, [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = keyOf(a.index).compare(keyOf(b.index));
        return order != 0 ? order < 0 : a.index < b.index;
    });
    std::vector<std::size_t> order(count);
    for (std::size_t index = 0; index < count; ++index) order[index] = entries[index].index;
    return order;
}

std::string_view StrTrimLeft(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && StrIsBlank(text[start])) ++start;
    return text.substr(start);
}

std::string_view StrTrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && StrIsBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

std::string_view StrTrim(std::string_view text) {
    return StrTrimLeft(StrTrimRight(text));
}

std::string StrSqueezeBlanks(std::string_view text) {
    std::string squeezed;
    for (const char character : StrTrim(text)) {
        if (!StrIsBlank(character)) {
            squeezed += character;
        } else if (squeezed.back() != ' ') {
            squeezed += ' ';
        }
    }
    return squeezed;
}

std::string_view StrTruncate(std::string_view text, std::size_t length) {
    return text.substr(0, length);
}

std::string StrPadWith(std::string_view text, char fill, std::size_t length) {
    std::string padded(text);
    padded.resize(std::max(length, text.size()), fill);
    return padded;
}

std::string StrInsertPrefix(std::string_view text, std::string_view prefix, std::size_t maxLength) {
    return StrCat(prefix, text).substr(0, maxLength);
}

std::string StrReplaceCharSet(std::string_view text, std::string_view set, char replacement) {
    std::string replaced(text);
    std::ranges::replace_if(replaced, [set](char character) { return set.find(character) != npos; }, replacement);
    return replaced;
}

std::string StrReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (std::size_t at = text.find(from); at != npos && !from.empty(); at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::string_view StrUnquote(std::string_view text) {
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"')) return text;
    return StrTrim(text.back() == text.front() ? text.substr(1, text.size() - 2) : text);
}

std::string StrQuote(std::string_view text, char quote) {
    std::string quoted(1, quote);
    for (const char character : text) quoted.append(character == quote ? 2 : 1, character);
    return quoted += quote;
}

void StrAppendToBuffer(std::string& buffer, std::string_view text, bool lineBreakFirst) {
    if (lineBreakFirst) buffer += kLineBreak;
    buffer += text;
}

std::optional<StrKeyValue> StrSplitKeyValue(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == npos) return std::nullopt;
    return StrKeyValue{StrTrim(text.substr(0, equals)), StrTrim(text.substr(equals + 1))};
}

std::optional<std::string_view> StrNextToken(std::string_view& rest, std::string_view delimiters) {
    if (rest.empty()) return std::nullopt;
    TakeFront(rest, rest.find_first_not_of(delimiters));
    const std::string_view token = TakeFront(rest, rest.find_first_of(delimiters));
    TakeFront(rest, 1);
    return token;
}

std::vector<std::string_view> StrSplit(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> tokens;
    while (const auto token = StrNextToken(text, delimiters)) {
        if (!token->empty()) tokens.push_back(*token);
    }
    return tokens;
}

std::string StrFromLong(int64_t value) {
    return std::to_string(value);
}

std::string StrFromFloat(double value) {
    constexpr int kDecimals = 6;
    std::array<char, std::numeric_limits<double>::max_exponent10 + kDecimals + 4> digits;
    char* const first = digits.data();
    return {first, std::to_chars(first, first + digits.size(), value, std::chars_format::fixed, kDecimals).ptr};
}

int64_t StrToLong(std::string_view text) {
    if (!text.empty() && text.front() <= ' ') text = StrTrimLeft(text);
    if (Skip(text, '+') && text.starts_with('-')) return 0;
    int64_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT64_MIN : INT64_MAX;
    }
    return value;
}

int32_t StrToInt(std::string_view text) {
    return static_cast<int32_t>(std::clamp<int64_t>(StrToLong(text), INT32_MIN, INT32_MAX));
}

// Only decimal forms count: "nan", "inf" and "0x10" are not numbers to the program.
double StrToFloat(std::string_view text) {
    text = StrTrimLeft(text);
    const std::string number(text.substr(0, text.find_first_not_of("0123456789+-.eE")));
    constexpr double kLargest = std::numeric_limits<double>::max();
    return std::clamp(std::strtod(number.c_str(), nullptr), -kLargest, kLargest);
}

bool StrIsWholeNumber(std::string_view text) {
    text = StrTrim(text);
    if (!Skip(text, '+')) Skip(text, '-');
    return IsDigits(text);
}

bool StrIsNumeric(std::string_view text) {
    text = StrTrim(text);
    if (!Skip(text, '+')) Skip(text, '-');
    const std::size_t point = text.find('.');
    return IsDigits(text.substr(0, point)) && (point == npos || IsDigits(text.substr(point + 1)));
}

bool StrIsYes(std::string_view text) {
    return StrToUpper(text) == "YES";
}

std::string StrBytesToHex(ByteSpan bytes) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string digits;
    digits.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes) {
        digits += kHexDigits[byte >> 4];
        digits += kHexDigits[byte & 0xF];
    }
    return digits;
}

// A pair counts as far as it is a number: "7" and "7x" are 7, "x7" is 0.
Bytes StrHexToBytes(std::string_view digits) {
    Bytes bytes((digits.size() + 1) / 2);
    for (uint8_t& byte : bytes) {
        for (const char digit : TakeFront(digits, 2)) {
            const int value = HexValue(digit);
            if (value < 0) break;
            byte = static_cast<uint8_t>(byte * 16 + value);
        }
    }
    return bytes;
}

std::optional<std::string_view> TxtIterNextLine(std::string_view& rest) {
    if (rest.empty()) return std::nullopt;
    // The line ends at its first CR or LF: the first LF, unless a CR comes before it. They are searched for a block at
    // a time, so that a text with lines that end in CR alone is not searched to its end for an LF at each line.
    constexpr std::size_t kBlock = 256;
    std::size_t end = 0;
    for (; end < rest.size(); end += kBlock) {
        const std::string_view block = rest.substr(end, kBlock);
        const std::size_t lineFeed = std::min(block.find('\n'), block.size());
        const std::size_t lineEnd = std::min(block.substr(0, lineFeed).find('\r'), lineFeed);
        if (lineEnd < block.size()) {
            end += lineEnd;
            break;
        }
    }
    const std::string_view line = TakeFront(rest, std::min(end, rest.size()));
    Skip(rest, '\r');
    Skip(rest, '\n');
    return line;
}

std::optional<TxtWord> TxtIterNextWord(std::string_view& rest) {
    if (rest.empty()) return std::nullopt;
    const std::size_t stop = rest.find_first_of(" \t\r\n!\"#%&'()*+,-.:;<=>?{}");
    const bool endsLine = stop != npos && (rest[stop] == '\r' || rest[stop] == '\n');
    const std::string_view word = TakeFront(rest, stop == npos || endsLine ? stop : stop + 1);
    if (endsLine) Skip(rest, '\r');
    Skip(rest, '\n');
    return TxtWord{word, endsLine};
}

std::vector<std::string_view> TxtLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (const auto line = TxtIterNextLine(text)) lines.push_back(*line);
    return lines;
}

std::size_t TxtCountLines(std::string_view text) {
    std::size_t count = 0;
    while (TxtIterNextLine(text)) ++count;
    return std::max<std::size_t>(count, 1);
}

bool TxtIsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char character) { return StrIsBlank(character) || character == '\x1A'; });
}

bool TxtEqualOrBlank(std::string_view a, std::string_view b, bool caseSensitive) {
    return (TxtIsBlank(a) && TxtIsBlank(b)) || (caseSensitive ? a == b : StrSameText(a, b));
}

}  // namespace qv
