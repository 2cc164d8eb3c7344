/*
 * Creates conceptual documents and keeps their display options and fonts in step with the settings
 * and with the model's other documents. The tables tie each setting key to a member, and the
 * shared modelkit functions read and write through them. A document on a new model starts from the
 * settings, one on a submodel from its main document.
 */
#include "engine/cdm/document.h"

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/core/settings.h"
#include "engine/modelkit/display_settings.h"
#include "engine/modelkit/font_settings.h"

namespace qv {
namespace {

constexpr FontSetting<CdmFonts> kFontSettings[] = {
    {kCdmEntityNameFontKey, &CdmFonts::entityName},
    {"EntityFontIdtf", &CdmFonts::entityIdentifier, FntStyle::Underline},
    {"EntityFontProp", &CdmFonts::entityAttribute},
    {"AssociationFontName", &CdmFonts::associationName},
    {"AssociationFontProp", &CdmFonts::associationAttribute},
    {"LinkFontName", &CdmFonts::linkName},
    {"LinkFontCard", &CdmFonts::linkCardinality},
    {"RelationshipFontName", &CdmFonts::relationshipName},
};

using Options = CdmDisplayOptions;

constexpr DisplaySetting<Options> kOptionSettings[] = {
    {&Options::showIdentifiers, "CdmShowIdtf"},
    {&Options::showAttributes, "CdmShowProp"},
    {&Options::showDataTypes, "CdmShowDttp"},
    {&Options::showRoles, "CdmShowNameLink", true},
};

// Each row reads: when the first option takes this value, give the second one that value. Together
// they keep attributes from being shown without identifiers.
constexpr DisplayConsequence<Options> kConsequences[] = {
    {&Options::showIdentifiers, false, &Options::showAttributes, false},
    {&Options::showAttributes, true, &Options::showIdentifiers, true},
};

constexpr DisplaySettings<Options> kDisplaySettings{"CdmShowName", kOptionSettings, kConsequences,
                                                    CdmRefreshConnectorLabels};

// Runs while the base class is being initialised, so the classes are registered before the model
// is created.
std::unique_ptr<MdlModel> NewRootModel() {
    GedInitDiagramLayer();
    CdmRegisterSymbolClasses();
    CdmRegisterObjectClasses();
    return CdmCreateModel();
}

}  // namespace

CdmDocument::CdmDocument(const GedSurface& surface)
    : GedDocument(NewRootModel(), surface), fonts(ReadFontSettings<CdmFonts>(kFontSettings)) {
    MdlReadDisplaySettings(kDisplaySettings, *this, display);
}

CdmDocument::CdmDocument(CdmDocument& main, MdlModel& subModel, const GedSurface& surface)
    : GedDocument(main, subModel, surface), display(main.display), fonts(main.fonts) {
    // A member of the base class, so it cannot stand in the initialiser list.
    showNames = main.showNames;
}

GedTitles CdmDocument::Titles() const {
    return {text::kCdmTitle, text::kCdmTitleUntitled, text::kCdmSubTitle, text::kCdmSubTitleUntitled};
}

CdmDocument* CdmDocumentOf(const SymSymbol& symbol) {
    return dynamic_cast<CdmDocument*>(symbol.Document());
}

void CdmSetDisplayOption(CdmDocument& document, CdmDisplayOption option, bool on) {
    MdlSetDisplayOption(kDisplaySettings, document, option, on);
}

void CdmSetShowNames(CdmDocument& document, bool on) {
    MdlSetShowNames(kDisplaySettings, document, on);
}

void CdmSetFonts(CdmDocument& document, const CdmFonts& fonts) {
    // Must precede the loop, which overwrites document.fonts, the old values that the new ones are
    // compared with.
    WriteFontSettings<CdmFonts>(kFontSettings, fonts, document.fonts);
    for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<CdmDocument&>(*each).fonts = fonts;
}

}  // namespace qv
