// The lines of a conceptual diagram. Their end shapes and labels are derived from their objects.
#pragma once

#include <memory>

#include "engine/cdm/document.h"
#include "engine/diagram/symbols/object_symbols.h"

namespace qv {

class CdmConnector : public LnkSymbol {
public:
    // Takes the end shapes and labels from the object again.
    virtual void Derive(const CdmDocument&) {}

    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const final;

protected:
    using LnkSymbol::LnkSymbol;

    // The object for a duplicate of this symbol; null when there is to be none.
    virtual ObjHeader* DuplicateObject(const SymCopyRequest& request) const = 0;
};

// From an entity to an association, labelled with the cardinalities and the role.
class CdmLinkSymbol : public CdmConnector {
public:
    static inline SymClass theClass{.id = 259, .name = "Link", .backColor = kBlue, .transformable = true};

    CdmLinkSymbol(SymSymbol& entity, SymSymbol& association, LnkPointList route);

    void Derive(const CdmDocument& document) override;
    bool ApplyWindowFonts(GedDocument& document) override;

private:
    ObjHeader* DuplicateObject(const SymCopyRequest& request) const override;
};

// From entity 1 to entity 2. Each end's shape says how many of that entity the other one has.
class CdmRelationshipSymbol : public CdmConnector {
public:
    static inline SymClass theClass{.id = 260, .name = "Relationship", .backColor = kBlue, .transformable = true};

    CdmRelationshipSymbol(SymSymbol& entity1, SymSymbol& entity2, LnkPointList route);

    void Derive(const CdmDocument& document) override;
    bool ApplyWindowFonts(GedDocument& document) override;

private:
    ObjHeader* DuplicateObject(const SymCopyRequest& request) const override;
};

// From the parent entity, which it points at, to the inheritance symbol.
class CdmRootLinkSymbol : public CdmConnector {
public:
    static inline SymClass theClass{.id = 262, .name = "RootInhr", .backColor = kBlue, .transformable = true};

    CdmRootLinkSymbol(SymSymbol& parent, SymSymbol& inheritance, LnkPointList route);

    int32_t StoredObjectId() const override;

private:
    ObjHeader* DuplicateObject(const SymCopyRequest& request) const override;
};

// From the inheritance symbol to a child entity.
class CdmInheritanceLinkSymbol : public CdmConnector {
public:
    static inline SymClass theClass{.id = 263, .name = "LinkInhr", .backColor = kBlue, .transformable = true};

    CdmInheritanceLinkSymbol(SymSymbol& inheritance, SymSymbol& child, LnkPointList route);

private:
    ObjHeader* DuplicateObject(const SymCopyRequest& request) const override;
};

// The arrow style at an entity of which the other has that many, and which may depend on the other.
int32_t CdmEndShape(bool mandatory, bool many, bool dependent);

// The connector that suits the object's class: it names the object, but is not attached to it and is in no graph. Null
// for an object that has no connector. An empty route runs from centre to centre.
std::unique_ptr<CdmConnector> CdmCreateConnector(const CdmDocument& document, ObjHeader& object, SymSymbol& start,
                                                 SymSymbol& end, LnkPointList route = {});
// The same for an object that has one, attached and put into the graph of its ends, and hidden if either of them is.
CdmConnector& CdmAddConnector(const CdmDocument& document, ObjLink& object, SymSymbol& start, SymSymbol& end,
                              LnkPointList route = {});

// After a change of the object, in every diagram.
void CdmUpdateLinkObjectLabels(const CdmLink& link);
// With `reverse`, the relationship and its connectors are turned round first.
void CdmUpdateRelationshipSymbols(CdmRelationship& relationship, bool reverse = false);
// Every connector in every diagram of the model.
void CdmRefreshConnectorLabels(const MdlModel& model);

}  // namespace qv
