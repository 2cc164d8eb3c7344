/*
 * Keeps model objects and their symbols pointing at each other, and finds, shows, selects and
 * removes symbols by way of their objects. An object holds one main symbol for the root diagram
 * and a list of others for the sub-models, while synonyms are reached through the chain of such a
 * symbol. Attaching and detaching change both sides together. Removal first undoes the ties, while
 * the symbol can still name its object and links, and then destroys the symbol. A changed link end
 * is carried from one diagram to the others through the link's object.
 */
#include "engine/diagram/symbols/object_symbols.h"

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

// Those that the object knows: no synonyms.
SymList OwnSymbols(const ObjHeader& object) {
    // A list of its own, so callers may detach or destroy the symbols while they walk it; that
    // changes the object's own handles.
    SymList symbols;
    if (object.mainSymbol) symbols.emplace_back(static_cast<SymSymbol*>(object.mainSymbol.Get()));
    for (const Handle<ObjSymbol> other : object.OtherSymbols()) {
        if (other) symbols.emplace_back(static_cast<SymSymbol*>(other.Get()));
    }
    return symbols;
}

SymList ChainIn(const ObjHeader& object, const MdlModel& model) {
    const SymSymbol* symbol = ObjFindSymbol(object, model);
    return symbol ? SymLiveChainOf(*symbol) : SymList();
}

void Disown(SymSymbol& symbol) {
    // The links are handed over while the symbol is still in its chain.
    if (symbol.IsChained()) {
        SymHandOverSynonymLinks(symbol);
        SymLeaveSynonymChain(symbol);
    }
    // Must come before the detaching, which clears symbol.object. The links below follow the same
    // order.
    if (symbol.object && symbol.Graph()) SubRemoveObject(symbol.Graph()->model, *symbol.object);
    SymDetachFromObject(symbol);
    SymEach(symbol.links, [](LnkSymbol& link) {
        if (link.object && link.Graph()) SubRemoveObject(link.Graph()->model, *link.object);
        SymDetachFromObject(link);
    });
    if (const GrpContainer* container = symbol.AsContainer()) {
        for (SymSymbol& member : container->Children()) Disown(member);
    }
}

}  // namespace

void ObjAttachSymbol(ObjHeader& object, SymSymbol& symbol, const GrpGraph& graph) {
    // Drops any earlier tie first, so that no former object keeps a handle to the symbol.
    SymDetachFromObject(symbol);
    symbol.object = &object;
    symbol.display.Set(SymDisplay::InSubModel, graph.IsSubGraph());
    if (graph.IsSubGraph()) {
        object.AddOtherSymbol(symbol);
        SubAddObject(graph.model, object);
    } else if (!object.mainSymbol) {
        object.mainSymbol = &symbol;
    }
}

void SymDetachFromObject(SymSymbol& symbol) {
    // The symbol's side is emptied at once, so a second call finds no object and returns.
    ObjHeader* object = std::exchange(symbol.object, nullptr).Get();
    if (!object) return;
    if (object->mainSymbol.Get() == &symbol) object->mainSymbol = nullptr;
    object->RemoveOtherSymbol(symbol);
}

void SymAttachCopy(SymSymbol& copy, const GrpGraph& graph) {
    // The copy names its object, but the object may not know the copy yet; attaching sets the
    // other side.
    if (copy.object && !copy.synonymHead) ObjAttachSymbol(*copy.object, copy, graph);
    if (const GrpContainer* container = copy.AsContainer()) {
        for (SymSymbol& member : container->Children()) SymAttachCopy(member, graph);
    }
}

SymSymbol* ObjFindSymbolInGraph(const ObjHeader& object, const GrpGraph& graph) {
    const auto inGraph = [&](Handle<ObjSymbol> handle) {
        auto* symbol = static_cast<SymSymbol*>(handle.Get());
        // The cast gives the lambda's returns one type; a bare nullptr would not compile here.
        if (!symbol || symbol->Graph() != &graph) return static_cast<SymSymbol*>(nullptr);
        // A deleted symbol is passed over in favour of its synonym number 1, if that exists.
        return symbol->IsDeleted() ? SymSynonymByNumber(*symbol, 1) : symbol;
    };
    if (!graph.IsSubGraph()) return inGraph(object.mainSymbol);
    for (const Handle<ObjSymbol> other : object.OtherSymbols()) {
        if (SymSymbol* symbol = inGraph(other)) return symbol;
    }
    return nullptr;
}

SymSymbol* ObjFindSymbol(const ObjHeader& object, const MdlModel& model) {
    const GrpGraph* graph = GrpGraphOf(model);
    return graph ? ObjFindSymbolInGraph(object, *graph) : nullptr;
}

