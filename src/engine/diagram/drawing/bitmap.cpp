/*
 * Reads and writes device-independent bitmaps, either packed (header, colours, bits) or as a file,
 * which puts 14 bytes in front of the packed form. BmpDib::FromPacked does the checking: it reads
 * the header, rejects unknown formats and excessive sizes, derives where colours and bits lie, and
 * only then copies the bytes. The file functions strip or add the file header around it. Input
 * that fails a check gives an empty optional.
 */
#include "engine/core/files.h"
#include "engine/diagram/drawing/little_endian.h"
#include "engine/diagram/drawing/picture.h"

namespace qv {
namespace {

constexpr std::string_view kFileSignature = "BM";
constexpr uint32_t kFileHeaderSize = 14;

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kLargestHeaderSize = 124;  // The later headers begin as the information header does.
constexpr uint32_t kMasksSize = 12;
// Bounds the colour table to 1024 bytes, which keeps the offsets in LayoutOf small.
constexpr uint32_t kMaxColors = 256;

// The values are those stored in the header, so the order matters.
enum class Compression : uint32_t { None, RunLength8, RunLength4, BitFields };

// One form for both kinds of header; the short one leaves the last three fields at their defaults.
// Width and height have 64 bits so that negating the lowest 32-bit height and multiplying the two
// cannot overflow.
struct Header {
    uint32_t size = 0;
    int64_t width = 0;
    int64_t height = 0;  // Negative when the first row is the upper one.
    int32_t planes = 0;
    int32_t bitsPerPixel = 0;
    Compression compression = Compression::None;
    uint32_t imageSize = 0;
    uint32_t colorsUsed = 0;

    bool IsRunLength() const {
        return compression == Compression::RunLength8 || compression == Compression::RunLength4;
    }
};

std::optional<Header> ReadHeader(std::string_view bytes) {
    if (bytes.size() < kCoreHeaderSize) return std::nullopt;
    const auto word = [bytes](std::size_t at) { return ReadLittleEndian<uint16_t>(bytes, at); };
    const auto number = [bytes](std::size_t at) { return ReadLittleEndian<uint32_t>(bytes, at); };
    const uint32_t size = number(0);
    if (size == kCoreHeaderSize) {
        // The short header has unsigned 16-bit dimensions, so its height is never negative.
        return Header{.size = size, .width = word(4), .height = word(6), .planes = word(8), .bitsPerPixel = word(10)};
    }
    // At least 40 bytes are present after this, which covers the last field read, at offsets 32 to
    // 35.
    if (size < kInfoHeaderSize || size > kLargestHeaderSize || size > bytes.size()) return std::nullopt;
    // The casts to int32_t restore the sign before widening: 0xFFFFFFFF becomes a height of -1.
    // The compression may still be a number outside the enumeration.
    return Header{.size = size,
                  .width = static_cast<int32_t>(number(4)),
                  .height = static_cast<int32_t>(number(8)),
                  .planes = word(12),
                  .bitsPerPixel = word(14),
                  .compression = static_cast<Compression>(number(16)),
                  .imageSize = number(20),
                  .colorsUsed = number(32)};
}

bool HasKnownFormat(const Header& header) {
    const int32_t bits = header.bitsPerPixel;
    switch (header.compression) {
        case Compression::None: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        // Run-length data is accepted only with the lowest row first.
        case Compression::RunLength8: return bits == 8 && header.height > 0;
        case Compression::RunLength4: return bits == 4 && header.height > 0;
        case Compression::BitFields: return bits == 16 || bits == 32;
    }
    // Reached by compression numbers that the enumeration does not name.
    return false;
}

// A few compressed bytes can claim a picture of any size, which the system would then allocate.
bool HasSaneSize(const Header& header) {
    // 268,435,456 pixels; 16384 by 16384 is just accepted.
    constexpr int64_t kMaxPixels = int64_t{1} << 28;
    return header.width > 0 && header.height != 0 && header.width * std::abs(header.height) <= kMaxPixels;
}

// Call after HasSaneSize, which keeps the product within 64 bits. Rows are padded to 4 bytes: 5
// pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16 bytes. The length of run-length data
// cannot be computed from the dimensions, so the header's own figure is used.
int64_t BitsSize(const Header& header) {
    if (header.IsRunLength()) return header.imageSize;
    return (header.width * header.bitsPerPixel + 31) / 32 * 4 * std::abs(header.height);
}

BmpDib::Layout LayoutOf(const Header& header) {
    const uint32_t indexable = header.bitsPerPixel <= 8 ? 1U << header.bitsPerPixel : 0;
    // Zero colours used means a full table: 16 entries for 4 bits, 256 for 8, none above 8.
    const uint32_t colors = header.colorsUsed != 0 ? header.colorsUsed : indexable;
    // Longer headers contain the masks themselves.
    const bool masksFollow = header.compression == Compression::BitFields && header.size == kInfoHeaderSize;
    const uint32_t colorsOffset = header.size + (masksFollow ? kMasksSize : 0);
    const uint32_t colorBytes = header.size == kCoreHeaderSize ? 3 : 4;
    // For a 40-byte header with 8 bits and a full table, colours start at 40 and bits at 40 + 256
    // * 4 = 1064. The size loses the sign of the height; the row order remains only in the packed
    // header.
    return {.size = {GeoClamp(header.width), GeoAbs(header.height)},
            .bitsPerPixel = header.bitsPerPixel,
            .colorCount = static_cast<int32_t>(colors),
            .colorsOffset = colorsOffset,
            .colorBytes = colorBytes,
            .bitsOffset = colorsOffset + colors * colorBytes};
}

}  // namespace

BmpDib::BmpDib(std::string_view bytes, const Layout& layout)
    : bytes_(std::make_shared<const std::string>(bytes)), layout_(layout) {}

std::optional<BmpDib> BmpDib::FromPacked(std::string_view bytes) {
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header || header->planes != 1 || header->colorsUsed > kMaxColors) return std::nullopt;
    if (!HasKnownFormat(*header) || !HasSaneSize(*header)) return std::nullopt;
    const Layout layout = LayoutOf(*header);
    const int64_t bitsSize = BitsSize(*header);
    // Only run-length data without a stated size gives 0. Extra bytes after the bits are accepted.
    if (bitsSize == 0 || layout.bitsOffset + bitsSize > std::ssize(bytes)) return std::nullopt;
    return BmpDib(bytes, layout);
}

