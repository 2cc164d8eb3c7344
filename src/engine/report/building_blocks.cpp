/*
 * Builds report blocks on an RptDocument through the engine's open, write and close calls. Calls
 * are chained with && or early returns, so a failed write keeps the rest of its chain from
 * running. Section numbers and contents entries gather in the document while sections are written,
 * and the contents writer later reads them back with the pages noted at that time. Titles with
 * %...% names are expanded from the shared variables at the moment of use, so the variables must
 * be set first.
 */
#include "engine/report/building_blocks.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/diagram/symbols/group.h"

namespace qv {
namespace {

constexpr std::size_t kMaxTocTitle = 132;
constexpr std::size_t kMaxValue = 30;
constexpr std::size_t kMaxLabel = 80;
constexpr std::size_t kMaxListText = 111;

using enum RptStyle;

// The numbering of the deepest level that has a number, and the indent that goes with it.
std::pair<int32_t, std::string> Numbering(const std::array<int32_t, 4>& numbers) {
    // Tests run from the deepest level up because the numbers of the parent levels stay set: {1,
    // 2, 3, 0} gives "3. " at indent 1728, and {1, 2, 0, 0} gives "B. " at 1152. The modulo keeps
    // the letters in the alphabet, so entry 26 is Z and entry 27 is A again.
    if (numbers[3] != 0) return {2304, StrCat(std::string(1, static_cast<char>('a' + (numbers[3] - 1) % 26)), ". ")};
    if (numbers[2] != 0) return {1728, StrCat(std::to_string(numbers[2]), ". ")};
    if (numbers[1] != 0) return {1152, StrCat(std::string(1, static_cast<char>('A' + (numbers[1] - 1) % 26)), ". ")};
    if (numbers[0] != 0) return {576, RptRomanNumeral(numbers[0])};
    return {576, ""};
}

// A label at the next tab stop, a colon at the one after, and the value ending the line.
bool LabelledValue(RptDocument& document, std::string_view label, std::string_view value) {
    return RptWriteText(document, label, {Bold, LeadingTab}) && RptWriteText(document, ":", LeadingTab) &&
           RptWriteText(document, value, {LeadingTab, LineEnd});
}

std::string_view YesNo(bool flag) {
    return flag ? "Yes" : "No";
}

bool WriteCaseLines(RptDocument& document, const CheckParameters& checks) {
    const std::string padding(8, ' ');
    // The three flags share one line: only the last piece carries LineEnd, and the padding keeps
    // each answer apart from the next label.
    return RptWriteText(document, "Upper case", {Bold, LeadingTab}) &&
           RptWriteText(document, StrCat(" :  ", YesNo(checks.upperCase), padding)) &&
           RptWriteText(document, "Lower case", Bold) &&
           RptWriteText(document, StrCat(" :  ", YesNo(checks.lowerCase), padding)) &&
           RptWriteText(document, "Can't modify", Bold) &&
           RptWriteText(document, StrCat(" :  ", YesNo(checks.cannotModify)), LineEnd);
}

bool WriteListOfValues(RptDocument& document, std::string_view list) {
    if (!RptWriteText(document, "List values", {Bold, LeadingTab}) || !RptWriteText(document, "  :", LineEnd)) {
        return false;
    }
    // The limit covers the whole list, not each line, and is applied before the list is split.
    std::string_view rest = list.substr(0, kMaxListText);
    while (const std::optional<std::string_view> line = TxtIterNextLine(rest)) {
        if (line->empty()) continue;
        const RptValueLabel split = RptSplitValueLabel(*line);
        if (!RptWriteText(document, "    " + split.value, LeadingTab) ||
            !RptWriteText(document, split.label, {LeadingTab, LineEnd})) {
            return false;
        }
    }
    return true;
}

bool WriteObjectText(RptDocument& document, const ObjHeader& object, std::string_view text, bool blankBefore,
                     bool blankAfter, std::string_view titled, std::string_view untitled) {
    if (document.aborted) return false;
    if (blankBefore && !RptSkipLines(document, 1)) return false;
    std::string title(untitled);
    if (!titled.empty()) {
        // The title template names the object's class, name and code variables, so these must be
        // set for this object before the expansion. The untitled heading and the text itself are
        // not expanded.
        ObjSetNameCodeVars(object);
        title = VarExpandText(titled);
    }
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetBlockFrame(document, block, kRptFrameAll);
    if (!RptOpenParagraph(document, block) || !RptWriteText(document, title, {Bold, LineEnd}) ||
        !RptWriteText(document, text, WordWrap) || !RptCloseParagraph(document)) {
        return false;
    }
    return !blankAfter || RptSkipLines(document, 1);
}

}  // namespace

void RptAddTocEntry(RptDocument& document, std::string_view titleTemplate, int32_t level) {
    if (level < 1 || level > 4) return;
    std::array<int32_t, 4>& numbers = document.sectionNumbers;
    ++numbers[static_cast<std::size_t>(level - 1)];
    // A new entry restarts the numbering below it. From {1, 2, 3, 0}, a level 2 entry gives {1, 3,
    // 0, 0}, and the next level 3 entry gives {1, 3, 1, 0}.
    for (std::size_t deeper = static_cast<std::size_t>(level); deeper < numbers.size(); ++deeper) numbers[deeper] = 0;
    // The title is expanded and the page number read now, not when the contents are printed. Call
    // this after the section's page has begun and its variables are set, or the entry shows the
    // previous section's values.
    document.toc.push_back({VarExpandText(titleTemplate).substr(0, kMaxTocTitle), numbers, document.PageNumber()});
}

std::string RptRomanNumeral(int32_t number) {
    static constexpr std::string_view kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    std::string numeral;
    // Tens are written as repeated X and the remainder comes from the table: 14 gives "X" and then
    // "IV". Exactly 10 skips this branch and uses the table's last element, which is also the
    // largest index that can be reached.
    if (number > 10) {
        numeral.append(static_cast<std::size_t>(number / 10), 'X');
        number %= 10;
    }
    if (number > 0) numeral += kUnits[number];
    return numeral.empty() ? numeral : numeral + ". ";
}

bool RptWriteToc(RptDocument& document) {
    if (!RptNewPage(document) || !RptNewPageIf(document, document.settings.pageBreak)) return false;
    VarSet("RPTTYPE", "Table of contents");
    VarSet("RPTITEM", "");
    RptSetPageHeader(document, document.settings.headerText);
    RptSetPageFooter(document, document.settings.footerText);
    if (!RptSkipLines(document, 3) ||
        !RptWriteParagraph(document, "\nTable of contents\n\n", 1440, 1440, 0, RptAlign::Centered, Bold,
                           kRptFrameSides | RptFrameBit::Shadow) ||
        !RptSkipLines(document, 3)) {
        return false;
    }
    // The loop runs over a copy, so nothing that changes document.toc during the writing can
    // invalidate the iteration.
    const std::vector<RptTocEntry> entries = document.toc;
    for (const RptTocEntry& entry : entries) {
        if ((entry.numbers[0] != 0 || entry.numbers[1] != 0) && !RptSkipLines(document, 1)) return false;
        const auto [indent, number] = Numbering(entry.numbers);
        RptBlock block;
        RptInitParagraph(document, block);
        block.leftIndent = indent;
        // The page number follows a tab character in the entry's text, and this right tab lines up
        // its last digit 576 twips before the end of the body width.
        RptSetTabs(block, {{document.Layout().bodyWidth - 576, RptTabKind::Right}});
        if (!RptOpenParagraph(document, block) ||
            !RptWriteText(document, StrCat(number, entry.title, "\t", std::to_string(entry.page)), Bold) ||
            !RptCloseParagraph(document)) {
            return false;
        }
    }
    return !document.settings.pageBreak || RptFlushPage(document);
}

RptValueLabel RptSplitValueLabel(std::string_view line) {
    const std::size_t tab = line.find('\t');
    // Cutting comes before trimming, so leading blanks count towards the 30 characters. For "A",
    // two tabs and "Active", the value is "A" and the label "Active", because the run of blanks
    // and tabs after the value is skipped. The label ends at the next tab, if there is one.
    RptValueLabel split{std::string(StrTrim(line.substr(0, std::min(tab, line.size())).substr(0, kMaxValue))), {}};
    if (tab == std::string_view::npos) return split;
    std::string_view rest = line.substr(tab);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    split.label = StrTrim(rest.substr(0, std::min(rest.find('\t'), rest.size())).substr(0, kMaxLabel));
    return split;
}

bool RptWriteCheckParams(RptDocument& document, const CheckParameters& checks, const ObjHeader* object,
                         std::string_view domainText) {
    const std::string_view list = checks.listOfValues;
    const bool flags = checks.upperCase || checks.lowerCase || checks.cannotModify;
    const std::pair<std::string_view, std::string_view> values[] = {
        {"Low  value", checks.minimum}, {"High value", checks.maximum}, {"Default value", checks.defaultValue},
        {"Unit", checks.unit},          {"Picture", checks.format},
    };
    // Decides whether the block appears at all. With no domain, flag, list or value set, not even
    // the blank line before it is written.
    const bool any = !domainText.empty() || flags || !list.empty() ||
                     std::ranges::any_of(values, [](const auto& value) { return !value.second.empty(); });
    if (!any) return true;
    if (!RptSkipLines(document, 1)) return true;
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetTabs(block,
               {{576, RptTabKind::Left}, {3456, RptTabKind::Left}, {3744, RptTabKind::Left}, {6912, RptTabKind::Left}});
    RptSetBlockFrame(document, block, kRptFrameAll);
    if (!RptOpenParagraph(document, block)) return true;
    bool written = object ? RptWriteText(document, "Check parameters:", Bold) &&
                                RptWriteText(document, StrCat("  ", object->Name(), " / ", object->Code()), LineEnd)
                          : RptWriteText(document, "Check parameters:", {Bold, LineEnd});
    // From here on, written stops further output after the first failure, yet control still
    // reaches RptCloseParagraph, so the opened paragraph is closed in either case.
    if (written && !domainText.empty()) written = LabelledValue(document, "Domain", domainText);
    for (const auto& [label, value] : values) {
        if (written && !value.empty()) written = LabelledValue(document, label, value);
    }
    if (written && flags) written = WriteCaseLines(document, checks);
    if (written && !list.empty()) written = WriteListOfValues(document, list);
    RptCloseParagraph(document);
    return true;
}

bool RptWriteDescription(RptDocument& document, const ObjHeader& object, std::string_view text, bool blankBefore,
                         bool blankAfter, bool withTitle) {
    return WriteObjectText(document, object, text, blankBefore, blankAfter,
                           withTitle ? "Description of: %@CLSSNAME% %@OBJTNAME% (%@OBJTCODE%)" : "", "Description:");
}

bool RptWriteAnnotation(RptDocument& document, const ObjHeader& object, std::string_view text, bool blankBefore,
                        bool blankAfter, bool withTitle) {
    return WriteObjectText(document, object, text, blankBefore, blankAfter,
                           withTitle ? "Annotation of: %@CLSSNAME% %@OBJTNAME% (%@OBJTCODE%)" : "", "Annotation:");
}

bool RptWritePicture(RptDocument& document, WmfPicture picture) {
    // Hundredths of a millimetre to twips.
    const GeoSize extent = picture.Extent();
    // An inch is 2540 hundredths of a millimetre or 1440 twips, so 10000 becomes 5669 with the
    // fraction dropped. The product is formed in 64 bits because it would overflow 32 bits from
    // about 1.49 million hundredths.
    const auto twips = [](int32_t hundredths) { return static_cast<int32_t>(int64_t{hundredths} * 1440 / 2540); };
    RptBlock block;
    RptInitPicture(document, block);
    if (!RptOpenPicture(document, block, std::move(picture), twips(extent.width), twips(extent.height), 0) ||
        !RptClosePicture(document)) {
        return false;
    }
    return RptNewPage(document);
}

bool RptWriteGraphics(RptDocument& document, const GedDocument& diagram, std::string_view headerText,
                      std::string_view footerText) {
    return RptWriteGraphics(document, diagram, diagram.graph, headerText, footerText);
}

bool RptWriteGraphics(RptDocument& document, const GedDocument& diagram, const GrpGraph& graph,
                      std::string_view headerText, std::string_view footerText) {
    // Leaving before the page break means that a text report or an empty graph adds neither a page
    // nor a contents entry.
    if (document.IsText() || graph.ChildCount() == 0) return true;
    if (!RptNewPage(document) || !RptNewPageIf(document, document.settings.pageBreak)) return false;
    VarSet("RPTTYPE", "Graphics");
    VarSet("RPTITEM", "");
    RptSetPageHeader(document, headerText);
    RptSetPageFooter(document, footerText);
    // The entry expands RPTTYPE and RPTITEM at once and notes the current page, so it has to
    // follow both the VarSet calls and the new page.
    RptAddTocEntry(document, "%RPTTYPE% %RPTITEM%", 1);
    if (document.settings.graphicsOnePage) {
        // A missing picture is not an error: nothing is drawn and the section still succeeds.
        std::optional<WmfPicture> picture = GrpMakePicture(diagram.view, graph, GrpScope::All);
        return !picture || RptWritePicture(document, std::move(*picture));
    }
    const GeoRect page = GedPageRect(diagram);
    const GrpPageGrid grid = GrpPageGridBounds(page, graph, GrpScope::All);
    // Rows and columns count from 1, and a full row of pages is written before the next. Parts
    // that yield no picture are passed over, so they take up no report page.
    for (int32_t row = 1; row <= grid.rows; ++row) {
        for (int32_t column = 1; column <= grid.columns; ++column) {
            const GeoRect part = GrpPageRect(grid, page, row, column);
            std::optional<WmfPicture> picture = GrpMakePicture(diagram.view, graph, GrpScope::All, part);
            if (picture && !RptWritePicture(document, std::move(*picture))) return false;
        }
    }
    return true;
}

}  // namespace qv
