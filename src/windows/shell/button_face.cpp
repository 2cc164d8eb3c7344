/*
 * Composes the inside of a button in a pixel buffer and copies it to the device context in one
 * call. The layers go from back to front, face colour, dither, bevel and glyph, and each
 * overwrites what lies below. The one-pixel border is drawn straight to the device context, around
 * the area that the buffer covers.
 */
#include "windows/shell/button_face.h"

#include <algorithm>
#include <vector>

#include "engine/diagram/drawing/color.h"
#include "windows/gdi/bitmaps.h"

namespace qv {
namespace {

using enum BtnFaceState;

constexpr int kLargeButton = 40;  // Beyond this the lit edges are doubled.

Color SystemColour(int index) {
    return ColFromColorRef(GetSysColor(index));
}

// A face is put together in memory and shown in one step, so that it never flickers.
class Pixels {
public:
    Pixels(int width, int height, Color colour) : width_(width), height_(height), colours_(width * height, colour) {}

    static Pixels Of(HBITMAP bitmap) {
        const GeoSize size = BmpSize(bitmap);
        Pixels pixels(size.width, size.height, 0);
        BITMAPINFO format = pixels.Format();
        // Format() asks for 32-bit rows from the top down, so row 0 of the buffer is the top row
        // of the bitmap.
        GetDIBits(WindowDC().Get(), bitmap, 0, pixels.height_, pixels.colours_.data(), &format, DIB_RGB_COLORS);
        return pixels;
    }

    // The mask drops the fourth byte, which carries no colour. A point outside reads as ground, so
    // a glyph index past the strip's end draws nothing.
    Color At(int x, int y) const { return Holds(x, y) ? colours_[y * width_ + x] & kWhite : kBtnGlyphGround; }

    void Set(int x, int y, Color colour) {
        // Clipping here lets the bevel and the shifted glyph run over the edge without checks of
        // their own.
        if (Holds(x, y)) colours_[y * width_ + x] = colour;
    }

    void Fill(int x, int y, int width, int height, Color colour) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) Set(column, row, colour);
        }
    }

    void Show(HDC dc, int x, int y) const {
        const BITMAPINFO format = Format();
        SetDIBitsToDevice(dc, x, y, width_, height_, 0, 0, 0, height_, colours_.data(), &format, DIB_RGB_COLORS);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool Holds(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // The negative height marks the rows as top-down; with a positive one the face would appear
    // upside down.
    BITMAPINFO Format() const { return {{sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB}}; }

    int width_;
    int height_;
    std::vector<Color> colours_;
};

// Only what is darker than the ground leaves a mark when a glyph is embossed.
bool IsDark(Color colour) {
    const auto brightness = [](Color c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
    // The ground sums to 3 * 192 = 576. Mid grey, 3 * 128 = 384, is dark; white, 765, is not.
    return brightness(colour) < brightness(kBtnGlyphGround);
}

void DrawDither(Pixels& face) {
    const Color highlight = SystemColour(COLOR_BTNHIGHLIGHT);
    for (int y = 1; y < face.Height(); ++y) {
        // Row 1 starts at x = 2 and row 2 at x = 1, which gives a checkerboard. Row 0 and column 0
        // are left to the bevel.
        for (int x = 1 + y % 2; x < face.Width(); x += 2) face.Set(x, y, highlight);
    }
}

void DrawBevel(Pixels& face, bool down) {
    const int width = face.Width();
    const int height = face.Height();
    // A side of 40 still gets one lit line; 41 gets two.
    const int lit = width > kLargeButton || height > kLargeButton ? 2 : 1;
    const Color shadow = SystemColour(COLOR_BTNSHADOW);
    const Color topLeft = down ? shadow : SystemColour(COLOR_BTNHIGHLIGHT);
    face.Fill(0, 0, lit, height, topLeft);
    face.Fill(0, 0, width, lit, topLeft);
    // A pressed face has only the dark top and left edges.
    if (down) return;
    // The second line starts one pixel further in, so the shadow meets the lit edges at a slant.
    for (const int step : {0, 1}) {
        face.Fill(width - 1 - step, step, 1, height - step, shadow);
        face.Fill(step, height - 1 - step, width - step, 1, shadow);
    }
}

void DrawGlyph(Pixels& face, const BtnGlyph& glyph, Flags<BtnFaceState> state) {
    const Pixels strip = Pixels::Of(glyph.strip);
    const int pressed = state.Has(Down) ? 1 : 0;
    // Centres the glyph and moves it one pixel right and down while pressed: 16 pixels on a face
    // of 22 start at 3, or at 4 when pressed.
    const int left = ((face.Width() - glyph.width) >> 1) + pressed;
    const int top = ((face.Height() - glyph.height) >> 1) - 1 + pressed;
    const Color highlight = SystemColour(COLOR_BTNHIGHLIGHT);
    const Color shadow = SystemColour(COLOR_BTNSHADOW);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const Color colour = strip.At(glyph.index * glyph.width + x, y);
            if (state.Has(Disabled)) {
                if (!IsDark(colour)) continue;
                // The highlight goes one pixel down and right, the shadow on the spot. A dark
                // pixel visited later covers the highlight of its upper-left neighbour, so
                // highlights survive only along the glyph's edge.
                face.Set(left + x + 1, top + y + 1, highlight);
                face.Set(left + x, top + y, shadow);
            } else if (colour != kBtnGlyphGround && !(state.Has(Dithered) && colour == kWhite)) {
                // Ground pixels do not get here, so the face shows through them. On a dithered
                // face white is left out as well, and the pattern shows.
                face.Set(left + x, top + y, colour);
            }
        }
    }
}

// The corners are left out.
void DrawBorder(HDC dc, const RECT& place) {
    const COLORREF colour = GetSysColor(COLOR_3DDKSHADOW);
    for (const LONG y : {place.top, place.bottom - 1})
        BtnFillSolid(dc, {place.left + 1, y, place.right - 1, y + 1}, colour);
    for (const LONG x : {place.left, place.right - 1})
        BtnFillSolid(dc, {x, place.top + 1, x + 1, place.bottom - 1}, colour);
}

}  // namespace

bool BtnDrawFace(HDC dc, const RECT& place, const BtnGlyph& glyph, Flags<BtnFaceState> state) {
    if (!dc || (!glyph.strip && !state.Has(NoGlyph))) return false;
    // One pixel on each side belongs to the border: a place of 24 by 22 gives a face of 22 by 20.
    // Smaller places are clamped to zero, as a negative size would break the buffer.
    Pixels face(std::max<int>(place.right - place.left - 2, 0), std::max<int>(place.bottom - place.top - 2, 0),
                SystemColour(COLOR_BTNFACE));
    if (state.Has(Dithered)) DrawDither(face);
    DrawBevel(face, state.Has(Down));
    // NoGlyph wins over the other flags, so a disabled face without a glyph is drawn plain.
    if (!state.Has(NoGlyph) && state.HasAny({Glyph, Disabled})) DrawGlyph(face, glyph, state);
    DrawBorder(dc, place);
    face.Show(dc, place.left + 1, place.top + 1);
    return true;
}

void BtnFillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF previous = SetBkColor(dc, colour);
    // Opaque text output of no characters fills the rectangle with the background colour and needs
    // no brush.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

}  // namespace qv
