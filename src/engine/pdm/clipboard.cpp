/*
 * Gathers the selected objects with what they need and writes them as a small model stream, and on
 * pasting reads such a stream into the open document. Both directions keep one order, the model's
 * tables before the extended attributes, since the stream is read straight through. The diagram is
 * read last, with the maps of the saved model.
 */
#include "engine/pdm/clipboard.h"

#include "engine/diagram/files/sections.h"
#include "engine/exattr/attribute_file.h"
#include "engine/modelkit/clipboard.h"
#include "engine/pdm/tables.h"
#include "engine/pdm/take_in.h"

namespace qv {
namespace {

void PdmCollectObject(ObjSet& objects, const ObjHeader& object) {
    // Stopping at an object already held means that a table both selected and used by two views is
    // expanded once.
    if (!objects.Add(object)) return;
    for (const BusinessRule& rule : RulRulesOf(object)) objects.Add(rule);
    if (const auto* table = ObjCast<PdmTable>(&object)) {
        for (const PdmColumn& column : table->Columns()) {
            if (column.LiveDomain()) objects.Add(*column.LiveDomain());
            objects.Add(column);
        }
        for (const PdmIndex& index : table->Indexes()) objects.Add(index);
        for (const PdmAltKey& key : table->AltKeys()) objects.Add(key);
    } else if (const auto* view = ObjCast<PdmView>(&object)) {
        for (const PdmTable& used : view->Tables()) PdmCollectObject(objects, used);
    }
}

bool Paste(PdmDocument& document, FilStream& stream) {
    if (!MdlCheckFileHeader(stream, kPdmFileKind)) return false;
    std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
    if (!saved) return false;
    const GedRedrawPause pause(document);
    // Up to here only the stream has been read, so a wrong header or unreadable model leaves the
    // document untouched.
    PdmPasteObjects(document.model, *saved);
    ExaAttributeSet* attributes = document.Root().attributes.get();
    return (!attributes || ExaReadSections(stream, *attributes, saved->maps, {})) &&
           DgsReader(document, saved->maps, DgsMode::Merge).ReadDiagram(stream);
}

}  // namespace

std::optional<std::string> PdmCopySelection(const PdmDocument& document) {
    const PdmModel& model = document.Root();
    return MdlCopySelection(document, kPdmFileKind, [&](FilStream& stream, const ObjList<>& selected) {
        ObjSet objects;
        for (const ObjHeader& object : selected) PdmCollectObject(objects, object);
        // The collected objects limit the tables only; the attribute set is written for the whole
        // model.
        return PdmWriteModelTables(stream, model, objects) &&
               (!model.attributes || ExaWriteSections(stream, *model.attributes, Deleted::Skip));
    });
}

bool PdmPasteSelection(PdmDocument& document, std::string data) {
    return MdlPasteSelection(document, std::move(data), [&](FilStream& stream) { return Paste(document, stream); });
}

}  // namespace qv
