/*
 * Prints pages as plain text in code page 437 by painting each one on a grid of character cells.
 * OutputPage makes a PtxGrid for the page, lets PageWriter paint the header band, the blocks and
 * the footer band, and writes the grid's Lines to the file. PageWriter works in twips and hands
 * the y below one block on to the next; Cell turns twips into cells. The grid keeps text and
 * border directions apart, so crossing lines merge into one junction character, text clears a
 * border it is written over, and a border drawn later hides the text.
 */
#include "engine/report/text_output.h"

#include <algorithm>
#include <array>

#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

constexpr int32_t kChar = kRptTextCharWidth;
constexpr int32_t kLine = kRptTextLineHeight;

// The upper half of code page 437 as characters of the ANSI page 1252; 0 where 1252 has no such character.
constexpr std::string_view kCodePage437InAnsi{
    "\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5\xC9\xE6\xC6\xF4\xF6\xF2\xFB\xF9"
    "\xFF\xD6\xDC\xA2\xA3\xA5\x00\x83\xE1\xED\xF3\xFA\xF1\xD1\xAA\xBA\xBF\x00\xAC\xBD\xBC\xA1\xAB\xBB"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\xDF\x00\x00\x00\x00\xB5\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xB1\x00\x00\x00\x00\xF7\x00"
    "\xB0\x00\xB7\x00\x00\xB2\x00\xA0",
    128};

// The first pass gives every code a fallback: ASCII stays, other characters lose their accent if
// that leads to ASCII, and the rest become a question mark. The second pass must come later, as it
// replaces fallbacks by exact matches: \xFC stands at index 1 of the list above and so becomes
// 0x81.
std::array<char, 256> MakeCodePage437Table() {
    std::array<char, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        const char plain = StrStripAccents(std::string(1, static_cast<char>(code))).front();
        table[code] = code < 0x80 ? static_cast<char>(code) : (static_cast<uint8_t>(plain) < 0x80 ? plain : '?');
    }
    for (std::size_t code = 0; code < kCodePage437InAnsi.size(); ++code) {
        const char ansi = kCodePage437InAnsi[code];
        if (ansi != '\0') table[static_cast<uint8_t>(ansi)] = static_cast<char>(0x80 + code);
    }
    return table;
}

// By the directions a cell's lines leave in: 1 right, 2 left, 4 down, 8 up.
std::array<char, 16> BorderChars(RptBorderStyle style) {
    // Clears the low four bits, so only the kind of line counts: 35 is treated as 32.
    const int32_t lineKind = static_cast<int32_t>(style) & ~15;
    std::array<char, 16> chars{};
    if (lineKind == 64) {
        chars.fill('+');
        chars[3] = '-';
        chars[12] = '|';
        return chars;
    }
    const bool single = lineKind == 16 || lineKind == 128;
    if (!single && lineKind != 32) {
        chars.fill(' ');
        return chars;
    }
    // Indexed by the sum of directions: 5, right and down, is an upper left corner. The entries
    // for no direction or a single one are 0, so a visible cell needs at least two directions.
    constexpr std::array<uint8_t, 16> kSingle{0, 0,    0,    0xC4, 0,    0xDA, 0xBF, 0xC2,
                                              0, 0xC0, 0xD9, 0xC1, 0xB3, 0xC3, 0xB4, 0xC5};
    constexpr std::array<uint8_t, 16> kDouble{0, 0,    0,    0xCD, 0,    0xC9, 0xBB, 0xCB,
                                              0, 0xC8, 0xBC, 0xCA, 0xBA, 0xCC, 0xB9, 0xCE};
    const std::array<uint8_t, 16>& source = single ? kSingle : kDouble;
    std::transform(source.begin(), source.end(), chars.begin(), [](uint8_t code) { return static_cast<char>(code); });
    return chars;
}

std::string Shown(const RptRun& run) {
    return run.style.Has(RptStyle::Template) ? VarExpandText(run.text) : run.text;
}

int32_t Cell(int32_t twips, int32_t unit) {
    return twips / unit;
}

