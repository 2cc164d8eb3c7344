/*
 * Turns pictures into system metafiles and back, and places them in a rectangle. On a device the
 * picture is simply played into a viewport of that size; in a recording it is replayed record by
 * record, with its window records rewritten. WmfCreateMetafile and WmfMetafileBits convert between
 * bytes and handles, and the functions for METAFILEPICT blocks build on them. Such a block owns
 * the metafile whose handle it holds.
 */
#include "windows/gdi/metafiles.h"

#include "engine/core/strings.h"
#include "engine/diagram/drawing/little_endian.h"

namespace qv {
namespace {

// The name may also be a number made by MAKEINTRESOURCEA. Resource memory belongs to the module,
// so nothing is freed here.
std::optional<WmfPicture> LoadPicture(const char* name) {
    const HRSRC resource = FindResourceA(nullptr, name, "METAFILE");
    const void* bytes = resource ? LockResource(LoadResource(nullptr, resource)) : nullptr;
    if (!bytes) return std::nullopt;
    return WmfParsePlaceable({static_cast<const char*>(bytes), SizeofResource(nullptr, resource)});
}

// Returns a copy, so the block is unlocked again before the caller looks at it. The metafile
// handle in the copy still belongs to the block. A null or too small block gives nothing.
std::optional<METAFILEPICT> ReadBlock(HGLOBAL block) {
    const void* bytes = block && GlobalSize(block) >= sizeof(METAFILEPICT) ? GlobalLock(block) : nullptr;
    if (!bytes) return std::nullopt;
    const METAFILEPICT record = *static_cast<const METAFILEPICT*>(bytes);
    GlobalUnlock(block);
    return record;
}

// The viewport of a recording belongs to whoever plays it, at a size we cannot know. So a picture inside it is placed
// by widening the picture's own window until the whole frame fits in.
struct Embedding {
    GeoRect frame;
    GeoRect rect;
    // The window that the picture last asked for, in its own units.
    GeoPoint origin;
    GeoPoint extent;

