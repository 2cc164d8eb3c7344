// The model reports of 500 and 5,000 tables with 20 columns, a key, a reference and a symbol each, with every section
// and card option on but the graphics, written as Text (ASCII) and as WORD for WINDOWS (RTF); and the conceptual report
// of as many entities. A PostScript printer is the default printer, so that RTF is measured by its fonts, as the
// program measures it wherever a printer is installed.
#include <cstdio>

#include "bench/support/bench.h"
#include "engine/diagram/drawing/page.h"
#include "engine/pdm/placement.h"
#include "support/cdm_builder.h"
#include "support/full_report.h"
#include "support/pdm_document.h"
#include "windows/gdi/printer.h"
#include "windows/probe/file_printer.h"
#include "windows/report/printing.h"

namespace qv {
namespace {

RptSettings Output(RptOutputKind kind, std::string_view path) {
    RptSettings settings;
    settings.kind = kind;
    settings.destination = RptDestination::File;
    settings.outputPath = path;
    RptResetPageLayout(settings);
    return settings;
}

void RunPhysical(Bench& bench, int size) {
    PdmDesk desk;
    desk.UseSqlite();
    PdmModel& model = PdmNamed(desk.document.Root(), "LARGE");
    PdmFillLargeModel(model, size);
    PdmPlaceMissingSymbols(desk.document);
    RptModelSettings report = RptFullReport(RptModelKind::Physical);
    bench.Time("physical, text", [&] {
        bench.Check(RptWritePdmReport(Output(RptOutputKind::Text, "BENCH.TXT"), report, model), "the text report");
    });
    bench.Time("physical, rtf", [&] {
        bench.Check(RptWritePdmReport(Output(RptOutputKind::Word, "BENCH.RTF"), report, model), "the RTF report");
    });
}

void RunConceptual(Bench& bench, int size) {
    CdmBuilder build;
    build.Chain(size, 20);
    RptModelSettings report = RptFullReport(RptModelKind::Conceptual);
    bench.Time("conceptual, text", [&] {
        bench.Check(RptWriteCdmReport(Output(RptOutputKind::Text, "BENCH.TXT"), report, build.Model()),
                    "the conceptual report");
    });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    constexpr std::string_view kPrinter = "Bench on paper";
    bench.Check(qv::InstallFilePrinter(std::string(kPrinter), "bench.ps", "bench.ppd").empty(), "the printer");
    qv::PrnInitSettings();
    bench.Check(!qv::PrnIsMissing() && qv::RptStartPrinting(), "the printer's measures");
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::RunPhysical(bench, size); });
    // The physical report's own limit; the conceptual report's larger model then raises the process's peak.
    std::printf("peak memory of the physical report %d MB\n", qv::BenchPeakMemoryMb());
    bench.Run("entities", {500, 5'000}, [&](int size) { qv::RunConceptual(bench, size); });
    qv::RemoveFilePrinter(std::string(kPrinter));
    return bench.Finish();
}
