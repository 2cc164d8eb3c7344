// Reads any bytes as a creation script, by the definition that the first byte chooses: a generic one, the Sybase
// family's, PARADOX's, DB2's, one of the notations without SQL, or one whose scripts hold comments or client commands
// of their own. A refused script builds nothing; one that is read gives references with both ends.
#include "engine/core/strings.h"
#include "support/definitions.h"
#include "support/memory_host.h"
#include "support/reverse_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    static TestHost host;
    static const DbmDefinition definitions[] = {
        ShippedDefinition("SQLITE.DEF"),  ShippedDefinition("SYBASE.DEF"),  ShippedDefinition("PARADOX.DEF"),
        ShippedDefinition("DB2.DEF"),     ShippedDefinition("MAGIC.DEF"),   ShippedDefinition("FOXPRO.DEF"),
        ShippedDefinition("CLIPPER.DEF"), ShippedDefinition("AS400.DEF"),   ShippedDefinition("SQLSERV.DEF"),
        ShippedDefinition("ORACLE7.DEF"), ShippedDefinition("MARIADB.DEF"), ShippedDefinition("INFORMIX.DEF")};
    if (size == 0) return 0;
    RevFuzzCreationScript(definitions[data[0] % std::size(definitions)], StrFromBytes({data + 1, size - 1}));
    return 0;
}
