// What a trigger template sees of the model: sets of columns, conditions on references, and their variables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/pdm/sql_names.h"
#include "engine/sqlgen/script_writer.h"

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

// Codes are cut to the target's limits and written as names of the script, as its creation script writes them; names
// and messages are made fit to stand inside a literal of the script, in its quote.
void TrgSetTableVariables(const SqlScript& out, const PdmTable& table);
void TrgSetColumnVariables(const SqlScript& out, const PdmColumn& column);
void TrgSetReferenceVariables(const SqlScript& out, const PdmReference& reference, int32_t number);
void TrgSetJoinVariables(const SqlScript& out, const PdmJoinedColumns& join);
void TrgSetErrorVariables(const SqlScript& out, std::string_view number, std::string_view message);
// The table's code as it is, cut to its limit, for the templates that make the names of triggers and procedures.
void TrgSetTableCode(const DbmDefinition& definition, const PdmTable& table);
// The name of a trigger, a procedure, a function or the table of messages, as the script writes it: quoted where the
// dialect would not read it as one plain word, and otherwise in the case that the server gives it.
std::string TrgWrittenName(const SqlScript& out, std::string_view name);

}  // namespace qv
