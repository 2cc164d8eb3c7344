// Imports any bytes as an attribute file into a physical model's set that has a constant and a definition of its own.
// An import is whole or nothing: after a failure the set writes as it did before; after a success, what the set
// exports imports again into a new model.
#include <cstdlib>

#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/objects.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

std::string Written(const ExaAttributeSet& set) {
    FilStream stream;
    if (!ExaWriteSections(stream, set)) std::abort();
    return std::string(stream.Contents());
}

void AddOwnRecords(ExaAttributeSet& set) {
    ExaAttribute& owner = ExaNewDef(set);
    owner.objectType = PdmTable::kClass.id;
    owner.name = "Owner";
    owner.type = "(String)";
    ExaConstant& red = ExaNewConstant(set);
    red.name = "RED";
    red.type = "(Color)";
    red.value = "255 0 0";
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    TestHost host;
    host.files.Put("IN.EXA", StrFromBytes({data, size}));
    PdmDesk desk;
    ExaAttributeSet& set = ExaCreatePdmSet(desk.document.Root());
    AddOwnRecords(set);
    const std::string before = Written(set);
    if (!ExaImportFile(set, "IN.EXA", ExaClash::Replace)) {
        if (Written(set) != before) std::abort();
        return 0;
    }
    if (!ExaExportCommand(set, "OUT.EXA")) std::abort();
    PdmDesk other;
    if (!ExaImportFile(ExaCreatePdmSet(other.document.Root()), "OUT.EXA", ExaClash::Keep)) std::abort();
    return 0;
}
