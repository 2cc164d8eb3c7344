// Imports any bytes as a process modeller's file into a model that already has some of its codes. Whatever joins the
// model must save and open again.
#include <cstdlib>

#include "engine/cdm/file.h"
#include "engine/import/process_modeller.h"
#include "support/cdm_diagram.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    host.files.Put("INPUT.OFM", StrFromBytes({data, size}));
    CdmDiagram target;
    qv::ObjSetCode(target.build.Domain("Code"), "CODE");
    target.build.DataItem("Price").domain = &target.build.Domain("Code");
    ScriptedMergePrompter prompter({MergeButton::No, MergeButton::Yes, MergeButton::YesToAll});
    static_cast<void>(PviImportFile(target.document, "INPUT.OFM", prompter));

    target.document.model.path = "COPY.CDM";
    CdmDiagram copy;
    if (!CdmSaveFile(target.document) || !CdmLoadFile(copy.document, "COPY.CDM")) std::abort();
    return 0;
}
