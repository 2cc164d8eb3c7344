/*
 * Implements the shared confirmation and object lists as modal dialogs that live for one call.
 * Each function sets the name variables its caption needs, gathers the objects, runs a dialog
 * class and turns its outcome into a verdict or a list. The dialog classes wire their controls in
 * the constructor and touch the window only from OnInit on. Rows and lists refer to the model's
 * objects by pointer, so no object may be deleted while a dialog is open.
 */
#include "windows/shell/common_dialogs.h"

#include "engine/core/messages.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

// Only its five buttons end it; Escape does not.
class YesAllNoAllDialog : public Dialog {
public:
    YesAllNoAllDialog(const Text& message, const Text& caption)
        : Dialog(IDD_YES_ALL_NO_ALL), message_(ResLoadExpandedString(message)) {
        SetCaption(caption);
        Bind(IDC_CONFIRM_MESSAGE, message_);
        // The ids from IDC_CONFIRM_YES to IDC_CONFIRM_CANCEL must stay consecutive. Each handler
        // holds its own copy of the id, which becomes the result that DlgAskYesAllNoAll
        // translates.
        for (int id = IDC_CONFIRM_YES; id <= IDC_CONFIRM_CANCEL; ++id) OnClick(id, [this, id] { End(id); });
    }

private:
    void OnInit() override {
        // The system owns this shared icon, so nobody destroys it.
        Item(IDC_CONFIRM_ICON).Send(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)));
    }
    // False keeps the dialog open, so that IDOK and IDCANCEL, which Enter and Escape can send,
    // give no verdict.
    bool OnOk() override { return false; }
    bool OnCancel() override { return false; }

    std::string message_;
};

// Lists objects by name and code and returns those selected. Each row carries a pointer to its
// object, so a selection is known by object and survives sorting. Single and multiple choice use
// different templates and different ways to read the selection.
class PickObjectsDialog : public Dialog {
public:
    PickObjectsDialog(const ObjList<>& objects, const DlgListOptions& options, const Text& usualTitle)
        : Dialog(options.multiple ? IDD_PICK_OBJECTS : IDD_PICK_OBJECT, IDH_PICK_OBJECTS), multiple_(options.multiple) {
        SetCaption(options.title.value_or(usualTitle));
        if (options.viewOnly) ShowWhen({IDCANCEL}, [] { return false; });
        const ObjSet excluded(options.excluded);
        for (ObjHeader& object : objects) {
            if (!excluded.Contains(object)) AddRow(object);
        }
        BindRadio(byName_, {{IDC_SORT_BY_NAME, true}, {IDC_SORT_BY_CODE, false}});
        for (const int id : {IDC_SORT_BY_NAME, IDC_SORT_BY_CODE}) OnChange(id, [this] { Sort(); });
        // Posted rather than sent, so that the list box finishes with the double click before the
        // dialog closes.
        OnNotify(IDC_PICK_LIST, LBN_DBLCLK, [this] { Item(IDOK).PostNotify(BN_CLICKED); });
    }

    // The result is filled only by OnOk, hence it is empty after Cancel.
    ObjList<> Pick(HWND owner) {
        Run(owner);
        return chosen_;
    }

private:
    // Column indices; they must follow the order of the columns in list_.
    enum { kNumber, kName, kCode };
    static constexpr int kNumberWidth = 28;
    static constexpr int kTextWidth = 120;

    void AddRow(ObjHeader& object) {
        TblRecord& row = TblAppendRecord(list_.table);
        row.bound = &object;
        TblSetText(row, kName, object.Name());
        TblSetText(row, kCode, object.Code());
    }

    void OnInit() override {
        // Sorting comes before numbering, so that the numbers run from the top of the list as it
        // is shown.
        list_.table.sortColumn = byName_ ? kName : kCode;
        TblSort(list_.table);
        TblRenumber(list_.table);
        LbxBindTable(list_, Window(), IDC_PICK_LIST);
        LbxShowRow(list_, 0);
    }

