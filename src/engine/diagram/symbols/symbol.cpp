/*
 * Gives every symbol its common behaviour: the registry of classes, the defaults of a plain box,
 * and creation, copying, deletion and restoring. SymDestroy removes a symbol for good, while
 * SymSoftDelete hides and flags it until SymRestore brings it back. Both take dependent links and
 * group members along and may reach the model object, whose own deletion can come back through the
 * functions named WithObject. State flags therefore change before the calls that may return here,
 * and walks go over copied lists of handles, as a step may destroy a symbol that is still to come.
 */
#include "engine/diagram/symbols/symbol.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

constexpr int32_t kInsideMargin = 75;
constexpr Flags<SymDisplay> kChainFlags{SymDisplay::Synonym, SymDisplay::SynonymHead};

int32_t lastSymbolId = 0;
int32_t lastSequence = 0;

// Starts again at 1 after the largest value, so the addition cannot overflow and 0 is not handed
// out.
int32_t Next(int32_t& counter) {
    counter = counter == std::numeric_limits<int32_t>::max() ? 1 : counter + 1;
    return counter;
}

// A static inside the function is built on first use, so a class can be registered even while
// other static objects are being initialised.
std::vector<SymClass*>& Registry() {
    static std::vector<SymClass*> registry;
    return registry;
}

constexpr std::pair<std::string_view, int32_t GeoSize::*> kSizeKeys[] = {{"Width", &GeoSize::width},
                                                                         {"Height", &GeoSize::height}};
constexpr std::pair<std::string_view, Color SymClass::*> kColorKeys[] = {
    {"Pen", &SymClass::penColor}, {"Back", &SymClass::backColor}, {"Text", &SymClass::textColor}};

// The number after # is the symbol's own id when it has no object, and the object's id when the
// object has no name.
std::string OwnLabel(const SymSymbol& symbol) {
    const ObjHeader* object = symbol.Object();
    if (!object) return StrCat(symbol.Class().name, " #", StrFromLong(symbol.id));
    if (object->Name().empty()) return StrCat(ClsGetName(object->Class()), " #", StrFromLong(object->Id()));
    return StrCat(ClsGetName(object->Class()), " \"", object->Name(), "\"");
}

// Links may end at links, to any depth that a file cares to give.
std::vector<Handle<LnkSymbol>> DependentLinks(const SymSymbol& symbol) {
    // The list grows while it is walked, hence the index rather than an iterator. If link A ends
    // at the symbol and link B ends at A, the result is A, B. The set of those seen ends the walk
    // even when links hang on each other in a ring.
    std::vector<Handle<LnkSymbol>> found = symbol.links;
    std::unordered_set<Handle<LnkSymbol>> seen(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!found[i]) continue;
        for (const Handle<LnkSymbol> link : found[i]->links) {
            if (seen.insert(link).second) found.push_back(link);
        }
    }
    return found;
}

// A symbol of a chain, or of a sub-model, only lets go of its object.
void ObjOnSymbolDeleted(SymSymbol& symbol) {
    ObjHeader* object = symbol.Object();
    if (!object) return;
    // Both answers are worked out before the symbol leaves its chain and its object, since they
    // depend on those ties.
    const bool isMain = object->mainSymbol.Get() == &symbol && !symbol.IsChained();
    const bool leavesSubModel = symbol.display.Has(SymDisplay::InSubModel) && !symbol.IsChained();
    SymLeaveSynonymChain(symbol);
    SymDetachFromObject(symbol);
    if (isMain) ObjDelete(*object);
    if (leavesSubModel && symbol.Graph()) SubRemoveObject(symbol.Graph()->model, *object);
}

void SetHidden(SymSymbol& symbol, bool hidden) {
    if (symbol.IsHidden() == hidden) return;
    // Opened only after the early return, so a symbol that is already in the wanted state is not
    // marked changed. Hiding also drops the selection, and showing does not bring it back.
    const SymChange change(symbol);
    symbol.display.Set(SymDisplay::Hidden, hidden);
    if (hidden) symbol.display.Clear(SymDisplay::Selected);
}

// A link with a missing end counts as one whose end is hidden.
bool CanShow(const SymSymbol& symbol) {
    const auto isShown = [](const SymSymbol* end) { return end && !end->IsHidden(); };
    const LnkSymbol* link = symbol.AsLink();
    return !symbol.IsDeleted() && (!link || (isShown(link->Start()) && isShown(link->End())));
}

