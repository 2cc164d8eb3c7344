/*
 * Builds physical diagrams and answers the graph editor when symbols are loaded, drawn or
 * reattached. The constant tables tie options and fonts to their keys in the settings: the
 * constructor of a main document reads them, and the setters write them and keep the model's
 * documents alike. A reference symbol runs from parent to child although the user draws it from
 * child to parent, so new links are turned round. Changing a reference's end means taking back its
 * migrated keys before the move and migrating again after it.
 */
#include "engine/pdm/document.h"

#include "engine/core/settings.h"
#include "engine/diagram/files/sections.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/modelkit/display_settings.h"
#include "engine/modelkit/font_settings.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

using Options = PdmDisplayOptions;

constexpr FontSetting<PdmFonts> kFontSettings[] = {
    {"TableFontName", &PdmFonts::tableName},   {"TableFontPrim", &PdmFonts::tablePrimaryKey, FntStyle::Underline},
    {"TableFontColn", &PdmFonts::tableColumn}, {"ReferenceFontName", &PdmFonts::referenceName},
    {"ViewFontName", &PdmFonts::viewName},     {"ViewFontColn", &PdmFonts::viewColumn},
    {"ViewFontExpr", &PdmFonts::viewFormula},  {"ViewFontTabl", &PdmFonts::viewTable},
};

constexpr DisplaySetting<Options> kOptionSettings[] = {
    {&Options::showPrimaryKeys, "PdmShowPrim"},
    {&Options::showColumns, "PdmShowColn"},
    {&Options::showDataTypes, "PdmShowDttp"},
    {&Options::showKeyIndicators, "PdmShowKeys"},
    {&Options::showNullIndicators, "PdmShowNull"},
    {&Options::showReferenceName, "PdmShowNameRefr", true},
    {&Options::showReferenceJoin, "PdmShowJoinRefr", true},
    {&Options::showViewColumns, "PdmShowColnView"},
    {&Options::showViewDataTypes, "PdmShowDttpView"},
    {&Options::showViewFormulas, "PdmShowExprView"},
    {&Options::showViewTables, "PdmShowTablView"},
    {&Options::relationalMode, "PdmRltnMode", true},
};

// When the first option gets the first value, the second option gets the second value. Hiding the
// primary keys hides the columns, and showing the columns brings the keys back. Hiding the
// reference name does not turn the joins on, so both may be off.
constexpr DisplayConsequence<Options> kConsequences[] = {
    {&Options::showPrimaryKeys, false, &Options::showColumns, false},
    {&Options::showColumns, true, &Options::showPrimaryKeys, true},
    {&Options::showReferenceName, true, &Options::showReferenceJoin, false},
    {&Options::showReferenceJoin, true, &Options::showReferenceName, false},
    {&Options::showViewColumns, false, &Options::showViewDataTypes, false},
};

constexpr DisplaySettings<Options> kDisplaySettings{"PdmShowName", kOptionSettings, kConsequences,
                                                    PdmRefreshAllReferenceLabels};

// Runs before the base class is built, so it can use no member of the document. The classes are
// registered before the model is made.
std::unique_ptr<MdlModel> NewRootModel() {
    GedInitDiagramLayer();
    PdmRegisterSymbolClasses();
    PdmRegisterObjectClasses();
    PdmReadAutoMigrFkey();
    return PdmCreateModel();
}

PdmTable* TableOf(const SymSymbol* symbol) {
    return symbol ? symbol->Object<PdmTable>() : nullptr;
}

// Null when the row or the object is of another kind, so that the caller can try the next one. The
// empty point is a placeholder, as the row's rectangle replaces it.
template <typename Symbol, typename Object>
std::unique_ptr<SymSymbol> BoxFromRow(const PdmDocument& document, const DgsSymbolRequest& request) {
    if (request.row.classId != Symbol::theClass.id || !ObjCast<Object>(&request.object)) return nullptr;
    auto symbol = std::make_unique<Symbol>(document, GeoPoint{});
    symbol->rect = request.row.rect;
    return symbol;
}

void Touch(PdmTable& table) {
    ObjMarkModified(table);
    ObjRedrawSymbols(table);
}

}  // namespace

PdmDocument::PdmDocument(const GedSurface& surface)
    : GedDocument(NewRootModel(), surface), fonts(ReadFontSettings<PdmFonts>(kFontSettings)) {
    showNames = false;  // Where the settings say nothing, a physical diagram shows codes.
    MdlReadDisplaySettings(kDisplaySettings, *this, display);
}

// Takes options and fonts from the main document rather than the settings, so that both start
// equal.
PdmDocument::PdmDocument(PdmDocument& main, MdlModel& subModel, const GedSurface& surface)
    : GedDocument(main, subModel, surface), display(main.display), fonts(main.fonts) {}

