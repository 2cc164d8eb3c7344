// Reads any bytes as PARADOX's create statement, by PARADOX.DEF: a refused script builds nothing, and one that is read
// gives references with both ends.
#include "engine/core/strings.h"
#include "support/definitions.h"
#include "support/memory_host.h"
#include "support/reverse_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    static TestHost host;
    static const DbmDefinition definition = ShippedDefinition("PARADOX.DEF");
    RevFuzzCreationScript(definition, StrFromBytes({data, size}));
    return 0;
}
