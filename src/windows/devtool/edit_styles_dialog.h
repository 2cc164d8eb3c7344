// The edition's dialog of the development tool's edit styles, which the physical model's command and the column and
// domain attribute dialogs open.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qv {

class ObjHeader;
class PdmEditorState;
class PdmModel;

// The kind chooses the first page (0: the first). A new style of a kind with a code table starts with the source's
// list of values. Without an editor the catalog runs are grey. True after OK.
bool KfOpenEditStylesDialog(HWND owner, PdmModel& model, int32_t initialKind, const ObjHeader* source,
                            PdmEditorState* editor);

}  // namespace qv
