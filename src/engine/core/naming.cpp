/*
 * Tests names and codes against a rule set, or bends them to fit, and loads and saves those rules.
 * One set for names and one for codes live for the whole run, and each check looks at them anew,
 * so a change made through the returned references counts from the next call. Checks and fixes
 * alike end in NamApplyRules, which cuts the text, adjusts accents and case, and then runs the
 * characters past the allowed and the forbidden list. Lists stay plain text and are parsed item by
 * item for each character.
 */
#include "engine/core/naming.h"

#include "engine/core/bounded_text.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr int32_t kLongestName = kMaxNameLength;

// The characters are a view into the list's own text, so an item must not outlive that text.
struct ListItem {
    std::string_view characters;  // Of a range: its first and its last.
    bool isRange = false;

    bool Holds(char character) const {
        if (!isRange) return characters.find(character) != std::string_view::npos;
        // Compared as unsigned bytes, since a plain char may be negative above 127 and would then
        // sort below the letters. A range written backwards, such as 'z'-'a', holds nothing.
        const auto code = static_cast<uint8_t>(character);
        return code >= static_cast<uint8_t>(characters.front()) && code <= static_cast<uint8_t>(characters.back());
    }
};

// False when no item is left.
bool SkipSeparators(std::string_view& list) {
    while (list.starts_with(' ') || list.starts_with(',')) list.remove_prefix(1);
    return !list.empty();
}

// Takes an item off the front of the list; nothing when it is malformed.
std::optional<ListItem> TakeItem(std::string_view& list) {
    constexpr std::size_t kRangeLength = std::string_view("'a'-'z'").size();
    const std::string_view item = list;
    // The size is tested first, so that the fixed positions exist: in 'a'-'z' the quotes are at 0,
    // 2, 4 and 6 and the dash at 3.
    if (item.size() >= kRangeLength && item[0] == '\'' && item.substr(2, 3) == "'-'" && item[6] == '\'') {
        list.remove_prefix(kRangeLength);
        // For 'a'-'z' this view runs from the first letter to the last, quotes and dash between
        // them included; only its front and back are read.
        return ListItem{item.substr(1, kRangeLength - 2), true};
    }
    std::size_t close = item.find('"', 1);
    if (item.front() != '"' || close == std::string_view::npos) return std::nullopt;
    while (item.substr(close + 1).starts_with('"')) ++close;
    // The item closes at the last of a run of quotes, so it can hold a quote itself: three in a
    // row give close = 2 and one character. Two in a row give an empty item.
    list.remove_prefix(close + 1);
    return ListItem{item.substr(1, close - 1)};
}

bool NamFilterChars(std::string& text, std::string_view list, bool mustMatch, bool fix) {
    if (list.empty()) return true;
    for (char& character : text) {
        if (NamCharMatchesList(character, list, mustMatch)) continue;
        if (!fix) return false;
        // With fix the loop goes on to the end, so the answer is then true whatever was replaced.
        character = '_';
    }
    return true;
}

// A length outside 1 to kLongestName, such as 0, counts as the longest one.
int32_t ValidLength(int32_t length) {
    return length >= 1 && length <= kLongestName ? length : kLongestName;
}

NamResult ApplyNameRules(std::string_view name, bool fix) {
    // Kept apart from the rules in force, so edits made through NamGetNameRules do not reach it.
    static const NamRuleSet defaults = NamDefaultNameRules();
    return NamApplyRules(name, NamNameUsesDefaults() ? defaults : NamGetNameRules(), fix);
}

NamResult ApplyCodeRules(std::string_view code, bool fix) {
    static const NamRuleSet defaults = NamDefaultCodeRules();
    return NamApplyRules(code, NamCodeUsesDefaults() ? defaults : NamGetCodeRules(), fix);
}

std::optional<std::string> IfValid(NamResult result) {
    if (!result.valid) return std::nullopt;
    return std::move(result.text);
}

// The settings of a rule set in the order of the file; each key ends in "Name" or "Code".
void ForEachSetting(NamRuleSet& rules, std::string_view suffix, const auto& visit) {
    // The field's type picks the visitor's overload, so loading and saving share these keys.
    visit(StrCat("DefCheck", suffix), rules.useDefaults);
    visit(StrCat("Length", suffix), rules.maxLength);
    visit(StrCat("UpprCase", suffix), rules.upperCase);
    visit(StrCat("LowrCase", suffix), rules.lowerCase);
    visit(StrCat("CaseSens", suffix), rules.caseSensitive);
    visit(StrCat("AllowAll", suffix), rules.allowAll);
    visit(StrCat("AllowChr", suffix), rules.allowedCharacters);
    visit(StrCat("InvldChr", suffix), rules.invalidCharacters);
    visit(StrCat("NoAccent", suffix), rules.noAccent);
}

// Each read is handed the field's present value, which is why NamLoadRules resets the rules first.
struct LoadSetting {
    void operator()(std::string_view key, bool& flag) const { flag = IniReadAppBool(key, flag); }
    void operator()(std::string_view key, int32_t& length) const { length = ValidLength(IniReadAppInt(key, length)); }
    void operator()(std::string_view key, std::string& list) const {
        // Bare characters must be quoted here, as TakeItem would refuse them.
        list = NamQuoteCharList(IniReadAppString(key, list));
    }
};