// An entry is blue, green, red: the order of our own form.
Color BmpDib::ColorAt(int32_t index) const {
    assert(index >= 0 && index < NumColors());
    // Reads four bytes even where an entry has three, and the mask drops the fourth. After the
    // last such entry that byte is the first of the bits, which FromPacked ensures exist. Bytes 30
    // 20 10 (hexadecimal) give 0x102030.
    return ReadLittleEndian<uint32_t>(Packed(), layout_.colorsOffset + index * layout_.colorBytes) & kWhite;
}

std::optional<BmpDib> BmpParseFile(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize || !bytes.starts_with(kFileSignature)) return std::nullopt;
    // The bits are located from the packed header, not from the offset in the file header.
    return BmpDib::FromPacked(bytes.substr(kFileHeaderSize));
}

std::string BmpFileBytes(const BmpDib& dib) {
    const std::size_t size = kFileHeaderSize + dib.Packed().size();
    std::string bytes(kFileSignature);
    AppendLittleEndian(bytes, static_cast<uint32_t>(size));
    AppendLittleEndian(bytes, uint32_t{0});
    // The offset of the bits, counted back from the end: a packed size of 1128 with 64 bytes of
    // bits gives a file of 1142 bytes and an offset of 1078.
    AppendLittleEndian(bytes, static_cast<uint32_t>(size - dib.Bits().size()));
    return bytes.append(dib.Packed());
}

std::optional<BmpDib> BmpReadFile(std::string_view path) {
    // An empty path gives the same result as a file that cannot be loaded.
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : FilLoadFile(path);
    return bytes ? BmpParseFile(*bytes) : std::nullopt;
}

bool BmpWriteFile(const BmpDib& dib, std::string_view path) {
    return !path.empty() && FilSaveFile(path, BmpFileBytes(dib));
}

}  // namespace qv
