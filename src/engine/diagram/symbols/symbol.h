// Symbols: every figure of a diagram. A symbol class is a C++ class whose virtual functions say how it draws, measures
// and moves; all other code goes through the Sym functions, which add what is the same for every class: marking the
// diagram changed, bringing attached links along, and repainting.
//
// A new symbol is a std::unique_ptr until a container takes it (group.h). From then on it repaints itself in the
// document that shows its graph, if there is one; so no operation takes a view, except those that draw or hit-test.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/oid_maps.h"
#include "engine/diagram/drawing/view.h"

namespace qv {

class GedDocument;
class GrpContainer;
class GrpGraph;
class LnkSymbol;
class SymSymbol;

inline constexpr Color kBlue = 0x0000FF;
inline constexpr int32_t kShadowOffset = 300;

// What the symbols of a class start with. Each concrete class has one as its static member `theClass`; the display
// preferences change it.
struct SymClass {
    int32_t id = 0;
    std::string_view name;  // Also the stem of its settings keys.
    GeoSize size;           // 0: the class has no default.
    Color penColor = kBlue;
    Color backColor = kWhite;
    Color textColor = kBlack;
    bool transformable = false;  // It can be turned. Other symbols only follow a turn with their centre.
    bool synonymsAllowed = false;
    bool copyable = true;
    GeoSize builtinSize = size;  // Before the settings were applied.
};

// Applies the class's settings. The first registration of an id wins.
void SymRegisterClass(SymClass& symbolClass);
SymClass* SymFindClass(int32_t id);
void SymSaveClassSettings(const SymClass& symbolClass);

// The values of both are stored in files.
enum class SymState : uint32_t { New = 1, Changed = 2, Deleted = 4, DeletePending = 8 };
enum class SymDisplay : uint32_t {
    Hidden = 0x01,
    Selected = 0x02,
    Protected = 0x04,  // It cannot be hit or selected.
    Drag = 0x08,
    Shadow = 0x20,
    Synonym = 0x40,
    SynonymHead = 0x80,
    PointForm = 0x100,  // An association shown as a point.
    InSubModel = 0x200,
};

// What a point has hit: a handle, or a part (0 is the inside; on a line, the segment that ends at that point).
struct SymHit {
    int handle = -1;
    int part = -1;
};

struct SymCopyRequest {
    GedDocument& document;       // That the copy is for.
    OidMaps& maps;               // Of the whole operation: what has been copied so far.
    bool duplicate = false;      // The copy gets a copy of the model object, rather than showing the same one.
    SymSymbol* start = nullptr;  // The ends of a link's copy; null for the link's own.
    SymSymbol* end = nullptr;
};

// Where a symbol was, for undo.
struct SymPlace {
    GeoRect rect;
    std::vector<GeoPoint> points;
};

using SymList = std::vector<Handle<SymSymbol>>;

class SymSymbol : public ObjSymbol {
public:
    SymSymbol(const SymSymbol&) = delete;
    SymSymbol& operator=(const SymSymbol&) = delete;

    const SymClass& Class() const { return *class_; }
    GrpContainer* Parent() const { return parent_; }
    GrpGraph* Graph() const;  // Through any groups; null for a symbol in no diagram.
    // The document that shows its graph, or else the root model's: the source of its fonts and display options.
    GedDocument* Document() const;
    template <typename T = ObjHeader>
    T* Object() const {
        return ObjCast<T>(object.Get());
    }

    bool IsHidden() const { return display.Has(SymDisplay::Hidden); }
    bool IsSelected() const { return display.Has(SymDisplay::Selected); }
    bool IsProtected() const { return display.Has(SymDisplay::Protected); }
    bool IsDeleted() const { return state.Has(SymState::Deleted); }
    bool IsChained() const { return display.HasAny({SymDisplay::Synonym, SymDisplay::SynonymHead}); }
    virtual LnkSymbol* AsLink() const { return nullptr; }
    virtual GrpContainer* AsContainer() const { return nullptr; }

    // ---- The behaviour of the class. The defaults are those of a plain box.

