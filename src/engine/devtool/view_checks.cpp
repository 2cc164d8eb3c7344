#include "engine/devtool/view_checks.h"

#include <algorithm>

#include "engine/pdm/view_query.h"

namespace qv {

PdmView* KfFindViewByKey(const MdlModel& model, int32_t key) {
    for (PdmView& view : MdlListOfClass<PdmView>(model)) {
        if (view.key == key) return &view;
    }
    return nullptr;
}

const QrySelectItem* KfViewSelectsColumn(const PdmColumn& column, const PdmView& view) {
    for (const QrySelectItem& item : view.query.selectItems) {
        if (item.expression.empty()) continue;
        if (QryResolveColumn(view.objects, view.query, item.expression, {.tables = true, .selectItems = false}) ==
            &column) {
            return &item;
        }
    }
    return nullptr;
}

bool KfViewShowsReferenceKey(const PdmReference& reference, const PdmView& view, KfReferenceSide side) {
    return std::ranges::all_of(reference.JoinedColumns(), [&](const PdmJoinedColumns& joined) {
        return KfViewSelectsColumn(side == KfReferenceSide::Parent ? joined.parent : joined.child, view) != nullptr;
    });
}

}  // namespace qv
