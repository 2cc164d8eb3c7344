// The report engine: a document turns the calls of report writers into pages for the printer, a plain text file or an
// RTF file. Writers fill blocks (blocks.h); the engine breaks pages and hands each full page to the back end of the
// output kind. All lengths are twips, 1440 to the inch.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stream.h"
#include "engine/report/blocks.h"

namespace qv {

// The numbers are those of the report dialogs' lists.
enum class RptOutputKind : int32_t { Printer = 1, Text = 2, Word = 3, WordPerfect = 4, PageMaker = 5, AmiPro = 6 };

constexpr bool RptIsRtf(RptOutputKind kind) {
    return kind >= RptOutputKind::Word && kind <= RptOutputKind::AmiPro;
}
// These put the page header and footer into the section's own header and footer, outside the text band.
constexpr bool RptHasSectionBands(RptOutputKind kind) {
    return kind == RptOutputKind::Word || kind == RptOutputKind::AmiPro;
}

enum class RptDestination : int32_t { Printer = 1, File = 2 };

// Frames are drawn when any of the low four bits is set; the bits above give the line kind of plain text.
enum class RptBorderStyle : int32_t { SingleLine = 31, DoubleLine = 47, NoGraphics = 79, WithoutBorder = 0 };

constexpr bool RptDrawsFrames(RptBorderStyle style) {
    return (static_cast<int32_t>(style) & 15) != 0;
}

struct RptFont {
    std::string face = "Arial";
    int32_t points = 10;
    friend bool operator==(const RptFont&, const RptFont&) = default;
};

struct RptRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// The paper, the margins and the bands. Band coordinates start at the top left corner of the body, the page inside
// the margins; RptDerivePageBands computes them from the rest.
struct RptPageLayout {
    int32_t paperKind = 0;  // The entry of the output dialog's paper list; 0 is a size of the user's own.
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    bool landscape = false;
    int32_t leftMargin = 510;
    int32_t rightMargin = 680;
    int32_t topMargin = 566;
    int32_t bottomMargin = 566;
    int32_t headerGap = 240;
    int32_t footerGap = 240;
    int32_t headerHeight = 720;
    int32_t footerHeight = 720;

    int32_t bodyWidth = 0;
    int32_t bodyHeight = 0;
    RptRect header;
    RptRect text;
    RptRect footer;
};

inline constexpr int32_t kRptTextCharWidth = 144;   // Ten characters to the inch in Text (ASCII) output.
inline constexpr int32_t kRptTextLineHeight = 240;  // Six lines to the inch.
inline constexpr int32_t kRptLastPage = 999999;     // The highest page the output dialogs take.

int32_t RptMmToTwips(double mm);

// The unit in which the output dialogs show lengths. A character is 144 twips across and 240 down.
enum class RptMeasureUnit : int32_t { Millimetres = 0, Inches = 1, Characters = 2 };

// The widths in characters of the two columns of the lists in each listing mode, in the order name and code, name and
// label, code and label.
inline constexpr std::array<int32_t, 6> kRptDefaultListWidths{30, 30, 20, 40, 20, 40};

// What a report type and the output dialogs choose. One record lasts for the program run; each document starts from a
// copy of it, so later documents keep the choices of earlier ones.
struct RptSettings {
    RptOutputKind kind = RptOutputKind::Printer;
    RptDestination destination = RptDestination::Printer;
    RptBorderStyle border = RptBorderStyle::SingleLine;
    RptFont bodyFont;
    RptFont headerFont;
    RptFont footerFont;
    std::string headerText;  // Band definitions, with \t, \l and %VAR%.
    std::string footerText;
    std::string outputPath;
    int32_t copies = 1;
    bool allPages = true;
    int32_t firstPage = 1;            // The range counts the pages begun, whatever their printed numbers.
    std::optional<int32_t> lastPage;  // None: to the end.
    int32_t firstPageNumber = 1;
    bool graphicsOnePage = true;  // Each diagram as one picture; else one picture per printer page.
    // The report type's switches.
    bool pageBreak = true;  // Each section starts a page.
    bool withHeader = true;
    bool withFooter = true;
    int32_t listMode = 1;  // 1 name and code, 2 name and label, 3 code and label.
    bool sortByName = true;
    // For the program run only: the report types do not keep these.
    std::array<int32_t, 6> listWidths = kRptDefaultListWidths;
    bool wordWrap = true;
    RptMeasureUnit unit = RptMeasureUnit::Millimetres;
    RptPageLayout layout;
};

// Room for a text band of some lines and characters between the margins.
bool RptLeavesTextRoom(const RptPageLayout& layout);

// Made on first use: the printer's paper, or Text (ASCII) to a file when there is no printer.
RptSettings& RptGetSettings();
void RptResetPageLayout(RptSettings& settings);  // Margins, gaps and bands to their defaults, the printer's paper.
void RptDerivePageBands(RptOutputKind kind, bool withHeader, bool withFooter, RptPageLayout& layout);

class RptDocument;

// Measures text for the page breaks of printer and RTF output. Without one the engine estimates from the font size.
class RptMeasurer {
public:
    virtual ~RptMeasurer() = default;
    virtual int32_t LineHeight() = 0;                      // Of the body font.
    virtual int32_t TextWidth(std::string_view text) = 0;  // In the body font; 0 when it cannot measure.
};

// Where finished pages go. Each kind of output has one.
class RptBackEnd {
public:
    virtual ~RptBackEnd() = default;
    [[nodiscard]] virtual bool Begin(RptDocument& /*document*/) { return true; }
    [[nodiscard]] virtual bool OutputPage(RptDocument& document) = 0;
    [[nodiscard]] virtual bool End(RptDocument& /*document*/) { return true; }
};

// The printer lies above the engine; the front end plugs it in. A null return means there is no printer to use, and
// that has been reported.
class RptPrinterHost {
public:
    virtual ~RptPrinterHost() = default;
    virtual std::unique_ptr<RptBackEnd> MakePrinterOutput(RptDocument& document) = 0;
    virtual std::unique_ptr<RptMeasurer> MakeMeasurer(const RptSettings& settings) = 0;
};
RptPrinterHost* RptInstallPrinterHost(RptPrinterHost* host);  // Returns the one before.

struct RptTocEntry {
    std::string title;
    std::array<int32_t, 4> numbers{};  // The section numbers of the four levels when the entry was made.
    int32_t page = 0;
};

// One document, from RptBeginDocument to RptEndDocument. It holds one page at a time: the blocks closed on it, the
// position of the next line, and the header and footer bands. A writer's open block stays the writer's; what it held
// when a page went out moves into the page, so every run, row and picture has one owner.
class RptDocument {
public:
    explicit RptDocument(const RptSettings& settings = RptGetSettings());
    ~RptDocument();
    RptDocument(const RptDocument&) = delete;
    RptDocument& operator=(const RptDocument&) = delete;

