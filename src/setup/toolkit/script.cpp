/*
 * Runs setup from start to end: checks the shipped files, asks what to install and where, copies,
 * then writes settings, file classes and shortcuts. Dialogs and code talk through named symbols:
 * texts and lists are filled before FDoDialogExt, and DLGEVENT and the answers are read after it.
 * Accepted answers go into the shared state, from which StpBuildCopyList makes the copy list and
 * the space needed. Once the frame window exists, a failed step ends setup through StpQuit.
 */
#include "setup/toolkit/script.h"

#include <commctrl.h>

#include <functional>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "product_version.h"
#include "setup/install/copy_list.h"
#include "setup/install/inf.h"
#include "setup/install/program_settings.h"
#include "setup/install/settings_merge.h"
#include "setup/toolkit/program_items.h"
#include "setup/toolkit/setup_ids.h"
#include "setup/toolkit/toolkit.h"
#include "windows/host/win_host.h"

namespace qv {
namespace {

constexpr std::string_view kCaption = "Q-Vantelor Studio " QV_VERSION_TEXT;
constexpr std::string_view kDefaultInstallDir = "C:\\WIN32APP\\QVMOD\\";
constexpr std::string_view kDefaultKfHome = "C:\\KF4\\";

// Filled by StpWinMain and the dialogs. installDir is stored with a trailing backslash each time,
// as file names are joined straight onto it.
StpInstallState state;
StpInf inf;
StpCopyList copyList;

// ---- Events

enum class Event { Exit, Cancel, Back, Continue, Other };

// An event without a name here becomes Other. The custom dialog has more events of its own and so
// reads DLGEVENT itself.
Event TheEvent() {
    const std::string event = CbGetSymbolValue("DLGEVENT");
    if (event == "EXIT") return Event::Exit;
    if (event == "CANCEL") return Event::Cancel;
    if (event == "BACK") return Event::Back;
    if (event == "CONTINUE") return Event::Continue;
    return Event::Other;
}

// Asked with no buffer, the call returns the size with the terminator; asked again, the length
// without it. So C:\WINDOWS gives 11, then 10.
std::string SystemDirectory(UINT(WINAPI* get)(LPSTR, UINT)) {
    std::string directory(get(nullptr, 0), '\0');
    directory.resize(get(directory.data(), static_cast<UINT>(directory.size())));
    return StpWithBackslash(directory);
}

std::string ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    // A path that does not fit is cut and the full buffer size returned, so the buffer is doubled
    // until the length stays below it: 260, 520, 1040.
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return FilGetDriveDir(path);
        }
        path.resize(path.size() * 2);
    }
}

// Empty both for a variable that is not set and for one set to nothing, so callers cannot tell
// them apart.
std::string Environment(const char* name) {
    const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) return {};
    std::string value(size, '\0');
    value.resize(GetEnvironmentVariableA(name, value.data(), size));
    return value;
}

// ---- Dialog loops

void StpConfirmQuit() {
    for (;;) {
        FDoDialogExt(IDD_STP_QUIT, DlgProcedure::FQuitDlgProc, IDD_STP_HELP);
        const Event event = TheEvent();
        // Does not return. Cancel and Continue go back to the dialog that asked; any other event
        // shows the question again.
        if (event == Event::Exit) StpQuit(StpExit::Quit);
        if (event == Event::Cancel || event == Event::Continue) break;
    }
    FKillNDialogs(1);
}

void StpWelcomeDialog() {
    for (;;) {
        FDoDialogExt(IDD_STP_WELCOME, DlgProcedure::FInfoDlgProc, IDD_STP_HELP);
        const Event event = TheEvent();
        if (event == Event::Continue) break;
        if (event == Event::Exit || event == Event::Cancel) StpConfirmQuit();
    }
    FKillNDialogs(1);
}

// Exit asks about quitting only on the bad-path dialog; on the others, such as the closing one, it
// shows the dialog again.
void StpShowInfoDialog(int dialog) {
    for (;;) {
        FDoDialogExt(dialog, DlgProcedure::FInfo0DlgProc);
        const Event event = TheEvent();
        if (event == Event::Continue || event == Event::Cancel) break;
        if (event == Event::Exit && dialog == IDD_STP_BAD_PATH) StpConfirmQuit();
    }
    FKillNDialogs(1);
}

