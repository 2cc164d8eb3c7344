/*
 * Keeps the records of an attribute set: constants, definitions and, within each definition, the
 * values of objects. A text is looked up through the definition for the object's class and the
 * attribute's name, then through that definition's values, and falls back on the default; a
 * constant's name may finally be swapped for its value. Lookups skip deleted records, which can
 * stay in the lists. Records sit in std::list, so pointers and references to them outlast
 * additions, and the copy functions rely on this. Changing values here does not mark the model as
 * modified, while ExaCopyMissingDefs does.
 */
#include "engine/exattr/attribute_set.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/exattr/texts.h"

namespace qv {
namespace {

// Each kind of record is numbered through all the sets of the program.
template <typename Record>
int32_t lastId = 0;

template <typename Record>
Record& Numbered(Record& record) {
    // The counter stops at the highest number, since signed overflow is undefined.
    if (lastId<Record> < INT32_MAX) ++lastId<Record>;
    record.id = lastId<Record>;
    return record;
}

// A stored id of 0 keeps the number given at creation. Otherwise that number is handed back if it
// was the latest, and the counter rises to the stored id if that is higher. With the counter at 7,
// a new record gets 8; stored id 5 puts the counter back to 7, while stored id 20 makes the next
// new record 21.
template <typename Record>
void Renumber(Record& record, int32_t storedId) {
    if (storedId == 0) return;
    if (lastId<Record> == record.id) --lastId<Record>;
    lastId<Record> = std::max(lastId<Record>, storedId);
    record.id = storedId;
}

// A record still marked New leaves the list at once, so the caller's reference dangles afterwards.
// Any other stays in the list with the Deleted mark. The record is picked by address, because
// names need not be unique.
template <typename Record>
void Delete(std::list<Record>& records, Record& record) {
    if (record.state.Has(ExaState::New)) {
        records.remove_if([&](const Record& other) { return &other == &record; });
    } else {
        record.state.Set(ExaState::Deleted);
    }
}

// Gives the first match in list order, or null. The pointer is const when the list is, which lets
// one template serve both kinds of set.
template <typename Records, typename Test>
auto* FindLive(Records& records, Test test) {
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return !record.IsDeleted() && test(record); });
    return found == records.end() ? nullptr : &*found;
}

template <typename Set>
auto* FindConstant(Set& set, std::string_view name, std::string_view type) {
    return FindLive(set.constants, [&](const ExaConstant& constant) {
        return !name.empty() && !type.empty() && constant.name == name && StrEqualNoCase(constant.type, type);
    });
}

template <typename Set>
auto* FindDef(Set& set, int32_t objectType, std::string_view name) {
    return FindLive(set.definitions, [&](const ExaAttribute& definition) {
        return definition.objectType == objectType && !name.empty() && definition.name == name;
    });
}

Handle<ObjHeader> HandleOf(const ObjHeader& object) {
    return const_cast<ObjHeader*>(&object);
}

// One step only: a constant's value is not looked up again as a name. A text that names no
// constant of the definition's type comes back unchanged.
std::string Expanded(const ExaAttributeSet& set, const ExaAttribute& definition, ExaValueText text, ExaExpand expand) {
    return (expand == ExaExpand::Yes ? ExaGetConstantValue(set, text, definition.type).value_or(text) : text).str();
}

// A default may refer to variables. A text that does too is compared as written; any other with what the default gives.
bool IsDefault(const ExaAttribute& definition, std::string_view text) {
    const std::string expandedDefault = VarExpandText(definition.defaultValue);
    // A text counts as having variables when expanding changes it. If the default has none, its
    // expansion equals it, and both branches compare the same strings.
    const bool bothHaveVariables = definition.defaultValue != expandedDefault && VarExpandText(text) != text;
    return bothHaveVariables ? definition.defaultValue == text : expandedDefault == text;
}

}  // namespace

ExaValue* ExaValueList::Find(const ObjHeader& object) {
    const auto found = live_.find(HandleOf(object));
    return found == live_.end() ? nullptr : &*found->second;
}

const ExaValue* ExaValueList::Find(const ObjHeader& object) const {
    return const_cast<ExaValueList*>(this)->Find(object);
}

// Expects that the object has no live value yet: try_emplace keeps an earlier index entry, and
// Find would go on giving that one. A deleted value is listed but not indexed. The index holds
// list iterators, which stay valid as other values come and go.
ExaValue& ExaValueList::Add(const ExaValue& value) {
    const auto added = values_.insert(values_.end(), value);
    if (!value.IsDeleted()) live_.try_emplace(value.object, added);
    return *added;
}