    RptOutputKind Kind() const { return settings.kind; }
    bool IsText() const { return settings.kind == RptOutputKind::Text; }
    bool IsAborted() const { return aborted; }
    const RptPageLayout& Layout() const { return settings.layout; }
    int32_t PageNumber() const { return pagesBegun + settings.firstPageNumber - 1; }  // The one printed on this page.
    bool PageChosen() const;  // Within the range of pages to output.
    int32_t LineHeight();     // Of one line of the body font on the output.
    int32_t MeasureText(std::string_view text);

    RptSettings settings;
    std::string name;
    std::optional<FilStream> file;
    std::unique_ptr<RptBackEnd> backEnd;
    std::unique_ptr<RptMeasurer> measurer;
    bool open = false;
    bool aborted = false;
    int32_t pagesBegun = 0;
    int32_t sectionsBegun = 0;
    bool sectionStart = true;  // Until a back end has opened the section of the next page.

    // The current page.
    std::vector<RptBlock> blocks;
    RptBlock* openBlock = nullptr;
    std::optional<RptBlock> headerBand;
    std::optional<RptBlock> footerBand;
    int32_t y = 0;
    int32_t column = 0;  // Characters on the current line of the open paragraph; only compared with 0.
    bool pageEmpty = true;
    bool pageBegun = false;

    std::vector<RptTocEntry> toc;
    std::array<int32_t, 4> sectionNumbers{};
};

// Starts a document of the settings' kind: opens the output file or the print job, and begins page 1. A file that
// cannot be made, or a printer that cannot start, has been reported; a file destination without a path or with the
// printer kind fails silently.
[[nodiscard]] bool RptBeginDocument(RptDocument& document, std::string_view name);
// Sends the last page, closes the output and, for a file, tells the user whether it was made. False when no document
// was open or the output failed.
bool RptEndDocument(RptDocument& document);
// Hands the page to the back end; a failure aborts the document, and every later writing call then does nothing.
[[nodiscard]] bool RptOutputPage(RptDocument& document);

// ---- Pages and bands

[[nodiscard]] bool RptNewPage(RptDocument& document);
[[nodiscard]] bool RptNewPageIf(RptDocument& document, bool flag);  // A true flag also starts a section.
// Start a page when 720, or 480, twips or less remain for the next block or line.
[[nodiscard]] bool RptEnsureBlockRoom(RptDocument& document);
[[nodiscard]] bool RptEnsureLineRoom(RptDocument& document, bool* newPage = nullptr);
// Outputs the page when it holds anything. False once the document is aborted.
[[nodiscard]] bool RptFlushPage(RptDocument& document);
void RptPageClear(RptDocument& document);

// Only on a page that is still empty, and only when the report type prints that band.
void RptSetPageHeader(RptDocument& document, std::string_view definition);
void RptSetPageFooter(RptDocument& document, std::string_view definition);
std::string RptExpandBandEscapes(std::string_view definition);  // \t to a tab, \l to a line feed.

}  // namespace qv
