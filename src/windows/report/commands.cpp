#include "windows/report/commands.h"

#include <optional>
#include <utility>

#include "engine/report/model_reports.h"
#include "windows/cdm/editor.h"
#include "windows/pdm/editor.h"
#include "windows/report/output_dialogs.h"
#include "windows/report/report_dialog.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

// The objects chosen for the cards of a model's reports, kept by the root model's window between reports.
struct SelectionsPart : ModelWindowPart {
    RptCardSelections selections;
};

// The kind of the report being edited, with its report types.
struct InstalledKind {
    RptModelReport report;
    RptTypeList types;
};
std::optional<InstalledKind> installed;

void InstallKind(const ModelWindow& window, RptModelSettings& settings) {
    RptSettings& engine = RptGetSettings();
    installed.emplace(InstalledKind{RptModelReport(settings, engine), {}});
    installed->types = RptReadTypeList(installed->report);
    RptLoadCurrentType(installed->types, engine, installed->report);
    RptGiveEngineSettings(settings, engine);
    settings.selections = std::exchange(window.PartOf<SelectionsPart>().selections, {});
}

void StoreSelections(const ModelWindow& window, RptModelSettings& settings) {
    RptTakeEngineSettings(settings, RptGetSettings());
    window.PartOf<SelectionsPart>().selections = std::exchange(settings.selections, {});
}

using ReportWriter = bool (*)(const RptSettings&, RptModelSettings&, MdlModel&);

bool RunReport(HWND owner, MdlModel& model, RptModelSettings& settings, ReportWriter write) {
    if (!installed || &installed->report.Settings() != &settings) return false;
    const RptReportEnd end = RptRunReportDialog(owner, installed->report, installed->types, model);
    if (end == RptReportEnd::None) return false;
    RptSaveCurrentType(installed->report, installed->types);
    RptSettings& engine = RptGetSettings();
    engine.destination = end == RptReportEnd::Print ? RptDestination::Printer : RptDestination::File;
    if (end == RptReportEnd::Edit && !RptChooseOutputFile(owner)) return false;
    const WaitCursor wait;
    return write(engine, settings, model);
}

void EditCdmReport(CdmEditorState& editor) {
    CdmRptInstallKind(editor);
    RptRunCdmReport(editor.Window(), editor.Document().model);
    CdmRptStoreSelections(editor);
}

void EditPdmReport(PdmEditorState& editor) {
    PdmRptInstallKind(editor);
    RptRunPdmReport(editor.Window(), editor.Document().model);
    PdmRptStoreSelections(editor);
}

constexpr Command<CdmEditorState> kCdmCommands[] = {{IDM_EDIT_REPORT, CdmAfterUndoCleared<EditCdmReport>}};
constexpr Command<PdmEditorState> kPdmCommands[] = {{IDM_EDIT_REPORT, PdmAfterUndoCleared<EditPdmReport>}};

}  // namespace

bool RptRegisterCommands() {
    CdmAddCommands(kCdmCommands);
    PdmAddCommands(kPdmCommands);
    return true;
}

void CdmRptInstallKind(CdmEditorState& editor) {
    InstallKind(editor, RptGetCdmSettings());
}

void PdmRptInstallKind(PdmEditorState& editor) {
    InstallKind(editor, RptGetPdmSettings());
}

void CdmRptStoreSelections(CdmEditorState& editor) {
    StoreSelections(editor, RptGetCdmSettings());
}

void PdmRptStoreSelections(PdmEditorState& editor) {
    StoreSelections(editor, RptGetPdmSettings());
}

bool RptRunCdmReport(HWND owner, MdlModel& model) {
    return RunReport(owner, model, RptGetCdmSettings(), RptWriteCdmReport);
}

bool RptRunPdmReport(HWND owner, MdlModel& model) {
    return RunReport(owner, model, RptGetPdmSettings(), RptWritePdmReport);
}

}  // namespace qv