    virtual void Draw(GrvView& view) const;
    virtual void Paint(GrvView& view, const GeoRect& clip) const;
    virtual void DrawMarks(GrvView& view) const;  // The selection handles, inverted.
    virtual GeoRect GetBounds() const;            // Ordered, with the shadow.
    // Handles count only with a view, which gives their size.
    virtual std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const;
    virtual bool ContainsLinkPoint(const LnkSymbol& link, GeoPoint point) const;
    virtual bool IntersectsRect(const GeoRect& area) const;
    virtual std::optional<GeoPoint> BorderPoint(const GeoRect& segment) const;

    // The rectangles that fit its content and its text; nothing for a class without such.
    virtual std::optional<GeoRect> NormalRect(GedDocument&) const { return std::nullopt; }
    virtual std::optional<GeoRect> FitTextRect(GedDocument&) const { return std::nullopt; }

    // These change the symbol alone; the Sym functions of the same names do the rest. A bool says whether it changed.
    virtual void Move(GeoPoint offset);
    virtual void Transform(const GeoTransform& transform);
    virtual bool SetPen(const GdiPen& newPen);
    virtual bool SetBrush(const GdiBrush& newBrush);
    virtual bool SetFont(const FntFont&) { return false; }
    virtual FntFont GetFont() const { return {}; }
    virtual bool ApplyWindowFonts(GedDocument&) { return false; }

    virtual SymPlace SavePlace() const { return {rect}; }
    virtual void RestorePlace(const SymPlace& place);
    // Its deletion is about to become final, with its object or without.
    virtual void DiscardUndo(bool /*withObject*/) {}

    // Null when it cannot be copied. An override makes the new symbol and calls SymCopyAttributes. The copy is in no
    // container, and though it names its object it is not yet attached to it.
    virtual std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const { return nullptr; }
    // The class's own share of SymCopyAttributes.
    virtual void TakeAttributes(const SymSymbol& /*source*/) {}
    // The number under which files name its object.
    virtual int32_t StoredObjectId() const { return object ? object->Id() : 0; }

    int32_t id = 0;  // Unique in the run; files refer to the symbol by it.
    int32_t sequence = 0;
    Flags<SymState> state = SymState::New;
    Flags<SymDisplay> display;
    GeoRect rect;  // The corners are not kept in order.
    GdiPen pen;
    GdiBrush brush;
    Color textColor = kBlack;
    Handle<ObjHeader> object;              // See ObjAttachSymbol.
    std::vector<Handle<LnkSymbol>> links;  // Those attached to it. Kept by LnkAttachEnds.
    Handle<SymSymbol> synonymHead;         // These two are kept by synonyms.h.
    SymList synonyms;

protected:
    SymSymbol(const SymClass& symbolClass, const GeoRect& place);

private:
    friend class GrpContainer;
    friend void SymDestroy(SymSymbol& symbol);

    void DropWithObject() final;
    void SoftDeleteWithObject() final;
    void RestoreWithObject() final;
    void RedrawForObject() final;

