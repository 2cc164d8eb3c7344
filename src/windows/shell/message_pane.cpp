/*
 * Implements a window class that behaves much like the system's multi-line edit control. PaneProc
 * gives each window a Pane, and OnMessage sorts the messages to the handlers for keys, mouse,
 * scrolling, painting and the EM_ queries. MwnPaneText holds the text, its rows, the selection and
 * the undo; the code here turns rows into pixels through FormatRect and topRow. Replace, Undo and
 * SetText change the text and then bring the window, the caret and the scroll bar into step with
 * it. Layout must follow a new font or size, because both change the rows.
 */
#include "windows/shell/message_pane.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/menus.h"
#include "windows/shell/message_pane_text.h"
#include "windows/shell/multi_line_edit.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr char kPopupMenuName[] = "MwnPanePopup";
// SetFont works out the average character from the width of all these together.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// WM_CHAR delivers Ctrl with a letter as the letter's place in the alphabet: C is 3 and Z is 26.
constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26, kDeleteCharacter = 127;

// The rows, the rows in view and the top row, as the vertical scroll bar shows them.
struct BarSetting {
    int rows = 0;
    int page = 0;
    int top = 0;
    bool operator==(const BarSetting&) const = default;
};

struct Pane {
    HWND window = nullptr;
    MwnPaneText text;
    // Null stands for the system font. The pane does not delete it, so the sender of WM_SETFONT
    // must keep it alive.
    HFONT font = nullptr;
    int leftMargin = 0;
    int rightMargin = 0;
    bool bordered = false;
    int topRow = 0;
    bool focused = false;
    // True from a press until the button goes up or the capture is lost; mouse moves extend the
    // selection only in that time.
    bool capturing = false;
    bool tracking = false;  // The scroll box is being dragged.
    bool inDialog = false;  // A dialog asked what it wants, with a message: Enter, Esc and Tab are the dialog's.
    // Wheel movement not yet turned into rows: less than one notch between messages, and positive
    // for downward.
    int wheelRest = 0;
    std::optional<BarSetting> bar;  // What the scroll bar was last given.
};

// One function for all panes, called before WM_GETTEXT and WM_GETTEXTLENGTH answer, so it may
// still change the text that they report.
void (*catchUpBeforeRead)() = nullptr;

void CatchUp() {
    if (catchUpBeforeRead) catchUpBeforeRead();
}

// Null before WM_NCCREATE and after WM_NCDESTROY; PaneProc checks for it.
Pane* PaneOf(HWND window) {
    return reinterpret_cast<Pane*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
}

// ---- Geometry: the text is drawn in a rectangle of whole rows, inside the border and the font's margins.

int LineHeight(const Pane& pane) {
    // At least 1, since the row arithmetic divides by it.
    return std::max(pane.text.Font().lineHeight, 1);
}

RECT FormatRect(const Pane& pane) {
    RECT format = WndGetClientRect(pane.window);
    const int lineHeight = LineHeight(pane);
    if (pane.bordered) {
        const int across = GetSystemMetrics(SM_CXBORDER) + 1;
        const int down = GetSystemMetrics(SM_CYBORDER) + 1;
        InflateRect(&format, -across, 0);
        // The inset at top and bottom is given up when one row would no longer fit. With a border
        // of 1, down is 2, so rows of 16 need a client height of 20.
        if (format.bottom - format.top >= lineHeight + 2 * down) InflateRect(&format, 0, -down);
    }
    format.left += pane.leftMargin;
    // At least one average character wide however narrow the window is, so that there is always a
    // width to wrap at.
    format.right = std::max<LONG>(format.right - pane.rightMargin, format.left + pane.text.Font().averageWidth);
    // Rounded down to whole rows: a height of 86 with rows of 16 gives 5 rows, 80 pixels. One row
    // stays even in a lower window, so the rectangle may reach past the client area.
    format.bottom = format.top + std::max<LONG>((format.bottom - format.top) / lineHeight, 1) * lineHeight;
    return format;
}

int VisibleRows(const Pane& pane) {
    const RECT format = FormatRect(pane);
    return std::max<int>((format.bottom - format.top) / LineHeight(pane), 1);
}

// An index where a row wraps can be shown in two places, and afterWrap picks one: MoveToRowEdge
// sets it for the end of the upper row. The point may lie outside the rows in view.
POINT PointOf(const Pane& pane, int index, bool afterWrap) {
    const RECT format = FormatRect(pane);
    return {format.left + pane.text.XOf(index, afterWrap),
            format.top + (pane.text.RowOf(index, afterWrap) - pane.topRow) * LineHeight(pane)};
}

