// The triggers and procedures that the user attached to single tables. A table has at most one live trigger for each
// template item. Item names are compared exactly. Nothing here marks the model modified.
#pragma once

#include <string_view>
#include <vector>

#include "engine/pdm/objects.h"

namespace qv {

// Null without one. The pointer is good until the table's triggers change.
const TrgTableTrigger* TrgFindTableTrigger(const PdmTable& table, std::string_view itemName);
bool TrgGetTableTriggerAlways(const PdmTable& table, std::string_view itemName);
std::string_view TrgGetTableTriggerName(const PdmTable& table, std::string_view itemName, std::string_view fallback);
std::string_view TrgGetTableTriggerText(const PdmTable& table, std::string_view itemName, std::string_view fallback);

// Adds the trigger, or updates the one that is there.
TrgTableTrigger& TrgSetTableTrigger(PdmTable& table, std::string_view itemName, std::string_view triggerName,
                                    std::string_view text, bool always);

// A trigger that is not new stays behind as a deletion mark.
void TrgRemoveTableTrigger(PdmTable& table, std::string_view itemName);
void TrgRemoveTriggersOfTable(PdmTable& table);

struct TrgTriggerOfTable {
    PdmTable* table;
    const TrgTableTrigger* trigger;
};

// The triggers of all live tables of the root, in the order in which they were made.
std::vector<TrgTriggerOfTable> TrgListTableTriggers(const MdlModel& model, Deleted deleted = Deleted::Skip);

}  // namespace qv