    const SymClass* class_;
    GrpContainer* parent_ = nullptr;
    std::list<std::unique_ptr<SymSymbol>>::iterator place_;  // In the parent.
    bool dying_ = false;
};

// The checked downcast; null for null.
template <typename T>
T* SymCast(const ObjSymbol* symbol) {
    return dynamic_cast<T*>(const_cast<ObjSymbol*>(symbol));
}

// Calls visit(symbol) for those of the handles that still resolve when their turn comes. It walks a copy.
template <typename T, typename Visit>
void SymEach(std::vector<Handle<T>> symbols, const Visit& visit) {  // NOLINT(performance-unnecessary-value-param)
    for (const Handle<T> symbol : symbols) {
        if (symbol) visit(*symbol);
    }
}

void SymSetId(SymSymbol& symbol, int32_t id);  // Later symbols are numbered above it.
void SymMarkChanged(SymSymbol& symbol);        // And its diagram modified.
// Rectangle, colours, the display flags that do not say where it belongs, and the object unless it has one already.
void SymCopyAttributes(SymSymbol& destination, const SymSymbol& source);
// As the status bar describes it: Relationship "owns" between Entity "Client" and Entity #7.
std::string SymGetLabel(const SymSymbol& symbol);

// Destroys a symbol that is in a container, with its links and members. The last main symbol of an object takes the
// object with it; to keep the object, use GedRemoveSymbol.
void SymDestroy(SymSymbol& symbol);
// Deletion that undo can take back, and that undoing. False when it was deleted already.
bool SymSoftDelete(SymSymbol& symbol, bool withObject);
void SymRestore(SymSymbol& symbol);

// ---- Drawing and hitting. Hidden symbols do neither, and protected ones are not hit.

void SymDraw(GrvView& view, const SymSymbol& symbol);  // With its shadow.
void SymPaint(GrvView& view, const SymSymbol& symbol, const GeoRect& clip);
void SymPaintMarks(GrvView& view, const SymSymbol& symbol, const GeoRect& clip);  // When it is selected.
GeoRect SymGetMarkedBounds(const GrvView& view, const SymSymbol& symbol);         // With room for its handles.
void SymInvalidate(const SymSymbol& symbol);
GeoRect SymWithShadow(const SymSymbol& symbol, const GeoRect& bounds);  // Ordered bounds, grown by its shadow if any.
GeoRect SymHandleReach(const GrvView& view, GeoPoint point);            // A handle of twice the size round the point.

std::optional<SymHit> SymHitTest(GrvView* view, const SymSymbol& symbol, GeoPoint point);
std::optional<SymHit> SymHitTestBox(GrvView* view, const GeoRect& bounds, GeoPoint point);
bool SymHitsLinkPoint(const SymSymbol& symbol, const LnkSymbol& link, GeoPoint point);
bool SymIntersectsRect(const SymSymbol& symbol, const GeoRect& area);
bool SymIsInsideRect(const SymSymbol& symbol, const GeoRect& area);
// For classes that cannot be resized: the default hit test with every hit an inside one, and a transform that only
// carries the centre.
std::optional<SymHit> SymHitTestNoHandles(GrvView* view, const SymSymbol& symbol, GeoPoint point);
void SymTransformCentre(SymSymbol& symbol, const GeoTransform& transform);

// ---- Changing

void SymSelect(SymSymbol& symbol);
void SymDeselect(SymSymbol& symbol);
void SymProtect(SymSymbol& symbol);
void SymUnprotect(SymSymbol& symbol);
void SymSetDragFlag(SymSymbol& symbol, bool on);
// Attached links and a group's members go along. A link stays hidden while either end is.
void SymShow(SymSymbol& symbol);
void SymHide(SymSymbol& symbol);
bool SymHasShadow(const SymSymbol& symbol);  // A group has one when all its members do.
void SymSetShadow(SymSymbol& symbol);
void SymClearShadow(SymSymbol& symbol);

// On a group, these reach every member.
void SymSetPen(SymSymbol& symbol, const GdiPen& pen);
void SymSetPenStyle(SymSymbol& symbol, GdiPenStyle style);
void SymSetPenColor(SymSymbol& symbol, Color color);
void SymSetPenWidth(SymSymbol& symbol, int32_t width);
void SymSetBrush(SymSymbol& symbol, const GdiBrush& brush);
void SymSetFont(SymSymbol& symbol, const FntFont& font);
void SymSetTextColor(SymSymbol& symbol, Color color);
void SymApplyWindowFonts(GedDocument& document, SymSymbol& symbol);

void SymMove(SymSymbol& symbol, GeoPoint offset);
void SymMoveCenterTo(SymSymbol& symbol, GeoPoint center);
void SymTransform(SymSymbol& symbol, const GeoTransform& transform);
void SymRotate(SymSymbol& symbol, GeoPoint center, float degrees);
void SymMapToRect(SymSymbol& symbol, const GeoRect& bounds);  // Its bounds onto these.
void SymSetRect(SymSymbol& symbol, const GeoRect& rect);      // Its rectangle onto this one.
void SymNormalSize(GedDocument& document, SymSymbol& symbol);
void SymAdjustSize(GedDocument& document, SymSymbol& symbol);  // To its text.

// Brackets any other change to how a symbol looks: repaints where it was and where it is, and marks it changed.
class [[nodiscard]] SymChange {
public:
    explicit SymChange(SymSymbol& symbol);
    ~SymChange();
    SymChange(const SymChange&) = delete;
    SymChange& operator=(const SymChange&) = delete;

private:
    SymSymbol& symbol_;
};

}  // namespace qv
