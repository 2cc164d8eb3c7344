/*
 * Matches type texts against pattern lists, fills in the converted texts, and takes type texts
 * apart for the length and precision fields. For a conversion, TypMapFindPattern tries the pairs
 * in order, Match collects the captured digits, and TypMapExpand puts them into the value of the
 * pair that fitted. The editing functions share TypParseTypeText instead and do not use the
 * patterns. No state is kept between calls.
 */
#include "engine/dbms/type_pattern.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPictureCharacters = "90#$";
// Bounds the repetition in TypMapExpand: a captured 1000 gives 254 characters.
constexpr int32_t kLongestPicture = 254;

bool Contains(std::string_view text, char c) {
    return text.find(c) != kNone;
}

bool SameLetter(char a, char b) {
    return a == b || StrEqualNoCase({&a, 1}, {&b, 1});
}

// Takes the digits at the front of the text, and the blanks among them.
std::string TakeDigits(std::string_view& text) {
    // The caller's view is advanced past what was read: "1 0,2" gives "10" and leaves ",2".
    std::string digits;
    for (; !text.empty() && (text.front() == ' ' || Contains(kDigits, text.front())); text.remove_prefix(1)) {
        if (text.front() != ' ') digits += text.front();
    }
    return digits;
}

std::optional<std::vector<TypCapture>> Match(std::string_view pattern, std::string_view text) {
    std::vector<TypCapture> captures;
    while (!pattern.empty() && !text.empty()) {
        // A "%" that ends the pattern has no letter after it and is compared as an ordinary
        // character.
        if (pattern.front() == '%' && pattern.size() > 1) {
            captures.push_back({pattern[1], TakeDigits(text)});
            if (captures.back().digits.empty()) return std::nullopt;
            pattern.remove_prefix(2);
            // Back to the loop condition, since taking the digits may have used up the text.
            continue;
        }
        // A blank in the text that the pattern lacks is skipped while the pattern waits, but a
        // blank in the pattern must be present in the text. So "decimal(%n,%p)" fits "DECIMAL (10,
        // 2)" with n = 10 and p = 2.
        if (SameLetter(pattern.front(), text.front())) {
            pattern.remove_prefix(1);
        } else if (text.front() != ' ') {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
    // Both sides must be used up: "char" does not fit "char(10)", nor the reverse.
    if (!pattern.empty() || !text.empty()) return std::nullopt;
    return captures;
}

const TypCapture* FindCapture(std::span<const TypCapture> captures, std::string_view text, std::size_t at) {
    // Covers a value that ends in "%", where the letter's position lies past the end.
    if (at >= text.size()) return nullptr;
    const auto found =
        std::ranges::find_if(captures, [&](const TypCapture& c) { return SameLetter(c.letter, text[at]); });
    return found == captures.end() ? nullptr : &*found;
}

int32_t CountNines(std::string_view picture) {
    return static_cast<int32_t>(std::ranges::count(picture, '9'));
}

// The words after the sizes, as in "timestamp(3) with time zone".
std::string_view AfterSizes(std::string_view typeText) {
    const std::size_t close = typeText.find(')');
    return close == kNone ? "" : typeText.substr(close + 1);
}

}  // namespace

std::optional<std::string> TypMapLookup(const TypPatternMap& map, std::string_view key) {
    for (const TypPatternPair& pair : map) {
        if (StrEqualNoCase(pair.pattern, key)) return pair.value.str();
    }
    return std::nullopt;
}

std::optional<TypMatch> TypMapFindPattern(const TypPatternMap& map, std::string_view typeText) {
    // Order decides, so a special case such as "char(1)" must stand before "char(%n)" to have any
    // effect.
    for (const TypPatternPair& pair : map) {
        if (auto captures = Match(pair.pattern, typeText)) return TypMatch{pair, std::move(*captures)};
    }
    return std::nullopt;
}

std::string TypMapExpand(std::string_view value, std::span<const TypCapture> captures) {
    std::string text;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] != '%') {
            // The increment happens even when no capture is found, so the next branch sees the
            // character after "%". With n = 5, "%9n" finds no capture for 9, then one for n, and
            // gives "99999". A placeholder without a capture loses its "%" and the character after
            // it.
            text += value[at];
        } else if (const TypCapture* capture = FindCapture(captures, value, ++at)) {
            text += capture->digits.view();
        } else if (const TypCapture* count = FindCapture(captures, value, at + 1);
                   count && Contains(kPictureCharacters, value[at])) {
            // The increment steps from the picture character to the letter, and the loop then
            // steps past that.
            text.append(static_cast<std::size_t>(std::clamp(StrToInt(count->digits), 0, kLongestPicture)), value[at++]);
        }
    }
    return text;
}

