// The text of the Messages window's pane, laid out in rows as the system's multi-line edit control lays out its own:
// lines end at CR LF (or a bare LF), and a line wider than the pane wraps at the last place where a line may break
// that leaves it narrow enough, or inside a word where none does. Each line is measured once, from a table of
// character widths, so that thousands of lines cost little; a new width wraps only the lines that are too wide.
// The selection, the caret moves, the words and the one level of undo follow that control too. No window here.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What the layout needs of a font, in pixels.
struct MwnPaneFont {
    std::array<int, 256> widths{};
    int tabWidth = 8;      // The distance between tab stops: eight average characters.
    int averageWidth = 1;  // A pane not wider than this does not wrap.
    int lineHeight = 1;
};

struct MwnPaneRow {
    int start = 0;
    int length = 0;  // Without the line break; a wrapped row keeps the blanks at its end.
    int width = 0;
    bool wrapped = false;  // The line goes on in the next row.
};

class MwnPaneText {
public:
    MwnPaneText();

    // Measures every line again.
    void SetFont(const MwnPaneFont& font);
    const MwnPaneFont& Font() const { return font_; }
    // Wraps again the lines that are wider than the new width, or were.
    void SetWrapWidth(int width);
    int WrapWidth() const { return wrapWidth_; }

    const std::string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    // Never empty: an empty text has one row.
    const std::vector<MwnPaneRow>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int WidestRow() const;

    // The row of a character; the end of a wrapped row is the start of the next one unless `afterWrap`.
    int RowOf(int index, bool afterWrap = false) const;
    // From the left of the character's row.
    int XOf(int index, bool afterWrap = false) const;
    // The character boundary nearest to x on a row; `afterWrap` tells whether it is the end of a wrapped row.
    int IndexAt(int row, int x, bool& afterWrap) const;
    // The width of the text from `from` to `to`, with `from` at the start of a row.
    int Measure(int from, int to) const;
    // Where a line may break, before or after the character boundary: the ends of words for Ctrl+arrows.
    int BreakBefore(int index) const;
    int BreakAfter(int index, int limit) const;

    // The anchor stays where the selection began; the caret is the end that moves.
    int Anchor() const { return anchor_; }
    int Caret() const { return caret_; }
    bool CaretAfterWrap() const { return afterWrap_; }
    int SelectionStart() const { return std::min(anchor_, caret_); }
    int SelectionEnd() const { return std::max(anchor_, caret_); }
    std::string_view Selected() const;
    // Clamped to the text.
    void Select(int anchor, int caret, bool afterWrap = false);

    // Puts the text in the selection's place and the caret after it. Without `canUndo` the undo is forgotten.
    void ReplaceSelection(std::string_view text, bool canUndo);
    bool CanUndo() const { return undoInserted_ > 0 || !undoText_.empty(); }
    // Takes back the last run of typing, deleting or pasting, and selects what it puts back; undoing again redoes.
    void Undo();
    void ForgetUndo();

private:
    struct Line {
        int start = 0;
        int length = 0;  // Without the line break.
        int width = 0;
    };

    int Advance(int x, char character) const;
    std::vector<Line> SplitLines(int from, std::optional<int> until) const;
    void WrapLine(const Line& line, std::vector<MwnPaneRow>& into) const;
    void Relayout(int from, int removedTo, int inserted);
    int LineOf(int index) const;
    int FirstRowFrom(int index) const;

    std::string text_;
    std::vector<Line> lines_;
    std::vector<MwnPaneRow> rows_;
    MwnPaneFont font_;
    int wrapWidth_ = 0;  // 0: no wrapping.

    int anchor_ = 0;
    int caret_ = 0;
    bool afterWrap_ = false;

    std::string undoText_;  // What the last change deleted.
    int undoPosition_ = 0;
    int undoInserted_ = 0;  // How much it typed or pasted there.
};

}  // namespace qv