class PageWriter {
public:
    PageWriter(RptDocument& document, PtxGrid& grid) : document_(document), grid_(grid) {}

    int32_t Paragraph(const RptBlock& block, int32_t y);
    int32_t Table(const RptBlock& block, int32_t y);

private:
    // Mind the units: x and columns are in cells already, while top and bottom are still twips.
    // Nothing is drawn when the border setting has no frames.
    void DrawFrame(const RptBlock& block, int32_t x, int32_t top, int32_t columns, int32_t bottom) {
        if (RptDrawsFrames(document_.settings.border)) {
            grid_.Frame(block.frame, x, Cell(top, kLine), columns, Cell(bottom - top, kLine));
        }
    }

    RptDocument& document_;
    PtxGrid& grid_;
};

// Paints the block from y down and returns the y below it, bottom inset included. The insets leave
// the room in which the frame is drawn.
int32_t PageWriter::Paragraph(const RptBlock& block, int32_t y) {
    y += std::max(block.spaceBefore, 0);
    const int32_t left = block.left + block.insets.left;
    const RptRect& text = document_.Layout().text;
    int32_t x = left;
    int32_t row = y + block.insets.top;
    std::size_t tab = 0;
    for (const RptRun& run : block.runs) {
        RptTabKind placement = RptTabKind::Left;
        // Each leading tab uses up the next stop of the line; when the stops run out, the run
        // continues where the last one ended. Centred and right-aligned blocks override the stop
        // below.
        if (run.style.Has(RptStyle::LeadingTab) && tab < block.tabs.size()) {
            x = block.tabs[tab].position;
            placement = block.tabs[tab++].kind;
        }
        if (block.alignment == RptAlign::Centered) {
            placement = RptTabKind::Centered;
            x = (block.left + text.left + text.right - block.right) / 2;
        } else if (block.alignment == RptAlign::Right) {
            placement = RptTabKind::Right;
            x = text.right - block.right - block.insets.right;
        }
        if (run.style.Has(RptStyle::WordWrap)) {
            const std::vector<std::string_view> lines = RptBreakBlockLines(document_, block, run.text);
            // Wrapped text always starts at the left edge of the block, not at x. Three lines fill
            // this row and the next two; row then moves on by two and x to the end of the third,
            // so that a following run continues there.
            for (std::size_t line = 0; line < lines.size(); ++line) {
                grid_.PutText(Cell(left, kChar), Cell(row, kLine) + static_cast<int32_t>(line), lines[line]);
            }
            row += static_cast<int32_t>(lines.size() - 1) * kLine;
            x = left + static_cast<int32_t>(lines.back().size()) * kChar;
        } else {
            const std::string shown = Shown(run);
            grid_.PutText(Cell(x, kChar), Cell(row, kLine), shown, placement);
            x += static_cast<int32_t>(shown.size()) * kChar;
        }
        if (run.style.Has(RptStyle::LineEnd)) {
            x = left;
            tab = 0;
            row += kLine;
        }
    }
    // A last line without a line end still takes up its row; an empty block takes none.
    if (!block.runs.empty() && !block.runs.back().style.Has(RptStyle::LineEnd)) row += kLine;
    row += block.insets.bottom;
    DrawFrame(block, Cell(block.left, kChar), y, Cell(block.boxWidth, kChar), row);
    return row;
}