std::optional<std::string> TypMapConvert(const TypPatternMap& map, std::string_view typeText) {
    const std::optional<TypMatch> match = TypMapFindPattern(map, typeText);
    if (!match) return std::nullopt;
    return TypMapExpand(match->pair.value, match->captures);
}

TypParts TypParseTypeText(std::string_view typeText) {
    // Without a parenthesis the name ends at the first digit, so N10,2 gives N, 10 and 2.
    const std::size_t nameEnd = Contains(typeText, '(') ? typeText.find('(') : typeText.find_first_of(kDigits);
    TypParts parts{.name = std::string(typeText.substr(0, nameEnd))};
    const std::size_t start = typeText.find_first_of("0123456789+-", nameEnd);
    if (parts.name.empty() || start == kNone) return parts;

    const std::size_t end = std::min(typeText.find_first_of(",).", start), typeText.size());
    const std::string_view length = typeText.substr(start, end - start);
    // A closing parenthesis ends the sizes, so digits in the words after it are not taken for a
    // precision.
    std::string_view rest = end < typeText.size() && typeText[end] != ')' ? typeText.substr(end + 1) : "";
    const std::string precision = TakeDigits(rest);

    // Only a sign makes a picture, whose 9s are positions: char(99) has 99 characters.
    const bool signInLength = length.find_first_of("+-") != kNone;
    const bool isPicture = signInLength || parts.name.ends_with('+') || parts.name.ends_with('-');
    // The sign takes one position when it is part of the length: number(+999.99) gives 4 and 2. In
    // +999.99 it belongs to the name, so the length is 3.
    parts.length = isPicture ? CountNines(length) + (signInLength ? 1 : 0) : StrToInt(length);
    parts.precision = isPicture && Contains(precision, '9') ? CountNines(precision) : StrToInt(precision);
    return parts;
}

std::optional<TypSelection> TypSelectPlaceholder(std::string_view typeText) {
    const std::size_t start = typeText.find('%');
    if (start == kNone) return std::nullopt;
    const std::size_t close = typeText.rfind(')');
    // The end is exclusive: decimal(%n,%p) gives 8 to 13, which covers "%n,%p".
    return TypSelection{start, close == kNone || close < start ? typeText.size() : close};
}

TypSizeTexts TypShowLengthPrecision(std::string_view typeText) {
    const TypParts parts = TypParseTypeText(typeText);
    const bool hasParentheses = Contains(typeText, '(');
    if (parts.length == 0 && !hasParentheses) return {};
    // A written zero is still shown: decimal(10,0) gives "10" and "0".
    const bool hasPrecision = parts.precision != 0 || (hasParentheses && Contains(typeText, ','));
    return {std::to_string(parts.length), hasPrecision ? std::to_string(parts.precision) : ""};
}

std::optional<std::string> TypRebuildTypeText(std::string_view typeText, TypSize edited, std::string_view fieldText) {
    TypParts parts = TypParseTypeText(typeText);
    const bool hasParentheses = Contains(typeText, '(');
    const bool hasComma = Contains(typeText, ',');
    // A reference, so that the assignment below changes the parts from which the text is rebuilt.
    int32_t& size = edited == TypSize::Length ? parts.length : parts.precision;
    if (size == 0 && !hasParentheses && !hasComma) return std::nullopt;
    size = StrToInt(fieldText);

    std::string sizes = std::to_string(parts.length);
    // A comma already present is kept even if the precision becomes 0, so decimal(10,2) turns into
    // decimal(10,0).
    if (hasComma || (parts.length != 0 && parts.precision != 0)) sizes += "," + std::to_string(parts.precision);
    return hasParentheses ? parts.name + "(" + sizes + ")" + std::string(AfterSizes(typeText)) : parts.name + sizes;
}

}  // namespace qv
