// Writing and loading the object sections of a physical model.
#pragma once

#include "engine/core/oid_maps.h"
#include "engine/core/stream.h"
#include "engine/pdm/target.h"

namespace qv {

// Of the whole root model. Writing renumbers the objects.
[[nodiscard]] bool PdmWriteModelTables(FilStream& stream, const MdlModel& model);
// For the clipboard: only these objects, with the columns of their tables, the joins of their references and the
// columns of their indexes and keys. No triggers.
[[nodiscard]] bool PdmWriteModelTables(FilStream& stream, const MdlModel& model, const ObjSet& objects);

// Reads up to the first section that is not an object section. With `choose`, the definition is loaded as soon as the
// model names it; without, as for an archive, there is none and trigger rows are passed over. False for a damaged
// section, when the stream has failed, and when the user gives up choosing a definition.
[[nodiscard]] bool PdmReadModelTables(FilStream& stream, PdmModel& model, OidMaps& maps, const PdmDbmsChooser* choose);
// An archive's, without a definition: of the trigger rows it takes the tables' own triggers, which need none, since
// they tell which triggers the database has.
[[nodiscard]] bool PdmReadArchiveTables(FilStream& stream, PdmModel& model);

}  // namespace qv
