// The frame: the program's one top-level window, with its tool bar, its status bar and the MDI client that holds the
// model windows. Every menu command arrives here; the active model window runs it if it has a row for it, else the
// frame.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "windows/shell/command.h"

namespace qv {

inline constexpr char kFrameClassName[] = "VxtDeskTop/QVMOD";
inline constexpr char kEditionFrameClassName[] = "VxtDeskTop/QVMODKF";
// The class of this program's frame. The standard program and the Kestrelforge edition each find only a copy of
// themselves, so that both may run side by side.
const char* FrmGetClassName();

[[nodiscard]] bool FrmRegisterClass();
// Creates and shows the frame; null on failure. `onExit` runs once, when the frame and its model windows have gone or
// the user logs off; the quit message follows it.
HWND FrmCreate(void (*onExit)() = nullptr);

HWND FrmGetFrameWindow();
HWND FrmGetMdiClient();
HWND FrmGetActiveChild();
std::vector<HWND> FrmGetChildren();
HMENU FrmGetMenu();
void FrmDrawMenuBar();
bool FrmIsFrameWindow(HWND window);
bool FrmIsMdiChild(HWND window);
// Shows the MDI client's scroll bars while a child reaches past it; the frame calls it when it or a child moves.
void FrmFitScrollBars();
// Restores a minimised MDI child and makes it the active one.
void FrmActivateChild(HWND child);
// Asks each model window in turn and stops at the first that refuses. True when none is left.
[[nodiscard]] bool FrmCloseAllChildren();
// False while a modal dialog of the program is open, or while a message box or a wait for another program has
// disabled the frame. A command or a close that reaches a window then was queued or posted; it is dropped, since the
// code that opened the dialog is still working on its model.
bool FrmTakesCommands();
// While a run behind the progress window is busy, a close of the frame or of a model window, and a command that closes
// them, waits: the run is still filling a model that the close would take away. True when the message was held. The
// message loop posts what was held again once the run has ended and no dialog is open.
bool FrmHoldCloseDuringRun(HWND window, UINT message, WPARAM wParam);
void FrmPostHeldCloses();
// The session ends whatever the program answered when it was asked; a run behind the progress window refuses that
// question. The run works on a model that taking the windows down would free under it, so the process ends here,
// at the first end of the session that comes during a run, as the system would end it. Returns at once otherwise.
void FrmEndSessionDuringRun();
// The commands that close windows, as Window > Close All does. Areas add their own.
void FrmAddClosingCommands(std::span<const int> ids);

// Commands that need no model window, such as Reverse Engineering, are added by the area that brings them.
struct FrmTarget {
    HWND frame = nullptr;
};
void FrmAddCommands(std::span<const Command<FrmTarget>> rows);
// The state of any command, the active model window's included.
CommandState FrmStateOf(int commandId);
// Brings the tool bar's buttons up to date. The message loop does so whenever it falls idle.
void FrmUpdateToolBar();

// Showing and hiding do not write the settings ShowToolBar and ShowStatBar; the commands that call them do.
bool FrmIsToolBarShown();
void FrmShowToolBar();
void FrmHideToolBar();
bool FrmIsStatusBarShown();
void FrmShowStatusBar();
void FrmHideStatusBar();

// The frame shows one tool bar at a time: its own, or the one in the active window's WndInstance.
HWND FrmGetActiveToolBar();
void FrmSetActiveToolBar(HWND bar);
void FrmRestoreOwnToolBar();
void FrmRestorePreviousToolBar();
HWND FrmGetActiveStatusBar();
void FrmSetActiveStatusBar(HWND bar);
void FrmRestoreOwnStatusBar();
void FrmRestorePreviousStatusBar();

// The framework tells the frame which MDI child is active: the frame shows its menu, accelerators and tool bar.
void FrmOnMdiActivate(HWND activeOrNull);
void FrmOnChildDestroyed(HWND child);

// Starts or raises a program of the system menu. False for any other command.
bool FrmRunUtilityProgram(HWND owner, int command);

}  // namespace qv
