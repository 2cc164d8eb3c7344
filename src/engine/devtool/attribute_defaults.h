// What the development tool's attribute dialogs need besides the values of objects: the defaults of attribute
// definitions, which stand for every object of a kind that has no value of its own, the lists of items that
// multi-line fields show one a line, and the database profiles that a profiles settings file names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exattr/attribute_set.h"

namespace qv {

// Nothing when the kind of object has no such attribute. The default is read as it stands, with no constant put for
// its name.
std::optional<std::string> KfGetAttrDefault(const ExaAttributeSet& set, int32_t objectType, std::string_view name);
// A boolean keeps its fallback unless the text is one of the other side's words, as values do.
bool KfGetAttrDefaultBool(const ExaAttributeSet& set, int32_t objectType, std::string_view name, bool fallback);
// The definition is marked modified when its default changes. False when it is not defined.
bool KfSetAttrDefault(ExaAttributeSet& set, int32_t objectType, std::string_view name, std::string_view text);
bool KfSetAttrDefaultBool(ExaAttributeSet& set, int32_t objectType, std::string_view name, bool flag);

// A list is one text of items each ended by ";". Shown, each item ends its line.
std::string KfListForEdit(std::string_view list);
std::string KfListFromEdit(std::string_view shown);
// The item is lower-cased and appended with its ";", unless the list would then reach the limit.
std::string KfAppendListItem(std::string_view list, std::string_view item);
inline constexpr std::size_t kKfMaxListLength = 1024;

// The names that the PROFILES key of a profiles settings file lists: each name between single quotes, or the whole
// value when it quotes none.
std::vector<std::string> KfParseProfileNames(std::string_view profiles);
// Of that file, its section DBMS_PROFILES.
std::vector<std::string> KfReadProfileNames(std::string_view profilesFile);

}  // namespace qv
