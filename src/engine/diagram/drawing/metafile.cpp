/*
 * Checks Windows metafiles before a WmfPicture is made of them, reads and writes them with a
 * placeable header, and works out their sizes. Bits read from a placeable file go on to FromBits,
 * which walks the records up to the end record, cuts what follows and corrects the size in the
 * header. Extents are converted to and from placeable units, pixels and logical units by way of a
 * fixed 2540 to the inch.
 */
#include "engine/core/files.h"
#include "engine/diagram/drawing/display.h"
#include "engine/diagram/drawing/little_endian.h"
#include "engine/diagram/drawing/picture.h"

namespace qv {
namespace {

// One extent unit is a hundredth of a millimetre, as an inch is 25.4 mm.
constexpr int32_t kExtentPerInch = 2540;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kLeftAt = 6;
constexpr std::size_t kTopAt = 8;
constexpr std::size_t kRightAt = 10;
constexpr std::size_t kBottomAt = 12;
constexpr std::size_t kInchAt = 14;
constexpr int32_t kPlaceableUnitsPerInch = 720;

// A standard metafile is a header and records, each of which starts with its size in words and its function.
constexpr std::size_t kWordSize = 2;
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kHeaderWordsAt = 2;
constexpr std::size_t kFileWordsAt = 6;
constexpr std::size_t kFunctionAt = 4;
constexpr std::size_t kRecordHeadSize = 6;

enum class Function : uint16_t {
    End = 0x0000,
    CreatePalette = 0x00F7,
    DibCreatePatternBrush = 0x0142,
    Polygon = 0x0324,
    Polyline = 0x0325,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

// The parameters of a record, as words. One that is not there reads as 0, so any size worked out from it fails.
class Parameters {
public:
    explicit Parameters(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Count() const { return bytes_.size() / kWordSize; }
    std::size_t operator[](std::size_t index) const {
        return index < Count() ? ReadLittleEndian<uint16_t>(bytes_, index * kWordSize) : 0;
    }
    bool HasDibAt(std::size_t index) const {
        // The index is tested first because substr throws past the end.
        return index < Count() && BmpDib::FromPacked(bytes_.substr(index * kWordSize)).has_value();
    }

private:
    std::string_view bytes_;
};

// The record holds a polygon count, a point count for each polygon, then two words a point:
// polygons of 3 and 4 points need 1 + 2 + 6 + 8 = 17 words. The loop stops once the record is
// exceeded, so a huge count costs no long run.
std::size_t PolyPolygonWords(const Parameters& words) {
    std::size_t needed = 1 + words[0];
    for (std::size_t i = 1; i <= words[0] && needed <= words.Count(); ++i) needed += 2 * words[i];
    return needed;
}

// The system believes the counts inside a record, so they must stay within it.
bool HoldsWhatItCounts(Function function, const Parameters& words) {
    constexpr std::size_t kOpaqueOrClipped = 0x0006;
    constexpr std::size_t kRgbColors = 0;
    const std::size_t count = words.Count();
    // The high byte of these functions is a number of parameter words: 9 for DibBitBlt (0x0940)
    // and 11 for DibStretchBlt (0x0B41). Exactly that many means the form without a bitmap.
    const std::size_t countWithoutBitmap = static_cast<uint16_t>(function) >> 8;
    switch (function) {
        case Function::Polygon:
        case Function::Polyline: return 1 + 2 * words[0] <= count;
        case Function::PolyPolygon: return PolyPolygonWords(words) <= count;
        case Function::CreatePalette: return 2 + 2 * words[1] <= count;
        // Characters are packed two to a word and rounded up: 5 of them need 3 + 3 = 6 words.
        case Function::TextOut: return 3 + (words[0] + 1) / 2 <= count;
        // Either option bit adds a rectangle of four words: 5 characters need 4 + 3 = 7 words
        // without it and 11 with it.
        case Function::ExtTextOut: return (words[3] & kOpaqueOrClipped ? 8 : 4) + (words[2] + 1) / 2 <= count;
        case Function::DibCreatePatternBrush: return words[1] != kRgbColors || words.HasDibAt(2);
        case Function::DibBitBlt: return count == countWithoutBitmap || words.HasDibAt(8);
        case Function::DibStretchBlt: return count == countWithoutBitmap || words.HasDibAt(10);
        case Function::StretchDib: return words[2] != kRgbColors || words.HasDibAt(11);
        default: return true;
    }
}

// The length of the metafile up to and with its end record; nothing when it is damaged.
std::optional<std::size_t> SoundLength(std::string_view bits) {
    if (bits.size() < kHeaderSize || ReadLittleEndian<uint16_t>(bits, kHeaderWordsAt) != kHeaderSize / kWordSize) {
        return std::nullopt;
    }
    // The position never passes the end, as each record is held to what remains, so the
    // subtraction cannot wrap. Running out of bytes before an end record means damage.
    for (std::size_t at = kHeaderSize; bits.size() - at >= kRecordHeadSize;) {
        const auto function = static_cast<Function>(ReadLittleEndian<uint16_t>(bits, at + kFunctionAt));
        const std::size_t words = ReadLittleEndian<uint32_t>(bits, at);
        // Three words are the record head itself; a size of 0 would leave the walk standing still,
        // and any size below three would make the substr of the parameters throw.
        if (words < kRecordHeadSize / kWordSize || words > (bits.size() - at) / kWordSize) break;
        const std::string_view record = bits.substr(at, words * kWordSize);
        if (!HoldsWhatItCounts(function, Parameters(record.substr(kRecordHeadSize)))) break;
        at += record.size();
        if (function == Function::End) return at;
    }
    return std::nullopt;
}

int32_t Rescale(int32_t length, double to, double from) {
    return GeoTruncate(length * to / from + 0.5);
}

// One factor for both sides keeps the proportions: 64000 by 16000 becomes 32000 by 8000.
GeoSize ReducedExtent(GeoSize extent) {
    constexpr int32_t kLargestExtent = 32000;
    const int32_t longest = std::max(extent.width, extent.height);
    if (longest <= kLargestExtent) return extent;
    const double factor = static_cast<float>(kLargestExtent) / static_cast<float>(longest);
    return {GeoTruncate(extent.width * factor), GeoTruncate(extent.height * factor)};
}

}  // namespace

WmfPicture::WmfPicture(std::string_view bits, GeoSize extent)
    : bits_(std::make_shared<const std::string>(bits)), extent_(extent) {}

std::optional<WmfPicture> WmfPicture::FromBits(std::string_view bits, GeoSize extent) {
    const std::optional<std::size_t> length = SoundLength(bits);
    if (!length) return std::nullopt;
    // Writers often get the size in the header wrong, and the system plays as far as it says.
    std::string sound(bits.substr(0, kFileWordsAt));
    // The size is in words: 24 bytes, the shortest metafile that passes, are written as 12.
    AppendLittleEndian(sound, static_cast<uint32_t>(*length / kWordSize));
    // By now sound holds 10 bytes, so copying resumes behind the replaced size and stops after the
    // end record.
    sound += bits.substr(sound.size(), *length - sound.size());
    return WmfPicture(sound, extent);
}

std::optional<WmfPicture> WmfParsePlaceable(std::string_view bytes) {
    if (bytes.size() < kPlaceableHeaderSize || ReadLittleEndian<uint32_t>(bytes, 0) != kPlaceableKey)
        return std::nullopt;
    const int32_t inch = ReadLittleEndian<uint16_t>(bytes, kInchAt);
    if (inch == 0) return std::nullopt;
    const auto extent = [&](std::size_t from, std::size_t to) {
        // The edges are signed, so a mirrored box gives a negative extent. A width of 1440 units
        // at 1440 to the inch becomes 2540.
        return (ReadLittleEndian<int16_t>(bytes, to) - ReadLittleEndian<int16_t>(bytes, from)) * kExtentPerInch / inch;
    };
    return WmfPicture::FromBits(bytes.substr(kPlaceableHeaderSize),
                                {extent(kLeftAt, kRightAt), extent(kTopAt, kBottomAt)});
}

std::string WmfPlaceableBytes(const WmfPicture& picture) {
    // The header has 16 bits for an edge, which at 720 units to the inch reaches about 45 inches.
    const auto edge = [](int32_t extent) {
        return std::clamp<int32_t>(Rescale(extent, kPlaceableUnitsPerInch, kExtentPerInch), INT16_MIN, INT16_MAX);
    };
    // Ten words: the key with its low half first, a zero, the box from 0, 0 to the extent, the
    // units per inch and two zeros. The checksum is the eleventh, which makes 22 bytes.
    const int32_t words[] = {
        kPlaceableKey & 0xFFFF,        kPlaceableKey >> 16,    0, 0, 0, edge(picture.Extent().width),
        edge(picture.Extent().height), kPlaceableUnitsPerInch, 0, 0};
    std::string bytes;
    int32_t checksum = 0;
    for (const int32_t word : words) {
        AppendLittleEndian(bytes, static_cast<uint16_t>(word));
        checksum ^= word;
    }
    AppendLittleEndian(bytes, static_cast<uint16_t>(checksum));
    return bytes.append(picture.Bits());
}

std::optional<WmfPicture> WmfReadPlaceableFile(std::string_view path) {
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : FilLoadFile(path);
    return bytes ? WmfParsePlaceable(*bytes) : std::nullopt;
}

bool WmfWritePlaceableFile(const WmfPicture& picture, std::string_view path) {
    return !path.empty() && FilSaveFile(path, WmfPlaceableBytes(picture));
}

GeoSize WmfNaturalSize(const WmfPicture& picture) {
    // A mirrored picture has a negative extent, but its natural size is positive.
    const auto units = [](int32_t extent) { return Rescale(GeoAbs(extent), kUnitsPerInch, kExtentPerInch); };
    return {units(picture.Extent().width), units(picture.Extent().height)};
}

GeoSize WmfExtentFromRect(const GeoRect& logical) {
    return ReducedExtent({Rescale(GeoRectWidth(logical), kExtentPerInch, kUnitsPerInch),
                          Rescale(GeoRectHeight(logical), kExtentPerInch, kUnitsPerInch)});
}

// Depends on the current screen metrics: at 96 pixels per inch, 192 by 96 pixels become 5080 by
// 2540.
GeoSize WmfExtentFromDeviceRect(const GeoRect& screenPixels) {
    return ReducedExtent({Rescale(GeoRectWidth(screenPixels), kExtentPerInch, DspGetMetrics().pixelsPerInchX),
                          Rescale(GeoRectHeight(screenPixels), kExtentPerInch, DspGetMetrics().pixelsPerInchY)});
}

}  // namespace qv
