// The triggers and procedures of a table: when it needs them, what they are called, and their text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sqlgen/script_writer.h"

namespace qv {

// Whether the options and the table's constraints call for one. The table's own "always" flag is not considered.
bool TrgNeedsInsertTrigger(const SqlTarget& target, const PdmTable& table);
bool TrgNeedsUpdateTrigger(const SqlTarget& target, const PdmTable& table);
bool TrgNeedsDeleteTrigger(const SqlTarget& target, const PdmTable& table);

// A procedure and a trigger each for insert, update and delete, in that order.
using TrgTableNames = std::array<std::string, 6>;
// Worked out over the whole model, so that names which clash once they are cut get the same suffix in every script.
using TrgObjectNames = std::unordered_map<const PdmTable*, TrgTableNames>;
TrgObjectNames TrgNameObjects(const DbmDefinition& definition, const PdmModel& model);

// Templates that are being edited. Each one that is not empty takes the place of the table's own, or the library's.
struct TrgDraft {
    std::string_view name{};
    std::string_view text{};
};

void TrgWriteTableDrops(SqlScript& out, const PdmTable& table, const TrgTableNames& names);
void TrgWriteTableTriggers(SqlScript& out, const PdmTable& table, const TrgTableNames& names, Flags<TrgUse> kinds,
                           const TrgDraft& draft = {});

}  // namespace qv
