// The system's bitmaps and palettes: those among the program's resources, drawing them, and the way to and from a DIB.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>

#include "engine/diagram/drawing/context.h"
#include "windows/gdi/gdi_objects.h"

namespace qv {

using BmpShared = std::shared_ptr<const OwnedBitmap>;

// A bitmap resource, loaded once for all its holders; null when it is missing. A name of digits is a resource number.
BmpShared BmpLoadCached(std::string_view name);
BmpShared BmpLoadCachedById(int32_t id);

GeoSize BmpSize(HBITMAP bitmap);
void BmpDrawBitmap(HDC dc, HBITMAP bitmap, const RECT& destination, GdcFit fit, const RECT* clip = nullptr,
                   HPALETTE palette = nullptr);
OwnedBitmap BmpCopyBitmap(HBITMAP bitmap);

OwnedPalette BmpCreateDibPalette(const BmpDib& dib);  // Null without a colour table.
OwnedPalette ColCopyPalette(HPALETTE palette);
OwnedBitmap BmpDibToBitmap(const BmpDib& dib, HPALETTE palette = nullptr);
std::optional<BmpDib> BmpBitmapToDib(HBITMAP bitmap, HPALETTE palette = nullptr);

}  // namespace qv
