// The three-dimensional look of dialogs and of the program's own controls, switched by the setting Dlg3DLook.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace qv {

// Reads the setting again. The first use of the look does so by itself.
void DlgApply3dLook();
void DlgRemove3dLook();
bool DlgIs3dLook();
// Also writes the setting.
void DlgSet3dLook(bool on);

// A dialog procedure offers every message here first; a value is what the procedure returns.
std::optional<INT_PTR> DlgPreprocess3dLook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Sunken frames round the dialog's edit and list boxes, where visual styles do not draw their own.
void DlgFrameChildren(HWND dialog, HDC dc);

// For owner-drawn list items.
void DlgDrawItemBackground(const DRAWITEMSTRUCT& item, int inflate, bool fill);
void DlgDrawItemFocus(const DRAWITEMSTRUCT& item, int inflate);

// The button face, or the window colour when the look is off. The brush is the system's.
HBRUSH BtnGetFaceBrush();
COLORREF BtnGetFaceColour();

// Lines know only Etched and Bump, and draw the others flat. With the look off, all but None are flat.
enum class Btn3dStyle : uint32_t {
    Etched = 0,
    Bump = 0x100,
    Sunken = 0x200,
    Raised = 0x300,
    Flat = 0x400,
    None = 0x500
};
enum class Btn3dShadow { Grey, Black };

void BtnDraw3dHLine(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow = Btn3dShadow::Grey);
void BtnDraw3dVLine(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow = Btn3dShadow::Grey);
void BtnDraw3dRect(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow = Btn3dShadow::Grey);
// The caption is the window's text, in its parent's font.
void BtnDraw3dGroupBox(HWND window, HDC dc, const RECT& rect, Btn3dStyle style);

}  // namespace qv