// The row under y counts from the top row in view; above the text is its first row.
int IndexAt(const Pane& pane, POINT point, bool& afterWrap) {
    const RECT format = FormatRect(pane);
    // With rows of 16 and topRow 4, a point 40 pixels down gives 2 + 4, which is row 6.
    const int row = std::max<int>((point.y - format.top) / LineHeight(pane) + pane.topRow, 0);
    return pane.text.IndexAt(row, point.x - format.left, afterWrap);
}

POINT Confined(const Pane& pane, POINT point) {
    const RECT format = FormatRect(pane);
    return {std::clamp(point.x, format.left, format.right - 1), std::clamp(point.y, format.top, format.bottom - 1)};
}

// ---- Showing: the caret, the scroll bar, and scrolling by rows.

void PlaceCaret(const Pane& pane) {
    // The caret belongs to the window with the focus, so a pane without it must not move it.
    if (!pane.focused) return;
    const POINT caret = PointOf(pane, pane.text.Caret(), pane.text.CaretAfterWrap());
    SetCaretPos(caret.x, caret.y);
}

// Only when what the bar shows changes: the system draws the bar again at every setting, which takes longer than
// laying out an append of thousands of lines.
void UpdateScrollBar(Pane& pane) {
    // Setting the bar during a drag would pull its box from under the mouse; SB_ENDSCROLL makes up
    // for it.
    if (pane.tracking) return;
    const BarSetting setting{.rows = pane.text.RowCount(), .page = VisibleRows(pane), .top = pane.topRow};
    if (pane.bar == setting) return;
    pane.bar = setting;
    // nMax is inclusive and the bar stops at nMax - nPage + 1: 100 rows with 20 in view give 99
    // and a last place of 80, which equals lowest in ScrollRows. SIF_DISABLENOSCROLL greys a bar
    // that is not needed instead of hiding it, so the client width, and with it the wrapping,
    // stays the same.
    const SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                          .fMask = SIF_PAGE | SIF_POS | SIF_RANGE | SIF_DISABLENOSCROLL,
                          .nMin = 0,
                          .nMax = setting.rows - 1,
                          .nPage = static_cast<UINT>(setting.page),
                          .nPos = setting.top};
    SetScrollInfo(pane.window, SB_VERT, &info, TRUE);
}

void Redraw(const Pane& pane) {
    InvalidateRect(pane.window, nullptr, FALSE);
}

// The last row in view is as low as the top row may go.
void ScrollRows(Pane& pane, int rows) {
    const int lowest = std::max(pane.text.RowCount() - VisibleRows(pane), 0);
    const int top = std::min(std::max(pane.topRow + rows, 0), lowest);
    // Nothing is redrawn when the clamped row is the old one, so callers may ask for more rows
    // than there are.
    if (top == pane.topRow) return;
    pane.topRow = top;
    Redraw(pane);
    PlaceCaret(pane);
    UpdateScrollBar(pane);
}

// By as few rows as bring the caret into view, and up where rows below the text are empty.
void ScrollToCaret(Pane& pane) {
    const int row = pane.text.RowOf(pane.text.Caret(), pane.text.CaretAfterWrap());
    const int visible = VisibleRows(pane);
    int rows = 0;
    // With 10 rows in view from row 5, a caret in row 17 gives 17 - 10 + 1 - 5 = 3, and rows 8 to
    // 17 show.
    if (row >= pane.topRow + visible) rows = row - visible + 1 - pane.topRow;
    if (row < pane.topRow) rows = row - pane.topRow;
    // Even a step of 0 has an effect in the second case: ScrollRows clamps the top row, which
    // pulls it back when the text has become shorter.
    if (rows != 0 || (pane.topRow > 0 && pane.text.RowCount() - pane.topRow < visible)) ScrollRows(pane, rows);
    PlaceCaret(pane);
}

// Does not scroll, so a drag or EM_SETSEL leaves the view where it is; MoveTo adds the scrolling.
void Select(Pane& pane, int anchor, int caret, bool afterWrap = false) {
    pane.text.Select(anchor, caret, afterWrap);
    Redraw(pane);
    PlaceCaret(pane);
}

void MoveTo(Pane& pane, int index, bool extend, bool afterWrap = false) {
    Select(pane, extend ? pane.text.Anchor() : index, index, afterWrap);
    ScrollToCaret(pane);
}

// ---- Changing the text

void Replace(Pane& pane, std::string_view text, bool canUndo) {
    pane.text.ReplaceSelection(text, canUndo);
    Redraw(pane);
    ScrollToCaret(pane);
    UpdateScrollBar(pane);
}

void Copy(const Pane& pane) {
    // An empty selection leaves the clipboard as it is.
    if (!pane.text.Selected().empty()) EdtCopyToClipboard(pane.window, pane.text.Selected());
}

void Paste(Pane& pane) {
    if (const auto text = EdtClipboardText(pane.window)) Replace(pane, *text, true);
}

