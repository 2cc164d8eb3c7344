// The rules that names and codes obey: length, case, accents, and the characters they may and may not hold.
// A character list is made of ranges and quoted items: 'a'-'z', "_$".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct NamRuleSet {
    bool useDefaults = false;  // Texts are tested against the built-in rules, whatever the rest says.
    int32_t maxLength = 30;
    bool upperCase = false;
    bool lowerCase = false;
    bool caseSensitive = true;
    bool allowAll = true;
    std::string allowedCharacters;
    std::string invalidCharacters;
    bool noAccent = false;

    friend bool operator==(const NamRuleSet&, const NamRuleSet&) = default;
};

NamRuleSet NamDefaultNameRules();
NamRuleSet NamDefaultCodeRules();

// The rules in force. They are the defaults until they are loaded.
NamRuleSet& NamGetNameRules();
NamRuleSet& NamGetCodeRules();
void NamLoadRules();
void NamSaveRules();
void NamResetNameRules();
void NamResetCodeRules();
bool NamNameUsesDefaults();
bool NamCodeUsesDefaults();
bool NamCodeIsUpperCase();

// Squeezes the blanks of a list, and makes bare characters one quoted item.
std::string NamQuoteCharList(std::string_view list);
bool NamIsValidCharList(std::string_view list);
// Whether the character passes: it is in the list when it must match, and not in it otherwise.
bool NamCharMatchesList(char character, std::string_view list, bool mustMatch);

struct NamResult {
    std::string text;  // Cut, and with the case and accents that the rules ask for.
    bool valid = true;
};
// With fix, each offending character becomes "_".
NamResult NamApplyRules(std::string_view text, const NamRuleSet& rules, bool fix);

// The text as the rules would store it; nothing when it holds a character that they refuse.
[[nodiscard]] std::optional<std::string> NamCheckName(std::string_view name);
[[nodiscard]] std::optional<std::string> NamCheckCode(std::string_view code);
// NamFixCode of a name is how every code is derived.
[[nodiscard]] std::string NamFixName(std::string_view name);
[[nodiscard]] std::string NamFixCode(std::string_view code);
// As NamFixCode, but the case stays as written: for the names that a server tells apart by their case.
[[nodiscard]] std::string NamFixCodeKeepingCase(std::string_view code);

}  // namespace qv