void ExaValueList::Delete(const ObjHeader& object) {
    // Leaving the index first means Find gives null from here on, and the object can get a new
    // value even while the deleted one is still listed.
    const auto entry = live_.extract(HandleOf(object));
    if (!entry) return;
    if (entry.mapped()->state.Has(ExaState::New)) {
        values_.erase(entry.mapped());
    } else {
        entry.mapped()->state.Set(ExaState::Deleted);
    }
}

// The values go too, as each definition owns its own. Nothing is marked Deleted, and the id
// counters run on.
void ExaClearSet(ExaAttributeSet& set) {
    set.constants.clear();
    set.definitions.clear();
    set.styles = {};
}

void ExaSetModelModified(ExaAttributeSet& set) {
    if (set.model) MdlSetModified(*set.model);
}

const ExaObjectType* ExaFindObjectType(const ExaAttributeSet& set, int32_t code) {
    const auto found = std::ranges::find(set.objectTypes, code, &ExaObjectType::code);
    return found == set.objectTypes.end() ? nullptr : &*found;
}

int32_t ExaFindObjectTypeCode(const ExaAttributeSet& set, std::string_view name) {
    const auto found =
        std::ranges::find_if(set.objectTypes, [&](const ExaObjectType& type) { return type.name == name; });
    return found == set.objectTypes.end() ? 0 : found->code;
}

ExaConstant& ExaNewConstant(ExaAttributeSet& set) {
    return Numbered(set.constants.emplace_back());
}

void ExaDeleteConstant(ExaAttributeSet& set, ExaConstant& constant) {
    Delete(set.constants, constant);
}

ExaConstant* ExaFindConstant(ExaAttributeSet& set, std::string_view name, std::string_view type) {
    return FindConstant(set, name, type);
}

// The reverse of ExaGetConstantValue. When several constants of the type share the value, the
// earliest in the list gives the name.
std::optional<NameText> ExaFindConstantName(const ExaAttributeSet& set, std::string_view type, std::string_view value) {
    if (type.empty() || value.empty()) return std::nullopt;
    const ExaConstant* found = FindLive(set.constants, [&](const ExaConstant& constant) {
        return constant.value == value && StrEqualNoCase(constant.type, type);
    });
    return found ? std::optional(found->name) : std::nullopt;
}

// An empty optional means no such constant, which differs from a constant whose value is empty.
std::optional<ExaValueText> ExaGetConstantValue(const ExaAttributeSet& set, std::string_view name,
                                                std::string_view type) {
    const ExaConstant* found = FindConstant(set, name, type);
    return found ? std::optional(found->value) : std::nullopt;
}

ExaAttribute& ExaNewDef(ExaAttributeSet& set) {
    return Numbered(set.definitions.emplace_back());
}

void ExaDeleteDef(ExaAttributeSet& set, ExaAttribute& definition) {
    Delete(set.definitions, definition);
}

ExaAttribute* ExaFindDef(ExaAttributeSet& set, int32_t objectType, std::string_view name) {
    return FindDef(set, objectType, name);
}

const ExaAttribute* ExaFindDef(const ExaAttributeSet& set, int32_t objectType, std::string_view name) {
    return FindDef(set, objectType, name);
}

// The number goes to the copy that Add has put in the list. As Add requires, callers first check
// that the object has no live value.
ExaValue& ExaNewValue(ExaAttribute& definition, ObjHeader& object, Flags<ExaState> state) {
    return Numbered(definition.values.Add({{.state = state}, &object, definition.defaultValue}));
}

void ExaRenumberConstant(ExaConstant& constant, int32_t storedId) {
    Renumber(constant, storedId);
}

void ExaRenumberDef(ExaAttribute& definition, int32_t storedId) {
    Renumber(definition, storedId);
}

void ExaRenumberValue(ExaValue& value, int32_t storedId) {
    Renumber(value, storedId);
}

std::optional<Text> ExaPseudoTypeId(std::string_view type) {
    for (const Text& pseudoType : text::kExaPseudoTypes) {
        if (StrEqualNoCase(pseudoType.wording, StrTrim(type))) return pseudoType;
    }
    return std::nullopt;
}