void Undo(Pane& pane) {
    pane.text.Undo();
    Redraw(pane);
    ScrollToCaret(pane);
    UpdateScrollBar(pane);
}

void SetText(Pane& pane, std::string_view text) {
    pane.text.Select(0, pane.text.Length());
    pane.text.ReplaceSelection(text, false);
    // Before Select, which places the caret by topRow.
    pane.topRow = 0;
    Select(pane, 0, 0);
    UpdateScrollBar(pane);
}

// Without a selection, Delete and Backspace take the character after or before the caret, a line break whole.
void EraseOrExtend(Pane& pane, int (*step)(const MwnPaneText&)) {
    // step gives the other end of what is to go, counted from the caret, so the same code deletes
    // in both directions and to the end of a row.
    if (pane.text.Selected().empty()) pane.text.Select(pane.text.Caret(), step(pane.text));
    Replace(pane, "", true);
}

// ---- Moving the caret, as the system's control moves it: a line break is one step, the row up or down is found
// under the caret's own place, and Ctrl moves between the places where a line may break.

int Backward(const MwnPaneText& text) {
    const std::string& all = text.Text();
    int index = text.Caret();
    if (index == 0) return 0;
    --index;
    // From caret 4 in "ab\r\ncd" the index falls to 3, the '\n', and then to 2, in front of the
    // '\r'.
    if (index > 0 && all[index - 1] == '\r' && all[index] == '\n') --index;
    return index;
}

int Forward(const MwnPaneText& text) {
    const std::string& all = text.Text();
    int index = text.Caret();
    if (index >= text.Length()) return index;
    // In the same text caret 2 goes to 4. A lone '\r' is one step, and the length is tested before
    // the character after it is read.
    return index + (all[index] == '\r' && index + 1 < text.Length() && all[index + 1] == '\n' ? 2 : 1);
}

int RowEnd(const MwnPaneText& text, int row) {
    return text.Rows()[row].start + text.Rows()[row].length;
}

int WordBackward(const MwnPaneText& text) {
    const int index = text.Caret();
    const int row = text.RowOf(index);
    const int start = text.Rows()[row].start;
    if (index != start) return text.BreakBefore(index);
    // From the start of a row the step leads to the end of the row above; in the first row the
    // caret stays.
    return row > 0 ? RowEnd(text, row - 1) : index;
}

int WordForward(const MwnPaneText& text) {
    const int index = text.Caret();
    const int row = text.RowOf(index);
    // The search begins one past the caret and is limited to the end of this row; from there the
    // next step leads to the row below.
    if (index != RowEnd(text, row)) return text.BreakAfter(index + 1, RowEnd(text, row));
    return row + 1 < text.RowCount() ? text.Rows()[row + 1].start : index;
}

void MoveRows(Pane& pane, int rows, bool extend) {
    const MwnPaneText& text = pane.text;
    const int row = text.RowOf(text.Caret(), text.CaretAfterWrap());
    bool afterWrap = false;
    // Only a row above the text is clamped here; one past the end is left to IndexAt. The x is the
    // caret's present one, as no earlier column is remembered.
    const int index = text.IndexAt(std::max(row + rows, 0), text.XOf(text.Caret(), text.CaretAfterWrap()), afterWrap);
    MoveTo(pane, index, extend, afterWrap);
}

void MoveToRowEdge(Pane& pane, bool end, bool extend) {
    const MwnPaneText& text = pane.text;
    const MwnPaneRow& row = text.Rows()[text.RowOf(text.Caret(), text.CaretAfterWrap())];
    // At the end of a wrapped row afterWrap is set, or the caret would be shown at the start of
    // the next row.
    MoveTo(pane, end ? row.start + row.length : row.start, extend, end && row.wrapped);
}

// Enter presses the dialog's default button, as a multi-line control without ES_WANTRETURN does in a dialog.
void PressDefaultButton(const Pane& pane) {
    const HWND dialog = GetParent(pane.window);
    const DWORD found = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
    // The low word is the button's id, and counts only with DC_HASDEFID in the high word.
    const HWND button = HIWORD(found) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(found)) : nullptr;
    if (!button) return;
    // The focus moves first, so that the posted Enter key finds the button focused.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    PostMessageA(button, WM_KEYDOWN, VK_RETURN, 0);
}

