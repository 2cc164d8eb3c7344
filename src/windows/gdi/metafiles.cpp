#include "windows/gdi/metafiles.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

std::optional<WmfPicture> LoadPicture(const char* name) {
    const HRSRC resource = FindResourceA(nullptr, name, "METAFILE");
    const void* bytes = resource ? LockResource(LoadResource(nullptr, resource)) : nullptr;
    if (!bytes) return std::nullopt;
    return WmfParsePlaceable({static_cast<const char*>(bytes), SizeofResource(nullptr, resource)});
}

std::optional<METAFILEPICT> ReadBlock(HGLOBAL block) {
    const void* bytes = block && GlobalSize(block) >= sizeof(METAFILEPICT) ? GlobalLock(block) : nullptr;
    if (!bytes) return std::nullopt;
    const METAFILEPICT record = *static_cast<const METAFILEPICT*>(bytes);
    GlobalUnlock(block);
    return record;
}

}  // namespace

std::optional<WmfPicture> WmfLoadResource(std::string_view name) {
    return LoadPicture(std::string(name).c_str());
}

std::optional<WmfPicture> WmfLoadResourceById(int32_t id) {
    return LoadPicture(MAKEINTRESOURCEA(id));
}

// The metafile itself sets the window that it draws in.
void WmfPlayInRect(HDC dc, const WmfPicture& picture, const GeoRect& rect) {
    const OwnedMetafile metafile = WmfCreateMetafile(picture);
    if (!metafile) return;
    // An off-screen buffer is shifted under the area that it stands for.
    POINT shift{};
    if (GetObjectType(dc) != OBJ_METADC) LPtoDP(dc, &shift, 1);
    const GeoRect place = GeoRectOffset(GeoRectNormalize(rect), shift.x, shift.y);

    const SavedDC saved(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, place.x1, place.y1, nullptr);
    SetViewportExtEx(dc, GeoRectWidth(place), GeoRectHeight(place), nullptr);
    PlayMetaFile(dc, metafile.Get());
}

OwnedMetafile WmfCreateMetafile(const WmfPicture& picture) {
    const ByteSpan bits = StrAsBytes(picture.Bits());
    return OwnedMetafile(SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data()));
}

std::string WmfMetafileBits(HMETAFILE metafile) {
    std::string bits(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    bits.resize(GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data()));
    return bits;
}

void WmfFreePicture(HGLOBAL block) {
    if (const std::optional<METAFILEPICT> record = ReadBlock(block)) DeleteMetaFile(record->hMF);
    GlobalFree(block);
}

OwnedPictureBlock WmfToPictureBlock(const WmfPicture& picture) {
    OwnedMetafile metafile = WmfCreateMetafile(picture);
    OwnedGlobal block(GlobalAlloc(GHND, sizeof(METAFILEPICT)));
    auto* record = metafile && block ? static_cast<METAFILEPICT*>(GlobalLock(block.Get())) : nullptr;
    if (!record) return {};
    *record = {MM_ANISOTROPIC, picture.Extent().width, picture.Extent().height, metafile.Release()};
    GlobalUnlock(block.Get());
    return OwnedPictureBlock(block.Release());
}

std::optional<WmfPicture> WmfFromPictureBlock(HGLOBAL block) {
    const std::optional<METAFILEPICT> record = ReadBlock(block);
    if (!record) return std::nullopt;
    return WmfPicture::FromBits(WmfMetafileBits(record->hMF), {GeoAbs(record->xExt), GeoAbs(record->yExt)});
}

}  // namespace qv
