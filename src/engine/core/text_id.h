// A text that the program shows. Each area declares its own, once, in its texts.h:
//
//     inline constexpr Text kUnknownFileFormat{26011, "Unknown file format !"};
#pragma once

#include <cstdint>
#include <string_view>

namespace qv {

struct Text {
    int32_t id = 0;
    std::string_view wording;  // In the ANSI code page; may refer to message variables, as in "%@FILENAME%".

    friend constexpr bool operator==(const Text& a, const Text& b) { return a.id == b.id; }
};

}  // namespace qv