void OnKey(Pane& pane, WPARAM key) {
    if (IsKeyDown(VK_MENU)) return;
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool control = IsKeyDown(VK_CONTROL);
    MwnPaneText& text = pane.text;
    switch (key) {
        case VK_LEFT: return MoveTo(pane, control ? WordBackward(text) : Backward(text), shift);
        case VK_RIGHT: return MoveTo(pane, control ? WordForward(text) : Forward(text), shift);
        case VK_UP: return MoveRows(pane, -1, shift);
        case VK_DOWN: return MoveRows(pane, 1, shift);
        case VK_PRIOR: return MoveRows(pane, -VisibleRows(pane), shift);
        case VK_NEXT: return MoveRows(pane, VisibleRows(pane), shift);
        case VK_HOME: return control ? MoveTo(pane, 0, shift) : MoveToRowEdge(pane, false, shift);
        case VK_END: return control ? MoveTo(pane, text.Length(), shift) : MoveToRowEdge(pane, true, shift);
        // Shift cuts a selection and without one works as Backspace. Ctrl without a selection
        // deletes to the end of the row. Both together do nothing.
        case VK_DELETE:
            if (shift && control) return;
            if (!text.Selected().empty()) {
                if (shift) Copy(pane);
                return Replace(pane, "", true);
            }
            if (shift) return EraseOrExtend(pane, Backward);
            if (control) {
                return EraseOrExtend(pane, [](const MwnPaneText& all) { return RowEnd(all, all.RowOf(all.Caret())); });
            }
            return EraseOrExtend(pane, Forward);
        case VK_INSERT:
            if (shift) return Paste(pane);
            if (control) Copy(pane);
            return;
        case VK_RETURN:
            // Ctrl+Enter is left to WM_CHAR, where it arrives as '\n' and puts in a line break
            // even in a dialog.
            if (pane.inDialog && !control) PressDefaultButton(pane);
            return;
        case VK_ESCAPE:
            if (pane.inDialog) PostMessageA(GetParent(pane.window), WM_CLOSE, 0, 0);
            return;
        case VK_TAB:
            // With an lParam of 0 the wParam is a direction: 0 for the next control, nonzero for
            // the one before.
            if (pane.inDialog) SendMessageA(GetParent(pane.window), WM_NEXTDLGCTL, shift, 0);
            return;
        case 'A':
            if (control) Select(pane, 0, text.Length());
            return;
        default: return;
    }
}

void OnCharacter(Pane& pane, char character) {
    switch (character) {
        case '\r':
            // OnKey has already pressed the default button for this key.
            if (pane.inDialog) return;
            [[fallthrough]];
        case '\n': return Replace(pane, kLineBreak, true);
        case '\t':
            if (pane.inDialog) return;
            return Replace(pane, "\t", true);
        case '\b':
            // Ctrl+H also arrives as '\b' and must not delete. Ctrl+Backspace arrives as 127,
            // which the default case drops.
            if (!IsKeyDown(VK_CONTROL)) EraseOrExtend(pane, Backward);
            return;
        case kCtrlC: return Copy(pane);
        case kCtrlV: return Paste(pane);
        case kCtrlX:
            Copy(pane);
            if (!pane.text.Selected().empty()) Replace(pane, "", true);
            return;
        case kCtrlZ: return Undo(pane);
        default:
            // Compared as unsigned, because characters from 128 up can be negative as char and
            // would fail the test.
            if (static_cast<unsigned char>(character) >= ' ' && character != kDeleteCharacter) {
                Replace(pane, std::string_view(&character, 1), true);
            }
    }
}

// ---- The mouse

void OnButtonDown(Pane& pane, POINT point, bool extend) {
    pane.capturing = true;
    SetCapture(pane.window);
    bool afterWrap = false;
    // Confined to the text rectangle, so a press on the border or below the last whole row still
    // finds a row in view.
    const int index = IndexAt(pane, Confined(pane, point), afterWrap);
    MoveTo(pane, index, extend, afterWrap);
    if (!pane.focused) SetFocus(pane.window);
}

void OnMouseMove(Pane& pane, POINT point) {
    if (!pane.capturing || GetCapture() != pane.window) return;
    bool afterWrap = false;
    const int index = IndexAt(pane, Confined(pane, point), afterWrap);
    // The anchor stays where the press put it and only the caret's end moves.
    Select(pane, pane.text.Anchor(), index, afterWrap);
}

// The word around the caret that the press before put, with the blanks after it.
void OnDoubleClick(Pane& pane) {
    const MwnPaneText& text = pane.text;
    // Read before the first MoveTo, because text refers to the pane's own text, whose caret that
    // call moves.
    const int caret = text.Caret();
    const int row = text.RowOf(caret);
    MoveTo(pane, text.BreakBefore(caret), false);
    // The first move set the anchor at the start of the word; this one extends from it, but not
    // beyond the row.
    MoveTo(pane, text.BreakAfter(caret, RowEnd(text, row)), true);
    pane.capturing = true;
    SetCapture(pane.window);
}