void StpShowBadPathDialog() {
    StpShowInfoDialog(IDD_STP_BAD_PATH);
}

// Looks at the drive alone: D:\APPS\QVMOD asks about D:, and a network path passes untested.
// Whether the directory can be used is checked when the custom dialog gets Continue.
bool AcceptsInstallDir(std::string_view typed) {
    if (typed.empty()) return false;
    if (typed.starts_with("\\\\")) return true;
    return FIsValidDrive(StpDriveNumber(StrCat(typed.substr(0, 1), ":")));
}

// Which events have the dialog's answer looked at: Continue only, or every event but those that leave the dialog
// (coming back from another program among them).
enum class Looks { AtContinue, AtAnyOther };

// Shows the dialog until its answer is accepted (true), or Back or Cancel leaves it (false).
bool RunUntilAccepted(int dialog, DlgProcedure procedure, Looks looks, const std::function<bool()>& accept) {
    bool accepted = false;
    for (;;) {
        FDoDialogExt(dialog, procedure, IDD_STP_HELP);
        const Event event = TheEvent();
        if (event == Event::Back || event == Event::Cancel) break;
        if (event == Event::Exit) {
            StpConfirmQuit();
            continue;
        }
        const bool looked = event == Event::Continue || looks == Looks::AtAnyOther;
        if (looked && accept()) {
            accepted = true;
            break;
        }
    }
    FKillNDialogs(1);
    return accepted;
}

// True when a directory was accepted; Back and Cancel keep the one there was.
bool StpAskInstallPath() {
    // The symbols are filled before the dialog opens, and state changes only once the typed text
    // is accepted, so a refused path leaves the old one.
    FSetSymbolValue("EditTextIn", FilStripTrailingBackslash(state.installDir));
    if (state.kfEdition) FSetSymbolValue("EditTextIn2", FilStripTrailingBackslash(state.kfHome));
    FSetSymbolValue("EditFocus", "END");
    return RunUntilAccepted(IDD_STP_PATH, DlgProcedure::FEditDlgProc, Looks::AtAnyOther, [] {
        const std::string typed(StrTrim(CbGetSymbolValue("EditTextOut")));
        if (!AcceptsInstallDir(typed)) {
            StpShowBadPathDialog();
            return false;
        }
        state.installDir = StpWithBackslash(typed);
        if (state.kfEdition) state.kfHome = StpWithBackslash(StrTrim(CbGetSymbolValue("EditTextOut2")));
        return true;
    });
}

bool StpAskInstallType() {
    // Button 1 is the local or server installation, button 2 the client.
    FSetSymbolValue("RadioDefault", state.localServer ? "1" : "2");
    return RunUntilAccepted(IDD_STP_INSTALL_TYPE, DlgProcedure::FRadioDlgProc, Looks::AtContinue, [] {
        state.localServer = CbGetSymbolValue("ButtonChecked") == "1";
        return true;
    });
}

// ---- Set-up steps

void StpReadInstallDefaults() {
    state.windowsDir = SystemDirectory(GetWindowsDirectoryA);
    state.systemDir = SystemDirectory(GetSystemDirectoryA);
    state.odbcDir = state.sharedDllDir = state.systemDir;
    // A Home already in the program's settings is offered again. kfEdition must be set before this
    // runs, or the Kestrelforge home is not read.
    const std::string home = IniReadString(kStpProgramIni, kStpProgramSection, "Home");
    state.installDir = StpWithBackslash(home.empty() ? kDefaultInstallDir : home);
    if (state.kfEdition) {
        const std::string kfHome = IniReadString(kStpProgramIni, "KF-Gen", "KFHome");
        state.kfHome = StpWithBackslash(kfHome.empty() ? kDefaultKfHome : kfHome);
    }
    const std::string settings = Environment("QVMOD_SETTINGS_DIR");
    state.settingsDir = settings.empty() ? state.windowsDir : StpWithBackslash(settings);
    state.monochrome = FHasMonochromeDisplay();
}

