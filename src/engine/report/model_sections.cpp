/*
 * Writes the parts that model reports share: headings, list tables, framed cards, text blocks, the
 * title page, the model card and the business rules. RptWriteModelReport drives them, running the
 * selected sections in order on one document until one returns false. The writers chain their
 * calls with && and pass false up at the first failure, while having nothing to write counts as
 * success. Page headers and contents entries take their words from the variables RPTTYPE and
 * RPTITEM, so these are set before the bands and the entry are made.
 */
#include "engine/report/model_sections.h"

#include "engine/core/dates.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/group.h"
#include "engine/modelkit/business_rule.h"
#include "engine/report/building_blocks.h"

namespace qv {
namespace {

using enum RptStyle;

constexpr int32_t kMaxTypeLine = 80;
constexpr int32_t kMaxRuleType = 40;
// Expanded from the variables of the moment, so a heading must set both before it adds its entry.
constexpr std::string_view kTocTemplate = "%RPTTYPE% %RPTITEM%";

// Longer text is returned whole, not cut.
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The contents of a paragraph, kept apart from the writer's own blocks.
bool WriteFramed(RptReport& report, const std::function<bool()>& contents) {
    RptBlock block;
    RptInitParagraph(report.document, block);
    RptSetBlockFrame(report.document, block, kRptFrameAll);
    return RptOpenParagraph(report.document, block) && contents() && RptCloseParagraph(report.document);
}

// A time of 0 stands for no time and gives an empty value instead of a date.
std::string TimeOf(int64_t time) {
    return time != 0 ? DatFormatTime(time, {DatPart::Date, DatPart::Clock}) : std::string();
}

// A rule's expression in a framed block; the physical report wraps it.
bool WriteExpression(RptReport& report, std::string_view title, const MemBlock& expression) {
    return expression.empty() ||
           RptWriteTextBlock(report, title, expression, report.settings.Kind() == RptModelKind::Physical);
}

}  // namespace

// A blank instead of a "N" keeps the marks easy to spot in a narrow column.
std::string_view RptYes(bool flag) {
    return flag ? "Y" : " ";
}

std::string_view RptYesNo(bool flag) {
    return flag ? "Yes" : "No";
}

// Zero and negative values leave the cell empty.
std::string RptNumber(int32_t value) {
    return value > 0 ? std::to_string(value) : std::string();
}

bool RptWriteHeading(RptReport& report, std::string_view title) {
    // The new page comes first: bands can be set only while a page is empty, and the contents
    // entry should carry the number of the page the section starts on.
    if (!RptNewPageIf(report.document, report.PageBreak())) return false;
    VarSet("RPTTYPE", title);
    // Cleared so that the item of an earlier card does not turn up in this section's header.
    VarSet("RPTITEM", "");
    RptAddTocEntry(report.document, kTocTemplate, 1);
    RptSetPageHeader(report.document, report.settings.header);
    RptSetPageFooter(report.document, report.settings.footer);
    return true;
}

bool RptEndListSection(RptReport& report) {
    // With page breaks the page goes out now; without them one empty line separates this list from
    // what follows.
    return report.PageBreak() ? RptFlushPage(report.document) : RptSkipLines(report.document, 1);
}

int32_t RptListWidth(const RptReport& report, RptListColumn column) {
    // The column's value serves directly as the index into the six widths, so the enumerators must
    // keep the order of that array.
    return RptCells(report.document.settings.listWidths[static_cast<std::size_t>(column)]);
}

// Adds the two leading columns for the list mode: name and code, name and label, or code and
// label. RptNameCellsOf makes the matching cells, so a change of mode or order has to be made in
// both. A mode outside 1 to 3 adds no column and gives false.
bool RptAddNameColumns(RptReport& report, RptBlock& block, const RptNameTitles& titles, bool leftRule, bool rightRule) {
    using enum RptListColumn;
    const auto add = [&](std::string_view title, int32_t characters, RptListColumn width) {
        RptAddColumn(block, title, characters, RptListWidth(report, width), leftRule, rightRule);
    };
    switch (report.document.settings.listMode) {
        case 1:
            add(titles.name, 30, NameInNameCode);
            add(titles.code, 30, CodeInNameCode);
            return true;
        case 2:
            add(titles.name, 30, NameInNameLabel);
            // The character limit and the width are separate: a label may have 80 characters,
            // while its column is 40 wide by default.
            add("Label", 80, LabelInNameLabel);
            return true;
        case 3:
            // In this mode the code stands without the name, so a title of its own is used when
            // the caller gives one.
            add(titles.codeAlone.empty() ? titles.code : titles.codeAlone, 30, CodeInCodeLabel);
            add("Label", 80, LabelInCodeLabel);
            return true;
        default: return false;
    }
}

RptNameCells RptNameCellsOf(const RptReport& report, const ObjHeader& object, std::string_view label) {
    switch (report.document.settings.listMode) {
        case 2: return {object.Name(), label};
        case 3: return {object.Code(), label};
        default: return {object.Name(), object.Code()};
    }
}

// The columns must all be added before the spare width can be spread over them, and both must be
// done before the table opens.
bool RptOpenShapedTable(RptReport& report, RptBlock& block, const RptTableShape& shape) {
    RptInitTable(report.document, block);
    shape.columns(block);
    return RptSpreadColumns(report.document, block, shape.spreadFirst, shape.spreadCount) &&
           RptOpenTable(report.document, block);
}

// Takes the stops in characters and makes them left tabs; OpenWithTabs takes finished stops, for
// boxes that need other kinds or positions.
bool RptCardBox::Open(std::string_view title, std::string_view item, bool first, std::initializer_list<int32_t> tabs) {
    std::vector<RptTab> stops;
    for (const int32_t tab : tabs) stops.push_back({RptCells(tab), RptTabKind::Left});
    return OpenBox(title, item, first, stops);
}

bool RptCardBox::OpenWithTabs(std::string_view title, std::string_view item, bool first,
                              std::initializer_list<RptTab> tabs) {
    return OpenBox(title, item, first, std::vector<RptTab>(tabs));
}

bool RptCardBox::OpenBox(std::string_view title, std::string_view item, bool first, std::vector<RptTab> tabs) {
    RptDocument& document = report_.document;
    // When cards do not have a page each, only the first one starts the section and sets the
    // bands; the later ones just open their frame.
    if (page_ || first) {
        if (!RptNewPageIf(document, report_.PageBreak())) return false;
        VarSet("RPTTYPE", title);
        VarSet("RPTITEM", "");
        // The entry is made while RPTITEM is still empty, so the contents list the section, such
        // as "Domain Card", and not its first item.
        if (first) RptAddTocEntry(document, kTocTemplate, 1);
        // The header names the item only when the page holds a single card.
        if (page_) VarSet("RPTITEM", item);
        RptSetPageHeader(document, report_.settings.header);
        RptSetPageFooter(document, report_.settings.footer);
    }
    return OpenFrame(std::move(tabs));
}

// Opens the frame alone, for a card whose page, variables and bands have been set up already, as
// RptWriteHeading does for the model card.
bool RptCardBox::OpenBody(std::initializer_list<int32_t> tabs) {
    std::vector<RptTab> stops;
    for (const int32_t tab : tabs) stops.push_back({RptCells(tab), RptTabKind::Left});
    return OpenFrame(std::move(stops));
}

bool RptCardBox::OpenFrame(std::vector<RptTab> tabs) {
    RptDocument& document = report_.document;
    // The block is set up anew each time, so one box object can open several frames in turn.
    RptInitParagraph(document, block_);
    // Stops beyond the limit are dropped without a failure.
    if (tabs.size() > kRptMaxTabs) tabs.resize(kRptMaxTabs);
    block_.tabs = std::move(tabs);
    RptSetBlockFrame(document, block_, kRptFrameAll);
    return RptOpenParagraph(document, block_);
}

// The three leading tabs take the first three stops. With stops at 4, 18 and 20 the label starts
// at 4, the colon stands at 18 and the value starts at 20.
bool RptCardBox::Plain(std::string_view label, std::string_view value, int32_t limit) {
    RptDocument& document = report_.document;
    return RptWriteText(document, label, {Bold, LeadingTab}) && RptWriteText(document, ":", LeadingTab) &&
           RptWriteText(document, value, {LeadingTab, LineEnd}, limit);
}

bool RptCardBox::Line(std::string_view label, std::string_view value, int32_t limit) {
    return EmptyLine() && Plain(label, value, limit);
}

// Puts two short entries on one line when they fit, otherwise on two. "Smith" with Version "1.0"
// makes 5 + 8 + 7 + 3 + 3 = 26 characters, or 3744 twips in Text output, and that much must be
// free to the right of the third stop.
bool RptCardBox::Pair(std::string_view label, std::string_view value, std::string_view secondLabel,
                      std::string_view secondValue) {
    const std::string both = StrCat(value, "        ", secondLabel, " : ", secondValue);
    // The inner right edge of the frame, measured from the same origin as the tab stops.
    const int32_t right = block_.left + block_.boxWidth - block_.insets.right;
    // With fewer than three stops the start of the value is unknown, so the text stays on one line
    // unmeasured.
    if (block_.tabs.size() < 3 || block_.tabs[2].position + report_.document.MeasureText(both) <= right) {
        return Line(label, both);
    }
    return Line(label, value) && Line(secondLabel, secondValue);
}

// The colon and the value follow the label directly instead of using tabs, which suits labels too
// long for the stops.
bool RptCardBox::RunOn(std::string_view label, std::string_view value, int32_t limit) {
    RptDocument& document = report_.document;
    return EmptyLine() && RptWriteText(document, label, {Bold, LeadingTab}) && RptWriteText(document, "  :  ") &&
           RptWriteText(document, value, LineEnd, limit);
}

bool RptCardBox::Indented(std::string_view label, std::string_view value) {
    RptDocument& document = report_.document;
    // Three tabs bring the label to the third stop, where Line puts its values; the colon and the
    // value then use the fourth and fifth, so the box needs that many stops.
    return EmptyLine() && RptWriteText(document, "\t\t\t ") && RptWriteText(document, label, Bold) &&
           RptWriteText(document, ":", LeadingTab) && RptWriteText(document, value, {LeadingTab, LineEnd});
}

bool RptCardBox::Close() {
    // The empty line keeps the last entry off the lower edge of the frame.
    return EmptyLine() && RptCloseParagraph(report_.document);
}

bool RptCardBox::Finish(int32_t blankLines) {
    // Called after everything that belongs to the card, including the blocks below its frame,
    // since with a page per card this sends the page out.
    return page_ ? RptFlushPage(report_.document) : RptSkipLines(report_.document, blankLines);
}

bool RptSubTable::Row(const std::vector<std::string>& cells) {
    // The table opens with its first row, so an object without entries leaves neither column
    // titles nor an empty line.
    if (!open_) {
        open_ = true;
        if (!RptSkipLines(report_.document, 1) || !RptOpenShapedTable(report_, block_, shape_)) return false;
    }
    return RptAddRow(report_.document, cells);
}

// The empty line lies outside the frame; the bold title and the text lie inside it.
bool RptWriteTextBlock(RptReport& report, std::string_view title, std::string_view text, bool wrap, bool endLine) {
    RptDocument& document = report.document;
    return RptSkipLines(document, 1) && WriteFramed(report, [&] {
               return RptWriteText(document, title, {Bold, LineEnd}) &&
                      RptWriteText(document, text, wrap ? RptStyles(WordWrap) : RptStyles()) &&
                      (!endLine || RptEndLine(document));
           });
}

bool RptWriteOptionsBlock(RptReport& report, std::string_view options) {
    if (options.empty()) return true;
    const std::string clean = OptStripTemplateMarkers(options);
    // Options that consist of template markers alone are empty once stripped, and then no frame is
    // drawn.
    return clean.empty() || RptWriteTextBlock(report, "Options:", clean, false);
}

bool RptWriteObjectRules(RptReport& report, const ObjHeader& object, bool withTitle) {
    const ObjList<BusinessRule> rules = BusinessRule::AttachedTo(object);
    if (rules.empty()) return true;
    RptDocument& document = report.document;
    std::string title = "Business Rules:";
    if (withTitle) {
        // Fills the variables that the title on the next line expands, so the order matters.
        ObjSetNameCodeVars(object);
        title = VarExpandText("Business Rules of : %@CLSSNAME% %@OBJTNAME% (%@OBJTCODE%)");
    }
    if (!RptSkipLines(document, 1)) return false;
    RptBlock heading;
    RptInitParagraph(document, heading);
    if (!RptOpenParagraph(document, heading) || !RptWriteText(document, title, {Bold, LineEnd}) ||
        !RptCloseParagraph(document) || !RptSkipLines(document, 1)) {
        return false;
    }
    RptBlock table;
    bool named = false;
    // This runs inside RptOpenShapedTable, so the columns exist and named has its value before the
    // first row is written.
    const RptTableShape shape{[&](RptBlock& block) {
        named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Type", 12, RptCells(12), false, false);
        RptAddColumn(block, "Expr", 1, RptCells(4), false, false);
        return true;
    }};
    if (!RptOpenShapedTable(report, table, shape)) return false;
    for (const BusinessRule& rule : rules) {
        const RptNameCells cells = RptNameCellsOf(report, rule, rule.label);
        const bool expression = !rule.clientExpression.empty() || !rule.serverExpression.empty();
        const std::string_view type = RulGetTypeName(rule.type).substr(0, kMaxRuleType);
        if (named ? !RptAddRow(document, {cells.first, cells.second, type, RptYes(expression)})
                  : !RptAddRow(document, {std::string_view(), std::string_view(), type, RptYes(expression)})) {
            return false;
        }
    }
    return RptCloseTable(document);
}

bool RptWriteObjectDescription(RptReport& report, const ObjHeader& object, bool withTitle) {
    return object.description.empty() ||
           RptWriteDescription(report.document, object, object.description, true, false, withTitle);
}

bool RptWriteObjectAnnotation(RptReport& report, const ObjHeader& object, bool withTitle) {
    return object.annotation.empty() ||
           RptWriteAnnotation(report.document, object, object.annotation, true, false, withTitle);
}

// Any outcome but Failed counts as success, so an object without values does not stop the report.
bool RptWriteObjectValues(RptReport& report, const ObjHeader& object) {
    return ExaWriteReportValuesCard(report.document, object, false, report.Bands()) != ExaCard::Failed;
}

// Pads the parts so that the lines of several cards align. For CHAR with length 10 the type takes
// 8 characters, the length label 13, the number 8 and the precision label 16, so a precision would
// start after 45. A missing length still takes its 8 blanks; a type name longer than 8 shifts the
// rest.
std::string RptTypeLine(std::string_view type, int32_t length, int32_t precision) {
    std::string line = StrCat(PadRight(std::string(type), 8), "    Length : ");
    line += length > 0 ? PadRight(std::to_string(length), 8) : std::string(8, ' ');
    line += "    Precision : ";
    if (precision > 0) line += std::to_string(precision);
    return line.substr(0, kMaxTypeLine);
}

// Writes the frame of a domain card and the chosen blocks below it. The frame is closed first
// because those blocks are paragraphs and tables of their own. The box stays the caller's, who can
// add more before calling Finish.
bool RptWriteDomainHead(RptReport& report, RptCardBox& box, const Domain& domain, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Domain);
    if (!box.Open("Domain Card", domain.Name(), first) || !box.Line("Name", domain.Name()) ||
        !box.Line("Code", domain.Code()) ||
        !box.Line("Type", RptTypeLine(domain.dataType, domain.length, domain.precision), kRptLabelLimit) ||
        !box.Close()) {
        return false;
    }
    return (!options.rules || RptWriteObjectRules(report, domain, false)) &&
           (!options.checks || RptWriteCheckParams(report.document, domain.Checks(), nullptr, "")) &&
           (!options.extendedAttributes || RptWriteObjectValues(report, domain));
}