    // What was selected stays selected, in its new place.
    void Sort() {
        // Taken before sorting, while the row indices still match the list. An object selected in
        // row 2 by name may land in row 5 by code; the set finds it there. LB_SETSEL works only in
        // multiple-selection list boxes, hence the test in the loop.
        const ObjSet selected(Selection());
        LbxSortByColumn(list_, byName_ ? kName : kCode);
        // The next dialog of this kind starts with this order, since byName_ is initialised from
        // it.
        DlgSetSortByName(byName_);
        for (int row = 0; multiple_ && row < TblRecordCount(list_.table); ++row) {
            if (selected.Contains(ObjectAt(row))) Item(IDC_PICK_LIST).Send(LB_SETSEL, TRUE, row);
        }
    }

    ObjHeader& ObjectAt(int row) const { return *list_.table.records[row]->Bound<ObjHeader>(); }

    // For a single choice, a list without a current row gives an empty result.
    ObjList<> Selection() const {
        ObjList<> objects;
        if (multiple_) {
            for (const int row : LbxGetSelItems(Window(), IDC_PICK_LIST)) objects.Append(ObjectAt(row));
        } else if (const ObjHeader* object = LbxGetCurrentObject(list_)) {
            objects.Append(*object);
        }
        return objects;
    }

    // Reads the selection while the list box still exists. OK with nothing selected also closes
    // the dialog, and the caller then gets the same empty list as after Cancel.
    bool OnOk() override {
        chosen_ = Selection();
        return true;
    }

    bool multiple_;
    bool byName_ = DlgGetSortByName();
    LbxBinding list_{{{.type = TblColumnType::RowNumber, .width = kNumberWidth},
                      {.length = kMaxNameLength, .width = kTextWidth},
                      {.length = kMaxNameLength, .width = kTextWidth}}};
    ObjList<> chosen_;
};

// Moves objects between an available and a selected list. Only chosen_ records the state: what
// either list box shows is derived from it and objects_, so every change ends in refilling both.
class SelectObjectsDialog : public Dialog {
public:
    SelectObjectsDialog(const ObjList<>& objects, const ObjList<>& chosen)
        : Dialog(IDD_SELECT_OBJECTS, IDH_SELECT_OBJECTS),
          objects_(ObjSortedPointers(objects, ObjSortKey::Code)),
          chosen_(chosen) {
        SetCaption(text::kListOfObjects);
        AddSide(IDC_SELECT_AVAILABLE, IDC_SELECT_ADD, IDC_SELECT_ADD_ALL);
        AddSide(IDC_SELECT_SELECTED, IDC_SELECT_REMOVE, IDC_SELECT_REMOVE_ALL);
    }

    // Works after the window is gone, because it reads chosen_ and not the list box. Objects of
    // the initial choice that are not among objects_ are never listed and do not appear in the
    // result.
    ObjList<> Chosen() const { return ObjListOfClass<ObjHeader>(ObjectsIn(IDC_SELECT_SELECTED)); }

private:
    // Wires one list and its two buttons. Neither side states a direction, because Move switches
    // an object to the other side. A new selection calls Refresh so that the buttons' conditions
    // are tested again.
    void AddSide(int list, int moveSome, int moveAll) {
        EnableWhen({moveSome}, [this, list] { return LbxGetSelCount(Window(), list) > 0; });
        EnableWhen({moveAll}, [this, list] { return LbxGetCount(Window(), list) > 0; });
        OnClick(moveSome, [this, list] { Move(SelectionIn(list)); });
        OnClick(moveAll, [this, list] { Move(ObjectsIn(list)); });
        OnNotify(list, LBN_DBLCLK, [this, list] { Move(SelectionIn(list)); });
        OnNotify(list, LBN_SELCHANGE, [this] { Refresh(); });
    }

    std::vector<ObjHeader*> ObjectsIn(int list) const {
        std::vector<ObjHeader*> objects;
        const auto belongs = [&](const ObjHeader* object) {
            return chosen_.Contains(*object) == (list == IDC_SELECT_SELECTED);
        };
        std::ranges::copy_if(objects_, std::back_inserter(objects), belongs);
        return objects;
    }

    // Row n of a list box is element n of ObjectsIn, as FillLists adds them in that order. This
    // breaks if the list box sorts its strings itself or if chosen_ changes without a refill.
    std::vector<ObjHeader*> SelectionIn(int list) const {
        const std::vector<ObjHeader*> listed = ObjectsIn(list);
        std::vector<ObjHeader*> objects;
        for (const int index : LbxGetSelItems(Window(), list)) objects.push_back(listed[index]);
        return objects;
    }