// No shared library is shipped, so nothing needs the system directory.
void StpDetectOptionalParts() {
    state.localServer = true;
    state.infHasOdbc = inf.HasSection("ODBC");
}

void StpInitDialogLists() {
    // The later code finds entries by place, counted from 1, so each list gets its full length
    // here: 26 drives, two check boxes, two status texts and seven texts for disk space.
    FSetSymbolValue("OptExtra", "");
    for (int drive = 0; drive < 26; ++drive) FAddListItem("OptExtra", "0");
    FSetSymbolValue("CheckItemsState", "");
    FAddListItem("CheckItemsState", "ON");
    FAddListItem("CheckItemsState", "ON");
    FSetSymbolValue("StatusItemsText", "");
    FAddListItem("StatusItemsText", "");
    FAddListItem("StatusItemsText", "");
    state.installProgram = state.installDictionary = true;
    FSetSymbolValue("DriveStatusText", "");
    for (int item = 0; item < 7; ++item) FAddListItem("DriveStatusText", "");
}

void StpSetInstallTypeText() {
    FReplaceListItem("StatusItemsText", 1, state.localServer ? "(Local/Server)" : "(Client)");
}

// "C:" for 3.
std::string DriveName(int drive) {
    return {static_cast<char>('A' + drive - 1), ':'};
}

// 3, for C:, when the Windows directory has no drive letter, so that OptExtra still has an entry
// to hold the room.
int WindowsDrive() {
    const int drive = StpDriveNumber(state.windowsDir);
    return drive == 0 ? 3 : drive;
}

// Builds the list from scratch for the parts and type chosen. A client gets no program or
// dictionary files, only the ODBC section when the program is wanted and the INF has one. With
// costing it also fills OptNeeds for each drive and sets spaceShort.
void StpBuildCopyList(bool costing) {
    const HShowWaitCursor wait;
    copyList.ResetCopyList();
    bool listed = true;
    if (state.installProgram) {
        if (state.localServer)
            listed = copyList.FAddSectionFilesToCopyList(inf, "Files", state.sourceDir, state.installDir);
        // The edition's own program goes beside the other.
        if (listed && state.localServer && state.kfEdition) {
            listed = copyList.FAddSectionFilesToCopyList(inf, kStpEditionSection, state.sourceDir, state.installDir);
        }
        if (listed && state.infHasOdbc) {
            listed = copyList.FAddSectionFilesToCopyList(inf, "ODBC", state.sourceDir, state.odbcDir);
        }
    }
    if (listed && state.installDictionary && state.localServer) {
        listed = copyList.FAddSectionFilesToCopyList(inf, "Dictionary", state.sourceDir, state.installDir);
    }
    if (!listed) StpQuit(StpExit::Failure);
    const bool anyPart = state.installProgram || state.installDictionary;
    // Room for the settings files.
    FReplaceListItem("OptExtra", WindowsDrive(), anyPart ? "10000" : "0");
    if (!costing) return;
    const StpDriveBytes needs = copyList.Cost();
    FSetSymbolValue("OptNeeds", "");
    state.spaceShort = false;
    for (int drive = 1; drive <= 26; ++drive) {
        // Files plus extra room: 2000000 bytes to copy to C:, with Windows on C: too, make
        // 2010000.
        const int64_t needed = needs[static_cast<std::size_t>(drive)] + StrToLong(CbGetListItem("OptExtra", drive));
        FAddListItem("OptNeeds", StrFromLong(needed));
        // Drives that get nothing are not asked for their free space; they may not even exist.
        if (needed == 0) continue;
        const std::string where =
            drive == StpDriveNumber(state.installDir) ? state.installDir : StrCat(DriveName(drive), "\\");
        if (needed > LcbFreeDrive(where)) state.spaceShort = true;
    }
    // A network path is asked about itself.
    if (StpDriveNumber(state.installDir) == 0 && needs[0] > LcbFreeDrive(state.installDir)) state.spaceShort = true;
}

// Rounded up, so 1 byte shows as 1 K and 1025 bytes as 2 K.
std::string Kilobytes(int64_t bytes) {
    return StrCat(StrFromLong((bytes + 1023) / 1024), " K");
}

