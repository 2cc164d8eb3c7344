// What the sections of both model reports are made of: the heading of a section, list sections, the card box with its
// label lines, card loops over the chosen or sorted objects, the name columns of the listing mode, an object's business
// rules, the title page, and the driver that writes the sections of a report in their order. Every writer returns
// false once the output failed or was cancelled, and the report then stops.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/data_model.h"
#include "engine/report/attribute_sections.h"
#include "engine/report/blocks.h"
#include "engine/report/report_kinds.h"

namespace qv {

// One model report while it is written.
struct RptReport {
    RptDocument& document;
    RptModelSettings& settings;
    const MdlModel& reported;  // The root, or one of its sub-models.

    const MdlModel& Root() const { return MdlGetRoot(reported); }
    ObjSortKey SortKey() const { return document.settings.sortByName ? ObjSortKey::Name : ObjSortKey::Code; }
    ExaReportBands Bands() const { return {settings.header, settings.footer}; }
    const RptCardOptions& Card(RptCard card) const { return settings.Card(card); }
    bool PageBreak() const { return document.settings.pageBreak; }
};

inline constexpr int32_t kRptCell = kRptTextCharWidth;  // Widths and tab stops count characters of plain text.
inline constexpr int32_t kRptLabelLimit = 80;
constexpr int32_t RptCells(int32_t characters) {
    return characters * kRptCell;
}
// A link's end that does not resolve shows an empty cell.
inline std::string_view RptCodeOf(const ObjHeader* object) {
    return object ? object->Code().view() : std::string_view();
}
inline std::string_view RptNameOf(const ObjHeader* object) {
    return object ? object->Name().view() : std::string_view();
}  // Labels are cut there, the leading tab included.

// The objects of the whole model, or of the reported model, in the report type's order.
template <ObjConcreteClass T>
ObjList<T> RptRootSorted(const RptReport& report) {
    return MdlListObjectsSorted<T>(report.reported, report.SortKey());
}
template <ObjConcreteClass T>
ObjList<T> RptScopeSorted(const RptReport& report) {
    return MdlListOfClassSorted<T>(report.reported, report.SortKey());
}

// The label of an object that has one, else nothing.
template <typename T>
std::string_view RptLabelOf(const T& object) {
    if constexpr (requires { object.label; }) {
        return object.label;
    } else {
        return {};
    }
}
std::string_view RptYes(bool flag);    // "Y" or " ".
std::string_view RptYesNo(bool flag);  // "Yes" or "No".
std::string RptNumber(int32_t value);  // Empty unless above 0.

// A new page when the report type asks for one, the section's variables, its entry in the contents, and its bands.
[[nodiscard]] bool RptWriteHeading(RptReport& report, std::string_view title);
// The end of a list section: the page ends when the type breaks pages, else a blank line follows.
[[nodiscard]] bool RptEndListSection(RptReport& report);

// Two columns by the listing mode: name and code, name and label, or code and label. False for a mode the type should
// not hold: the caller then writes an empty table.
// The list column widths of the report type, in the order of RptSettings::listWidths; in twips.
enum class RptListColumn {
    NameInNameCode,
    CodeInNameCode,
    NameInNameLabel,
    LabelInNameLabel,
    CodeInCodeLabel,
    LabelInCodeLabel
};
int32_t RptListWidth(const RptReport& report, RptListColumn column);

struct RptNameTitles {
    std::string_view name = "Name";
    std::string_view code = "Code";
    std::string_view codeAlone = {};  // Of the code beside the label; empty: as beside the name.
};
bool RptAddNameColumns(RptReport& report, RptBlock& block, const RptNameTitles& titles = {}, bool leftRule = true,
                       bool rightRule = true);
struct RptNameCells {
    std::string_view first;
    std::string_view second;
};
RptNameCells RptNameCellsOf(const RptReport& report, const ObjHeader& object, std::string_view label);
template <typename T>
RptNameCells RptNameCellsOf(const RptReport& report, const T& object) {
    return RptNameCellsOf(report, object, RptLabelOf(object));
}

// A table: its columns are added, spread and opened, its rows written, and it is closed.
struct RptTableShape {
    std::function<bool(RptBlock&)> columns;  // False: no row is added.
    std::size_t spreadFirst = 0;
    std::size_t spreadCount = 2;
};
[[nodiscard]] bool RptOpenShapedTable(RptReport& report, RptBlock& block, const RptTableShape& shape);

// A list section of every object of the list.
template <typename T, typename Row>
bool RptWriteListSection(RptReport& report, std::string_view title, bool blankFirst, const RptTableShape& shape,
                         const ObjList<T>& objects, Row row) {
    if (!RptWriteHeading(report, title) || (blankFirst && !RptSkipLines(report.document, 1))) return false;
    RptBlock block;
    RptInitTable(report.document, block);
    const bool withRows = shape.columns(block);
    if (!RptSpreadColumns(report.document, block, shape.spreadFirst, shape.spreadCount) ||
        !RptOpenTable(report.document, block)) {
        return false;
    }
    if (withRows) {
        for (const T& object : objects) {
            if (!row(object)) return false;
        }
    }
    return RptCloseTable(report.document) && RptEndListSection(report);
}

// The box of one card and the lines in it. In page mode every card starts a page named after its object, and an empty
// line precedes each line of the box.
class RptCardBox {
public:
    RptCardBox(RptReport& report, const RptCardOptions& options) : report_(report), page_(options.pageBreak) {}

