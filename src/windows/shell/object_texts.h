// Describe and Annotate: an object's two long texts, edited in the text editor that the diagram editor plugs in.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace qv {

namespace text {
inline constexpr Text kDescriptionCaption{26004, " Description %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
inline constexpr Text kAnnotationCaption{26005, " Annotation %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
}  // namespace text

// The edited text; nothing after Cancel. The caption's variables are set.
using TextEditor = std::optional<std::string> (*)(HWND owner, const Text& caption, std::string_view text);

// Returns the editor before. Without one, Describe and Annotate are grey.
TextEditor ObjSetTextEditor(TextEditor editor);
bool ObjHasTextEditor();
// A text that is not yet an object's. True after OK.
bool ObjEditText(HWND owner, const Text& caption, MemBlock& text);

// `title` is the name that the caption shows; the object's own when empty. A changed text is stored at once and marks
// the object modified. True after OK.
bool ObjEditDescription(HWND owner, ObjHeader& object, std::string_view title = {},
                        const Text& caption = text::kDescriptionCaption);
bool ObjEditAnnotation(HWND owner, ObjHeader& object, std::string_view title = {},
                       const Text& caption = text::kAnnotationCaption);

class Dialog;
// Serves the Describe and Annotate buttons of a property dialog. `title` is a member of its draft.
void DlgBindObjectTexts(Dialog& dialog, ObjHeader& object, const NameText& title);

}  // namespace qv