void StpUpdateDiskSpaceText() {
    const HShowWaitCursor wait;
    StpBuildCopyList(true);
    const int drive = StpDriveNumber(state.installDir);
    // A network path has no place in OptNeeds, which starts at drive 1, so its need is taken from
    // the cost at index 0.
    const int64_t needed = drive == 0 ? copyList.Cost()[0] : StrToLong(CbGetListItem("OptNeeds", drive));
    FReplaceListItem("DriveStatusText", 1, drive == 0 ? "\\\\" : DriveName(drive));
    FReplaceListItem("DriveStatusText", 2, Kilobytes(needed));
    FReplaceListItem("DriveStatusText", 3, Kilobytes(LcbFreeDrive(state.installDir)));
    const int windows = WindowsDrive();
    const int64_t windowsNeeded = StrToLong(CbGetListItem("OptNeeds", windows));
    // The Windows drive gets lines of its own only when it is not the install drive and something
    // goes there. With the program on D: and only the room for settings on C:, its 10000 bytes
    // show as 10 K.
    const bool ownLines = windows != drive && windowsNeeded != 0;
    FReplaceListItem("DriveStatusText", 4, ownLines ? DriveName(windows) : "");
    FReplaceListItem("DriveStatusText", 5, ownLines ? Kilobytes(windowsNeeded) : "");
    FReplaceListItem("DriveStatusText", 6, ownLines ? Kilobytes(LcbFreeDrive(state.windowsDir)) : "");
    FReplaceListItem("DriveStatusText", 7, state.installDir);
}

void StpCustomInstallDialog() {
    for (;;) {
        FDoDialogExt(IDD_STP_CUSTOM, DlgProcedure::FCustInstDlgProc, IDD_STP_CUSTOM_HELP);
        const std::string event = CbGetSymbolValue("DLGEVENT");
        if (event == "CONTINUE") {
            // Worked out again, as free space may have changed while the dialog was open.
            StpUpdateDiskSpaceText();
            if (state.spaceShort) {
                StpShowInfoDialog(IDD_STP_NO_SPACE);
                continue;
            }
            // For a client no files are copied into this directory, so it is asked to exist, not
            // to be writable.
            const bool usable = state.localServer ? FIsDirWritable(state.installDir) : FDirExists(state.installDir);
            if (usable) break;
            StpShowBadPathDialog();
        } else if (event == "PATH") {
            const std::string before = state.installDir;
            (void)StpAskInstallPath();
            if (state.installDir != before) StpUpdateDiskSpaceText();
        } else if (event == "CHK1") {
            state.installProgram = CbGetListItem("CheckItemsState", 1) == "ON";
            StpUpdateDiskSpaceText();
        } else if (event == "CHK2") {
            state.installDictionary = CbGetListItem("CheckItemsState", 2) == "ON";
            StpUpdateDiskSpaceText();
        } else if (event == "BTN1") {
            const bool before = state.localServer;
            (void)StpAskInstallType();
            if (state.localServer != before) {
                StpSetInstallTypeText();
                StpUpdateDiskSpaceText();
            }
        } else if (event == "REACTIVATE") {
            // The user may have freed space while in another program.
            StpUpdateDiskSpaceText();
        } else if (event == "CANCEL" || event == "EXIT") {
            StpConfirmQuit();
        }
    }
    FKillNDialogs(1);
}

// ---- The copy, with its progress and its Stop button

bool stopped = false;

// Only notes the wish to stop and leaves the window up. The progress callback passes the flag on
// to the copy, and GrcCopyFilesInCopyList destroys the window afterwards.
INT_PTR CALLBACK CopyingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDC_STP_EXIT)) {
        stopped = true;
        return TRUE;
    }
    return FALSE;
}

