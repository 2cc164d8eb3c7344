/*
 * Starts the program's areas from one ordered table and stops them in reverse. Each entry pairs a
 * start function with an optional stop function, and a single counter records how far the start
 * has come. AppStartAreas moves the counter up and AppStopAreas moves it down, so a start that
 * broke off is undone just as far as it went.
 */
#include "windows/app/areas.h"

#include <windows.h>

#include <commctrl.h>

#include <iterator>
#include <string>

#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/library.h"
#include "engine/devtool/styles.h"
#include "engine/diagram/drawing/display.h"
#include "windows/appgen/commands.h"
#include "windows/appgen/generation_server.h"
#include "windows/cdm/editor.h"
#include "windows/dbaccess/commands.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/commands.h"
#include "windows/devtool/library_access.h"
#include "windows/exattr/dialogs.h"
#include "windows/gdi/printer.h"
#include "windows/gdi/system_fonts.h"
#include "windows/import/commands.h"
#include "windows/import/process_command.h"
#include "windows/modelkit/model_window.h"
#include "windows/pdm/editor.h"
#include "windows/query/editor.h"
#include "windows/report/commands.h"
#include "windows/report/printing.h"
#include "windows/reverse/commands.h"
#include "windows/reverse/odbc_dialogs.h"
#include "windows/shell/buttons.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_texts.h"
#include "windows/shell/grid_contract.h"
#include "windows/shell/look3d.h"
#include "windows/shell/tab_control.h"
#include "windows/shell/tool_box.h"
#include "windows/sqlgen/commands.h"
#include "windows/transform/commands.h"

namespace qv {
namespace {

// A start that returns false ends the start-up; an empty stop means there is nothing to undo.
struct Step {
    bool (*start)();
    void (*stop)() = nullptr;
};

bool SetProgramVariables() {
    VarSet("@MODEL", text::kUntitledModel.wording);
    VarSet("@PROG", text::kProgramName.wording);
    VarSet("@VERSION", text::kProgramVersion.wording);
    return true;
}

bool StartDrawing() {
    // Without the display the settings and fonts below are not touched.
    if (!DspInit()) return false;
    PrnInitSettings();
    GdcLoadSettings();
    return FntStartup();
}

bool StartShell() {
    InitCommonControls();
    DlgApply3dLook();
    // The chain stops at the first registration that fails.
    return FrmRegisterClass() && TabRegisterClasses() && TbxRegisterClasses() && BtnRegisterMetafileButton() &&
           BtnRegisterFrame();
}

// By its full path, since the current directory follows the user's files. It stays loaded to the end of the process:
// at log-off a dialog may still be showing a grid. The program is of some use without it.
bool LoadGridLibrary() {
    if (!LoadLibraryA(FilJoinPath(FilGetProgramDir(), kGridLibraryName).c_str())) {
        MessageBoxA(nullptr, StrCat("Can not load ", kGridLibraryName).c_str(), "Error", MB_ICONERROR | MB_TASKMODAL);
    }
    return true;
}

// Stopped in the reverse order: the tool's library session ends after the grid library and the connections.
constexpr Step kSteps[] = {
    {SetProgramVariables},
    {StartDrawing},
    {StartShell, DlgRemove3dLook},
    {UlkInstallDllPlatform, UlkEndSession},
    {LoadGridLibrary},
    {KitStartModelWindows},
    {CdmRegisterEditorClass},
    {PdmRegisterEditorClass},
    {GenAddCommands},
    {OdbStartup, OdbTerm},
    {SqlRegisterCommands},
    {RptStartPrinting},
    {RptRegisterCommands},
    {RevAddCommands},
    {RevAddOdbcRun},
    {ExaRegisterCommands},
    {QryRegisterEditorClass},
    {ErxAddImportCommands},
    {PviAddCommands},
    {XlkAddCommands},
    {KfAddAttributeDialogs},
    {KfInstallLibraryRebuild},
    {AgnAddCommands},
    {AgnInstallServerSession},
};

// Index of the next step to start and, equally, the number of steps to stop. It outlives the
// calls, so starting again resumes at the step that failed.
std::size_t startedSteps = 0;

}  // namespace

bool AppStartAreas() {
    for (; startedSteps < std::size(kSteps); ++startedSteps) {
        // A failed step is not counted, so its own stop does not run. If PdmRegisterEditorClass at
        // index 7 fails, AppStopAreas goes from 6 down to 0 and calls UlkEndSession, then
        // DlgRemove3dLook.
        if (!kSteps[startedSteps].start()) return false;
    }
    return true;
}

void AppStopAreas() {
    while (startedSteps > 0) {
        // Counted down before the call, so a second AppStopAreas, even from within a stop
        // function, does not repeat it.
        if (const auto stop = kSteps[--startedSteps].stop) stop();
    }
}

}  // namespace qv
