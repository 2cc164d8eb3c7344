// The system's metafiles: those among the program's resources, playing them, and the clipboard's form of a picture.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "engine/diagram/drawing/picture.h"
#include "windows/gdi/gdi_objects.h"

namespace qv {

// A placeable metafile among the resources of type METAFILE.
std::optional<WmfPicture> WmfLoadResource(std::string_view name);
std::optional<WmfPicture> WmfLoadResourceById(int32_t id);

void WmfPlayInRect(HDC dc, const WmfPicture& picture, const GeoRect& rect);
// The same into a metafile being recorded, whose window is `frame`.
void WmfEmbedInRect(HDC recording, const GeoRect& frame, const WmfPicture& picture, const GeoRect& rect);

OwnedMetafile WmfCreateMetafile(const WmfPicture& picture);
std::string WmfMetafileBits(HMETAFILE metafile);

// A METAFILEPICT block, which owns the metafile in it.
void WmfFreePicture(HGLOBAL block);
using OwnedPictureBlock = Owned<HGLOBAL, WmfFreePicture>;

OwnedPictureBlock WmfToPictureBlock(const WmfPicture& picture);
std::optional<WmfPicture> WmfFromPictureBlock(HGLOBAL block);

}  // namespace qv