struct SaveSetting {
    void operator()(std::string_view key, bool flag) const { IniWriteAppBool(key, flag); }
    void operator()(std::string_view key, int32_t length) const { IniWriteAppInt(key, length); }
    void operator()(std::string_view key, const std::string& list) const { IniWriteAppString(key, list); }
};

}  // namespace

NamRuleSet NamDefaultNameRules() {
    return {.invalidCharacters = R"("+-*/\.,!:;")"};
}

NamRuleSet NamDefaultCodeRules() {
    // NamApplyRules changes the case before it tests the list, so 'a'-'z' matters once upperCase
    // is off: without it, NamFixCodeKeepingCase would turn small letters into "_".
    return {.upperCase = true,
            .allowAll = false,
            .allowedCharacters = R"('a'-'z', 'A'-'Z', '0'-'9', "_")",
            .noAccent = true};
}

NamRuleSet& NamGetNameRules() {
    static NamRuleSet rules = NamDefaultNameRules();
    return rules;
}

NamRuleSet& NamGetCodeRules() {
    static NamRuleSet rules = NamDefaultCodeRules();
    return rules;
}

void NamLoadRules() {
    NamResetNameRules();
    NamResetCodeRules();
    ForEachSetting(NamGetNameRules(), "Name", LoadSetting());
    ForEachSetting(NamGetCodeRules(), "Code", LoadSetting());
}

void NamSaveRules() {
    ForEachSetting(NamGetNameRules(), "Name", SaveSetting());
    ForEachSetting(NamGetCodeRules(), "Code", SaveSetting());
}

void NamResetNameRules() {
    NamGetNameRules() = NamDefaultNameRules();
}

void NamResetCodeRules() {
    NamGetCodeRules() = NamDefaultCodeRules();
}

bool NamNameUsesDefaults() {
    return NamGetNameRules().useDefaults;
}

bool NamCodeUsesDefaults() {
    return NamGetCodeRules().useDefaults;
}

bool NamCodeIsUpperCase() {
    return NamGetCodeRules().upperCase;
}

std::string NamQuoteCharList(std::string_view list) {
    std::string squeezed = StrSqueezeBlanks(list);
    // A list that starts with a quote is taken as already made of items; +- becomes "+-", and an
    // empty list stays empty.
    if (squeezed.empty() || squeezed.front() == '"' || squeezed.front() == '\'') return squeezed;
    return StrCat("\"", squeezed, "\"");
}

bool NamIsValidCharList(std::string_view list) {
    // Each item taken shortens the list by at least its two quotes, so the loop ends. An empty
    // list is valid.
    while (SkipSeparators(list)) {
        if (!TakeItem(list)) return false;
    }
    return true;
}

// An empty item allows every character and forbids none.
bool NamCharMatchesList(char character, std::string_view list, bool mustMatch) {
    if (character == '\0') return false;
    while (SkipSeparators(list)) {
        const std::optional<ListItem> item = TakeItem(list);
        // A malformed item fails the character in both modes, unless an earlier item has already
        // settled it.
        if (!item) return false;
        if (item->Holds(character) || (mustMatch && item->characters.empty())) return mustMatch;
    }
    return !mustMatch;
}

NamResult NamApplyRules(std::string_view text, const NamRuleSet& rules, bool fix) {
    // The cut comes first and the lists last, so they see the final accents and case. When both
    // case flags are set, lowerCase wins because it runs second.
    std::string result(text.substr(0, ValidLength(rules.maxLength)));
    if (rules.noAccent) result = StrStripAccents(result);
    if (rules.upperCase) result = StrToUpper(result);
    if (rules.lowerCase) result = StrToLower(result);
    // Under the default code rules Order-Id is ORDER-ID by now; with fix it becomes ORDER_ID, and
    // without fix it is not valid.
    const bool valid = (rules.allowAll || NamFilterChars(result, rules.allowedCharacters, true, fix)) &&
                       NamFilterChars(result, rules.invalidCharacters, false, fix);
    return {std::move(result), valid};
}

std::optional<std::string> NamCheckName(std::string_view name) {
    return IfValid(ApplyNameRules(name, false));
}

std::optional<std::string> NamCheckCode(std::string_view code) {
    return IfValid(ApplyCodeRules(code, false));
}

std::string NamFixName(std::string_view name) {
    return ApplyNameRules(name, true).text;
}

std::string NamFixCode(std::string_view code) {
    return ApplyCodeRules(code, true).text;
}

std::string NamFixCodeKeepingCase(std::string_view code) {
    // A copy, so that switching the case off leaves the rules in force alone.
    NamRuleSet rules = NamCodeUsesDefaults() ? NamDefaultCodeRules() : NamGetCodeRules();
    rules.upperCase = rules.lowerCase = false;
    return NamApplyRules(code, rules, true).text;
}

}  // namespace qv
