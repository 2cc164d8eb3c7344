// Help is a folder of HTML pages, shown in the program's own help window. The topic of context number 123 is the
// element id="topic-123", in whichever page holds it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace qv {

// The topic of a dialog, beside the dialog, which keeps the keyboard; the index when the help has no such topic.
void AppShowHelpContext(HWND owner, int context);
void AppShowHelpIndex(HWND owner);
void AppShowHelpOnHelp(HWND owner);
void AppShowAboutBox(HWND owner);

// The folder beside the program, unless the setting HelpFile names a page somewhere else.
std::string HlpGetDirectory();
// The path of the page in `directory` that holds the topic.
std::optional<std::string> HlpFindTopicPage(const std::string& directory, int context);

}  // namespace qv
