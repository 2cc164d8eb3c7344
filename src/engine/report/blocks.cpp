/*
 * Collects report output in a block that the writer owns and keeps the document's text position
 * `y` in step with it. While a block is open, `document.openBlock` and the block's `openIn` point
 * at each other; the writing functions take just the document and find the block through that
 * link. Layout precedes the move to the page, since insets, box width and line height decide how
 * far `y` moves and where wrapped text breaks. Closing a block that has contents moves them into
 * `document.blocks` and unlinks the block, which can then be opened again with the same settings.
 * A block destroyed while open unlinks itself, so early returns need no cleanup.
 */
#include "engine/report/blocks.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/report/engine.h"

namespace qv {
namespace {

constexpr std::size_t kMaxColumnTitle = 30;
constexpr int32_t kTextWrapMargin = 3 * kRptTextCharWidth;

bool IsOpen(const RptDocument& document, RptBlockKind kind) {
    return !document.aborted && document.openBlock && document.openBlock->kind == kind;
}

void Open(RptDocument& document, RptBlock& block) {
    block.openIn = &document;
    document.openBlock = &block;
}

// Needs an open block, as it follows the pointer without a check; callers test for one first.
void Close(RptDocument& document) {
    document.openBlock->openIn = nullptr;
    document.openBlock = nullptr;
}

// The block's contents move onto the page; the writer's block keeps its settings and columns.
void PutOnPage(RptDocument& document) {
    RptBlock& block = *document.openBlock;
    RptBlock part = block;
    // The copy took over `openIn` too. A block on the page is not open, so the link is cleared.
    part.openIn = nullptr;
    part.runs = std::move(block.runs);
    part.rows = std::move(block.rows);
    part.picture = std::move(block.picture);
    // Moving out of an optional leaves it holding a moved-from value, so without this the writer's
    // block would still seem to have a picture.
    block.ClearContents();
    document.blocks.push_back(std::move(part));
}

// Wipes settings, columns and tabs as well as contents, so a writer sets these after the init
// call. Tables and pictures start with a full frame, paragraphs with none.
void ResetBlock(RptDocument& document, RptBlock& block, RptBlockKind kind) {
    block = RptBlock();
    block.kind = kind;
    if (kind != RptBlockKind::Paragraph) block.frame = kRptFrameAll;
    RptLayoutBlock(document, block);
}

// A block that does not fit starts the next page, where its frame's top inset is taken again.
bool MakeBlockRoom(RptDocument& document, const RptBlock& block) {
    // The position moves before the room check, so the check already counts the space before the
    // block and its top inset. A negative `spaceBefore` counts as 0.
    document.y += std::max(block.spaceBefore, 0) + block.insets.top;
    if (!RptEnsureBlockRoom(document)) return false;
    if (document.y == document.Layout().text.top) document.y += block.insets.top;
    return true;
}

void NextLine(RptDocument& document, RptBlock& block) {
    ++block.lineCount;
    document.column = 0;
    document.y += block.lineHeight;
}

// How far a row moves the text: as far as the back end draws it. The header row sits between the frame's insets, and
// so does every row of RTF, whose cells the word processor pads; other rows take one line.
int32_t RowAdvance(const RptDocument& document, const RptBlock& block, bool header) {
    const bool padded = header || RptIsRtf(document.Kind());
    return block.lineHeight + (padded ? block.insets.top + block.insets.bottom : 0);
}

bool AddPlainRun(RptDocument& document, RptBlock& block, std::string_view text, RptStyles style) {
    // An empty text still makes a run, because the run may carry a tab or a line end. The column
    // becomes non-zero, which tells `RptCloseParagraph` that a line is unfinished.
    block.runs.push_back({std::string(text), style});
    ++document.column;
    document.pageEmpty = false;
    return true;
}

// The engine counts the lines that the back end will draw, and splits the text where a page ends.
bool AddWrappedRun(RptDocument& document, RptBlock& block, std::string_view text, RptStyles style) {
    const bool lineEnd = style.Has(RptStyle::LineEnd);
    // The line end is taken off here and given back to the last chunk alone. Otherwise a text
    // split over two pages would end a line at the split as well.
    style.Clear(RptStyle::LineEnd);
    const std::vector<std::string_view> lines = RptBreakBlockLines(document, block, text);
    std::size_t chunkStart = 0;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        NextLine(document, block);
        // The text is split once 480 twips or less remain below the new line. With 900 left and
        // lines of 240, the second line leaves 660 and stays; the third leaves 420, so the first
        // two lines become one run and the third opens the next page.
        if (document.Layout().text.bottom - document.y > 480) continue;
        // The broken lines are views into `text`, so the distance between the pointers is the
        // line's offset in it.
        const auto lineStart = static_cast<std::size_t>(lines[line].data() - text.data());
        // The run is added before the page break, so that it is among the block's contents when
        // `RptNewPage` ends the page.
        block.runs.push_back({std::string(text.substr(chunkStart, lineStart - chunkStart)), style});
        document.pageEmpty = false;
        chunkStart = lineStart;
        if (!RptNewPage(document)) return false;
    }
    if (chunkStart < text.size()) {
        RptStyles last = style;
        last.Set(RptStyle::LineEnd, lineEnd);
        block.runs.push_back({std::string(text.substr(chunkStart)), last});
    }
    ++document.column;
    document.pageEmpty = false;
    return true;
}

bool AddRun(RptDocument& document, RptBlock& block, std::string_view text, RptStyles style) {
    // Empty text takes the plain path even when wrapping is asked for, since the wrapped path adds
    // no run for it and a tab or line end would be lost.
    if (!style.Has(RptStyle::WordWrap) || text.empty()) return AddPlainRun(document, block, text, style);
    return AddWrappedRun(document, block, text, style);
}

// A word that does not fit starts a line; one longer than a line is cut where the line is full.
void BreakLine(std::string_view line, int32_t width, const RptMeasure& measure, std::vector<std::string_view>& lines) {
    const char* start = line.data();
    int32_t used = 0;
    // Ends a line at `end` and starts the next one there. Lines follow each other without gaps, so
    // blanks at a break stay at the end of the earlier line.
    const auto cut = [&](const char* end) {
        lines.emplace_back(start, static_cast<std::size_t>(end - start));
        start = end;
        used = 0;
    };
    std::string_view rest = line;
    while (const std::optional<TxtWord> word = TxtIterNextWord(rest)) {
        std::string_view piece = word->text;
        while (!piece.empty()) {
            // Trailing blanks do not count when testing whether a word fits, but they do count
            // towards the room used once it is placed. A piece of blanks alone gives an empty
            // view, as `npos + 1` wraps to 0.
            const std::string_view shown = piece.substr(0, piece.find_last_not_of(' ') + 1);
            if (used + measure(shown) <= width) {
                used += measure(piece);
                break;
            }
            // The word is tried again on a fresh line before it is cut. For a width of five
            // characters, the words "ab " and "cdefghi" give the lines "ab ", "cdefg" and "hi".
            if (used > 0) {
                cut(piece.data());
                continue;
            }
            // At least one character is taken even when the width holds none, so the loop moves on
            // with each cut.
            std::size_t fits = 1;
            while (fits < shown.size() && measure(shown.substr(0, fits + 1)) <= width) ++fits;
            cut(piece.data() + fits);
            piece.remove_prefix(fits);
        }
    }
    // The first test gives a blank line its one empty entry; the second adds what is left after
    // the last cut, and nothing when that cut reached the end.
    if (start == line.data() || start < line.data() + line.size()) cut(line.data() + line.size());
}

bool IsLineBreak(char character) {
    return character == '\r' || character == '\n';
}

}  // namespace

