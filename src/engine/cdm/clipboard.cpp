/*
 * Copies a selection as a small model file and reads such a file back into a document. Copying
 * first widens the selection to the objects it needs, then writes their tables; pasting checks the
 * header, reads the tables, then the diagram. The modelkit functions handle the stream around
 * both.
 */
#include "engine/cdm/clipboard.h"

#include <utility>

#include "engine/cdm/conversion.h"
#include "engine/cdm/tables.h"
#include "engine/diagram/files/sections.h"
#include "engine/modelkit/clipboard.h"

namespace qv {
namespace {

void CollectObject(ObjSet& objects, const ObjHeader& object) {
    objects.Add(object);
    for (const BusinessRule& rule : RulRulesOf(object)) objects.Add(rule);
    for (const CdmEntityAttribute& attribute : ObjDependants<CdmEntityAttribute>(object)) {
        const CdmDataItem& item = *attribute.DataItem();
        if (item.domain) objects.Add(*item.domain);
        objects.Add(item);
    }
}

bool Paste(CdmDocument& document, FilStream& stream) {
    // The header is checked before the document is touched, so data of another kind changes
    // nothing.
    const std::optional<ModelProducer> producer = MdlCheckFileHeader(stream, kCdmFileKind);
    if (!producer) return false;
    const GedRedrawPause pause(document);
    // The same maps go through both reads, so the diagram's symbols can be tied to the objects
    // just made from the tables.
    OidMaps maps;
    if (!CdmReadPastedTables(stream, document.model, maps) ||
        !DgsReader(document, maps, DgsMode::Merge).ReadDiagram(stream)) {
        return false;
    }
    // Notation is converted last, once objects and symbols are both there.
    CdmConvertNotation(document, *producer);
    return true;
}

}  // namespace

std::optional<std::string> CdmCopySelection(const CdmDocument& document) {
    return MdlCopySelection(document, kCdmFileKind, [&](FilStream& stream, const ObjList<>& selected) {
        ObjSet objects;
        for (const ObjHeader& object : selected) CollectObject(objects, object);
        return CdmWriteModelTables(stream, document.model, objects);
    });
}

bool CdmPasteSelection(CdmDocument& document, std::string data) {
    return MdlPasteSelection(document, std::move(data), [&](FilStream& stream) { return Paste(document, stream); });
}

}  // namespace qv
