// Report output for 500 and 5,000 tables with 20 columns each: a card and a column list for every table on a page of
// its own, and the table of contents, written as Text (ASCII) and as WORD for WINDOWS (RTF).
#include "bench/support/bench.h"
#include "engine/core/variables.h"
#include "engine/pdm/objects.h"
#include "engine/report/building_blocks.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

bool WriteTableCard(RptDocument& document, const PdmTable& table) {
    if (!RptNewPageIf(document, true)) return false;
    VarSet("RPTTYPE", "Table Card");
    VarSet("RPTITEM", table.Name().view());
    RptAddTocEntry(document, "%RPTTYPE% %RPTITEM%", 2);
    RptSetPageHeader(document, "Physical Data Model\\t\\t%RPTTYPE%\\l%MODLNAME%\\t\\t%RPTITEM%");
    RptSetPageFooter(document, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%");
    RptBlock card;
    RptInitParagraph(document, card);
    RptSetTabs(card, {{576, RptTabKind::Left}, {3456, RptTabKind::Left}, {3744, RptTabKind::Left}});
    RptSetBlockFrame(document, card, kRptFrameAll);
    if (!RptOpenParagraph(document, card)) return false;
    for (const auto& [label, value] : {std::pair{"Name", table.Name().view()}, {"Code", table.Code().view()}}) {
        if (!RptWriteText(document, label, {RptStyle::Bold, RptStyle::LeadingTab}) ||
            !RptWriteText(document, ":", RptStyle::LeadingTab) ||
            !RptWriteText(document, value, {RptStyle::LeadingTab, RptStyle::LineEnd})) {
            return false;
        }
    }
    if (!RptCloseParagraph(document) || !RptSkipLines(document, 1)) return false;
    RptBlock list;
    RptInitTable(document, list);
    RptAddColumn(list, "Name", 30, 30 * kRptTextCharWidth);
    RptAddColumn(list, "Code", 30, 30 * kRptTextCharWidth);
    RptAddColumn(list, "Type", 20, 12 * kRptTextCharWidth);
    RptAddColumn(list, "M", 1, kRptTextCharWidth);
    if (!RptSpreadColumns(document, list, 0, 2) || !RptOpenTable(document, list)) return false;
    for (const PdmColumn& column : table.Columns()) {
        if (!RptAddRow(document, {column.Name().view(), column.Code().view(), column.dataType.view(),
                                  column.mandatory ? "Y" : "N"})) {
            return false;
        }
    }
    return RptCloseTable(document);
}

bool WriteReport(const PdmModel& model, RptOutputKind kind, std::string_view path) {
    RptSettings settings;
    settings.kind = kind;
    settings.destination = RptDestination::File;
    settings.outputPath = path;
    RptResetPageLayout(settings);
    RptDocument document(settings);
    if (!RptBeginDocument(document, "Bench")) return false;
    for (const PdmTable& table : MdlListObjectsSorted<PdmTable>(model, ObjSortKey::Name)) {
        if (!WriteTableCard(document, table)) break;
    }
    return RptWriteToc(document) && RptEndDocument(document);
}

void Run(Bench& bench, int size) {
    const PdmBuilder db;
    PdmModel& model = PdmNamed(db.Model(), "LARGE");
    PdmFillLargeModel(model, size);
    bench.Time("text", [&] { bench.Check(WriteReport(model, RptOutputKind::Text, "BENCH.TXT"), "the text report"); });
    bench.Time("rtf", [&] { bench.Check(WriteReport(model, RptOutputKind::Word, "BENCH.RTF"), "the RTF report"); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
