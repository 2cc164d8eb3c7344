// What the sub-model commands do, once the user has chosen, and the two file sections that hold sub-models.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/stream.h"
#include "engine/diagram/document/document.h"

namespace qv {

// Attaches the model to the parent's root, with an empty diagram and the parent's project and author.
MdlModel& SubCreate(MdlModel& parent, std::unique_ptr<MdlModel> subModel);
// Closes its window. The objects stay in the root.
void SubDelete(MdlModel& subModel);
// Case counts. The model given when there is none of that name.
MdlModel& MdlFindSubModelByName(MdlModel& model, std::string_view name);

// In the root's diagram, the main symbols of the sub-models' members.
void SubShowSymbols(const ObjList<MdlModel>& subModels);
void SubHideSymbols(const ObjList<MdlModel>& subModels);
void SubSelectSymbols(GedDocument& main, const ObjList<MdlModel>& subModels);

// The classes whose objects the user may put into a sub-model.
std::vector<const ObjClassDesc*> SubEligibleClasses(std::string_view family, int32_t notation);
// Members that are not listed leave, with their symbols. True when anything changed.
bool SubSetMembers(MdlModel& subModel, const ObjList<>& members);

// Copies or moves the source's selection into another diagram of the same model, beside what is there, and selects it.
void SubCopyDiagram(GedDocument& target, GedDocument& source, bool move);

inline constexpr std::string_view kSubModelSection = "VXTSUBM";
inline constexpr std::string_view kSubModelObjectSection = "VXTSUBO";

// These write nothing for a model without sub-models.
[[nodiscard]] bool SubWriteSubModels(FilStream& stream, const MdlModel& model);
[[nodiscard]] bool SubWriteSubModelObjects(FilStream& stream, const MdlModel& model);
// The section's name has just been read.
[[nodiscard]] bool SubReadSubModels(FilStream& stream, MdlModel& model,
                                    const std::function<std::unique_ptr<MdlModel>()>& newModel);
[[nodiscard]] bool SubReadSubModelObjects(FilStream& stream, MdlModel& model, OidMaps& maps);
// Goes on to the first section that is neither of the two. True when it passed any.
bool SubSkipSections(FilStream& stream);

}  // namespace qv
