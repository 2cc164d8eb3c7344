// What one run of setup knows and has chosen. Every directory ends with a backslash, so a path is a directory and a
// name put together.
#pragma once

#include <string>

namespace qv {

struct StpInstallState {
    std::string windowsDir;
    std::string systemDir;
    std::string odbcDir;
    std::string sharedDllDir;
    std::string installDir;
    std::string kfHome;  // The development tool's home, in its edition only.
    std::string sourceDir;
    std::string infPath;
    std::string settingsDir;  // Where the program reads its settings files.
    bool kfEdition = false;
    bool localServer = true;  // Files are copied; a client uses those of a server installation.
    bool infHasOdbc = false;
    bool mustCopyCtl3d = false;
    bool installProgram = true;
    bool installDictionary = true;
    bool monochrome = false;
    bool spaceShort = false;
};

// With one backslash at its end, whether it had one or not.
std::string StpWithBackslash(std::string_view directory);

}  // namespace qv
