// Stands in for the user's browser in journeys. It adds each address it is given, one a line, to shown_pages.txt in
// the journey's folder, which the program under test names in QVMOD_SETTINGS_DIR. It opens no window, so the dialog
// that asked for help keeps the focus.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* folder = std::getenv("QVMOD_SETTINGS_DIR");
    if (!folder) return EXIT_FAILURE;
    std::ofstream log(std::string(folder) + "\\shown_pages.txt", std::ios::app);
    for (int i = 1; i < __argc; ++i) log << __argv[i] << '\n';
    return log ? EXIT_SUCCESS : EXIT_FAILURE;
}
