// The object sections of a conceptual model file: writing them, and reading them into a model under three policies.
#pragma once

#include "engine/cdm/objects.h"
#include "engine/core/oid_maps.h"
#include "engine/core/stream.h"
#include "engine/modelkit/merge_questions.h"

namespace qv {

// Deletion marks included. Attributes and rules are renumbered.
bool CdmWriteModelTables(FilStream& stream, const MdlModel& model);
// Only these objects, and the attributes of the entities among them.
bool CdmWriteModelTables(FilStream& stream, const MdlModel& model, const ObjSet& objects);

// Each reads sections up to the first that is not an object section, which it hands back. A row whose owner or end is
// unknown is left out. False when the stream has failed, or the user has cancelled the merge.

// The objects become the rows, with their ids and flags, deleted ones too. Loading mode must be on.
[[nodiscard]] bool CdmReadModelTables(FilStream& stream, MdlModel& model, OidMaps& maps);
// Every row makes a new object, with a code of its own.
[[nodiscard]] bool CdmReadPastedTables(FilStream& stream, MdlModel& model, OidMaps& maps);
// A row for which the model already has an object replaces its values, or stands for it, as the user answers.
[[nodiscard]] bool CdmReadMergeTables(FilStream& stream, MdlModel& model, OidMaps& maps, MergePrompter& prompter);

}  // namespace qv
