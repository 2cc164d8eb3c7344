// The tie between model objects and their symbols.
#pragma once

#include "engine/diagram/symbols/group.h"
#include "engine/diagram/symbols/lines.h"

namespace qv {

// In a sub-model's graph the object also joins the sub-model. In the root's, the symbol becomes the main one unless the
// object has one. The symbol need not be in the graph yet.
void ObjAttachSymbol(ObjHeader& object, SymSymbol& symbol, const GrpGraph& graph);
void SymDetachFromObject(SymSymbol& symbol);

// Attaches a new symbol, or a copy, to the object and adds it to the graph.
template <typename T>
T& GrpAddObjectSymbol(GrpGraph& graph, ObjHeader& object, std::unique_ptr<T> symbol) {
    ObjAttachSymbol(object, *symbol, graph);
    return GrpAddSymbol(graph, std::move(symbol));
}
// For what Copy gave: attaches it, or a group's members, to the objects that they name. Synonyms are left alone.
void SymAttachCopy(SymSymbol& copy, const GrpGraph& graph);

// The object's symbol in a diagram, the head of its chain if it has synonyms; null when none is left undeleted.
SymSymbol* ObjFindSymbolInGraph(const ObjHeader& object, const GrpGraph& graph);
SymSymbol* ObjFindSymbol(const ObjHeader& object, const MdlModel& model);
// In every diagram, synonyms included.
SymList ObjAllSymbols(const ObjHeader& object);

// These reach synonyms too.
bool ObjIsShownInModel(const ObjHeader& object, const MdlModel& model);
void ObjShowSymbolIn(const ObjHeader& object, const MdlModel& model);
void ObjHideSymbolIn(const ObjHeader& object, const MdlModel& model);
// Selects it alone and brings it into view.
void ObjSelectSymbolIn(const ObjHeader& object, const MdlModel& model);
void ObjRemoveSymbolsInGraph(ObjHeader& object, const MdlModel& subModel);

// Destroys a symbol with its links and members, but keeps their objects; these leave the symbol's sub-model.
void GedRemoveSymbol(SymSymbol& symbol);
// With `subModelOnly` in a sub-model: its symbols there go, and with `deleteObject` its membership. Otherwise the
// object is deleted, or without `deleteObject` loses its main symbol.
bool GedRemoveObjectFromModel(MdlModel& model, bool subModelOnly, ObjHeader& object, bool deleteObject);

// Moves one end of a link and its object, and of the object's symbols in the other diagrams; one that does not show the
// new end loses the link.
void LnkChangeEndEverywhere(LnkSymbol& link, LnkPlace place, SymSymbol& symbol, GeoPoint point);
// The second half of that, for a link object whose end has been changed; `except` is a diagram to leave alone.
void LnkPropagateEndToViews(const ObjHeader& linkObject, LnkPlace place, const ObjHeader& newEnd,
                            const GrpGraph* except = nullptr);

}  // namespace qv
