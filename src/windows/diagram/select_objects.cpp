/*
 * Lets the user move objects between a list of what is on offer and a list of what is chosen, and
 * returns the chosen ones after OK. selection_ is the state behind both lists: a move changes it
 * through AddObjects or RemoveObjects, and then FillAvailable and FillSelected rebuild the rows
 * from it. Reordering goes the other way, from the rows back to selection_. The result is read
 * from the rows of the selected list, so what selection_ holds but FillSelected leaves out is not
 * returned.
 */
#include "windows/diagram/select_objects.h"

#include "windows/diagram/select_objects_ids.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

std::string_view CodeOrName(const ObjHeader& object) {
    return object.Code().empty() ? object.Name() : object.Code();
}

// What belongs to another object is named after it, as in "CLIENT.NAME".
std::string ObjSelRowText(const ObjHeader& object) {
    const ObjLink* link = object.AsLink();
    // Only a link with a single, visible end takes the prefix. A link between two objects goes by
    // its own code or name.
    if (!link || link->End2() || !ObjIsVisible(link->End1())) return std::string(CodeOrName(object));
    return StrCat(CodeOrName(*link->End1()), ".", CodeOrName(object));
}

// Empty for an object that is no link, so loops over the ends do nothing for it.
ObjList<> EndsOf(const ObjHeader& object) {
    const ObjLink* link = object.AsLink();
    return link ? ObjList<>{link->End1(), link->End2()} : ObjList<>();
}

class ObjSelDialog : public Dialog {
public:
    explicit ObjSelDialog(const ObjSelRequest& request)
        : Dialog(IDD_SELECT_OBJECT_SET, request.helpContext),
          request_(request),
          selection_(request.selection),
          excluded_(request.excluded) {
        if (request.title) SetCaption(*request.title);
        std::vector<std::pair<std::string, const ObjClassDesc*>> classes;
        classes.reserve(request.classes.size());
        for (const ObjClassDesc* desc : request.classes) classes.emplace_back(ClsGetName(*desc), desc);
        BindChoice(IDC_OBJSEL_CLASS, shownClass_, std::move(classes));
        EnableWhen({IDC_OBJSEL_CLASS}, [this] { return request_.classes.size() > 1; });
        OnChange(IDC_OBJSEL_CLASS, [this] { FillAvailable(); });
        AddSide(available_, IDC_OBJSEL_AVAILABLE, {IDC_OBJSEL_ADD, IDC_OBJSEL_ADD_ALL}, &ObjSelDialog::AddObjects);
        AddSide(selected_, IDC_OBJSEL_SELECTED, {IDC_OBJSEL_REMOVE, IDC_OBJSEL_REMOVE_ALL},
                &ObjSelDialog::RemoveObjects);
        AddOrderButton(IDC_MOVE_UP, -1);
        AddOrderButton(IDC_MOVE_DOWN, 1);
        BindText(IDC_OBJSEL_TITLE, [this] { return TitleAtCaret(); });
    }

    ObjList<> Collect() const { return LbxRowObjects(selected_.table); }

private:
    using Move = void (ObjSelDialog::*)(const ObjList<>&);

    // Wires one list to its pair of buttons; a double click does the same as the first button. The
    // handlers keep a reference to the list, which therefore has to be a member of the dialog. The
    // objects are gathered before run is called, because refilling frees the rows they are read
    // from.
    void AddSide(LbxBinding& list, int id, std::pair<int, int> someAndAll, Move move) {
        const auto run = [this, id, move](const ObjList<>& objects) {
            (this->*move)(objects);
            FillAvailable();
            FillSelected();
            SetFocus(Item(id).Window());
        };
        const auto moveChosen = [this, &list, run] { run(Chosen(list)); };
        EnableWhen({someAndAll.first}, [this, id] { return LbxGetSelCount(Window(), id) > 0; });
        EnableWhen({someAndAll.second}, [&list] { return !list.table.records.empty(); });
        OnClick(someAndAll.first, moveChosen);
        OnClick(someAndAll.second, [&list, run] { run(LbxRowObjects(list.table)); });
        OnNotify(id, LBN_DBLCLK, moveChosen);
        // TitleAtCaret describes a row of the list used last, so both a new selection and a mere
        // change of focus are noted.
        for (const int code : {LBN_SELCHANGE, LBN_SETFOCUS}) OnNotify(id, code, [this, &list] { focused_ = &list; });
    }

