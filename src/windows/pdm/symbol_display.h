// The Display column of the lists of tables and views.
#pragma once

#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/document.h"

namespace qv {

// Shows and hides symbols in one diagram. Those that it has to make are staggered, so that none hides another.
template <auto AddSymbol>
class PdmSymbolDisplay {
public:
    PdmSymbolDisplay(PdmDocument& document, GeoPoint step) : document_(document), step_(step) {}

    void Set(auto& object, bool shown) {
        if (!shown) return ObjHideSymbolIn(object, document_.model);
        if (ObjFindSymbol(object, document_.model)) return ObjShowSymbolIn(object, document_.model);
        AddSymbol(document_, document_.graph, object, GeoPoint{made_ * step_.x, made_ * step_.y});
        ObjRedrawSymbols(object);
        ++made_;
    }

private:
    PdmDocument& document_;
    GeoPoint step_;
    int32_t made_ = 0;
};

}  // namespace qv
