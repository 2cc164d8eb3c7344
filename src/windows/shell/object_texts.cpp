/*
 * Lets the user edit an object's description or annotation through a plugged-in editor function.
 * Both go through EditText, which sets the caption's variables, runs the editor and stores the
 * result. Without an editor they return false and the dialog buttons are grey.
 */
#include "windows/shell/object_texts.h"

#include "engine/core/model.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

TextEditor textEditor = nullptr;

bool EditText(HWND owner, ObjHeader& object, MemBlock& text, std::string_view title, const Text& caption) {
    if (!textEditor) return false;
    ClsSetNameVar(object.Class(), title.empty() ? object.Name().view() : title);
    const std::optional<std::string> edited = textEditor(owner, caption, text);
    // OK without a change still returns true, but does not mark the object and its model as
    // modified.
    if (edited && text != *edited) {
        text = *edited;
        ObjMarkModified(object);
        MdlSetModified(object.Model());
    }
    return edited.has_value();
}

}  // namespace

TextEditor ObjSetTextEditor(TextEditor editor) {
    return std::exchange(textEditor, editor);
}

bool ObjHasTextEditor() {
    return textEditor != nullptr;
}

bool ObjEditText(HWND owner, const Text& caption, MemBlock& text) {
    const std::optional<std::string> edited = textEditor ? textEditor(owner, caption, text) : std::nullopt;
    if (edited) text = *edited;
    return edited.has_value();
}

bool ObjEditDescription(HWND owner, ObjHeader& object, std::string_view title, const Text& caption) {
    return EditText(owner, object, object.description, title, caption);
}

bool ObjEditAnnotation(HWND owner, ObjHeader& object, std::string_view title, const Text& caption) {
    return EditText(owner, object, object.annotation, title, caption);
}

// The handlers keep references, so the object and the title must live as long as the dialog. The
// title is read at the click, and the caption thus shows the name as the draft has it then.
void DlgBindObjectTexts(Dialog& dialog, ObjHeader& object, const NameText& title) {
    dialog.EnableWhen({IDC_DESCRIBE, IDC_ANNOTATE}, ObjHasTextEditor);
    dialog.OnClick(IDC_DESCRIBE, [&] { ObjEditDescription(dialog.Window(), object, title); });
    dialog.OnClick(IDC_ANNOTATE, [&] { ObjEditAnnotation(dialog.Window(), object, title); });
}

}  // namespace qv
