// A report written to a Text (ASCII) or RTF file in memory, and its pages read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/strings.h"
#include "engine/report/engine.h"
#include "support/test_host.h"

namespace qv {

inline int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Escaped braces aside, every group that opens closes.
inline bool BracesBalance(std::string_view rtf) {
    int depth = 0;
    for (std::size_t at = 0; at < rtf.size(); ++at) {
        if (rtf[at] == '\\') {
            ++at;
        } else if (rtf[at] == '{') {
            ++depth;
        } else if (rtf[at] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

class ReportTest : public HostTest {
protected:
    static constexpr std::string_view kPath = "C:\\WORK\\REPORT.TXT";

    ReportTest() {
        settings.kind = RptOutputKind::Text;
        settings.destination = RptDestination::File;
        settings.outputPath = kPath;
        RptResetPageLayout(settings);
    }

    // The file as it was written, pages split at their form-feed lines.
    std::string Written() { return host.files.Get(settings.outputPath).value_or("<missing>"); }
    std::vector<std::vector<std::string>> Pages() {
        std::vector<std::vector<std::string>> pages(1);
        const std::string written = Written();
        for (const std::string_view line : TxtLines(written)) {
            if (line == "\f") {
                pages.emplace_back();
            } else {
                pages.back().emplace_back(line);
            }
        }
        pages.pop_back();
        return pages;
    }

    // A framed paragraph of one text.
    static bool Paragraph(RptDocument& document, std::string_view text, RptStyles style = {}) {
        RptBlock block;
        RptInitParagraph(document, block);
        RptSetBlockFrame(document, block, kRptFrameAll);
        return RptOpenParagraph(document, block) && RptWriteText(document, text, style) && RptCloseParagraph(document);
    }

    RptSettings settings;
};

}  // namespace qv