RptBlock::~RptBlock() {
    // Copying or moving a block copies `openIn` too, so the link is cleared just when the document
    // points at this very block.
    if (openIn && openIn->openBlock == this) openIn->openBlock = nullptr;
}

void RptBlock::ClearContents() {
    runs.clear();
    rows.clear();
    picture.reset();
}

void RptInitParagraph(RptDocument& document, RptBlock& block) {
    ResetBlock(document, block, RptBlockKind::Paragraph);
}

void RptInitTable(RptDocument& document, RptBlock& block) {
    ResetBlock(document, block, RptBlockKind::Table);
}

void RptInitPicture(RptDocument& document, RptBlock& block) {
    ResetBlock(document, block, RptBlockKind::Picture);
}

void RptSetBlockFrame(RptDocument& document, RptBlock& block, RptFrame frame) {
    block.frame = frame;
    RptLayoutBlock(document, block);
}

void RptSetTabs(RptBlock& block, std::initializer_list<RptTab> tabs) {
    for (const RptTab& tab : tabs) {
        if (block.tabs.size() < kRptMaxTabs) block.tabs.push_back(tab);
    }
}

// Computes its results from the writer's fields alone, so it can be repeated whenever these
// change. It also sets the line count back to 1.
void RptLayoutBlock(RptDocument& document, RptBlock& block) {
    const int32_t body = document.Layout().bodyWidth;
    block.left = block.leftIndent;
    block.boxWidth = block.width ? block.width : body - block.leftIndent - block.rightIndent;
    // Without a right indent, the rest of the body goes to the right: a body of 9000 with a left
    // indent of 500 and a width of 3000 gives 5500.
    block.right = block.rightIndent ? block.rightIndent : body - block.boxWidth - block.leftIndent;
    block.lineCount = 1;
    const bool top = block.frame.Has(RptFrameBit::Top);
    const bool bottom = block.frame.Has(RptFrameBit::Bottom);
    const bool left = block.frame.Has(RptFrameBit::Left);
    const bool right = block.frame.Has(RptFrameBit::Right);
    RptInsets& insets = block.insets;
    if (document.IsText()) {
        block.lineHeight = kRptTextLineHeight;
        insets = {left ? 288 : 0, right ? 288 : 0, top ? 240 : 0, bottom ? 240 : 0};
        return;
    }
    block.lineHeight = document.LineHeight();
    if (document.Kind() == RptOutputKind::Printer) {
        insets = {left ? 70 : 0, right ? 70 : 0, top ? 40 : 0, bottom ? 20 : 0};
        return;
    }
    const int32_t side = block.kind == RptBlockKind::Table ? 70 : 20;
    insets = {left ? side : 0, right ? side : 0, top ? 20 : 0, bottom ? 20 : 0};
    // RTF draws the frame outside the indents, so the insets move into them.
    if (block.left == 0) {
        // For a fully framed paragraph without indents on a body of 9000, left and right become 20
        // each and the box 8960, which together fill the body again. A left indent that is already
        // set stays as it is.
        block.left = insets.left;
        block.boxWidth -= insets.left;
    }
    block.right += insets.right;
    block.boxWidth -= insets.right;
}

