#include "windows/shell/message_pane_text.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// The kinds of character that decide where a line may break, as the system's line breaking sorts them.
enum class Breaks {
    Letter,
    Digit,
    Space,
    Tab,
    Hyphen,
    Open,
    Close,
    CloseParenthesis,
    Exclamation,
    Infix,
    Slash,
    Quote,
    End
};

Breaks KindOf(char character) {
    switch (character) {
        case ' ': return Breaks::Space;
        case '\t': return Breaks::Tab;
        case '-': return Breaks::Hyphen;
        case '(':
        case '[':
        case '{': return Breaks::Open;
        case '}': return Breaks::Close;
        case ')':
        case ']': return Breaks::CloseParenthesis;
        case '!':
        case '?': return Breaks::Exclamation;
        case ',':
        case '.':
        case ':':
        case ';': return Breaks::Infix;
        case '/': return Breaks::Slash;
        case '"':
        case '\'': return Breaks::Quote;
        case '\r':
        case '\n': return Breaks::End;
        default: return character >= '0' && character <= '9' ? Breaks::Digit : Breaks::Letter;
    }
}

// Whether a line may break before the character, by the rules of line breaking in their order: always after a line
// feed; never before a line end, a blank, a closing mark or punctuation, nor after an opening mark and blanks, nor
// between a quote and an opening mark with blanks between; always after blanks; never next to a quote, nor inside a
// word or number or before a hyphen or a tab; after a hyphen, a slash or punctuation unless a word or a number goes on.
bool MayBreakBefore(std::string_view text, int index) {
    if (index <= 0 || index >= static_cast<int>(text.size())) return false;
    const char before = text[index - 1];
    const Breaks left = KindOf(before);
    const Breaks right = KindOf(text[index]);
    if (before == '\n') return true;
    switch (right) {
        case Breaks::End:
        case Breaks::Space:
        case Breaks::Close:
        case Breaks::CloseParenthesis:
        case Breaks::Exclamation:
        case Breaks::Infix:
        case Breaks::Slash: return false;
        default: break;
    }
    int last = index - 1;  // The last character before the blanks.
    while (last > 0 && text[last] == ' ') --last;
    const Breaks beforeBlanks = KindOf(text[last]);
    if (beforeBlanks == Breaks::Open || (beforeBlanks == Breaks::Quote && right == Breaks::Open)) return false;
    if (left == Breaks::Space) return true;
    if (left == Breaks::Quote || right == Breaks::Quote || right == Breaks::Tab || right == Breaks::Hyphen)
        return false;
    const bool wordGoesOn = right == Breaks::Letter || right == Breaks::Digit;
    switch (left) {
        case Breaks::Letter:
        case Breaks::Digit: return !wordGoesOn && right != Breaks::Open;
        case Breaks::Hyphen:
        case Breaks::Slash: return right != Breaks::Digit;
        case Breaks::Infix:
        case Breaks::CloseParenthesis: return !wordGoesOn;
        default: return true;
    }
}

}  // namespace

MwnPaneText::MwnPaneText() {
    Relayout(0, 0, 0);
}

void MwnPaneText::SetFont(const MwnPaneFont& font) {
    font_ = font;
    font_.tabWidth = std::max(font_.tabWidth, 1);
    lines_.clear();
    rows_.clear();
    Relayout(0, 0, 0);
}

void MwnPaneText::SetWrapWidth(int width) {
    if (width == wrapWidth_) return;
    wrapWidth_ = std::max(width, 0);
    std::vector<MwnPaneRow> rows;
    rows.reserve(rows_.size());
    for (const Line& line : lines_) WrapLine(line, rows);
    rows_ = std::move(rows);
}

int MwnPaneText::WidestRow() const {
    int widest = 0;
    for (const MwnPaneRow& row : rows_) widest = std::max(widest, row.width);
    return widest;
}

// A tab moves to the next stop, counted from the start of the row.
int MwnPaneText::Advance(int x, char character) const {
    const auto code = static_cast<unsigned char>(character);
    return code == '\t' ? (x / font_.tabWidth + 1) * font_.tabWidth : x + font_.widths[code];
}

int MwnPaneText::Measure(int from, int to) const {
    int x = 0;
    for (int index = from; index < to; ++index) x = Advance(x, text_[index]);
    return x;
}

