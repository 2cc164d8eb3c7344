/*
 * Carries out editing commands on the symbols of one graph. Commands that can't be undone first
 * clear the undo buffer and only then collect the symbols they work on; the others begin an undo
 * step before they change anything. The graph's children run from the bottom of the drawing to the
 * top, and grouping, ungrouping and the four reordering commands rest on that order. Commands that
 * add symbols drop the old selection and select what they added.
 */
#include "engine/diagram/editing/selection.h"

#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

constexpr std::string_view kConfirmDeleteKey = "ConfirmDelete";
constexpr GeoPoint kDuplicateOffset{1000, -1000};
constexpr GeoPoint kSynonymOffset{1400, -1400};

// The list is taken by value, so the caller's own stays whole. The handles are dereferenced
// untested and must all be alive.
template <typename Test>
SymList Where(SymList symbols, Test test) {
    std::erase_if(symbols, [&](Handle<SymSymbol> symbol) { return !test(*symbol); });
    return symbols;
}

// The order matters: clearing the buffer may destroy symbols that it held, so the selection is
// read afterwards.
SymList CommitAndCollect(GedDocument& document) {
    GedUndoClearAll(document);
    return GrpCollectSelection(document.graph);
}

SymList CommitAndDeselect(GedDocument& document) {
    SymList selection = CommitAndCollect(document);
    GedDeselectAll(document);
    return selection;
}

// Records the copy under its source's id, which is how DuplicateLink later finds the new ends.
// Ownership passes to the graph, and the returned reference is to the symbol there.
SymSymbol& AddCopy(const SymSymbol& source, std::unique_ptr<SymSymbol> copy, const SymCopyRequest& request) {
    SymAttachCopy(*copy, request.document.graph);
    SymSymbol& added = GrpAddSymbol(request.document.graph, std::move(copy));
    request.maps.symbols.Map(source.id, added);
    SymSelect(added);
    return added;
}

void DuplicateFigure(const SymSymbol& source, const SymCopyRequest& request) {
    std::unique_ptr<SymSymbol> copy = source.Copy(request);
    if (!copy) return;
    // The copy starts exactly on its source, so the offset that follows is the whole distance
    // between them.
    copy->rect = source.rect;
    SymMove(AddCopy(source, std::move(copy), request), kDuplicateOffset);
}

// An end whose symbol was not copied stays where it is.
void DuplicateLink(const LnkSymbol& source, SymCopyRequest request) {
    if (!source.Start() || !source.End()) return;
    // Null when the start was not among the duplicated symbols, as is the case for the end below.
    request.start = OidLookupSymbol<SymSymbol>(request.maps, source.Start()->id);
    request.end = OidLookupSymbol<SymSymbol>(request.maps, source.End()->id);
    std::unique_ptr<SymSymbol> copy = source.Copy(request);
    if (!copy) return;

    LnkPointList points = source.points;
    for (GeoPoint& point : points) point = point + kDuplicateOffset;
    // With points (0, 0) and (5000, 0) and only the start copied, the result is (1000, -1000) and
    // (5000, 0).
    if (!request.start) points.front() = source.points.front();
    if (!request.end) points.back() = source.points.back();
    if (LnkSymbol* link = AddCopy(source, std::move(copy), request).AsLink()) {
        LnkSetPoints(*link, std::move(points));
        LnkReattachLink(*link, false);
    }
}

// The group serves as a marker: each member goes in directly beneath it, so they keep their order
// and take the group's place, while links go to the place for links. The group can therefore be
// destroyed only after the last member has left.
void Ungroup(GrpGraph& graph, GrpContainer& group) {
    const SymList members = GrpList(group);
    SymEach(members, [&](SymSymbol& member) {
        graph.Insert(group.Remove(member), member.AsLink() ? GrpFirstAboveLinks(graph) : &group);
    });
    SymDestroy(group);
    GrpSelect(members);
}

// On top for null.
void PutUnder(SymSymbol& symbol, const SymSymbol* above) {
    GrpContainer& parent = *symbol.Parent();
    // A symbol can't be put under itself: once removed, it would no longer mark a place among the
    // children.
    if (above != &symbol) parent.Insert(parent.Remove(symbol), above);
}

