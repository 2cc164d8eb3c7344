// A short print of a file's bytes, for tests that pin what a generator writes so that work on its speed leaves every
// byte as it was. It does not need GoogleTest.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace qv {

// FNV-1a, 64 bits, with the size in front: "8618034 0123456789abcdef".
inline std::string Fingerprint(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    std::string print(40, '\0');
    print.resize(std::snprintf(print.data(), print.size(), "%zu %016" PRIx64, bytes.size(), hash));
    return print;
}

}  // namespace qv
