/*
 * Carries report pages to a Windows printer. RptStartPrinting installs a host through which the
 * report engine gets two things: a measurer that answers text sizes in twips, and a back end that
 * runs the print job. For each chosen page the back end makes a PageDrawer, which walks the
 * document's blocks downwards in twips and turns positions into printer dots only when it draws.
 * Measuring and drawing both take their fonts from ReportFont while the shared WYSIWYG font
 * setting is switched on, so line breaks and drawn widths rest on the same fonts. Begin must
 * succeed before OutputPage may run, because the pages use the printer and the job it creates.
 */
#include "windows/report/printing.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/variables.h"
#include "engine/report/engine.h"
#include "engine/report/text_document.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/gdi/printer.h"
#include "windows/shell/app_state.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/print_job.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// Measuring and drawing both go through here; a font built differently in one of them would make
// the measured widths disagree with the printed text.
FntFont ReportFont(const RptFont& font, RptStyles style) {
    FntSpec spec{font.face, font.points, {}};
    spec.style.Set(FntStyle::Bold, style.Has(RptStyle::Bold));
    spec.style.Set(FntStyle::Italic, style.Has(RptStyle::Italic));
    spec.style.Set(FntStyle::Underline, style.Has(RptStyle::Underline));
    return FntGetFont(spec);
}

// A report measures every word of its texts, some of them twice; the body font's widths are taken from the printer
// once.
class PrinterMeasurer : public RptMeasurer {
public:
    // fonts_ is declared before the printer, so the WYSIWYG setting is already on when the body
    // font is selected here, and it is restored only after the printer is released.
    PrinterMeasurer(std::unique_ptr<PrnContext> printer, const RptFont& body) : printer_(std::move(printer)) {
        GdcSelectFont(*printer_, ReportFont(body, {}));
        metrics_ = printer_->FontMetrics(printer_->tools.font, printer_->tools.fontScale);
        // Both resolutions are divisors below, so they are kept at 1 or more.
        resolution_ = {std::max(PrnGetPage().resolution.x, 1), std::max(PrnGetPage().resolution.y, 1)};
    }

    // An inch has 1440 twips: a line of 100 dots at 600 dots per inch gives 100 * 1440 / 600 = 240
    // twips. The integer division drops fractions.
    int32_t LineHeight() override { return metrics_.lineHeight * 1440 / resolution_.y; }
    int32_t TextWidth(std::string_view text) override {
        return GdcMeasureTextIn(metrics_, true, text).width * 1440 / resolution_.x;
    }

private:
    RptPrinterFonts fonts_;
    std::unique_ptr<PrnContext> printer_;
    GdcFontMetrics metrics_;
    GeoPoint resolution_;
};

// Twips of the body to the printer's dots, which start where the printer can reach.
class DeviceMap {
public:
    explicit DeviceMap(const RptPageLayout& layout) {
        const PrnPageMetrics& page = PrnGetPage();
        scaleX_ = page.resolution.x / 1440.0;
        scaleY_ = page.resolution.y / 1440.0;
        // Device coordinates begin at the printable area, so the unprintable edge is taken off the
        // margin. The factor 1440 * 10 / 254 turns millimetres into twips without floating point:
        // an edge of 5 mm is 283 twips, so a margin of 1440 leaves an origin of 1157, which is dot
        // 482 at 600 dots per inch.
        originX_ = layout.leftMargin - page.offsetMm.x * 1440 * 10 / 254;
        originY_ = layout.topMargin - page.offsetMm.y * 1440 * 10 / 254;
    }
    int32_t X(int32_t twips) const { return static_cast<int32_t>((originX_ + twips) * scaleX_); }
    int32_t Y(int32_t twips) const { return static_cast<int32_t>((originY_ + twips) * scaleY_); }
    int32_t ToTwipsX(int32_t dots) const { return static_cast<int32_t>(dots / scaleX_); }

private:
    double scaleX_ = 1;
    double scaleY_ = 1;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
};

enum class Band { None, Header, Footer };

