// What Copy takes from a diagram, in both kinds of model.
#pragma once

#include "engine/diagram/symbols/group.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {

// Those of the members of groups too.
inline ObjList<> MdlObjectsOfSymbols(const SymList& symbols) {
    ObjList<> objects;
    const auto collect = [&](const SymSymbol& symbol) {
        if (symbol.object) objects.Append(*symbol.object);
    };
    SymEach(symbols, [&](const SymSymbol& symbol) {
        collect(symbol);
        if (const GrpContainer* group = symbol.AsContainer()) SymEach(GrpListDeep(*group), collect);
    });
    return objects;
}

// A lone picture travels as such.
inline bool MdlTravelsAsModel(const SymList& selection) {
    if (selection.size() != 1) return !selection.empty();
    return !SymCast<SymBitmap>(selection[0].Get()) && !SymCast<SymMetafile>(selection[0].Get());
}

}  // namespace qv
