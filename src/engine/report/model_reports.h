// The conceptual and the physical model report, once the report dialog has chosen its sections and the output dialogs
// its kind and destination. Each writes one document about the root model, or about the sub-model that the settings
// name, and tells the user whether a file was made. True when the document was made.
#pragma once

#include "engine/core/model.h"
#include "engine/report/engine.h"
#include "engine/report/report_kinds.h"

namespace qv {

bool RptWriteCdmReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel);
bool RptWritePdmReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel);

}  // namespace qv
