/*
 * Turns the rows of one symbol section into symbols of one graph. DgsReadSymbolRow builds a row at
 * once unless it names an end that is not there yet; Finish builds those held rows, joins the
 * synonyms and, when merging, moves the new symbols clear of the old. Stored ids are resolved
 * through the symbol map of the reader, which each run clears for itself, so one run must be
 * finished before the next is made. Build splits the work: drawings stand alone, while other
 * symbols need their object from the model.
 */
#include "engine/diagram/files/run.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/diagram/files/layouts.h"
#include "engine/diagram/symbols/line_ends.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

// Groups are walked by recursion, so a file may not nest them without end.
constexpr int kDeepestGroup = 200;
// What follows from where a symbol is put, whatever its row says.
constexpr Flags<SymDisplay> kStructure{SymDisplay::Synonym, SymDisplay::SynonymHead, SymDisplay::InSubModel};

bool IsSynonymRow(const DgsSymbolRow& row) {
    return row.display.Has(SymDisplay::Synonym);
}

// Takes the flags of the file, except those in kStructure, which keep the value the symbol already
// has.
void TakeFlags(SymSymbol& symbol, const DgsSymbolRow& row) {
    symbol.state = row.state.Without(SymState::DeletePending);
    symbol.display = row.display.Without(kStructure) | (symbol.display & kStructure);
    const LnkSymbol* link = symbol.AsLink();
    // A link cannot be seen when one of its ends is hidden, even if its own row says otherwise.
    if (link && link->Start() && link->End() && (link->Start()->IsHidden() || link->End()->IsHidden())) {
        symbol.display.Set(SymDisplay::Hidden);
    }
    // Neither a hidden symbol nor a member of a group may come in selected.
    if (symbol.IsHidden() || row.groupId != 0) symbol.display.Clear(SymDisplay::Selected);
}

// The heads of an object's line follow from the object.
void TakeLineStyle(SymPolyline& line, const DgsSymbolRow& row) {
    for (const auto& [place, column] : kArrowColumns) {
        if (!line.object && row.*column > 0) LnkSetArrow(line, place, row.*column - 1);
    }
    line.lineStyle = row.lineStyle.Without(LnkLineFlag::Frozen);
}

// Gives null when the stored bytes could not be parsed. Build then treats the row as one that
// needs an object.
template <typename T, typename Content>
std::unique_ptr<SymSymbol> MakePicture(const GeoRect& place, std::optional<Content> content) {
    return content ? std::make_unique<T>(place, std::move(*content)) : nullptr;
}

}  // namespace

// The bounds are measured before any row is added, so they cover only what was in the graph
// before. Finish needs them to place merged symbols.
DgsRun::DgsRun(DgsReader& reader, GrpGraph& graph) : reader_(reader), graph_(graph), occupied_(graph.GetBounds()) {
    reader_.maps_.symbols.Clear();
}

// Takes the row by value because a held one must live on until Finish.
void DgsRun::DgsReadSymbolRow(DgsSymbolRow row) {
    if (row.state.Has(SymState::Deleted) || (reader_.acceptRow && !reader_.acceptRow(row, graph_))) return;
    if (LacksEnd(row)) {
        heldLinks_.push_back(std::move(row));
    } else {
        Build(row);
    }
}

// The order matters. Held links may be synonyms themselves, so they are built before the synonyms
// are resolved, and the group is moved only when all its symbols exist.
SymList DgsRun::Finish() {
    BuildHeldLinks();
    ResolveSynonyms();
    if (reader_.mode_ == DgsMode::Merge) {
        DgsPlaceGroup(occupied_, added_);
        // A new link may end at a symbol that was there before, and has not moved.
        SymEach(added_, [](SymSymbol& symbol) {
            if (LnkSymbol* link = symbol.AsLink()) LnkReattachLink(*link, false);
        });
    }
    return added_;
}

