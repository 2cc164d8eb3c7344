// The ERX fuzz entry's body, which the standard program's entry and the development tool edition's share: any bytes
// imported as an ERX file into a physical and into a conceptual model. What imports must also draw and save, and the
// saved model must open again.
#pragma once

#include <cstdlib>

#include "engine/cdm/file.h"
#include "engine/exattr/attribute_file.h"
#include "engine/import/conceptual.h"
#include "engine/import/physical.h"
#include "engine/pdm/attributes.h"
#include "support/cdm_diagram.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"

namespace qv {

// With the tool's attributes defined, the edition's import also writes their values.
inline void FuzzErxImport(const uint8_t* data, std::size_t size, bool toolAttributes) {
    TestHost host;
    InstallDefinitions(host);
    const std::string_view file = StrFromBytes({data, size});
    PdmDesk physical;
    if (toolAttributes) {
        static const std::string definitions = ReadCheckoutFile("data/attributes/kestrelf.exa").value_or("");
        host.files.Put("kestrelf.exa", definitions);
        if (!ExaImportFile(ExaCreatePdmSet(physical.document.Root()), "kestrelf.exa", ExaClash::Keep)) std::abort();
        ExaMirrorColumnDomainDefs(physical.document.Root());
    }
    if (ErxImportIntoPdm(physical.document, file)) {
        GrpPaint(physical.document.view, physical.document.graph, physical.document.graph.GetBounds());
        physical.document.model.path = "COPY.PDM";
        PdmDesk again;
        if (!PdmSaveFile(physical.document) || !PdmLoadFile(again.document, "COPY.PDM")) std::abort();
    }
    CdmDiagram conceptual;
    if (ErxImportIntoCdm(conceptual.document, file)) {
        GrpPaint(conceptual.document.view, conceptual.document.graph, conceptual.document.graph.GetBounds());
        conceptual.document.model.path = "COPY.CDM";
        CdmDiagram again;
        if (!CdmSaveFile(conceptual.document) || !CdmLoadFile(again.document, "COPY.CDM")) std::abort();
    }
}

}  // namespace qv
