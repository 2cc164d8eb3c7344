// Opens any bytes as a conceptual model. What opens must also draw, check, save, open again and merge into itself.
#include <cstdlib>

#include "engine/cdm/check.h"
#include "engine/cdm/file.h"
#include "support/cdm_diagram.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    host.files.Put("INPUT.CDM", StrFromBytes({data, size}));
    CdmDiagram first;
    if (!CdmLoadFile(first.document, "INPUT.CDM")) return 0;
    GrpPaint(first.document.view, first.document.graph, first.document.graph.GetBounds());
    static_cast<void>(CdmCheckModel(first.document.model));

    first.document.model.path = "COPY.CDM";
    CdmDiagram second;
    ScriptedMergePrompter prompter({MergeButton::No, MergeButton::YesToAll});
    if (!CdmSaveFile(first.document) || !CdmLoadFile(second.document, "COPY.CDM") ||
        !CdmMergeFile(second.document, "COPY.CDM", prompter)) {
        std::abort();
    }
    return 0;
}