void OnWheel(Pane& pane, WPARAM wParam) {
    // Turning the wheel forward is positive but goes up, hence the minus. Fine wheels send parts
    // of a notch: three turns of -50 add up to 150, which is one notch of 120 with 30 left for the
    // next message.
    pane.wheelRest -= GET_WHEEL_DELTA_WPARAM(wParam);
    if (std::abs(pane.wheelRest) < WHEEL_DELTA) return;
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = std::min(static_cast<int>(lines), pane.text.RowCount());
    ScrollRows(pane, step * (pane.wheelRest / WHEEL_DELTA));
    pane.wheelRest %= WHEEL_DELTA;
}

// The thumb's place comes in 16 bits; a longer text asks the bar for it.
int ThumbPosition(const Pane& pane, WPARAM wParam) {
    if (pane.text.RowCount() <= 0xFFFF) return HIWORD(wParam);
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_TRACKPOS};
    GetScrollInfo(pane.window, SB_VERT, &info);
    return info.nTrackPos;
}

void OnScroll(Pane& pane, WPARAM wParam) {
    const int code = LOWORD(wParam);
    const int page = VisibleRows(pane);
    switch (code) {
        case SB_LINEUP: return ScrollRows(pane, -1);
        case SB_LINEDOWN: return ScrollRows(pane, 1);
        case SB_PAGEUP: return ScrollRows(pane, -page);
        case SB_PAGEDOWN: return ScrollRows(pane, page);
        case SB_TOP: return ScrollRows(pane, -pane.topRow);
        // More rows than can be left; ScrollRows stops at the lowest top row.
        case SB_BOTTOM: return ScrollRows(pane, pane.text.RowCount());
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // While tracking is on UpdateScrollBar returns at once, so of these two codes only
            // SB_THUMBPOSITION sets the bar below.
            pane.tracking = code == SB_THUMBTRACK;
            ScrollRows(pane, ThumbPosition(pane, wParam) - pane.topRow);
            UpdateScrollBar(pane);
            return;
        case SB_ENDSCROLL:
            // After a drag the bar is set again, wherever its box was let go.
            pane.tracking = false;
            // Forgetting the last setting makes UpdateScrollBar set the bar even when its numbers
            // have not changed.
            pane.bar.reset();
            UpdateScrollBar(pane);
            return;
        default: return;
    }
}