// Draws a frame per column for the header and another for the body. The header's frame ends on the
// row where the body's begins, and neighbouring columns share a border cell, so the lines merge.
int32_t PageWriter::Table(const RptBlock& block, int32_t y) {
    y += std::max(block.spaceBefore, 0);
    const int32_t header = y + block.insets.top;
    const int32_t bodyTop = header + kLine;
    std::vector<int32_t> xs;
    std::vector<std::size_t> lengths;
    int32_t x = block.left + kChar;
    int32_t frameX = block.left;
    for (const RptColumn& column : block.columns) {
        const int32_t rules = column.leftRule + column.rightRule;
        if (column.leftRule) x += kChar;
        xs.push_back(x);
        lengths.push_back(static_cast<std::size_t>(
            std::clamp(std::min(column.maxChars, (2 * kChar + column.width - kChar * rules) / kChar), 0, 256)));
        grid_.PutText(Cell(x, kChar), Cell(header, kLine), std::string_view(column.title).substr(0, lengths.back()));
        const int32_t columns = Cell(2 * kChar + column.width + kChar * rules, kChar);
        DrawFrame(block, Cell(frameX, kChar), y, columns, bodyTop + kLine);
        // For a column 10 characters wide without rules, the frame covers cells 0 to 11 and the
        // next one starts at 11, with its text at 12.
        x += column.width + (column.rightRule ? kChar : 0);
        frameX = x;
        x += kChar;
    }
    int32_t row = bodyTop + block.insets.top;
    for (const std::vector<std::string>& cells : block.rows) {
        for (std::size_t index = 0; index < cells.size() && index < xs.size(); ++index) {
            grid_.PutText(Cell(xs[index], kChar), Cell(row, kLine),
                          std::string_view(cells[index]).substr(0, lengths[index]));
        }
        row += kLine;
    }
    row += block.insets.bottom;
    // Body frames have to wait until the rows are written and the bottom is known. The steps must
    // add up to those of the header loop, or the two frames would not line up.
    frameX = block.left;
    for (const RptColumn& column : block.columns) {
        const int32_t rules = column.leftRule + column.rightRule;
        DrawFrame(block, Cell(frameX, kChar), bodyTop, Cell(2 * kChar + column.width + kChar * rules, kChar), row);
        frameX += column.width + kChar * rules + kChar;
    }
    return row;
}

class TextOutput : public RptBackEnd {
public:
    // A page that is not chosen counts as a success. Pictures are passed over and take up no
    // height, and the footer goes to its fixed place however far the blocks reach.
    bool OutputPage(RptDocument& document) override {
        if (!document.PageChosen()) return true;
        const RptPageLayout& layout = document.Layout();
        PtxGrid grid(Cell(layout.bodyWidth, kChar), Cell(layout.bodyHeight, kLine), document.settings.border);
        PageWriter writer(document, grid);
        if (document.headerBand) writer.Paragraph(*document.headerBand, layout.header.top);
        int32_t y = layout.text.top;
        for (const RptBlock& block : document.blocks) {
            if (block.kind == RptBlockKind::Paragraph) y = writer.Paragraph(block, y);
            if (block.kind == RptBlockKind::Table) y = writer.Table(block, y);
        }
        if (document.footerBand) writer.Paragraph(*document.footerBand, layout.footer.top);
        return document.file && document.file->Write(grid.Lines());
    }
};

}  // namespace

std::unique_ptr<RptBackEnd> PtxMakeOutput() {
    return std::make_unique<TextOutput>();
}

// The table is built on the first call and kept. The cast matters because char may be signed, and
// characters above 127 would then give a negative index.
char PtxToCodePage437(char ansi) {
    static const std::array<char, 256> table = MakeCodePage437Table();
    return table[static_cast<uint8_t>(ansi)];
}

// Negative sizes give an empty grid. The cells take their number from the clamped sizes and the
// borders from the cells, so the members must be initialised in this order.
PtxGrid::PtxGrid(int32_t columns, int32_t rows, RptBorderStyle style)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), ' '),
      borders_(cells_.size(), 0),
      borderChars_(BorderChars(style)) {}

char PtxGrid::At(int32_t x, int32_t y) const {
    if (!Inside(x, y)) return ' ';
    const std::size_t cell =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    return borders_[cell] ? borderChars_[borders_[cell]] : cells_[cell];
}