std::optional<std::string> ExaGetDefaultText(const ExaAttributeSet& set, int32_t objectType, std::string_view name,
                                             ExaExpand expand) {
    const ExaAttribute* definition = ExaFindDef(set, objectType, name);
    if (!definition) return std::nullopt;
    return Expanded(set, *definition, definition->defaultValue, expand);
}

std::optional<std::string> ExaGetValueText(const ExaAttributeSet& set, const ObjHeader& object, std::string_view name,
                                           ExaExpand expand) {
    const ExaAttribute* definition = ExaFindDef(set, object.Class().id, name);
    if (!definition) return std::nullopt;
    const ExaValue* value = definition->values.Find(object);
    return Expanded(set, *definition, value ? value->text : definition->defaultValue, expand);
}

bool ExaSetValueText(ExaAttributeSet& set, ObjHeader& object, std::string_view name, std::string_view text,
                     ExaExpand expand) {
    ExaAttribute* definition = ExaFindDef(set, object.Class().id, name);
    if (!definition) return false;
    ExaValue* value = definition->values.Find(object);
    // Tested on the text as given, before any constant's name takes its place.
    if (IsDefault(*definition, text)) {
        // The mark has to come before Delete, which may erase the record; value must not be used
        // after that.
        if (value) value->state.Set(ExaState::Modified);
        definition->values.Delete(object);
        return true;
    }
    // The reverse of what reading with ExaExpand::Yes does. If a constant Red of this type has the
    // value 255, the text 255 is stored as Red; it reads back as 255 with Yes and as Red with No.
    const auto constant = expand == ExaExpand::Yes ? ExaFindConstantName(set, definition->type, text) : std::nullopt;
    const ExaValueText stored = constant ? constant->view() : text;
    // An unchanged text leaves the record's state as it is.
    if (value && value->text == stored) return true;
    if (!value) value = &ExaNewValue(*definition, object);
    value->text = stored;
    value->state.Set(ExaState::Modified);
    return true;
}

void ExaCopyMissingDefs(ExaAttributeSet& set, int32_t toObjectType, int32_t fromObjectType) {
    if (toObjectType == fromObjectType) return;
    // ExaNewDef appends to the list being walked. That is harmless: list iterators stay valid, and
    // a twin has the other object type, so the next test passes over it.
    for (const ExaAttribute& original : ExaLive(set.definitions)) {
        if (original.objectType != fromObjectType || original.name.empty()) continue;
        // Also stops a second twin when the source type has the same name twice. The twins get the
        // definition's fields but no values.
        if (ExaFindDef(set, toObjectType, original.name)) continue;
        ExaAttribute& twin = ExaNewDef(set);
        twin.objectType = toObjectType;
        twin.name = original.name;
        twin.type = original.type;
        twin.label = original.label;
        twin.defaultValue = original.defaultValue;
        twin.reserved = original.reserved;
        ExaSetModelModified(set);
    }
}

void ExaCopyValuesFromObject(ExaAttributeSet& set, ObjHeader& target, const ObjHeader& source) {
    if (&target == &source) return;
    for (const ExaAttribute& definition : ExaLive(set.definitions)) {
        const ExaValue* value = definition.values.Find(source);
        // The stored text is passed on, not its expansion. Attributes that the target's class does
        // not define are skipped, as the false result is ignored. Where the source has no value of
        // its own, the target keeps what it has; a text equal to the target's default removes the
        // target's value.
        if (value) ExaSetValueText(set, target, definition.name, value->text, ExaExpand::Yes);
    }
}

void ExaCopyObjectValues(ExaAttributeSet& set, ObjHeader& duplicate, const ObjHeader& original) {
    // Both objects must share the definitions, which belong to one class.
    if (duplicate.Class().id != original.Class().id) return;
    for (ExaAttribute& definition : ExaLive(set.definitions)) {
        const ExaValue* value = definition.values.Find(original);
        // Copies the text as stored, without comparing it with the default or looking for
        // constants.
        if (value && !definition.values.Find(duplicate)) ExaNewValue(definition, duplicate).text = value->text;
    }
}

void ExaPurgeObjectValues(ExaAttributeSet& set, const ObjHeader& object) {
    // Goes through the live definitions of all object types; Delete does nothing where the object
    // has no value. Values not marked New stay listed as deleted and still hold the object's
    // handle.
    for (ExaAttribute& definition : ExaLive(set.definitions)) definition.values.Delete(object);
}

}  // namespace qv