// The control's own menu: what cannot be done now is grey.
void ShowMenu(Pane& pane, POINT at) {
    const OwnedMenu menu = GedLoadMenu(kPopupMenuName);
    const HMENU popup = GetSubMenu(menu.Get(), 0);
    if (!popup) return;
    const bool selected = !pane.text.Selected().empty();
    const bool all = pane.text.SelectionStart() == 0 && pane.text.SelectionEnd() == pane.text.Length();
    // The menu comes from the shared cache and may still carry the states of an earlier showing,
    // so each item is set both ways.
    const auto enable = [popup](int id, bool on) {
        EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(IDM_PANE_UNDO, pane.text.CanUndo());
    enable(IDM_PANE_CUT, selected);
    enable(IDM_PANE_COPY, selected);
    enable(IDM_PANE_PASTE, IsClipboardFormatAvailable(CF_TEXT));
    enable(IDM_PANE_DELETE, selected);
    enable(IDM_PANE_SELECT_ALL, !all);
    // The keyboard gives -1, -1 instead of a place; the menu then opens at the middle of the pane.
    if (at.x == -1 && at.y == -1) {
        const RECT client = WndGetClientRect(pane.window);
        at = {client.right / 2, client.bottom / 2};
        ClientToScreen(pane.window, &at);
    }
    if (!pane.focused) SetFocus(pane.window);
    // The choice comes back as the result and no WM_COMMAND is sent. A menu closed without a
    // choice gives 0 and falls to the default case.
    const UINT flags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    switch (TrackPopupMenu(popup, flags, at.x, at.y, 0, pane.window, nullptr)) {
        case IDM_PANE_UNDO: return Undo(pane);
        case IDM_PANE_CUT: return OnCharacter(pane, kCtrlX);
        case IDM_PANE_COPY: return Copy(pane);
        case IDM_PANE_PASTE: return Paste(pane);
        case IDM_PANE_DELETE: return Replace(pane, "", true);
        case IDM_PANE_SELECT_ALL: return Select(pane, 0, pane.text.Length());
        default: return;
    }
}

// ---- Drawing, in the colours the dialog gives an edit control.

HBRUSH Ground(const Pane& pane, HDC dc) {
    const HWND parent = GetParent(pane.window);
    // The parent also sets the text and background colours in dc, and the text is later drawn in
    // them. Without a brush from the parent the system's default answer is used. The brush is not
    // the pane's to delete.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(pane.window)));
    if (brush) return brush;
    return reinterpret_cast<HBRUSH>(
        DefWindowProcA(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(pane.window)));
}

// One pixel, inside the client area; the scroll bar covers the right side.
void DrawBorder(const Pane& pane, HDC dc) {
    const RECT client = WndGetClientRect(pane.window);
    const int across = GetSystemMetrics(SM_CXBORDER);
    const int down = GetSystemMetrics(SM_CYBORDER);
    const RECT frame{client.left, client.top, client.right + across, client.bottom};
    const SelectedObject brush(dc, GetSysColorBrush(COLOR_WINDOWFRAME));
    PatBlt(dc, frame.left, frame.top, frame.right - frame.left, down, PATCOPY);
    PatBlt(dc, frame.left, frame.top, across, frame.bottom - frame.top, PATCOPY);
    PatBlt(dc, frame.left, frame.bottom - down, frame.right - frame.left, down, PATCOPY);
    PatBlt(dc, frame.right - across, frame.top, across, frame.bottom - frame.top, PATCOPY);
}

// From `from` to `to` of a row, tab by tab, each character at the place that it was measured at: the system's own
// placing of a run of text may differ from the widths that it gives of its characters.
void DrawPiece(const Pane& pane, HDC dc, const MwnPaneRow& row, POINT origin, int from, int to) {
    const std::string& text = pane.text.Text();
    const auto& widths = pane.text.Font().widths;
    std::vector<INT> steps;
    int start = from;
    while (start < to) {
        const void* tab = std::memchr(text.data() + start, '\t', static_cast<std::size_t>(to - start));
        // For "ab\tcd" the first pass draws "ab" and the next starts past the tab, with "cd" at
        // the x that Measure gives. The tab itself draws nothing.
        const int end = tab ? static_cast<int>(static_cast<const char*>(tab) - text.data()) : to;
        steps.clear();
        for (int index = start; index < end; ++index) steps.push_back(widths[static_cast<unsigned char>(text[index])]);
        const int x = origin.x + pane.text.Measure(row.start, start);
        if (end > start) ExtTextOutA(dc, x, origin.y, 0, nullptr, text.data() + start, end - start, steps.data());
        start = end + 1;
    }
}

void DrawRow(const Pane& pane, HDC dc, int index, POINT origin) {
    const MwnPaneRow& row = pane.text.Rows()[index];
    const int end = row.start + row.length;
    // A row from 10 to 20 with 15 to 40 selected gives 15 and 20: 10 to 15 is drawn plain, nothing
    // follows 20, and 15 to 20 is drawn lit. In a row outside the selection from equals to, and
    // the whole row is plain.
    const int from = std::clamp(pane.text.SelectionStart(), row.start, end);
    const int to = std::clamp(pane.text.SelectionEnd(), row.start, end);
    DrawPiece(pane, dc, row, origin, row.start, from);
    DrawPiece(pane, dc, row, origin, to, end);
    if (from == to) return;
    const SavedDC saved(dc);
    const RECT lit{origin.x + pane.text.Measure(row.start, from), origin.y, origin.x + pane.text.Measure(row.start, to),
                   origin.y + LineHeight(pane)};
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    // The lit ground is filled in one piece, since DrawPiece would leave gaps at the tabs. The
    // text then goes over it transparently.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &lit, "", 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    DrawPiece(pane, dc, row, origin, from, to);
}

void Paint(const Pane& pane) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(pane.window, &paint);
    const RECT client = WndGetClientRect(pane.window);
    // The whole ground is filled here because WM_ERASEBKGND leaves it alone.
    FillRect(dc, &client, Ground(pane, dc));
    if (pane.bordered) DrawBorder(pane, dc);
    const RECT format = FormatRect(pane);
    {
        const SavedDC saved(dc);
        IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        SelectObject(dc, pane.font ? pane.font : GetStockObject(SYSTEM_FONT));
        const int lineHeight = LineHeight(pane);
        // Rows above the part to be painted are skipped: with topRow 10, rows of 16 and a part
        // that begins 48 pixels below the format's top, the first row is 13.
        const int first = std::max<int>(pane.topRow + (paint.rcPaint.top - format.top) / lineHeight, pane.topRow);
        const int last = std::min(pane.topRow + VisibleRows(pane), pane.text.RowCount() - 1);
        for (int row = first; row <= last; ++row) {
            DrawRow(pane, dc, row, {format.left, static_cast<LONG>(format.top + (row - pane.topRow) * lineHeight)});
        }
    }
    EndPaint(pane.window, &paint);
}

// ---- The font: its widths, and margins of half an average character where it is a TrueType or vector font.