// ---- Paragraphs

bool RptOpenParagraph(RptDocument& document, RptBlock& block) {
    if (document.aborted || block.kind != RptBlockKind::Paragraph) return false;
    // Laid out again because indents and width may have been set since the init call. The line
    // count then starts at 0, as `NextLine` counts lines when they end.
    RptLayoutBlock(document, block);
    document.column = 0;
    block.lineCount = 0;
    if (!MakeBlockRoom(document, block)) return false;
    // Linked only once there is room, so a failed page break leaves the block closed.
    Open(document, block);
    return true;
}

bool RptCloseParagraph(RptDocument& document) {
    if (!IsOpen(document, RptBlockKind::Paragraph)) return false;
    RptBlock& block = *document.openBlock;
    // A paragraph without runs puts nothing on the page and gives back its top inset. An empty run
    // that ends a line does count, which is how `RptSkipLines` gets its blank lines.
    if (block.runs.empty()) {
        document.y -= block.insets.top;
    } else {
        // Text that ended with a line end has already moved to the next line and left the column
        // at 0; only an unfinished line is counted here.
        if (document.column != 0) NextLine(document, block);
        document.y += block.insets.bottom;
        PutOnPage(document);
    }
    Close(document);
    return true;
}

bool RptWriteText(RptDocument& document, std::string_view text, RptStyles style, int32_t maxLen) {
    if (!IsOpen(document, RptBlockKind::Paragraph)) return false;
    if (!RptEnsureLineRoom(document)) return false;
    RptBlock& block = *document.openBlock;
    const bool leadingTab = style.Has(RptStyle::LeadingTab);
    const bool lineEnd = style.Has(RptStyle::LineEnd);
    std::string_view body = text;
    // The leading tab uses up one character: a `maxLen` of 10 leaves 9 for the text. Zero or less
    // means no limit.
    if (maxLen > 0) body = body.substr(0, static_cast<std::size_t>(std::max(maxLen - (leadingTab ? 1 : 0), 0)));
    const RptStyles base = style.Without({RptStyle::LeadingTab, RptStyle::LineEnd});

    // A tab is not written as a character but becomes the `LeadingTab` style of the run after it.
    // "a\tb\r\nc" gives "a", then "b" with a leading tab and a line end, then "c".
    bool tabPending = leadingTab;
    std::size_t start = 0;
    const auto endSegment = [&](std::size_t end, bool endsLine) {
        RptStyles runStyle = base;
        runStyle.Set(RptStyle::LeadingTab, tabPending);
        runStyle.Set(RptStyle::LineEnd, endsLine);
        return AddRun(document, block, body.substr(start, end - start), runStyle);
    };
    for (std::size_t at = 0; at < body.size(); ++at) {
        const char character = body[at];
        // A tab at the start of a segment just marks the coming run. A second tab in a row falls
        // through and ends an empty run, so that two tabs move two stops.
        if (character == '\t' && at == start && !tabPending) {
            tabPending = true;
            start = at + 1;
            continue;
        }
        if (character != '\t' && !IsLineBreak(character)) continue;
        if (!endSegment(at, IsLineBreak(character))) return false;
        tabPending = character == '\t';
        // "\r\n" is one line end; without this step the "\n" would add a blank line.
        if (character == '\r' && at + 1 < body.size() && body[at + 1] == '\n') ++at;
        start = at + 1;
        if (IsLineBreak(character)) {
            NextLine(document, block);
            if (!RptEnsureLineRoom(document)) return false;
        }
    }
    // The line end survives maxLen.
    if (lineEnd) {
        if (!endSegment(body.size(), true)) return false;
        NextLine(document, block);
        return RptEnsureLineRoom(document);
    }
    // Nothing is left when the text is empty or ends in a line break, and then no run is added. A
    // pending tab still needs one.
    if (start < body.size() || tabPending) {
        if (!endSegment(body.size(), false)) return false;
        document.column += static_cast<int32_t>(body.size() - start);
    }
    return true;
}

