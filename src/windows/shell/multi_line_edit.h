// The editing engine of a multi-line text control: lines, selection, caret, clipboard and scrolling. It works on any
// window, and measures in the font of the window's parent. The window paints the text itself.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int kEdtMargin = 3;  // Left of and above the text.

struct EdtLine {
    int start = 0;
    int width = 0;  // Without the CR LF that ends it.
};

struct EdtEditRecord {
    // Set by whoever makes the window.
    HWND window = nullptr;
    int lineHeight = 1;
    int visibleLines = 1;
    int textRight = 1;
    int textBottom = 1;
    int horzLineStep = 1;
    std::vector<int> tabStops;

    std::string text;
    std::vector<EdtLine> lines;  // None before the first text.
    int maxLineWidth = 0;

    int anchor = -1;
    int selStart = -1;  // -1: no selection and no caret.
    int selLast = -2;   // The last selected character; selStart - 1 for a caret.
    bool caretShown = false;

    int originX = -kEdtMargin;
    int topLine = 0;
    int horzExtent = 0;  // A multiple of textRight.
    int maxTopLine = 0;  // A multiple of visibleLines.
    bool horzTracking = false;
    bool vertTracking = false;
    bool fullRepaint = false;  // Scrolling sideways repaints everything instead of moving it.
};

// Only CR LF ends a line. These and EdtReplaceSelection are false after the out-of-memory box.
bool EdtAppendRaw(EdtEditRecord& edit, std::string_view text);
bool EdtAppendText(EdtEditRecord& edit, std::string_view text, bool autoScroll);
// With autoScroll, a view that shows the last page follows the end of the text.
void EdtUpdateScrollBars(EdtEditRecord& edit, int changedLines, bool autoScroll);

// `last` is the last selected character: -1 for the end of the text, start - 1 for a caret. An impossible range leaves
// no selection, and is false.
bool EdtSetSelection(EdtEditRecord& edit, int start, int last);
// Selects between the anchor and the position, repainting only what changes.
void EdtExtendSelection(EdtEditRecord& edit, int index);
// WM_CUT, WM_COPY, WM_CLEAR or WM_PASTE; any other message puts `text` in the selection's place.
bool EdtReplaceSelection(EdtEditRecord& edit, UINT message, std::string_view text = {});

// WM_HSCROLL or WM_VSCROLL, with its code and thumb position.
void EdtScroll(EdtEditRecord& edit, UINT message, int code, WORD position = 0);
void EdtToggleFullRepaint(EdtEditRecord& edit);

// The clipboard's text, as the text controls put and take it.
void EdtCopyToClipboard(HWND owner, std::string_view text);
std::optional<std::string> EdtClipboardText(HWND owner);

}  // namespace qv
