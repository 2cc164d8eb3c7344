// Pieces that the model reports share: the table of contents, the check-parameters block, descriptions and
// annotations, and the diagram as pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/model.h"
#include "engine/modelkit/value_spec.h"
#include "engine/report/engine.h"

namespace qv {

class GedDocument;
class GrpGraph;

// ---- Table of contents. Writers add an entry of level 1 to 4 as each section begins; RptWriteToc lists them with
// the pages on which they began.

void RptAddTocEntry(RptDocument& document, std::string_view titleTemplate, int32_t level);
std::string RptRomanNumeral(int32_t number);  // "XIV. "; nothing for 0.
bool RptWriteToc(RptDocument& document);

// ---- Object blocks. Object and user texts are written as they stand.

struct RptValueLabel {
    std::string value;
    std::string label;
};
// A line of a list of values: the value before the first tab, and the label after it, both trimmed.
RptValueLabel RptSplitValueLabel(std::string_view line);

// Nothing when there is nothing to say. The object, when given, is named under the title.
bool RptWriteCheckParams(RptDocument& document, const CheckParameters& checks, const ObjHeader* object,
                         std::string_view domainText);
// Titled "Description of: " with the object's class, name and code when withTitle is set, else "Description:".
bool RptWriteDescription(RptDocument& document, const ObjHeader& object, std::string_view text, bool blankBefore,
                         bool blankAfter, bool withTitle);
bool RptWriteAnnotation(RptDocument& document, const ObjHeader& object, std::string_view text, bool blankBefore,
                        bool blankAfter, bool withTitle);
// The annotation of every object of the class in the model, in the report type's order.
template <ObjConcreteClass T>
bool RptWriteClassAnnotations(RptDocument& document, const MdlModel& model) {
    const ObjSortKey key = document.settings.sortByName ? ObjSortKey::Name : ObjSortKey::Code;
    for (const T& object : MdlListObjectsSorted<T>(model, key)) {
        if (object.annotation.empty()) continue;
        if (!RptWriteAnnotation(document, object, object.annotation, true, false, true)) return false;
    }
    return true;
}

// ---- Graphics

// A picture that fills the rest of the page; the page ends after it.
bool RptWritePicture(RptDocument& document, WmfPicture picture);
// The diagram as one picture, or one picture for each printed page of it. Plain text has no pictures.
bool RptWriteGraphics(RptDocument& document, const GedDocument& diagram, std::string_view headerText,
                      std::string_view footerText);
// A graph drawn with the view and printed pages of a document, such as a sub-model's graph without a window.
bool RptWriteGraphics(RptDocument& document, const GedDocument& diagram, const GrpGraph& graph,
                      std::string_view headerText, std::string_view footerText);

}  // namespace qv
