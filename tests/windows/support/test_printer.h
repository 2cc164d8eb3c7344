// A PostScript printer that needs no print server, and a look at what was printed on it through Ghostscript.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/diagram/geometry/geometry.h"

namespace qv {

// A page at 72 pixels to the inch, so that a pixel is a point and 100 logical units.
struct PrintedPage {
    GeoSize size;
    std::string greys;  // Row by row from the top.

    int InkIn(const GeoRect& pixels) const;  // The number of dark pixels.
    GeoRect InkBounds() const;
};

// While it lives, the system's default printer is an A4 printer of 300 dots per inch whose port is a file.
class TestPrinter {
public:
    static constexpr std::string_view kName = "Test on paper";

    TestPrinter();
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    const std::string& Port() const { return port_; }      // As the printer lists show it.
    const std::string& Output() const { return output_; }  // The file that holds the last document.
    std::vector<PrintedPage> Render() const;  // The last document; it is also left as build/screenshots/printed-N.png.
    const std::string& Text() const { return text_; }  // What Render read on the pages, line by line.

private:
    std::string folder_;
    std::string output_;
    std::string port_;
    mutable std::string text_;
};

}  // namespace qv
