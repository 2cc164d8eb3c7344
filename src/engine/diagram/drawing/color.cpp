/*
 * Turns colours into text and back. ColParse chooses the notation by the number of parts and then
 * by prefix, while ColFormat writes the three-part form, which ColParse reads back to the same
 * colour.
 */
#include "engine/diagram/drawing/color.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

Color Decimal(std::string_view text) {
    return static_cast<Color>(StrToInt(text));
}

// Knows only lower-case digits, so ColParse lowers the text first. No digits at all give 0, black.
Color Hexadecimal(std::string_view digits) {
    Color color = 0;
    for (const char digit : digits) {
        const std::size_t value = std::string_view("0123456789abcdef").find(digit);
        if (value == std::string_view::npos) return kWhite;
        color = color << 4 | static_cast<Color>(value);
    }
    return color;
}

}  // namespace

Color ColParse(std::string_view text) {
    const std::vector<std::string_view> parts = StrSplit(text, kBlanks);
    if (parts.empty()) return kBlack;
    // "255 128 0" gives 0xFF0000 + 0x8000 + 0 = 0xFF8000.
    if (parts.size() == 3) return (Decimal(parts[0]) << 16) + (Decimal(parts[1]) << 8) + Decimal(parts[2]);

    // With two parts, or more than three, only the first counts.
    const std::string first = StrToLower(parts.front());
    for (const std::string_view prefix : {"0x", "h"}) {
        if (first.starts_with(prefix)) return Hexadecimal(first.substr(prefix.size()));
    }
    return Decimal(first);
}

std::string ColFormat(Color color) {
    // The top byte is ignored: 0x102030 becomes "16 32 48".
    return StrCat(StrFromLong(color >> 16 & 0xFF), " ", StrFromLong(color >> 8 & 0xFF), " ", StrFromLong(color & 0xFF));
}

void ColWriteSetting(std::string_view key, Color color) {
    IniWriteAppString(key, ColFormat(color));
}

}  // namespace qv
