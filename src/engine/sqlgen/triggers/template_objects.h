// What a trigger template sees of the model: sets of columns, conditions on references, and their variables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/pdm/sql_names.h"

namespace qv {

enum class TrgColumnSet { All, PrimaryKey, ForeignKey, NotModifiable, Input };

enum class TrgCondition {
    Always,
    OptionalParent,
    MandatoryParent,
    FixedParent,
    UpdateRestrict,
    UpdateCascade,
    DeleteRestrict,
    DeleteCascade,
    DeleteSetNull,
};

// By their names in a template, ignoring case. An empty name leaves nothing out.
std::optional<TrgColumnSet> TrgFindColumnSet(std::string_view name);
std::optional<TrgCondition> TrgFindCondition(std::string_view name);

bool TrgColumnInSet(const PdmColumn& column, TrgColumnSet set);
ObjList<PdmColumn> TrgColumnsOfSet(const PdmTable& table, TrgColumnSet set);
bool TrgReferenceQualifies(const PdmTable& table, const PdmReference& reference, TrgCondition condition);
bool TrgIsJoined(const PdmReference& reference);

// An item that enforces a constraint, and the "Decl" item that goes with it, are included only when the constraint's
// option is set and the former has a text. Every other item is on.
bool TrgIsItemOn(const SqlTarget& target, std::string_view itemName);

// Codes are cut to the target's limits; names and messages are made fit to stand inside a literal.
void TrgSetTableVariables(const DbmDefinition& definition, const PdmTable& table);
void TrgSetColumnVariables(const DbmDefinition& definition, const PdmColumn& column);
void TrgSetReferenceVariables(const DbmDefinition& definition, const PdmReference& reference, int32_t number);
void TrgSetJoinVariables(const DbmDefinition& definition, const PdmJoinedColumns& join);
void TrgSetErrorVariables(const DbmDefinition& definition, std::string_view number, std::string_view message);

}  // namespace qv
