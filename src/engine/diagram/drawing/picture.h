// Metafiles and bitmaps as validated bytes. They cannot be changed, so copies share the bytes and cost nothing; and
// since only the functions here make them, whoever holds one may draw it without reading outside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {

class WmfPicture {
public:
    // From a standard metafile and its size in hundredths of a millimetre.
    static std::optional<WmfPicture> FromBits(std::string_view bits, GeoSize extent);

    std::string_view Bits() const { return *bits_; }
    GeoSize Extent() const { return extent_; }
    bool operator==(const WmfPicture& other) const { return extent_ == other.extent_ && Bits() == other.Bits(); }

private:
    WmfPicture(std::string_view bits, GeoSize extent);

    std::shared_ptr<const std::string> bits_;
    GeoSize extent_;
};

// The placeable form, a 22-byte header and the bits, is that of files, resources and PIC values.
std::optional<WmfPicture> WmfParsePlaceable(std::string_view bytes);
std::string WmfPlaceableBytes(const WmfPicture& picture);
std::optional<WmfPicture> WmfReadPlaceableFile(std::string_view path);
[[nodiscard]] bool WmfWritePlaceableFile(const WmfPicture& picture, std::string_view path);

GeoSize WmfNaturalSize(const WmfPicture& picture);  // In logical units.
GeoSize WmfExtentFromRect(const GeoRect& logical);  // In hundredths of a millimetre, reduced to fit 16 bits.
GeoSize WmfExtentFromDeviceRect(const GeoRect& screenPixels);

// A packed device-independent bitmap: header, colour table, rows.
class BmpDib {
public:
    static std::optional<BmpDib> FromPacked(std::string_view bytes);

    std::string_view Packed() const { return *bytes_; }
    std::string_view Bits() const { return Packed().substr(layout_.bitsOffset); }
    GeoSize Size() const { return layout_.size; }  // In pixels.
    int32_t BitsPerPixel() const { return layout_.bitsPerPixel; }
    int32_t NumColors() const { return layout_.colorCount; }
    Color ColorAt(int32_t index) const;
    bool operator==(const BmpDib& other) const { return Packed() == other.Packed(); }

    struct Layout {
        GeoSize size;
        int32_t bitsPerPixel = 0;
        int32_t colorCount = 0;
        uint32_t colorsOffset = 0;
        uint32_t colorBytes = 0;  // Of one entry.
        uint32_t bitsOffset = 0;
    };

private:
    BmpDib(std::string_view bytes, const Layout& layout);

    std::shared_ptr<const std::string> bytes_;
    Layout layout_;
};

// The file form, a 14-byte header and the packed bitmap, is also that of BMP values.
std::optional<BmpDib> BmpParseFile(std::string_view bytes);
std::string BmpFileBytes(const BmpDib& dib);
std::optional<BmpDib> BmpReadFile(std::string_view path);
[[nodiscard]] bool BmpWriteFile(const BmpDib& dib, std::string_view path);

}  // namespace qv
