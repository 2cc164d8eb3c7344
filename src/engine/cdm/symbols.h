// The symbols of entities, associations and inheritances. The lines between them are in connectors.h.
//
//     GrpAddObjectSymbol(graph, entity, CdmCreateEntitySymbol(document, centre));
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/cdm/document.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/modelkit/box_symbol.h"

namespace qv {

// A title above a list of attributes.
class CdmBoxSymbol : public ModelBoxSymbol {
public:
    bool ApplyWindowFonts(GedDocument& document) override;

protected:
    struct Fonts {
        FntFont name;
        FntFont identifier;
        FntFont attribute;

        friend bool operator==(const Fonts&, const Fonts&) = default;
    };
    struct Line {
        const CdmDataItem& item;
        const FntFont& font;
    };
    struct LineExtents {
        int32_t nameWidth = 0;
        int32_t width = 0;  // With the column of data types.
        int32_t height = 0;
    };

    CdmBoxSymbol(const SymClass& symbolClass, GeoPoint centre, const CdmDocument& document);

    virtual Fonts FontsOf(const CdmDocument& document) const = 0;
    // The attributes that the document shows.
    virtual std::vector<Line> Lines(const CdmDocument& document) const = 0;

    GeoSize TitleExtent(GrvView& view, const CdmDocument& document) const;
    LineExtents MeasureLines(GrvView& view, const CdmDocument& document) const;
    // Returns the height at which the separator belongs.
    int32_t DrawTitle(GrvView& view, const CdmDocument& document, const GeoRect& box) const;
    void DrawLines(GrvView& view, const CdmDocument& document, GeoRect area, int32_t floor) const;

    Fonts fonts_;
};

class CdmEntitySymbol : public CdmBoxSymbol {
public:
    static inline SymClass theClass{.id = 257, .name = "Entity", .size = {5600, 4400}, .synonymsAllowed = true};

    CdmEntitySymbol(const CdmDocument& document, GeoPoint centre);

    // Whether the end of a relationship may rest here, rather than go to the centre.
    bool InnerZoneContains(GeoPoint point) const;

    void Draw(GrvView& view) const override;
    bool ContainsLinkPoint(const LnkSymbol& link, GeoPoint point) const override;
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;

private:
    Fonts FontsOf(const CdmDocument& document) const override;
    std::vector<Line> Lines(const CdmDocument& document) const override;
};

class CdmAssociationSymbol : public CdmBoxSymbol {
public:
    static inline SymClass theClass{
        .id = 258, .name = "Association", .size = {4800, 2800}, .backColor = 0x00FF00, .synonymsAllowed = true};

    CdmAssociationSymbol(const CdmDocument& document, GeoPoint centre);

    bool IsPoint() const { return display.Has(SymDisplay::PointForm); }

    void Draw(GrvView& view) const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    std::optional<GeoRect> NormalRect(GedDocument& document) const override;
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    void Transform(const GeoTransform& transform) override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;

private:
    Fonts FontsOf(const CdmDocument& document) const override;
    std::vector<Line> Lines(const CdmDocument& document) const override;
};

// A half disc, crossed when the children exclude each other.
class CdmInheritanceSymbol : public SymSymbol {
public:
    static inline SymClass theClass{.id = 261, .name = "Inheritance"};

    explicit CdmInheritanceSymbol(GeoPoint centre);

    void Draw(GrvView& view) const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    std::optional<GeoRect> NormalRect(GedDocument&) const override;
    void Transform(const GeoTransform& transform) override;
    // A duplicate comes with a new root, whose connector is put into the document's graph at once.
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;
};

// These three and the four of connectors.h.
void CdmRegisterSymbolClasses();

// Of its class's normal size, in no graph and without an object.
std::unique_ptr<CdmEntitySymbol> CdmCreateEntitySymbol(const CdmDocument& document, GeoPoint centre);
std::unique_ptr<CdmAssociationSymbol> CdmCreateAssociationSymbol(const CdmDocument& document, GeoPoint centre);
std::unique_ptr<CdmInheritanceSymbol> CdmCreateInheritanceSymbol(GeoPoint centre);

// The association's symbol in the model's diagram, with its synonyms.
void CdmShowAssociationAsPoint(const CdmAssociation& association, const MdlModel& model);
void CdmShowAssociationInFull(const CdmAssociation& association, const MdlModel& model);

}  // namespace qv
