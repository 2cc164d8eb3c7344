// The objects of a model file, loaded beside an open model so that a merge, a paste or a regeneration can take from
// them. A damaged file is thus found out before the open model is touched.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/pdm/sections.h"

namespace qv {

struct PdmSavedModel {
    // In the order of their rows.
    template <typename T>
    ObjList<T> All(Deleted deleted = Deleted::Skip) const {
        return MdlListOfClass<T>(*model, deleted);
    }

    void Map(const ObjHeader& saved, ObjHeader& counterpart) { OidMapObject(maps, saved.Id(), saved.key, counterpart); }
    // The object of the open model that a saved one stands for; null without one.
    template <typename T>
    T* Counterpart(const T* saved) const {
        return saved ? OidLookupKey<T>(maps, saved->key) : nullptr;
    }
    ObjList<> Counterparts(const ObjList<>& saved) const;

    // Gives a reference those joins of a saved one whose columns have counterparts.
    void CopyJoins(PdmReference& reference, const PdmReference& saved);
    // Query, tables and switches.
    void CopyView(PdmView& view, const PdmView& saved) const;

    std::unique_ptr<PdmModel> model;
    std::vector<PdmTriggerRow> triggers;
    OidMaps maps;  // From the file's numbers to the counterparts, for the sections that follow.
};

// Reads up to the first section that is not an object section. Nothing when one is damaged.
[[nodiscard]] std::optional<PdmSavedModel> PdmReadSavedModel(FilStream& stream);

// A template text goes to the model's definition, and a table's trigger to the table that the maps name.
void PdmApplyTriggerRow(PdmModel& model, const PdmTriggerRow& row, const OidMaps& maps);

// A text that the file lacks leaves the object its own.
template <typename Value>
void TakeIfPresent(Value& own, const Value& saved) {
    if (!saved.empty()) own = saved;
}

inline void TakeNameAndCode(ObjHeader& object, const ObjHeader& saved) {
    ObjSetName(object, saved.Name());
    ObjSetCode(object, saved.Code());
}

// Label, description and annotation.
template <typename T>
void TakeComments(T& object, const T& saved) {
    if constexpr (requires { object.label; }) TakeIfPresent(object.label, saved.label);
    TakeIfPresent(object.description, saved.description);
    TakeIfPresent(object.annotation, saved.annotation);
}

void TakeChecks(ValueSpec& value, const ValueSpec& saved);

}  // namespace qv
