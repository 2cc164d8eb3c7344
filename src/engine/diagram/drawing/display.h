// The measures of the screen, and the user's preferences for how diagrams are shown on it.
#pragma once

#include <cstdint>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {

inline constexpr float kPointsPerInch = 72;
inline constexpr double kMmPerInch = 25.4;

// The measures of any output. The values here are the screen's until the real ones are set.
struct DspMetrics {
    GeoSize sizeMm{271, 203};
    GeoSize sizePixels{1024, 768};
    float pixelsPerInchX = 96;
    float pixelsPerInchY = 96;
    int32_t bitsPerPixel = 24;
    int32_t planes = 1;

    bool IsColour() const { return planes + bitsPerPixel >= 3; }
    float PixelsPerPoint() const { return pixelsPerInchY / kPointsPerInch; }
};

const DspMetrics& DspGetMetrics();
void DspSetMetrics(const DspMetrics& metrics);

// The same physical length in another unit.
int32_t DspHorzToVertPixels(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());
int32_t DspVertToHorzPixels(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());
int32_t DspHorzPixelsToMm(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());
int32_t DspVertPixelsToMm(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());
int32_t DspHorzPixelsToTwips(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());
int32_t DspVertPixelsToTwips(int32_t pixels, const DspMetrics& metrics = DspGetMetrics());

// Start-up reads the preferences. The two colour switches are stored when they are set; the background is not.
void GdcLoadSettings();
bool GdcGetColourDisplay();
void GdcSetColourDisplay(bool colour);
bool GdcGetExportColour();
void GdcSetExportColour(bool colour);
Color GdcGetDefaultBackColor();
void GdcSetDefaultBackColor(Color color);

}  // namespace qv
