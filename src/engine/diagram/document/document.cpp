#include "engine/diagram/document/document.h"

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/page.h"
#include "engine/diagram/symbols/grid.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

std::string TitleOf(const GedTitles& titles, const MdlModel& model) {
    const bool named = !model.Name().empty();
    VarSet("@MODLNAME", model.Name().view());
    if (MdlIsSubModel(model)) return ResLoadExpandedString(named ? titles.subNamed : titles.subUnnamed);
    return ResLoadExpandedString(named ? titles.named : titles.unnamed);
}

GedOptions ReadOptions() {
    return {.autoAdjust = IniReadAppBool(kAutoAdjustKey, true),
            .adjustScale1 = IniReadAppBool(kAdjustScaleKey, true),
            .lineStyle = LnkLineStyle::FromBits(static_cast<uint32_t>(IniReadAppInt(kLineStyleKey, 0)))};
}

// One synonym can go without a word, since its object has another symbol.
bool HaveObjects(const SymList& symbols) {
    int synonyms = 0;
    for (const Handle<SymSymbol> symbol : symbols) {
        if (GedSymbolHasObjects(*symbol)) return true;
        if (symbol->IsChained()) ++synonyms;
    }
    return synonyms > 1;
}

}  // namespace

GedDocument::GedDocument(std::unique_ptr<MdlModel> root, const GedSurface& surface)
    : ownedModel_(std::move(root)),
      model(*ownedModel_),
      graph(GrpEnsureGraph(model)),
      view(surface.context, surface.frontEnd),
      frontEnd(surface.frontEnd),
      options(ReadOptions()) {
    graph.document = this;
}

GedDocument::GedDocument(GedDocument& main, MdlModel& subModel, const GedSurface& surface)
    : model(subModel),
      graph(GrpEnsureGraph(model)),
      view(surface.context, surface.frontEnd),
      frontEnd(surface.frontEnd),
      options(main.options),
      showNames(main.showNames),
      printScale(main.printScale) {
    graph.document = this;
}

// A sub-model outlives its document, so a deletion that could still be undone becomes final.
GedDocument::~GedDocument() {
    graph.document = nullptr;
    if (!IsMain()) GedUndoDiscard(*this);
}

GedDocument& GedDocument::Main() const {
    return *GedDocumentOf(MdlGetRoot(model));
}

void GedInitDiagramLayer() {
    GdcLoadSettings();
    NamLoadRules();
    for (SymClass* basic :
         {&SymLine::theClass, &SymText::theClass, &SymRectangle::theClass, &SymEllipse::theClass, &SymOval::theClass,
          &SymPolyline::theClass, &SymPolygon::theClass, &SymBitmap::theClass, &SymMetafile::theClass,
          &GrpGroup::theClass, &GrpGraph::theClass, &LnkSymbol::theClass, &SymGrid::theClass, &SymTitle::theClass}) {
        SymRegisterClass(*basic);
    }
}

std::vector<GedDocument*> GedDocumentsOf(const MdlModel& model) {
    std::vector<GedDocument*> documents;
    for (const GrpGraph* graph : GrpAllGraphs(model)) {
        if (graph->document) documents.push_back(graph->document);
    }
    return documents;
}

GedDocument* GedDocumentOf(const MdlModel& model) {
    const GrpGraph* graph = GrpGraphOf(model);
    if (graph && graph->document) return graph->document;
    return MdlIsSubModel(model) ? GedDocumentOf(MdlGetRoot(model)) : nullptr;
}

GedRedrawPause::GedRedrawPause(GedDocument& document) : document_(&document) {
    ++document.redrawPauses;
}

GedRedrawPause::~GedRedrawPause() {
    if (document_ && --document_->redrawPauses == 0) GrvInvalidateView(document_->view);
}

std::string GedWindowTitle(const GedDocument& document) {
    return TitleOf(document.Titles(), document.model);
}

void GedUpdateWindowTitle(const MdlModel& model) {
    const GrpGraph* graph = GrpGraphOf(model);
    if (graph && graph->document && graph->document->frontEnd) graph->document->frontEnd->TitleChanged();
}

std::string GedAppendSubModelTitle(std::string_view caption, const MdlModel& model) {
    const GedDocument* document = GedDocumentOf(model);
    if (!document || !MdlIsSubModel(model)) return std::string(caption);
    return StrCat(caption, " (", TitleOf(document->Titles(), model), ")");
}

GeoRect GedPageRect(const GedDocument& document) {
    const GeoRect paper = PrnGetPageRectMm();
    const auto toLogical = [&](int32_t from, int32_t to) {
        const int32_t unscaled = GeoTruncate(std::abs(to - from) * static_cast<double>(kUnitsPerInch) / kMmPerInch);
        return GeoTruncate(unscaled / static_cast<double>(document.printScale));
    };
    return GeoRectCenterOn({0, 0, toLogical(paper.x1, paper.x2), toLogical(paper.y1, paper.y2)}, {});
}

void GedSetPrintScale(GedDocument& document, float scale) {
    document.printScale = scale;
    if (document.frontEnd) document.frontEnd->PagesChanged();
}

void GedClearModel(GedDocument& document) {
    GedUndoClearAll(document);
    GedDeselectAll(document);
    if (!document.IsMain()) return;

    for (GedDocument* open : GedDocumentsOf(document.model)) {
        if (open != &document && open->frontEnd) open->frontEnd->Close();
    }
    document.graph.Clear();
    MdlClear(document.model);
    MdlSetModifiedTree(document.model, false);
    GrvInvalidateView(document.view);
}

void GedDeselectAll(GedDocument& document) {
    if (document.frontEnd) document.frontEnd->ResetCurrent();
    GrpDeselectAll(document.graph);
}

void GedPropagateOptions(const GedDocument& from) {
    for (GedDocument* open : GedDocumentsOf(from.model)) open->options = from.options;
}

void GedRefreshWindow(GedDocument& document, bool adjustToText) {
    const GedRedrawPause pause(document);
    if (adjustToText) SymEach(GrpListDeep(document.graph), [&](SymSymbol& symbol) { SymAdjustSize(document, symbol); });
    if (document.frontEnd) document.frontEnd->PagesChanged();
}

void GedRefreshModelWindows(GedDocument& document, bool adjustToText) {
    for (GedDocument* open : GedDocumentsOf(document.model)) GedRefreshWindow(*open, adjustToText);
}

bool GedSelectionHasObjects(const GrpContainer& container) {
    return HaveObjects(GrpCollectSelection(container));
}

bool GedSymbolHasObjects(const SymSymbol& symbol) {
    if (const GrpContainer* group = symbol.AsContainer()) return HaveObjects(GrpList(*group));
    return symbol.object && SymSynonymCount(symbol) <= 1;
}

}  // namespace qv
