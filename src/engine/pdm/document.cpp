#include "engine/pdm/document.h"

#include "engine/core/settings.h"
#include "engine/diagram/files/sections.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/modelkit/font_settings.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

using Options = PdmDisplayOptions;

constexpr std::string_view kShowNamesKey = "PdmShowName";

constexpr FontSetting<PdmFonts> kFontSettings[] = {
    {"TableFontName", &PdmFonts::tableName},   {"TableFontPrim", &PdmFonts::tablePrimaryKey, FntStyle::Underline},
    {"TableFontColn", &PdmFonts::tableColumn}, {"ReferenceFontName", &PdmFonts::referenceName},
    {"ViewFontName", &PdmFonts::viewName},     {"ViewFontColn", &PdmFonts::viewColumn},
    {"ViewFontExpr", &PdmFonts::viewFormula},  {"ViewFontTabl", &PdmFonts::viewTable},
};

constexpr struct OptionSetting {
    PdmDisplayOption option;
    std::string_view key;
    bool ofReferences = false;
} kOptionSettings[] = {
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

constexpr struct {
    PdmDisplayOption when;
    bool becomes;
    PdmDisplayOption then;
    bool follows;
} kConsequences[] = {
    {&Options::showPrimaryKeys, false, &Options::showColumns, false},
    {&Options::showColumns, true, &Options::showPrimaryKeys, true},
    {&Options::showReferenceName, true, &Options::showReferenceJoin, false},
    {&Options::showReferenceJoin, true, &Options::showReferenceName, false},
    {&Options::showViewColumns, false, &Options::showViewDataTypes, false},
};

const OptionSetting& SettingOf(PdmDisplayOption option) {
    return *std::ranges::find(kOptionSettings, option, &OptionSetting::option);
}

void StoreOption(const PdmDocument& document, PdmDisplayOption option, bool on) {
    for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<PdmDocument&>(*each).display.*option = on;
    IniWriteAppBool(SettingOf(option).key, on);
}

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
    showNames = IniReadAppBool(kShowNamesKey, false);
    for (const OptionSetting& setting : kOptionSettings) {
        display.*setting.option = IniReadAppBool(setting.key, display.*setting.option);
    }
}

PdmDocument::PdmDocument(PdmDocument& main, MdlModel& subModel, const GedSurface& surface)
    : GedDocument(main, subModel, surface), display(main.display), fonts(main.fonts) {}

GedTitles PdmDocument::Titles() const {
    return {text::kPdmTitleNamed, text::kPdmTitleUnnamed, text::kPdmSubTitleNamed, text::kPdmSubTitleUnnamed};
}

std::unique_ptr<SymSymbol> PdmDocument::MakeFileSymbol(const DgsSymbolRequest& request) {
    if (auto table = BoxFromRow<PdmTableSymbol, PdmTable>(*this, request)) return table;
    if (auto box = BoxFromRow<PdmViewSymbol, PdmView>(*this, request)) return box;
    auto* reference = ObjCast<PdmReference>(&request.object);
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

    GedUndoClearAll(*this);
    PdmTable& oldChild = *reference->Child();
    PdmUnmigrateReferenceKeys(*reference);
    LnkChangeEndEverywhere(link, place, target, point);
    PdmMigrateReferenceKeys(*reference, PdmGetAutoMigrFkey());
    for (PdmTable* table : {oldEnd, newEnd, &oldChild, reference->Child()}) Touch(*table);
    PdmRefreshReferenceSymbols(*reference);
    return false;
}

LnkSymbol* PdmDocument::CreateLinkSymbol(SymSymbol& start, SymSymbol& end, const LnkPointList& route,
                                         int32_t toolClass) {
    if (!CanLink(start, end, toolClass) || (&start == &end && route.size() <= 2)) return nullptr;
    PdmReference& reference = PdmCreateReference(*TableOf(&end), *TableOf(&start));
    PdmMigrateReferenceKeys(reference, PdmGetAutoMigrFkey());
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
    if (document.display.*option == on) return;
    StoreOption(document, option, on);
    for (const auto& [when, becomes, then, follows] : kConsequences) {
        if (when == option && becomes == on) StoreOption(document, then, follows);
    }
    if (SettingOf(option).ofReferences) {
        PdmRefreshAllReferenceLabels(document.model);
    } else {
        GedRefreshModelWindows(document, document.options.autoAdjust);
    }
}

void PdmSetShowNames(PdmDocument& document, bool on) {
    if (document.showNames == on) return;
    for (GedDocument* each : GedDocumentsOf(document.model)) each->showNames = on;
    IniWriteAppBool(kShowNamesKey, on);
    GedRefreshModelWindows(document, document.options.autoAdjust);
    PdmRefreshAllReferenceLabels(document.model);
}

void PdmSetFonts(PdmDocument& document, const PdmFonts& fonts) {
    WriteFontSettings<PdmFonts>(kFontSettings, fonts, document.fonts);
    for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<PdmDocument&>(*each).fonts = fonts;
}

}  // namespace qv