    void AddOrderButton(int id, int step) {
        // By class, FillSelected dictates the order, and a move by hand would be lost at the next
        // refill.
        ShowWhen({id}, [this] { return !request_.byClass; });
        EnableWhen({id}, [this, step] { return MovableRow(step).has_value(); });
        OnClick(id, [this, step] {
            const std::optional<int> row = MovableRow(step);
            if (!row) return;
            TblSwapRecords(selected_.table, *row, *row + step);
            // FillSelected lists the objects as selection_ has them. Without this step the next
            // add or remove would bring back the old order.
            selection_ = ObjSet(Collect());
            ShowRows(selected_, *row + step);
        });
    }

    // The row to move, given that exactly one is selected and it has a neighbour on that side.
    // With row 0 selected and step -1, record -1 does not exist, so there is nothing to move and
    // the button is disabled.
    std::optional<int> MovableRow(int step) const {
        const std::vector<int> rows = LbxGetSelItems(Window(), IDC_OBJSEL_SELECTED);
        if (rows.size() != 1 || !TblGetRecord(selected_.table, rows[0] + step)) return std::nullopt;
        return rows[0];
    }

    void OnInit() override {
        LbxBindTable(available_, Window(), IDC_OBJSEL_AVAILABLE);
        LbxBindTable(selected_, Window(), IDC_OBJSEL_SELECTED);
        FillAvailable();
        FillSelected();
        SetFocus(Item(IDC_OBJSEL_AVAILABLE).Window());
    }

    // Takes row n of the list box to be record n of the table, so the table must not be sorted
    // without refreshing the rows.
    ObjList<> Chosen(const LbxBinding& list) const {
        ObjList<> objects;
        for (const int row : LbxGetSelItems(Window(), list.id))
            objects.Append(*list.table.records[row]->Bound<ObjHeader>());
        return objects;
    }

    std::string TitleAtCaret() const {
        const auto caret = static_cast<int>(Item(focused_->id).Send(LB_GETCARETINDEX));
        const TblRecord* row = TblGetRecord(focused_->table, caret);
        return row ? ObjFormatTitle(*row->Bound<ObjHeader>()) : "";
    }

    // Gives the number of classes for a class that is not among them: with three classes the
    // positions are 0 to 2, and 3 means not offered. Descriptors are compared by address.
    int ClassPosition(const ObjHeader& object) const {
        return static_cast<int>(std::ranges::find(request_.classes, &object.Class()) - request_.classes.begin());
    }
    bool IsOffered(const ObjHeader& object) const { return ClassPosition(object) < std::ssize(request_.classes); }

    // With links, a link brings its ends along, and any other object brings the links that its
    // arrival completes. Suppose L joins A and B: adding A adds A alone, and adding B afterwards
    // adds L too, if its class is offered. An end that is excluded also enters selection_, but
    // FillSelected does not show it.
    void AddObjects(const ObjList<>& objects) {
        for (const ObjHeader& object : objects) {
            for (const ObjHeader& end : request_.withLinks ? EndsOf(object) : ObjList<>()) selection_.Add(end);
            selection_.Add(object);
            if (request_.withLinks && !object.AsLink()) AddLinksOf(object);
        }
    }

