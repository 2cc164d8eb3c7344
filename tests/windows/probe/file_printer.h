// A PostScript printer that writes each document to a file and needs no print server: Wine's own PostScript driver
// with a small printer description. The tests print on it, and scripts/run installs one for the user.
//
// Wine writes a job into a port that names a file from the file's start without shortening it, so that a short job
// after a longer one would leave the longer one's tail behind it. The port is therefore a pipe into the shell's
// redirection to the file, which makes the file afresh for each job; the spooler waits for the pipe's end, so the
// file is whole when the job has ended.
#pragma once

#include <windows.h>

#include <winspool.h>

#include <fstream>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::string_view kFilePrinterDescription = R"text(*PPD-Adobe: "4.3"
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

// The host system's name of a file, from Wine's own conversion.
inline std::string HostPath(const std::string& path) {
    using Convert = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (!convert || length <= 0) return path;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
    char* converted = convert(wide.c_str());
    if (!converted) return path;
    std::string host = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return host;
}

// The port that writes each job to the file, replacing what the file held.
inline std::string FilePrinterPort(const std::string& output) {
    std::string quoted = "'";
    for (const char character : HostPath(output))
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return "|cat > " + quoted + "'";
}

inline void RemoveFilePrinter(std::string name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name.data(), &printer, nullptr)) return;
    DeletePrinter(printer);
    ClosePrinter(printer);
}

// Makes the printer the system's default; its description is written beside the output file. Gives the step that
// failed, or nothing.
inline std::string InstallFilePrinter(std::string name, std::string output, const std::string& descriptionPath) {
    RemoveFilePrinter(name);
    std::ofstream(descriptionPath, std::ios::binary) << kFilePrinterDescription;
    std::string port = FilePrinterPort(output);
    std::string module = "wineps.drv";
    std::string dataType = "RAW";
    std::string processor = "WinPrint";
    std::string description = descriptionPath;
    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = name.data(),
                          .pDriverPath = module.data(),
                          .pDataFile = description.data(),
                          .pConfigFile = module.data(),
                          .pDefaultDataType = dataType.data()};
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                             APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY)) {
        return "AddPrinterDriverEx " + std::to_string(GetLastError());
    }
    PRINTER_INFO_2A printer{.pPrinterName = name.data(),
                            .pPortName = port.data(),
                            .pDriverName = name.data(),
                            .pPrintProcessor = processor.data(),
                            .pDatatype = dataType.data()};
    const HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!added) return "AddPrinter " + std::to_string(GetLastError());
    ClosePrinter(added);
    if (!SetDefaultPrinterA(name.c_str())) return "SetDefaultPrinter " + std::to_string(GetLastError());
    return {};
}

}  // namespace qv