bool RptWriteTitlePage(RptReport& report, std::string_view modelKind) {
    RptDocument& document = report.document;
    if (!RptNewPageIf(document, report.PageBreak())) return false;
    // Both are emptied so that the bands of the title page name no section or item; the page gets
    // no contents entry either.
    VarSet("RPTTYPE", "");
    VarSet("RPTITEM", "");
    RptSetPageHeader(document, report.settings.header);
    RptSetPageFooter(document, report.settings.footer);
    const RptFrame frame = kRptFrameSides | RptFrameBit::Shadow;
    const std::string title = StrCat("\nDocumentation of\n", modelKind, "\n", report.reported.Name(), "\n\n");
    if (!RptSkipLines(document, 10) ||
        !RptWriteParagraph(document, title, RptCells(10), RptCells(10), 0, RptAlign::Centered, Bold, frame) ||
        !RptSkipLines(document, 1)) {
        return false;
    }
    // Without page breaks the next section follows on the same page.
    return !report.PageBreak() || RptFlushPage(document);
}

// A database of nullopt leaves its line out, while an empty string still prints the label. The
// optional callback adds the caller's own blocks after the annotation, before the page goes out.
bool RptWriteModelCard(RptReport& report, std::optional<std::string_view> database, std::string_view options,
                       const std::function<bool()>& more) {
    const MdlModel& model = report.reported;
    if (!RptWriteHeading(report, "Model Card")) return false;
    RptCardOptions always;
    always.pageBreak = true;  // An empty line before every line, whatever the cards do.
    RptCardBox box(report, always);
    // RptWriteHeading has already started the page and set the bands, so only the frame is opened
    // here.
    if (!box.OpenBody({4, 18, 20}) || !box.Line("Project Name", model.projectName) ||
        !box.Line("Project Code", model.projectCode) || (database && !box.Line("Database", *database)) ||
        !box.Line("Name", model.Name()) || !box.Line("Code", model.Code()) ||
        !box.Line("Label", model.label, kRptLabelLimit) ||
        !box.Pair("Author", model.author, "Version", model.version) ||
        !box.Pair("Created On", TimeOf(model.created), "Modified On", TimeOf(model.modified)) || !box.Close()) {
        return false;
    }
    if (!RptWriteOptionsBlock(report, options) || !RptWriteObjectDescription(report, model) ||
        !RptWriteObjectAnnotation(report, model) || (more && !more())) {
        return false;
    }
    return !report.PageBreak() || RptFlushPage(report.document);
}

