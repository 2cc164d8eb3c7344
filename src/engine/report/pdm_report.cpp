// The physical model report: the order of its sections, its model card and its list of annotations.
#include "engine/pdm/model.h"
#include "engine/report/building_blocks.h"
#include "engine/report/model_reports.h"
#include "engine/report/pdm_sections.h"

namespace qv {
namespace {

// Defines the physical model report as a table of switches and writers, which RptWritePdmReport
// hands to the shared driver together with the settings. The driver goes through the rows in order
// and stops at the first writer that returns false. The writers defined here cover the model card
// with its scripts, the annotations and the extended attributes; the others come from the section
// files and templates. An empty script counts as written, so the chain of writers goes on.
bool WriteScript(RptReport& report, std::string_view title, std::string_view script) {
    RptDocument& document = report.document;
    if (script.empty()) return true;
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetBlockFrame(document, block, kRptFrameAll);
    return RptSkipLines(document, 1) && RptOpenParagraph(document, block) &&
           RptWriteText(document, title, {RptStyle::Bold, RptStyle::LineEnd}) && RptEndLine(document) &&
           RptWriteText(document, script) && RptEndLine(document) && RptCloseParagraph(document);
}

// In a sub-model report the database name, the options and both scripts come from the root, while
// the extended attribute values are those of the sub-model. The cast is unchecked, so the reported
// model must be a physical one.
bool WriteModelCard(RptReport& report) {
    const auto& model = static_cast<const PdmModel&>(report.reported);
    const PdmModel& root = PdmRoot(model);
    return RptWriteModelCard(report, root.dbmsName.view(), root.options, [&] {
        return RptWriteObjectValues(report, model) && WriteScript(report, "Begin Script:", root.beginScript) &&
               WriteScript(report, "End Script:", root.endScript);
    });
}

// Annotations are grouped by class, tables before references before columns, and taken from the
// reported model.
bool WriteAnnotationList(RptReport& report) {
    if (!RptWriteHeading(report, "List of Annotations")) return false;
    RptDocument& document = report.document;
    const MdlModel& model = report.reported;
    if (!RptWriteClassAnnotations<PdmTable>(document, model) ||
        !RptWriteClassAnnotations<PdmReference>(document, model) ||
        !RptWriteClassAnnotations<PdmColumn>(document, model)) {
        return false;
    }
    // Without page breaks nothing is added after the last annotation. With them the page is put
    // out, which succeeds without output when it is already empty.
    return !report.PageBreak() || RptFlushPage(document);
}

// Of the whole model, also in a sub-model report.
bool WriteExtendedAttributes(RptReport& report) {
    const RptSections& sections = report.settings.sections;
    // The three switches are passed by position, so their order here must match the fields of the
    // receiving type.
    return ExaWriteReportSections(report.document, report.Root(), report.Bands(),
                                  {sections.constantList, sections.attributeCards, sections.valueCards});
}

using S = RptSections;
// The order of the rows is the order of the report. The contents stay last because the headings
// written by earlier sections supply their entries. A new section needs its switch and its writer
// in one row at the right place.
constexpr RptSectionRow kSections[] = {
    {RptSectionOn<&S::titlePage>, [](RptReport& report) { return RptWriteTitlePage(report, "Physical Data Model"); }},
    {RptSectionOn<&S::graphics>, RptWriteReportGraphics},
    {RptSectionOn<&S::modelCard>, WriteModelCard},
    {RptSectionOn<&S::ruleList>, RptWriteRuleList<PdmRule>},
    {RptSectionOn<&S::domainList>, RptWritePdmDomainList},
    {RptSectionOn<&S::columnList>, RptWritePdmColumnList},
    {RptSectionOn<&S::tableList>, RptWritePdmTableList},
    {RptSectionOn<&S::indexList>, RptWritePdmIndexList},
    {RptSectionOn<&S::viewList>, RptWritePdmViewList},
    {RptSectionOn<&S::triggerList>, RptWritePdmTriggerList},
    {RptSectionOn<&S::procedureList>, RptWritePdmProcedureList},
    {RptCardOn<RptCard::Rule>, RptWriteRuleCards<PdmRule>},
    {RptCardOn<RptCard::Domain>, RptWritePdmDomainCards},
    {RptCardOn<RptCard::Column>, RptWritePdmColumnCards},
    {RptCardOn<RptCard::Table>, RptWritePdmTableCards},
    {RptCardOn<RptCard::Reference>, RptWritePdmReferenceCards},
    {RptCardOn<RptCard::View>, RptWritePdmViewCards},
    {RptCardOn<RptCard::Trigger>, RptWritePdmTriggerCards},
    {RptCardOn<RptCard::Procedure>, RptWritePdmProcedureCards},
    {RptCardOn<RptCard::Tablespace>, RptWritePdmTablespaceCards},
    {RptCardOn<RptCard::Storage>, RptWritePdmStorageCards},
    {RptSectionOn<&S::extendedAttributes>, WriteExtendedAttributes},
    {RptSectionOn<&S::notes>, WriteAnnotationList},
    {RptSectionOn<&S::contents>, RptWriteContents},
};

}  // namespace

bool RptWritePdmReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel) {
    return RptWriteModelReport(output, settings, windowModel, kSections);
}

}  // namespace qv
