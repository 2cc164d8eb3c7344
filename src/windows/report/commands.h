// "Edit Report" in both model editors: the window's report kind is installed with its report types and the objects
// chosen for its cards, the report dialog runs, the report is written, and the choices go back to the model's window.
#pragma once

#include <windows.h>

#include "engine/core/model.h"

namespace qv {

class CdmEditorState;
class PdmEditorState;

// Once, at start-up.
[[nodiscard]] bool RptRegisterCommands();

// The choices of the root model's window become the kind's, and the kind's default report type is loaded.
void CdmRptInstallKind(CdmEditorState& editor);
void PdmRptInstallKind(PdmEditorState& editor);
// The objects chosen for the cards go back to the root model's window, which keeps them between reports.
void CdmRptStoreSelections(CdmEditorState& editor);
void PdmRptStoreSelections(PdmEditorState& editor);

// The report dialog over the window's model, then the report to the printer or to the file chosen. True when the
// report was made.
bool RptRunCdmReport(HWND owner, MdlModel& model);
bool RptRunPdmReport(HWND owner, MdlModel& model);

}  // namespace qv
