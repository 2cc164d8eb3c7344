/*
 * Loads bitmap resources, draws bitmaps, and converts them and their palettes to and from DIBs.
 * New GDI handles come back in owners, while handles passed in stay with the caller. A DIB travels
 * as one packed block of header, colour table and pixels, which is why the conversions work with
 * offsets into a string. Both conversions borrow the screen's device context and select the
 * caller's palette into it for as long as the call lasts.
 */
#include "windows/gdi/bitmaps.h"

#include <bit>

#include "engine/core/strings.h"

namespace qv {
namespace {

// Keeps a palette, when there is one, selected and realised for the length of a scope.
class [[nodiscard]] SelectedPalette {
public:
    // With no palette, or when selecting fails, previous_ stays null and the destructor leaves the
    // device context alone. Otherwise the palette has to be realised before its colours reach the
    // device.
    SelectedPalette(HDC dc, HPALETTE palette)
        : dc_(dc), previous_(palette ? SelectPalette(dc, palette, FALSE) : nullptr) {
        if (previous_) RealizePalette(dc);
    }
    ~SelectedPalette() {
        if (previous_) SelectPalette(dc_, previous_, FALSE);
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    HDC dc_;
    HPALETTE previous_;
};

// The description starts zeroed, so a handle that GetObjectA rejects reads as a bitmap of 0 by 0.
BITMAP Describe(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    return description;
}

// Builds a LOGPALETTE in place by putting its version and count in front of the entries. No
// entries give a null palette.
OwnedPalette MakePalette(std::vector<PALETTEENTRY> entries) {
    constexpr WORD kPaletteVersion = 0x300;
    if (entries.empty()) return {};
    for (PALETTEENTRY& entry : entries) entry.peFlags = 0;
    // The head of a LOGPALETTE takes the room of one entry.
    const std::array<WORD, 2> head{kPaletteVersion, static_cast<WORD>(entries.size())};
    // The count was taken before this insertion: 256 colours make a vector of 257 elements whose
    // head still says 256.
    entries.insert(entries.begin(), std::bit_cast<PALETTEENTRY>(head));
    return OwnedPalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(entries.data())));
}

// Describes an uncompressed DIB that can hold the bitmap. Depths are rounded up to 1, 4 or 8, and
// anything deeper becomes 24, so a 32-bit bitmap is described with 24.
BITMAPINFOHEADER BmpInitDibHeader(const BITMAP& bitmap) {
    const int depth = bitmap.bmPlanes * bitmap.bmBitsPixel;
    const WORD bits = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 is 8, and
    // 8 * 4 gives 32 bytes.
    const DWORD rowSize = (static_cast<DWORD>(bitmap.bmWidth) * bits + 31) / 32 * 4;
    return {sizeof(BITMAPINFOHEADER), bitmap.bmWidth, bitmap.bmHeight, 1, bits, BI_RGB, rowSize * bitmap.bmHeight};
}

}  // namespace

BmpShared BmpLoadCached(std::string_view name) {
    // Weak references let a bitmap go with its last holder. The map has no lock, so calls must not
    // overlap on several threads.
    static std::map<std::string, std::weak_ptr<const OwnedBitmap>> cache;
    const std::string key(name);
    // A new name gets an empty entry here, which locks to null just as an expired one does, and
    // both lead to a load.
    if (BmpShared held = cache[key].lock()) return held;

    // Only the first character decides between a number and a name.
    const bool numbered = !key.empty() && key.front() >= '0' && key.front() <= '9';
    OwnedBitmap bitmap(
        LoadBitmapA(GetModuleHandleA(nullptr), numbered ? MAKEINTRESOURCEA(StrToInt(key)) : key.c_str()));
    if (!bitmap) return nullptr;
    BmpShared loaded = std::make_shared<const OwnedBitmap>(std::move(bitmap));
    cache[key] = loaded;
    return loaded;
}

BmpShared BmpLoadCachedById(int32_t id) {
    // Going through the text form lets both functions share one cache.
    return BmpLoadCached(StrFromLong(id));
}

GeoSize BmpSize(HBITMAP bitmap) {
    const BITMAP description = Describe(bitmap);
    return {description.bmWidth, description.bmHeight};
}

