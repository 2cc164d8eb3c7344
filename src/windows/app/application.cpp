/*
 * Carries the process from its start to its exit code. AppWinMain first looks for a running
 * instance, then installs the host, starts the areas and the frame, opens a first model and runs
 * the message loop. The areas are stopped at the end, whether or not start-up succeeded.
 */
#include "windows/app/application.h"

#include <string>

#include <algorithm>

#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "engine/modelkit/texts.h"
#include "windows/app/areas.h"
#include "windows/host/win_host.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/help.h"
#include "windows/shell/launch.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/model_kinds.h"

namespace qv {
namespace {

// The questions of the main road that have a topic of their own, which bears the text's number.
constexpr int kHelpQuestions[] = {22104, 26010};
// Ties the numbers to the texts, so that renumbering a text breaks the build instead of losing its
// help topic.
static_assert(kHelpQuestions[0] == text::kFilAskCreateDirectory.id && kHelpQuestions[1] == text::kAskSaveChanges.id);

int QuestionTopic(int32_t textId) {
    return std::ranges::find(kHelpQuestions, textId) != std::end(kHelpQuestions) ? textId : 0;
}

// False when the program is running already; that one is brought to the front.
bool AppPreInit() {
    if (const HWND running = FindWindowA(FrmGetClassName(), nullptr)) {
        WndRaiseWindow(running);
        return false;
    }
    WinInstallHost();
    WinSetBoxHelp({QuestionTopic, AppShowHelpContext});
    SysInstallLog(&MwnLogHost());
    return true;
}

bool AppInit(std::string_view commandLine) {
    AppSetStartupDone(false);
    if (!AppStartAreas() || !FrmCreate(AppStopAreas)) return false;
    AppOpenFirstModel(commandLine);
    AppSetStartupDone(true);
    AppPostDeferredCommand();
    return true;
}

}  // namespace

void AppOpenFirstModel(std::string_view commandLine) {
    // A quoted path loses its quotes here; otherwise the extension of "A.PDM" would end in a
    // quote.
    const std::string path = StrReplaceAll(StrTrim(commandLine), "\"", "");
    if (FilHasExtension(path, "CDM")) return AppOpenModel(ModelKind::Conceptual, path);
    if (FilHasExtension(path, "PDM")) return AppOpenModel(ModelKind::Physical, path);
    AppNewModel(AppIsShiftDown() ? ModelKind::Physical : ModelKind::Conceptual);
}

int AppWinMain(std::string_view commandLine) {
    if (!AppPreInit()) return 0;
    const int exitCode = AppInit(commandLine) ? AppMessageLoop() : 0;
    // Harmless if the frame has already called it: the count of started steps is then zero.
    AppStopAreas();
    return exitCode;
}

}  // namespace qv