bool RptEndLine(RptDocument& document, bool flag) {
    return !flag || RptWriteText(document, "", RptStyle::LineEnd);
}

bool RptSkipLines(RptDocument& document, int32_t count) {
    // Text output without page breaks gets no blank lines, and the call still counts as a success.
    if (document.IsText() && !document.settings.pageBreak) return true;
    for (int32_t line = 0; line < count; ++line) {
        RptBlock block;
        RptInitParagraph(document, block);
        if (!RptOpenParagraph(document, block) || !RptEndLine(document) || !RptCloseParagraph(document)) return false;
    }
    return true;
}

bool RptWriteParagraph(RptDocument& document, std::string_view text, int32_t leftIndent, int32_t rightIndent,
                       int32_t width, RptAlign alignment, RptStyles style, RptFrame frame) {
    RptBlock block;
    RptInitParagraph(document, block);
    block.leftIndent = leftIndent;
    block.rightIndent = rightIndent;
    block.width = width;
    block.alignment = alignment;
    RptSetBlockFrame(document, block, frame);
    // If a step fails, the local block goes out of scope while open, and its destructor unlinks it
    // from the document.
    return RptOpenParagraph(document, block) && RptWriteText(document, text, style) && RptCloseParagraph(document);
}

// ---- Tables

void RptAddColumn(RptBlock& block, std::string_view title, int32_t maxChars, int32_t width, bool leftRule,
                  bool rightRule) {
    block.columns.push_back({std::string(title.substr(0, kMaxColumnTitle)), maxChars, width, 0, leftRule, rightRule});
}

