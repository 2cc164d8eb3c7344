/*
 * Writes the extended attributes part of a report: a table of constants, then cards of attribute
 * definitions by object type, then cards of values by object. The attribute set comes from the
 * root model, and without one a section writes nothing and still succeeds. Writers are chained
 * with &&, so the first failure stops the output and travels up as false or ExaCard::Failed. The
 * third card result, Nothing, lets the shared walk hold a section's heading back until a card has
 * content.
 */
#include "engine/report/attribute_sections.h"

#include "engine/core/variables.h"
#include "engine/exattr/editing.h"
#include "engine/pdm/model.h"
#include "engine/report/blocks.h"
#include "engine/report/building_blocks.h"

namespace qv {
namespace {

// The unit for the tab stops and the table's column widths below, which are whole numbers of
// character cells.
constexpr int32_t kCell = kRptTextCharWidth;
// Passed along with labels, default values and values; names and types are written without it.
constexpr int32_t kMaxValueLength = 80;
constexpr std::string_view kObjectIndent = "        ";

constexpr RptStyles kBold{RptStyle::Bold};
constexpr RptStyles kTab{RptStyle::LeadingTab};
constexpr RptStyles kBoldTab{RptStyle::Bold, RptStyle::LeadingTab};
constexpr RptStyles kTabEnd{RptStyle::LeadingTab, RptStyle::LineEnd};

// Goes through the root, so any model under the same root gives the same set. Null when the root
// has none, which callers must test before use.
const ExaAttributeSet* SetOf(const MdlModel& model) {
    return PdmRoot(model).attributes.get();
}

// The page break that the report asks for, the variables of the section, its entry in the contents and its bands.
bool Heading(RptDocument& document, std::string_view title, const ExaReportBands& bands) {
    // Comes first, so that a failed page break leaves the variables, the contents and the bands as
    // they were.
    if (!RptNewPageIf(document, document.settings.pageBreak)) return false;
    VarSet("RPTTYPE", title);
    // Emptied because the contents entry below names it too, and a value set earlier could
    // otherwise show there.
    VarSet("RPTITEM", "");
    RptAddTocEntry(document, "%RPTTYPE% %RPTITEM%", 1);
    RptSetPageHeader(document, bands.header);
    RptSetPageFooter(document, bands.footer);
    return true;
}

// Leaves the paragraph open: the caller owns the block, writes the lines and must call
// RptCloseParagraph.
bool OpenCard(RptDocument& document, RptBlock& block) {
    RptInitParagraph(document, block);
    // A definition's first line uses all four stops: "Attribute name" at 4 cells, the colon at 20,
    // the name at 22 and "Type" at 50. The later lines use the first three.
    RptSetTabs(block, {{4 * kCell}, {20 * kCell}, {22 * kCell}, {50 * kCell}});
    RptSetBlockFrame(document, block, kRptFrameAll);
    return RptOpenParagraph(document, block);
}

// Defaults and values are printed as they stand; a label may use the report's variables.
bool WriteDefinition(RptDocument& document, const ExaAttribute& definition) {
    // The order of the chain is the order on paper. The last write ends its line, so a caller can
    // go straight on with a tabbed one.
    return RptEndLine(document) && RptWriteText(document, "Attribute name", kBoldTab) &&
           RptWriteText(document, ":", kTab) && RptWriteText(document, definition.name, kTab) &&
           RptWriteText(document, "Type", kBoldTab) && RptWriteText(document, " : ") &&
           RptWriteText(document, definition.type, RptStyle::LineEnd) && RptWriteText(document, "Label", kBoldTab) &&
           RptWriteText(document, ":", kTab) &&
           RptWriteText(document, definition.label, kTabEnd | RptStyle::Template, kMaxValueLength) &&
           RptWriteText(document, "Default value", kBoldTab) && RptWriteText(document, ":", kTab) &&
           RptWriteText(document, definition.defaultValue, kTabEnd, kMaxValueLength);
}

// The pointers lead into the set, so they hold only while its definitions stay unchanged. An empty
// result is how callers tell that a type needs no card.
std::vector<const ExaAttribute*> DefinitionsOf(const ExaAttributeSet& set, int32_t objectType) {
    std::vector<const ExaAttribute*> definitions;
    for (const ExaAttribute& definition : ExaLive(set.definitions)) {
        if (definition.objectType == objectType) definitions.push_back(&definition);
    }
    return definitions;
}

// The title waits for the first value that has an object. A definition without such a value prints
// nothing here and still counts as success.
bool WriteObjectsList(RptDocument& document, const ExaObjectType& type, const ExaAttribute& definition) {
    bool listed = false;
    for (const ExaValue& value : ExaLive(definition.values.All())) {
        const ObjHeader* object = value.object.Get();
        // Skipped before the title is considered: if only the second of three values lacks an
        // object, the title precedes the first and two objects are listed.
        if (!object) continue;
        if (!listed && !(RptWriteText(document, "Objects list", kBoldTab) && RptWriteText(document, ":", kTabEnd)))
            return false;
        listed = true;
        if (!RptWriteText(document, kObjectIndent, kTab) ||
            !RptWriteText(document, ExaObjectLabel(type, *object, false), RptStyle::LineEnd))
            return false;
    }
    return true;
}

ExaCard WriteDefsCard(RptDocument& document, const ExaAttributeSet& set, const ExaObjectType& type, bool withHeading,
                      const ExaReportBands& bands) {
    const std::vector<const ExaAttribute*> definitions = DefinitionsOf(set, type.code);
    // Tested before anything is written, so that a type without definitions does not use up the
    // section's heading.
    if (definitions.empty()) return ExaCard::Nothing;
    if (withHeading && !Heading(document, "Extended attributes card", bands)) return ExaCard::Failed;
    RptBlock block;
    bool written = OpenCard(document, block) && RptWriteText(document, "Extended attributes of object type", kBold) &&
                   RptWriteText(document, " : ") && RptWriteText(document, type.name, RptStyle::LineEnd);
    for (const ExaAttribute* definition : definitions) {
        // After a failure the loop runs on, but the && keeps it from writing more.
        written = written && WriteDefinition(document, *definition) && WriteObjectsList(document, type, *definition);
    }
    written = written && RptCloseParagraph(document) && RptSkipLines(document, 1);
    return written ? ExaCard::Written : ExaCard::Failed;
}

// Walks cards, with the heading before the first that is written.
template <typename Cards, typename Write>
bool WriteCards(const Cards& cards, Write write) {
    bool headed = false;
    for (const auto& card : cards) {
        // Asks for the heading until a card reports Written. Results of Nothing, Written, Written
        // mean calls with true, true, false.
        const ExaCard result = write(card, !headed);
        if (result == ExaCard::Failed) return false;
        headed = headed || result == ExaCard::Written;
    }
    return true;
}

}  // namespace

bool ExaWriteReportSections(RptDocument& document, const MdlModel& model, const ExaReportBands& bands,
                            const ExaReportChoice& choice) {
    if (!SetOf(model)) return true;
    // A section that was not chosen counts as written; a failed one keeps the later ones from
    // starting.
    return (!choice.constants || ExaWriteReportConstants(document, model, bands)) &&
           (!choice.definitions || ExaWriteReportDefsCards(document, model, bands)) &&
           (!choice.values || ExaWriteReportValuesCards(document, model, bands));
}

bool ExaWriteReportConstants(RptDocument& document, const MdlModel& model, const ExaReportBands& bands) {
    const ExaAttributeSet* set = SetOf(model);
    if (!set) return true;
    // Unlike the card sections, this one gets its heading and table even when the set has no
    // constants to list.
    if (!Heading(document, "Constants list", bands) || !RptSkipLines(document, 1)) return false;
    RptBlock block;
    RptInitTable(document, block);
    RptAddColumn(block, "Constant name", 30, 30 * kCell);
    RptAddColumn(block, "Type", 20, 20 * kCell);
    RptAddColumn(block, "Value", 80, 40 * kCell);
    if (!RptSpreadColumns(document, block, 0, 3) || !RptOpenTable(document, block)) return false;
    for (const ExaConstant& constant : ExaLive(set->constants)) {
        // One text for each column, in the order in which the columns were added.
        if (!RptAddRow(document, {constant.name.view(), constant.type.view(), constant.value.view()})) return false;
    }
    if (!RptCloseTable(document)) return false;
    return document.settings.pageBreak ? RptFlushPage(document) : RptSkipLines(document, 1);
}

bool ExaWriteReportDefsCards(RptDocument& document, const MdlModel& model, const ExaReportBands& bands) {
    const ExaAttributeSet* set = SetOf(model);
    if (!set) return true;
    return WriteCards(set->objectTypes, [&](const ExaObjectType& type, bool withHeading) {
        return WriteDefsCard(document, *set, type, withHeading, bands);
    });
}

bool ExaWriteReportValuesCards(RptDocument& document, const MdlModel& model, const ExaReportBands& bands) {
    const ExaAttributeSet* set = SetOf(model);
    if (!set) return true;
    const MdlModel& root = MdlGetRoot(model);
    std::vector<const ObjHeader*> objects;
    for (const ExaObjectType& type : set->objectTypes) {
        // Such a type could only yield empty cards, so its objects need not be walked.
        if (DefinitionsOf(*set, type.code).empty()) continue;
        if (type.modelLevel) {
            // A type at model level stands for the root itself and so adds one object, not a list.
            objects.push_back(&root);
            continue;
        }
        // The addresses are used after this loop, so the list must yield the model's own objects,
        // not copies.
        for (const ObjHeader& object : MdlListOfClass(root, type.code)) objects.push_back(&object);
    }
    return WriteCards(objects, [&](const ObjHeader* object, bool withHeading) {
        return ExaWriteReportValuesCard(document, *object, withHeading, bands);
    });
}

// Finds the set and the type from the object alone, so it also works for a single object outside
// the walk above. Gives Nothing, with no output, when the set, the type or every value is missing.
ExaCard ExaWriteReportValuesCard(RptDocument& document, const ObjHeader& object, bool withHeading,
                                 const ExaReportBands& bands) {
    const ExaAttributeSet* set = PdmRoot(object).attributes.get();
    const ExaObjectType* type = set ? ExaFindObjectType(*set, object.Class().id) : nullptr;
    if (!type) return ExaCard::Nothing;
    std::vector<std::pair<const ExaAttribute*, const ExaValue*>> values;
    for (const ExaAttribute* definition : DefinitionsOf(*set, type->code)) {
        // Attributes without a value for this object are left out: three definitions with one
        // value between them make a card with one entry.
        if (const ExaValue* value = definition->values.Find(object)) values.emplace_back(definition, value);
    }
    if (values.empty()) return ExaCard::Nothing;
    if (withHeading && !Heading(document, "Extended attributes values card", bands)) return ExaCard::Failed;
    RptBlock block;
    bool written = RptSkipLines(document, 1) && OpenCard(document, block) &&
                   RptWriteText(document, "Extended attributes values of object", kBold) &&
                   RptWriteText(document, " : ") && RptWriteText(document, type->name) &&
                   RptWriteText(document, StrCat("  ", ExaObjectLabel(*type, object, false)), RptStyle::LineEnd);
    for (const auto& [definition, value] : values) {
        written = written && WriteDefinition(document, *definition) && RptWriteText(document, "Value", kBoldTab) &&
                  RptWriteText(document, ":", kTab) && RptWriteText(document, value->text, kTabEnd, kMaxValueLength);
    }
    written = written && RptCloseParagraph(document) && RptSkipLines(document, 1);
    return written ? ExaCard::Written : ExaCard::Failed;
}

}  // namespace qv
