// The sections of the physical model report on extended attributes: the list of constants, a card for each object type
// with its attributes and the objects that hold values, and a card for each object with its values. Each gives false
// as soon as the output failed or was cancelled, so that the report stops there; a section with nothing to write is no
// failure.
#pragma once

#include <string_view>

#include "engine/core/model.h"
#include "engine/report/engine.h"

namespace qv {

// The page bands of the sections.
struct ExaReportBands {
    std::string_view header;
    std::string_view footer;
};

struct ExaReportChoice {
    bool constants = false;    // PdmListCnst
    bool definitions = false;  // PdmCardExta
    bool values = false;       // PdmCardExtv
};

bool ExaWriteReportSections(RptDocument& document, const MdlModel& model, const ExaReportBands& bands,
                            const ExaReportChoice& choice);
bool ExaWriteReportConstants(RptDocument& document, const MdlModel& model, const ExaReportBands& bands);
bool ExaWriteReportDefsCards(RptDocument& document, const MdlModel& model, const ExaReportBands& bands);
bool ExaWriteReportValuesCards(RptDocument& document, const MdlModel& model, const ExaReportBands& bands);

enum class ExaCard { Failed, Nothing, Written };

// The card of an object's values; the object cards of the report call it without a heading.
ExaCard ExaWriteReportValuesCard(RptDocument& document, const ObjHeader& object, bool withHeading,
                                 const ExaReportBands& bands);

}  // namespace qv