// Holds references to the document and the printer, so it must not outlive either. Each method
// that draws a block takes the top in twips and returns the bottom, which is where the next block
// starts.
class PageDrawer {
public:
    PageDrawer(RptDocument& document, PrnContext& printer)
        : document_(document),
          printer_(printer),
          map_(document.Layout()),
          pen_(GdiGetPen(GdiPenStyle::Solid, kBlack, 0)) {}

    void Page() {
        GdcPrepareDC(printer_);
        GdcSelectPen(printer_, pen_);
        const RptPageLayout& layout = document_.Layout();
        // The bands stand at fixed places of the layout, so their returned bottoms are ignored and
        // a tall header does not push the text down.
        if (document_.headerBand) Paragraph(*document_.headerBand, layout.header.top, Band::Header);
        int32_t y = layout.text.top;
        for (const RptBlock& block : document_.blocks) {
            if (block.kind == RptBlockKind::Paragraph) y = Paragraph(block, y, Band::None);
            if (block.kind == RptBlockKind::Table) y = Table(block, y);
            if (block.kind == RptBlockKind::Picture) y = Picture(block, y);
        }
        if (document_.footerBand) Paragraph(*document_.footerBand, layout.footer.top, Band::Footer);
    }

private:
    const RptFont& FontOf(Band band) const {
        const RptSettings& settings = document_.settings;
        return band == Band::Header   ? settings.headerFont
               : band == Band::Footer ? settings.footerFont
                                      : settings.bodyFont;
    }

    // Returns the text's width in twips.
    int32_t Text(int32_t x, int32_t y, std::string_view text, const FntFont& font, RptTabKind placement) {
        // The given x is an anchor: the left edge, the middle or the right edge of the text,
        // depending on placement. A text 300 dots wide anchored at dot 1000 starts at 1000, 850 or
        // 700.
        if (text.empty()) return 0;
        const GeoSize size = GdcMeasureText(printer_, font, text);
        int32_t left = map_.X(x);
        if (placement == RptTabKind::Centered) left -= size.width / 2;
        if (placement == RptTabKind::Right) left -= size.width;
        GdcSelectFont(printer_, font);
        const int32_t top = map_.Y(y);
        GdcDrawText(printer_, {left, top, left + size.width + 1, top + size.height}, text,
                    kTextLineLeft | GdcText::NoClip);
        // The measured width goes back in twips so that the caller can place the next run directly
        // behind this one.
        return map_.ToTwipsX(size.width);
    }

    void Frame(const RptBlock& block, int32_t x, int32_t y, int32_t width, int32_t height) {
        // One frame side set on the block is enough to draw the whole rectangle; the fifth corner
        // repeats the first to close the line.
        if (!RptDrawsFrames(document_.settings.border) || !block.frame.HasAny(kRptFrameSides)) return;
        const GeoPoint corners[] = {{map_.X(x), map_.Y(y)},
                                    {map_.X(x + width), map_.Y(y)},
                                    {map_.X(x + width), map_.Y(y + height)},
                                    {map_.X(x), map_.Y(y + height)},
                                    {map_.X(x), map_.Y(y)}};
        GdcSelectPen(printer_, pen_);
        GdcDrawPolyline(printer_, corners);
    }

