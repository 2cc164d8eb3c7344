/*
 * Makes the default references, links them inside the submodels, then gives them connectors in the
 * graphs and refreshes the windows. Rebuilding runs the same sequence after clearing the undo list
 * and deleting the old references.
 */
#include "engine/pdm/reference_commands.h"

#include "engine/core/messages.h"
#include "engine/pdm/placement.h"

namespace qv {
namespace {

void PdmGenerateDefaultReferences(PdmDocument& document, const PdmStatusLine& status) {
    PdmCreateDefaultReferences(document.Root(), status);
    for (MdlModel& subModel : MdlSubModels(document.model)) SubAddInnerLinks(subModel);
    for (GrpGraph* graph : GrpAllGraphs(document.model)) PdmPlaceMissingSymbols(document, *graph, false);
    GedRefreshModelWindows(document, document.options.autoAdjust);
}

}  // namespace

bool PdmOfferDefaultReferences(PdmDocument& document, const PdmStatusLine& status) {
    if (!PdmLacksReferences(document.Root()) || !MsgConfirm(text::kPdmAskDefaultReferences)) return false;
    PdmGenerateDefaultReferences(document, status);
    return true;
}

bool PdmRebuildReferences(PdmDocument& document, const PdmStatusLine& status) {
    if (!MsgConfirm(text::kPdmAskRebuildReferences)) return false;
    GedUndoClearAll(document);
    {
        // Both guards end with this block, so the default references are made with the user's
        // setting restored. While it is suspended, PdmUnmigrateReferenceKeys clears foreign marks
        // but deletes no column.
        const GedRedrawPause pause(document);
        const auto keepColumns = PdmSuspendAutoMigr();
        for (PdmReference& reference : MdlListObjectsOfClass<PdmReference>(document.model)) ObjDelete(reference);
    }
    PdmGenerateDefaultReferences(document, status);
    return true;
}

}  // namespace qv
