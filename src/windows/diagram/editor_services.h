// What the graph editor does with the help of other programs and devices: the clipboard, printing and text editing.
#pragma once

namespace qv {

// Once, at start-up: adds their commands to every editor, and gives objects and symbols their text editor.
[[nodiscard]] bool GedStartEditorServices();

}  // namespace qv