    // Runs share a line until one carries LineEnd; x is where the next run goes on, and tab counts
    // the stops used on the current line.
    int32_t Paragraph(const RptBlock& block, int32_t y, Band band) {
        y += std::max(block.spaceBefore, 0);
        const int32_t left = block.left + block.insets.left;
        // Taken before the top inset is added, so that the frame encloses the insets but not the
        // space before the paragraph.
        const int32_t frameTop = y;
        y += block.insets.top;
        int32_t x = left;
        std::size_t tab = 0;
        for (const RptRun& run : block.runs) {
            RptTabKind placement = RptTabKind::Left;
            // When the line has used up its stops, the run simply continues at the current x.
            if (run.style.Has(RptStyle::LeadingTab) && tab < block.tabs.size()) {
                x = block.tabs[tab].position;
                const RptTabKind kind = block.tabs[tab++].kind;
                // Decimal stops are drawn left-aligned at their position.
                placement = kind == RptTabKind::Decimal ? RptTabKind::Left : kind;
            }
            // Centred and right alignment override a tab stop taken just above and anchor the run
            // to the box instead.
            if (block.alignment == RptAlign::Centered) {
                placement = RptTabKind::Centered;
                x = block.left + block.boxWidth / 2;
            } else if (block.alignment == RptAlign::Right) {
                placement = RptTabKind::Right;
                x = block.left + block.boxWidth - block.insets.right;
            }
            const FntFont font = ReportFont(FontOf(band), run.style);
            if (run.style.Has(RptStyle::WordWrap)) {
                // Wrapped text starts at the left edge whatever x was. Only the steps between
                // lines move y, so three lines of 240 twips add 480 here, and the LineEnd or the
                // end of the paragraph adds the last 240. x ends behind the last line.
                const std::vector<std::string_view> lines = RptBreakBlockLines(document_, block, run.text);
                for (std::size_t line = 0; line < lines.size(); ++line) {
                    if (line > 0) y += block.lineHeight;
                    x = left + Text(left, y, lines[line], font, RptTabKind::Left);
                }
            } else {
                // Variables are expanded at the moment of drawing, so a band can show different
                // values on each page.
                const std::string shown = run.style.Has(RptStyle::Template) ? VarExpandText(run.text) : run.text;
                const int32_t width = Text(x, y, shown, font, placement);
                // Centred and right-aligned runs leave x alone, since their x is an anchor and not
                // a running position.
                if (placement == RptTabKind::Left) x += width;
            }
            if (run.style.Has(RptStyle::LineEnd)) {
                x = left;
                tab = 0;
                y += block.lineHeight;
            }
        }
        // An unfinished last line still takes its height; a paragraph without runs takes only its
        // insets.
        if (!block.runs.empty() && !block.runs.back().style.Has(RptStyle::LineEnd)) y += block.lineHeight;
        y += block.insets.bottom;
        Frame(block, block.left, frameTop, block.boxWidth, y - frameTop);
        return y;
    }

    // Cells are drawn as they stand: they hold names, codes and values.
    void Row(const RptBlock& block, const std::vector<std::string>& texts, int32_t y, RptStyles style) {
        const FntFont font = ReportFont(document_.settings.bodyFont, style);
        int32_t x = block.left;
        // Stops at the shorter of the two lists, so a row with too few texts leaves its last
        // columns blank and surplus texts are not drawn.
        for (std::size_t column = 0; column < block.columns.size() && column < texts.size(); ++column) {
            Text(x + block.insets.left, y, texts[column], font, RptTabKind::Left);
            x += block.insets.left + block.columns[column].width + block.insets.right;
        }
    }

    // The titles get one frame per column, and the body one frame per column around all rows
    // together. With insets of 40 and lines of 240, the header takes 320 twips and ten rows take
    // 2480.
    int32_t Table(const RptBlock& block, int32_t y) {
        y += std::max(block.spaceBefore, 0);
        std::vector<std::string> titles;
        for (const RptColumn& column : block.columns) titles.push_back(column.title);
        Row(block, titles, y + block.insets.top, block.headerStyle);
        const int32_t headerHeight = block.insets.top + block.insets.bottom + block.lineHeight;
        int32_t x = block.left;
        for (const RptColumn& column : block.columns) {
            Frame(block, x, y, block.insets.left + column.width + block.insets.right, headerHeight);
            x += block.insets.left + column.width + block.insets.right;
        }
        y += headerHeight;
        const int32_t bodyTop = y;
        y += block.insets.top;
        for (const std::vector<std::string>& row : block.rows) {
            Row(block, row, y, block.bodyStyle);
            y += block.lineHeight;
        }
        y += block.insets.bottom;
        // The body frames come after the rows because their height is known only now.
        x = block.left;
        for (const RptColumn& column : block.columns) {
            Frame(block, x, bodyTop, block.insets.left + column.width + block.insets.right, y - bodyTop);
            x += block.insets.left + column.width + block.insets.right;
        }
        return y;
    }

    int32_t Picture(const RptBlock& block, int32_t y) {
        y += std::max(block.spaceBefore, 0);
        Frame(block, block.left, y, block.boxWidth, block.frameHeight);
        if (block.picture) {
            // Centres the picture in its frame; in a box 9000 wide, a picture of 6000 starts 1500
            // in. Without a picture the frame still keeps its space.
            const int32_t x = block.left + (block.boxWidth - block.pictureWidth) / 2;
            const int32_t top = y + (block.frameHeight - block.pictureHeight) / 2;
            WmfPlayInRect(printer_, *block.picture,
                          {map_.X(x), map_.Y(top), map_.X(x + block.pictureWidth), map_.Y(top + block.pictureHeight)});
        }
        return y + block.frameHeight;
    }