bool IsBitmapFile(std::string_view path) {
    return FilHasExtension(path, "BMP") || FilHasExtension(path, "DIB") || FilHasExtension(path, "RLE");
}

// The extension alone picks the reader, and an unknown one gives null. `place` is a copy, resized
// to the picture's natural extent.
std::unique_ptr<SymSymbol> ReadImage(std::string_view path, GeoRect place) {
    if (FilHasExtension(path, "WMF")) {
        std::optional<WmfPicture> picture = WmfReadPlaceableFile(path);
        if (!picture) return nullptr;
        GeoRectSetSize(place, WmfNaturalSize(*picture));
        return std::make_unique<SymMetafile>(place, std::move(*picture));
    }
    std::optional<BmpDib> bitmap = IsBitmapFile(path) ? BmpReadFile(path) : std::nullopt;
    if (!bitmap) return nullptr;
    GeoRectSetSize(place, BmpGetExtent(*bitmap));
    return std::make_unique<SymBitmap>(place, std::move(*bitmap));
}

}  // namespace

bool GedGetConfirmDelete() {
    return IniReadAppBool(kConfirmDeleteKey, true);
}

void GedSetConfirmDelete(bool confirm) {
    IniWriteAppBool(kConfirmDeleteKey, confirm);
}

GedDeletion GedDefaultDeletion(const GedDocument& document, bool shiftHeld) {
    // In the root without Shift both sides are false, so the objects go too; in a sub-model
    // without Shift they differ, so only the symbols go.
    return document.graph.IsSubGraph() == shiftHeld ? GedDeletion::WithObjects : GedDeletion::SymbolsOnly;
}

void GedDeleteSymbols(GedDocument& document, const SymList& symbols, GedDeletion deletion) {
    const bool withObjects = deletion == GedDeletion::WithObjects;
    // No other call here removes anything: the undo operation itself does the deleting.
    GedUndoBegin(document, withObjects ? GedUndoOp::DeleteWithObjects : GedUndoOp::DeleteSymbolsOnly, symbols);
    if (document.frontEnd) document.frontEnd->ResetCurrent();
}

void GedSelectAll(GedDocument& document) {
    GrpSelect(GrpList(document.graph));
}

void GedSelectClass(GedDocument& document, int32_t symbolClass) {
    GrpSelect(
        Where(GrpList(document.graph), [&](const SymSymbol& symbol) { return symbol.Class().id == symbolClass; }));
}

SymList GedSymbolsInside(const GedDocument& document, const GeoRect& area) {
    // An area may have been dragged in any direction, so its corners are put in order before the
    // test.
    const GeoRect ordered = GeoRectNormalize(area);
    return Where(GrpList(document.graph), [&](const SymSymbol& symbol) { return SymIsInsideRect(symbol, ordered); });
}

void GedDuplicateSelection(GedDocument& document) {
    const SymList sources = CommitAndDeselect(document);
    OidMaps maps;
    const SymCopyRequest request{.document = document, .maps = maps, .duplicate = true};
    // Figures go first, in a pass of their own, so that the map is complete before a link looks up
    // its ends.
    SymEach(sources, [&](const SymSymbol& source) {
        if (!source.AsLink()) DuplicateFigure(source, request);
    });
    SymEach(sources, [&](const SymSymbol& source) {
        if (source.AsLink()) DuplicateLink(*source.AsLink(), request);
    });
}

void GedCreateSynonyms(GedDocument& document) {
    SymEach(CommitAndDeselect(document), [&](SymSymbol& source) {
        const GeoRect place = GeoRectOffset(source.rect, kSynonymOffset.x, kSynonymOffset.y);
        // A source for which no synonym is made is passed over.
        if (std::unique_ptr<SymSymbol> synonym = SymCreateSynonym(document, source, place)) {
            SymSelect(GrpAppendChild(document.graph, std::move(synonym)));
        }
    });
}

void GedGroupSelection(GedDocument& document) {
    const SymList members = CommitAndDeselect(document);
    if (members.empty()) return;
    GrpGraph& graph = document.graph;
    // The group takes the place of the last, uppermost member. It must go in before the members
    // leave, since that member marks the spot, and the list must not be empty.
    GrpGroup& group = GrpInsertChildBefore(graph, members.back().Get(), std::make_unique<GrpGroup>());
    SymEach(members, [&](SymSymbol& member) { GrpAppendChild(group, graph.Remove(member)); });
    SymSelect(group);
}

