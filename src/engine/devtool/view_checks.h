// Whether a view shows what a Kestrelforge window needs of it: the columns of a reference's joins, so that a master
// ViewPanel can hand its keys to a detail. Shared by the generator and the tool's attribute dialogs.
#pragma once

#include <cstdint>

#include "engine/pdm/objects.h"

namespace qv {

// The view whose key is this, or null.
PdmView* KfFindViewByKey(const MdlModel& model, int32_t key);

// The first select item whose expression is that column, table aliases allowed; null without one.
const QrySelectItem* KfViewSelectsColumn(const PdmColumn& column, const PdmView& view);

enum class KfReferenceSide : bool { Child, Parent };

// Whether the view selects the column of every join on that side. A reference without joins passes.
bool KfViewShowsReferenceKey(const PdmReference& reference, const PdmView& view, KfReferenceSide side);

}  // namespace qv