// For x 40 and five characters, centred text starts at 38, while right-aligned text starts at 34
// and leaves cell 39 blank. Text that would begin left of the grid is moved to column 0, and what
// passes the right edge is cut.
void PtxGrid::PutText(int32_t x, int32_t y, std::string_view text, RptTabKind placement) {
    const auto length = static_cast<int32_t>(text.size());
    if (placement == RptTabKind::Centered) x -= length / 2;
    if (placement == RptTabKind::Right) x -= length + 1;
    x = std::max(x, 0);
    if (!Inside(x, y)) return;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_);
    for (int32_t at = 0; at < length && x + at < columns_; ++at) {
        const std::size_t cell = row + static_cast<std::size_t>(x + at);
        cells_[cell] = PtxToCodePage437(text[static_cast<std::size_t>(at)]);
        borders_[cell] = 0;
    }
}

// Directions are added, not replaced: a line running left and right, 3, met by one going down, 4,
// gives 7, a junction. Cells outside the grid are ignored, so lines may run past its edge.
void PtxGrid::Merge(int32_t x, int32_t y, uint8_t directions) {
    if (!Inside(x, y)) return;
    borders_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)] |=
        directions;
}

// Each cell of a line joins its neighbours on the line; `ends` are also given to the first and last cell.
void PtxGrid::HorizontalLine(int32_t x, int32_t y, int32_t length, uint8_t ends) {
    for (int32_t at = 0; at < length; ++at) {
        const bool edge = at == 0 || at == length - 1;
        Merge(x + at, y,
              static_cast<uint8_t>((at > 0 ? kLeft : 0) | (at < length - 1 ? kRight : 0) | (edge ? ends : 0)));
    }
}

void PtxGrid::VerticalLine(int32_t x, int32_t y, int32_t length, uint8_t ends) {
    for (int32_t at = 0; at < length; ++at) {
        const bool edge = at == 0 || at == length - 1;
        Merge(x, y + at, static_cast<uint8_t>((at > 0 ? kUp : 0) | (at < length - 1 ? kDown : 0) | (edge ? ends : 0)));
    }
}

void PtxGrid::Frame(RptFrame sides, int32_t x, int32_t y, int32_t columns, int32_t rows) {
    if (columns <= 0 || rows <= 0) return;
    // No extra ends are needed here, since each corner gets one direction from either line: the
    // upper left one gets right and down.
    if (sides.Has(kRptFrameSides)) {
        HorizontalLine(x, y, columns, 0);
        HorizontalLine(x, y + rows - 1, columns, 0);
        VerticalLine(x, y, rows, 0);
        VerticalLine(x + columns - 1, y, rows, 0);
        return;
    }
    // Single sides run the full length, without corners.
    if (sides.Has(RptFrameBit::Left)) VerticalLine(x, y, rows, kUp | kDown);
    if (sides.Has(RptFrameBit::Right)) VerticalLine(x + columns - 1, y, rows, kUp | kDown);
    if (sides.Has(RptFrameBit::Top)) HorizontalLine(x, y, columns, kLeft | kRight);
    if (sides.Has(RptFrameBit::Bottom)) HorizontalLine(x, y + rows - 1, columns, kLeft | kRight);
}

std::string PtxGrid::Lines() const {
    const auto columns = static_cast<std::size_t>(columns_);
    std::string lines;
    lines.reserve(cells_.size() + static_cast<std::size_t>(rows_) * 2 + 3);
    // Each row is drawn straight into the page's text and then cut after its last character that is not a blank.
    for (int32_t y = 0; y < rows_; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * columns;
        const std::size_t row = lines.size();
        lines.resize(row + columns);
        char* out = lines.data() + row;
        for (std::size_t cell = start; cell < start + columns; ++cell) {
            *out++ = borders_[cell] ? borderChars_[borders_[cell]] : cells_[cell];
        }
        // A blank row finds the line feed of the row before, or nothing at all on the first row;
        // in both cases the row is cut to nothing and only its line end remains.
        const std::size_t last = lines.find_last_not_of(' ');
        lines.resize(last == std::string::npos || last < row ? row : last + 1);
        lines += "\r\n";
    }
    // The form feed ends the page on the printer; the reserve above counts these three characters.
    lines += "\f\r\n";
    return lines;
}

}  // namespace qv
