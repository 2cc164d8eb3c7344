// Imports any bytes as an ERX file, as the standard program does.
#include "fuzz/erx_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::FuzzErxImport(data, size, false);
    return 0;
}
