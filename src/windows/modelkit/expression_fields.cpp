#include "windows/modelkit/expression_fields.h"

#include "engine/pdm/attributes.h"
#include "engine/pdm/model.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace {

SqlTextEditor sqlTextEditor = nullptr;
AttributeValuesEditor attributeValuesEditor = nullptr;

}  // namespace

bool KitIsPhysical(const ObjHeader& object) {
    return object.Class().family == kPdmFamily;
}

void KitSetSqlTextEditor(SqlTextEditor editor) {
    sqlTextEditor = editor;
}

void KitSetAttributeValuesEditor(AttributeValuesEditor editor) {
    attributeValuesEditor = editor;
}

bool KitCanEditAttributeValues(const ObjHeader& object) {
    return attributeValuesEditor && KitIsPhysical(object) && PdmRoot(object).attributes;
}

void KitEditAttributeValues(HWND owner, ObjHeader& object) {
    if (!KitCanEditAttributeValues(object) || !attributeValuesEditor(owner, object)) return;
    if (const auto* domain = ObjCast<PdmDomain>(&object)) ExaPropagateDomainValues(*domain, true);
}

ZoomTarget::ZoomTarget(Dialog& dialog, int button, std::initializer_list<int> fields) {
    for (const int id : fields) {
        dialog.OnNotify(id, EN_SETFOCUS, [this, id] { field_ = id; });
        dialog.OnNotify(id, EN_KILLFOCUS, [this, &dialog, button] {
            if (GetFocus() != dialog.Item(button).Window()) field_ = 0;
        });
    }
}

bool KitCanEditExpression(const ObjHeader& object) {
    return KitIsPhysical(object) ? sqlTextEditor != nullptr : ObjHasTextEditor();
}

void KitEditExpression(HWND owner, const ObjHeader& object, const Text& caption, std::string_view title,
                       MemBlock& expression) {
    if (!KitIsPhysical(object)) {
        ObjEditText(owner, caption, expression);
    } else if (sqlTextEditor) {
        sqlTextEditor(owner, object.Model(), title, expression);
    }
}

void KitApplyExpressionFont(const Dialog& dialog, const ObjHeader& object, std::initializer_list<int> fields) {
    if (!KitIsPhysical(object)) return;
    for (const int id : fields) TseApplyScriptFont(dialog.Window(), id);
}

}  // namespace qv