SymList AllChildren(const SymSymbol& symbol) {
    SymList children;
    if (const GrpContainer* container = symbol.AsContainer()) {
        for (SymSymbol& child : container->Children()) children.emplace_back(&child);
    }
    return children;
}

void MarkSoftDeleted(SymSymbol& symbol) {
    SetHidden(symbol, true);
    symbol.state.Set({SymState::Deleted, SymState::DeletePending});
    // Needed although SetHidden marks changes as well: that returns early for a symbol that was
    // hidden already.
    SymMarkChanged(symbol);
}

void SoftDeleteObjectOf(const SymSymbol& symbol) {
    // In a sub-model only the symbol goes; the object stays.
    if (symbol.object && !symbol.display.Has(SymDisplay::InSubModel)) ObjSoftDelete(*symbol.object);
}

void SoftDeleteLinks(const SymSymbol& symbol, bool withObject) {
    SymEach(DependentLinks(symbol), [&](LnkSymbol& link) {
        if (link.IsDeleted()) return;
        MarkSoftDeleted(link);
        if (withObject) SoftDeleteObjectOf(link);
    });
}

bool RestoreOne(SymSymbol& symbol) {
    if (!symbol.state.Has(SymState::DeletePending)) return false;
    // Cleared before the members and the object are restored. Undeleting the object can lead back
    // to this symbol, which the test above then turns away.
    symbol.state.Clear({SymState::Deleted, SymState::DeletePending});
    SymEach(AllChildren(symbol), SymRestore);
    if (symbol.object) ObjUndelete(*symbol.object);
    return true;
}

}  // namespace

void SymRegisterClass(SymClass& symbolClass) {
    // Leaving here on a known id also keeps the settings from being applied again over values
    // changed since.
    if (SymFindClass(symbolClass.id)) return;
    Registry().push_back(&symbolClass);
    for (const auto& [key, extent] : kSizeKeys) {
        // The key is the class name with the suffix, such as RectangleWidth. A stored 0 means no
        // setting, and the built-in value stays.
        if (const int32_t stored = IniReadAppInt(StrCat(symbolClass.name, key), 0)) symbolClass.size.*extent = stored;
    }
    for (const auto& [key, color] : kColorKeys) {
        const std::string stored = IniReadAppString(StrCat(symbolClass.name, key));
        if (!stored.empty()) symbolClass.*color = ColParse(stored);
    }
}

SymClass* SymFindClass(int32_t id) {
    const auto found = std::ranges::find(Registry(), id, &SymClass::id);
    return found == Registry().end() ? nullptr : *found;
}

void SymSaveClassSettings(const SymClass& symbolClass) {
    for (const auto& [key, extent] : kSizeKeys) {
        // A size of 0 is not written, which matches its meaning of no default when the settings
        // are read.
        if (symbolClass.size.*extent != 0) IniWriteAppInt(StrCat(symbolClass.name, key), symbolClass.size.*extent);
    }
    for (const auto& [key, color] : kColorKeys) ColWriteSetting(StrCat(symbolClass.name, key), symbolClass.*color);
}

SymSymbol::SymSymbol(const SymClass& symbolClass, const GeoRect& place)
    : id(Next(lastSymbolId)),
      sequence(Next(lastSequence)),
      rect(place),
      pen(GdiGetPen(GdiPenStyle::Solid, symbolClass.penColor)),
      brush(GdiGetBrush(GdiBrushStyle::Solid, symbolClass.backColor)),
      textColor(symbolClass.textColor),
      class_(&symbolClass) {}

// Climbs to the outermost container. A group that is in no diagram yet ends the climb at something
// other than a graph, and the answer is null.
GrpGraph* SymSymbol::Graph() const {
    const SymSymbol* top = this;
    while (top->parent_) top = top->parent_;
    return top->class_ == &GrpGraph::theClass ? static_cast<GrpGraph*>(top->AsContainer()) : nullptr;
}

GedDocument* SymSymbol::Document() const {
    const GrpGraph* graph = Graph();
    return graph ? GedDocumentOf(graph->model) : nullptr;
}

void SymSymbol::Draw(GrvView& view) const {
    GrvSelectPen(view, pen);
    GrvSelectBrush(view, brush);
    GrvDrawRect(view, rect);
}

void SymSymbol::Paint(GrvView& view, const GeoRect& clip) const {
    if (IntersectsRect(clip)) SymDraw(view, *this);
}

