/*
 * Reads and writes extended attribute values as text, converting to and from booleans and
 * integers, and finds or creates constants and attribute definitions. The typed readers share one
 * path: the value is fetched with constants expanded, its variables are expanded, and the result
 * is parsed, while an absent value gives the caller's fallback. The functions for constants,
 * definitions and stored tool values mark the model modified only when something differs. Smaller
 * helpers choose an owner, test identifiers, lower-case text around quotes and reach one settings
 * file.
 */
#include "engine/devtool/attributes.h"

#include <array>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/texts.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 5> kFalseWords = {"FALSE", "FAUX", "NO", "NON", "0"};
constexpr std::array<std::string_view, 5> kTrueWords = {"TRUE", "VRAI", "YES", "OUI", "1"};

// An empty optional means that there is no value, which is not the same as an empty text: an empty
// text still goes on to the parsing, and only the missing value brings in the fallback.
std::optional<std::string> ExpandedValue(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name) {
    const std::optional<std::string> value = ExaGetValueText(set, object, name, ExaExpand::Yes);
    if (!value) return std::nullopt;
    return VarExpandText(*value);
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return StrEqualNoCase(text, word); });
}

}  // namespace

bool KfGetAttrBool(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name, bool fallback) {
    const std::optional<std::string> value = ExpandedValue(set, object, name);
    return value ? KfReadBool(*value, fallback) : fallback;
}

bool KfReadBool(std::string_view text, bool fallback) {
    // Only the list that could overturn the fallback is searched. With fallback true, "non" gives
    // false and "maybe" gives true; with fallback false, "oui" gives true and "maybe" gives false.
    return fallback ? !IsOneOf(text, kFalseWords) : IsOneOf(text, kTrueWords);
}

int32_t KfGetAttrInt(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name, int32_t fallback) {
    const std::optional<std::string> value = ExpandedValue(set, object, name);
    return value ? StrToInt(StrTruncate(*value, 30)) : fallback;
}

bool KfSetAttrBool(ExaAttributeSet& set, ObjHeader& object, std::string_view name, bool flag) {
    return ExaSetValueText(set, object, name, flag ? "TRUE" : "FALSE", ExaExpand::Yes);
}

bool KfSetAttrInt(ExaAttributeSet& set, ObjHeader& object, std::string_view name, int32_t value) {
    return ExaSetValueText(set, object, name, StrFromLong(value), ExaExpand::Yes);
}

bool KfSetConstantValue(ExaAttributeSet& set, std::string_view value, std::string_view name, std::string_view type) {
    const NameText storedName(name);
    const ExaTypeText storedType(type);
    ExaConstant* constant = ExaFindConstant(set, storedName, storedType);
    if (!constant) {
        constant = &ExaNewConstant(set);
        constant->name = storedName;
        constant->type = storedType;
        ExaSetModelModified(set);
    }
    const ExaValueText storedValue(value);
    // The comparison is between stored forms, so repeating a call with the same value leaves the
    // constant and the model unmarked.
    if (constant->value != storedValue) {
        constant->value = storedValue;
        constant->state.Set(ExaState::Modified);
        ExaSetModelModified(set);
    }
    return true;
}

bool KfDefineAttribute(ExaAttributeSet& set, std::string_view name, int32_t objectType, std::string_view type,
                       std::string_view label) {
    const NameText storedName(name);
    ExaAttribute* definition = ExaFindDef(set, objectType, storedName);
    if (!definition) {
        definition = &ExaNewDef(set);
        definition->objectType = objectType;
        definition->name = storedName;
        // The type is written only when the definition is made. A definition that already exists
        // keeps its type, and only its label is brought up to date below.
        definition->type = ExaTypeText(type);
        ExaSetModelModified(set);
    }
    const LabelText storedLabel(label);
    if (definition->label != storedLabel) {
        definition->label = storedLabel;
        definition->state.Set(ExaState::Modified);
        ExaSetModelModified(set);
    }
    return true;
}

bool KfStoreValue(ObjHeader& object, std::string_view name, std::string_view value) {
    ExaAttributeSet* set = PdmRoot(object).attributes.get();
    if (!set) return false;
    // The text is read unexpanded before and after the write, because the write may put constants
    // in place of values. Comparing the argument itself with the stored text could then report a
    // change where there is none.
    const std::optional<std::string> before = ExaGetValueText(*set, object, name, ExaExpand::No);
    if (!ExaSetValueText(*set, object, name, value, ExaExpand::Yes) ||
        ExaGetValueText(*set, object, name, ExaExpand::No) == before) {
        return false;
    }
    ExaSetModelModified(*set);
    return true;
}

std::string KfLowerOutsideQuotes(std::string_view text) {
    std::string result(text);
    bool inSingle = false;
    bool inDouble = false;
    for (char& c : result) {
        // A quote of one kind inside a stretch of the other is ordinary text: A 'B "C' D becomes a
        // 'B "C' d. A doubled quote closes and reopens its stretch, and an unclosed one keeps the
        // rest as written.
        if (c == '"' && !inSingle) {
            inDouble = !inDouble;
        } else if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
        } else if (!inSingle && !inDouble) {
            c = StrToLower(std::string_view(&c, 1)).front();
        }
    }
    return result;
}

std::string XlkChooseOwner(std::span<const std::string> owners, std::string_view user, std::string_view remembered) {
    const auto listed = [&](std::string_view name) { return std::ranges::find(owners, name) != owners.end(); };
    // Names are compared exactly, case included. When neither name is listed the first owner is
    // taken, and an empty list gives an empty string.
    if (!remembered.empty() && listed(remembered)) return std::string(remembered);
    if (listed(user)) return std::string(user);
    return owners.empty() ? std::string() : owners.front();
}

bool XlkIsPlainIdentifier(std::string_view name) {
    // The cast matters because std::isalpha and std::isdigit are undefined for negative char
    // values. As a result "A$1" passes, while "1A", "$A" and the empty name do not.
    const auto isStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    const auto isPart = [&](char c) {
        return isStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#';
    };
    return !name.empty() && isStart(name.front()) && std::ranges::all_of(name, isPart);
}

std::string XlkIniReadString(std::string_view section, std::string_view key, std::string_view fallback) {
    return IniReadString(text::kXlkIniFile.wording, section, key, fallback);
}

bool XlkIniReadBool(std::string_view section, std::string_view key, bool fallback) {
    return IniReadBool(text::kXlkIniFile.wording, section, key, fallback);
}

bool XlkIniWriteString(std::string_view section, std::string_view key, std::string_view value) {
    return IniWriteString(text::kXlkIniFile.wording, section, key, value);
}

bool XlkIniWriteBool(std::string_view section, std::string_view key, bool flag) {
    return IniWriteBool(text::kXlkIniFile.wording, section, key, flag);
}

bool KfIsGeneratorMode() {
    return StrEqualNoCase(VarFormatValue(text::kKfGeneratorModeVariable.wording).value_or(""), "1");
}

}  // namespace qv
