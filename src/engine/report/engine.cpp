/*
 * Carries a report document from opening to closing and works out where header, text and footer
 * lie on its page. RptBeginDocument opens the output, derives the bands for the final output kind,
 * makes the back end and begins page 1; RptOutputPage hands pages to that back end; RptEndDocument
 * sends the last one and releases what was opened. The aborted flag ties them together: once set,
 * it lasts until the next RptBeginDocument and decides the result. The settings record and the
 * printer host are shared by all documents.
 */
#include "engine/report/engine.h"

#include <cmath>

#include "engine/core/dates.h"
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/diagram/drawing/page.h"
#include "engine/report/rtf_output.h"
#include "engine/report/text_output.h"
#include "engine/report/texts.h"

namespace qv {
namespace {

constexpr std::size_t kMaxReportName = 60;

RptPrinterHost* printerHost = nullptr;

RptSettings MakeSettings() {
    RptSettings settings;
    if (PrnIsMissing()) {
        settings.kind = RptOutputKind::Text;
        settings.destination = RptDestination::File;
    }
    // The kind has to be settled first, since the bands depend on it. The local record is passed
    // along because RptGetSettings is still initialising its static here and must not be entered
    // again.
    RptResetPageLayout(settings);
    return settings;
}

void SetClockVariables() {
    // One reading serves all three variables, so that date and time agree even when midnight
    // passes in between.
    const DatTime now = DatNow();
    VarSet("DATE", DatFormatDateOf(now));
    VarSet("TIME", DatFormatClockOf(now));
    VarSet("DATETIME", DatFormatTime(now, {DatPart::Date, DatPart::Clock}));
}

std::unique_ptr<RptBackEnd> MakeBackEnd(RptDocument& document) {
    if (document.Kind() == RptOutputKind::Text) return PtxMakeOutput();
    // Without a host RTF still works, with line and text sizes estimated; printer output gets
    // null, which RptBeginDocument treats as a failed start.
    if (!printerHost) return RptIsRtf(document.Kind()) ? RtfMakeOutput() : nullptr;
    document.measurer = printerHost->MakeMeasurer(document.settings);
    return RptIsRtf(document.Kind()) ? RtfMakeOutput() : printerHost->MakePrinterOutput(document);
}

[[nodiscard]] bool OpenOutput(RptDocument& document) {
    RptSettings& settings = document.settings;
    // The destination wins over the kind, so code that depends on the kind, such as the bands and
    // the back end, must run after this function.
    if (settings.destination == RptDestination::Printer) {
        settings.kind = RptOutputKind::Printer;
        return true;
    }
    if (settings.kind == RptOutputKind::Printer || settings.outputPath.empty()) return false;
    document.file = FilOpenStream(settings.outputPath, FilOpenMode::Create);
    if (!document.file) return false;
    document.file->ForgetWrittenText();
    VarSet("FILENAME", settings.outputPath);
    return true;
}

}  // namespace

// Rounds to the nearest twip: 210 mm gives 11905.53, so 11906.
int32_t RptMmToTwips(double mm) {
    return static_cast<int32_t>(std::lround(mm * 56.693));
}

bool RptLeavesTextRoom(const RptPageLayout& layout) {
    constexpr int32_t kMinBodyWidth = 20 * kRptTextCharWidth;
    // Two bands of 720 with gaps of 240, plus ten lines of 240, make 4320 twips; the width needs
    // 20 characters of 144, or 2880.
    constexpr int32_t kMinBodyHeight = 2 * (720 + 240) + 10 * kRptTextLineHeight;
    const auto valid = [](int32_t margin) { return margin >= 0; };
    return valid(layout.leftMargin) && valid(layout.rightMargin) && valid(layout.topMargin) &&
           valid(layout.bottomMargin) && layout.paperWidth - layout.leftMargin - layout.rightMargin >= kMinBodyWidth &&
           layout.paperHeight - layout.topMargin - layout.bottomMargin >= kMinBodyHeight;
}

RptSettings& RptGetSettings() {
    static RptSettings settings = MakeSettings();
    return settings;
}

void RptResetPageLayout(RptSettings& settings) {
    const PrnPageMetrics& page = PrnGetPage();
    // Starting from a fresh layout drops the user's margins, gaps and paper kind as well as the
    // paper size.
    RptPageLayout layout;
    layout.paperWidth = RptMmToTwips(page.paperMm.width);
    layout.paperHeight = RptMmToTwips(page.paperMm.height);
    layout.landscape = page.IsLandscape();
    settings.layout = layout;
    RptDerivePageBands(settings.kind, settings.withHeader, settings.withFooter, settings.layout);
}

void RptDerivePageBands(RptOutputKind kind, bool withHeader, bool withFooter, RptPageLayout& layout) {
    const bool sectionBands = RptHasSectionBands(kind);
    const bool header = withHeader || sectionBands;
    const bool footer = withFooter || sectionBands;
    // Text output keeps one extra line below the header. With the default gaps and heights and
    // both bands on, the text starts at 480 + 720 = 1200, ends 960 above the bottom of the body,
    // and the footer fills the last 720.
    const int32_t headerGap = header ? layout.headerGap + (kind == RptOutputKind::Text ? kRptTextLineHeight : 0) : 0;
    const int32_t headerHeight = header ? layout.headerHeight : 0;
    const int32_t footerGap = footer ? layout.footerGap : 0;
    const int32_t footerHeight = footer ? layout.footerHeight : 0;

    layout.bodyWidth = layout.paperWidth - layout.leftMargin - layout.rightMargin;
    layout.bodyHeight = layout.paperHeight - layout.topMargin - layout.bottomMargin;
    layout.header = {0, 0, layout.bodyWidth, headerHeight};
    // Section bands live outside the text; the others take their room from the body.
    const int32_t textTop = sectionBands ? 0 : headerGap + headerHeight;
    const int32_t textHeight =
        layout.bodyHeight - headerGap - footerGap - (sectionBands ? 0 : headerHeight + footerHeight);
    layout.text = {0, textTop, layout.bodyWidth, textTop + textHeight};
    layout.footer = {0, layout.text.bottom + footerGap, layout.bodyWidth,
                     layout.text.bottom + footerGap + footerHeight};
}

// The engine keeps a bare pointer and does not own the host, which must outlive its use here. The
// result lets a caller put the former host back; null removes the host.
RptPrinterHost* RptInstallPrinterHost(RptPrinterHost* host) {
    RptPrinterHost* const previous = printerHost;
    printerHost = host;
    return previous;
}

RptDocument::RptDocument(const RptSettings& settings) : settings(settings) {}

RptDocument::~RptDocument() {
    // A writer's block can outlive the document, so its link back is cut.
    if (openBlock) openBlock->openIn = nullptr;
}

bool RptDocument::PageChosen() const {
    // Without a last page the count is compared with itself, which leaves the range open at the
    // end.
    return settings.allPages ||
           (pagesBegun >= settings.firstPage && pagesBegun <= settings.lastPage.value_or(pagesBegun));
}

int32_t RptDocument::LineHeight() {
    if (IsText()) return kRptTextLineHeight;
    const int32_t measured = measurer ? measurer->LineHeight() : 0;
    // Word processors set a line of a 10-point font some 12 points apart.
    return measured > 0 ? measured : settings.bodyFont.points * 24;
}

int32_t RptDocument::MeasureText(std::string_view text) {
    const auto length = static_cast<int32_t>(text.size());
    if (IsText()) return length * kRptTextCharWidth;
    const int32_t measured = measurer ? measurer->TextWidth(text) : 0;
    // The estimate takes 0.7 of the font size per character: 140 twips at 10 points. It also
    // replaces a measured width of 0; empty text still gives 0.
    return measured > 0 ? measured : length * settings.bodyFont.points * 14;
}

bool RptBeginDocument(RptDocument& document, std::string_view name) {
    if (document.open) return false;
    SetClockVariables();
    document.name = name.substr(0, kMaxReportName);
    // An empty name leaves RPTNAME as it was.
    if (!name.empty()) VarSet("RPTNAME", document.name);
    document.pagesBegun = document.sectionsBegun = 0;
    document.aborted = false;
    VarSet("PAGE", document.PageNumber());
    if (!OpenOutput(document)) return false;
    RptSettings& settings = document.settings;
    // Derived again because OpenOutput may have changed the kind, and the caller may have changed
    // the margins or the band switches.
    RptDerivePageBands(settings.kind, settings.withHeader, settings.withFooter, settings.layout);
    document.sectionStart = true;
    document.headerBand.reset();
    document.footerBand.reset();
    RptPageClear(document);
    document.pageEmpty = true;
    document.pageBegun = false;
    document.column = 0;
    document.y = settings.layout.text.top;
    document.toc.clear();
    document.sectionNumbers = {};
    // Set before the back end starts, because RptEndDocument returns at once for a document that
    // is not open and would then release nothing.
    document.open = true;
    document.backEnd = MakeBackEnd(document);
    if (!document.backEnd || !document.backEnd->Begin(document)) {
        // Marked first, so that RptEndDocument sends no page and reports the failure.
        document.aborted = true;
        RptEndDocument(document);
        return false;
    }
    return RptNewPage(document);
}

bool RptEndDocument(RptDocument& document) {
    if (!document.open) return false;
    (void)RptFlushPage(document);
    // The back end ends before the file is closed, so that it can still write its closing part.
    if (document.backEnd && !document.backEnd->End(document)) document.aborted = true;
    // A write that failed, or the flush or close of the file, has been reported by the stream.
    if (document.file && (!document.file->Close() || document.file->Failed())) document.aborted = true;
    document.file.reset();
    document.backEnd.reset();
    document.measurer.reset();
    document.headerBand.reset();
    document.footerBand.reset();
    RptPageClear(document);
    document.toc.clear();
    if (document.Kind() != RptOutputKind::Printer) {
        MsgInfo(document.aborted ? text::kRptNotGenerated : text::kRptGenerated);
    }
    // The aborted flag is left standing, so IsAborted still answers after the end.
    document.open = false;
    return !document.aborted;
}

bool RptOutputPage(RptDocument& document) {
    if (document.aborted) return false;
    const bool output = document.backEnd && document.backEnd->OutputPage(document);
    // The stream is asked too, since a write can fail without the back end saying so.
    if (!output || (document.file && document.file->Failed())) document.aborted = true;
    return !document.aborted;
}

}  // namespace qv
