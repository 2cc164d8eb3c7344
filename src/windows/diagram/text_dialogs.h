// Editing and showing long texts: the resizable text dialogs, the preview, and the font of scripts. The editing
// functions give the new text, or nothing after Cancel. Set a caption's variables first.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/diagram/text_dialog_ids.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/dialog.h"

namespace qv {

// These two go to the external editor when the user has chosen one. For an object's own texts, see object_texts.h.
[[nodiscard]] std::optional<std::string> TseEditDescription(HWND owner, const Text& caption, std::string_view text);
[[nodiscard]] std::optional<std::string> TseEditScriptText(HWND owner, const Text& caption, std::string_view text);
[[nodiscard]] std::optional<std::string> TseEditShortText(HWND owner, std::string_view text);
void TseShowPreview(HWND owner, const std::optional<Text>& caption, std::string_view text);

// The Print buttons are grey until something can print a text.
enum class TseWrap { Words, None };
using TseTextPrinter = void (*)(HWND owner, std::string_view text, TseWrap wrap);
void TseSetTextPrinter(TseTextPrinter printer);
bool TseHasTextPrinter();
void TsePrintText(HWND owner, std::string_view text, TseWrap wrap);

// The font of the setting ScriptFont, which lasts as long as the program.
void TseApplyScriptFont(HWND dialog, int controlId = IDC_TEXT_EDIT);
// After a nested dialog, in which the user may have chosen another.
void TseRefreshScriptFont(HWND dialog, int controlId = IDC_TEXT_EDIT);
void TseChooseScriptFont(HWND dialog, int controlId = IDC_TEXT_EDIT);

// Lone line feeds become the line breaks of an edit control.
std::string TseWithLineBreaks(std::string_view text);
// Open, save, print, undo, cut, copy, paste and clear, on the dialog's IDC_TEXT_EDIT, for those the template has.
void TseBindTextButtons(Dialog& dialog, TseWrap wrap);

// A resizable dialog round the edit control IDC_TEXT_EDIT. It serves whichever of the buttons of text_dialog_ids.h the
// template has. The text is not bound, since it may be megabytes long: use GetText and SetText.
class TseTextDialog : public Dialog {
public:
    // The edges of the dialog from which a control keeps its distance. Those that are not anchored stay where they are.
    enum class Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    TseTextDialog(int templateId, std::string_view text, TseWrap wrap, int helpContext = 0);

    // Also before the dialog opens and after it has ended. Lone line feeds become line breaks.
    std::string GetText() const;
    void SetText(std::string_view text);
    // Before the dialog opens. The bar, the edit control, IDC_TEXT_OK and IDCANCEL are anchored already; anchoring one
    // of them again overrules that.
    void Anchor(std::initializer_list<int> ids, Flags<Edge> edges);

protected:
    // An override calls these too.
    void OnInit() override;
    void OnDestroy() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Anchored {
        int id = 0;
        Flags<Edge> edges;
        RECT place{};  // In the template.
    };

    void Layout();

    std::string text_;  // While there is no window.
    std::vector<Anchored> anchored_;
    SIZE templateSize_{};
};

}  // namespace qv
