#include "engine/cdm/document.h"

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/core/settings.h"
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

// In the order of CdmDisplayOption.
constexpr std::string_view kOptionKeys[] = {"CdmShowName", "CdmShowIdtf", "CdmShowProp", "CdmShowDttp",
                                            "CdmShowNameLink"};

template <typename Document>
auto& OptionOf(Document& document, CdmDisplayOption option) {
    switch (option) {
        case CdmDisplayOption::Identifiers: return document.display.showIdentifiers;
        case CdmDisplayOption::Attributes: return document.display.showAttributes;
        case CdmDisplayOption::DataTypes: return document.display.showDataTypes;
        case CdmDisplayOption::Roles: return document.display.showRoles;
        case CdmDisplayOption::Names: break;
    }
    return document.showNames;
}

void ReadOptions(CdmDocument& document) {
    for (std::size_t i = 0; i < std::size(kOptionKeys); ++i) {
        bool& option = OptionOf(document, static_cast<CdmDisplayOption>(i));
        option = IniReadAppBool(kOptionKeys[i], option);
    }
}

void StoreOption(const CdmDocument& document, CdmDisplayOption option, bool on) {
    for (GedDocument* each : GedDocumentsOf(document.model)) OptionOf(static_cast<CdmDocument&>(*each), option) = on;
    IniWriteAppBool(kOptionKeys[static_cast<std::size_t>(option)], on);
}

std::unique_ptr<MdlModel> NewRootModel() {
    GedInitDiagramLayer();
    CdmRegisterSymbolClasses();
    CdmRegisterObjectClasses();
    return CdmCreateModel();
}

}  // namespace

CdmDocument::CdmDocument(const GedSurface& surface)
    : GedDocument(NewRootModel(), surface), fonts(ReadFontSettings<CdmFonts>(kFontSettings)) {
    ReadOptions(*this);
}

CdmDocument::CdmDocument(CdmDocument& main, MdlModel& subModel, const GedSurface& surface)
    : GedDocument(main, subModel, surface), display(main.display), fonts(main.fonts) {
    showNames = main.showNames;
}

GedTitles CdmDocument::Titles() const {
    return {text::kCdmTitle, text::kCdmTitleUntitled, text::kCdmSubTitle, text::kCdmSubTitleUntitled};
}

CdmDocument* CdmDocumentOf(const SymSymbol& symbol) {
    return dynamic_cast<CdmDocument*>(symbol.Document());
}

bool CdmGetDisplayOption(const CdmDocument& document, CdmDisplayOption option) {
    return OptionOf(document, option);
}

void CdmSetDisplayOption(CdmDocument& document, CdmDisplayOption option, bool on) {
    using enum CdmDisplayOption;
    if (OptionOf(document, option) == on) return;
    StoreOption(document, option, on);
    if (option == Identifiers && !on) StoreOption(document, Attributes, false);
    if (option == Attributes && on) StoreOption(document, Identifiers, true);
    if (option == Roles) {
        CdmRefreshConnectorLabels(document.model);
    } else {
        GedRefreshModelWindows(document, document.options.autoAdjust);
    }
}

void CdmSetFonts(CdmDocument& document, const CdmFonts& fonts) {
    WriteFontSettings<CdmFonts>(kFontSettings, fonts, document.fonts);
    for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<CdmDocument&>(*each).fonts = fonts;
}

}  // namespace qv