    bool PageMode() const { return page_; }
    // The heading at the first card, or at each card in page mode, then the box with its tab stops in cells.
    [[nodiscard]] bool Open(std::string_view title, std::string_view item, bool first,
                            std::initializer_list<int32_t> tabs = {4, 14, 16});
    // The box alone, without any heading.
    [[nodiscard]] bool OpenBody(std::initializer_list<int32_t> tabs);
    [[nodiscard]] bool OpenWithTabs(std::string_view title, std::string_view item, bool first,
                                    std::initializer_list<RptTab> tabs);
    // A label, a colon and the value at the first three tab stops; limit counts the value's tab.
    [[nodiscard]] bool Line(std::string_view label, std::string_view value, int32_t limit = -1);
    // Two labelled values on one line, the second after eight blanks, or on two lines where one would leave the box.
    [[nodiscard]] bool Pair(std::string_view label, std::string_view value, std::string_view secondLabel,
                            std::string_view secondValue);
    [[nodiscard]] bool Plain(std::string_view label, std::string_view value, int32_t limit = -1);  // No empty line.
    // The label, "  :  " and the value run on.
    [[nodiscard]] bool RunOn(std::string_view label, std::string_view value, int32_t limit = -1);
    // Under the values, after three tab stops.
    [[nodiscard]] bool Indented(std::string_view label, std::string_view value);
    [[nodiscard]] bool EmptyLine() { return RptEndLine(report_.document, page_); }
    [[nodiscard]] bool Close();
    // The page ends in page mode, else the blank lines follow.
    [[nodiscard]] bool Finish(int32_t blankLines = 1);

private:
    bool OpenBox(std::string_view title, std::string_view item, bool first, std::vector<RptTab> tabs);
    bool OpenFrame(std::vector<RptTab> tabs);

    RptReport& report_;
    bool page_;
    RptBlock block_;
};

// The cards of the chosen objects, or else of the objects that all() lists.
template <typename T, typename All, typename Write>
bool RptWriteCards(RptReport& report, RptCard card, All all, Write write) {
    const RptCardSelection& selection = report.settings.Selection(card);
    const ObjList<T> objects = selection ? ObjListOfClass<T>(*selection) : ObjList<T>(all());
    bool first = true;
    for (const T& object : objects) {
        if (!write(object, first)) return false;
        first = false;
    }
    return true;
}

// A table under a card, written only when it gets a row: the blank line before it comes with its first row.
class RptSubTable {
public:
    RptSubTable(RptReport& report, RptTableShape shape) : report_(report), shape_(std::move(shape)) {}