// Works in two passes: the first adds up the widths with their insets or separators, the second
// hands out the free room and sets each `x`. It overwrites the widths, so a second call starts
// from the spread ones. A count of 0 is taken as 1, and one too large ends at the last column.
bool RptSpreadColumns(RptDocument& document, RptBlock& block, std::size_t first, std::size_t count) {
    std::vector<RptColumn>& columns = block.columns;
    if (block.kind != RptBlockKind::Table || first >= columns.size()) return false;
    RptLayoutBlock(document, block);
    const bool text = document.IsText();
    const std::size_t last = first + std::clamp<std::size_t>(count, 1, columns.size() - first) - 1;
    int32_t total = 0;
    int32_t part = 0;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        RptColumn& column = columns[index];
        if (!text) column.width = std::max(column.width, block.lineHeight);
        int32_t share = block.insets.left + block.insets.right + column.width;
        // Neighbouring text cells share one separator, and a missing rule gives back its character.
        if (text) share -= kRptTextCharWidth * ((index > 0) + !column.leftRule + !column.rightRule);
        total += share;
        if (index >= first && index <= last) part += share;
    }
    const auto whole = [text](int32_t twips) { return text ? twips / kRptTextCharWidth * kRptTextCharWidth : twips; };
    // Whole characters that fit: a table too wide loses a character more rather than reach past the body.
    const int32_t over = std::max(total - document.Layout().bodyWidth, 0);
    // A text table that is one and a half characters too wide gets minus two characters, so the
    // columns in the range shrink.
    const int32_t free =
        over > 0 && text ? -whole(over + kRptTextCharWidth - 1) : whole(document.Layout().bodyWidth - total);
    int32_t remainder = free;
    int32_t x = 0;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        RptColumn& column = columns[index];
        column.x = x;
        if (index >= first && index < last && part != 0) {
            // Columns of 860 and 1860 with insets of 70 on each side take 3000 of a 9000 body. The
            // first gains 860 * 6000 / 3000 = 1720 and the last the remaining 4280, so rounding
            // losses end up in the last column. The product is taken in 64 bits to keep it from
            // overflowing.
            const int32_t extra = whole(static_cast<int32_t>(int64_t{column.width} * free / part));
            column.width += extra;
            remainder -= extra;
        } else if (index == last) {
            column.width += remainder;
        }
        // Negative free room may have shrunk the column, so the minimum of one line height is
        // applied again. This can leave the table wider than the body.
        if (!text) column.width = std::max(column.width, block.lineHeight);
        x += column.width;
    }
    return true;
}

bool RptOpenTable(RptDocument& document, RptBlock& block) {
    if (document.aborted || block.kind != RptBlockKind::Table) return false;
    RptLayoutBlock(document, block);
    if (!MakeBlockRoom(document, block)) return false;
    ++block.lineCount;
    // `MakeBlockRoom` has already added the top inset, so it is taken off the header row's
    // advance.
    document.y += RowAdvance(document, block, true) - block.insets.top;
    Open(document, block);
    return true;
}

bool RptAddRow(RptDocument& document, const std::vector<std::string>& texts) {
    if (!IsOpen(document, RptBlockKind::Table) || texts.empty()) return false;
    bool newPage = false;
    if (!RptEnsureLineRoom(document, &newPage)) return false;
    RptBlock& block = *document.openBlock;
    // Every back end repeats the header row at the top of each page's part of the table.
    if (newPage) document.y += RowAdvance(document, block, true) - block.insets.top;
    // Surplus texts are dropped and missing ones become empty cells, so a row has exactly one cell
    // per column. It moves the position by one row, however long its texts are.
    std::vector<std::string> row(texts.begin(), texts.begin() + std::min(texts.size(), block.columns.size()));
    row.resize(block.columns.size());
    ++block.lineCount;
    document.column = 0;
    document.y += RowAdvance(document, block, false);
    document.pageEmpty = false;
    block.rows.push_back(std::move(row));
    return true;
}

bool RptAddRow(RptDocument& document, std::initializer_list<std::string_view> texts) {
    std::vector<std::string> row;
    for (const std::string_view text : texts) row.emplace_back(text);
    return RptAddRow(document, row);
}

bool RptCloseTable(RptDocument& document) {
    // Unlike `RptCloseParagraph`, this also unlinks the block of an aborted document, though it
    // puts nothing on the page then. A table without rows is not put there either, so its header
    // does not appear alone.
    if (!document.openBlock || document.openBlock->kind != RptBlockKind::Table) return false;
    if (!document.openBlock->rows.empty() && !document.aborted) {
        document.y += document.openBlock->insets.bottom;
        PutOnPage(document);
    }
    Close(document);
    return true;
}

