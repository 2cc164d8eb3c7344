// Imports any bytes as an ERX file, into a physical and into a conceptual model. What imports must also draw and save,
// and the saved model must open again.
#include <cstdlib>

#include "engine/cdm/file.h"
#include "engine/import/conceptual.h"
#include "engine/import/physical.h"
#include "support/cdm_diagram.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    InstallDefinitions(host);
    const std::string_view file = StrFromBytes({data, size});
    PdmDesk physical;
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
    return 0;
}
