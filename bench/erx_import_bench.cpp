// The ERX imports of generated models of 500 and 5,000 entities of 20 attributes each, with their relationships,
// keys, indexes, options and displays: into a physical and into a conceptual model.
#include "bench/support/bench.h"
#include "engine/import/conceptual.h"
#include "engine/import/physical.h"
#include "support/cdm_diagram.h"
#include "support/erx_models.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

void Run(Bench& bench, int size) {
    const std::string file = ErxGeneratedModel({.entities = size, .attributes = 20}).Contents();
    bench.Time("physical import", [&] {
        PdmDesk desk;
        bench.Check(ErxImportIntoPdm(desk.document, file), "the physical import");
        bench.Check(MdlListOfClass<PdmTable>(desk.document.model).Count() == static_cast<std::size_t>(size),
                    "every table");
    });
    bench.Time("conceptual import", [&] {
        CdmDiagram desk;
        bench.Check(ErxImportIntoCdm(desk.document, file), "the conceptual import");
        bench.Check(MdlListOfClass<CdmEntity>(desk.document.model).Count() == static_cast<std::size_t>(size),
                    "every entity");
    });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("entities", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
