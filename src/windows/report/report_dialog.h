// The report dialogs of the two kinds of model (one class for both): the report type, the scope, the sections and
// the cards with their options, and the way out to the printer or to a file.
#pragma once

#include <windows.h>

#include "engine/core/model.h"
#include "engine/report/report_kinds.h"
#include "engine/report/report_types.h"

namespace qv {

enum class RptReportEnd { None, Print, Edit };

// Over the window's model, whose kind is installed with its report types. Print and Edit leave the dialog's choices
// in the kind's settings and the output's in the engine's.
RptReportEnd RptRunReportDialog(HWND owner, RptModelReport& report, RptTypeList& types, MdlModel& model);

// The current report type keeps the settings in memory and becomes the default; nothing without a current type.
void RptSaveCurrentType(RptModelReport& report, RptTypeList& types);

}  // namespace qv
