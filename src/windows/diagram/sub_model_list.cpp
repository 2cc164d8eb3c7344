/*
 * Edits sub-models in two ways: in a grid dialog of their own, and through the fields beside a
 * list box in another dialog. Both look for duplicate names and codes among the rows of the table,
 * and both create sub-models through SubListOps. SubModelListDialog merely records which sub-model
 * to open and whether the caller's own was deleted; SubEditSubModels acts on that once the dialog
 * has closed.
 */
#include "windows/diagram/sub_model_list.h"

#include "engine/core/dates.h"
#include "engine/core/variables.h"
#include "windows/diagram/sub_model_list_ids.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kSubDescriptionCaption{26045, " Description of Sub-Model : %@OBJTNAME% "};
inline constexpr Text kSubAnnotationCaption{26046, " Annotation of Sub-Model : %@OBJTNAME% "};
inline constexpr Text kSubSameName{
    26524, "A sub-model of same name (%@OBJTNAME%) already exists. Please choose another name."};
inline constexpr Text kSubSameCode{
    26525, "A sub-model of same code (%@OBJTCODE%) already exists. Please choose another code."};
}  // namespace text

namespace {

// Column positions, which must match the first two entries of kColumns and the first two columns
// of the list box tables given to the SubList functions.
enum { kName, kCode };
constexpr ListColumn kColumns[] = {
    NameColumn(73),
    CodeColumn(73),
    MemberColumn<&MdlModel::label>({.control = IDC_SUB_MODELS_LABEL}),
    MemberColumn<&MdlModel::author>({.title = "Author", .width = 70}),
    MemberColumn<&MdlModel::version>({.control = IDC_SUB_MODELS_VERSION}),
    MemberColumn<&MdlModel::isPrivate>({.title = "P", .control = IDC_SUB_MODELS_PRIVATE}),
    AnnotationColumn(),
};

constexpr ListSpec kList{
    .templateId = IDD_SUB_MODEL_LIST,
    .helpContext = IDH_SUB_MODEL_LIST,
    .gridId = IDC_SUB_MODELS_GRID,
    .columns = kColumns,
    .descriptionCaption = text::kSubDescriptionCaption,
    .annotationCaption = text::kSubAnnotationCaption,
};

// "Orders" with the code "ORD" gives "Orders  (ORD)"; without a code the name stands alone.
std::string NameWithCode(std::string_view name, std::string_view code) {
    return code.empty() ? std::string(name) : StrCat(name, "  (", code, ")");
}

// Zero stands for no time and gives an empty text, not a date.
std::string TimeText(int64_t time) {
    return time == 0 ? "" : StrCat(DatFormatDateOf(time), " ", DatFormatClockOf(time));
}

class SubModelListDialog : public ListDialog {
public:
    SubModelListDialog(MdlModel& model, const SubListOps& ops)
        : ListDialog(kList, MdlGetRoot(model)), caller_(model), ops_(ops) {
        BindText(IDC_SUB_MODELS_PROJECT, [this] { return NameWithCode(Model().projectName, Model().projectCode); });
        BindText(IDC_SUB_MODELS_MODEL, [this] { return NameWithCode(Model().Name(), Model().Code()); });
        BindText(IDC_SUB_MODELS_CREATED, [this] { return CurrentTime(&MdlModel::created); });
        BindText(IDC_SUB_MODELS_MODIFIED, [this] { return CurrentTime(&MdlModel::modified); });
        OnRowClick<MdlModel>(IDC_SUB_MODELS_OPEN, [this](MdlModel& subModel) {
            // Pending edits go in first. If they are refused, the dialog stays up and nothing is
            // opened.
            if (!Apply()) return;
            toOpen = &subModel;
            End(IDOK);
        });
    }

    Handle<MdlModel> toOpen;
    bool callerIsDeleted = false;

private:
    // The member pointer selects the created or the modified time. Without a current sub-model the
    // text is empty.
    std::string CurrentTime(int64_t MdlProperties::* time) const {
        const MdlModel* subModel = CurrentObject<MdlModel>();
        return TimeText(subModel ? subModel->*time : 0);
    }

    void FillRows() override {
        for (MdlModel& subModel : MdlSubModels(Model())) AddRow(subModel);
    }

    // Sub-models are of no class of objects, and have messages of their own.
    LbxRowFault CheckRow(TblRecord& row) override {
        // The refusal messages contain these two variables, so they have to be set before either
        // check.
        VarSet("@OBJTNAME", TblGetText(row, kName));
        VarSet("@OBJTCODE", TblGetText(row, kCode));
        // The row itself is passed so that it is skipped; otherwise its own name would count as a
        // duplicate.
        if (LbxNameUsedInTable(Table(), kName, &row, TblGetText(row, kName))) return Refuse(text::kSubSameName, kName);
        if (LbxCodeUsedInTable(Table(), kCode, &row, TblGetText(row, kCode))) return Refuse(text::kSubSameCode, kCode);
        return kRowIsValid;
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(ops_.create()); }

