#include "windows/shell/message_pane.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/app_state.h"
#include "windows/shell/multi_line_edit.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr int kWheelLines = 3;
constexpr char kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kBackspace = 8, kReturn = 13;

EdtEditRecord* RecordOf(HWND window) {
    return reinterpret_cast<EdtEditRecord*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

int Length(const EdtEditRecord& edit) {
    return static_cast<int>(edit.text.size());
}

// The end of the selection that moves when it is extended.
int FreeEnd(const EdtEditRecord& edit) {
    return edit.selStart == edit.anchor ? edit.selLast + 1 : edit.selStart;
}

// An empty selection at the index. The engine reads a last character of -1 as the end of the text, so a caret before
// the first character is a one-character selection shrunk to its anchor.
void PlaceCaret(EdtEditRecord& edit, int index) {
    index = std::clamp(index, 0, Length(edit));
    if (index == 0 && Length(edit) > 0) {
        EdtSetSelection(edit, 0, 0);
        EdtExtendSelection(edit, 0);
    } else {
        EdtSetSelection(edit, index, index - 1);
    }
}

void MoveTo(EdtEditRecord& edit, int index, bool extend) {
    index = std::clamp(index, 0, Length(edit));
    if (extend && edit.anchor >= 0) {
        EdtExtendSelection(edit, index);
    } else {
        PlaceCaret(edit, index);
    }
    EdtScrollIntoView(edit, index);
}

bool EndsInBreak(const EdtEditRecord& edit, int index) {
    return index >= 2 && std::string_view(edit.text).substr(index - 2, 2) == kLineBreak;
}

// A line break is stepped over as one character.
int Step(const EdtEditRecord& edit, int index, int direction) {
    if (direction < 0) return index - (EndsInBreak(edit, index) ? 2 : 1);
    return index + (EndsInBreak(edit, index + 2) ? 2 : 1);
}

int LineStartOf(const EdtEditRecord& edit, int index) {
    const std::size_t found = index == 0 ? std::string::npos : edit.text.rfind(kLineBreak, index - 1);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 2;
}

int LineEndOf(const EdtEditRecord& edit, int index) {
    const std::size_t found = edit.text.find(kLineBreak, index);
    return found == std::string::npos ? Length(edit) : static_cast<int>(found);
}

// The character at the same place of the line `rows` up or down.
int RowsAway(const EdtEditRecord& edit, int index, int rows) {
    const POINT point = EdtPointOf(edit, index);
    return EdtIndexAt(edit, {point.x, point.y + rows * edit.lineHeight + edit.lineHeight / 2});
}

bool IsWordCharacter(char character) {
    return character != ' ' && character != '\t' && character != '\r' && character != '\n';
}

void SelectWord(EdtEditRecord& edit, int index) {
    int from = index;
    int to = index;
    while (from > 0 && IsWordCharacter(edit.text[from - 1])) --from;
    while (to < Length(edit) && IsWordCharacter(edit.text[to])) ++to;
    if (from == to) return PlaceCaret(edit, index);
    EdtSetSelection(edit, from, to - 1);
}

// Deletes the selection or, without one, the character before or after the caret.
void Erase(EdtEditRecord& edit, int direction) {
    if (edit.selStart < 0) return;
    if (edit.selLast < edit.selStart) {
        const int caret = edit.selStart;
        const int other = Step(edit, caret, direction);
        if (other < 0 || other > Length(edit)) return;
        EdtSetSelection(edit, std::min(caret, other), std::max(caret, other) - 1);
    }
    EdtReplaceSelection(edit, WM_CLEAR);
}

void Fit(EdtEditRecord& edit) {
    const WindowDC dc(edit.window);
    const SelectedObject font(dc.Get(), GetWindowFont(GetParent(edit.window)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    const RECT client = WndGetClientRect(edit.window);
    edit.lineHeight = std::max<int>(metrics.tmHeight, 1);
    edit.horzLineStep = std::max<int>(metrics.tmAveCharWidth, 1);
    edit.textRight = std::max<int>(client.right, kEdtMargin + 1);
    edit.textBottom = std::max<int>(client.bottom, kEdtMargin + 1);
    // The last slot may show part of a line.
    edit.visibleLines = std::max((edit.textBottom - kEdtMargin + edit.lineHeight - 1) / edit.lineHeight, 1);
    EdtUpdateScrollBars(edit, 0, false);
    InvalidateRect(edit.window, nullptr, TRUE);
}

void OnKey(EdtEditRecord& edit, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const int at = edit.selStart < 0 ? Length(edit) : FreeEnd(edit);
    const int page = std::max(edit.visibleLines - 1, 1);
    switch (key) {
        case VK_LEFT: return MoveTo(edit, Step(edit, at, -1), shift);
        case VK_RIGHT: return MoveTo(edit, Step(edit, at, 1), shift);
        case VK_UP: return MoveTo(edit, RowsAway(edit, at, -1), shift);
        case VK_DOWN: return MoveTo(edit, RowsAway(edit, at, 1), shift);
        case VK_PRIOR: return MoveTo(edit, RowsAway(edit, at, -page), shift);
        case VK_NEXT: return MoveTo(edit, RowsAway(edit, at, page), shift);
        case VK_HOME: return MoveTo(edit, control ? 0 : LineStartOf(edit, at), shift);
        case VK_END: return MoveTo(edit, control ? Length(edit) : LineEndOf(edit, at), shift);
        case VK_DELETE:
            if (shift) EdtReplaceSelection(edit, WM_CUT);
            if (!shift) Erase(edit, 1);
            return;
        case VK_INSERT:
            if (control) EdtReplaceSelection(edit, WM_COPY);
            if (shift) EdtReplaceSelection(edit, WM_PASTE);
            return;
        default: return;
    }
}

void OnCharacter(EdtEditRecord& edit, char character) {
    switch (character) {
        case kCtrlA: EdtSetSelection(edit, 0, -1); return;
        case kCtrlC: EdtReplaceSelection(edit, WM_COPY); return;
        case kCtrlV: EdtReplaceSelection(edit, WM_PASTE); return;
        case kCtrlX: EdtReplaceSelection(edit, WM_CUT); return;
        case kBackspace: Erase(edit, -1); return;
        case kReturn: EdtReplaceSelection(edit, EM_REPLACESEL, kLineBreak); return;
        default:
            if (static_cast<unsigned char>(character) >= ' ' || character == '\t') {
                EdtReplaceSelection(edit, EM_REPLACESEL, std::string_view(&character, 1));
            }
    }
}

// EM_SETSEL: an end of -1 is the end of the text, a start of -1 takes the selection away.
void SetSelection(EdtEditRecord& edit, int start, int end) {
    if (start < 0) return static_cast<void>(EdtSetSelection(edit, -1, -1));
    if (end < 0 || end > Length(edit)) end = Length(edit);
    if (start > Length(edit)) start = Length(edit);
    if (start == end) return PlaceCaret(edit, start);
    EdtSetSelection(edit, std::min(start, end), std::max(start, end) - 1);
}

LRESULT OnMessage(EdtEditRecord& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = edit.window;
    switch (message) {
        case WM_SIZE: Fit(edit); return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            EdtPaint(edit, dc, paint.rcPaint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_SETFOCUS:
            CreateCaret(window, nullptr, 1, edit.lineHeight);
            edit.caretShown = false;
            if (edit.selStart >= 0 && edit.selLast < edit.selStart) PlaceCaret(edit, edit.selStart);
            return 0;
        case WM_KILLFOCUS:
            edit.caretShown = false;
            DestroyCaret();
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(window);
            SetCapture(window);
            const int index = EdtIndexAt(edit, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            MoveTo(edit, index, (wParam & MK_SHIFT) != 0);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (GetCapture() == window)
                MoveTo(edit, EdtIndexAt(edit, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
            return 0;
        case WM_LBUTTONUP: ReleaseCapture(); return 0;
        case WM_LBUTTONDBLCLK:
            SelectWord(edit, EdtIndexAt(edit, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        case WM_MOUSEWHEEL: {
            const int lines = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines;
            for (int step = 0; step < std::abs(lines); ++step)
                EdtScroll(edit, WM_VSCROLL, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL: EdtScroll(edit, message, LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_KEYDOWN: OnKey(edit, wParam); return 0;
        case WM_CHAR: OnCharacter(edit, static_cast<char>(wParam)); return 0;
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case WM_CLEAR: EdtReplaceSelection(edit, message); return 0;
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (text) EdtReplaceSelection(edit, message, text);
            return 0;
        }
        case EM_SETSEL: SetSelection(edit, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
        case EM_GETSEL: {
            const DWORD start = edit.selStart < 0 ? 0 : static_cast<DWORD>(edit.selStart);
            const DWORD end = edit.selStart < 0 ? 0 : static_cast<DWORD>(edit.selLast + 1);
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
            return MAKELRESULT(start, end);
        }
        case EM_SCROLLCARET: EdtScrollIntoView(edit, edit.selStart < 0 ? Length(edit) : FreeEnd(edit)); return TRUE;
        case EM_GETLINECOUNT: return std::max<LRESULT>(static_cast<LRESULT>(edit.lines.size()), 1);
        case EM_LIMITTEXT: return 0;  // The pane holds any length.
        case WM_GETTEXTLENGTH: return Length(edit);
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            const std::size_t copied = std::min(edit.text.size(), static_cast<std::size_t>(wParam) - 1);
            char* buffer = reinterpret_cast<char*>(lParam);
            std::memcpy(buffer, edit.text.data(), copied);
            buffer[copied] = '\0';
            return static_cast<LRESULT>(copied);
        }
        case WM_SETTEXT: {
            EdtReset(edit);
            const char* text = reinterpret_cast<const char*>(lParam);
            const bool set = EdtAppendText(edit, text ? text : "", false);
            PlaceCaret(edit, 0);
            return set;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_NCCREATE) {
        auto record = std::make_unique<EdtEditRecord>(EdtEditRecord{.window = window});
        record->keepsSelection = true;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record.release()));
    }
    EdtEditRecord* const edit = RecordOf(window);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete edit;
    }
    if (!edit || message == WM_NCCREATE || message == WM_NCDESTROY) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return OnMessage(*edit, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    MsgOutOfMemory();
    return 0;
}

}  // namespace

bool MwnRegisterPane() {
    const WNDCLASSA description{.style = CS_DBLCLKS,
                                .lpfnWndProc = PaneProc,
                                .hInstance = AppGetInstanceHandle(),
                                .hCursor = LoadCursor(nullptr, IDC_IBEAM),
                                .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                .lpszClassName = kMessagePaneClassName};
    return RegisterClassA(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace qv
