// Owners and guards for the system's drawing objects, and the conversions between its geometry and ours.
#pragma once

#include <windows.h>

#include "engine/core/owned.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {

using OwnedPen = Owned<HPEN, DeleteObject>;
using OwnedBrush = Owned<HBRUSH, DeleteObject>;
using OwnedFont = Owned<HFONT, DeleteObject>;
using OwnedBitmap = Owned<HBITMAP, DeleteObject>;
using OwnedPalette = Owned<HPALETTE, DeleteObject>;
using OwnedRegion = Owned<HRGN, DeleteObject>;
using OwnedDC = Owned<HDC, DeleteDC>;
using OwnedMetafile = Owned<HMETAFILE, DeleteMetaFile>;
using OwnedGlobal = Owned<HGLOBAL, GlobalFree>;

// The device context of a window's client area, or of the screen.
class [[nodiscard]] WindowDC {
public:
    explicit WindowDC(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(window_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Keeps an object selected into a device context for the length of a scope.
class [[nodiscard]] SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Puts the whole state of a device context back at the end of a scope.
class [[nodiscard]] SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    // A metafile being recorded can only go back by one.
    ~SavedDC() { RestoreDC(dc_, GetObjectType(dc_) == OBJ_METADC ? -1 : level_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int level_;
};

constexpr GeoRect ToGeoRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}
constexpr RECT ToRect(const GeoRect& rect) {
    return {rect.x1, rect.y1, rect.x2, rect.y2};
}

}  // namespace qv