// The lines from `from` to the end of the text, or to `to`, which follows a line break.
std::vector<MwnPaneText::Line> MwnPaneText::SplitLines(int from, std::optional<int> until) const {
    const int to = until.value_or(Length());
    std::vector<Line> lines;
    int start = from;
    while (true) {
        const void* found = std::memchr(text_.data() + start, '\n', static_cast<std::size_t>(to - start));
        const int end = found ? static_cast<int>(static_cast<const char*>(found) - text_.data()) : to;
        // CR LF, or CR CR LF where the text was wrapped by a program that marks its wraps so.
        int length = end - start;
        if (found && length > 0 && text_[end - 1] == '\r') --length;
        if (found && length > 0 && text_[end - 1] == '\r' && text_[start + length - 1] == '\r') --length;
        lines.push_back({start, length, Measure(start, start + length)});
        start = end + 1;
        if (!found || (until && start == to)) return lines;
    }
}

// As the system's control wraps: from a first guess at what fits, back to each earlier place where the line may break
// until the piece before it fits; where none does, the characters are taken off the end of the last piece measured
// until it fits, and one more, leaving at least one.
void MwnPaneText::WrapLine(const Line& line, std::vector<MwnPaneRow>& into) const {
    int start = line.start;
    int length = line.length;
    int width = line.width;
    const int fits = wrapWidth_;
    const bool hasTabs = std::memchr(text_.data() + start, '\t', static_cast<std::size_t>(length)) != nullptr;
    std::vector<int> x;  // From the start of the row, before each of its characters and after the last.
    int base = 0;        // Where the row starts in x.
    const auto measureRest = [&] {
        if (!x.empty() && !hasTabs) return static_cast<void>(base = x[start - line.start]);
        x.assign(1, 0);
        for (int index = start; index < line.start + line.length; ++index) x.push_back(Advance(x.back(), text_[index]));
        x.insert(x.begin(), static_cast<std::size_t>(start - line.start), 0);
        base = 0;
    };
    const auto rowWidth = [&](int end) { return x[start - line.start + end] - base; };
    while (fits > font_.averageWidth && width > fits) {
        measureRest();
        int end = 0;
        float ratio = static_cast<float>(width) / static_cast<float>(fits);
        if (ratio > 1.2f) ratio -= 0.2f;
        int next = static_cast<int>(static_cast<float>(length - 1) / ratio);
        if (next >= length - 1) next = length - 2;
        do {
            end = BreakBefore(start + next) - start;
            if (end > 0) width = rowWidth(end);
            next = end - 1;
        } while (end > 0 && width > fits);
        if (end <= 0) {
            end = length - 1;
            do {
                width -= rowWidth(end + 1) - rowWidth(end);
                --end;
            } while (end > 0 && width > fits);
            end = std::max(end, 1);
        }
        into.push_back({start, end, rowWidth(end), true});
        start += end;
        length -= end;
        measureRest();
        width = rowWidth(length);
    }
    into.push_back({start, length, width, false});
}

int MwnPaneText::LineOf(int index) const {
    const auto after = std::ranges::upper_bound(lines_, index, {}, &Line::start);
    return static_cast<int>(after - lines_.begin()) - 1;
}

int MwnPaneText::FirstRowFrom(int index) const {
    return static_cast<int>(std::ranges::lower_bound(rows_, index, {}, &MwnPaneRow::start) - rows_.begin());
}

// [from, removedTo) of the old text became `inserted` characters: the lines from the one that held `from` up to the
// first that starts after the change are split and wrapped again, and those after it move.
void MwnPaneText::Relayout(int from, int removedTo, int inserted) {
    const int shift = inserted - (removedTo - from);
    const int first = lines_.empty() ? 0 : std::max(LineOf(from), 0);
    const int oldStart = lines_.empty() ? 0 : lines_[first].start;
    const auto kept = std::ranges::upper_bound(lines_, removedTo, {}, &Line::start);
    const int keptIndex = static_cast<int>(kept - lines_.begin());
    const bool anyKept = keptIndex < static_cast<int>(lines_.size());
    const int keptStart = anyKept ? kept->start : 0;
    const std::vector<Line> fresh = SplitLines(oldStart, anyKept ? std::optional(keptStart + shift) : std::nullopt);

    const int firstRow = FirstRowFrom(oldStart);
    const int keptRow = anyKept ? FirstRowFrom(keptStart) : static_cast<int>(rows_.size());
    std::vector<MwnPaneRow> wrapped;
    for (const Line& line : fresh) WrapLine(line, wrapped);
    for (auto row = rows_.begin() + keptRow; row != rows_.end(); ++row) row->start += shift;
    rows_.erase(rows_.begin() + firstRow, rows_.begin() + keptRow);
    rows_.insert(rows_.begin() + firstRow, wrapped.begin(), wrapped.end());

    for (auto line = kept; line != lines_.end(); ++line) line->start += shift;
    const auto at = lines_.erase(lines_.begin() + first, lines_.begin() + keptIndex);
    lines_.insert(at, fresh.begin(), fresh.end());
}

