// What report writers build pages from: paragraphs of text runs, tables of text cells, and pictures. A writer sets a
// block up, opens it, fills it and closes it; closing puts it on the current page. The engine follows the position of
// the text and breaks pages between lines; the back ends lay the blocks out again from the top of the text band.
//
//     RptBlock block;
//     RptInitParagraph(document, block);
//     RptSetBlockFrame(document, block, kRptFrameAll);
//     if (!RptOpenParagraph(document, block)) return false;
//     RptWriteText(document, "Name", {RptStyle::Bold, RptStyle::LeadingTab});
//     RptWriteText(document, table.Name(), {RptStyle::LeadingTab, RptStyle::LineEnd});
//     return RptCloseParagraph(document);
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/flags.h"
#include "engine/diagram/drawing/picture.h"

namespace qv {

class RptDocument;

// How a run is drawn. The low byte is a colour index of the RTF colour table (RptColor). Texts are written as they
// stand: only the report's own templates, such as band definitions, are marked for expansion of their %VAR%.
enum class RptStyle : uint16_t {
    Bold = 0x100,
    Italic = 0x200,
    Underline = 0x400,
    Template = 0x800,     // Expanded where it is drawn, so that %PAGE% shows each page's number.
    LeadingTab = 0x1000,  // Starts at the next tab stop.
    LineEnd = 0x2000,     // A new line starts after it.
    WordWrap = 0x4000,    // Wrapped to the width of the block.
};
using RptStyles = Flags<RptStyle>;

constexpr RptStyles RptColor(int32_t index) {
    return RptStyles::FromBits(static_cast<uint16_t>(index & 0xFF));
}
constexpr int32_t RptColorOf(RptStyles styles) {
    return styles.ToBits() & 0xFF;
}
inline constexpr RptStyles kRptFontStyles{RptStyle::Bold, RptStyle::Italic, RptStyle::Underline};

// Sides, then the line kind of RTF frames.
enum class RptFrameBit : int32_t {
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
    Single = 16,
    Double = 32,
    Dotted = 64,
    Shadow = 128,
};
using RptFrame = Flags<RptFrameBit>;
inline constexpr RptFrame kRptFrameSides{RptFrameBit::Left, RptFrameBit::Right, RptFrameBit::Top, RptFrameBit::Bottom};
inline constexpr RptFrame kRptFrameAll = kRptFrameSides | RptFrameBit::Single;

enum class RptBlockKind { Paragraph, Table, Picture };
enum class RptAlign { Left, Right, Centered, Justified };  // Only RTF justifies; the others keep it left.
enum class RptTabKind { Left, Centered, Right, Decimal };

struct RptTab {
    int32_t position = 0;  // From the left edge of the body.
    RptTabKind kind = RptTabKind::Left;
};
inline constexpr std::size_t kRptMaxTabs = 8;

struct RptRun {
    std::string text;
    RptStyles style;
};

struct RptColumn {
    std::string title;     // At most 30 characters.
    int32_t maxChars = 0;  // The most a cell shows in Text (ASCII) output.
    int32_t width = 0;
    int32_t x = 0;  // From the table's left edge; RptSpreadColumns sets it.
    bool leftRule = false;
    bool rightRule = false;
};

struct RptInsets {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

class RptBlock {
public:
    RptBlock() = default;
    ~RptBlock();
    RptBlock(const RptBlock&) = default;
    RptBlock& operator=(const RptBlock&) = default;
    RptBlock(RptBlock&&) = default;
    RptBlock& operator=(RptBlock&&) = default;

    RptBlockKind kind = RptBlockKind::Paragraph;
    RptAlign alignment = RptAlign::Left;
    int32_t leftIndent = 0;   // From the left edge of the body.
    int32_t firstIndent = 0;  // Of the first line; RTF only.
    int32_t rightIndent = 0;  // From the right edge of the body.
    int32_t width = 0;        // 0: the body less the indents.
    int32_t spaceBefore = 0;
    RptFrame frame;
    std::vector<RptTab> tabs;
    int32_t lineHeight = 240;
    int32_t lineCount = 1;
    // Laid out for the output kind by RptLayoutBlock from the fields above, which stay as the writer set them.
    RptInsets insets;  // Between the frame and the contents, by the frame's sides.
    int32_t left = 0;  // The left and right indents, and the width between them.
    int32_t right = 0;
    int32_t boxWidth = 0;

