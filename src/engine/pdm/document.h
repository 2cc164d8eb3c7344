// An open physical diagram: its display options and fonts, and its answers to the graph editor's hooks.
#pragma once

#include "engine/diagram/document/document.h"
#include "engine/pdm/model.h"

namespace qv {

// With GedDocument::showNames. Both these and the fonts are kept equal in all documents of a model.
struct PdmDisplayOptions {
    bool showPrimaryKeys = true;
    bool showColumns = true;  // Those outside the primary key.
    bool showDataTypes = true;
    bool showKeyIndicators = false;
    bool showNullIndicators = false;
    bool showReferenceName = false;
    bool showReferenceJoin = true;
    bool showViewColumns = true;
    bool showViewDataTypes = true;
    bool showViewFormulas = true;
    bool showViewTables = true;
    bool relationalMode = true;  // Arrows point to the parent; otherwise, as in CODASYL, to the child.
};

struct PdmFonts {
    FntFont tableName;
    FntFont tablePrimaryKey;
    FntFont tableColumn;
    FntFont referenceName;
    FntFont viewName;
    FntFont viewColumn;
    FntFont viewFormula;
    FntFont viewTable;
};

class PdmDocument : public GedDocument {
public:
    // On a new, empty model that has no definition yet, with the options and fonts of the settings.
    explicit PdmDocument(const GedSurface& surface);
    PdmDocument(PdmDocument& main, MdlModel& subModel, const GedSurface& surface);

    PdmDocument& Main() const { return static_cast<PdmDocument&>(GedDocument::Main()); }
    PdmModel& Root() const { return PdmRoot(model); }

    GedTitles Titles() const override;
    std::unique_ptr<MdlModel> NewModel() const override { return PdmCreateModel(); }
    std::unique_ptr<SymSymbol> MakeFileSymbol(const DgsSymbolRequest& request) override;

    SymSymbol* CreateObjectSymbol(GeoPoint point, int32_t toolClass) override;
    bool CanStartLink(SymSymbol& start, int32_t toolClass) override;
    bool CanLink(SymSymbol& start, SymSymbol& end, int32_t toolClass) override;
    // Moves an end to another table itself, migrating the keys anew, and then answers no.
    bool CanReattachLink(LnkSymbol& link, SymSymbol& target, GeoPoint point, LnkPlace place) override;
    // The user drags from the child table to the parent.
    LnkSymbol* CreateLinkSymbol(SymSymbol& start, SymSymbol& end, const LnkPointList& route,
                                int32_t toolClass) override;

    PdmDisplayOptions display;
    PdmFonts fonts;
};

// Null when no physical document shows the symbol, or the model's root.
PdmDocument* PdmDocumentOf(const SymSymbol& symbol);
PdmDocument* PdmDocumentOf(const MdlModel& model);

using PdmDisplayOption = bool PdmDisplayOptions::*;

// Each goes into the settings and every document of the model, which are redrawn. Options that depend on the one set
// follow it: columns need the primary keys, view types the view columns, and a reference shows its name or its joins.
void PdmSetDisplayOption(PdmDocument& document, PdmDisplayOption option, bool on);
void PdmSetShowNames(PdmDocument& document, bool on);
// Stores the fonts that differ in the settings and gives all to every document of the model. Redraws nothing.
void PdmSetFonts(PdmDocument& document, const PdmFonts& fonts);

}  // namespace qv