void SetFont(Pane& pane, HFONT font) {
    pane.font = font;
    const WindowDC dc(pane.window);
    const SelectedObject selected(dc.Get(), font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    SIZE letters{};
    GetTextExtentPoint32A(dc.Get(), kLetters, static_cast<int>(std::strlen(kLetters)), &letters);
    // These are 52 letters, so dividing by 26 gives twice the average, and adding 1 before halving
    // rounds it. A width of 364 gives 14 and then 7, so a tab is 56 wide and a margin 3.
    const int average = (letters.cx / 26 + 1) / 2;
    MwnPaneFont measures{.tabWidth = 8 * average,
                         .averageWidth = std::max<int>(metrics.tmAveCharWidth, 1),
                         .lineHeight = std::max<int>(metrics.tmHeight, 1)};
    // If the widths cannot be had, every character counts as an average one.
    if (!GetCharWidth32A(dc.Get(), 0, 255, measures.widths.data())) measures.widths.fill(measures.averageWidth);
    const bool scalable = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
    pane.leftMargin = pane.rightMargin = scalable ? average / 2 : 0;
    pane.text.SetFont(measures);
}

void Layout(Pane& pane) {
    const RECT format = FormatRect(pane);
    pane.text.SetWrapWidth(format.right - format.left);
    // A wider window can leave fewer rows, so the top row is pulled back to the lowest one
    // allowed.
    pane.topRow = std::min(pane.topRow, std::max(pane.text.RowCount() - VisibleRows(pane), 0));
    if (pane.focused) {
        // The caret is as high as a row, so a new font needs a new caret.
        DestroyCaret();
        CreateCaret(pane.window, nullptr, 1, LineHeight(pane));
        ShowCaret(pane.window);
    }
    PlaceCaret(pane);
    UpdateScrollBar(pane);
    Redraw(pane);
}

LRESULT OnSelectionMessage(Pane& pane, UINT message, WPARAM wParam, LPARAM lParam) {
    const MwnPaneText& text = pane.text;
    switch (message) {
        case EM_SETSEL: {
            // As unsigned numbers: -1 as the end is the end of the text, -1 as the start takes the selection away.
            const auto start = static_cast<UINT>(wParam);
            const auto end = static_cast<UINT>(lParam);
            // As an unsigned number -1 is the largest and so becomes the length: 0 and -1 select
            // the whole text.
            const auto clamp = [&](UINT at) { return static_cast<int>(std::min<UINT>(at, text.Length())); };
            if (start == static_cast<UINT>(-1)) {
                Select(pane, text.Caret(), text.Caret());
            } else {
                Select(pane, clamp(start), clamp(end));
            }
            return 0;
        }
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(text.SelectionStart());
            const auto end = static_cast<DWORD>(text.SelectionEnd());
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
            // Each half has 16 bits, so positions above 65535 come whole only through the two
            // pointers.
            return MAKELRESULT(start, end);
        }
        case EM_SCROLLCARET: ScrollToCaret(pane); return TRUE;
        case EM_GETLINECOUNT: return text.RowCount();
        case EM_GETFIRSTVISIBLELINE: return pane.topRow;
        case EM_LINEINDEX: {
            // -1 asks for the caret's row. A row outside the text gives -1.
            const int row = static_cast<int>(wParam) == -1 ? text.RowOf(text.Caret(), text.CaretAfterWrap())
                                                           : static_cast<int>(wParam);
            return row >= 0 && row < text.RowCount() ? text.Rows()[row].start : -1;
        }
        case EM_LINEFROMCHAR:
            // Here -1 means the row where the selection starts, and a position past the end counts
            // as the end.
            return static_cast<int>(wParam) == -1 ? text.RowOf(text.SelectionStart())
                                                  : text.RowOf(std::min<int>(static_cast<int>(wParam), text.Length()));
        case EM_CHARFROMPOS: {
            bool afterWrap = false;
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int index = IndexAt(pane, point, afterWrap);
            return MAKELRESULT(index, text.RowOf(index, afterWrap));
        }
        case EM_GETRECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(pane);
            return 0;
        default: return DefWindowProcA(pane.window, message, wParam, lParam);
    }
}

