// The program's own help viewer, so that help needs no browser: one window that shows a page of the help folder,
// scrolled to a topic, and follows the page's links.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace qv {

inline constexpr char kHelpWindowClassName[] = "VxtHelp";

// Shows the page in the help window, which is made or brought to the front: the block whose id is `anchor` at the
// top and selected, or the top of the page when it has no such block. The caption is the topic's heading, else the
// page's title, followed by the name of the help. A failure is reported here, naming what is missing.
[[nodiscard]] bool HlpShowPage(const std::string& path, std::string_view anchor);
// The same for the topic of a dialog: the help window goes beside it and the dialog keeps the keyboard, so that
// Escape and Enter still answer the dialog.
[[nodiscard]] bool HlpShowPageBeside(HWND dialog, const std::string& path, std::string_view anchor);

}  // namespace qv