// The shape keeps a reference to the report and must not outlive it. Its columns stand in the
// order in which RptWriteRuleRow fills the cells; change both together.
RptTableShape RptRuleListShape(RptReport& report) {
    return {[&report](RptBlock& block) {
        const bool named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Type", 12, RptCells(12), false, false);
        RptAddColumn(block, "Expr", 1, RptCells(4), false, false);
        RptAddColumn(block, "U", 1, RptCells(1), false, false);
        return named;
    }};
}

bool RptWriteRuleRow(RptReport& report, const BusinessRule& rule) {
    const RptNameCells cells = RptNameCellsOf(report, rule, rule.label);
    const bool expression = !rule.clientExpression.empty() || !rule.serverExpression.empty();
    // Expr is marked when the rule has a client or a server expression, and U when it is attached
    // to at least one object.
    return RptAddRow(report.document, {cells.first, cells.second, RulGetTypeName(rule.type).substr(0, kMaxRuleType),
                                       RptYes(expression), RptYes(!rule.AttachedObjects().empty())});
}

bool RptWriteRuleCard(RptReport& report, const BusinessRule& rule, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Rule);
    RptCardBox box(report, options);
    if (!box.Open("Business Rule Card", rule.Name(), first) || !box.Line("Name", rule.Name()) ||
        !box.Line("Code", rule.Code()) || !box.Line("Label", rule.label, kRptLabelLimit) ||
        !box.Line("Type", RulGetTypeName(rule.type), kMaxRuleType) || !box.Close()) {
        return false;
    }
    // Each option guards its own block, and a block that is switched off or empty does not stop
    // the ones after it.
    if ((options.description && !RptWriteObjectDescription(report, rule)) ||
        (options.clientExpression && !WriteExpression(report, "Client Expression:", rule.clientExpression)) ||
        (options.serverExpression && !WriteExpression(report, "Server Expression:", rule.serverExpression)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, rule)) ||
        (options.extendedAttributes && !RptWriteObjectValues(report, rule))) {
        return false;
    }
    // Lists the objects that use the rule, one row each with class, name and code; a rule attached
    // to nothing gets no table.
    if (options.reference) {
        RptSubTable table(report, {[](RptBlock& block) {
                                       RptAddColumn(block, "Reference", 20, RptCells(20));
                                       RptAddColumn(block, "Name", 30, RptCells(30));
                                       RptAddColumn(block, "Code", 30, RptCells(30));
                                       return true;
                                   },
                                   1, 2});
        for (const ObjHeader& object : rule.AttachedObjects()) {
            if (!table.Row({ClsGetName(object.Class()), object.Name().str(), object.Code().str()})) return false;
        }
        if (!table.Close()) return false;
    }
    return box.Finish();
}