// ---- Pictures

bool RptOpenPicture(RptDocument& document, RptBlock& block, WmfPicture picture, int32_t width, int32_t height,
                    int32_t frameHeight) {
    if (document.aborted || block.kind != RptBlockKind::Picture) return false;
    RptLayoutBlock(document, block);
    block.picture = std::move(picture);
    block.pictureWidth = width;
    block.pictureHeight = height;
    block.frameHeight = frameHeight;
    // Moves the position without asking for room; `RptClosePicture` fits the frame to what is left
    // of the page.
    document.y += block.insets.top + std::max(block.spaceBefore, 0);
    document.pageEmpty = false;
    Open(document, block);
    return true;
}

bool RptClosePicture(RptDocument& document) {
    if (!IsOpen(document, RptBlockKind::Picture)) return false;
    RptBlock& block = *document.openBlock;
    const int32_t spare = 40 * document.settings.bodyFont.points;
    const int32_t textBottom = document.Layout().text.bottom;
    // With the text ending at 15000, the position at 5000 and a 10 point font, the spare is 400. A
    // frame of 9700 would reach 15100 with it, so it is cut to 9600, the height a frame of 0 gets
    // too.
    if (block.frameHeight == 0 || document.y + block.frameHeight + spare > textBottom) {
        block.frameHeight = textBottom - document.y - spare;
    }
    const double roomWidth = block.boxWidth - block.insets.left - block.insets.right;
    const double roomHeight = block.frameHeight - block.insets.top - block.insets.bottom;
    if ((block.pictureWidth > roomWidth || block.pictureHeight > roomHeight) && roomWidth > 0 && roomHeight > 0) {
        // One ratio for both sides keeps the proportions. A picture of 8000 by 3000 in a room of
        // 4000 by 3000 gives 2 * 1.05 = 2.1 and becomes 3809 by 1428. Pictures that fit are not
        // enlarged.
        const double ratio = std::max(block.pictureWidth / roomWidth, block.pictureHeight / roomHeight) * 1.05;
        block.pictureWidth = static_cast<int32_t>(block.pictureWidth / ratio);
        block.pictureHeight = static_cast<int32_t>(block.pictureHeight / ratio);
    }
    // The position moves by the height of the frame, not by that of the picture.
    document.y += block.frameHeight + block.insets.bottom;
    PutOnPage(document);
    Close(document);
    return true;
}

// ---- Word wrap

std::vector<std::string_view> RptBreakLines(std::string_view text, int32_t width, const RptMeasure& measure) {
    // The lines point into `text`, which must outlive them.
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (const std::optional<std::string_view> line = TxtIterNextLine(rest)) BreakLine(*line, width, measure, lines);
    // There is at least one line even for empty text, and it too points into `text`.
    if (lines.empty()) lines.push_back(text.substr(0, 0));
    return lines;
}

// Text output keeps three characters, and any part of one, clear of the box's right edge: 71 characters on a body of
// 74. RTF counts lines over the block's width less its left inset, as the word processor lays the paragraph out
// between indents that hold the frame; the printer draws between both insets.
int32_t RptWrapWidth(const RptDocument& document, const RptBlock& block) {
    const int32_t width = block.boxWidth - block.insets.left - block.insets.right;
    if (document.IsText()) return width - (kTextWrapMargin + width % kRptTextCharWidth);
    if (RptIsRtf(document.Kind())) {
        // Starts from the body because `RptLayoutBlock` has already taken insets out of
        // `boxWidth`. A fully framed paragraph without indents on a body of 9000 wraps at 8980,
        // while its box is 8960.
        const int32_t laidOut =
            block.width ? block.width : document.Layout().bodyWidth - block.leftIndent - block.rightIndent;
        return laidOut - block.insets.left;
    }
    return width;
}

// The block must have been laid out for this output, since the wrap width comes from its box width
// and insets.
std::vector<std::string_view> RptBreakBlockLines(RptDocument& document, const RptBlock& block, std::string_view text) {
    return RptBreakLines(text, RptWrapWidth(document, block),
                         [&document](std::string_view piece) { return document.MeasureText(piece); });
}

}  // namespace qv
