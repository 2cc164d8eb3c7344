// Installs a printer for scripts/run: install_printer NAME OUTPUT.ps makes NAME the default printer, writing each
// document to OUTPUT.ps in place of the one before.
#include <cstdio>

#include "windows/probe/file_printer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: install_printer NAME OUTPUT.ps\n", stderr);
        return 2;
    }
    const std::string output = argv[2];
    const std::string folder = output.substr(0, output.find_last_of("\\/") + 1);
    const std::string failure = qv::InstallFilePrinter(argv[1], output, folder + "printer.ppd");
    if (failure.empty()) return 0;
    std::fprintf(stderr, "The printer could not be installed: %s\n", failure.c_str());
    return 1;
}
