// The numbers in picture files, which are stored low byte first.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The caller has checked that the bytes are there.
template <typename Number>
Number ReadLittleEndian(std::string_view bytes, std::size_t offset) {
    assert(offset + sizeof(Number) <= bytes.size());
    uint32_t value = 0;
    for (std::size_t i = sizeof(Number); i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return static_cast<Number>(value);
}

template <typename Number>
void AppendLittleEndian(std::string& bytes, Number value) {
    for (std::size_t i = 0; i < sizeof(Number); ++i) bytes += static_cast<char>(value >> 8 * i);
}

}  // namespace qv