    std::vector<RptRun> runs;

    std::vector<RptColumn> columns;
    std::vector<std::vector<std::string>> rows;
    bool rowRules = false;
    bool columnRules = true;
    RptStyles headerStyle = RptStyle::Bold;
    RptStyles bodyStyle;

    std::optional<WmfPicture> picture;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t frameHeight = 0;  // Of a picture: 0 is the rest of the page.

    // The document in which it is open, so that a block that goes out of scope open is no longer written to.
    RptDocument* openIn = nullptr;

    // Releases runs, rows and picture; the settings and the columns stay.
    void ClearContents();
};

// ---- Setting up. None of these touches the page.

void RptInitParagraph(RptDocument& document, RptBlock& block);
void RptInitTable(RptDocument& document, RptBlock& block);  // Framed, with the table's defaults.
void RptInitPicture(RptDocument& document, RptBlock& block);
void RptSetBlockFrame(RptDocument& document, RptBlock& block, RptFrame frame);
void RptSetTabs(RptBlock& block, std::initializer_list<RptTab> tabs);  // Beyond the eighth stop they are ignored.
void RptLayoutBlock(RptDocument& document, RptBlock& block);           // Width and insets for the output kind.

// ---- Paragraphs. Each call that writes returns false once the document is aborted or a page break failed; the
// writer then stops its section.

[[nodiscard]] bool RptOpenParagraph(RptDocument& document, RptBlock& block);
bool RptCloseParagraph(RptDocument& document);
// Appends the text to the open paragraph, split into runs at tabs and line ends. maxLen > 0 keeps that many
// characters, the leading tab included; the line end survives it.
bool RptWriteText(RptDocument& document, std::string_view text, RptStyles style = {}, int32_t maxLen = -1);
bool RptEndLine(RptDocument& document, bool flag = true);  // Ends the current line when the flag is set.
bool RptSkipLines(RptDocument& document, int32_t count);   // Blank lines, each a paragraph of its own.
bool RptWriteParagraph(RptDocument& document, std::string_view text, int32_t leftIndent, int32_t rightIndent,
                       int32_t width, RptAlign alignment, RptStyles style, RptFrame frame);

// ---- Tables

void RptAddColumn(RptBlock& block, std::string_view title, int32_t maxChars, int32_t width, bool leftRule = true,
                  bool rightRule = true);
// Widens the columns first to first + count - 1 so that the table fills the body, and places every column.
bool RptSpreadColumns(RptDocument& document, RptBlock& block, std::size_t first, std::size_t count);
[[nodiscard]] bool RptOpenTable(RptDocument& document, RptBlock& block);
// One text per column from the first; missing ones are empty. No texts append nothing.
bool RptAddRow(RptDocument& document, std::initializer_list<std::string_view> texts);
bool RptAddRow(RptDocument& document, const std::vector<std::string>& texts);
bool RptCloseTable(RptDocument& document);

// ---- Pictures. Sizes in twips; a frame height of 0 takes the rest of the page.

[[nodiscard]] bool RptOpenPicture(RptDocument& document, RptBlock& block, WmfPicture picture, int32_t width,
                                  int32_t height, int32_t frameHeight);
bool RptClosePicture(RptDocument& document);  // Scales the picture down when it does not fit.

// ---- Word wrap, shared by the engine's line count and the back ends' drawing, so both break the same lines: at the
// text's own line breaks, before a word that does not fit, and inside a word longer than a line.

using RptMeasure = std::function<int32_t(std::string_view)>;
std::vector<std::string_view> RptBreakLines(std::string_view text, int32_t width, const RptMeasure& measure);
// The width a wrapped run of the block has, and how the output measures a text against it.
int32_t RptWrapWidth(const RptDocument& document, const RptBlock& block);
std::vector<std::string_view> RptBreakBlockLines(RptDocument& document, const RptBlock& block, std::string_view text);

}  // namespace qv
