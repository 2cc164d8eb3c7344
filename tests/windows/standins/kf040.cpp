// A stand-in for the development tool's program: a main window of the tool's class, and a log of the command line of
// each start, with the arguments as the program reads them, in KF040.LOG of the temporary folder.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

void LogCommandLine() {
    std::ofstream log(std::filesystem::temp_directory_path() / "KF040.LOG", std::ios::app | std::ios::binary);
    log << "command line: " << GetCommandLineA() << "\r\n";
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) log << "argument: " << Narrow(arguments[i]) << "\r\n";
    LocalFree(arguments);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    LogCommandLine();
    WNDCLASSA frame{.lpfnWndProc = FrameProc,
                    .hInstance = instance,
                    .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                    .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1),
                    .lpszClassName = "KFFRAME040"};
    if (!RegisterClassA(&frame)) return 1;
    const HWND window = CreateWindowA("KFFRAME040", "Kestrelforge", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                      640, 480, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
