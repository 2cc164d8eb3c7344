/*
 * Reads and changes the default values of attribute definitions, converts item lists between their
 * stored and their shown form, and extracts profile names from a settings file. The boolean
 * functions go through the text ones, so a missing definition is handled in one place.
 * KfReadProfileNames repairs the quoting of the value before KfParseProfileNames splits it.
 */
#include "engine/devtool/attribute_defaults.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"

namespace qv {

std::optional<std::string> KfGetAttrDefault(const ExaAttributeSet& set, int32_t objectType, std::string_view name) {
    const ExaAttribute* definition = ExaFindDef(set, objectType, name);
    // Nothing means no definition; a definition with an empty default gives an empty string.
    if (!definition) return std::nullopt;
    return std::string(definition->defaultValue.view());
}

bool KfGetAttrDefaultBool(const ExaAttributeSet& set, int32_t objectType, std::string_view name, bool fallback) {
    const std::optional<std::string> text = KfGetAttrDefault(set, objectType, name);
    return text ? KfReadBool(*text, fallback) : fallback;
}

bool KfSetAttrDefault(ExaAttributeSet& set, int32_t objectType, std::string_view name, std::string_view text) {
    ExaAttribute* definition = ExaFindDef(set, objectType, name);
    if (!definition) return false;
    // Converted first, so that the comparison is made with the value as it would be stored.
    const ExaValueText stored(text);
    if (definition->defaultValue != stored) {
        definition->defaultValue = stored;
        definition->state.Set(ExaState::Modified);
    }
    return true;
}

bool KfSetAttrDefaultBool(ExaAttributeSet& set, int32_t objectType, std::string_view name, bool flag) {
    return KfSetAttrDefault(set, objectType, name, flag ? "TRUE" : "FALSE");
}

std::string KfListForEdit(std::string_view list) {
    return StrReplaceAll(list, ";", ";\r\n");
}

std::string KfListFromEdit(std::string_view shown) {
    return StrReplaceAll(shown, "\r\n", "");
}

std::string KfAppendListItem(std::string_view list, std::string_view item) {
    std::string appended(list);
    // A list of 1000 characters and an item of 24 reach the limit, so the list comes back
    // unchanged.
    if (list.size() + item.size() < kKfMaxListLength) appended += StrCat(StrToLower(item), ";");
    return appended;
}

std::vector<std::string> KfParseProfileNames(std::string_view profiles) {
    std::vector<std::string> names;
    for (std::size_t open = profiles.find('\''); open != std::string_view::npos; open = profiles.find('\'', open)) {
        const std::size_t close = profiles.find('\'', open + 1);
        // An opening quote without a partner ends the search; names found before it are kept.
        if (close == std::string_view::npos) break;
        names.emplace_back(profiles.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    const std::string_view whole = StrTrim(profiles);
    if (names.empty() && !whole.empty() && whole.find('\'') == std::string_view::npos) names.emplace_back(whole);
    return names;
}

// The settings reader drops the quotes around a whole value, so that 'a', 'b' comes back as a', 'b.
std::vector<std::string> KfReadProfileNames(std::string_view profilesFile) {
    std::string profiles(StrTruncate(IniReadString(profilesFile, "DBMS_PROFILES", "PROFILES"), kKfMaxListLength));
    // A single quoted name has lost both quotes, contains none, and is left for the whole-value
    // case.
    if (profiles.find('\'') != std::string::npos && !profiles.starts_with('\'')) profiles = StrCat("'", profiles, "'");
    return KfParseProfileNames(profiles);
}

}  // namespace qv
