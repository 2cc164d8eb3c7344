// A document is one open diagram: a model or sub-model with its graph, a view of it, its undo buffer and its options.
// Each kind of model derives from it, to add its display options and fonts and to answer the editor's hooks. A window
// wraps a document; a test makes one over a context with fixed metrics.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/diagram/document/undo.h"
#include "engine/diagram/symbols/group.h"
#include "engine/diagram/symbols/lines.h"

namespace qv {

class SymGrid;
struct DgsSymbolRequest;

// What a document asks of the window that shows it, beyond what its view does.
class GedFrontEnd : public GrvWindow {
public:
    virtual void ShowArea(const GeoRect& area) = 0;  // Scrolls to it, or zooms onto it while Ctrl is held.
    virtual void ShowAll() = 0;
    virtual void PagesChanged() = 0;
    virtual void TitleChanged() = 0;
    virtual void ResetCurrent() = 0;  // Forgets the symbol that the mouse was working on.
    virtual void Close() = 0;         // Without a question. The document goes with the window.

protected:
    ~GedFrontEnd() = default;
};

// Where a document is shown. Both outlive it.
struct GedSurface {
    GdcContext& context;
    GedFrontEnd* frontEnd = nullptr;
};

// Kept equal in all documents of a model.
struct GedOptions {
    bool keepCenter = false;
    bool keepAspectRatio = false;
    bool shadowNew = false;
    bool autoAdjust = true;
    bool adjustScale1 = true;
    LnkLineStyle lineStyle;
};

inline constexpr std::string_view kAutoAdjustKey = "AutoAdjust";
inline constexpr std::string_view kAdjustScaleKey = "AdjustScale1";
inline constexpr std::string_view kLineStyleKey = "LineStyle";
inline constexpr int32_t kMinPrintPercent = 20;
inline constexpr int32_t kMaxPrintPercent = 500;

struct GedTitles {
    Text named;  // With %@MODLNAME%.
    Text unnamed;
    Text subNamed;
    Text subUnnamed;
};

class GedDocument : public MemPoolItem {
    std::unique_ptr<MdlModel> ownedModel_;  // First, so that it goes last.

public:
    // The main document owns its root model.
    GedDocument(std::unique_ptr<MdlModel> root, const GedSurface& surface);
    // A sub-model's document must go before the main one; it takes its options.
    GedDocument(GedDocument& main, MdlModel& subModel, const GedSurface& surface);
    ~GedDocument() override;

    GedDocument& Main() const;
    bool IsMain() const { return ownedModel_ != nullptr; }
    // The object's name or code, as showNames says.
    const NameText& TitleOf(const ObjHeader& object) const { return showNames ? object.Name() : object.Code(); }

    // ---- What a kind of model supplies

    virtual GedTitles Titles() const { return {}; }
    // A model of the document's kind, to become a sub-model; null when the kind has none.
    virtual std::unique_ptr<MdlModel> NewModel() const { return nullptr; }
    // The symbol for a row of a file, neither attached nor in a graph. Null when class and object do not go together.
    virtual std::unique_ptr<SymSymbol> MakeFileSymbol(const DgsSymbolRequest&) { return nullptr; }

    // The editor's hooks; toolClass is the symbol class of the tool in use. The two that create make the object, attach
    // the symbol and add it to the graph (GrpAddObjectSymbol). Hooks that open a dialog or a menu are the window's.
    virtual SymSymbol* CreateObjectSymbol(GeoPoint /*point*/, int32_t /*toolClass*/) { return nullptr; }
    virtual bool CanStartLink(SymSymbol& /*start*/, int32_t /*toolClass*/) { return true; }
    virtual bool CanLink(SymSymbol& /*start*/, SymSymbol& /*end*/, int32_t /*toolClass*/) { return true; }
    virtual bool CanReattachLink(LnkSymbol&, SymSymbol& /*target*/, GeoPoint /*point*/, LnkPlace) { return true; }
    virtual LnkSymbol* CreateLinkSymbol(SymSymbol& /*start*/, SymSymbol& /*end*/, const LnkPointList& /*route*/,
                                        int32_t /*toolClass*/) {
        return nullptr;
    }
    virtual void SymbolsMoved(const SymList&, GeoPoint /*offset*/) {}
    virtual void SymbolResized(SymSymbol&, const GeoTransform&) {}
    virtual void GridLineMoved(SymGrid&, int /*separator*/, int32_t /*distance*/, bool /*fromEnd*/) {}

    MdlModel& model;
    GrpGraph& graph;
    mutable GrvView view;  // Measuring a text selects its font.
    GedFrontEnd* frontEnd;
    GedUndo undo;
    GedOptions options;
    bool showNames = true;
    float printScale = 1;
    int redrawPauses = 0;
};

// Reads the display settings and the naming rules, and registers the basic symbol classes. Harmless when repeated.
void GedInitDiagramLayer();

// The open documents of a model, the main one first. GedDocumentOf gives a sub-model without one the main document.
std::vector<GedDocument*> GedDocumentsOf(const MdlModel& model);
GedDocument* GedDocumentOf(const MdlModel& model);

// During work on many symbols: none repaints by itself, and the whole view is repainted at the end.
class [[nodiscard]] GedRedrawPause {
public:
    explicit GedRedrawPause(GedDocument& document);
    ~GedRedrawPause();
    GedRedrawPause(const GedRedrawPause&) = delete;
    GedRedrawPause& operator=(const GedRedrawPause&) = delete;

private:
    Handle<GedDocument> document_;
};

std::string GedWindowTitle(const GedDocument& document);
void GedUpdateWindowTitle(const MdlModel& model);
// For a dialog's caption: "<caption> (<the sub-model's title>)"; for a root model, the caption as it is.
std::string GedAppendSubModelTitle(std::string_view caption, const MdlModel& model);

// One printed page at the document's print scale, centred on the origin.
GeoRect GedPageRect(const GedDocument& document);
void GedSetPrintScale(GedDocument& document, float scale);

// Frees a root model's sub-models, symbols and objects, closing the sub-models' windows; it is then unmodified.
void GedClearModel(GedDocument& document);
void GedDeselectAll(GedDocument& document);
void GedPropagateOptions(const GedDocument& from);
void GedRefreshWindow(GedDocument& document, bool adjustToText);
void GedRefreshModelWindows(GedDocument& document, bool adjustToText);  // Every open document of the model.
// Whether deleting the selection would touch a model object, so that the user is to be asked.
bool GedSelectionHasObjects(const GrpContainer& container);
bool GedSymbolHasObjects(const SymSymbol& symbol);

}  // namespace qv
