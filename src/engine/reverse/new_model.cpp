#include "engine/reverse/new_model.h"

#include <algorithm>

#include "engine/core/stream.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/document.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/references.h"
#include "engine/pdm/saved_model.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/tables.h"
#include "engine/pdm/take_in.h"
#include "engine/pdm/target.h"
#include "engine/reverse/texts.h"

namespace qv {
namespace {

PdmIndex* OnlyUniqueIndex(const PdmTable& table) {
    PdmIndex* found = nullptr;
    for (PdmIndex& index : table.Indexes()) {
        if (!index.unique) continue;
        if (found) return nullptr;
        found = &index;
    }
    return found;
}

}  // namespace

std::unique_ptr<PdmModel> RevNewModelFor(const PdmModel& target) {
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, target.definition);
    model->dbmsName = target.dbmsName;
    model->definitionFile = target.definitionFile;
    return model;
}

bool RevTakeNewModel(PdmDocument& document, const PdmModel& newModel, MergePrompter& prompter) {
    // Written and read again in memory: the merge takes the objects of a file, and its triggers travel with them.
    FilStream written;
    if (!PdmWriteModelTables(written, newModel)) return false;
    FilStream stream{std::string(written.Contents())};
    std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
    if (!saved) return false;
    const bool wasEmpty = MdlList(document.model).empty();
    {
        const GedRedrawPause pause(document);
        MergeQuestions questions(prompter);
        const bool complete = PdmMergeObjects(document.model, *saved, questions);
        PdmRefreshAllReferenceLabels(document.model);
        if (!complete) return false;
        PdmPlaceMissingSymbols(document, true);
    }
    if (PdmOfferDefaultReferences(document)) PdmArrangeTableSymbols(document);
    PdmSyncReferenceMandatory(document.model);
    GedUpdateWindowTitle(document.model);
    MdlShowMergedDiagram(document);
    if (wasEmpty && document.frontEnd) document.frontEnd->ShowAll();
    return true;
}

// A unique index over a column that may be null is no key: the table may hold several rows without a value there.
// The files of databases without SQL hold no nulls, and their notations say nothing of them.
void RevPromoteUniqueIndexes(PdmModel& model) {
    const bool nullsSaid = model.definition.sqlSupport;
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (!table.PrimaryKey().empty()) continue;
        PdmIndex* index = OnlyUniqueIndex(table);
        if (!index || (nullsSaid && !std::ranges::all_of(index->Columns(), &PdmColumn::mandatory))) continue;
        index->primary = true;
        for (PdmColumn& column : index->Columns()) column.primary = column.mandatory = true;
    }
}

bool RevIsUniqueKeyOf(const PdmTable& table, std::span<PdmColumn* const> columns) {
    const auto same = [&](const ObjList<PdmColumn>& key) {
        return std::ranges::is_permutation(key.Pointers(), columns);
    };
    return std::ranges::any_of(table.AltKeys(), [&](const PdmAltKey& key) { return same(key.Columns()); }) ||
           std::ranges::any_of(table.Indexes(),
                               [&](const PdmIndex& index) { return index.unique && same(index.Columns()); });
}

}  // namespace qv
