// Colours in the program's own form, 0x00RRGGBB, and their text in settings and definition files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

using Color = uint32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

// The system keeps red in the low byte.
constexpr uint32_t ColToColorRef(Color color) {
    return (color & 0xFF00FF00) | (color & 0xFF) << 16 | (color >> 16 & 0xFF);
}
constexpr Color ColFromColorRef(uint32_t colorRef) {
    return ColToColorRef(colorRef);
}

// Reads "r g b", "0xRRGGBB", "hRRGGBB" or one decimal number. A bad hexadecimal digit gives white.
Color ColParse(std::string_view text);
std::string ColFormat(Color color);
void ColWriteSetting(std::string_view key, Color color);

}  // namespace qv
