// The sections of the physical model report, each of which the report writes when its switch is on. Domains,
// columns, indexes, views, triggers, procedures, tablespaces and storages are the whole model's; tables and
// references follow the reported model, which may be a sub-model.
#pragma once

#include "engine/report/model_sections.h"

namespace qv {

bool RptWritePdmDomainList(RptReport& report);
bool RptWritePdmDomainCards(RptReport& report);
bool RptWritePdmColumnList(RptReport& report);
bool RptWritePdmColumnCards(RptReport& report);
bool RptWritePdmTableList(RptReport& report);
bool RptWritePdmTableCards(RptReport& report);
bool RptWritePdmIndexList(RptReport& report);
bool RptWritePdmReferenceCards(RptReport& report);
bool RptWritePdmViewList(RptReport& report);
bool RptWritePdmViewCards(RptReport& report);
bool RptWritePdmTriggerList(RptReport& report);
bool RptWritePdmTriggerCards(RptReport& report);
bool RptWritePdmProcedureList(RptReport& report);
bool RptWritePdmProcedureCards(RptReport& report);
bool RptWritePdmTablespaceCards(RptReport& report);
bool RptWritePdmStorageCards(RptReport& report);

}  // namespace qv
