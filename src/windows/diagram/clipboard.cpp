/*
 * Moves diagram symbols to and from the Windows clipboard. Copying empties the clipboard, stores
 * the caller's private bytes in scrambled form if there are any, and then adds a picture of the
 * selection. Pasting tries metafile, bitmap and text in turn and appends the first one that yields
 * a symbol. The helpers that read or write contents expect a ClpSession further up the call chain
 * to have opened the clipboard already.
 */
#include "windows/diagram/clipboard.h"

#include "engine/core/messages.h"
#include "engine/diagram/symbols/arrange.h"
#include "windows/gdi/bitmaps.h"
#include "windows/gdi/metafiles.h"
#include "windows/shell/app_state.h"

namespace qv {

namespace text {
inline constexpr Text kClpCannotCopy{24090, "The selection could not be copied into the Clipboard."};
}  // namespace text

namespace {

constexpr auto kPastedTextAlignment = GdcTextFlags::FromBits(0x211);  // Top left.

// Holds the clipboard open for one scope. After each failed attempt it sleeps 20 ms, so five
// failures block the caller for about 100 ms; users must then test the object, since it may not
// have got the clipboard.
class ClpSession {
public:
    // Programs that watch the clipboard hold it for a moment after each change.
    explicit ClpSession(HWND owner) {
        constexpr int kAttempts = 5;
        constexpr DWORD kPauseMs = 20;
        for (int attempt = 0; attempt < kAttempts && !(open_ = OpenClipboard(owner)); ++attempt) Sleep(kPauseMs);
    }
    ~ClpSession() {
        if (open_) CloseClipboard();
    }
    ClpSession(const ClpSession&) = delete;
    ClpSession& operator=(const ClpSession&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// The copy into a std::string supplies the terminating zero that a string_view need not have.
// Registering a name again returns the same number, so nothing has to be remembered between calls.
UINT FormatNamed(std::string_view name) {
    return RegisterClipboardFormatA(std::string(name).c_str());
}

bool AsksForOtherFormat() {
    return AppIsShiftDown() && AppIsCtrlDown();
}

// Once SetClipboardData succeeds, the system owns the handle and the owner must let go of it; on
// failure the owner keeps it.
template <typename Owner>
bool ClpSetData(UINT format, Owner data) {
    if (!data || !SetClipboardData(format, data.Get())) return false;
    data.Release();
    return true;
}

// The clipboard requires a movable block, and it is unlocked before it is handed over. A failed
// allocation or lock gives an empty owner, which ClpSetData turns into false.
OwnedGlobal ToBlock(std::string_view bytes) {
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    auto* start = static_cast<char*>(GlobalLock(block.Get()));
    if (!start) return {};
    std::ranges::copy(bytes, start);
    GlobalUnlock(block.Get());
    return block;
}

// The block stays the clipboard's property, so its bytes are copied out. GlobalSize may exceed the
// size once asked for, hence the possible surplus at the end.
std::optional<std::string> ClpGetData(UINT format) {
    const HANDLE block = GetClipboardData(format);
    const auto* start = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!start) return std::nullopt;
    std::string bytes(start, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The bitmap alone decides the result; a palette that cannot be stored is ignored.
bool PutBitmap(const BmpDib& dib) {
    OwnedPalette palette = BmpCreateDibPalette(dib);
    if (!ClpSetData(CF_BITMAP, BmpDibToBitmap(dib, palette.Get()))) return false;
    ClpSetData(CF_PALETTE, std::move(palette));
    return true;
}

bool ClpCopyPicture(const GedDocument& document) {
    if (const auto* bitmap = SymCast<SymBitmap>(GrpGetSingleSelected(document.graph))) return PutBitmap(bitmap->bitmap);
    const std::optional<WmfPicture> picture = GrpMakePicture(document.view, document.graph, GrpScope::Selected);
    return picture && ClpSetData(CF_METAFILEPICT, WmfToPictureBlock(*picture));
}

bool Put(GedWindow& window, const std::optional<ClpPrivateData>& data) {
    const WaitCursor wait;
    const ClpSession clipboard(window.Window());
    if (!clipboard || !EmptyClipboard()) return false;
    if (data && !ClpSetData(FormatNamed(data->format), ToBlock(ClpScramble(data->bytes)))) return false;
    // The picture is always attempted, but once private data has been stored its failure no longer
    // counts.
    return ClpCopyPicture(window.Document()) || data;
}

GeoRect Centred(const GrvView& view, GeoSize size) {
    return GeoRectCenterOn({0, 0, size.width, size.height}, GrvCentre(view));
}

std::unique_ptr<SymSymbol> TakeMetafile(GrvView& view) {
    const HANDLE block = GetClipboardData(CF_METAFILEPICT);
    const std::optional<WmfPicture> picture = block ? WmfFromPictureBlock(block) : std::nullopt;
    return picture ? std::make_unique<SymMetafile>(Centred(view, WmfNaturalSize(*picture)), *picture) : nullptr;
}

std::unique_ptr<SymSymbol> TakeBitmap(GrvView& view) {
    std::optional<BmpDib> dib = BmpDib::FromPacked(ClpGetData(CF_DIB).value_or(""));
    // CF_BITMAP is only asked for when no usable DIB was found; it needs the separate palette to
    // get its colours.
    if (const auto bitmap = static_cast<HBITMAP>(dib ? nullptr : GetClipboardData(CF_BITMAP))) {
        dib = BmpBitmapToDib(bitmap, static_cast<HPALETTE>(GetClipboardData(CF_PALETTE)));
    }
    if (!dib) return nullptr;
    return std::make_unique<SymBitmap>(Centred(view, GeoTransformSize(dib->Size(), view.deviceToLogical)), *dib);
}

std::unique_ptr<SymSymbol> TakeText(GrvView& view) {
    const std::string block = ClpGetData(CF_TEXT).value_or("");
    // Text ends at the first zero: a block "abc\0xy" gives "abc". Without a zero, find returns
    // npos and the whole block is taken.
    const std::string text = block.substr(0, block.find('\0'));
    if (text.empty()) return nullptr;
    const FntFont& font = FntGetDefaultTextFont();
    const GeoRect place = GedFitRectToText(view, text, font, GeoRectNormalize(view.visibleArea));
    return std::make_unique<SymText>(place, text, font, kPastedTextAlignment);
}

std::unique_ptr<SymSymbol> TakeSymbol(HWND owner, GrvView& view) {
    const ClpSession clipboard(owner);
    if (!clipboard) return nullptr;
    std::array takers{TakeMetafile, TakeBitmap, TakeText};
    // The order metafile, bitmap, text becomes bitmap, text, metafile, so the metafile is still
    // the last resort.
    if (AsksForOtherFormat()) std::ranges::rotate(takers, takers.begin() + 1);
    for (const auto take : takers) {
        if (std::unique_ptr<SymSymbol> symbol = take(view)) return symbol;
    }
    return nullptr;
}

}  // namespace

bool ClpCopySelection(GedWindow& window, const std::optional<ClpPrivateData>& data, bool cut) {
    if (!GedHasSelection(window)) return false;
    if (!Put(window, data)) {
        MsgError(text::kClpCannotCopy);
        return false;
    }
    // Deletion comes only after the copy has succeeded. Its result is not used, so true means that
    // the copy was made, not that the symbols are gone.
    if (cut) GedDeleteSelection(window, true);
    return true;
}

bool ClpHasPrivateData(std::string_view format) {
    return !AsksForOtherFormat() && IsClipboardFormatAvailable(FormatNamed(format));
}

std::optional<std::string> ClpGetPrivateData(HWND owner, std::string_view format) {
    const ClpSession clipboard(owner);
    std::optional<std::string> bytes = clipboard ? ClpGetData(FormatNamed(format)) : std::nullopt;
    return bytes ? std::optional(ClpScramble(std::move(*bytes))) : std::nullopt;
}

bool ClpHasPicture() {
    return std::ranges::any_of(std::array{CF_METAFILEPICT, CF_DIB, CF_BITMAP, CF_TEXT}, IsClipboardFormatAvailable);
}

bool ClpPastePicture(GedWindow& window) {
    const WaitCursor wait;
    GedDocument& document = window.Document();
    GedUndoClearAll(document);
    std::unique_ptr<SymSymbol> symbol = TakeSymbol(window.Window(), document.view);
    if (!symbol) return false;
    // The old selection is dropped only once there is a symbol to replace it.
    GedDeselectAll(document);
    SymSelect(GrpAppendChild(document.graph, std::move(symbol)));
    return true;
}

std::string ClpScramble(std::string bytes) {
    constexpr std::string_view kPhrase = "A diagram and its objects";
    constexpr int kMask = 0xA5;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The key depends only on the position and starts again after the 25 characters of the
        // phrase, so surplus bytes at the end do not disturb those before them. A zero at index 0
        // becomes 0x41 ^ 0xA5 = 0xE4, and a second pass makes it zero again.
        bytes[i] = static_cast<char>(bytes[i] ^ kPhrase[i % kPhrase.size()] ^ kMask);
    }
    return bytes;
}

}  // namespace qv
