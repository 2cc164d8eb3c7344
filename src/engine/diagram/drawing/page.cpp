/*
 * Holds the one PrnSettings object of the program, works out page metrics from what a driver
 * reports, converts between millimetres, inches and printer dots, and forms the printer texts.
 * PrnMeasurePage only returns its result; the conversions take their page from PrnGetPage by
 * default, so a new page counts there once it is put into the settings. Conversions between
 * millimetres and dots go through inches and the resolution of their axis.
 */
#include "engine/diagram/drawing/page.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/display.h"
#include "engine/diagram/drawing/texts.h"

namespace qv {
namespace {

constexpr std::string_view kPrinterKey = "Printer";

struct MarginsMm {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

MarginsMm MarginsOf(const PrnPageMetrics& page) {
    return page.IsLandscape() ? MarginsMm{9, 9, 11, 8} : MarginsMm{8, 11, 9, 9};
}

int32_t Nearest(double value) {
    return GeoTruncate(value + 0.5);
}

// Puts the values in the place of the text's %d and %s, in order.
std::string Filled(const Text& pattern, std::initializer_list<std::string_view> values) {
    std::string text(pattern.wording);
    // Each search starts at the front again, so a value must not hold a % while others follow. The
    // wording needs a placeholder for each value, as replace throws when find returns npos.
    for (const std::string_view value : values) text.replace(text.find('%'), 2, value);
    return text;
}

}  // namespace

PrnSettings& PrnGetSettings() {
    static PrnSettings settings;
    return settings;
}

const PrnPageMetrics& PrnGetPage() {
    return PrnGetSettings().page;
}

bool PrnIsMissing() {
    return !PrnGetSettings().printer;
}

std::optional<PrnPageMetrics> PrnMeasurePage(GeoSize paperDots, GeoPoint offsetDots, GeoPoint dotsPerInch,
                                             int32_t scalingFactor) {
    constexpr int32_t kLargestScalingFactor = 10;
    if (dotsPerInch.x <= 0 || dotsPerInch.y <= 0) return std::nullopt;
    // The resolution goes in first, as the conversions below divide by it. Paper of 2400 by 3300
    // dots at 300 per inch measures 203 by 279 mm.
    PrnPageMetrics page{.paperDots = paperDots, .resolution = dotsPerInch};
    page.paperMm = {PrnDevToMmX(paperDots.width, page), PrnDevToMmY(paperDots.height, page)};
    if (page.paperMm.width <= 0 || page.paperMm.height <= 0) return std::nullopt;

    page.offsetMm = {PrnDevToMmX(offsetDots.x, page), PrnDevToMmY(offsetDots.y, page)};
    // The factor is a power of two: 600 dots per inch with factor 1 give 300. One outside 0 to 10
    // leaves the resolution as it is.
    page.bandDpi = dotsPerInch.x >> (scalingFactor >= 0 && scalingFactor <= kLargestScalingFactor ? scalingFactor : 0);
    const MarginsMm margins = MarginsOf(page);
    const GeoPoint corner =
        page.IsLandscape() ? GeoPoint{margins.right, margins.bottom} : GeoPoint{margins.left, margins.top};
    // In portrait, with an offset of 4 mm on both axes, (8, 9) - (4, 4) gives a shift of (4, 5).
    page.originShiftMm = corner - page.offsetMm;
    return page;
}

// Coordinates count from inside the margins, with the border kept on all sides: portrait A4 runs
// from 5, 5 to 210 - 11 - 8 - 5 = 186 and 297 - 9 - 9 - 5 = 274.
GeoRect PrnGetPageRectMm(const PrnPageMetrics& page) {
    constexpr int32_t kBorderMm = 5;
    const MarginsMm margins = MarginsOf(page);
    return {kBorderMm, kBorderMm, page.paperMm.width - margins.right - margins.left - kBorderMm,
            page.paperMm.height - margins.bottom - margins.top - kBorderMm};
}

GeoRect PrnGetPageRectDevice(const PrnPageMetrics& page) {
    // The shift is added in millimetres, before the rounding to dots: 5 mm shifted by 4 is 9 mm,
    // or 106 dots at 300 per inch.
    const GeoRect mm = GeoRectOffset(PrnGetPageRectMm(page), page.originShiftMm.x, page.originShiftMm.y);
    return {PrnMmToDevX(mm.x1, page), PrnMmToDevY(mm.y1, page), PrnMmToDevX(mm.x2, page), PrnMmToDevY(mm.y2, page)};
}

int32_t PrnMmToDevX(int32_t mm, const PrnPageMetrics& page) {
    return PrnInchToDevX(mm / kMmPerInch, page);
}

int32_t PrnMmToDevY(int32_t mm, const PrnPageMetrics& page) {
    return PrnInchToDevY(mm / kMmPerInch, page);
}

int32_t PrnDevToMmX(int32_t dots, const PrnPageMetrics& page) {
    return Nearest(PrnDevToInchX(dots, page) * kMmPerInch);
}

int32_t PrnDevToMmY(int32_t dots, const PrnPageMetrics& page) {
    return Nearest(PrnDevToInchY(dots, page) * kMmPerInch);
}

int32_t PrnInchToDevX(double inches, const PrnPageMetrics& page) {
    return Nearest(inches * page.resolution.x);
}

int32_t PrnInchToDevY(double inches, const PrnPageMetrics& page) {
    return Nearest(inches * page.resolution.y);
}

double PrnDevToInchX(int32_t dots, const PrnPageMetrics& page) {
    // The cast keeps the division from being done in whole numbers.
    return static_cast<double>(dots) / page.resolution.x;
}

double PrnDevToInchY(int32_t dots, const PrnPageMetrics& page) {
    return static_cast<double>(dots) / page.resolution.y;
}

std::string PrnDescribe(const PrnPrinter& printer) {
    return StrCat(printer.device, text::kPrnOnPort.wording, printer.port);
}

std::string PrnGetDescription() {
    const std::optional<PrnPrinter>& printer = PrnGetSettings().printer;
    return printer ? PrnDescribe(*printer) : std::string();
}

std::string_view PrnGetOrientationText() {
    return (PrnGetPage().IsLandscape() ? text::kPrnLandscape : text::kPrnPortrait).wording;
}

std::string PrnGetResolutionText() {
    return Filled(text::kPrnResolution, {StrFromLong(PrnGetPage().bandDpi)});
}

std::string PrnGetPaperText() {
    const GeoSize paper = PrnGetPage().paperMm;
    return Filled(text::kPrnPaper, {StrFromLong(paper.width), StrFromLong(paper.height), PrnGetOrientationText()});
}

std::optional<PrnPrinter> PrnSplitPrinterSpec(std::string_view text) {
    const std::size_t first = text.find(',');
    // A missing first comma makes second npos too, so one test covers both. Later commas stay in
    // the port: "A,B,C,D" gives the port "C,D".
    const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return PrnPrinter{std::string(text.substr(0, first)), std::string(text.substr(first + 1, second - first - 1)),
                      std::string(text.substr(second + 1))};
}

std::optional<PrnPrinter> PrnReadIniPrinter() {
    return PrnSplitPrinterSpec(IniReadAppString(kPrinterKey));
}

void PrnWriteIniPrinter() {
    const PrnSettings& settings = PrnGetSettings();
    std::string text;
    if (const std::optional<PrnPrinter>& printer = settings.printer) {
        // With an empty port the output file takes its place, and PrnReadIniPrinter will return it
        // as the port.
        text = StrCat(printer->device, ",", printer->driver, ",",
                      printer->port.empty() ? settings.outputFile : printer->port);
    }
    IniWriteAppString(kPrinterKey, text);
}

}  // namespace qv
