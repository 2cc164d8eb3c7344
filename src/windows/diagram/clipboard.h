// Diagrams on the clipboard: the selection as a picture for other programs, and beside it in the private format of its
// kind of model; pictures and texts from other programs as new symbols.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "windows/diagram/editor_window.h"

namespace qv {

struct ClpPrivateData {
    std::string_view format;
    std::string bytes;
};

// With private data, it is that which must reach the clipboard. A failure is reported, and a cut then deletes nothing.
bool ClpCopySelection(GedWindow& window, const std::optional<ClpPrivateData>& data, bool cut);

// Never while Shift and Ctrl are both held, which asks for the picture.
bool ClpHasPrivateData(std::string_view format);
// The block may be longer than what was copied.
[[nodiscard]] std::optional<std::string> ClpGetPrivateData(HWND owner, std::string_view format);

bool ClpHasPicture();  // Or a text.
// In the middle of the view, as the selection. True when a symbol was made.
bool ClpPastePicture(GedWindow& window);

// Its own inverse. It keeps the data from being taken for text, and is no protection.
std::string ClpScramble(std::string bytes);

}  // namespace qv
