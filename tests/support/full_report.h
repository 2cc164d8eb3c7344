// The model report that the benchmarks time and the tests pin: every section and card option on but the graphics,
// and every trigger, generated ones too. It does not need GoogleTest.
#pragma once

#include "engine/report/model_reports.h"

namespace qv {

inline RptModelSettings RptFullReport(RptModelKind kind) {
    RptModelSettings settings(kind);
    for (const RptFlagField& field : RptFlagFields(kind)) field.member.Of(settings) = true;
    settings.sections.graphics = false;
    if (kind == RptModelKind::Physical) settings.Card(RptCard::Trigger).userDefinedOnly = false;
    return settings;
}

}  // namespace qv
