// Paints the face of a push, toggle or tool button: border, bevel and glyph, embossed when disabled and on a dithered
// ground when checked.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/core/flags.h"

namespace qv {

// Glyphs are drawn on this colour, which stands for the face: the system's face colour shows through it.
inline constexpr COLORREF kBtnGlyphGround = RGB(0xC0, 0xC0, 0xC0);

enum class BtnFaceState : uint8_t { Down = 0x01, Glyph = 0x02, Disabled = 0x04, Dithered = 0x08, NoGlyph = 0x10 };

// One of a row of equally sized glyphs.
struct BtnGlyph {
    HBITMAP strip = nullptr;
    int width = 0;
    int height = 0;
    int index = 0;
};

// False, and nothing painted, when the state needs a glyph and there is none.
bool BtnDrawFace(HDC dc, const RECT& place, const BtnGlyph& glyph, Flags<BtnFaceState> state);
void BtnFillSolid(HDC dc, const RECT& rect, COLORREF colour);

}  // namespace qv
