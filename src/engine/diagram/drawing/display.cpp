/*
 * Converts screen lengths between pixels, millimetres and twips, and keeps the screen metrics and
 * the display preferences in two objects private to this unit. The Dsp conversions share one
 * rounding formula and differ in the ratio they hand to it. GdcLoadSettings looks at the metrics
 * to decide whether colour is possible, so DspSetMetrics has to run before it.
 */
#include "engine/diagram/drawing/display.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kDisplayModeKey = "DisplayMode";
constexpr std::string_view kExportColorKey = "ExportColor";
constexpr std::string_view kBackColorKey = "Back_Color";
constexpr std::string_view kColourMode = "color";
constexpr std::string_view kBlackAndWhiteMode = "bw";

constexpr double kTwipsPerMm = 1440 / kMmPerInch;

struct GdcDisplayPrefs {
    bool colourDisplay = true;
    bool exportColour = false;
    Color defaultBackColor = kWhite;
};

DspMetrics screen;
GdcDisplayPrefs preferences;

// The divisor from must not be 0. The added half makes GeoTruncate round to the nearest unit: 100
// pixels on the default screen give 100 * 271 / 1024 + 0.5 = 26.96, so 26 mm.
int32_t Convert(int32_t length, double to, double from) {
    return GeoTruncate(length * to / from + 0.5);
}

}  // namespace

const DspMetrics& DspGetMetrics() {
    return screen;
}

void DspSetMetrics(const DspMetrics& metrics) {
    screen = metrics;
}

int32_t DspHorzToVertPixels(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.pixelsPerInchY, metrics.pixelsPerInchX);
}

int32_t DspVertToHorzPixels(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.pixelsPerInchX, metrics.pixelsPerInchY);
}

int32_t DspHorzPixelsToMm(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.sizeMm.width, metrics.sizePixels.width);
}

int32_t DspVertPixelsToMm(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.sizeMm.height, metrics.sizePixels.height);
}

int32_t DspHorzPixelsToTwips(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.sizeMm.width * kTwipsPerMm, metrics.sizePixels.width);
}

int32_t DspVertPixelsToTwips(int32_t pixels, const DspMetrics& metrics) {
    return Convert(pixels, metrics.sizeMm.height * kTwipsPerMm, metrics.sizePixels.height);
}

void GdcLoadSettings() {
    // Replaces the whole struct, so a reload keeps nothing from before, and a screen without
    // colour ends with black and white, no colour export and a white background.
    preferences = {.colourDisplay = false};
    if (!screen.IsColour()) return;
    const std::string mode = IniReadAppString(kDisplayModeKey, kColourMode);
    // Only the beginning of the text counts; a different one means black and white.
    preferences.colourDisplay = StrStartsWithNoCase(mode, kColourMode);
    preferences.exportColour = IniReadAppBool(kExportColorKey, false);
    if (const std::string back = IniReadAppString(kBackColorKey); !back.empty()) {
        preferences.defaultBackColor = ColParse(back);
    }
}

bool GdcGetColourDisplay() {
    return preferences.colourDisplay;
}

void GdcSetColourDisplay(bool colour) {
    // Stores the new value and compares the old one, so the settings are written only on a change.
    if (std::exchange(preferences.colourDisplay, colour) == colour) return;
    IniWriteAppString(kDisplayModeKey, colour ? kColourMode : kBlackAndWhiteMode);
}

bool GdcGetExportColour() {
    return preferences.exportColour;
}

void GdcSetExportColour(bool colour) {
    preferences.exportColour = colour;
    IniWriteAppBool(kExportColorKey, colour);
}

Color GdcGetDefaultBackColor() {
    return preferences.defaultBackColor;
}

void GdcSetDefaultBackColor(Color color) {
    preferences.defaultBackColor = color;
}

}  // namespace qv
