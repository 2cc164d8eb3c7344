// The List of Sub-Models: all sub-models of a model in one grid.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/core/model.h"
#include "windows/shell/list_binding.h"

namespace qv {

// What the list needs of the editor whose sub-models it shows.
struct SubListOps {
    std::function<MdlModel&()> create;       // A new sub-model of the root, with its diagram.
    std::function<void(MdlModel&)> destroy;  // Closes its window and deletes it.
    std::function<void(MdlModel&)> open;
};

// `model` is the calling window's. When the user deletes that very sub-model, it goes after the dialog has closed.
bool SubEditSubModels(HWND owner, MdlModel& model, const SubListOps& ops);

// The row editor for a list box of sub-models with a field for each value. The table's first two columns are the name
// and the code. These report what is wrong, and then give false.
[[nodiscard]] bool SubListCheckFields(LbxBinding& list, bool forNewRow);
[[nodiscard]] bool SubListNewFromFields(LbxBinding& list, const SubListOps& ops);
[[nodiscard]] bool SubListUpdateFromFields(LbxBinding& list);

}  // namespace qv
