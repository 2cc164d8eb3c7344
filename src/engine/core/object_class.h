// Object classes: what the repository knows of an entity, a table or a rule without knowing its C++ type, and the
// message variables by which texts speak of a class. Each concrete class declares its descriptor as `kClass`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"

namespace qv {

using ClassId = int32_t;

struct ObjClassDesc {
    ClassId id = 0;
    std::string_view family;  // "MCD" for the conceptual model's classes, "MPD" for the physical model's.
    Text name;
    Text shortName;        // The prefix of default names and codes.
    Text plural;           // Left out where the plural follows from the name.
    int32_t notation = 0;  // Not 0: offered for sub-models only to a caller that asks for this notation.
    bool masculine = true;
    bool startsWithVowel = false;
    bool inSubModels = false;
    bool saveMembership = true;  // Whether files record the sub-models that an object belongs to.
};

// The descriptor must outlive the program's models. The first registration of an id wins.
void ClsRegister(const ObjClassDesc& desc);
const ObjClassDesc* ClsFind(ClassId id);
std::span<const ObjClassDesc* const> ClsTable();

std::string ClsGetName(const ObjClassDesc& desc);
std::string ClsGetPluralName(const ObjClassDesc& desc);

// @CLSSNAME and the words that agree with it: @ONE, @CONE, @THE, @CTHE, @OFTHE, @NEW, @THIS, @CTHIS, @CURR.
void ClsSetClassVars(const ObjClassDesc& desc);
// @PLURAL.
void ClsSetPluralVar(const ObjClassDesc& desc);
// The class variables and @OBJTNAME, or @OBJTCODE.
void ClsSetNameVar(const ObjClassDesc& desc, std::string_view name);
void ClsSetCodeVar(const ObjClassDesc& desc, std::string_view code);

}  // namespace qv