void SymSymbol::DrawMarks(GrvView& view) const {
    GrvXorRectHandles(view, GetBounds());
}

GeoRect SymSymbol::GetBounds() const {
    return SymWithShadow(*this, GeoRectNormalize(rect));
}

std::optional<SymHit> SymSymbol::HitTest(GrvView* view, GeoPoint point) const {
    return SymHitTestBox(view, GetBounds(), point);
}

std::optional<SymHit> SymHitTestBox(GrvView* view, const GeoRect& bounds, GeoPoint point) {
    // The inside begins 75 units within the border. With bounds from 0 to 1000, a point at x = 50
    // is not inside: it can hit a handle when there is a view, and hits nothing without one.
    // Handles are tried first, so they win over the inside in a small box.
    const bool inside = GeoRectContainsPoint(GeoRectInflate(bounds, -kInsideMargin, -kInsideMargin), point);
    if (view) {
        // From outside, a handle is easier to catch.
        const GeoRect reach = inside ? GrvGetHandleRect(*view, point) : SymHandleReach(*view, point);
        for (const GeoHandle handle : kBorderHandles) {
            if (GeoRectContainsPoint(reach, GeoRectHandlePoint(bounds, handle))) {
                return SymHit{.handle = static_cast<int>(handle)};
            }
        }
    }
    return inside ? std::optional(SymHit{.part = 0}) : std::nullopt;
}

bool SymSymbol::ContainsLinkPoint(const LnkSymbol&, GeoPoint point) const {
    return HitTest(nullptr, point).has_value();
}

bool SymSymbol::IntersectsRect(const GeoRect& area) const {
    // Grown by one unit, so that a flat box without width or height still has an area that can
    // meet the other.
    return GeoRectsIntersect(GeoRectInflate(GetBounds(), 1, 1), area);
}

std::optional<GeoPoint> SymSymbol::BorderPoint(const GeoRect& segment) const {
    return GeoSegmentCrossesRectBorder(segment, GetBounds());
}

void SymSymbol::Move(GeoPoint offset) {
    rect = GeoRectOffset(rect, offset.x, offset.y);
}

void SymSymbol::Transform(const GeoTransform& transform) {
    rect = GeoTransformRect(rect, transform);
}

bool SymSymbol::SetPen(const GdiPen& newPen) {
    return std::exchange(pen, newPen) != newPen;
}

bool SymSymbol::SetBrush(const GdiBrush& newBrush) {
    return std::exchange(brush, newBrush) != newBrush;
}

void SymSymbol::RestorePlace(const SymPlace& place) {
    // The call brings along what depends on the symbol. The assignment after it then makes the
    // rectangle exactly the saved one, including the order of its corners.
    SymSetRect(*this, place.rect);
    rect = place.rect;
}

void SymSymbol::DropWithObject() {
    SymRemoveSynonyms(*this);
    // With no object left to find, SymDestroy does not try to delete the one whose deletion led
    // here.
    object = nullptr;
    SymDestroy(*this);
}

// Every live symbol of the chain goes, each with its links and their objects. Each is added to the
// undo of the document that shows its own graph, as the chain may spread over several diagrams.
void SymSymbol::SoftDeleteWithObject() {
    SymEach(SymLiveChainOf(*this), [](SymSymbol& symbol) {
        MarkSoftDeleted(symbol);
        SoftDeleteLinks(symbol, true);
        const GrpGraph* graph = symbol.Graph();
        if (graph && graph->document) GedUndoAdd(*graph->document, symbol);
    });
}

void SymSymbol::RestoreWithObject() {
    SymEach(SymChainOf(*this), SymRestore);
}

void SymSymbol::RedrawForObject() {
    GedDocument* document = Document();
    SymEach(SymChainOf(*this), [&](SymSymbol& symbol) {
        if (document && document->options.autoAdjust) SymAdjustSize(*document, symbol);
        SymInvalidate(symbol);
    });
}

void SymSetId(SymSymbol& symbol, int32_t id) {
    symbol.id = id;
    // With the counter at 40, setting id 90 makes the next new symbol 91, while setting id 12
    // leaves the next at 41.
    lastSymbolId = std::max(lastSymbolId, id);
}

void SymMarkChanged(SymSymbol& symbol) {
    symbol.state.Set(SymState::Changed);
    if (GrpGraph* graph = symbol.Graph()) graph->state.Set(SymState::Changed);
}