GedTitles PdmDocument::Titles() const {
    return {text::kPdmTitleNamed, text::kPdmTitleUnnamed, text::kPdmSubTitleNamed, text::kPdmSubTitleUnnamed};
}

std::unique_ptr<SymSymbol> PdmDocument::MakeFileSymbol(const DgsSymbolRequest& request) {
    if (auto table = BoxFromRow<PdmTableSymbol, PdmTable>(*this, request)) return table;
    if (auto box = BoxFromRow<PdmViewSymbol, PdmView>(*this, request)) return box;
    auto* reference = ObjCast<PdmReference>(&request.object);
    // The start must show the parent and the end the child; a row with the two swapped gives no
    // symbol.
    if (request.row.classId != PdmReferenceSymbol::theClass.id || !reference || !request.start || !request.end ||
        TableOf(request.start) != reference->Parent() || TableOf(request.end) != reference->Child()) {
        return nullptr;
    }
    return PdmCreateReferenceSymbol(*this, *reference, *request.start, *request.end, request.points);
}

SymSymbol* PdmDocument::CreateObjectSymbol(GeoPoint point, int32_t toolClass) {
    return toolClass == PdmTableSymbol::theClass.id ? &PdmAddTableSymbol(*this, graph, PdmCreateTable(model), point)
                                                    : nullptr;
}

bool PdmDocument::CanStartLink(SymSymbol& start, int32_t toolClass) {
    return toolClass == PdmReferenceSymbol::theClass.id && TableOf(&start);
}

bool PdmDocument::CanLink(SymSymbol& start, SymSymbol& end, int32_t toolClass) {
    return CanStartLink(start, toolClass) && TableOf(&end);
}

bool PdmDocument::CanReattachLink(LnkSymbol& link, SymSymbol& target, GeoPoint point, LnkPlace place) {
    auto* reference = link.Object<PdmReference>();
    PdmTable* newEnd = TableOf(&target);
    PdmTable* oldEnd = TableOf(link.EndAt(place));
    if (!reference || !newEnd || !oldEnd) return false;
    if (newEnd == oldEnd) return true;

    // Reached only when the table really changes, so a refused drop leaves the undo history alone.
    GedUndoClearAll(*this);
    PdmTable& oldChild = *reference->Child();
    // Has to run while the reference still joins its old tables. The old child is kept above
    // because Child() may give another table after the move.
    PdmUnmigrateReferenceKeys(*reference);
    LnkChangeEndEverywhere(link, place, target, point);
    PdmMigrateReferenceKeys(*reference, PdmGetAutoMigrFkey());
    // Moving the parent end from A to B, with child C, touches A, B, C and C again; moving the
    // child end from C to D touches both twice.
    for (PdmTable* table : {oldEnd, newEnd, &oldChild, reference->Child()}) Touch(*table);
    PdmRefreshReferenceSymbols(*reference);
    return false;
}

LnkSymbol* PdmDocument::CreateLinkSymbol(SymSymbol& start, SymSymbol& end, const LnkPointList& route,
                                         int32_t toolClass) {
    // A link from a symbol to itself needs a bend: two points are refused, three pass.
    if (!CanLink(start, end, toolClass) || (&start == &end && route.size() <= 2)) return nullptr;
    PdmReference& reference = PdmCreateReference(*TableOf(&end), *TableOf(&start));
    PdmMigrateReferenceKeys(reference, PdmGetAutoMigrFkey());
    // A route 1, 2, 3 drawn from the child is passed on as 3, 2, 1 from the parent, the direction
    // that MakeFileSymbol also requires.
    LnkSymbol& connector = GrpAddObjectSymbol(
        graph, reference, PdmCreateReferenceSymbol(*this, reference, end, start, {route.rbegin(), route.rend()}));
    Touch(*reference.Child());
    return &connector;
}

PdmDocument* PdmDocumentOf(const SymSymbol& symbol) {
    return dynamic_cast<PdmDocument*>(symbol.Document());
}

PdmDocument* PdmDocumentOf(const MdlModel& model) {
    return dynamic_cast<PdmDocument*>(GedDocumentOf(model));
}

void PdmSetDisplayOption(PdmDocument& document, PdmDisplayOption option, bool on) {
    MdlSetDisplayOption(kDisplaySettings, document, option, on);
}

void PdmSetShowNames(PdmDocument& document, bool on) {
    MdlSetShowNames(kDisplaySettings, document, on);
}

void PdmSetFonts(PdmDocument& document, const PdmFonts& fonts) {
    // Compares with the fonts the document still has, so it comes before the loop that overwrites
    // them.
    WriteFontSettings<PdmFonts>(kFontSettings, fonts, document.fonts);
    for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<PdmDocument&>(*each).fonts = fonts;
}

}  // namespace qv
