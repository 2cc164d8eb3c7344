/*
 * Keeps one table of class descriptors for the whole program and fills the message variables that
 * speak of a class. The table holds pointers to descriptors, looked up by id in a linear search.
 * The name and code setters first set the class variables, so that articles and other agreeing
 * words in a message fit the class of the object named.
 */
#include "engine/core/object_class.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

// Each word has four forms, for languages whose articles agree with the noun: masculine before a vowel, masculine,
// feminine before a vowel, feminine.
struct AgreeingWord {
    std::string_view variable;
    std::string_view capitalVariable;
    std::array<Text, 4> forms;
};

constexpr AgreeingWord kAgreeingWords[] = {
    {"@ONE", "@CONE", {{{26401, "an"}, {26402, "a"}, {26403, "an"}, {26404, "a"}}}},
    {"@THE", "@CTHE", {{{26405, "the"}, {26406, "the"}, {26407, "the"}, {26408, "the"}}}},
    {"@OFTHE", "", {{{26409, "of the"}, {26410, "of the"}, {26411, "of the"}, {26412, "of the"}}}},
    {"@NEW", "", {{{26413, "new"}, {26414, "new"}, {26415, "new"}, {26416, "new"}}}},
    {"@THIS", "@CTHIS", {{{26417, "this"}, {26417, "this"}, {26418, "this"}, {26418, "this"}}}},
    {"@CURR", "", {{{26419, "current"}, {26419, "current"}, {26420, "current"}, {26420, "current"}}}},
};

std::vector<const ObjClassDesc*>& Registry() {
    // Built on the first call, so that registrations made by static initialisers work in whatever
    // order they run.
    static std::vector<const ObjClassDesc*> registry;
    return registry;
}

void ObjSetArticleVars(const ObjClassDesc& desc) {
    // Computes the index into AgreeingWord::forms. A feminine class that starts with a vowel gives
    // 2 + 0 = 2; a masculine one that does not gives 0 + 1 = 1, so @ONE becomes "a" and @CONE "A".
    const std::size_t form = (desc.masculine ? 0 : 2) + (desc.startsWithVowel ? 0 : 1);
    for (const AgreeingWord& word : kAgreeingWords) {
        const std::string_view wording = word.forms[form].wording;
        VarSet(word.variable, wording);
        if (!word.capitalVariable.empty()) {
            VarSet(word.capitalVariable, StrToUpper(wording.substr(0, 1)).append(wording.substr(1)));
        }
    }
}

}  // namespace

void ClsRegister(const ObjClassDesc& desc) {
    if (!ClsFind(desc.id)) Registry().push_back(&desc);
}

const ObjClassDesc* ClsFind(ClassId id) {
    const auto found = std::ranges::find(Registry(), id, &ObjClassDesc::id);
    return found == Registry().end() ? nullptr : *found;
}

std::span<const ObjClassDesc* const> ClsTable() {
    // The span points into the registry's vector, so a later ClsRegister may invalidate it.
    return Registry();
}

std::string ClsGetName(const ObjClassDesc& desc) {
    return std::string(desc.name.wording);
}

std::string ClsGetPluralName(const ObjClassDesc& desc) {
    if (!desc.plural.wording.empty()) return std::string(desc.plural.wording);
    const std::string name = ClsGetName(desc);
    // Only the last letter counts: "entity" gives "entities" and "table" gives "tables". A class
    // with any other plural needs desc.plural.
    if (name.ends_with('y')) return name.substr(0, name.size() - 1) + "ies";
    return name.empty() ? name : name + 's';
}

void ClsSetClassVars(const ObjClassDesc& desc) {
    VarSet("@CLSSNAME", desc.name.wording);
    ObjSetArticleVars(desc);
}

void ClsSetPluralVar(const ObjClassDesc& desc) {
    VarSet("@PLURAL", ClsGetPluralName(desc));
}

void ClsSetNameVar(const ObjClassDesc& desc, std::string_view name) {
    ClsSetClassVars(desc);
    VarSet("@OBJTNAME", name);
}

void ClsSetCodeVar(const ObjClassDesc& desc, std::string_view code) {
    ClsSetClassVars(desc);
    VarSet("@OBJTCODE", code);
}

}  // namespace qv
