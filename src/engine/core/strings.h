// Helpers for 8-bit texts in the ANSI code page. None alters its argument; a view that is returned points into it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline constexpr std::string_view kLineBreak = "\r\n";
inline constexpr std::string_view kBlanks = " \t\r\n";

// One of kBlanks, told without searching them: trimming asks it of nearly every text that a script is made of.
constexpr bool StrIsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

inline ByteSpan StrAsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view StrFromBytes(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// StrCat("CREATE TABLE ", table.Code(), " (") joins anything that converts to a string_view.
template <typename... Pieces>
std::string StrCat(const Pieces&... pieces) {
    std::string text;
    text.reserve((std::string_view(pieces).size() + ...));
    (text.append(std::string_view(pieces)), ...);
    return text;
}

// ---- Case and code page

std::string StrStripAccents(std::string_view text);
std::string StrToUpper(std::string_view text);  // Removes accents too.
std::string StrToUpperKeepAccents(std::string_view text);
std::string StrToLower(std::string_view text);  // Keeps accents.
std::string StrToOem(std::string_view text);
std::string StrFromOem(std::string_view text);

// ---- Comparing, with only A-Z and a-z alike

int StrCompareNoCase(std::string_view a, std::string_view b);
int StrCompareNoCaseMax(std::string_view a, std::string_view b, std::size_t max);
bool StrEqualNoCase(std::string_view a, std::string_view b);
bool StrStartsWithNoCase(std::string_view text, std::string_view prefix);
std::size_t StrFindNoCase(std::string_view text, std::string_view wanted, std::size_t from = 0);  // Or npos.

// ---- Comparing as the user's language does (the system's lstrcmp and lstrcmpi)

int StrCollate(std::string_view a, std::string_view b);
int StrCollateNoCase(std::string_view a, std::string_view b);
// Equality ignoring the case of every letter, accented ones too, and a hash to match. Both are table-driven.
bool StrSameText(std::string_view a, std::string_view b);
std::size_t StrHashText(std::string_view text);
// Keys compare with < as their texts do with StrCollateNoCase.
std::string StrSortKey(std::string_view text);

// The positions 0 to count - 1 in the alphabetical order of their texts, equal texts in their own order. Each text is
// asked for once or twice, and keyed once: the keys lie one after another in one string, and the sort compares their
// first eight bytes as a number before it reads the rest.
std::vector<std::size_t> StrSortOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& textOf);

// A stable alphabetical sort that asks the system at most once for each item, not once for each comparison.
template <typename Item, typename TextOf = std::identity>
void StrSortByText(std::vector<Item>& items, TextOf textOf = {}) {
    // A text made for the call is kept until the next one, so that its view stays valid while it is keyed.
    using Made = std::invoke_result_t<TextOf&, Item&>;
    std::string made;
    const std::vector<std::size_t> order = StrSortOrder(items.size(), [&](std::size_t index) -> std::string_view {
        if constexpr (std::is_reference_v<Made> || std::is_same_v<Made, std::string_view>) {
            return std::invoke(textOf, items[index]);
        } else {
            made = std::invoke(textOf, items[index]);
            return made;
        }
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const std::size_t index : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

// For std::unordered_map<std::string, T, StrTextHash, StrTextEqual>: ignores case, and looks up by string_view.
struct StrTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return StrHashText(text); }
};
struct StrTextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return StrSameText(a, b); }
};

// ---- Editing

// Blanks are space, tab, CR and LF.
std::string_view StrTrimLeft(std::string_view text);
std::string_view StrTrimRight(std::string_view text);
std::string_view StrTrim(std::string_view text);
std::string StrSqueezeBlanks(std::string_view text);  // Trimmed, with each run of blanks as one space.
std::string_view StrTruncate(std::string_view text, std::size_t length);
std::string StrPadWith(std::string_view text, char fill, std::size_t length);  // A longer text is left whole.
std::string StrInsertPrefix(std::string_view text, std::string_view prefix, std::size_t maxLength);
std::string StrReplaceCharSet(std::string_view text, std::string_view set, char replacement);
std::string StrReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view StrUnquote(std::string_view text);
std::string StrQuote(std::string_view text, char quote);  // Encloses the text and doubles the quote inside it.
void StrAppendToBuffer(std::string& buffer, std::string_view text, bool lineBreakFirst);

// ---- Splitting

struct StrKeyValue {
    std::string_view key;
    std::string_view value;
};
std::optional<StrKeyValue> StrSplitKeyValue(std::string_view text);  // At the first "="; both sides trimmed.

// Takes the next token off the front of `rest`. When only delimiters are left there is one last, empty token.
std::optional<std::string_view> StrNextToken(std::string_view& rest, std::string_view delimiters);
std::vector<std::string_view> StrSplit(std::string_view text, std::string_view delimiters);  // No empty tokens.

// ---- Numbers

std::string StrFromLong(int64_t value);
std::string StrFromFloat(double value);  // Six digits after the point.
// Like atol and atof: what follows the number is ignored, and no number is 0. Overflow gives the nearest limit.
int64_t StrToLong(std::string_view text);
int32_t StrToInt(std::string_view text);
double StrToFloat(std::string_view text);
// An optional sign, digits, and perhaps "." and more digits; blanks around it are ignored.
bool StrIsNumeric(std::string_view text);
bool StrIsWholeNumber(std::string_view text);
bool StrIsYes(std::string_view text);
std::string StrBytesToHex(ByteSpan bytes);
Bytes StrHexToBytes(std::string_view digits);

// ---- Lines and words

struct TxtWord {
    std::string_view text;  // With the separator that ended it.
    bool endsLine = false;
};

// Both take from the front of `rest`. A line ends at CR, LF or CR LF; a final line break starts no further line.
std::optional<std::string_view> TxtIterNextLine(std::string_view& rest);
std::optional<TxtWord> TxtIterNextWord(std::string_view& rest);
std::vector<std::string_view> TxtLines(std::string_view text);
std::size_t TxtCountLines(std::string_view text);  // At least 1.
bool TxtIsBlank(std::string_view text);
bool TxtEqualOrBlank(std::string_view a, std::string_view b, bool caseSensitive);

}  // namespace qv
