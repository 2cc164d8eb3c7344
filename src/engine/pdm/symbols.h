// The symbols of a physical diagram. They draw with the fonts and display options of the document that shows them.
#pragma once

#include <string>

#include "engine/modelkit/box_symbol.h"
#include "engine/pdm/document.h"

namespace qv {

inline constexpr Color kRed = 0xFF0000;
inline constexpr Color kYellow = 0xFFFF00;

class PdmTableSymbol : public ModelBoxSymbol {
public:
    static inline SymClass theClass{
        .id = 289, .name = "Table", .size = {5600, 4400}, .penColor = kRed, .synonymsAllowed = true};

    PdmTableSymbol(const PdmDocument& document, GeoPoint centre) : ModelBoxSymbol(theClass, centre, document) {}

    void Draw(GrvView& view) const override;
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    bool ApplyWindowFonts(GedDocument&) override { return true; }
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;
    void DiscardUndo(bool withObject) override;
};

class PdmViewSymbol : public ModelBoxSymbol {
public:
    static inline SymClass theClass{.id = 291,
                                    .name = "View",
                                    .size = {5600, 4400},
                                    .penColor = kRed,
                                    .backColor = kYellow,
                                    .synonymsAllowed = true};

    PdmViewSymbol(const PdmDocument& document, GeoPoint centre) : ModelBoxSymbol(theClass, centre, document) {}

    void Draw(GrvView& view) const override;
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    bool ApplyWindowFonts(GedDocument&) override { return true; }
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;
};

// From the parent table to the child.
class PdmReferenceSymbol : public LnkSymbol {
public:
    static inline SymClass theClass{
        .id = 290, .name = "Reference", .penColor = kRed, .backColor = kRed, .transformable = true};

    PdmReferenceSymbol(SymSymbol& parent, SymSymbol& child, LnkPointList route)
        : LnkSymbol(theClass, parent, child, std::move(route)) {}

    bool ApplyWindowFonts(GedDocument& document) override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;
    void DiscardUndo(bool withObject) override;
};

void PdmRegisterSymbolClasses();

// Attached, fitted to its text and added to the graph, which may be any of the document's model.
PdmTableSymbol& PdmAddTableSymbol(PdmDocument& document, GrpGraph& graph, PdmTable& table, GeoPoint centre = {});
PdmViewSymbol& PdmAddViewSymbol(PdmDocument& document, GrpGraph& graph, PdmView& view, GeoPoint centre = {});

// With its arrow and label, but not yet attached or in a graph. Without a route it joins the centres.
std::unique_ptr<PdmReferenceSymbol> PdmCreateReferenceSymbol(const PdmDocument& document, PdmReference& reference,
                                                             SymSymbol& parent, SymSymbol& child,
                                                             LnkPointList route = {});
// Adds a connector in the document's line style. Null when it has one there, or either table has no symbol.
PdmReferenceSymbol* PdmConnectReference(const PdmDocument& document, GrpGraph& graph, PdmReference& reference);

// Arrow and label anew: of one reference, or of all, in every diagram.
void PdmRefreshReferenceSymbols(const PdmReference& reference);
void PdmRefreshAllReferenceLabels(const MdlModel& model);

std::string PdmReferenceLabelText(const PdmDocument& document, const PdmReference& reference);
std::string PdmColumnKeyMarks(const PdmColumn& column);  // "<pk,fk>"

}  // namespace qv