    void SetWindow(HDC recording) const {
        const GeoSize size{GeoRectWidth(rect), GeoRectHeight(rect)};
        SetWindowExtEx(recording, extent.x, extent.y, nullptr);
        // With a frame 1000 wide, a rectangle 200 wide and an extent of 50, the window grows to 50
        // * 1000 / 200 = 250. The picture's 50 units then cover a fifth of the frame, which is the
        // 200 wanted.
        ScaleWindowExtEx(recording, GeoRectWidth(frame), size.width, GeoRectHeight(frame), size.height, nullptr);
        SetWindowOrgEx(recording, origin.x, origin.y, nullptr);
        const GeoPoint gap = GeoRectFirstCorner(frame) - GeoRectFirstCorner(rect);
        // Moves the picture from the frame's corner to its place. If that rectangle starts 400 to
        // the right, the gap is -400 and the shift -400 * 50 / 200 = -100, which puts the
        // picture's origin 100 / 250 of the way across, at 400.
        GeoPoint shift{MulDiv(gap.x, extent.x, size.width), MulDiv(gap.y, extent.y, size.height)};
        while (shift != GeoPoint{}) {  // A record holds 16 bits.
            // A shift of 40000 takes two records, of 32767 and 7233.
            const GeoPoint step{std::clamp(shift.x, -INT16_MAX, INT16_MAX), std::clamp(shift.y, -INT16_MAX, INT16_MAX)};
            OffsetWindowOrgEx(recording, step.x, step.y, nullptr);
            shift = shift - step;
        }
    }
};

// Copies one record of the picture into the recording. Window origins and extents are remembered
// and replaced by the widened window, and changes of the mapping mode are dropped, as they would
// undo the placing.
int CALLBACK EmbedRecord(HDC recording, HANDLETABLE* objects, METARECORD* record, int objectCount, LPARAM data) {
    // These records store y before x.
    constexpr std::size_t kYAt = offsetof(METARECORD, rdParm);
    constexpr std::size_t kXAt = kYAt + sizeof(WORD);
    Embedding& embedding = *reinterpret_cast<Embedding*>(data);
    // Records are aligned to words only, so they are read as bytes.
    const auto* start = reinterpret_cast<const char*>(record);
    // The size field counts words and includes the record's head, so a window record of 5 words is
    // 10 bytes, with x at byte 8.
    const std::string_view bytes(start, ReadLittleEndian<uint32_t>({start, sizeof(DWORD)}, 0) * sizeof(WORD));
    const auto function = ReadLittleEndian<uint16_t>(bytes, offsetof(METARECORD, rdFunction));
    if ((function == META_SETWINDOWORG || function == META_SETWINDOWEXT) && bytes.size() > kXAt) {
        const GeoPoint point{ReadLittleEndian<int16_t>(bytes, kXAt), ReadLittleEndian<int16_t>(bytes, kYAt)};
        (function == META_SETWINDOWORG ? embedding.origin : embedding.extent) = point;
        embedding.SetWindow(recording);
    } else if (function != META_SETMAPMODE) {
        PlayMetaFileRecord(recording, objects, record, objectCount);
    }
    // Zero would stop the enumeration.
    return TRUE;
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
    // Viewport origins are in device units and take no account of the current mapping, so the
    // place of logical zero is added by hand. This has to be read before the mapping changes
    // below.
    LPtoDP(dc, &shift, 1);
    const GeoRect place = GeoRectOffset(GeoRectNormalize(rect), shift.x, shift.y);

    const SavedDC saved(dc);
    // The mode comes first, because the viewport extents are ignored in the fixed modes. This one
    // lets width and height scale separately.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, place.x1, place.y1, nullptr);
    SetViewportExtEx(dc, GeoRectWidth(place), GeoRectHeight(place), nullptr);
    PlayMetaFile(dc, metafile.Get());
}

void WmfEmbedInRect(HDC recording, const GeoRect& frame, const WmfPicture& picture, const GeoRect& rect) {
    // Puts the frame's own window back afterwards, so that later primitives in the recording land
    // where they should.
    const SavedDC saved(recording);
    Embedding embedding{frame, rect, {}, {GeoRectWidth(rect), GeoRectHeight(rect)}};
    // Until the picture sets a window itself, one of its units counts as one unit of the
    // rectangle.
    embedding.SetWindow(recording);
    // The temporary metafile lives until the end of this statement, and so through the whole
    // enumeration.
    EnumMetaFile(recording, WmfCreateMetafile(picture).Get(), EmbedRecord, reinterpret_cast<LPARAM>(&embedding));
}

OwnedMetafile WmfCreateMetafile(const WmfPicture& picture) {
    const ByteSpan bits = StrAsBytes(picture.Bits());
    return OwnedMetafile(SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data()));
}

std::string WmfMetafileBits(HMETAFILE metafile) {
    // The first call only asks for the size. If the second fails it returns 0, and the result is
    // empty. The metafile stays with the caller.
    std::string bits(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    bits.resize(GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data()));
    return bits;
}

void WmfFreePicture(HGLOBAL block) {
    // GlobalFree knows nothing of the handle inside, so the metafile must be deleted first.
    if (const std::optional<METAFILEPICT> record = ReadBlock(block)) DeleteMetaFile(record->hMF);
    GlobalFree(block);
}

OwnedPictureBlock WmfToPictureBlock(const WmfPicture& picture) {
    OwnedMetafile metafile = WmfCreateMetafile(picture);
    OwnedGlobal block(GlobalAlloc(GHND, sizeof(METAFILEPICT)));
    // If any step fails, the two owners still hold their handles and free them. Once the record is
    // written, the block owns the metafile.
    auto* record = metafile && block ? static_cast<METAFILEPICT*>(GlobalLock(block.Get())) : nullptr;
    if (!record) return {};
    *record = {MM_ANISOTROPIC, picture.Extent().width, picture.Extent().height, metafile.Release()};
    GlobalUnlock(block.Get());
    return OwnedPictureBlock(block.Release());
}

std::optional<WmfPicture> WmfFromPictureBlock(HGLOBAL block) {
    const std::optional<METAFILEPICT> record = ReadBlock(block);
    if (!record) return std::nullopt;
    // The bits are copied and the block keeps its metafile. Extents may be negative when they give
    // only proportions, so -400 is read as 400.
    return WmfPicture::FromBits(WmfMetafileBits(record->hMF), {GeoAbs(record->xExt), GeoAbs(record->yExt)});
}

}  // namespace qv
