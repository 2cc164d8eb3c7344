/*
 * Turns requests for help into a page path and an anchor, and hands them to the help window. A
 * topic is looked up by searching the pages of the help folder on each request, so no list of
 * topics has to be kept in step with them.
 */
#include "windows/shell/help.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/shell/help_window.h"

namespace qv {
namespace {

constexpr std::string_view kPageExtension = "html";
constexpr std::string_view kIndexPage = "index.html";
constexpr std::string_view kHelpOnHelpPage = "using_help.html";

std::string AnchorOf(int context) {
    return "topic-" + std::to_string(context);
}

void ShowPage(const std::string& page, int context) {
    (void)HlpShowPage(page, context == 0 ? "" : AnchorOf(context));
}

}  // namespace

std::string HlpGetDirectory() {
    const std::string page = IniReadAppString("HelpFile");
    // Only the folder of the named page is used, and only if that page exists; otherwise the
    // setting is ignored.
    if (FilHasExtension(page, kPageExtension) && FilExists(page)) return FilGetDriveDir(page);
    return FilJoinPath(FilGetProgramDir(), "help");
}

std::optional<std::string> HlpFindTopicPage(const std::string& directory, int context) {
    // The closing quote is part of the mark, so context 12 looks for id="topic-12" and does not
    // stop at id="topic-123". The raw text is searched, so a page must write the id exactly so.
    const std::string mark = StrCat("id=\"", AnchorOf(context), "\"");
    for (const std::string& name : FilListFiles(directory, kPageExtension)) {
        std::string page = FilJoinPath(directory, name);
        if (FilLoadFile(page).value_or("").find(mark) != std::string::npos) return page;
    }
    return std::nullopt;
}

// The topic of a dialog goes beside it, and the dialog keeps the keyboard.
void AppShowHelpContext(HWND owner, int context) {
    if (const auto page = HlpFindTopicPage(HlpGetDirectory(), context)) {
        if (owner) {
            (void)HlpShowPageBeside(owner, *page, AnchorOf(context));
        } else {
            ShowPage(*page, context);
        }
    } else {
        AppShowHelpIndex(nullptr);
    }
}

void AppShowHelpIndex(HWND /*owner*/) {
    ShowPage(FilJoinPath(HlpGetDirectory(), kIndexPage), 0);
}

void AppShowHelpOnHelp(HWND /*owner*/) {
    ShowPage(FilJoinPath(HlpGetDirectory(), kHelpOnHelpPage), 0);
}

}  // namespace qv
