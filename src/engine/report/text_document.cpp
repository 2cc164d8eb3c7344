/*
 * Prints one text as a document: the settings are copied and sent to the printer, the text becomes
 * a single framed paragraph between a header and a footer, and the document is ended.
 */
#include "engine/report/text_document.h"

#include "engine/core/strings.h"
#include "engine/report/engine.h"

namespace qv {
namespace {

constexpr std::string_view kUntitled = "Q-Vantelor - Document";
constexpr std::size_t kMaxTitle = 79;

// A band definition is a template; the title is not.
std::string AsTemplate(std::string_view text) {
    return StrReplaceAll(text, "%", "%%");
}

}  // namespace

bool RptPrintText(std::string_view title, std::string_view text, std::string_view header, bool wrap) {
    RptSettings settings = RptGetSettings();
    settings.destination = RptDestination::Printer;
    std::string name = StrSqueezeBlanks(title.substr(0, kMaxTitle));
    if (name.empty()) name = kUntitled;
    RptDocument document(settings);
    if (!RptBeginDocument(document, name)) return false;
    // Once the document has begun, every way out goes through RptEndDocument.
    if (!RptNewPageIf(document, true)) return RptEndDocument(document);
    // The choice yields a view of a temporary string that lives only until this call returns, so
    // keep it inside the call.
    RptSetPageHeader(document, header.empty() ? AsTemplate(name) : header);
    RptSetPageFooter(document, "\\t%DATE%\\tPage %PAGE%");
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetBlockFrame(document, block, kRptFrameAll);
    if (RptOpenParagraph(document, block) &&
        RptWriteText(document, text, wrap ? RptStyles(RptStyle::WordWrap) : RptStyles()) && RptEndLine(document) &&
        RptEndLine(document)) {
        RptCloseParagraph(document);
    }
    return RptEndDocument(document);
}

}  // namespace qv
