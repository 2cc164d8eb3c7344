/*
 * Writes the engine's pages as one RTF group: Begin opens it with the font, colour and style
 * tables and the page size, OutputPage appends each chosen page, and End writes the closing brace.
 * A page is collected in out_ and written in one go: BeginPage adds the breaks and section bands,
 * then each block goes through Paragraph, Table or Picture. The members band_ and sectionHeader_
 * tell these helpers where they are writing, and y_ carries an estimate of the height used, which
 * PushFooterDown needs. RtfEscape and RtfAppendEscaped need no document.
 */
#include "engine/report/rtf_output.h"

#include <algorithm>
#include <array>

#include "engine/core/dates.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/diagram/drawing/font.h"

namespace qv {
namespace {

using enum RptOutputKind;

// RTF readers ignore line breaks in the file, so this does not start a new line of text. It does
// end a control word, which several strings below rely on.
constexpr std::string_view kEnd = "\r\n";

// Placeholders for the fields of a section header: they pass expansion and escaping unchanged, and become the field
// groups only afterwards, so that no value of a variable enters the file raw.
constexpr std::string_view kDateMark =
    "\x01"
    "D\x01";
// The marks are written in pieces because a hex escape takes every hexadecimal digit after it: in
// the date mark, \x01 joined to D would be read as \x1D.
constexpr std::string_view kTimeMark =
    "\x01"
    "T\x01";
constexpr std::string_view kPageMark =
    "\x01"
    "P\x01";

std::string Number(int64_t value) {
    return std::to_string(value);
}

// The lookup runs with WYSIWYG switched on and the user's setting is put back right after it, so
// nothing may return in between. The high four bits hold the Windows font family; a face that is
// not found becomes fnil. The blank at the end of each word separates it from the face name.
std::string_view FamilyWord(std::string_view face) {
    const bool wysiwyg = FntIsWysiwyg();
    FntSetWysiwyg(true);
    const FntFaceInfo* const info = FntFindFace(face);
    FntSetWysiwyg(wysiwyg);
    switch (info ? info->pitchAndFamily & 0xF0 : 0) {
        case 0x10: return "froman ";
        case 0x20: return "fswiss ";
        case 0x30: return "fmodern ";
        case 0x40: return "fscript ";
        case 0x50: return "fdecor ";
        default: return "fnil ";
    }
}

// The first match wins, so a frame that is both double and shadowed is written as double.
std::string_view LineWord(RptFrame frame) {
    if (frame.Has(RptFrameBit::Double)) return "\\brdrdb ";
    if (frame.Has(RptFrameBit::Dotted)) return "\\brdrdot ";
    if (frame.Has(RptFrameBit::Shadow)) return "\\brdrs\\brdrsh ";
    return "\\brdrs ";
}

// RTF counts font sizes in half points: 10 points become 20.
std::string FontSize(int32_t points) {
    return Number(2 * points);
}

// The counters start at zero with the object and Begin does not reset them, so each document needs
// an object of its own.
class RtfOutput : public RptBackEnd {
public:
    bool Begin(RptDocument& document) override;
    bool OutputPage(RptDocument& document) override;
    bool End(RptDocument& document) override { return Write(document, StrCat("}", kEnd)); }

private:
    // None also covers the bands that OutputPage writes inline for WordPerfect and PageMaker,
    // which therefore come out in the body font.
    enum class Band { None, Header, Footer };

    // A document without a file fails just like a write that fails.
    static bool Write(RptDocument& document, std::string_view text) {
        return document.file && document.file->Write(text);
    }
    bool Framed(const RptBlock& block) const {
        return RptDrawsFrames(document_->settings.border) && block.frame.HasAny(kRptFrameSides);
    }
    // AMI Pro takes the look of its bands from the styles Header and Footer that Begin defines, so
    // alignment, tabs and character groups are left out there.
    bool StyledBand() const { return kind_ == AmiPro && band_ != Band::None; }
    // Only the kinds whose footer is pushed down the page follow the height of what is written.
    bool FollowsHeight() const { return kind_ == WordPerfect || kind_ == PageMaker; }