// A link may end at a link that comes later, which may wait for another in turn, to any depth. Each row waits for the
// ends that it lacks and is tried once for each of them that arrives; rows that wait for each other in a circle, or
// for an end that never comes, are dropped.
void DgsRun::BuildHeldLinks() {
    std::unordered_multimap<int32_t, std::size_t> waiting;  // The rows that lack a symbol, by its stored id.
    std::deque<std::size_t> ready;
    for (std::size_t i = 0; i < heldLinks_.size(); ++i) {
        const DgsSymbolRow& row = heldLinks_[i];
        // An end may have arrived after the row was held. With rows 7, 8, 9, where link 7 ends at
        // link 8 and link 8 at symbol 9, rows 7 and 8 are held. Here 8 is ready at once and 7
        // waits for 8; building 8 puts 7 in the queue.
        if (!LacksEnd(row)) ready.push_back(i);
        for (const int32_t end : {row.startId, row.endId}) {
            if (end != 0 && !SymbolOf(end)) waiting.emplace(end, i);
        }
    }
    std::vector<bool> tried(heldLinks_.size());
    for (; !ready.empty(); ready.pop_front()) {
        const DgsSymbolRow& row = heldLinks_[ready.front()];
        // A row that lacked both ends is queued by the first arrival and passed over here, then
        // queued again by the second. The tried mark keeps a row that was queued twice from being
        // built twice.
        if (tried[ready.front()] || LacksEnd(row)) continue;
        tried[ready.front()] = true;
        Build(row);
        // Build may produce nothing, and then the rows waiting for this id go on waiting.
        if (!SymbolOf(row.id)) continue;
        const auto [first, last] = waiting.equal_range(row.id);
        for (auto waiter = first; waiter != last; ++waiter) ready.push_back(waiter->second);
        waiting.erase(row.id);
    }
    // Counts only the rows that never had both ends. One that was tried has been dealt with by
    // Build.
    reader_.maps_.leftOut += static_cast<int>(std::ranges::count(tried, false));
}

// An id of 0 means that the row names no end there, so nothing is lacking.
bool DgsRun::LacksEnd(const DgsSymbolRow& row) const {
    return (row.startId != 0 && !SymbolOf(row.startId)) || (row.endId != 0 && !SymbolOf(row.endId));
}

void DgsRun::Build(const DgsSymbolRow& row) {
    std::optional<LnkPointList> points = LnkPointsFromBlob(StrFromBytes(row.points), row.pointCount);
    // A row is dropped when its points cannot be decoded or its group cannot be found. Add and
    // Update rely on this test, as they use the result of ContainerFor without looking.
    if (!points || !ContainerFor(row)) return;
    if (std::unique_ptr<SymSymbol> drawing = MakeDrawing(row, *points)) {
        Add(std::move(drawing), row, nullptr);
        return;
    }

    ObjHeader* object = OidLookupId(reader_.maps_, row.objectId);
    if (!object) ++reader_.maps_.leftOut;
    if (!ObjIsVisible(object)) return;
    if (SymSymbol* existing = ExistingSymbol(row, *object)) {
        // The stored look belongs to another kind of symbol, so the present one is left alone and
        // the id stays unmapped.
        if (existing->Class().id != row.classId) return;
        if (reader_.mode_ == DgsMode::Update) Update(*existing, row, std::move(*points));
        // Mapped even when the symbol is not changed, so that later links and group members can
        // refer to it.
        reader_.maps_.symbols.Map(row.id, *existing);
    } else if (std::unique_ptr<SymSymbol> made = reader_.document_.MakeFileSymbol(
                   {row, *object, SymbolOf(row.startId), SymbolOf(row.endId), std::move(*points)})) {
        Add(std::move(made), row, object);
    }
}

