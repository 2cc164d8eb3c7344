/*
 * Runs modal dialogs round one edit control and hands the edited text back. A text passes through
 * TseWithLineBreaks into text_, goes into the control in OnInit and is read back in OnDestroy, so
 * GetText also answers once the window is gone. Controls are anchored before the dialog opens,
 * OnInit notes their places in the template, and Layout works from those on each WM_SIZE. The font
 * cache and the text printer are shared by the whole program.
 */
#include "windows/diagram/text_dialogs.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/diagram/external_editor.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/gdi/system_fonts.h"
#include "windows/shell/choosers.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

using enum TseTextDialog::Edge;

constexpr POINT kMinimumSize{340, 160};
constexpr std::string_view kScriptFontKey = "ScriptFont";

// The messages are ones an edit control carries out itself, so the buttons need no code of their
// own.
constexpr std::pair<int, UINT> kEditButtons[] = {{IDC_TEXT_UNDO, WM_UNDO},
                                                 {IDC_TEXT_CUT, WM_CUT},
                                                 {IDC_TEXT_COPY, WM_COPY},
                                                 {IDC_TEXT_PASTE, WM_PASTE},
                                                 {IDC_TEXT_CLEAR, WM_CLEAR}};

TseTextPrinter textPrinter = nullptr;

FntSpec ScriptFont() {
    const FntSpec usual{"Courier New", 10, FntStyle::Normal};
    // A setting that cannot be parsed gives Courier New 10.
    return FntParseSpec(IniReadAppString(kScriptFontKey), FntSizeForm::Doubled).value_or(usual);
}

// A control does not own its font, and may be showing an earlier choice.
HFONT SystemFontOf(const FntSpec& spec) {
    // Entries are not removed, so a handle stays valid while controls use it, and equal specs give
    // the same handle. TseRefreshScriptFont compares handles on the strength of that.
    static std::map<FntSpec, OwnedFont> fonts;
    OwnedFont& font = fonts[spec];
    if (!font) font = FntCreateFromSpec(spec);
    return font.Get();
}

void SetFont(const DlgItem& item, HFONT font) {
    item.Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Unwrapped text is a script.
class PlainTextDialog : public TseTextDialog {
public:
    PlainTextDialog(int templateId, const std::optional<Text>& caption, std::string_view text, TseWrap wrap)
        : TseTextDialog(templateId, text, wrap), wrap_(wrap) {
        if (caption) SetCaption(*caption);
    }

    // GetText is called when the window has gone and so answers from text_. An emptied text comes
    // back as an empty string, unlike the nullopt of Cancel.
    std::optional<std::string> Edit(HWND owner) { return Run(owner) ? std::optional(GetText()) : std::nullopt; }

private:
    void OnInit() override {
        if (wrap_ == TseWrap::None) TseApplyScriptFont(Window());
        TseTextDialog::OnInit();
    }

    TseWrap wrap_;
};

// When the external editor is in use, the caption, template and wrapping play no part.
std::optional<std::string> EditText(HWND owner, int templateId, const Text& caption, std::string_view text,
                                    TseWrap wrap) {
    if (TseLoadEditorSettings().useTextEditor) return TseEditInExternalEditor(owner, text);
    return PlainTextDialog(templateId, caption, text, wrap).Edit(owner);
}

}  // namespace

std::string TseWithLineBreaks(std::string_view text) {
    // Line breaks first shrink to line feeds, or the second step would double the carriage return
    // of those already complete. So CR LF, LF becomes LF, LF and then CR LF, CR LF, and a second
    // call changes nothing.
    return StrReplaceAll(StrReplaceAll(text, kLineBreak, "\n"), "\n", kLineBreak);
}

// The constructor calls this before there is a window, so the handlers look up the edit control at
// the click.
void TseBindTextButtons(Dialog& dialog, TseWrap wrap) {
    const auto edit = [&dialog] { return dialog.Item(IDC_TEXT_EDIT); };
    for (const auto& button : kEditButtons) {
        dialog.OnClick(button.first, [edit, &button] {
            // The click has moved the focus to the button; this puts the user back in the text.
            SetFocus(edit().Window());
            edit().Send(button.second);
        });
    }
    dialog.OnClick(IDC_TEXT_OPEN, [&dialog, edit] {
        if (const std::optional<std::string> loaded = FilLoadTextFile(dialog.Window())) {
            edit().SetText(TseWithLineBreaks(*loaded));
        }
    });
    dialog.OnClick(IDC_TEXT_SAVE, [&dialog, edit] { FilSaveTextFile(dialog.Window(), edit().GetText()); });
    dialog.OnClick(IDC_TEXT_PRINT, [&dialog, edit, wrap] { TsePrintText(dialog.Window(), edit().GetText(), wrap); });
    dialog.EnableWhen({IDC_TEXT_PRINT}, TseHasTextPrinter);
}

TseTextDialog::TseTextDialog(int templateId, std::string_view text, TseWrap wrap, int helpContext)
    : Dialog(templateId, helpContext), text_(TseWithLineBreaks(text)) {
    Anchor({IDC_TEXT_BAR}, {Left, Top, Right});
    Anchor({IDC_TEXT_EDIT}, {Left, Top, Right, Bottom});
    Anchor({IDC_TEXT_OK, IDCANCEL}, {Top, Right});
    TseBindTextButtons(*this, wrap);
    // The button has an id other than IDOK because Enter arrives as IDOK and must insert a line,
    // see OnMessage. When OnOk returns false the dialog stays open.
    OnClick(IDC_TEXT_OK, [this] {
        if (OnOk()) End(IDOK);
    });
}