    void AddLinksOf(const ObjHeader& object) {
        const auto isSelected = [this](const ObjHeader* end) {
            // A missing end or an end that is itself a link does not count, so such links are not
            // added by themselves.
            return end && !end->AsLink() && selection_.Contains(*end);
        };
        for (const ObjLink& link : ObjDependants(object)) {
            if (IsOffered(link) && isSelected(link.End1()) && isSelected(link.End2())) selection_.Add(link);
        }
    }

    void RemoveObjects(const ObjList<>& objects) {
        for (const ObjHeader& object : objects) selection_.Remove(object);
        if (!request_.withLinks) return;
        const auto isMissing = [this](const ObjHeader& end) {
            // An excluded end counts as present, since the user cannot see or choose it. If L
            // joins A and B, removing A takes L away but leaves B; were A excluded, L would stay.
            return !selection_.Contains(end) && !excluded_.Contains(end);
        };
        for (const ObjHeader& object : selection_.List()) {
            if (std::ranges::any_of(EndsOf(object), isMissing)) selection_.Remove(object);
        }
    }

    static TblRecord& AddRow(LbxBinding& list, ObjHeader& object) {
        TblRecord& row = TblAppendRecord(list.table);
        row.bound = &object;
        // The text goes in the last column, which is column 0 of the available list and column 1
        // of the selected one, where FillSelected puts the class name in column 0.
        TblSetText(row, TblColumnCount(list.table) - 1, ObjSelRowText(object));
        return row;
    }

    void ShowRows(LbxBinding& list, int chosenRow) {
        LbxRefreshRows(list);
        // Index -1 clears the selection of all rows, as these lists can have several selected at
        // once.
        Item(list.id).Send(LB_SETSEL, FALSE, -1);
        if (!list.table.records.empty()) Item(list.id).Send(LB_SETSEL, TRUE, chosenRow);
    }

    void FillAvailable() {
        TblFreeAllRecords(available_.table);
        for (ObjHeader& object : request_.source) {
            if (&object.Class() != shownClass_ || selection_.Contains(object) || excluded_.Contains(object)) continue;
            AddRow(available_, object);
        }
        available_.table.sortColumn = 0;
        TblSort(available_.table);
        ShowRows(available_, 0);
    }

    void FillSelected() {
        ObjList<> objects = selection_.List();
        if (request_.byClass) {
            // Works on a copy: objects of other classes stay in selection_, though they are
            // neither shown nor returned.
            objects.RemoveIf([this](const ObjHeader& object) { return !IsOffered(object); });
            ObjListSort(objects, ObjSortKey::Code);
            // Sorted by code first and by class second, so objects of one class stay in code order
            // only as long as this sort keeps equal items in place.
            objects.Sort(
                [this](const ObjHeader& a, const ObjHeader& b) { return ClassPosition(a) < ClassPosition(b); });
        }
        TblFreeAllRecords(selected_.table);
        for (ObjHeader& object : objects) {
            if (!excluded_.Contains(object)) TblSetText(AddRow(selected_, object), 0, ClsGetName(object.Class()));
        }
        ShowRows(selected_, 0);
    }

    // Held by reference, so the request has to outlive the dialog. It must also stay declared
    // before shownClass_, which is initialized from it.
    const ObjSelRequest& request_;
    const ObjClassDesc* shownClass_ = request_.classes.front();
    ObjSet selection_;
    ObjSet excluded_;
    LbxBinding available_{{{.length = 2 * kMaxNameLength + 1, .width = 120}}};
    LbxBinding selected_{{{.length = kMaxNameLength, .width = 72}, {.length = kMaxNameLength, .width = 108}}};
    const LbxBinding* focused_ = &available_;
};

}  // namespace

std::optional<ObjList<>> ObjSelectObjects(HWND owner, const ObjSelRequest& request) {
    // The dialog starts with the first class and cannot be built without one. The caller sees the
    // same result as after Cancel.
    if (request.classes.empty()) return std::nullopt;
    ObjSelDialog dialog(request);
    return dialog.Run(owner) ? std::optional(dialog.Collect()) : std::nullopt;
}

}  // namespace qv