    [[nodiscard]] bool Row(const std::vector<std::string>& cells);
    [[nodiscard]] bool EmptyRow() { return Row({std::string()}); }
    bool HasRows() const { return open_; }
    [[nodiscard]] bool Close() { return !open_ || RptCloseTable(report_.document); }

private:
    RptReport& report_;
    RptTableShape shape_;
    RptBlock block_;
    bool open_ = false;
};

// A paragraph in a frame: a bold title on a line of its own, then the text as it stands.
[[nodiscard]] bool RptWriteTextBlock(RptReport& report, std::string_view title, std::string_view text, bool wrap,
                                     bool endLine = true);
// The physical options without template markers, when they leave anything.
[[nodiscard]] bool RptWriteOptionsBlock(RptReport& report, std::string_view options);

// The business rules attached to the object, under a title of its own or "Business Rules:".
[[nodiscard]] bool RptWriteObjectRules(RptReport& report, const ObjHeader& object, bool withTitle);
// Description and annotation of an object, when it has them.
[[nodiscard]] bool RptWriteObjectDescription(RptReport& report, const ObjHeader& object, bool withTitle = false);
[[nodiscard]] bool RptWriteObjectAnnotation(RptReport& report, const ObjHeader& object, bool withTitle = false);
// The object's extended attribute values, when it has any.
[[nodiscard]] bool RptWriteObjectValues(RptReport& report, const ObjHeader& object);

// The "Type" line of domains, data items and columns: type, length and precision.
std::string RptTypeLine(std::string_view type, int32_t length, int32_t precision);

// The box of a domain's card, then its rules, checks and extended attributes as its options say.
[[nodiscard]] bool RptWriteDomainHead(RptReport& report, RptCardBox& box, const Domain& domain, bool first);

[[nodiscard]] bool RptWriteTitlePage(RptReport& report, std::string_view modelKind);

// The model card; a physical model names its database, shows its options, and adds what follows its annotation.
[[nodiscard]] bool RptWriteModelCard(RptReport& report, std::optional<std::string_view> database,
                                     std::string_view options, const std::function<bool()>& more);

// Business rules are listed and carded alike in both reports, over the whole model.
[[nodiscard]] bool RptWriteRuleRow(RptReport& report, const BusinessRule& rule);
[[nodiscard]] bool RptWriteRuleCard(RptReport& report, const BusinessRule& rule, bool first);
RptTableShape RptRuleListShape(RptReport& report);
template <typename Rule>
bool RptWriteRuleList(RptReport& report) {
    return RptWriteListSection(report, "List of Business Rules", false, RptRuleListShape(report),
                               RptRootSorted<Rule>(report),
                               [&](const Rule& rule) { return RptWriteRuleRow(report, rule); });
}
template <typename Rule>
bool RptWriteRuleCards(RptReport& report) {
    return RptWriteCards<Rule>(
        report, RptCard::Rule, [&] { return RptRootSorted<Rule>(report); },
        [&](const Rule& rule, bool first) { return RptWriteRuleCard(report, rule, first); });
}
// The reported model's diagram, whether or not a window shows it.
[[nodiscard]] bool RptWriteReportGraphics(RptReport& report);

// A section of the report and the switch that selects it.
struct RptSectionRow {
    bool (*selected)(const RptModelSettings&);
    bool (*write)(RptReport&);
};
template <bool RptSections::* Flag>
bool RptSectionOn(const RptModelSettings& settings) {
    return settings.sections.*Flag;
}
template <RptCard Card>
bool RptCardOn(const RptModelSettings& settings) {
    return settings.Card(Card).section;
}
[[nodiscard]] bool RptWriteContents(RptReport& report);

// A list of the name columns and a number, such as entities with their occurrences or tables with their rows.
template <ObjConcreteClass T, typename Number>
bool RptWriteNumberedList(RptReport& report, std::string_view title, bool blankFirst, const ObjList<T>& objects,
                          Number number) {
    const RptTableShape shape{[&](RptBlock& block) {
        const bool named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Number", 8, RptCells(8));
        return named;
    }};
    return RptWriteListSection(report, title, blankFirst, shape, objects, [&](const T& object) {
        const RptNameCells cells = RptNameCellsOf(report, object);
        return RptAddRow(report.document, {cells.first, cells.second, RptNumber(number(object))});
    });
}

// Begins the document, writes the selected sections in order until one fails, and ends the document: true when the
// document was made. The output settings give the kind of output and its destination.
bool RptWriteModelReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel,
                         std::span<const RptSectionRow> sections);

}  // namespace qv
