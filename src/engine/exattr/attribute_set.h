// The extended attributes of a model. The user defines named attributes for a kind of object, each object may hold its
// own value of them, and constants give names to values.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/flags.h"
#include "engine/core/model.h"
#include "engine/core/object.h"
#include "engine/core/text_id.h"
#include "engine/exattr/kf_styles.h"
#include "engine/exattr/record.h"

namespace qv {

using ExaTypeText = BoundedText<20>;  // A pseudo type such as "(Color)", or a data type.
using ExaValueText = BoundedText<80>;

// A kind of object that can carry attributes.
struct ExaObjectType {
    int32_t code = 0;  // The class number.
    NameText name;
    bool modelLevel = false;       // Its only object is the model.
    bool qualifyByParent = false;  // Shown as parent.object.
};

struct ExaConstant : ExaRecord {
    NameText name;
    ExaTypeText type;
    ExaValueText value;
    bool reserved = false;  // The dialogs protect its name and type.
};

struct ExaValue : ExaRecord {
    Handle<ObjHeader> object;
    ExaValueText text;
};

// The values of one attribute, in the order in which they were made, and indexed by object.
class ExaValueList {
public:
    ExaValueList() = default;
    ExaValueList(const ExaValueList&) = delete;
    ExaValueList& operator=(const ExaValueList&) = delete;

    // Deleted ones included.
    const std::list<ExaValue>& All() const { return values_; }
    // Texts and states may change here; which values there are changes only through Add and Delete.
    std::list<ExaValue>& All() { return values_; }
    bool HasLive() const { return !live_.empty(); }

    ExaValue* Find(const ObjHeader& object);
    const ExaValue* Find(const ObjHeader& object) const;
    ExaValue& Add(const ExaValue& value);
    void Delete(const ObjHeader& object);

private:
    std::list<ExaValue> values_;
    std::unordered_map<Handle<ObjHeader>, std::list<ExaValue>::iterator> live_;
};

// The definition of an attribute.
struct ExaAttribute : ExaRecord {
    int32_t objectType = 0;
    NameText name;
    ExaTypeText type;
    LabelText label;
    ExaValueText defaultValue;
    bool reserved = false;
    ExaValueList values;
};

// Records never move. The lists hold the deleted ones too: walk them through ExaLive.
struct ExaAttributeSet {
    BoundedText<3> code;  // Begins the set's settings keys.
    MdlModel* model = nullptr;
    std::vector<ExaObjectType> objectTypes;
    std::list<ExaConstant> constants;
    std::list<ExaAttribute> definitions;
    KfStyleLibraries styles;  // Filled only in the development tool's edition.
};

// Drops the constants and the definitions; the object types stay.
void ExaClearSet(ExaAttributeSet& set);
void ExaSetModelModified(ExaAttributeSet& set);

const ExaObjectType* ExaFindObjectType(const ExaAttributeSet& set, int32_t code);
int32_t ExaFindObjectTypeCode(const ExaAttributeSet& set, std::string_view name);  // 0 without one.

// Names and values are compared exactly, and types without case.
ExaConstant& ExaNewConstant(ExaAttributeSet& set);
void ExaDeleteConstant(ExaAttributeSet& set, ExaConstant& constant);
ExaConstant* ExaFindConstant(ExaAttributeSet& set, std::string_view name, std::string_view type);
std::optional<NameText> ExaFindConstantName(const ExaAttributeSet& set, std::string_view type, std::string_view value);
std::optional<ExaValueText> ExaGetConstantValue(const ExaAttributeSet& set, std::string_view name,
                                                std::string_view type);

ExaAttribute& ExaNewDef(ExaAttributeSet& set);
void ExaDeleteDef(ExaAttributeSet& set, ExaAttribute& definition);
ExaAttribute* ExaFindDef(ExaAttributeSet& set, int32_t objectType, std::string_view name);
const ExaAttribute* ExaFindDef(const ExaAttributeSet& set, int32_t objectType, std::string_view name);

// A value that starts as the definition's default.
ExaValue& ExaNewValue(ExaAttribute& definition, ObjHeader& object, Flags<ExaState> state = ExaState::New);

// Gives a record the id that a file stored for it, and keeps later records from getting the same.
void ExaRenumberConstant(ExaConstant& constant, int32_t storedId);
void ExaRenumberDef(ExaAttribute& definition, int32_t storedId);
void ExaRenumberValue(ExaValue& value, int32_t storedId);

// The pseudo type that a text spells, ignoring case and outer blanks: its id and its proper spelling.
std::optional<Text> ExaPseudoTypeId(std::string_view type);

// Whether the names of constants stand for their values.
enum class ExaExpand : bool { No, Yes };

// Nothing when the attribute is not defined. An object without a value of its own has the default.
std::optional<std::string> ExaGetDefaultText(const ExaAttributeSet& set, int32_t objectType, std::string_view name,
                                             ExaExpand expand);
std::optional<std::string> ExaGetValueText(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name,
                                           ExaExpand expand);

// A text equal to the default removes the object's value. False when the attribute is not defined.
bool ExaSetValueText(ExaAttributeSet& set, ObjHeader& object, std::string_view name, std::string_view text,
                     ExaExpand expand);

// Defines for one object type the attributes that only the other has.
void ExaCopyMissingDefs(ExaAttributeSet& set, int32_t toObjectType, int32_t fromObjectType);

// Stores the source's values on the target, which may be of another class, by the names of the attributes.
void ExaCopyValuesFromObject(ExaAttributeSet& set, ObjHeader& target, const ObjHeader& source);

// Gives a duplicate the values of its original, except where it has its own.
void ExaCopyObjectValues(ExaAttributeSet& set, ObjHeader& duplicate, const ObjHeader& original);

// For an object that is about to be deleted.
void ExaPurgeObjectValues(ExaAttributeSet& set, const ObjHeader& object);

}  // namespace qv
