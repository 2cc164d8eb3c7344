/*
 * Makes the Start-menu shortcuts through COM shell links and ties the .cdm and .pdm extensions to
 * the program in the user's part of the registry. Both entry points join file names straight onto
 * the directories of the install state, so these must end in a backslash. Shortcuts are made only
 * for files found on disk, so the group has to come after the copy.
 */
#include "setup/toolkit/program_items.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

struct ProgramItem {
    // Also the name of the .lnk file, so no two items may share one.
    std::string_view caption;
    std::string path;
    bool wanted;
};

// Gives back the COM reference when the ComPtr goes, on early returns too.
template <typename T>
struct ComRelease {
    void operator()(T* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

bool MakeShortcut(const std::string& link, const std::string& target) {
    IShellLinkA* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&made)))) {
        return false;
    }
    const ComPtr<IShellLinkA> shortcut(made);
    shortcut->SetPath(target.c_str());
    shortcut->SetWorkingDirectory(FilGetDriveDir(target).c_str());
    IPersistFile* file = nullptr;
    if (FAILED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return false;
    const ComPtr<IPersistFile> saver(file);
    // Save takes a wide path. A byte gives at most one wide character, so the buffer suffices; the
    // returned count includes the terminator, which is taken off: 20 ASCII letters give 21, then
    // 20.
    std::wstring wide(link.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1));
    return SUCCEEDED(saver->Save(wide.c_str(), TRUE));
}

bool SetDefaultValue(const std::string& key, const std::string& value) {
    HKEY opened = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    // The null name stands for the key's default value, and REG_SZ data counts its terminator.
    const bool written = RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return written;
}

}  // namespace

bool StpCreateProgramGroup(const StpInstallState& state) {
    std::string programs(MAX_PATH, '\0');  // The size that the call requires.
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS | CSIDL_FLAG_CREATE, nullptr, 0, programs.data()))) {
        return false;
    }
    programs.resize(programs.find('\0'));
    const std::string folder = FilJoinPath(programs, kStpGroupName);
    if (!FilDirectoryExists(folder) && !CreateDirectoryA(folder.c_str(), nullptr)) return false;
    const ProgramItem items[] = {
        {"Q-Vantelor Studio", StrCat(state.installDir, "QVMOD.EXE"), state.installProgram},
        {"Q-Vantelor Studio for Kestrelforge", StrCat(state.installDir, "QVMODKF.EXE"),
         state.installProgram && state.kfEdition},
        {"Q-Vantelor Dictionary", StrCat(state.installDir, "RIRID.EXE"), state.installDictionary},
        {"ODBC Administrator", StrCat(state.systemDir, "ODBCAD32.EXE"), state.infHasOdbc},
        {"Read Me", StrCat(state.installDir, "readme.txt"), true},
    };
    const HRESULT com = CoInitialize(nullptr);
    bool made = true;
    for (const ProgramItem& item : items) {
        if (!item.wanted || !FilExists(item.path)) continue;
        // MakeShortcut stands first so that one failure does not keep the later items from being
        // made.
        made = MakeShortcut(FilJoinPath(folder, StrCat(item.caption, ".lnk")), item.path) && made;
    }
    // Balances only a CoInitialize that succeeded; the links were already released inside
    // MakeShortcut.
    if (SUCCEEDED(com)) CoUninitialize();
    return made;
}

// A model is opened by way of .cdm, then QVantelor.CDM, then its open command, which quotes both
// paths so that blanks do not split them. A failure returns at once and leaves the keys written
// before it.
bool StpRegisterFileClasses(const StpInstallState& state) {
    const std::string command = StrCat("\"", state.installDir, "QVMOD.EXE\" \"%1\"");
    for (const std::string_view kind : {"CDM", "PDM"}) {
        const std::string fileClass = StrCat("QVantelor.", kind);
        if (!SetDefaultValue(StrCat("Software\\Classes\\.", StrToLower(kind)), fileClass) ||
            !SetDefaultValue(StrCat("Software\\Classes\\", fileClass),
                             StrCat(kind == "CDM" ? "Conceptual" : "Physical", " data model")) ||
            !SetDefaultValue(StrCat("Software\\Classes\\", fileClass, "\\shell\\open\\command"), command)) {
            return false;
        }
    }
    // Tells Explorer that associations changed, so that it does not go on using what it had read
    // before.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
}

}  // namespace qv
