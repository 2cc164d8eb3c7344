// What every development-tool link shares: the tool's classes of data types, typed reads and writes of extended
// attribute values, constants and definitions found or made by name, and the interface program's settings file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/dbms/definition.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/kf_types.h"

namespace qv {

// Values are read with the constants standing for their values and the message variables expanded; an attribute
// that is not defined gives the fallback. A boolean keeps its fallback unless the text is one of the other side's
// words.
bool KfGetAttrBool(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name, bool fallback);
// The leading decimal number of the value; 0 when it starts with none.
int32_t KfGetAttrInt(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name, int32_t fallback);
bool KfSetAttrBool(ExaAttributeSet& set, ObjHeader& object, std::string_view name, bool flag);
bool KfSetAttrInt(ExaAttributeSet& set, ObjHeader& object, std::string_view name, int32_t value);
// The rule of boolean values, for a text read otherwise.
bool KfReadBool(std::string_view text, bool fallback);

// Finds the constant or definition by its name as it would be stored, so that a long name matches the record that an
// earlier call made. Either makes the model modified when it changes something.
bool KfSetConstantValue(ExaAttributeSet& set, std::string_view value, std::string_view name, std::string_view type);
bool KfDefineAttribute(ExaAttributeSet& set, std::string_view name, int32_t objectType, std::string_view type,
                       std::string_view label);

// Stores a value read back from a tool with constants put for their values; true, and the model made modified, when
// it changed the object's value.
bool KfStoreValue(ObjHeader& object, std::string_view name, std::string_view value);

// Whether the generator opened the dialog being shown, through its text variable.
bool KfIsGeneratorMode();

// Lower-cases what stands outside single- and double-quoted stretches.
std::string KfLowerOutsideQuotes(std::string_view text);

// The owner that a link's dialog starts with: the remembered one when it is listed, else the user's, else the first.
std::string XlkChooseOwner(std::span<const std::string> owners, std::string_view user, std::string_view remembered);
// Whether the name may stand unquoted in a statement.
bool XlkIsPlainIdentifier(std::string_view name);

// The interface program's settings file, DUDID.INI. Yes/no keys are true only for "yes".
std::string XlkIniReadString(std::string_view section, std::string_view key, std::string_view fallback = {});
bool XlkIniReadBool(std::string_view section, std::string_view key, bool fallback);
bool XlkIniWriteString(std::string_view section, std::string_view key, std::string_view value);
bool XlkIniWriteBool(std::string_view section, std::string_view key, bool flag);

inline constexpr std::string_view kKfIniSection = "Kestrelforge";
inline constexpr std::string_view kTwIniSection = "TeamWindows";

}  // namespace qv
