// Model reports written to Text (ASCII) and read back page by page.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "engine/report/model_reports.h"
#include "report_test.h"

namespace qv {

// A4 with the default margins: header in lines 0 to 3, text from line 5, footer in lines 62 to 64.
inline constexpr std::size_t kRptFooterRow = 62;

class ModelReportTest : public ReportTest {
protected:
    // Every switch and option of the kind on, or off.
    static void SwitchAll(RptModelSettings& settings, bool on) {
        for (const RptFlagField& field : RptFlagFields(settings.Kind())) field.member.Of(settings) = on;
        settings.sections.graphicsOnePage = true;
    }

    static std::string Row(const std::vector<std::string>& page, std::size_t row) {
        return row < page.size() ? page[row] : std::string();
    }
    // The text band of every page, one line after the other.
    std::string Body() {
        std::string text;
        for (const auto& page : Pages()) {
            for (std::size_t row = 5; row < kRptFooterRow - 1; ++row) text += Row(page, row) + "\n";
        }
        return text;
    }
    // The page whose footer shows the number.
    static int PageNumberOf(const std::vector<std::string>& page) {
        std::smatch match;
        const std::string footer = Row(page, kRptFooterRow + 1);
        return std::regex_search(footer, match, std::regex("Page ([0-9]+)")) ? std::stoi(match[1]) : -1;
    }

    // Each contents entry, "I. Model Card" and its page, names the section that the header of that page shows, and
    // nothing runs into the footer band.
    void ExpectContentsMatchPages(std::size_t expectedEntries) {
        const auto pages = Pages();
        ASSERT_FALSE(pages.empty());
        std::vector<std::pair<std::string, int>> entries;
        const std::regex entry(R"(([IVX]+)\. (.+?) +([0-9]+) *\S?$)");
        bool inContents = false;
        for (const auto& page : pages) {
            for (std::size_t row = 5; row < kRptFooterRow - 1; ++row) {
                const std::string line = Row(page, row);
                if (line.find("Table of contents") != std::string::npos) inContents = true;
                std::smatch match;
                if (inContents && std::regex_search(line, match, entry)) {
                    entries.emplace_back(std::string(StrTrim(match[2].str())), std::stoi(match[3]));
                }
            }
        }
        EXPECT_EQ(entries.size(), expectedEntries);
        for (const auto& [title, number] : entries) {
            bool found = false;
            for (const auto& page : pages) {
                if (PageNumberOf(page) == number) found = Row(page, 1).find(title) != std::string::npos;
            }
            EXPECT_TRUE(found) << title << " on page " << number;
        }
        for (std::size_t index = 0; index < pages.size(); ++index) {
            EXPECT_EQ(Row(pages[index], kRptFooterRow - 1), "") << index;
            EXPECT_EQ(PageNumberOf(pages[index]), static_cast<int>(index) + 1);
        }
    }
};

}  // namespace qv