// Copies behind a modeless dialog, which has no message loop of its own. The progress callback
// therefore moves the bar and also pumps messages; without that the window would not repaint and
// the Stop button would have no effect.
StpCopyList::CopyResult GrcCopyFilesInCopyList() {
    const HWND dialog =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_STP_COPYING), HwndFrame(), CopyingProc, 0);
    if (!dialog) return StpCopyList::CopyResult::Failed;
    ShowWindow(dialog, SW_SHOW);
    stopped = false;
    const auto result = copyList.GrcCopyFilesInCopyList([&](std::size_t done, std::size_t total) {
        SendDlgItemMessageA(dialog, IDC_STP_PROGRESS, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
        SendDlgItemMessageA(dialog, IDC_STP_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(done), 0);
        // With done equal to total there is no next item, and the index would run past the list.
        if (done < total) {
            SetDlgItemTextA(dialog, IDC_STP_COPY_FILE, copyList.Items()[done].target.c_str());
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) stopped = true;
            if (!IsDialogMessageA(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        return !stopped;
    });
    DestroyWindow(dialog);
    return result;
}

// Ends setup as a failure, having said why.
[[noreturn]] void StpFail(std::string_view cause) {
    MsgErrorText(cause);
    StpQuit(StpExit::Failure);
}

// Files come first, then what refers to them: settings, file classes and shortcuts. A failure ends
// setup at that step, and nothing here takes back what was already done.
void StpInstall() {
    StpBuildCopyList(false);
    const bool anyPart = state.installProgram || state.installDictionary;
    if (state.localServer && anyPart && !StpMakeDirectories(state.installDir)) {
        StpFail(StrCat("Setup cannot make the directory ", state.installDir, "."));
    }
    switch (GrcCopyFilesInCopyList()) {
        case StpCopyList::CopyResult::Copied: break;
        // StpQuit does not come back, so neither case runs on into the next or out of the switch.
        case StpCopyList::CopyResult::Stopped: StpQuit(StpExit::Quit);
        case StpCopyList::CopyResult::Failed: StpQuit(StpExit::Failure);
    }
    // The settings writers say which file or key they could not write.
    if (state.installProgram) {
        const std::string scripts = StrCat(state.installDir, "script");
        if (!StpMakeDirectories(scripts)) StpFail(StrCat("Setup cannot make the directory ", scripts, "."));
        if (!StpWriteProgramIni(state) || !StpWriteInterfaceIni(state)) StpQuit(StpExit::Failure);
        if (!StpRegisterFileClasses(state)) {
            StpFail("Setup cannot register the model files of Q-Vantelor Studio for this user.");
        }
    }
    if (state.installDictionary && !StpWriteDictionaryIni(state)) StpQuit(StpExit::Failure);
    if (!StpCreateProgramGroup(state))
        StpFail("Setup cannot make the program group Q-Vantelor Studio in the Start menu.");
}

}  // namespace

// The order is fixed by what each step needs: the host and frame before messages and dialogs, the
// INF before kfEdition, kfEdition before the defaults, and the lists before the texts put into
// them.
void StpWinMain() {
    WinInstallHost();
    if (!InitializeFrame()) ExitProcess(static_cast<UINT>(StpExit::Failure));
    state.sourceDir = ProgramFolder();
    state.infPath = StrCat(state.sourceDir, "QVMOD.INF");
    const std::optional<StpInf> opened = FOpenInf(state.infPath);
    // The shipped settings are checked before the first dialog, so a damaged file ends setup
    // before the user has answered anything.
    if (!opened || !StpCheckShippedIni(state.sourceDir, kStpProgramIni) ||
        !StpCheckShippedIni(state.sourceDir, kStpInterfaceIni)) {
        StpQuit(StpExit::Failure);
    }
    inf = *opened;
    state.kfEdition = inf.HasSection(kStpEditionSection);
    SetWindowTextA(HwndFrame(), StrCat(kCaption, state.kfEdition ? " for Kestrelforge" : "").c_str());

    StpReadInstallDefaults();
    StpDetectOptionalParts();
    StpWelcomeDialog();
    StpInitDialogLists();
    StpSetInstallTypeText();
    (void)StpAskInstallPath();
    // Back or Cancel in the path dialog keeps the default directory, so the space can be worked
    // out either way.
    StpUpdateDiskSpaceText();
    StpCustomInstallDialog();
    StpInstall();
    StpShowInfoDialog(state.installDictionary ? IDD_STP_FINISHED_DICTIONARY : IDD_STP_FINISHED);
    TerminateFrame();
    ExitProcess(0);
}

}  // namespace qv