    void Move(const std::vector<ObjHeader*>& objects) {
        for (const ObjHeader* object : objects) {
            // Remove fails for an object that was not chosen, which is then added.
            if (!chosen_.Remove(*object)) chosen_.Add(*object);
        }
        FillLists();
    }

    // Keeps each list's scroll position, which the reset would lose. Drawing is off during the
    // refill to avoid flicker; turning it on again does not repaint, so the list is invalidated.
    void FillLists() {
        for (const int id : {IDC_SELECT_AVAILABLE, IDC_SELECT_SELECTED}) {
            const DlgItem list = Item(id);
            const LRESULT top = list.Send(LB_GETTOPINDEX);
            list.Send(WM_SETREDRAW, FALSE);
            list.Send(LB_RESETCONTENT);
            for (const ObjHeader* object : ObjectsIn(id)) LbxAddString(Window(), id, object->Code());
            list.Send(LB_SETTOPINDEX, top);
            list.Send(WM_SETREDRAW, TRUE);
            InvalidateRect(list.Window(), nullptr, TRUE);
        }
    }

    void OnInit() override { FillLists(); }

    std::vector<ObjHeader*> objects_;
    ObjSet chosen_;
};

void SetClassVariables(const ObjClassDesc& desc) {
    ClsSetClassVars(desc);
    ClsSetPluralVar(desc);
}

}  // namespace

DlgVerdict DlgAskYesAllNoAll(HWND owner, const Text& message, const Text& caption) {
    switch (YesAllNoAllDialog(message, caption).RunForButton(owner)) {
        case IDC_CONFIRM_YES: return DlgVerdict::Yes;
        case IDC_CONFIRM_YES_TO_ALL: return DlgVerdict::YesToAll;
        case IDC_CONFIRM_NO: return DlgVerdict::No;
        case IDC_CONFIRM_NO_TO_ALL: return DlgVerdict::NoToAll;
        // Covers the Cancel button and any result that is none of the other buttons.
        default: return DlgVerdict::Cancel;
    }
}

ObjList<> DlgListObjects(HWND owner, const MdlModel& model, const ObjClassDesc& desc, const DlgListOptions& options) {
    SetClassVariables(desc);
    // Without a list of its own the caller gets the objects of the whole model, even if `model` is
    // a sub-model.
    const ObjList<> objects = options.objects ? *options.objects : MdlListOfClass(MdlGetRoot(model), desc.id);
    return PickObjectsDialog(objects, options, text::kListOfObjects).Pick(owner);
}

ObjList<> DlgListSubModels(HWND owner, const MdlModel& model, const DlgListOptions& options) {
    ObjList<> objects = options.objects.value_or(ObjList<>());
    for (const MdlModel& subModel : MdlSubModels(model)) objects.Append(subModel);
    return PickObjectsDialog(objects, options, text::kListOfSubModels).Pick(owner);
}

ObjList<> DlgPickObjectsNotInList(HWND owner, const MdlModel& model, const ObjClassDesc& desc, const TblTable& table,
                                  const Text& title) {
    return DlgListObjects(owner, model, desc, {.title = title, .multiple = true, .excluded = LbxRowObjects(table)});
}

ObjLink* DlgListObjectLinks(HWND owner, const ObjClassDesc& desc, const ObjHeader& object) {
    ObjList<ObjLink> links = ObjDependants(object);
    // A link that has the object only at its other end is dropped.
    links.RemoveIf([&](const ObjLink& link) { return link.Class().id != desc.id || link.End1() != &object; });
    // The caption names both: the plural comes from the links' class, the rest from the object.
    ClsSetPluralVar(desc);
    ObjSetNameCodeVars(object);
    return ObjCast<ObjLink>(PickObjectsDialog(links, {}, text::kListOfLinks).Pick(owner).First());
}

ObjList<> DlgSelectObjects(HWND owner, const MdlModel& model, const ObjClassDesc& desc, const ObjList<>& chosen) {
    SetClassVariables(desc);
    // A class that lives in sub-models is listed from the given model, any other from the root.
    SelectObjectsDialog dialog(MdlListOfClass(desc.inSubModels ? model : MdlGetRoot(model), desc.id), chosen);
    return dialog.Run(owner) ? dialog.Chosen() : chosen;
}

}  // namespace qv