std::string TseTextDialog::GetText() const {
    return Window() ? Item(IDC_TEXT_EDIT).GetText() : text_;
}

void TseTextDialog::SetText(std::string_view text) {
    text_ = TseWithLineBreaks(text);
    if (Window()) Item(IDC_TEXT_EDIT).SetText(text_);
}

void TseTextDialog::Anchor(std::initializer_list<int> ids, Flags<Edge> edges) {
    for (const int id : ids) {
        // One entry for each id, so that the latest edges win and Layout moves a control once.
        std::erase_if(anchored_, [id](const Anchored& control) { return control.id == id; });
        anchored_.push_back({id, edges});
    }
}

void TseTextDialog::OnInit() {
    const RECT client = WndGetClientRect(Window());
    templateSize_ = {client.right, client.bottom};
    for (Anchored& control : anchored_) {
        GetWindowRect(Item(control.id).Window(), &control.place);
        // From screen to client coordinates, in which MoveWindow places a child.
        MapWindowRect(nullptr, Window(), &control.place);
    }
    const DlgItem edit = Item(IDC_TEXT_EDIT);
    edit.LimitText(0);
    edit.SetText(text_);
    SetFocus(edit.Window());  // With nothing selected, or the first key would wipe the text out.
}

// Runs after Cancel too, so text_ then holds the abandoned edits; callers must go by the result of
// Run.
void TseTextDialog::OnDestroy() {
    text_ = GetText();
}

std::optional<INT_PTR> TseTextDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A minimized window has no client area to lay out.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) Layout();
    if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kMinimumSize;
    // Only a template with IDC_TEXT_OK turns Enter into a new line; with a plain IDOK button the
    // command goes its usual way.
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK || !Item(IDC_TEXT_OK)) return std::nullopt;
    Item(IDC_TEXT_EDIT).Send(WM_CHAR, '\n');
    return TRUE;
}

// Starts from the places in the template each time, so repeated resizing adds up no errors. If the
// client area grows from 300 to 380, a button at 240 to 290 anchored right moves to 320 to 370,
// and an edit control at 10 to 230 anchored left and right stretches to 10 to 310.
void TseTextDialog::Layout() {
    const RECT client = WndGetClientRect(Window());
    const LONG wider = client.right - templateSize_.cx;
    const LONG higher = client.bottom - templateSize_.cy;
    for (auto [id, edges, place] : anchored_) {
        if (edges.Has(Right)) place.right += wider;
        if (edges.Has(Right) && !edges.Has(Left)) place.left += wider;
        if (edges.Has(Bottom)) place.bottom += higher;
        if (edges.Has(Bottom) && !edges.Has(Top)) place.top += higher;
        // Nothing is repainted here; the single RedrawWindow below does it for all controls.
        MoveWindow(Item(id).Window(), place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    }
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

std::optional<std::string> TseEditDescription(HWND owner, const Text& caption, std::string_view text) {
    return EditText(owner, IDD_DESCRIPTION, caption, text, TseWrap::Words);
}

std::optional<std::string> TseEditScriptText(HWND owner, const Text& caption, std::string_view text) {
    return EditText(owner, IDD_SCRIPT_TEXT, caption, text, TseWrap::None);
}

// Opens the dialog even when the user has chosen the external editor.
std::optional<std::string> TseEditShortText(HWND owner, std::string_view text) {
    return PlainTextDialog(IDD_SHORT_TEXT, std::nullopt, text, TseWrap::Words).Edit(owner);
}

void TseShowPreview(HWND owner, const std::optional<Text>& caption, std::string_view text) {
    // The result is dropped, so whatever is typed in a preview is lost.
    PlainTextDialog(IDD_PREVIEW, caption, text, TseWrap::None).Run(owner);
}

void TseSetTextPrinter(TseTextPrinter printer) {
    textPrinter = printer;
}

bool TseHasTextPrinter() {
    return textPrinter != nullptr;
}

void TsePrintText(HWND owner, std::string_view text, TseWrap wrap) {
    if (textPrinter && !text.empty()) textPrinter(owner, text, wrap);
}

void TseApplyScriptFont(HWND dialog, int controlId) {
    SetFont({dialog, controlId}, SystemFontOf(ScriptFont()));
}

void TseRefreshScriptFont(HWND dialog, int controlId) {
    const DlgItem item(dialog, controlId);
    const HFONT font = SystemFontOf(ScriptFont());
    if (reinterpret_cast<HFONT>(item.Send(WM_GETFONT)) != font) SetFont(item, font);
}

// Cancel leaves both setting and control alone. Only the given control changes; others catch up
// through TseRefreshScriptFont.
void TseChooseScriptFont(HWND dialog, int controlId) {
    const std::optional<FntSpec> chosen = GedFontsDialog(dialog, ScriptFont());
    if (!chosen) return;
    FntWriteSetting(kScriptFontKey, *chosen);
    SetFont({dialog, controlId}, SystemFontOf(*chosen));
}

}  // namespace qv
