// A conceptual document over a context with fixed metrics, with a builder for its model.
#pragma once

#include <string_view>

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "support/cdm_builder.h"
#include "support/recording_context.h"

namespace qv {

struct CdmDiagram {
    // The symbol of the object of that class and name; null when it has none.
    template <typename Object = CdmEntity>
    SymSymbol* SymbolOf(std::string_view name) const {
        const Object* object = build.Find<Object>(name);
        return object ? ObjFindSymbol(*object, document.model) : nullptr;
    }

    RecordingContext context;
    CdmDocument document{GedSurface{context}};
    CdmBuilder build{document.model};
};

}  // namespace qv
