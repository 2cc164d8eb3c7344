// What the dialogs of a table's indexes and of its alternate keys have in common: a grid of column sets, over a list of
// the current set's members. A member is a link from the set to a column.
//
// A member is made at once. The list is committed when its set's row is left or acted on; Cancel takes back only what
// came after that.
#pragma once

#include <array>

#include "engine/pdm/model.h"
#include "windows/shell/list_dialog.h"

namespace qv {

struct ColumnSetSpec {
    ListSpec list;
    int codeColumn = 0;
    const ObjClassDesc* memberClass = nullptr;
    int members = 0;  // The controls.
    int name = 0;
    int code = 0;
    int create = 0;
    int modify = 0;
    int remove = 0;
    int pick = 0;
};

// Serves an Options button for an object that has physical options of that kind.
void PdmEditObjectOptions(HWND owner, const Text& caption, ObjHeader& object, const DbmOptions& kind,
                          MemBlock& options);

class ColumnSetDialog : public ListDialog {
protected:
    enum { kMemberNumber, kMemberName, kMemberCode, kMemberSort };

    // `widths` are those of the members' name, code and sort order in the list.
    ColumnSetDialog(const ColumnSetSpec& spec, PdmTable& table, std::array<int, 3> widths);

    virtual bool CodesAreUniqueInModel() const { return true; }
    virtual ObjLink& CreateMember(ObjHeader& set, PdmColumn& column) = 0;
    virtual void DeleteMember(ObjHeader& member) { ObjDelete(member); }
    // Completes and checks `typed_`, as far as its spelling goes.
    virtual Verdict CheckTypedTexts() = 0;
    // The Modify button. False when it was refused.
    virtual bool ModifyMember() = 0;
    virtual void WriteMemberRow(TblRecord& row) const;
    virtual void ShowMember();
    virtual void OnMemberPicked() {}  // Before it is made.

    void OnInit() override;
    LbxRowFault CheckRow(TblRecord& row) override;

    // The column that the two fields name; null, reported, when there is none or a row other than `skipped` has it.
    PdmColumn* TypedColumn(const TblRecord* skipped);
    void AddMember(PdmColumn& column);
    void RemoveCurrentMember();

    PdmTable& table_;
    LbxBinding members_;
    NameAndCode typed_;

private:
    void OnRowShown(TblRecord& row) override;
    LbxRowFault ValidateRow(TblRecord& row) override;
    bool ConfirmDelete() override;
    bool OnCancel() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool HasValidSet();
    bool CreateTypedMember();
    void PickColumns();
    bool SettleTypedMember();
    void CommitMembers(ObjHeader& set);
    bool CanModify() const { return !justRemoved_ && LbxGetCurrentRow(members_); }

    ColumnSetSpec spec_;
    NameAndCode shown_;  // What the two fields held before the user typed.
    bool justRemoved_ = false;
    bool editingMembers_ = false;
};

}  // namespace qv