void BmpDrawBitmap(HDC dc, HBITMAP bitmap, const RECT& destination, GdcFit fit, const RECT* clip, HPALETTE palette) {
    const OwnedDC source(CreateCompatibleDC(dc));
    if (!source || !bitmap) return;
    // The guards end in reverse order: the bitmap leaves the source first, and the source itself
    // is deleted last, when nothing of ours is selected in it.
    const SavedDC saved(dc);
    const SelectedPalette sourcePalette(source.Get(), palette);
    const SelectedPalette targetPalette(dc, palette);
    const SelectedObject selected(source.Get(), bitmap);

    const BITMAP image = Describe(bitmap);
    GeoRect place = ToGeoRect(destination);
    // Centring clips to the limit, so an image larger than the place cannot spill over. Any other
    // fit stretches the image over the destination and does not read clip.
    if (fit == GdcFit::Center) {
        const RECT& limit = clip ? *clip : destination;
        IntersectClipRect(dc, limit.left, limit.top, limit.right, limit.bottom);
        place = GdcCenterImage({image.bmWidth, image.bmHeight}, place);
    }
    // When a monochrome image shrinks, BLACKONWHITE keeps thin black lines that COLORONCOLOR would
    // drop.
    SetStretchBltMode(dc, image.bmPlanes * image.bmBitsPixel == 1 ? BLACKONWHITE : COLORONCOLOR);
    StretchBlt(dc, place.x1, place.y1, place.x2 - place.x1, place.y2 - place.y1, source.Get(), 0, 0, image.bmWidth,
               image.bmHeight, SRCCOPY);
}

OwnedBitmap BmpCopyBitmap(HBITMAP bitmap) {
    return OwnedBitmap(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)));
}

OwnedPalette BmpCreateDibPalette(const BmpDib& dib) {
    std::vector<PALETTEENTRY> entries;
    entries.reserve(dib.NumColors());
    for (int32_t i = 0; i < dib.NumColors(); ++i) {
        // A COLORREF holds red, green and blue in the same byte order as a PALETTEENTRY. Its top
        // byte lands in peFlags, which MakePalette clears.
        entries.push_back(std::bit_cast<PALETTEENTRY>(ColToColorRef(dib.ColorAt(i))));
    }
    return MakePalette(std::move(entries));
}

OwnedPalette ColCopyPalette(HPALETTE palette) {
    // Without a buffer the call returns the number of entries, which sizes the vector for the
    // second call.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    return MakePalette(std::move(entries));
}

OwnedBitmap BmpDibToBitmap(const BmpDib& dib, HPALETTE palette) {
    const WindowDC screen;
    const SelectedPalette selected(screen.Get(), palette);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.Packed().data());
    return OwnedBitmap(
        CreateDIBitmap(screen.Get(), &info->bmiHeader, CBM_INIT, dib.Bits().data(), info, DIB_RGB_COLORS));
}

std::optional<BmpDib> BmpBitmapToDib(HBITMAP bitmap, HPALETTE palette) {
    const BITMAPINFOHEADER header = BmpInitDibHeader(Describe(bitmap));
    // An 8-bit bitmap has 256 colours, so its pixels start at 40 + 256 * 4 = 1064; a 24-bit one
    // has no table and they start at 40.
    const std::size_t colors = header.biBitCount <= 8 ? std::size_t{1} << header.biBitCount : 0;
    const std::size_t bitsOffset = sizeof header + colors * sizeof(RGBQUAD);
    std::string packed(std::max<std::size_t>(bitsOffset + header.biSizeImage, sizeof(BITMAPINFO)), '\0');
    std::memcpy(packed.data(), &header, sizeof header);

    const WindowDC screen;
    const SelectedPalette selected(screen.Get(), palette);
    // GetDIBits writes the colour table behind the header as well as the pixels. The bitmap must
    // not be selected into a device context meanwhile.
    const int rows = GetDIBits(screen.Get(), bitmap, 0, header.biHeight, packed.data() + bitsOffset,
                               reinterpret_cast<BITMAPINFO*>(packed.data()), DIB_RGB_COLORS);
    return rows > 0 ? BmpDib::FromPacked(packed) : std::nullopt;
}

}  // namespace qv
