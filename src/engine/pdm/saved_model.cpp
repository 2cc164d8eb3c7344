/*
 * Carries joins, view contents and checks from saved objects to those of the open model,
 * translating each saved object through the maps. Counterparts must be mapped first, since what
 * lacks one is passed over.
 */
#include "engine/pdm/saved_model.h"

namespace qv {

ObjList<> PdmSavedModel::Counterparts(const ObjList<>& saved) const {
    ObjList<> objects;
    for (const ObjHeader& object : saved) {
        if (const ObjHeader* counterpart = Counterpart(&object)) objects.Append(*counterpart);
    }
    return objects;
}

void PdmSavedModel::CopyJoins(PdmReference& reference, const PdmReference& saved) {
    for (const PdmJoinedColumns& joined : saved.JoinedColumns()) {
        PdmColumn* parent = Counterpart(&joined.parent);
        PdmColumn* child = Counterpart(&joined.child);
        if (!parent || !child) continue;
        // The new join is mapped as well, so that a later lookup of the saved one finds it.
        Map(joined.pair, *PdmJoinColumns(reference, *parent, *child).Pair());
        child->foreign = true;
    }
}

void PdmSavedModel::CopyView(PdmView& view, const PdmView& saved) const {
    TakeIfPresent(view.objects, Counterparts(saved.objects));
    // A query equal to an empty stream counts as absent.
    if (saved.query != QryStream()) view.query = saved.query;
    view.updatable = saved.updatable;
    view.generate = saved.generate;
    view.withCheckOption = saved.withCheckOption;
}

void TakeChecks(ValueSpec& value, const ValueSpec& saved) {
    CheckParameters checks = saved.Checks();
    const CheckParameters& own = value.Checks();
    // Only these three texts fall back; the other parameters are replaced, even by empty ones.
    if (checks.listOfValues.empty()) checks.listOfValues = own.listOfValues;
    if (checks.clientRule.empty()) checks.clientRule = own.clientRule;
    if (checks.serverRule.empty()) checks.serverRule = own.serverRule;
    value.SetChecks(checks);
}

}  // namespace qv
