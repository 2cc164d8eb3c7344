// The checks that Modify Database's script makes before it changes anything, over the tables that it makes anew or
// whose columns it changes: the database's own triggers, which go with a table made anew; the values that a column
// as the script changes it could not hold; and what the live table has beside the model.
#pragma once

#include <span>
#include <vector>

#include "engine/sqlgen/alter_plan.h"
#include "engine/sqlgen/alter_script.h"
#include "engine/sqlgen/triggers/table_writer.h"

namespace qv {

// A change that the script makes, and whether its table is made anew with its rows copied.
struct AltCheckedChange {
    const AltTableChange* change = nullptr;
    bool madeAnew = false;
};

// Of each table made anew, the names that either model gives the triggers near it; the log says whether the script
// checks the database's others or they go.
std::vector<AltRebuiltTable> AltPlanTriggerChecks(const SqlRun& run, std::span<const AltCheckedChange> changes,
                                                  const TrgObjectNames& current, const TrgObjectNames& archived);
std::vector<AltFitCheck> AltPlanFitChecks(const SqlRun& run, std::span<const AltCheckedChange> changes);
std::vector<AltRemade> AltPlanRemade(const SqlRun& run, std::span<const AltCheckedChange> changes);

// The statements that stop the script on what the checks find, where the definition can write them.
void AltWriteTriggerChecks(SqlRun& run, std::span<const AltRebuiltTable> tables);
void AltWriteFitChecks(SqlRun& run, std::span<const AltFitCheck> checks);

}  // namespace qv
