// Copies of physical objects within their model.
#pragma once

#include "engine/core/oid_maps.h"
#include "engine/pdm/objects.h"

namespace qv {

// For Edit > Duplicate. A duplicate is the user's own object: it has no source. Each is recorded in `copies` under its
// original's id and key, so that a reference is made between the copies of its tables where there are any.

// With its columns, indexes and alternate keys.
PdmTable& PdmTableDuplicate(const PdmTable& source, OidMaps& copies);
// Joined to the child's columns that have the codes of the parent's key. Null when an end is missing.
PdmReference* PdmReferenceDuplicate(const PdmReference& source, OidMaps& copies);
PdmView& PdmViewDuplicate(const PdmView& source, OidMaps& copies);
// Everything but the source: also the foreign-key flag, extended attributes and business rules.
void PdmColumnCopy(PdmColumn& target, const PdmColumn& source);

struct PdmColumnCopyOptions {
    bool withSource = false;
    bool keepForeign = false;  // Otherwise the copy of a key column is a foreign-key column.
};

// For a column that migrates or is inherited. It takes the business rules, but no extended attributes.
void PdmCopyColumn(PdmColumn& target, const PdmColumn& source, PdmColumnCopyOptions options = {});
// Copies the columns whose codes the target lacks. Key columns join the target's leading ones, unless `asOptional`
// makes every copy a plain, optional column.
void PdmCopyMissingColumns(PdmTable& target, PdmTable& source, bool asOptional);

}  // namespace qv
