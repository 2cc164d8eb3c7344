// Imports any bytes as an ERX file, as the development tool's edition does: with its formats, edit styles, rules and
// domain properties, which the saved model file then also holds.
#include "fuzz/erx_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::FuzzErxImport(data, size, true);
    return 0;
}
