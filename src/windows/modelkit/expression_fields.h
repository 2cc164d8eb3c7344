// What the dialogs of rules and check parameters share about their long texts.
#pragma once

#include <initializer_list>

#include "windows/modelkit/kit_dialogs.h"
#include "windows/shell/dialog.h"

namespace qv {

// A Zoom button acts on the text field that had the focus before it.
class ZoomTarget {
public:
    ZoomTarget(Dialog& dialog, int button, std::initializer_list<int> fields);

    int Field() const { return field_; }  // 0 for none.

private:
    int field_ = 0;
};

// An expression of the object's model: in the text editor under the caption, or in the SQL editor under the title.
bool KitCanEditExpression(const ObjHeader& object);
void KitEditExpression(HWND owner, const ObjHeader& object, const Text& caption, std::string_view title,
                       MemBlock& expression);
// Physical models show their expressions in the script font, which the editors may have changed.
void KitApplyExpressionFont(const Dialog& dialog, const ObjHeader& object, std::initializer_list<int> fields);

}  // namespace qv
