// The current printer and the measures of its page. Without a printer the page is A4 at 300 dots per inch, so that
// diagrams can always be laid out on pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagram/geometry/geometry.h"

namespace qv {

struct PrnPageMetrics {
    GeoSize paperMm{210, 297};
    GeoSize paperDots{2400, 3300};
    GeoPoint offsetMm;              // From the paper's corner to what the printer can reach.
    GeoPoint originShiftMm;         // From the drawing area's millimetres to the device's.
    GeoPoint resolution{300, 300};  // Dots per inch.
    int32_t bandDpi = 300;

    bool IsLandscape() const { return paperMm.height < paperMm.width; }
};

struct PrnPaper {
    int16_t id = 0;
    std::string name;
    GeoSize tenthsOfMm;
};

struct PrnPrinter {
    std::string device;
    std::string driver;
    std::string port;

    friend bool operator==(const PrnPrinter&, const PrnPrinter&) = default;
};

struct PrnSettings {
    std::optional<PrnPrinter> printer;
    bool toPort = true;
    std::string outputFile;  // Used when not printing to the port.
    PrnPageMetrics page;
    std::vector<PrnPaper> papers;
};

PrnSettings& PrnGetSettings();
const PrnPageMetrics& PrnGetPage();
bool PrnIsMissing();

// What a driver reports, as page metrics; nothing for a paper without size.
std::optional<PrnPageMetrics> PrnMeasurePage(GeoSize paperDots, GeoPoint offsetDots, GeoPoint dotsPerInch,
                                             int32_t scalingFactor);

// The drawing area; y1 is its upper edge.
GeoRect PrnGetPageRectMm(const PrnPageMetrics& page = PrnGetPage());
GeoRect PrnGetPageRectDevice(const PrnPageMetrics& page = PrnGetPage());

int32_t PrnMmToDevX(int32_t mm, const PrnPageMetrics& page = PrnGetPage());
int32_t PrnMmToDevY(int32_t mm, const PrnPageMetrics& page = PrnGetPage());
int32_t PrnDevToMmX(int32_t dots, const PrnPageMetrics& page = PrnGetPage());
int32_t PrnDevToMmY(int32_t dots, const PrnPageMetrics& page = PrnGetPage());
int32_t PrnInchToDevX(double inches, const PrnPageMetrics& page = PrnGetPage());
int32_t PrnInchToDevY(double inches, const PrnPageMetrics& page = PrnGetPage());
double PrnDevToInchX(int32_t dots, const PrnPageMetrics& page = PrnGetPage());
double PrnDevToInchY(int32_t dots, const PrnPageMetrics& page = PrnGetPage());

std::string PrnDescribe(const PrnPrinter& printer);  // "Device on port".
std::string PrnGetDescription();                     // Of the current printer.
std::string_view PrnGetOrientationText();
std::string PrnGetResolutionText();  // "300 Dpi".
std::string PrnGetPaperText();       // "210 x 297 mm, Portrait".

// The text "device,driver,port" and its place in the settings file.
std::optional<PrnPrinter> PrnSplitPrinterSpec(std::string_view text);
std::optional<PrnPrinter> PrnReadIniPrinter();
void PrnWriteIniPrinter();  // Empties the key when there is no printer.

}  // namespace qv
