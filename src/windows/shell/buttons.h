// Three controls for bars and dialog templates: VxtBmpBtn and VxtWmfBtn, buttons that show the bitmap or metafile named
// by their window text, and VxtFrame, a 3D line or box. Their styles are BTNS_ and FRMS_ in frame_ids.h.
//
//     CONTROL "BTN_SAVE", IDC_SAVE, "VxtBmpBtn", BTNS_PUSH, 2, 2, 14, 14
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "windows/gdi/bitmaps.h"
#include "windows/shell/frame_ids.h"

namespace qv {

inline constexpr char kBitmapButtonClassName[] = "VxtBmpBtn";
inline constexpr char kMetafileButtonClassName[] = "VxtWmfBtn";
inline constexpr char kFrameControlClassName[] = "VxtFrame";

// The notifications of a button's WM_COMMAND, which is posted to its parent.
inline constexpr int kBtnHover = WM_MOUSEMOVE;              // With BTNS_REPORT_HOVER, while held; id 0 when outside.
inline constexpr int kBtnPressed = WM_LBUTTONDOWN;          // A picture button went down.
inline constexpr int kBtnClicked = WM_LBUTTONUP;            // A push or toggle button was released inside.
inline constexpr int kBtnDoubleClicked = WM_LBUTTONDBLCLK;  // A picture button.

// The appearance of a button without an id. Colours are 0xRRGGBB.
struct BtnCreateParams {
    uint32_t fillColour = 0xFFFFFF;
    uint32_t paintColour = 0xFFFFFF;
    uint32_t penColour = 0;
    int marginX = 0;
    int marginY = 0;
};

[[nodiscard]] bool BtnRegisterBitmapButton();
[[nodiscard]] bool BtnRegisterMetafileButton();
[[nodiscard]] bool BtnRegisterFrame();

// A picture is named by a resource name or a decimal resource number; a bitmap also by the path of a file.
HWND BtnCreateBitmapButton(HWND parent, std::string_view picture, int id, DWORD style, const RECT& place,
                           const BtnCreateParams* params = nullptr);
HWND BtnCreateMetafileButton(HWND parent, std::string_view picture, int id, DWORD style, const RECT& place,
                             const BtnCreateParams* params = nullptr);
HWND BtnCreateFrame(HWND parent, DWORD style, const RECT& place);

// A window that holds several picture buttons draws each as a framed bitmap button of that look would be drawn, the
// picture in the middle and inverted while the button is down.
void BtnDrawPictureButton(HDC dc, const RECT& place, HBITMAP picture, bool pressed, const BtnCreateParams& look);

// For both kinds of button, which also answer BM_GETCHECK and BM_SETCHECK.
void BtnSetPressed(HWND button);
void BtnSetReleased(HWND button);
// The colour of a picture button that serves as a swatch.
void BtnSetValue(HWND button, uint32_t colour);
uint32_t BtnGetValue(HWND button);

void BtnSetBitmap(HWND button, BmpShared bitmap);
void BtnSetBitmapName(HWND button, std::string_view picture);
// A zero keeps that dimension.
void BtnSetGlyphSize(HWND button, int width, int height);
// The glyph at `index` of a bitmap that holds a row of glyphs `width` pixels wide, which the buttons of a bar share.
void BtnSetGlyphOfStrip(HWND button, BmpShared strip, int index, int width);
void BtnWmfSetMetafile(HWND button, const WmfPicture& picture);
void BtnWmfSetMetafileName(HWND button, std::string_view picture);

}  // namespace qv
