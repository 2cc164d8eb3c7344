// Rebuilding one diagram from its run of symbol rows.
#pragma once

#include "engine/diagram/files/sections.h"

namespace qv {

class DgsRun {
public:
    DgsRun(DgsReader& reader, GrpGraph& graph);

    void DgsReadSymbolRow(DgsSymbolRow row);
    // Builds the links that came before their ends, chains the synonyms, and in a merge moves what is new aside.
    SymList Finish();

private:
    struct PendingSynonym {
        int32_t number = 0;
        Handle<SymSymbol> symbol;
    };

    SymSymbol* SymbolOf(int32_t storedId) const { return OidLookupSymbol<SymSymbol>(reader_.maps_, storedId); }
    void BuildHeldLinks();
    bool LacksEnd(const DgsSymbolRow& row) const;
    void Build(const DgsSymbolRow& row);
    std::unique_ptr<SymSymbol> MakeDrawing(const DgsSymbolRow& row, const LnkPointList& points) const;
    SymSymbol* ExistingSymbol(const DgsSymbolRow& row, const ObjHeader& object) const;
    void Update(SymSymbol& symbol, const DgsSymbolRow& row, LnkPointList points) const;
    void Add(std::unique_ptr<SymSymbol> made, const DgsSymbolRow& row, ObjHeader* object);
    void TakeLooks(SymSymbol& symbol, const DgsSymbolRow& row) const;
    GrpContainer* ContainerFor(const DgsSymbolRow& row) const;
    void ResolveSynonyms();

    DgsReader& reader_;
    GrpGraph& graph_;
    GeoRect occupied_;
    SymList added_;
    std::vector<DgsSymbolRow> heldLinks_;
    std::vector<PendingSynonym> synonyms_;
};

}  // namespace qv