void SymCopyAttributes(SymSymbol& destination, const SymSymbol& source) {
    // A place in a synonym chain belongs to the destination and is kept, and InSubModel is dropped
    // from both. A source with Shadow and Synonym thus gives a fresh copy Shadow alone.
    destination.display =
        source.display.Without(kChainFlags | SymDisplay::InSubModel) | (destination.display & kChainFlags);
    destination.rect = source.rect;
    destination.textColor = source.textColor;
    // A destination that was given its own object beforehand, as a duplicate may be, keeps it.
    if (!destination.object) destination.object = source.object;
    destination.SetBrush(source.brush);
    destination.SetPen(source.pen);
    destination.TakeAttributes(source);
}

std::string SymGetLabel(const SymSymbol& symbol) {
    const LnkSymbol* link = symbol.AsLink();
    if (!link || !link->Start() || !link->End()) return OwnLabel(symbol);
    return StrCat(OwnLabel(symbol), " between ", OwnLabel(*link->Start()), " and ", OwnLabel(*link->End()));
}

// Deleting an object destroys symbols, and destroying a symbol deletes objects, so this can come back to its symbol, or
// to the group round it.
void SymDestroy(SymSymbol& symbol) {
    // A symbol without a container still belongs to whoever holds its pointer and is left alone.
    // For the others the flag is set by the test itself, so a call that comes back returns at
    // once.
    if (!symbol.parent_ || std::exchange(symbol.dying_, true)) return;
    const Handle<SymSymbol> alive = &symbol;
    SymInvalidate(symbol);
    std::vector<Handle<LnkSymbol>> links = DependentLinks(symbol);
    // Collected while the symbol surely exists, then reversed, so that links that end at other
    // links go before those they hang on.
    std::ranges::reverse(links);

    ObjOnSymbolDeleted(symbol);
    // Letting go of the object may already have destroyed the symbol, so each later use of it
    // depends on the handle. The links are walked in any case, from a list that does not belong to
    // the symbol.
    if (alive) SymEach(AllChildren(symbol), SymDestroy);
    SymEach(std::move(links), SymDestroy);
    if (!alive) return;
    // Not a repetition for a symbol without an object: ObjOnSymbolDeleted returns before it
    // reaches the chain.
    SymLeaveSynonymChain(symbol);
    if (LnkSymbol* link = symbol.AsLink()) LnkDetachEnds(*link);
    // Must come last, since the container owns the symbol and the reference is not to be used
    // afterwards.
    symbol.parent_->Remove(symbol);
}

bool SymSoftDelete(SymSymbol& symbol, bool withObject) {
    if (symbol.IsDeleted()) return false;
    // Asked before anything is marked. When the synonyms take over the links, these must survive
    // the deletion below.
    const bool linksHandedOver = SymHandOverSynonymLinks(symbol);
    MarkSoftDeleted(symbol);
    SymEach(AllChildren(symbol), [&](SymSymbol& child) { SymSoftDelete(child, withObject); });
    if (!linksHandedOver) SoftDeleteLinks(symbol, withObject);
    // A chained symbol leaves the object alone, because other symbols of the chain still show it.
    if (withObject && !symbol.IsChained()) SoftDeleteObjectOf(symbol);
    SymRedrawSynonyms(symbol);
    return true;
}

void SymRestore(SymSymbol& symbol) {
    if (!RestoreOne(symbol)) return;
    // This only takes the deletion flags off the links. SymShow then reveals those whose two ends
    // are visible; a link whose other end is still hidden waits until that end is shown.
    SymEach(DependentLinks(symbol), RestoreOne);
    SymShow(symbol);
    SymRedrawSynonyms(symbol);
}

void SymShow(SymSymbol& symbol) {
    SymEach(AllChildren(symbol), SymShow);
    if (!symbol.IsHidden() || !CanShow(symbol)) return;
    // Has to precede the links, because CanShow looks at whether their ends are hidden, and this
    // symbol is one of them. Links on links work for the same reason: the direct ones come first
    // in the list.
    SetHidden(symbol, false);
    SymEach(DependentLinks(symbol), [](LnkSymbol& link) {
        if (CanShow(link)) SetHidden(link, false);
    });
}

void SymHide(SymSymbol& symbol) {
    SetHidden(symbol, true);
    // One hidden end is enough, so the links go whatever the state of their other end.
    SymEach(DependentLinks(symbol), [](LnkSymbol& link) { SetHidden(link, true); });
    SymEach(AllChildren(symbol), SymHide);
}

}  // namespace qv