LRESULT OnMessage(Pane& pane, UINT message, WPARAM wParam, LPARAM lParam) {
    // Worked out for every message, but a place only for the mouse and for WM_CONTEXTMENU, which
    // gives it in screen coordinates.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_SETFONT:
            SetFont(pane, reinterpret_cast<HFONT>(wParam));
            Layout(pane);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(pane.font);
        case WM_SIZE:
            if (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) Layout(pane);
            return 0;
        // Paint fills the ground itself; erasing before it would only flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: Paint(pane); return 0;
        case WM_GETDLGCODE:
            // lParam is set when the dialog manager asks about a particular message. The answer
            // brings Enter, Esc and Tab to the pane, so OnKey has to do the dialog's part for
            // them.
            if (lParam) pane.inDialog = true;
            return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        case WM_SETFOCUS:
            pane.focused = true;
            CreateCaret(pane.window, nullptr, 1, LineHeight(pane));
            PlaceCaret(pane);
            ShowCaret(pane.window);
            return 0;
        case WM_KILLFOCUS:
            pane.focused = false;
            // The system has one caret for the windows of a thread, so it is given up with the
            // focus.
            DestroyCaret();
            return 0;
        case WM_LBUTTONDOWN: OnButtonDown(pane, point, (wParam & MK_SHIFT) != 0); return 0;
        case WM_MOUSEMOVE: OnMouseMove(pane, point); return 0;
        case WM_LBUTTONUP:
            // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to
            // this window.
            if (std::exchange(pane.capturing, false) && GetCapture() == pane.window) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED: pane.capturing = false; return 0;
        case WM_LBUTTONDBLCLK: OnDoubleClick(pane); return 0;
        case WM_CONTEXTMENU: ShowMenu(pane, point); return 0;
        case WM_MOUSEWHEEL:
            if (wParam & (MK_SHIFT | MK_CONTROL)) return DefWindowProcA(pane.window, message, wParam, lParam);
            OnWheel(pane, wParam);
            return 0;
        case WM_VSCROLL: OnScroll(pane, wParam); return 0;
        case WM_KEYDOWN: OnKey(pane, wParam); return 0;
        case WM_CHAR: OnCharacter(pane, static_cast<char>(wParam)); return 0;
        case WM_CUT: OnCharacter(pane, kCtrlX); return 0;
        case WM_COPY: Copy(pane); return 0;
        case WM_PASTE: Paste(pane); return 0;
        case WM_CLEAR:
            if (!pane.text.Selected().empty()) Replace(pane, "", true);
            return 0;
        case WM_UNDO:
        case EM_UNDO: Undo(pane); return TRUE;
        case EM_CANUNDO: return pane.text.CanUndo();
        case EM_EMPTYUNDOBUFFER: pane.text.ForgetUndo(); return 0;
        case EM_REPLACESEL:
            if (lParam) Replace(pane, reinterpret_cast<const char*>(lParam), wParam != 0);
            return 0;
        // Answered without effect: the pane sets no limit.
        case EM_LIMITTEXT: return 0;
        case WM_GETTEXTLENGTH: CatchUp(); return pane.text.Length();
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            CatchUp();
            // A buffer of 5 gets 4 characters and the terminator, and the result is 4.
            const std::size_t copied = pane.text.Text().copy(reinterpret_cast<char*>(lParam), wParam - 1);
            reinterpret_cast<char*>(lParam)[copied] = '\0';
            return static_cast<LRESULT>(copied);
        }
        case WM_SETTEXT: SetText(pane, lParam ? reinterpret_cast<const char*>(lParam) : ""); return TRUE;
        default: return OnSelectionMessage(pane, message, wParam, lParam);
    }
}

// The border is drawn inside the client area, as the system's control draws its own.
LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_NCCREATE) {
        auto pane = std::make_unique<Pane>(Pane{.window = window});
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        pane->bordered = (style & WS_BORDER) != 0;
        // Without the style bit the system draws no border of its own; bordered remembers that one
        // was asked for.
        SetWindowLongPtrA(window, GWL_STYLE, style & ~WS_BORDER);
        // From here the window owns the pane, until WM_NCDESTROY deletes it.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pane.release()));
    }
    Pane* const pane = PaneOf(window);
    // Gives the text its measures before the first WM_SIZE lays it out.
    if (message == WM_CREATE && pane) SetFont(*pane, nullptr);
    if (message == WM_NCDESTROY) {
        // Cleared before the delete, so that a later message finds null and not a dead pane.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete pane;
    }
    if (!pane || message == WM_NCCREATE || message == WM_NCDESTROY || message == WM_CREATE) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return OnMessage(*pane, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    // The exception must not pass into the system's code that called the procedure. During
    // WM_NCCREATE the 0 makes the creation of the window fail.
    MsgOutOfMemory();
    return 0;
}

}  // namespace

bool MwnRegisterPane() {
    // CS_DBLCLKS is what brings WM_LBUTTONDBLCLK. There is no background brush, as Paint fills the
    // ground.
    const WNDCLASSA description{.style = CS_DBLCLKS,
                                .lpfnWndProc = PaneProc,
                                .hInstance = AppGetInstanceHandle(),
                                .hCursor = LoadCursor(nullptr, IDC_IBEAM),
                                .lpszClassName = kMessagePaneClassName};
    // A class that is already registered counts as success, so a second call does no harm.
    return RegisterClassA(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void MwnSetPaneCatchUp(void (*catchUp)()) {
    // Replaces the function set before; null turns the call off.
    catchUpBeforeRead = catchUp;
}

bool MwnIsPane(HWND window) {
    return window && StrEqualNoCase(WndGetClassName(window), kMessagePaneClassName);
}

}  // namespace qv