void GedUngroupSelection(GedDocument& document) {
    // The list is fixed beforehand, so groups inside a group come out whole.
    SymEach(CommitAndCollect(document), [&](SymSymbol& symbol) {
        if (GrpContainer* group = symbol.AsContainer()) {
            SymDeselect(*group);
            Ungroup(document.graph, *group);
        }
    });
}

void GedBringToFront(GedDocument& document) {
    // Each in turn goes to the very top, so the last ends highest and the symbols keep their order
    // among themselves.
    SymEach(CommitAndCollect(document), [](SymSymbol& symbol) { PutUnder(symbol, nullptr); });
}

void GedSendToBack(GedDocument& document) {
    SymList selection = CommitAndCollect(document);
    // Each goes to the very bottom, so the order is reversed first: with A below B, B goes down
    // and then A beneath it.
    std::ranges::reverse(selection);
    SymEach(selection, [&](SymSymbol& symbol) { PutUnder(symbol, &document.graph.Children().front()); });
}

void GedBringForward(GedDocument& document) {
    GedUndoClearAll(document);
    SymList order = GrpList(document.graph);
    // Runs from the top down, so a selected symbol doesn't meet one that has yet to move. In A, B,
    // C with A and B selected, B rises above C and A follows, giving C, A, B. The signed index
    // ends the loop at once for fewer than two symbols.
    for (auto i = std::ssize(order) - 2; i >= 0; --i) {
        if (!order[i]->IsSelected()) continue;
        PutUnder(*order[i], i + 2 < std::ssize(order) ? order[i + 2].Get() : nullptr);
        // Keeps the local list in step with the graph, as later turns read their neighbours from
        // it.
        std::swap(order[i], order[i + 1]);
    }
}

void GedSendBackward(GedDocument& document) {
    GedUndoClearAll(document);
    SymList order = GrpList(document.graph);
    // The mirror image, from the bottom up: in A, B, C with B and C selected, the result is B, C,
    // A. The lowest symbol has nowhere to go.
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (!order[i]->IsSelected()) continue;
        PutUnder(*order[i], order[i - 1].Get());
        std::swap(order[i], order[i - 1]);
    }
}

void GedProtectSelection(GedDocument& document) {
    GedUndoBeginSelected(document, GedUndoOp::DisplayFlags);
    SymEach(GrpCollectSelection(document.graph), SymProtect);
}

void GedUnprotectAll(GedDocument& document) {
    GedUndoClearAll(document);
    SymEach(Where(GrpList(document.graph), std::mem_fn(&SymSymbol::IsProtected)), SymUnprotect);
}

void GedHideSelection(GedDocument& document) {
    GedUndoBeginSelected(document, GedUndoOp::Hide);
    SymEach(GrpCollectSelection(document.graph), SymHide);
}

void GedShowHidden(GedDocument& document) {
    GedUndoClearAll(document);
    SymEach(GrpList(document.graph), SymShow);
}

SymSymbol* GedImportImage(GedDocument& document, std::string_view path) {
    // Read before anything is committed, so a file that fails leaves selection and undo buffer
    // alone.
    std::unique_ptr<SymSymbol> image = ReadImage(path, GeoRectNormalize(document.view.visibleArea));
    if (!image) return nullptr;
    CommitAndDeselect(document);
    SymSymbol& added = GrpAppendChild(document.graph, std::move(image));
    SymSelect(added);
    return &added;
}

bool GedExportImage(GedDocument& document, std::string_view path) {
    if (IsBitmapFile(path)) {
        const auto* symbol = SymCast<SymBitmap>(GrpGetSingleSelected(document.graph));
        return symbol && BmpWriteFile(symbol->bitmap, path);
    }
    if (!FilHasExtension(path, "WMF")) return false;
    const std::optional<WmfPicture> picture = GrpMakePicture(document.view, document.graph, GrpScope::Selected);
    return picture && WmfWritePlaceableFile(*picture, path);
}

}  // namespace qv
