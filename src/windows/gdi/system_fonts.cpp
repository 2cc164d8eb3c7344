/*
 * Reads the measures and font faces of the screen and the current printer and hands them to the
 * display and font modules. Both face lists come from FntEnumFaces, which sorts the faces, removes
 * doubles and adds the sizes. FntCreateFromSpec works the other way, from a description to a
 * system font; it uses the display's metrics, so DspInit has to come before it.
 */
#include "windows/gdi/system_fonts.h"

#include "engine/core/strings.h"
#include "engine/diagram/drawing/display.h"
#include "windows/gdi/printer.h"

namespace qv {
namespace {

OwnedDC ScreenInformation() {
    return OwnedDC(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
}

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM faces) {
    reinterpret_cast<FntFaceList*>(faces)->push_back(
        {font->lfFaceName, font->lfPitchAndFamily, font->lfCharSet, (type & RASTER_FONTTYPE) == 0});
    // A nonzero result keeps the enumeration going; zero would end it at this face.
    return TRUE;
}

int CALLBACK AddSize(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD, LPARAM sizes) {
    constexpr int32_t kUsualAspect = 300;
    // Stands in when the font names no aspect, since the next line divides by it.
    const int32_t aspect = metrics->tmDigitizedAspectY != 0 ? metrics->tmDigitizedAspectY : kUsualAspect;
    // The height without internal leading is the type size. With a height of 16, a leading of 3
    // and an aspect of 96, that is 13 / 96 inch, or 9.75 points, which is stored as 10.
    const double inches = static_cast<double>(metrics->tmHeight - metrics->tmInternalLeading) / aspect;
    reinterpret_cast<std::set<int32_t>*>(sizes)->insert(GeoRoundFloat(inches * kPointsPerInch));
    return TRUE;
}

std::vector<int32_t> RasterSizes(HDC dc, const FntFaceName& face) {
    // The set puts the sizes in order and keeps one of each, as a size may be reported more than
    // once.
    std::set<int32_t> sizes;
    EnumFontsA(dc, face.c_str(), AddSize, reinterpret_cast<LPARAM>(&sizes));
    return {sizes.begin(), sizes.end()};
}

}  // namespace

bool DspInit() {
    const OwnedDC screen = ScreenInformation();
    if (!screen) return false;
    const auto ask = [&screen](int capability) { return GetDeviceCaps(screen.Get(), capability); };
    DspSetMetrics({.sizeMm = {ask(HORZSIZE), ask(VERTSIZE)},
                   .sizePixels = {ask(HORZRES), ask(VERTRES)},
                   .pixelsPerInchX = static_cast<float>(ask(LOGPIXELSX)),
                   .pixelsPerInchY = static_cast<float>(ask(LOGPIXELSY)),
                   .bitsPerPixel = ask(BITSPIXEL),
                   .planes = ask(PLANES)});
    return true;
}

bool FntStartup() {
    const OwnedDC screen = ScreenInformation();
    if (!screen) return false;
    FntSetScreenFaceList(FntEnumFaces(screen.Get()));
    FntReloadPrinterFaces();
    FntLoadSettings();
    return true;
}

FntFaceList FntEnumFaces(HDC dc) {
    FntFaceList faces;
    // Restricts the font mapper to raster fonts that fit the aspect of this device.
    SetMapperFlags(dc, ASPECT_FILTERING);
    EnumFontsA(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(&faces));
    StrSortByText(faces, [](const FntFaceInfo& info) { return info.face.view(); });
    // Unique removes only neighbours, so the sort by the same name must come first. Doing this
    // before the sizes are read also saves enumerating a raster face twice.
    faces.erase(std::ranges::unique(faces, {}, [](const FntFaceInfo& info) { return info.face.view(); }).begin(),
                faces.end());
    for (FntFaceInfo& info : faces) info.sizes = info.scalable ? FntStandardSizes() : RasterSizes(dc, info.face);
    return faces;
}

void FntReloadPrinterFaces() {
    const std::unique_ptr<PrnContext> printer = PrnCreateDC(PrnUse::Measuring);
    // Without a printer the list is replaced by an empty one, so no faces of a former printer stay
    // behind.
    FntSetPrinterFaceList(printer ? FntEnumFaces(printer->Dc()) : FntFaceList());
}

OwnedFont FntCreateFromSpec(const FntSpec& spec, float zoom) {
    if (spec.face.empty()) return {};
    // Null for a face that is not in the lists. The font is then described with the ANSI character
    // set and default pitch, and the system picks the nearest it has.
    const FntFaceInfo* face = FntFindFace(spec.face);
    LOGFONTA font{.lfHeight = FntZoomedHeight(spec.size, DspGetMetrics().PixelsPerPoint(), zoom),
                  .lfWeight = spec.Shows(FntStyle::Bold) ? FW_BOLD : FW_NORMAL,
                  .lfItalic = spec.Shows(FntStyle::Italic),
                  .lfUnderline = spec.Shows(FntStyle::Underline),
                  .lfStrikeOut = spec.Shows(FntStyle::Strikeout),
                  .lfCharSet = face ? face->charSet : BYTE{ANSI_CHARSET},
                  .lfOutPrecision = OUT_DEVICE_PRECIS,
                  .lfClipPrecision = CLIP_DEFAULT_PRECIS,
                  .lfQuality = PROOF_QUALITY,
                  .lfPitchAndFamily = face ? face->pitchAndFamily : BYTE{DEFAULT_PITCH}};
    // Copies at most 31 characters. The rest of the structure is zero from its initialisation, so
    // the name stays terminated.
    spec.face.view().copy(font.lfFaceName, LF_FACESIZE - 1);
    return OwnedFont(CreateFontIndirectA(&font));
}

}  // namespace qv
