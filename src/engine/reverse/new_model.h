// The end of a good run of either kind: what was read into the new model goes into the target document.
#pragma once

#include <memory>
#include <span>

#include "engine/modelkit/merge_questions.h"
#include "engine/pdm/document.h"

namespace qv {

// An empty model under the target's definition, DBMS name and definition file, for a run to read into.
std::unique_ptr<PdmModel> RevNewModelFor(const PdmModel& target);

// An empty model takes the objects as they are, with symbols arranged and a zoom to all; one with objects merges them,
// asking about those it has. Triggers travel with their tables. Then default references are offered where there are
// none. False when the merge stopped; what was taken stays.
[[nodiscard]] bool RevTakeNewModel(PdmDocument& document, const PdmModel& newModel, MergePrompter& prompter);

// Tables without primary-key columns whose only unique index is theirs get it as primary key: a script or a catalog
// without references often marks its keys no other way.
void RevPromoteUniqueIndexes(PdmModel& model);

// Whether the columns, in any order, are those of one of the table's alternate keys or unique indexes. A reference
// to them leaves them as they are, null allowed, where the parent has no primary key: made its key, they would refuse
// the rows that have none.
bool RevIsUniqueKeyOf(const PdmTable& table, std::span<PdmColumn* const> columns);

}  // namespace qv
