/*
 * Copies a table's or view's label, code and name, or a reference's code and name, into text
 * variables named after the class, and finds the id of one of those three classes from its name.
 */
#include "engine/appgen/object_variables.h"

#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {

bool AgnSetObjectVariables(const ObjHeader& object) {
    if (const auto* table = ObjCast<PdmTable>(&object)) {
        VarSet(text::kAgnTableLabel.wording, table->label);
        VarSet(text::kAgnTableCode.wording, table->Code());
        VarSet(text::kAgnTableName.wording, table->Name());
    } else if (const auto* view = ObjCast<PdmView>(&object)) {
        VarSet(text::kAgnViewLabel.wording, view->label);
        VarSet(text::kAgnViewCode.wording, view->Code());
        VarSet(text::kAgnViewName.wording, view->Name());
    } else if (ObjCast<PdmReference>(&object)) {
        // The variables of the other two classes are left as they were.
        VarSet(text::kAgnReferenceCode.wording, object.Code());
        VarSet(text::kAgnReferenceName.wording, object.Name());
    } else {
        return false;
    }
    return true;
}

ClassId AgnClassOfName(std::string_view className) {
    // 0 means that nothing matched, so none of these classes may have it as its id.
    for (const ObjClassDesc* described : {&PdmTable::kClass, &PdmReference::kClass, &PdmView::kClass}) {
        if (StrEqualNoCase(described->name.wording, className)) return described->id;
    }
    return 0;
}

}  // namespace qv
