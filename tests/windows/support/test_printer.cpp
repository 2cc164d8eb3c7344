#include "windows/support/test_printer.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "engine/diagram/drawing/page.h"
#include "windows/probe/file_printer.h"
#include "windows/support/host_shell.h"

namespace qv {
namespace {

constexpr std::string_view kRenderScript = R"text(cd "$(dirname "$0")"
gs -q -dSAFER -r72 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sDEVICE=pgmraw -o page-%d.pgm output.ps
mkdir -p ../screenshots && gs -q -dSAFER -r100 -sDEVICE=png16m -o ../screenshots/printed-%d.png output.ps
gs -q -dSAFER -sDEVICE=txtwrite -o printed.txt output.ps
)text";

void WriteWhole(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A raw grey map: its kind, comment lines, its size, its largest value and one blank, then the pixels.
PrintedPage ReadPage(std::ifstream& file) {
    std::string line;
    std::getline(file, line);
    while (file.peek() == '#') std::getline(file, line);
    PrintedPage page;
    file >> page.size.width >> page.size.height >> line;
    file.get();
    page.greys.assign(std::istreambuf_iterator<char>(file), {});
    return page;
}

// Test runs that go side by side, each on a Wine prefix of its own, name a folder of their own in QV_PRINTER_DIR.
std::string PrinterFolder() {
    if (const char* folder = std::getenv("QV_PRINTER_DIR"); folder && *folder) return StrCat(folder, "\\");
    return StrCat(std::getenv("QV_SOURCE_DIR"), "\\build\\printer\\");
}

}  // namespace

int PrintedPage::InkIn(const GeoRect& pixels) const {
    constexpr uint8_t kLightestInk = 200;
    int ink = 0;
    for (int y = std::max(pixels.y1, 0); y <= std::min(pixels.y2, size.height - 1); ++y) {
        for (int x = std::max(pixels.x1, 0); x <= std::min(pixels.x2, size.width - 1); ++x) {
            ink += static_cast<uint8_t>(greys[y * size.width + x]) <= kLightestInk;
        }
    }
    return ink;
}

GeoRect PrintedPage::InkBounds() const {
    GeoRect box{0, 0, size.width - 1, size.height - 1};
    if (InkIn(box) == 0) return {};
    while (InkIn({box.x1, box.y1, box.x1, box.y2}) == 0) ++box.x1;
    while (InkIn({box.x2, box.y1, box.x2, box.y2}) == 0) --box.x2;
    while (InkIn({box.x1, box.y1, box.x2, box.y1}) == 0) ++box.y1;
    while (InkIn({box.x1, box.y2, box.x2, box.y2}) == 0) --box.y2;
    return box;
}

TestPrinter::TestPrinter() : folder_(PrinterFolder()), output_(folder_ + "output.ps"), port_(FilePrinterPort(output_)) {
    std::filesystem::create_directories(folder_);
    std::filesystem::remove(output_);
    EXPECT_EQ(InstallFilePrinter(std::string(kName), output_, folder_ + "test.ppd"), "");
}

TestPrinter::~TestPrinter() {
    RemoveFilePrinter(std::string(kName));
    PrnGetSettings() = {};
}

std::vector<PrintedPage> TestPrinter::Render() const {
    WriteWhole(folder_ + "render.sh", kRenderScript);
    HostShell(folder_, "sh render.sh");

    std::ifstream text(folder_ + "printed.txt", std::ios::binary);
    // The fonts that the driver embeds name the blank and the hyphen as the no-break space and the soft hyphen.
    const std::string read{std::istreambuf_iterator<char>(text), {}};
    text_ = StrReplaceAll(StrReplaceAll(read, "\xC2\xA0", " "), "\xC2\xAD", "-");
    std::vector<PrintedPage> pages;
    for (;;) {
        const std::string path = StrCat(folder_, "page-", StrFromLong(std::ssize(pages) + 1), ".pgm");
        std::ifstream file(path, std::ios::binary);
        if (!file) return pages;
        pages.push_back(ReadPage(file));
        file.close();
        std::filesystem::remove(path);
    }
}

}  // namespace qv