    void BeginPage();
    void Paragraph(const RptBlock& block);
    void ParagraphLine(const RptBlock& block);
    std::string RunText(const RptRun& run) const;
    void Table(const RptBlock& block);
    std::string RowDefinition(const RptBlock& block, bool header, std::size_t row) const;
    // What opens the cells of a table, in the order first header cell, other header cells, first body cell, others.
    std::array<std::string, 4> CellStarts(const RptBlock& block) const;
    void Cell(const std::array<std::string, 4>& starts, std::size_t column, std::string_view text, bool header);
    void EndRow(const RptBlock& block);
    void Picture(const RptBlock& block);
    void PushFooterDown();
    std::string OpenGroup(RptStyles style) const;

    // Borrowed from the caller, not owned; set by Begin and again by OutputPage.
    RptDocument* document_ = nullptr;
    RptOutputKind kind_ = Word;
    std::string out_;  // The page being written.
    Band band_ = Band::None;
    // True while BeginPage writes the bands of a section; RunText then writes live fields instead
    // of fixed values.
    bool sectionHeader_ = false;
    // Counts only pages that were written, so the first chosen page gets no break before it,
    // whatever its number.
    int32_t pagesWritten_ = 0;
    bool endsInTable_ = false;  // The page before.
    int32_t sectionsWritten_ = 0;
    // Estimated height reached on the page. Wrapped lines are added only when FollowsHeight, so
    // for the other kinds the value is incomplete.
    int32_t y_ = 0;
};

bool RtfOutput::Begin(RptDocument& document) {
    document_ = &document;
    kind_ = document.Kind();
    const RptSettings& settings = document.settings;
    const RptPageLayout& layout = settings.layout;
    std::string head = StrCat("{\\rtf1\\ansi ", kEnd, "\\deff0{\\fonttbl");
    // The order fixes the font numbers: 0 body, 1 header, 2 footer. ParagraphLine writes \f1 and
    // \f2, and the style numbers below follow the same order.
    const RptFont* const fonts[] = {&settings.bodyFont, &settings.headerFont, &settings.footerFont};
    for (std::size_t font = 0; font < 3; ++font) {
        head += StrCat("{\\f", Number(static_cast<int64_t>(font)), "\\", FamilyWord(fonts[font]->face),
                       RtfEscape(fonts[font]->face), ";}");
    }
    // The first entry is empty and stands for the reader's automatic colour, so black is 1.
    // OpenGroup writes the number from RptColorOf unchanged, so the order here must match it.
    head += StrCat("}", kEnd, "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;",
                   "\\red0\\green255\\blue0;", kEnd,
                   "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;",
                   "\\red255\\green255\\blue255;}", kEnd);
    const auto style = [](int32_t number, int32_t points, std::string_view name, std::string_view extra) {
        return StrCat("{\\s", Number(number), "\\f", Number(number), "\\fs", FontSize(points), extra, "\\snext",
                      Number(number), " ", name, ";}");
    };
    head += StrCat("{\\stylesheet", style(0, settings.bodyFont.points, "Normal", kind_ == AmiPro ? "\\sb0" : ""));
    if (kind_ == AmiPro) {
        // The header's edges set the tabs for both bands: with left 1000 and right 9000 the centre
        // tab is at 5000 and the right tab at 8680.
        const std::string tabs = StrCat("\\b\\tqc\\tx", Number((layout.header.left + layout.header.right) / 2),
                                        "\\tqr\\tx", Number(layout.header.right - 320), "\\sb0");
        head +=
            style(1, settings.headerFont.points, "Header", tabs) + style(2, settings.footerFont.points, "Footer", tabs);
    }
    head +=
        StrCat("}", kEnd, "\\paperw", Number(layout.paperWidth), "\\paperh", Number(layout.paperHeight), "\\margl",
               Number(layout.leftMargin), "\\margr", Number(layout.rightMargin), "\\margt", Number(layout.topMargin),
               "\\margb", Number(layout.bottomMargin), "\\deftab708\\widowctrl\\ftnbj\\hyphhotz425 ", kEnd);
    return Write(document, head);
}

bool RtfOutput::OutputPage(RptDocument& document) {
    // A skipped page leaves everything untouched, including the document's sectionStart, so the
    // next chosen page still opens the section.
    if (!document.PageChosen()) return true;
    document_ = &document;
    out_.clear();
    BeginPage();
    const RptPageLayout& layout = document.Layout();
    const bool inlineBands = kind_ == WordPerfect || kind_ == PageMaker;
    if (inlineBands && document.headerBand) {
        Paragraph(*document.headerBand);
        out_ += StrCat("\\par \\pard ", kEnd);
    }
    // Set only now, since writing the inline header has moved y_ and the header must not count
    // towards the height of the text.
    y_ = layout.text.top;
    // Must come after BeginPage, which still needs the answer for the page before. An inline
    // footer follows the table as a paragraph, so such a page does not end in one.
    endsInTable_ = !document.blocks.empty() && document.blocks.back().kind == RptBlockKind::Table &&
                   !(inlineBands && document.footerBand);
    for (const RptBlock& block : document.blocks) {
        if (block.kind == RptBlockKind::Paragraph) Paragraph(block);
        if (block.kind == RptBlockKind::Table) Table(block);
        if (block.kind == RptBlockKind::Picture) Picture(block);
    }
    if (inlineBands && document.footerBand) PushFooterDown();
    ++pagesWritten_;
    return Write(document, out_);
}

// Starts a new section when the kind has section bands and the engine has marked a section start;
// otherwise writes a plain page break. The band texts are written once per section and not on
// every page.
void RtfOutput::BeginPage() {
    RptDocument& document = *document_;
    const bool first = pagesWritten_ == 0;
    // A word processor takes a break straight after a table's last row for a part of the table, so a paragraph mark
    // ends the table first.
    if (endsInTable_) out_ += "\\pard\\plain \\par ";
    if (!RptHasSectionBands(kind_) || !document.sectionStart) {
        if (!first) out_ += StrCat("\\page \\par ", kEnd);
        return;
    }
    // The flag is used up here, so the following pages stay in this section until it is set again.
    document.sectionStart = false;
    if (!first) out_ += "\\sect ";
    out_ += StrCat("\\sectd \\linex0\\headery709\\footery709\\colsx709\\endnhere ", kEnd);
    // Must be on before the bands are written and off before the body, or templates in the body
    // would become fields as well.
    sectionHeader_ = true;
    if (document.headerBand) {
        band_ = Band::Header;
        out_ += "{\\header ";
        Paragraph(*document.headerBand);
        out_ += StrCat("\\par }", kEnd);
    }
    // Word gets the footer with each section, the other kinds only with the first one.
    if (document.footerBand && (kind_ == Word || sectionsWritten_ == 0)) {
        band_ = Band::Footer;
        out_ += "{\\footer ";
        Paragraph(*document.footerBand);
        out_ += StrCat("}", kEnd);
    }
    band_ = Band::None;
    sectionHeader_ = false;
    ++sectionsWritten_;
}

// Returns nothing when there is nothing to switch on, and the caller then must not write a closing
// brace. Bold in colour 2 gives an opening brace followed by \b\cf2 and a blank, which ends the
// control word and is not printed.
std::string RtfOutput::OpenGroup(RptStyles style) const {
    if (StyledBand() || (!style.HasAny(kRptFontStyles) && RptColorOf(style) == 0)) return {};
    std::string group = "{";
    if (style.Has(RptStyle::Bold)) group += "\\b";
    if (style.Has(RptStyle::Italic)) group += "\\i";
    if (style.Has(RptStyle::Underline)) group += "\\ul";
    if (RptColorOf(style) != 0) group += "\\cf" + Number(RptColorOf(style));
    return group + " ";
}

void RtfOutput::ParagraphLine(const RptBlock& block) {
    const RptSettings& settings = document_->settings;
    // This clears all paragraph and character formatting, so nothing carries over from the
    // paragraph before, and the indents below are written only when they are not zero.
    out_ += "\\pard\\plain ";
    if (band_ == Band::Header) {
        out_ += kind_ == AmiPro ? "\\s1" : "\\f1\\fs" + FontSize(settings.headerFont.points);
    } else if (band_ == Band::Footer) {
        out_ += kind_ == AmiPro ? "\\s2" : "\\f2\\fs" + FontSize(settings.footerFont.points);
    } else {
        out_ += "\\fs" + FontSize(settings.bodyFont.points);
    }
    if (block.firstIndent != 0) out_ += "\\fi" + Number(block.firstIndent);
    if (block.left != 0) out_ += "\\li" + Number(block.left);
    if (block.right != 0) out_ += "\\ri" + Number(block.right);
    if (!StyledBand()) {
        if (block.alignment == RptAlign::Centered) out_ += "\\qc";
        if (block.alignment == RptAlign::Right) out_ += "\\qr";
        if (block.alignment == RptAlign::Justified) out_ += "\\qj";
        for (const RptTab& tab : block.tabs) {
            switch (tab.kind) {
                case RptTabKind::Centered: out_ += "\\tqc\\tx" + Number(tab.position); break;
                // AMI Pro's right tabs sit 300 further left: a position of 9000 is written as
                // 8700.
                case RptTabKind::Right: out_ += "\\tqr\\tx" + Number(tab.position - (kind_ == AmiPro ? 300 : 0)); break;
                case RptTabKind::Decimal: out_ += "\\tqdec\\tx" + Number(tab.position); break;
                case RptTabKind::Left: out_ += "\\tx" + Number(tab.position); break;
            }
        }
        if (!block.tabs.empty()) out_ += " ";
    }
    out_ += kEnd;
    if (kind_ != WordPerfect && kind_ != AmiPro && Framed(block))
        out_ += StrCat("\\box\\brsp20", LineWord(block.frame), kEnd);
}

// Plain runs are only escaped, and templates in the body are expanded at once. In a section band,
// date, time and page become fields: "Page %PAGE%" first expands to "Page " and the page mark,
// which is then replaced by a field whose stored result is the current page number.
std::string RtfOutput::RunText(const RptRun& run) const {
    if (!run.style.Has(RptStyle::Template)) return RtfEscape(run.text);
    if (!sectionHeader_) return RtfEscape(VarExpandText(run.text));
    const std::string page = VarFormatValue("PAGE").value_or("");
    const std::string date = VarFormatValue("DATE").value_or("");
    const std::string time = VarFormatValue("TIME").value_or("");
    // The variables hold the marks only during the expansion below. They are shared with the rest
    // of the program, so nothing may return before they are set back.
    VarSet("DATE", kDateMark);
    VarSet("TIME", kTimeMark);
    VarSet("PAGE", kPageMark);
    std::string text = RtfEscape(VarExpandText(run.text));
    VarSet("DATE", date);
    VarSet("TIME", time);
    VarSet("PAGE", document_->PageNumber());
    text = StrReplaceAll(text, kDateMark, StrCat("{\\field{\\*\\fldinst date}{\\fldrslt ", RtfEscape(date), "}}"));
    text = StrReplaceAll(text, kTimeMark, StrCat("{\\field{\\*\\fldinst time}{\\fldrslt ", RtfEscape(time), "}}"));
    return StrReplaceAll(text, kPageMark, StrCat("{\\field{\\*\\fldinst page}{\\fldrslt ", page, "}}"));
}

// A line end inside the block becomes \line and keeps the paragraph open; only one on the last run
// ends it. If the last run has none, the paragraph is ended after the loop, so y_ grows by a line
// either way.
void RtfOutput::Paragraph(const RptBlock& block) {
    ParagraphLine(block);
    const int32_t line = block.lineHeight;
    bool ended = false;
    for (std::size_t index = 0; index < block.runs.size(); ++index) {
        const RptRun& run = block.runs[index];
        const std::string group = OpenGroup(run.style);
        out_ += group;
        if (run.style.Has(RptStyle::LeadingTab)) out_ += "\\tab ";
        out_ += RunText(run);
        // The word processor wraps the text itself; here only the height is followed. Three lines
        // add two, and the third is added by the line end or the end of the paragraph.
        if (run.style.Has(RptStyle::WordWrap) && FollowsHeight()) {
            y_ += static_cast<int32_t>(RptBreakBlockLines(*document_, block, run.text).size() - 1) * line;
        }
        if (run.style.Has(RptStyle::LineEnd)) {
            ended = index + 1 == block.runs.size();
            out_ += ended ? "\\par \\pard " : "\\line ";
            y_ += line;
        }
        if (!group.empty()) out_ += "}";
    }
    if (!ended) {
        out_ += StrCat("\\par \\pard ", kEnd);
        y_ += line;
    } else {
        out_ += kEnd;
    }
}

void RtfOutput::Table(const RptBlock& block) {
    out_ += "\\pard\\plain ";
    const int32_t rowHeight = block.lineHeight + block.insets.top + block.insets.bottom;
    out_ += RowDefinition(block, true, 0);
    y_ += rowHeight;
    const std::array<std::string, 4> starts = CellStarts(block);
    for (std::size_t column = 0; column < block.columns.size(); ++column) {
        Cell(starts, column, block.columns[column].title, true);
    }
    EndRow(block);
    // PageMaker gets an empty row below the header. Its cells follow the usual pattern: each one
    // but the first closes its predecessor, and EndRow closes the last.
    if (kind_ == PageMaker) {
        for (std::size_t column = 0; column < block.columns.size(); ++column) {
            out_ += StrCat(column == 0 ? "\\pard\\plain " : "\\cell ", "\\fs",
                           FontSize(document_->settings.bodyFont.points), "\\intbl ");
        }
        EndRow(block);
        y_ += block.lineHeight;
    }
    // Rows differ in their rules only by being the first or the last.
    std::array<std::string, 4> definitions;
    for (std::size_t row = 0; row < block.rows.size(); ++row) {
        // Bit 1 marks the first row and bit 2 the last: three rows use entries 1, 0 and 2, a
        // single row uses 3. Each definition is built when first needed.
        std::string& definition = definitions[(row == 0 ? 1 : 0) + (row + 1 == block.rows.size() ? 2 : 0)];
        if (definition.empty()) definition = RowDefinition(block, false, row);
        out_ += definition;
        y_ += rowHeight;
        for (std::size_t column = 0; column < block.columns.size(); ++column) {
            Cell(starts, column, block.rows[row][column], false);
        }
        EndRow(block);
    }
}

// \cellx gives the right edge of a cell, so x adds up along the row. With left 100, insets of 50
// and a line height of 240, widths 1000 and 100 give edges at 1150 and 1490, as no column is
// narrower than a line is high.
std::string RtfOutput::RowDefinition(const RptBlock& block, bool header, std::size_t row) const {
    const RptInsets& insets = block.insets;
    std::string definition =
        StrCat("\\trowd \\trgaph", Number(insets.left), "\\trleft", Number(block.left - insets.left), " ");
    int32_t x = block.left - insets.left;
    const bool ruled = kind_ != PageMaker && Framed(block);
    const std::string_view line = LineWord(block.frame);
    for (const RptColumn& column : block.columns) {
        // Border words apply to the cell whose \cellx follows, so they have to be written before
        // it. Without row rules, only the header, the first and the last row get horizontal lines.
        if (ruled) {
            if (header || row == 0 || block.rowRules) definition += StrCat("\\clbrdrt", line);
            if (block.columnRules) definition += StrCat("\\clbrdrl", line);
            if (header || row + 1 == block.rows.size() || block.rowRules) definition += StrCat("\\clbrdrb", line);
            if (block.columnRules) definition += StrCat("\\clbrdrr", line);
        }
        x += std::max(column.width, block.lineHeight) + insets.left + insets.right;
        definition += StrCat("\\cellx", Number(x), kEnd);
    }
    return definition;
}

std::array<std::string, 4> RtfOutput::CellStarts(const RptBlock& block) const {
    std::array<std::string, 4> starts;
    for (std::size_t start = 0; start < starts.size(); ++start) {
        const bool header = start < 2;
        std::string& text = starts[start];
        // Every start but a row's first closes the cell before it, which leaves the last cell to
        // EndRow.
        text = start % 2 == 0 ? "\\pard\\plain " : "\\cell \\pard ";
        if (kind_ == AmiPro) text += "\\s0\\ql";
        text += StrCat("\\intbl \\fs", FontSize(document_->settings.bodyFont.points), " ");
        RptStyles style = header ? block.headerStyle : block.bodyStyle;
        if (header && kind_ == PageMaker) style.Set(RptStyle::Underline);
        text += OpenGroup(style);
    }
    return starts;
}

// Cells are written as they stand: they hold names, codes and values.
void RtfOutput::Cell(const std::array<std::string, 4>& starts, std::size_t column, std::string_view text, bool header) {
    // Matches the order of CellStarts: a body cell in the third column takes entry 3.
    const std::string& start = starts[(header ? 0 : 2) + (column == 0 ? 0 : 1)];
    out_ += start;
    if (text.empty() && kind_ == AmiPro) {
        out_ += " ";
    } else {
        RtfAppendEscaped(out_, text);
    }
    // A style opens the only group of the start.
    if (start.find('{') != std::string::npos) out_ += "}";
}

// The leading \cell closes the row's last cell, so this must follow the cells directly.
void RtfOutput::EndRow(const RptBlock& /*block*/) {
    out_ += StrCat("\\cell \\intbl \\pard \\plain \\fs", FontSize(document_->settings.bodyFont.points), "\\row ", kEnd);
}

void RtfOutput::Picture(const RptBlock& block) {
    if (!block.picture) return;
    y_ += std::max(block.spaceBefore, 0);
    // Half the space left in the box on each axis centres the picture: a box of 5000 around a
    // picture of 4000 gives 500.
    const int32_t dx = (block.boxWidth - block.pictureWidth) / 2;
    const int32_t dy = (block.frameHeight - block.pictureHeight) / 2;
    const GeoSize extent = block.picture->Extent();
    out_ +=
        StrCat("{\\par\\pard\\plain {\\pict\\wmetafile8\\picw", Number(extent.width), "\\pich", Number(extent.height),
               "\\picwgoal", Number(block.pictureWidth), "\\pichgoal", Number(block.pictureHeight));
    // A negative crop adds room around the picture, which Word gets on all four sides. The other
    // kinds get the same offsets as an indent and a space before.
    if (kind_ == Word) {
        out_ += StrCat("\\brdrs\\piccropl", Number(-dx), "\\piccropt", Number(-dy), "\\piccropr", Number(-dx),
                       "\\piccropb", Number(-dy), kEnd);
    } else {
        out_ += StrCat("\\li", Number(dx), "\\sb", Number(dy), kEnd);
    }
    const std::string hex = StrBytesToHex(StrAsBytes(block.picture->Bits()));
    // Each line holds 128 digits, that is 64 bytes. The line break written before the data is
    // needed too: without it the first digits would be read as part of the last control word's
    // number.
    for (std::size_t at = 0; at < hex.size(); at += 128) out_ += StrCat(std::string_view(hex).substr(at, 128), kEnd);
    out_ += "}\\par\\pard }";
    y_ += block.frameHeight;
}

// WordPerfect and PageMaker have no section footer: empty paragraphs push the band to the foot of the page.
void RtfOutput::PushFooterDown() {
    const int32_t line = document_->LineHeight();
    // A line short of the text bottom, since the word processor's lines are only estimated.
    int32_t remaining = document_->Layout().text.bottom - y_;
    const std::string empty = "\\par \\pard \\fs" + FontSize(document_->settings.bodyFont.points);
    // With a line of 240 and 960 remaining, three empty paragraphs are written and 240 stays free.
    // A line height of 0 would never end the loop, hence the first test; a page that is already
    // full gets no empty paragraphs.
    while (line > 0 && line < remaining) {
        remaining -= line;
        out_ += StrCat(empty, kEnd);
    }
    Paragraph(*document_->footerBand);
    out_ += StrCat("\\par \\pard ", kEnd);
}

}  // namespace

std::unique_ptr<RptBackEnd> RtfMakeOutput() {
    return std::make_unique<RtfOutput>();
}

std::string RtfEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    RtfAppendEscaped(escaped, text);
    return escaped;
}

// Copies each stretch of plain characters in one piece, then handles the one that stopped it. A
// carriage return is not plain but has no branch below, so it is dropped and "\r\n" gives a single
// \line. Byte 0xE9 becomes \'e9.
void RtfAppendEscaped(std::string& escaped, std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    const auto plain = [](char character) {
        return character != '{' && character != '}' && character != '\\' && character != '\t' && character != '\n' &&
               character != '\r' && static_cast<uint8_t>(character) <= 127;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t start = at;
        while (at < text.size() && plain(text[at])) ++at;
        escaped.append(text.substr(start, at - start));
        // The text may end in plain characters, and then there is none left to handle.
        if (at == text.size()) break;
        const char character = text[at];
        const auto code = static_cast<uint8_t>(character);
        if (character == '{' || character == '}' || character == '\\') {
            escaped += '\\';
            escaped += character;
        } else if (character == '\t') {
            escaped += "\\tab ";
        } else if (character == '\n') {
            escaped += "\\line ";
        } else if (code > 127) {
            escaped += "\\'";
            escaped += kHex[code >> 4];
            escaped += kHex[code & 15];
        }
    }
}

}  // namespace qv
