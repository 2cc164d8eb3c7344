#include "engine/cdm/clipboard.h"

#include <utility>

#include "engine/cdm/conversion.h"
#include "engine/cdm/tables.h"
#include "engine/diagram/files/sections.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/modelkit/selection.h"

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

ObjSet CollectObjects(const SymList& selection) {
    ObjSet objects;
    for (const ObjHeader& object : MdlObjectsOfSymbols(selection)) CollectObject(objects, object);
    return objects;
}

bool Paste(CdmDocument& document, FilStream& stream) {
    const std::optional<ModelProducer> producer = MdlCheckFileHeader(stream, kCdmFileKind);
    if (!producer) return false;
    const GedRedrawPause pause(document);
    OidMaps maps;
    if (!CdmReadPastedTables(stream, document.model, maps) ||
        !DgsReader(document, maps, DgsMode::Merge).ReadDiagram(stream)) {
        return false;
    }
    CdmConvertNotation(document, *producer);
    return true;
}

}  // namespace

std::optional<std::string> CdmCopySelection(const CdmDocument& document) {
    const SymList selection = GrpCollectSelection(document.graph);
    if (!MdlTravelsAsModel(selection)) return std::nullopt;
    const auto write = [&](FilStream& stream) {
        return CdmWriteModelTables(stream, document.model, CollectObjects(selection)) &&
               DgsWriteSymbols(stream, document.graph, selection);
    };
    FilStream stream;
    if (!MdlWriteStream(stream, kCdmFileKind, write)) return std::nullopt;
    return std::string(stream.Contents());
}

bool CdmPasteSelection(CdmDocument& document, std::string data) {
    GedUndoClearAll(document);
    GedDeselectAll(document);
    FilStream stream(std::move(data));
    if (!Paste(document, stream)) return false;
    MdlShowMergedDiagram(document);
    return true;
}

}  // namespace qv