bool RptWriteReportGraphics(RptReport& report) {
    const GrpGraph* graph = GrpGraphOf(report.reported);
    const GedDocument* diagram = GedDocumentOf(report.reported);
    // A model without a graph or an open diagram has nothing to draw; that is no failure, and the
    // sections after it still run.
    if (!graph || !diagram) return true;
    return RptWriteGraphics(report.document, *diagram, *graph, report.settings.header, report.settings.footer);
}

bool RptWriteContents(RptReport& report) {
    return RptWriteToc(report.document);
}

bool RptWriteModelReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel,
                         std::span<const RptSectionRow> sections) {
    MdlModel& reported = RptReportedModel(settings, windowModel);
    // Set before the document begins, so that they are in place for band definitions that use
    // them.
    VarSet("MODLNAME", reported.Name());
    VarSet("MODLCODE", reported.Code());
    RptDocument document(output);
    if (!RptBeginDocument(document, reported.Name())) return false;
    RptReport report{document, settings, reported};
    // Done once, before any section runs, with the sort order that the report's settings ask for.
    RptPrepareSelections(settings, reported, report.SortKey());
    for (const RptSectionRow& section : sections) {
        // A section that gives false stops the ones after it, but the loop still leads to
        // RptEndDocument, which closes the output and tells the user the outcome.
        if (section.selected(settings) && !section.write(report)) break;
    }
    return RptEndDocument(document);
}

}  // namespace qv
