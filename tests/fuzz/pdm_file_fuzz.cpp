// Opens any bytes as a physical model. What opens must also draw, check, save and open again.
#include <cstdlib>

#include "engine/pdm/check.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    host.files.Put("INPUT.PDM", StrFromBytes({data, size}));
    InstallDefinitions(host);
    PdmDesk first;
    if (!PdmLoadFile(first.document, "INPUT.PDM")) return 0;
    GrpPaint(first.document.view, first.document.graph, first.document.graph.GetBounds());
    static_cast<void>(PdmCheckModel(first.document.model));

    first.document.model.path = "COPY.PDM";
    PdmDesk second;
    if (!PdmSaveFile(first.document) || !PdmLoadFile(second.document, "COPY.PDM")) std::abort();
    return 0;
}