int MwnPaneText::RowOf(int index, bool afterWrap) const {
    const auto after = std::ranges::upper_bound(rows_, index, {}, &MwnPaneRow::start);
    int row = std::max(static_cast<int>(after - rows_.begin()) - 1, 0);
    if (afterWrap && row > 0 && rows_[row].start == index && rows_[row - 1].wrapped) --row;
    return row;
}

int MwnPaneText::XOf(int index, bool afterWrap) const {
    const MwnPaneRow& row = rows_[RowOf(index, afterWrap)];
    return Measure(row.start, std::clamp(index, row.start, row.start + row.length));
}

int MwnPaneText::IndexAt(int row, int x, bool& afterWrap) const {
    const MwnPaneRow& at = rows_[std::clamp(row, 0, RowCount() - 1)];
    afterWrap = false;
    if (x >= at.width) {
        afterWrap = at.wrapped;
        return at.start + at.length;
    }
    if (x <= 0) return at.start;
    int left = 0;
    for (int index = at.start; index < at.start + at.length; ++index) {
        const int right = Advance(left, text_[index]);
        if (x < right) return 2 * (x - left) >= right - left ? index + 1 : index;
        left = right;
    }
    return at.start + at.length;
}

// As the system's word breaking moves left: at least one character, then back to a place where a line may break, or
// to the start of the text.
int MwnPaneText::BreakBefore(int index) const {
    index = std::clamp(index, 0, Length());
    if (index > 0) --index;
    while (index > 0 && !MayBreakBefore(text_, index)) --index;
    return index;
}

int MwnPaneText::BreakAfter(int index, int limit) const {
    limit = std::min(limit, Length());
    while (index < limit && !MayBreakBefore(text_, index)) ++index;
    return std::max(index, 0);
}

std::string_view MwnPaneText::Selected() const {
    return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void MwnPaneText::Select(int anchor, int caret, bool afterWrap) {
    anchor_ = std::clamp(anchor, 0, Length());
    caret_ = std::clamp(caret, 0, Length());
    afterWrap_ = afterWrap;
}

// One level of undo, as the control keeps it: deletions next to each other gather their text, insertions next to each
// other their length, and each kind forgets the other.
void MwnPaneText::ReplaceSelection(std::string_view text, bool canUndo) {
    const int start = SelectionStart();
    const int end = SelectionEnd();
    const std::string deleted = text_.substr(start, end - start);
    text_.replace(start, end - start, text);
    Relayout(start, end, static_cast<int>(text.size()));
    if (!canUndo) {
        ForgetUndo();
    } else {
        if (!deleted.empty()) {
            if (undoInserted_ == 0 && !undoText_.empty() && start == undoPosition_) {
                undoText_ += deleted;
            } else if (undoInserted_ == 0 && !undoText_.empty() && end == undoPosition_) {
                undoText_.insert(0, deleted);
                undoPosition_ = start;
            } else {
                undoText_ = deleted;
                undoPosition_ = start;
            }
            undoInserted_ = 0;
        }
        if (!text.empty()) {
            if (start == undoPosition_ || (undoInserted_ > 0 && start == undoPosition_ + undoInserted_)) {
                undoInserted_ += static_cast<int>(text.size());
            } else {
                undoPosition_ = start;
                undoInserted_ = static_cast<int>(text.size());
                undoText_.clear();
            }
        }
    }
    Select(start + static_cast<int>(text.size()), start + static_cast<int>(text.size()));
}

void MwnPaneText::Undo() {
    const std::string putBack = undoText_;
    Select(undoPosition_, undoPosition_ + undoInserted_);
    ForgetUndo();
    ReplaceSelection(putBack, true);
    Select(undoPosition_, undoPosition_ + undoInserted_);
}

void MwnPaneText::ForgetUndo() {
    undoText_.clear();
    undoInserted_ = 0;
}

}  // namespace qv