SymList ObjAllSymbols(const ObjHeader& object) {
    SymList all;
    SymEach(OwnSymbols(object),
            [&](const SymSymbol& symbol) { std::ranges::copy(SymChainOf(symbol), std::back_inserter(all)); });
    return all;
}

bool ObjIsShownInModel(const ObjHeader& object, const MdlModel& model) {
    return std::ranges::any_of(ChainIn(object, model), [](Handle<SymSymbol> symbol) { return !symbol->IsHidden(); });
}

void ObjShowSymbolIn(const ObjHeader& object, const MdlModel& model) {
    SymEach(ChainIn(object, model), [](SymSymbol& symbol) {
        SymShow(symbol);
        SymInvalidate(symbol);
    });
}

void ObjHideSymbolIn(const ObjHeader& object, const MdlModel& model) {
    SymEach(ChainIn(object, model), SymHide);
}

void ObjSelectSymbolIn(const ObjHeader& object, const MdlModel& model) {
    const SymList chain = ChainIn(object, model);
    // A chain that is not empty was found through the model's graph, so the graph is not null
    // here.
    GedDocument* document = chain.empty() ? nullptr : GrpGraphOf(model)->document;
    if (!document) return;
    GedDeselectAll(*document);
    SymList outermost;
    SymEach(chain, [&](SymSymbol& symbol) {
        // What gets selected is the child of the document's graph that holds the symbol: for a
        // symbol in a group within a group, the outer group. The loop relies on the symbol lying
        // somewhere below that graph.
        SymSymbol* top = &symbol;
        while (top->Parent() != &document->graph) top = top->Parent();
        outermost.emplace_back(top);
    });
    GrpSelect(outermost);
    // The bounds are those of the chain, not of the groups selected for it.
    if (document->frontEnd) document->frontEnd->ShowArea(GrpBoundsOf(chain));
}

void ObjRemoveSymbolsInGraph(ObjHeader& object, const MdlModel& subModel) {
    if (!MdlIsSubModel(subModel)) return;
    SymEach(OwnSymbols(object), [&](SymSymbol& symbol) {
        if (symbol.Graph() != GrpGraphOf(subModel)) return;
        SymRemoveSynonyms(symbol);
        SymDetachFromObject(symbol);
        SymDestroy(symbol);
    });
}

void GedRemoveSymbol(SymSymbol& symbol) {
    // Has to precede the destruction, since it reads the symbol's chain, object, links and
    // children.
    Disown(symbol);
    SymDestroy(symbol);
}

bool GedRemoveObjectFromModel(MdlModel& model, bool subModelOnly, ObjHeader& object, bool deleteObject) {
    // Both conditions count: with `subModelOnly` set but a model that is no sub-model, control
    // goes on to the branches below, and `deleteObject` then deletes the object itself. False is
    // returned only for an object that the sub-model does not own.
    if (subModelOnly && MdlIsSubModel(model)) {
        if (!MdlHasOwnObject(model, object)) return false;
        if (deleteObject) SubRemoveObject(model, object);
        ObjRemoveSymbolsInGraph(object, model);
        MdlSetModified(model);
    } else if (deleteObject) {
        ObjDelete(object);
    } else if (auto* symbol = static_cast<SymSymbol*>(object.mainSymbol.Get())) {
        // The synonyms go before the main symbol, through which they are reached.
        SymEach(symbol->synonyms, GedRemoveSymbol);
        GedRemoveSymbol(*symbol);
    }
    return true;
}

void LnkChangeEndEverywhere(LnkSymbol& link, LnkPlace place, SymSymbol& symbol, GeoPoint point) {
    // Goes first because it may also give the link's object its new end. The diagram of this link
    // is then left out, so its end keeps `point` instead of being moved to the symbol's centre.
    GedReattachLinkEnd(link, place, symbol, point);
    if (link.object && symbol.object) LnkPropagateEndToViews(*link.object, place, *symbol.object, link.Graph());
}

void LnkPropagateEndToViews(const ObjHeader& linkObject, LnkPlace place, const ObjHeader& newEnd,
                            const GrpGraph* except) {
    SymEach(OwnSymbols(linkObject), [&](SymSymbol& symbol) {
        LnkSymbol* link = symbol.AsLink();
        const GrpGraph* graph = symbol.Graph();
        // A link already at the new end is skipped too, so its end point is not reset to the
        // centre.
        if (!link || !graph || graph == except || (link->EndAt(place) && link->EndAt(place)->object == &newEnd)) return;
        if (SymSymbol* end = ObjFindSymbolInGraph(newEnd, *graph)) {
            GedReattachLinkEnd(*link, place, *end, GeoRectCenter(end->GetBounds()));
        } else {
            // Just the symbol goes; the link's object stays in the model.
            GedRemoveSymbol(*link);
        }
    });
}

}  // namespace qv
