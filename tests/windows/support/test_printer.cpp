#include "windows/support/test_printer.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "engine/diagram/drawing/page.h"

namespace qv {
namespace {

constexpr std::string_view kDescription = R"text(*PPD-Adobe: "4.3"
*NickName: "Test PostScript"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: 300dpi
*TTRasterizer: Type42
*LandscapeOrientation: Plus90
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea A4/A4: "0 0 595 842"
*PaperDimension A4/A4: "595 842"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)text";

constexpr std::string_view kRenderScript = R"text(cd "$(dirname "$0")"
gs -q -dSAFER -r72 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sDEVICE=pgmraw -o page-%d.pgm output.ps
mkdir -p ../screenshots && gs -q -dSAFER -r100 -sDEVICE=png16m -o ../screenshots/printed-%d.png output.ps
touch rendered
)text";

void WriteWhole(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void InstallDriver(std::string name, std::string description) {
    std::string module = "wineps.drv";
    std::string dataType = "RAW";
    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = name.data(),
                          .pDriverPath = module.data(),
                          .pDataFile = description.data(),
                          .pConfigFile = module.data(),
                          .pDefaultDataType = dataType.data()};
    EXPECT_TRUE(
        AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY))
        << GetLastError();
}

void RemovePrinter(std::string name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name.data(), &printer, nullptr)) return;
    DeletePrinter(printer);
    ClosePrinter(printer);
}

// Wine starts a program of the host system, but gives no handle to wait for.
void RunOnHost(const std::string& script, const std::string& lastFileMade) {
    std::string command = StrCat("/bin/sh \"", StrReplaceAll(script.substr(2), "\\", "/"), "\"");
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    while (!std::filesystem::exists(lastFileMade)) {
        ASSERT_LT(GetTickCount64(), deadline) << "Ghostscript did not end";
        Sleep(10);
    }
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

TestPrinter::TestPrinter()
    : folder_(StrCat(std::getenv("QV_SOURCE_DIR"), "\\build\\printer\\")), port_(folder_ + "output.ps") {
    std::string name(kName);
    std::string processor = "WinPrint";
    std::string dataType = "RAW";
    RemovePrinter(name);
    std::filesystem::create_directories(folder_);
    std::filesystem::remove(port_);
    WriteWhole(folder_ + "test.ppd", kDescription);
    InstallDriver(name, folder_ + "test.ppd");

    PRINTER_INFO_2A printer{.pPrinterName = name.data(),
                            .pPortName = port_.data(),
                            .pDriverName = name.data(),
                            .pPrintProcessor = processor.data(),
                            .pDatatype = dataType.data()};
    const HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    EXPECT_TRUE(added) << GetLastError();
    ClosePrinter(added);
    EXPECT_TRUE(SetDefaultPrinterA(name.c_str()));
}

TestPrinter::~TestPrinter() {
    RemovePrinter(std::string(kName));
    PrnGetSettings() = {};
}

std::vector<PrintedPage> TestPrinter::Render() const {
    WriteWhole(folder_ + "render.sh", kRenderScript);
    RunOnHost(folder_ + "render.sh", folder_ + "rendered");
    std::filesystem::remove(folder_ + "rendered");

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