    RptDocument& document_;
    PrnContext& printer_;
    DeviceMap map_;
    GdiPen pen_;
};

// Each page is drawn once inside the job; the copies the driver does not make are printed again.
class PrinterOutput : public RptBackEnd {
public:
    explicit PrinterOutput(HWND owner) : owner_(owner) {}

    // The job is given a reference to the printer; job_ is declared after printer_ so that it is
    // destroyed first.
    bool Begin(RptDocument& document) override {
        printer_ = PrnCreateDC(PrnUse::Output);
        if (!printer_) {
            MsgError(text::kPrnFailed);
            return false;
        }
        job_.emplace(owner_, *printer_);
        return job_->Start(document.name);
    }

    bool OutputPage(RptDocument& document) override {
        // A page outside the chosen range counts as done, so the report goes on to the next one.
        if (!document.PageChosen()) return true;
        const int32_t copies = std::clamp(document.settings.copies, 1, 9999);
        for (int32_t left = copies; left > 0;) {
            // The call returns how many copies the driver makes in one pass. For five copies with
            // a driver that makes three, the page is drawn twice, for 3 and then 2. The loop
            // relies on a result of at least 1. The copies of one page come out before the next
            // page begins.
            left -= printer_->SetCopyCount(left);
            job_->ShowProgress({0, 0, 0, document.PageNumber(), copies, 0});
            if (!job_->PrintPage([&] { PageDrawer(document, *printer_).Page(); })) return false;
        }
        return true;
    }

    // Without a job, as after a failed Begin, the result is false.
    bool End(RptDocument& /*document*/) override { return job_ && job_->End(); }

private:
    HWND owner_;
    RptPrinterFonts fonts_;
    std::unique_ptr<PrnContext> printer_;
    std::optional<PrnJob> job_;
};

class PrinterHost : public RptPrinterHost {
public:
    std::unique_ptr<RptBackEnd> MakePrinterOutput(RptDocument& /*document*/) override {
        return std::make_unique<PrinterOutput>(GetActiveWindow());
    }
    std::unique_ptr<RptMeasurer> MakeMeasurer(const RptSettings& settings) override {
        std::unique_ptr<PrnContext> printer = PrnCreateDC(PrnUse::Measuring);
        // Null tells the engine that there is no printer to measure with.
        if (!printer) return nullptr;
        return std::make_unique<PrinterMeasurer>(std::move(printer), settings.bodyFont);
    }
};

// The engine is handed this object's address, so it has to last as long as the program.
PrinterHost printerHost;

void PrintScriptText(HWND owner, std::string_view text, TseWrap wrap) {
    RptPrintTextDocument(owner, text, {}, wrap == TseWrap::Words);
}

void PrintMessages(HWND owner, std::string_view text) {
    RptPrintTextDocument(owner, text, {}, true);
}

}  // namespace

// Remembers the setting it finds and puts it back on destruction; overlapping objects must end in
// reverse order for the first value to return.
RptPrinterFonts::RptPrinterFonts() : wysiwyg_(FntIsWysiwyg()) {
    FntSetWysiwyg(true);
}

RptPrinterFonts::~RptPrinterFonts() {
    FntSetWysiwyg(wysiwyg_);
}

// Must run before a report, script text or messages are printed, since it installs what those
// paths call.
bool RptStartPrinting() {
    RptInstallPrinterHost(&printerHost);
    TseSetTextPrinter(PrintScriptText);
    MwnSetTextPrinter(PrintMessages);
    return true;
}

bool RptPrintTextDocument(HWND window, std::string_view text, std::string_view header, bool wrap) {
    const WaitCursor wait;
    // The window's title is passed along as the document's name, or an empty text when there is no
    // window.
    return RptPrintText(window ? WndGetText(window) : std::string(), text, header, wrap);
}

}  // namespace qv
