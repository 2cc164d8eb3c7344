// The small dialogs that all editors share: a confirmation for runs over many objects, the lists from which objects are
// picked, and the naming rules.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/core/model.h"
#include "engine/core/system_texts.h"
#include "engine/core/table.h"

namespace qv {

namespace text {
inline constexpr Text kListOfObjects{26008, " List of %@PLURAL% "};
inline constexpr Text kListOfLinks{26009, " List of %@PLURAL% %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
inline constexpr Text kListOfSubModels{26014, "List of Sub-Models"};
}  // namespace text

enum class DlgVerdict { Yes, YesToAll, No, NoToAll, Cancel };

[[nodiscard]] DlgVerdict DlgAskYesAllNoAll(HWND owner, const Text& message,
                                           const Text& caption = text::kCaptionConfirmation);

struct DlgListOptions {
    std::optional<Text> title;
    bool multiple = false;
    std::optional<ObjList<>> objects;  // To be listed instead of the root model's.
    ObjList<> excluded;
    bool viewOnly = false;  // There is nothing to choose, so nothing to cancel.
};

// What the user chose, in the list's order; empty after Cancel. For a single choice, take First().
[[nodiscard]] ObjList<> DlgListObjects(HWND owner, const MdlModel& model, const ObjClassDesc& desc,
                                       const DlgListOptions& options = {});
// Here `options.objects` are listed together with the sub-models.
[[nodiscard]] ObjList<> DlgListSubModels(HWND owner, const MdlModel& model, const DlgListOptions& options = {});
// Several of the objects that no row of the table stands for.
[[nodiscard]] ObjList<> DlgPickObjectsNotInList(HWND owner, const MdlModel& model, const ObjClassDesc& desc,
                                                const TblTable& table, const Text& title = text::kListOfObjects);
// One of the links of the class that start at the object.
[[nodiscard]] ObjLink* DlgListObjectLinks(HWND owner, const ObjClassDesc& desc, const ObjHeader& object);

template <ObjConcreteClass T>
[[nodiscard]] T* DlgListObjectsSimple(HWND owner, const MdlModel& model) {
    return ObjCast<T>(DlgListObjects(owner, model, T::kClass).First());
}

// Two lists with Add and Remove. The new choice after OK, else the old one.
[[nodiscard]] ObjList<> DlgSelectObjects(HWND owner, const MdlModel& model, const ObjClassDesc& desc,
                                         const ObjList<>& chosen);

// True when the rules were stored and saved.
bool DlgEditNamingRules(HWND owner);

}  // namespace qv
