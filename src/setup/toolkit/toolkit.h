// The setup program's own toolkit: its frame, its modeless dialogs and the symbols through which the install script
// and the dialogs talk, and the few questions it asks the system. The script (script.cpp) runs on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// ---- Frame

[[nodiscard]] bool InitializeFrame();
HWND HwndFrame();
void TerminateFrame();

// ---- Symbols: a text, or a list of texts numbered from 1

std::string CbGetSymbolValue(std::string_view symbol);
void FSetSymbolValue(std::string_view symbol, std::string_view text);  // A list becomes this one text.
void FAddListItem(std::string_view symbol, std::string_view text);
// An item outside the list ends setup as a failure.
void FReplaceListItem(std::string_view symbol, int item, std::string_view text);
std::string CbGetListItem(std::string_view symbol, int item);

// ---- Dialogs

// How a dialog fills its controls from the symbols and gives back what the user chose.
enum class DlgProcedure {
    FInfoDlgProc,      // Text and buttons.
    FInfo0DlgProc,     // Text and one button.
    FQuitDlgProc,      // The question whether to leave setup.
    FEditDlgProc,      // EditTextIn, EditTextIn2 -> EditTextOut, EditTextOut2.
    FRadioDlgProc,     // RadioDefault -> ButtonChecked.
    FCustInstDlgProc,  // CheckItemsState, StatusItemsText and DriveStatusText.
};

// Shows the dialog, or brings it back when it is shown already, and returns when the user has ended it: the event is
// then in DLGEVENT. A help dialog of 0 is none.
void FDoDialogExt(int dialog, DlgProcedure procedure, int helpDialog = 0);
// Removes the last n dialogs from the screen; -1 all.
void FKillNDialogs(int n);

// Ends setup: after a failure (1024) with dialog 400, after the user quit (1025) with dialog 600.
enum class StpExit { Failure = 1024, Quit = 1025 };
[[noreturn]] void StpQuit(StpExit code);

// ---- Drives and directories. A drive number has A as 1.

bool FIsValidDrive(int drive);
// Free bytes where the directory is, or would be.
int64_t LcbFreeDrive(std::string_view directory);
bool FDirExists(std::string_view directory);
// It exists and can be written, or it can be created.
bool FIsDirWritable(std::string_view directory);
bool FHasMonochromeDisplay();

// Shows the hourglass until it goes out of scope.
class [[nodiscard]] HShowWaitCursor {
public:
    HShowWaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~HShowWaitCursor() { SetCursor(previous_); }
    HShowWaitCursor(const HShowWaitCursor&) = delete;
    HShowWaitCursor& operator=(const HShowWaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace qv
