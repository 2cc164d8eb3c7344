/*
 * Holds the text of a multi-line edit window together with its selection, scrolling and clipboard
 * transfers, all on an EdtEditRecord that the caller passes in. A change of text rebuilds the
 * table of line starts and widths, from which come the character positions, the scroll limits and
 * the highlight. The selection runs from `selStart` to `selLast` inclusive: `selLast` one below
 * `selStart` is a bare caret, and a negative `selStart` is no selection. The highlight is made by
 * inverting pixels, so it has to come off while the table still matches the screen, before the
 * text changes.
 */
#include "windows/shell/multi_line_edit.h"

#include <windowsx.h>

#include "engine/core/scope.h"
#include "engine/core/strings.h"
#include "windows/gdi/gdi_objects.h"

namespace qv {
namespace {

constexpr int kLargestRange = 1000;  // A longer scroll range is scaled down to this.
constexpr int kBreakLength = kLineBreak.size();

int Length(const EdtEditRecord& edit) {
    return static_cast<int>(edit.text.size());
}

int LineCount(const EdtEditRecord& edit) {
    return static_cast<int>(edit.lines.size());
}

int LineOf(const EdtEditRecord& edit, int index) {
    return std::max(
        static_cast<int>(std::ranges::upper_bound(edit.lines, index, {}, &EdtLine::start) - edit.lines.begin()) - 1, 0);
}

// `from` must be the start of a line, because tab stops count from there. A fresh window DC does
// not carry the font, so the parent's is selected.
int Measure(const EdtEditRecord& edit, int from, int to) {
    if (to <= from) return 0;
    const WindowDC dc(edit.window);
    const SelectedObject font(dc.Get(), GetWindowFont(GetParent(edit.window)));
    const int stops = static_cast<int>(edit.tabStops.size());
    return LOWORD(GetTabbedTextExtentA(dc.Get(), edit.text.data() + from, to - from, stops, edit.tabStops.data()));
}

RECT TextArea(const EdtEditRecord& edit) {
    return {kEdtMargin, kEdtMargin, edit.textRight, edit.textBottom};
}

int LineTop(const EdtEditRecord& edit, int line) {
    return kEdtMargin + (line - edit.topLine) * edit.lineHeight;
}

// The top left corner of a character, in the window.
POINT PointOf(const EdtEditRecord& edit, int index) {
    if (edit.lines.empty()) return {-edit.originX, kEdtMargin};
    const int line = LineOf(edit, index);
    // Leaves out the line break, so an index between CR and LF is placed at the end of the visible
    // text.
    const int end = line + 1 < LineCount(edit) ? edit.lines[line + 1].start - kBreakLength : Length(edit);
    return {Measure(edit, edit.lines[line].start, std::min(index, end)) - edit.originX, LineTop(edit, line)};
}

void InvalidateFromLine(const EdtEditRecord& edit, int line) {
    RECT area = TextArea(edit);
    area.top = std::max(LineTop(edit, line), kEdtMargin);
    InvalidateRect(edit.window, &area, TRUE);
}

// Splits and measures the text from a line's start until the lines of `kept`, whose starts are already right.
void RebuildLines(EdtEditRecord& edit, int line, const std::vector<EdtLine>& kept = {}) {
    // Read before the resize below discards that line.
    int start = edit.lines.empty() ? 0 : edit.lines[line].start;
    edit.lines.resize(line);
    // Without kept lines this runs to the end of the text, and a text that ends in a break gets an
    // empty last line: "ab" CR LF gives starts 0 and 4.
    while (kept.empty() || start < kept.front().start) {
        const std::size_t found = edit.text.find(kLineBreak, start);
        const int end = found == std::string::npos ? Length(edit) : static_cast<int>(found);
        edit.lines.push_back({start, Measure(edit, start, end)});
        // Only grows here; Splice computes it anew, since the widest line may have gone.
        edit.maxLineWidth = std::max(edit.maxLineWidth, edit.lines.back().width);
        if (found == std::string::npos) break;
        start = end + kBreakLength;
    }
    edit.lines.insert(edit.lines.end(), kept.begin(), kept.end());
}

void Splice(EdtEditRecord& edit, int from, int to, std::string_view text) {
    // Taken while the table still fits the old text. These lines are not measured again.
    std::vector<EdtLine> kept(edit.lines.begin() + LineOf(edit, to) + 1, edit.lines.end());
    // The line after a cut CR LF is joined anew.
    if (!kept.empty() && kept.front().start - to < kBreakLength) kept.erase(kept.begin());
    // Moves the starts by the change in length: 3 characters replaced by 10 add 7.
    for (EdtLine& line : kept) line.start += static_cast<int>(text.size()) - (to - from);
    edit.text.replace(from, to - from, text);
    RebuildLines(edit, LineOf(edit, from), kept);
    edit.maxLineWidth = std::ranges::max(edit.lines, {}, &EdtLine::width).width;
}

template <typename Change>
bool UnlessOutOfMemory(const EdtEditRecord& edit, Change change) {
    try {
        change();
        return true;
    } catch (const std::bad_alloc&) {
        MessageBoxA(GetParent(edit.window), "Out of Memory!", "", MB_ICONERROR | MB_SYSTEMMODAL);
        return false;
    }
}

// ---- The selection on the screen. Inverting a range again takes it off.

void InvertRange(const EdtEditRecord& edit, int from, int to) {
    // `to` is exclusive. Nothing is drawn without the focus, so the highlight shows only in the
    // focused window.
    if (GetFocus() != edit.window || from < 0 || from >= to) return;
    const int first = LineOf(edit, from);
    const int last = LineOf(edit, to);
    const RECT area = TextArea(edit);
    const WindowDC dc(edit.window);
    for (int line = std::max(first, edit.topLine); line <= std::min(last, edit.topLine + edit.visibleLines - 1);
         ++line) {
        // The first line begins at `from`, the last ends at `to`, and lines between them are
        // inverted over the full width of the text area.
        RECT piece{line == first ? PointOf(edit, from).x : area.left, LineTop(edit, line),
                   line == last ? PointOf(edit, to).x : area.right, LineTop(edit, line + 1)};
        if (IntersectRect(&piece, &piece, &area)) InvertRect(dc.Get(), &piece);
    }
}

void RemoveCaret(EdtEditRecord& edit) {
    // Calls of HideCaret add up, so the flag keeps each one paired with a ShowCaret.
    if (std::exchange(edit.caretShown, false)) HideCaret(edit.window);
}

void PlaceCaret(EdtEditRecord& edit) {
    // The caret appears only for an empty selection, and a position outside the text area leaves
    // it hidden.
    if (GetFocus() != edit.window || edit.selStart < 0 || edit.selLast >= edit.selStart) return;
    const POINT point = PointOf(edit, edit.selStart);
    const RECT area = TextArea(edit);
    if (!PtInRect(&area, point)) return;
    SetCaretPos(point.x, point.y);
    if (!std::exchange(edit.caretShown, true)) ShowCaret(edit.window);
}

void RemoveSelection(EdtEditRecord& edit) {
    RemoveCaret(edit);
    InvertRange(edit, edit.selStart, edit.selLast + 1);
    edit.anchor = edit.selStart = -1;
    // With these values `selLast` + 1 equals `selStart`, so the range stays empty for code that
    // computes it.
    edit.selLast = -2;
}

// Does not take off an earlier highlight; callers run RemoveSelection first.
void Select(EdtEditRecord& edit, int from, int to) {
    edit.anchor = edit.selStart = from;
    edit.selLast = to - 1;
    InvertRange(edit, from, to);
    PlaceCaret(edit);
}

// ---- Scrolling. Both directions run from 0 to a limit, in steps of so many pixels.

struct Axis {
    int bar, position, limit, line, page, pixelsPerStep;
};

Axis AxisOf(const EdtEditRecord& edit, int bar) {
    if (bar == SB_VERT) return {bar, edit.topLine, edit.maxTopLine, 1, edit.visibleLines, edit.lineHeight};
    // `originX` is minus the margin when nothing is scrolled, so adding the margin makes the
    // position start at 0. This axis counts pixels, the vertical one lines.
    return {bar, edit.originX + kEdtMargin, edit.horzExtent, edit.horzLineStep, edit.textRight - kEdtMargin, 1};
}

void ShowPosition(const EdtEditRecord& edit, int bar) {
    const Axis axis = AxisOf(edit, bar);
    const int range = std::min(axis.limit, kLargestRange);
    // With a limit of 4000, position 1000 is shown as 250 of 1000. The 64-bit product cannot
    // overflow.
    const int position = axis.limit == 0 ? 0 : static_cast<int>(int64_t{axis.position} * range / axis.limit);
    const SCROLLINFO state{sizeof state, SIF_RANGE | SIF_POS, 0, range, 0, position};
    // The bar is not redrawn while its thumb is being dragged.
    SetScrollInfo(edit.window, bar, &state, !(bar == SB_VERT ? edit.vertTracking : edit.horzTracking));
}

void ScrollTo(EdtEditRecord& edit, int bar, int position) {
    const Axis axis = AxisOf(edit, bar);
    const int distance = position - axis.position;
    if (distance == 0) return;
    const bool vertical = bar == SB_VERT;
    // A shift of less than a page reuses the pixels on the screen; a longer one repaints
    // everything, as does any horizontal one under `fullRepaint`.
    const bool moves = std::abs(distance) < axis.page && (vertical || !edit.fullRepaint);
    // Areas waiting for paint are drawn with the old position before the pixels move.
    if (moves) UpdateWindow(edit.window);
    RemoveCaret(edit);
    (vertical ? edit.topLine : edit.originX) += distance;
    const RECT area = TextArea(edit);
    if (moves) {
        ScrollWindow(edit.window, vertical ? 0 : -distance, vertical ? -distance * axis.pixelsPerStep : 0, &area,
                     &area);
    } else {
        InvalidateRect(edit.window, nullptr, TRUE);
    }
    ShowPosition(edit, bar);
    PlaceCaret(edit);
}

// The result may lie outside the range; EdtScroll clamps it.
int ScrollTarget(const Axis& axis, int code, int thumb) {
    switch (code) {
        case SB_LINEUP: return axis.position - axis.line;
        case SB_LINEDOWN: return axis.position + axis.line;
        case SB_PAGEUP: return axis.position - axis.page;
        case SB_PAGEDOWN: return axis.position + axis.page;
        case SB_THUMBTRACK:
            // Reverses the scaling of ShowPosition: thumb 250 with a limit of 4000 gives 1000.
            return axis.limit > kLargestRange ? static_cast<int>(int64_t{thumb} * axis.limit / kLargestRange) : thumb;
        case SB_TOP: return 0;
        case SB_BOTTOM: return axis.limit;
        default: return axis.position;
    }
}

// Shows the end after an append. With 10 visible lines and 53 in all, a top line of 45 already
// shows the end and stays; 40 moves to 44, or to 45 if the last slot is cut; 30 jumps to the last
// page, at 50.
void FollowEnd(EdtEditRecord& edit, int changedLines) {
    const int rest = LineCount(edit) - edit.topLine;
    InvalidateFromLine(edit, LineCount(edit) - changedLines);
    if (rest > 0 && rest < edit.visibleLines) return;
    if (rest <= 0 || rest >= 2 * edit.visibleLines - 1) return ScrollTo(edit, SB_VERT, edit.maxTopLine);
    const bool lastSlotIsCut = edit.visibleLines * edit.lineHeight >= edit.textBottom - kEdtMargin;
    ScrollTo(edit, SB_VERT, LineCount(edit) - edit.visibleLines + (lastSlotIsCut ? 2 : 1));
}

}  // namespace

bool EdtAppendRaw(EdtEditRecord& edit, std::string_view text) {
    return UnlessOutOfMemory(edit, [&] {
        edit.text += text;
        // The old last line is split again too, since the new text may continue it. The screen and
        // the scroll bars are left to the caller.
        RebuildLines(edit, std::max(LineCount(edit) - 1, 0));
    });
}

bool EdtAppendText(EdtEditRecord& edit, std::string_view text, bool autoScroll) {
    // The last line counts as changed: going from 10 lines to 12 gives 3 changed lines.
    const int unchangedLines = std::max(LineCount(edit) - 1, 0);
    const bool appended = EdtAppendRaw(edit, text);
    EdtUpdateScrollBars(edit, LineCount(edit) - unchangedLines, autoScroll);
    return appended;
}

void EdtUpdateScrollBars(EdtEditRecord& edit, int changedLines, bool autoScroll) {
    // Must be known before the limit below changes.
    const bool lastPageWasInView = edit.maxTopLine - edit.topLine < edit.visibleLines;
    // Both limits are whole pages: 53 lines with 10 visible give 50. `textRight` and
    // `visibleLines` must not be zero.
    edit.horzExtent = (edit.maxLineWidth + kEdtMargin) / edit.textRight * edit.textRight;
    edit.maxTopLine = LineCount(edit) / edit.visibleLines * edit.visibleLines;
    ScrollTo(edit, SB_HORZ, std::min(edit.originX + kEdtMargin, edit.horzExtent));
    if (autoScroll && lastPageWasInView) {
        FollowEnd(edit, changedLines);
    } else {
        ScrollTo(edit, SB_VERT, std::min(edit.topLine, edit.maxTopLine));
    }
    // ScrollTo returns early when the position stays the same, so a changed limit needs these
    // calls.
    ShowPosition(edit, SB_HORZ);
    ShowPosition(edit, SB_VERT);
}

// `last` is inclusive and -1 means the end of the text; start 5 with last 4 sets only the caret.
// When it returns false, the earlier selection is already gone.
bool EdtSetSelection(EdtEditRecord& edit, int start, int last) {
    RemoveSelection(edit);
    if (last == -1 || last >= Length(edit)) last = Length(edit) - 1;
    if (start < 0 || start > Length(edit) || last < start - 1) return false;
    Select(edit, start, last + 1);
    return true;
}

void EdtExtendSelection(EdtEditRecord& edit, int index) {
    if (edit.anchor < 0) return;
    index = std::clamp(index, 0, Length(edit));
    // Only the stretch between the old and the new free end is inverted. With anchor 10 and free
    // end 15, moving to 7 inverts 7 to 15: the old part goes off and 7 to 10 comes on.
    const int freeEnd = edit.selStart == edit.anchor ? edit.selLast + 1 : edit.selStart;
    RemoveCaret(edit);
    InvertRange(edit, std::min(freeEnd, index), std::max(freeEnd, index));
    edit.selStart = std::min(edit.anchor, index);
    edit.selLast = std::max(edit.anchor, index) - 1;
    PlaceCaret(edit);
}

bool EdtReplaceSelection(EdtEditRecord& edit, UINT message, std::string_view text) {
    const int from = edit.selStart;
    const int to = edit.selLast + 1;
    if (from < 0) return false;
    if (message == WM_CUT || message == WM_COPY)
        EdtCopyToClipboard(edit.window, std::string_view(edit.text).substr(from, to - from));
    if (message == WM_COPY || (message == WM_CUT && from == to)) return true;

    // Cut and clear put in nothing, paste takes the clipboard, and other messages use `text`. A
    // paste without clipboard text leaves the selection as it is.
    std::optional<std::string> replacement(message == WM_CUT || message == WM_CLEAR ? "" : text);
    if (message == WM_PASTE) replacement = EdtClipboardText(edit.window);
    if (!replacement) return false;

    RemoveSelection(edit);
    InvalidateFromLine(edit, LineOf(edit, from));
    // Here the selection is empty and at the end, so only the last line needs rebuilding and the
    // view can follow.
    if (from == Length(edit)) {
        if (!EdtAppendText(edit, *replacement, true)) return false;
    } else {
        if (!UnlessOutOfMemory(edit, [&] { Splice(edit, from, to, *replacement); })) return false;
        EdtUpdateScrollBars(edit, 0, false);
    }
    const int end = from + static_cast<int>(replacement->size());
    Select(edit, end, end);
    UpdateWindow(edit.window);
    return true;
}

void EdtScroll(EdtEditRecord& edit, UINT message, int code, WORD position) {
    const Axis axis = AxisOf(edit, message == WM_VSCROLL ? SB_VERT : SB_HORZ);
    bool& tracking = axis.bar == SB_VERT ? edit.vertTracking : edit.horzTracking;
    // Dragging sets the flag and letting go clears it; other codes leave it alone.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) tracking = code == SB_THUMBTRACK;
    // Following the end of the text may have taken the view past its limit.
    ScrollTo(edit, axis.bar, std::clamp(ScrollTarget(axis, code, position), 0, std::max(axis.limit, axis.position)));
}

void EdtToggleFullRepaint(EdtEditRecord& edit) {
    edit.fullRepaint = !edit.fullRepaint;
    InvalidateRect(edit.window, nullptr, TRUE);
}

// ---- The clipboard

void EdtCopyToClipboard(HWND owner, std::string_view text) {
    // GHND fills the block with zeros, so the extra byte ends the string.
    OwnedGlobal block(GlobalAlloc(GHND, text.size() + 1));
    if (!block || !OpenClipboard(owner)) return;
    text.copy(static_cast<char*>(GlobalLock(block.Get())), text.size());
    GlobalUnlock(block.Get());
    EmptyClipboard();
    // After a success the system owns the block, so it must not be freed here.
    if (SetClipboardData(CF_TEXT, block.Get())) block.Release();
    CloseClipboard();
}

std::optional<std::string> EdtClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) return std::nullopt;
    const ScopeExit close(CloseClipboard);
    const HANDLE block = GetClipboardData(CF_TEXT);
    const auto* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!text) return std::nullopt;
    // Declared after `close`, so it runs first: the block is unlocked before the clipboard is
    // closed.
    const ScopeExit unlock([block] { GlobalUnlock(block); });
    // Bounded by the size of the block, in case no zero ends the text. The copy stays valid after
    // the clipboard closes.
    return std::string(text, strnlen(text, GlobalSize(block)));
}

}  // namespace qv