// Makes the symbols that need no object. Null sends Build on to look for an object, which is the
// normal way for every class not named here.
std::unique_ptr<SymSymbol> DgsRun::MakeDrawing(const DgsSymbolRow& row, const LnkPointList& points) const {
    const auto is = [&](const SymClass& symbolClass) { return row.classId == symbolClass.id; };
    const GeoRect& rect = row.rect;
    if (is(SymLine::theClass)) return std::make_unique<SymLine>(GeoRectFirstCorner(rect), GeoRectSecondCorner(rect));
    if (is(SymRectangle::theClass)) return std::make_unique<SymRectangle>(rect);
    if (is(SymEllipse::theClass)) return std::make_unique<SymEllipse>(rect);
    if (is(SymOval::theClass)) return std::make_unique<SymOval>(rect);
    if (is(SymTitle::theClass)) return std::make_unique<SymTitle>(rect);
    if (is(GrpGroup::theClass)) return std::make_unique<GrpGroup>();
    if (is(SymText::theClass) && !row.text.empty()) return std::make_unique<SymText>(rect, row.text);
    if (is(SymBitmap::theClass)) return MakePicture<SymBitmap>(rect, BmpParseFile(StrFromBytes(row.bitmap)));
    if (is(SymMetafile::theClass)) return MakePicture<SymMetafile>(rect, WmfParsePlaceable(StrFromBytes(row.picture)));
    // The classes below are built from their points and need at least one.
    if (points.empty()) return nullptr;
    if (is(SymPolyline::theClass)) return std::make_unique<SymPolyline>(points);
    if (is(SymPolygon::theClass)) return std::make_unique<SymPolygon>(points);
    if (!is(LnkSymbol::theClass) || row.startId == 0 || row.endId == 0) return nullptr;
    // Both ends exist here, because a row reaches Build only when LacksEnd is false and ids of 0
    // were turned away above.
    return std::make_unique<LnkSymbol>(*SymbolOf(row.startId), *SymbolOf(row.endId), points);
}

// An object has one symbol in a diagram, and synonyms only where its class allows them.
SymSymbol* DgsRun::ExistingSymbol(const DgsSymbolRow& row, const ObjHeader& object) const {
    SymSymbol* symbol = ObjFindSymbolInGraph(object, graph_);
    if (!symbol || !IsSynonymRow(row) || !symbol->Class().synonymsAllowed) return symbol;
    return reader_.mode_ != DgsMode::Open && row.synonymNumber > 1 ? SymSynonymByNumber(*symbol, row.synonymNumber)
                                                                   : nullptr;
}

void DgsRun::Update(SymSymbol& symbol, const DgsSymbolRow& row, LnkPointList points) const {
    LnkSymbol* link = symbol.AsLink();
    SymSymbol* start = SymbolOf(row.startId);
    SymSymbol* end = SymbolOf(row.endId);
    // The model may have changed under the old diagram; a route between other objects is of no use.
    if (link && (!start || !end || start->object != link->Start()->object || end->object != link->End()->object))
        return;

    if (link) LnkAttachEnds(*link, *start, *end);
    TakeFlags(symbol, row);
    if (symbol.IsHidden()) SymHide(symbol);
    TakeLooks(symbol, row);
    if (auto* figure = SymCast<LnkPointSymbol>(&symbol)) {
        // The stored points go in after the ends are attached, so the route from the file is the
        // one that remains.
        LnkSetPoints(*figure, std::move(points));
    } else {
        SymSetRect(symbol, row.rect);
    }
    GrpContainer* group = ContainerFor(row);
    // Remove hands over the ownership, which goes straight to the new group. A groupId of 0 leaves
    // the symbol where it is, even inside a group.
    if (row.groupId != 0 && symbol.Parent() != group) GrpAddSymbol(*group, symbol.Parent()->Remove(symbol));
}