    // The cast holds because FillRows and CreateObject supply nothing but MdlModel objects.
    void DiscardObject(ObjHeader& object) override { ops_.destroy(static_cast<MdlModel&>(object)); }

    void RemoveObject(ObjHeader& object) override {
        // Destroying a sub-model closes its window, and for the caller that is the window this
        // dialog was opened from. It is only flagged here, and SubEditSubModels destroys it later.
        if (&object != &caller_) return DiscardObject(object);
        callerIsDeleted = true;
    }

    MdlModel& caller_;
    const SubListOps& ops_;
};

// Expects SubListCheckFields to have run: that writes a filled-in name or code back to the fields
// read here.
void ReadFields(HWND dialog, MdlModel& subModel) {
    ObjSetName(subModel, DlgItem(dialog, IDC_SUB_MODELS_NAME).GetText());
    ObjSetCode(subModel, DlgItem(dialog, IDC_SUB_MODELS_CODE).GetText());
    subModel.label = DlgItem(dialog, IDC_SUB_MODELS_LABEL).GetText();
    subModel.author = DlgItem(dialog, IDC_SUB_MODELS_AUTHOR).GetText();
    subModel.version = DlgItem(dialog, IDC_SUB_MODELS_VERSION).GetText();
    subModel.isPrivate = DlgItem(dialog, IDC_SUB_MODELS_PRIVATE).IsChecked();
}

void ShowTimes(HWND dialog, const MdlModel& subModel) {
    DlgItem(dialog, IDC_SUB_MODELS_CREATED).SetText(TimeText(subModel.created));
    DlgItem(dialog, IDC_SUB_MODELS_MODIFIED).SetText(TimeText(subModel.modified));
}

}  // namespace

// Fills in a missing name or code, shows the result in the fields and then checks it. The first
// fault found wins, the name before the code where both are taken, and the field at fault does the
// refusing.
bool SubListCheckFields(LbxBinding& list, bool forNewRow) {
    const DlgItem nameField(list.dialog, IDC_SUB_MODELS_NAME);
    const DlgItem codeField(list.dialog, IDC_SUB_MODELS_CODE);
    NameAndCode typed;
    typed.name = nameField.GetText();
    typed.code = codeField.GetText();
    NamFillNameOrCode(typed);
    Verdict refusal = NamCheckNameAndCode(typed);
    nameField.SetText(typed.name);
    codeField.SetText(typed.code);
    VarSet("@OBJTNAME", typed.name);
    VarSet("@OBJTCODE", typed.code);
    // A new row is compared with all rows. An existing one leaves itself out, so it can be updated
    // with its name unchanged.
    const TblRecord* own = forNewRow ? nullptr : LbxGetCurrentRow(list);
    if (!refusal && LbxNameUsedInTable(list.table, kName, own, typed.name)) refusal = {text::kSubSameName, &typed.name};
    if (!refusal && LbxCodeUsedInTable(list.table, kCode, own, typed.code)) refusal = {text::kSubSameCode, &typed.code};
    // The verdict points at the member of typed that is at fault, and the address tells which
    // field that is.
    if (refusal) (refusal->member == &typed.name ? nameField : codeField).Refuse(refusal->message);
    return !refusal;
}

bool SubListNewFromFields(LbxBinding& list, const SubListOps& ops) {
    // The sub-model is created only after the fields have passed and the row is in, so a refusal
    // leaves no sub-model behind to destroy.
    TblRecord* row = SubListCheckFields(list, true) ? LbxInsertRowFromControls(list) : nullptr;
    if (!row) return false;
    MdlModel& subModel = ops.create();
    ReadFields(list.dialog, subModel);
    row->bound = &subModel;
    ShowTimes(list.dialog, subModel);
    return true;
}

bool SubListUpdateFromFields(LbxBinding& list) {
    MdlModel* subModel = LbxGetCurrentObject<MdlModel>(list);
    // The conditions run in this order, so the row is not touched before the fields have passed,
    // and the time is not stamped before the row has been updated.
    if (!subModel || !SubListCheckFields(list, false) || !LbxUpdateCurrentRow(list)) return false;
    subModel->modified = DatNow();
    ObjMarkModified(*subModel);
    ShowTimes(list.dialog, *subModel);
    return true;
}

bool SubEditSubModels(HWND owner, MdlModel& model, const SubListOps& ops) {
    SubModelListDialog dialog(model, ops);
    if (!dialog.Run(owner)) return false;
    if (dialog.toOpen) ops.open(*dialog.toOpen);
    // Comes last because model is gone afterwards. If another sub-model is to be opened, its
    // window is there before the caller's closes.
    if (dialog.callerIsDeleted) ops.destroy(model);
    return true;
}

}  // namespace qv
