// An open conceptual diagram: its display options and fonts, and its answers to the graph editor's hooks.
#pragma once

#include <memory>

#include "engine/cdm/objects.h"
#include "engine/diagram/document/document.h"

namespace qv {

// With GedDocument::showNames. Both these and the fonts are kept equal in all documents of a model.
struct CdmDisplayOptions {
    bool showIdentifiers = true;
    bool showAttributes = true;  // Those that are no identifiers.
    bool showDataTypes = false;
    bool showRoles = true;
};

inline constexpr std::string_view kCdmEntityNameFontKey = "EntityFontName";

struct CdmFonts {
    FntFont entityName;
    FntFont entityIdentifier;
    FntFont entityAttribute;
    FntFont associationName;
    FntFont associationAttribute;
    FntFont linkName;
    FntFont linkCardinality;
    FntFont relationshipName;
};

class CdmDocument : public GedDocument {
public:
    // On a new, empty model, with the options and fonts of the settings.
    explicit CdmDocument(const GedSurface& surface);
    CdmDocument(CdmDocument& main, MdlModel& subModel, const GedSurface& surface);

    CdmDocument& Main() const { return static_cast<CdmDocument&>(GedDocument::Main()); }

    GedTitles Titles() const override;
    std::unique_ptr<MdlModel> NewModel() const override { return CdmCreateModel(); }
    std::unique_ptr<SymSymbol> MakeFileSymbol(const DgsSymbolRequest& request) override;

    SymSymbol* CreateObjectSymbol(GeoPoint point, int32_t toolClass) override;
    bool CanStartLink(SymSymbol& start, int32_t toolClass) override;
    bool CanLink(SymSymbol& start, SymSymbol& end, int32_t toolClass) override;
    // Moves the end itself where that is allowed, and so always answers no.
    bool CanReattachLink(LnkSymbol& link, SymSymbol& target, GeoPoint point, LnkPlace place) override;
    // Null also when it has made several symbols, and finished them itself.
    LnkSymbol* CreateLinkSymbol(SymSymbol& start, SymSymbol& end, const LnkPointList& route,
                                int32_t toolClass) override;

    CdmDisplayOptions display;
    CdmFonts fonts;
    Handle<GedDocument> linkedPdm;  // The physical document that was last generated from this one.
};

// Null for a symbol that no conceptual document shows.
CdmDocument* CdmDocumentOf(const SymSymbol& symbol);

using CdmDisplayOption = bool CdmDisplayOptions::*;

// In the settings and in every document of the model, which are redrawn. Hiding identifiers hides the other attributes
// too, and showing those shows the identifiers.
void CdmSetDisplayOption(CdmDocument& document, CdmDisplayOption option, bool on);
void CdmSetShowNames(CdmDocument& document, bool on);
// Stores the fonts that differ in the settings and gives all to every document of the model. Redraws nothing.
void CdmSetFonts(CdmDocument& document, const CdmFonts& fonts);

}  // namespace qv