void DgsRun::Add(std::unique_ptr<SymSymbol> made, const DgsSymbolRow& row, ObjHeader* object) {
    // The reference is taken before `made` is moved away, as the symbol is still needed after the
    // container owns it.
    SymSymbol& symbol = *made;
    if (reader_.mode_ == DgsMode::Open) SymSetId(symbol, row.id);
    symbol.sequence = row.sequence;
    // A drawing gets its rectangle from the row; a symbol with an object keeps the one it was made
    // with.
    if (!object) symbol.rect = row.rect;
    symbol.object = object;
    TakeFlags(symbol, row);
    TakeLooks(symbol, row);
    if (auto* part = SymCast<SymTextPart>(&symbol)) {
        part->text = row.text;
        part->justification = row.justification;
        part->font = FntFromFileId(reader_.fonts_, row.fontId);
    }
    // Comes after TakeLooks, which sets the arrows and the line style.
    if (auto* line = SymCast<SymPolyline>(&symbol)) LnkPlaceOrnaments(*line);

    GrpContainer& container = *ContainerFor(row);
    GrpAddSymbol(container, std::move(made));
    // Set a second time, so that the state from the file stands after the symbol has been added.
    symbol.state = row.state.Without(SymState::DeletePending);
    // Members of a group are not listed, since they move along with their group.
    if (&container == &graph_) added_.emplace_back(&symbol);
    reader_.maps_.symbols.Map(row.id, symbol);

    if (object && !ObjFindSymbolInGraph(*object, graph_) && !IsSynonymRow(row)) {
        ObjAttachSymbol(*object, symbol, graph_);
    } else if (object) {
        // Joined later by ResolveSynonyms, because the head may come further on in the file.
        synonyms_.push_back({row.synonymNumber, &symbol});
    }
}

// A pen or brush id that was not read leaves the symbol with the one it has. Containers take no
// looks at all.
void DgsRun::TakeLooks(SymSymbol& symbol, const DgsSymbolRow& row) const {
    if (symbol.AsContainer()) return;
    if (const GdiBrush brush = reader_.brushes_.Find(row.brushId)) symbol.SetBrush(brush);
    if (const GdiPen pen = reader_.pens_.Find(row.penId)) symbol.SetPen(pen);
    symbol.textColor = row.textColor;
    if (auto* line = SymCast<SymPolyline>(&symbol)) TakeLineStyle(*line, row);
}

// Null when the group is not in this run's map, is no group or lies too deep. Only links are held
// back, so a group's row must come before those of its other members.
GrpContainer* DgsRun::ContainerFor(const DgsSymbolRow& row) const {
    if (row.groupId == 0) return &graph_;
    auto* group = SymCast<GrpGroup>(SymbolOf(row.groupId));
    int depth = 0;
    for (const SymSymbol* outer = group; outer; outer = outer->Parent()) ++depth;
    return depth <= kDeepestGroup ? group : nullptr;
}

// A synonym joins the symbol that its object has here, so rows that name each other can make no circle. One whose head
// was lost becomes that symbol itself.
void DgsRun::ResolveSynonyms() {
    // The lowest number goes first and equal numbers keep the order of the file. If synonyms 3 and
    // 2 have lost their head, 2 takes its place and 3 is chained to it.
    std::ranges::stable_sort(synonyms_, {}, &PendingSynonym::number);
    for (const auto& [number, symbol] : synonyms_) {
        SymSymbol* head = ObjFindSymbolInGraph(*symbol->object, graph_);
        if (!head) {
            ObjAttachSymbol(*symbol->object, *symbol, graph_);
            continue;
        }
        SymChainSynonym(*head, *symbol);
        // TakeFlags left this flag out, as it depends on the graph and not on the row.
        symbol->display.Set(SymDisplay::InSubModel, graph_.IsSubGraph());
        // A symbol that could not be chained gives up its object. That is the mark by which the
        // second pass destroys it.
        if (!symbol->IsChained()) SymDetachFromObject(*symbol);
    }
    for (const auto& [number, symbol] : synonyms_) {
        if (symbol && !symbol->object) SymDestroy(*symbol);
    }
}

}  // namespace qv
