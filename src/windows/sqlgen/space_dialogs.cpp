// The lists of a model's tablespaces and storages, each with the options of the current one. A row's options are kept
// in the row until OK, like its code and label.
#include "engine/core/refusal.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_dialog.h"
#include "windows/sqlgen/option_editor.h"
#include "windows/sqlgen/options_dialogs.h"
#include "windows/sqlgen/options_ids.h"

namespace qv {
namespace {

enum { kCode, kLabel, kAnnotated, kOptions };
constexpr ListColumn kColumns[] = {
    CodeColumn(110),
    MemberColumn<&PdmOptionObject::label>({.title = "Label", .width = 122}),
    AnnotationColumn(),
    {TblColumnType::TextBlock,
     {},
     ListRole::Value,
     ListMember<&PdmOptionObject::options>::Read,
     ListMember<&PdmOptionObject::options>::Write},
};

struct SpaceSpec {
    ListSpec list;
    DbmOptions DbmDefinition::* kind;
    OptChoices choices;  // A list of tablespaces offers none to choose for its rows.
    PdmOptionObject& (*create)(MdlModel& model);
};

constexpr SpaceSpec kTablespaces{
    .list = {.templateId = IDD_TABLESPACES,
             .helpContext = IDH_TABLESPACES,
             .gridId = IDC_SPACES_GRID,
             .columns = kColumns,
             .objectClass = &PdmTablespace::kClass},
    .kind = &DbmDefinition::tablespaceOptions,
    .choices = {.tablespaces = false},
    .create = [](MdlModel& model) -> PdmOptionObject& { return PdmCreateTablespace(model); },
};

constexpr SpaceSpec kStorages{
    .list = {.templateId = IDD_STORAGES,
             .helpContext = IDH_STORAGES,
             .gridId = IDC_SPACES_GRID,
             .columns = kColumns,
             .objectClass = &PdmStorage::kClass},
    .kind = &DbmDefinition::storageOptions,
    .choices = {.storages = false},
    .create = [](MdlModel& model) -> PdmOptionObject& { return PdmCreateStorage(model); },
};

class SpaceListDialog : public ListDialog {
public:
    SpaceListDialog(const SpaceSpec& spec, PdmModel& model)
        : ListDialog(spec.list, model),
          spec_(spec),
          kind_(model.definition.*spec.kind),
          editor_(*this, model, spec.choices) {}

private:
    void OnInit() override {
        editor_.Attach();
        ListDialog::OnInit();
    }

    void InitNewRow(TblRecord& row) override { TblSetText(row, kOptions, kind_.defaultText); }
    void OnRowShown(TblRecord& row) override { editor_.OptLoadDialog(kind_.optionTemplate, TblGetText(row, kOptions)); }
    void OnRowCommitted(TblRecord& row) override { TblSetText(row, kOptions, editor_.OptSaveDialog()); }
    // Options edited in the current row count as changes, which Cancel asks about.
    bool OnCancel() override {
        LbxGridCommitRow(Grid());
        return ListDialog::OnCancel();
    }
    void OnRowsChanged() override {
        if (!CurrentRow()) editor_.Clear();
        ListDialog::OnRowsChanged();
    }

    // The one column is the object's name as well as its code, and so may not repeat another's name.
    LbxRowFault CheckNameAndCode(TblRecord& row) override {
        if (const LbxRowFault fault = LbxGridCheckNameCode(Grid(), row, kCode, -1, SubjectOf(row))) return fault;
        return LbxCheckRowNameUnique(row, kCode, *spec_.list.objectClass, nullptr) ? kRowIsValid : kCode;
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(spec_.create(Model())); }
    // Describe and Annotate speak of a new object by its name, which is its code.
    void OnRowValid(TblRecord& row) override {
        ObjHeader* object = row.Bound<ObjHeader>();
        if (object && WasCreated(*object)) ObjSetName(*object, TblGetText(row, kCode));
    }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        if (ObjHeader* object = row.Bound<ObjHeader>()) ObjSetName(*object, TblGetText(row, kCode));
    }

    const SpaceSpec& spec_;
    const DbmOptions& kind_;
    OptionEditor editor_;
};

}  // namespace

bool OptOpenTablespacesDialog(HWND owner, PdmModel& model) {
    return SpaceListDialog(kTablespaces, model).Run(owner);
}

bool OptOpenStoragesDialog(HWND owner, PdmModel& model) {
    return SpaceListDialog(kStorages, model).Run(owner);
}

}  // namespace qv
