/*
 * Runs the report dialog for either kind of model and the option dialogs it opens. The main
 * dialog's ticks live in a draft of the settings: Read moves them into the real ones on OK, on a
 * save and on the way to output, and Show makes a fresh draft after a type change, a save or a
 * reset. The card dialogs write to the real settings directly, past the draft. The button that
 * ended the dialog tells the caller whether to print or to edit.
 */
#include "windows/report/report_dialog.h"

#include <tuple>
#include <vector>

#include "engine/diagram/drawing/page.h"
#include "windows/diagram/select_objects.h"
#include "windows/report/output_dialogs.h"
#include "windows/report/report_ids.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

struct ReportIds {
    int dialog;
    int help;
    int save;
    int print;
    int edit;
    int byDefault;
};
constexpr ReportIds kCdmIds{IDD_RPT_CDM_REPORT, IDH_RPT_CDM_REPORT, IDC_RPT_CDM_SAVE,
                            IDC_RPT_CDM_PRINT,  IDC_RPT_CDM_EDIT,   IDC_RPT_CDM_DEFAULT};
constexpr ReportIds kPdmIds{IDD_RPT_PDM_REPORT, IDH_RPT_PDM_REPORT, IDC_RPT_PDM_SAVE,
                            IDC_RPT_PDM_PRINT,  IDC_RPT_PDM_EDIT,   IDC_RPT_PDM_DEFAULT};

const ReportIds& IdsOf(RptModelKind kind) {
    return kind == RptModelKind::Physical ? kPdmIds : kCdmIds;
}

// The switches that one dialog shows, edited in a copy until OK. A card's Page Break is grey and off while the
// report breaks no pages; "&List ..." chooses the objects that get a card, and that choice stays whatever the
// dialog's end.
class OptionsDialog : public Dialog {
public:
    // Card and model are both null for the extended options, which belong to no card;
    // ChooseObjects then does nothing.
    OptionsDialog(RptModelSettings& settings, int dialogId, const RptCardRow* card, MdlModel* model)
        : Dialog(dialogId), settings_(settings), card_(card), model_(model) {
        for (const RptFlagField& field : RptFlagFields(settings.Kind())) {
            if (field.dialog != dialogId || field.checkBox == 0) continue;
            // The callbacks keep an index rather than a pointer into values_, because later
            // push_backs may move the vector's storage.
            const std::size_t index = fields_.size();
            fields_.push_back(&field);
            values_.push_back(field.member.Of(settings));
            BindCheck(
                field.checkBox, [this, index] { return values_[index] != 0; },
                [this, index](bool checked) { values_[index] = checked; });
        }
        // Read once, when the dialog is made. Uncheck must follow the loop that fills fields_;
        // without a page break box it finds nothing to clear.
        const bool breaksPages = RptGetSettings().pageBreak;
        EnableWhen({IDC_RPT_CARD_PAGE_BREAK}, [breaksPages] { return breaksPages; });
        if (!breaksPages) Uncheck(IDC_RPT_CARD_PAGE_BREAK);
        OnClick(IDC_RPT_CARD_LIST, [this] { ChooseObjects(); });
    }

private:
    void Uncheck(int checkBox) {
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            if (fields_[index]->checkBox == checkBox) values_[index] = false;
        }
    }

    bool OnOk() override {
        for (std::size_t index = 0; index < fields_.size(); ++index)
            fields_[index]->member.Of(settings_) = values_[index] != 0;
        return true;
    }

    // Classes that sub-models do not hold are the root's.
    void ChooseObjects() {
        const ObjClassDesc* objects = card_ && card_->listClass ? ClsFind(card_->listClass) : nullptr;
        if (!objects || !model_) return;
        const MdlModel& scope = objects->inSubModels ? *model_ : MdlGetRoot(*model_);
        RptCardSelection& selection = settings_.Selection(card_->card);
        std::optional<ObjList<>> chosen = ObjSelectObjects(Window(), {.classes = {objects},
                                                                      .source = MdlListOfClass(scope, objects->id),
                                                                      .selection = selection.value_or(ObjList<>())});
        if (!chosen) return;
        // An empty choice is stored as no selection at all: clearing three chosen objects leaves
        // nullopt, which the next call shows as an empty list again. A chooser that gave nothing
        // back has returned above, and the three stay.
        selection.reset();
        if (!chosen->empty()) selection = std::move(*chosen);
    }

    RptModelSettings& settings_;
    const RptCardRow* card_;
    MdlModel* model_;
    // Kept in step: values_[i] is the edited state of fields_[i].
    std::vector<const RptFlagField*> fields_;
    std::vector<char> values_;
};

// Three states meet here: draft_ is what the window shows, settings_ the kind's real settings and
// engine_ the engine's shared ones. What is changed through settings_ or engine_ takes effect at
// once, and Cancel does not undo it.
class ReportDialog : public Dialog {
public:
    ReportDialog(RptModelReport& report, RptTypeList& types, MdlModel& model)
        : Dialog(IdsOf(report.Settings().Kind()).dialog, IdsOf(report.Settings().Kind()).help),
          report_(report),
          settings_(report.Settings()),
          engine_(RptGetSettings()),
          types_(types),
          model_(model),
          ids_(IdsOf(settings_.Kind())),
          draft_(settings_) {
        for (const RptFlagField& field : RptFlagFields(settings_.Kind())) {
            if (field.dialog != ids_.dialog || field.checkBox == 0) continue;
            BindCheck(
                field.checkBox, [this, &field] { return field.member.Of(draft_); },
                [this, &field](bool checked) { field.member.Of(draft_) = checked; });
        }
        Bind(IDC_RPT_GLOBAL_MODEL, draft_.globalModel);
        OnNotify(IDC_RPT_SUB_MODEL, CBN_SELCHANGE, [this] { draft_.globalModel = false; });
        OnNotify(IDC_RPT_TYPE, CBN_SELCHANGE, [this] { ChooseType(); });
        EnableWhen({IDC_RPT_GRAPHICS_OPTIONS}, [this] { return draft_.sections.graphics; });
        OnClick(IDC_RPT_GRAPHICS_OPTIONS, [this] { RptRunGraphicsDialog(Window()); });
        // The button follows the draft's tick, not the stored one. CardModel is asked at the
        // click, so the card's dialog gets the scope chosen by then. The callbacks refer to the
        // table's rows, which must outlive the dialog.
        for (const RptCardRow& row : RptCardRows(settings_.Kind())) {
            EnableWhen({row.optionsButton}, [this, &row] { return draft_.Card(row.card).section; });
            OnClick(row.optionsButton,
                    [this, &row] { OptionsDialog(settings_, row.optionsDialog, &row, &CardModel()).Run(Window()); });
        }
        EnableWhen({IDC_RPT_PDM_EXTENDED_OPTIONS}, [this] { return draft_.sections.extendedAttributes; });
        OnClick(IDC_RPT_PDM_EXTENDED_OPTIONS,
                [this] { OptionsDialog(settings_, IDD_RPT_EXTENDED_OPTIONS, nullptr, nullptr).Run(Window()); });
        EnableWhen({ids_.print}, [] { return !PrnIsMissing(); });
        OnClick(ids_.print, [this] { Output(RptOutput::Print, ids_.print); });
        OnClick(ids_.edit, [this] { Output(RptOutput::Edit, ids_.edit); });
        OnClick(ids_.save, [this] { Save(); });
        OnClick(ids_.byDefault, [this] { Reset(); });
        OnClick(IDC_RPT_SETUP, [this] { RptRunParametersDialog(Window(), RptDialogMode::All); });
        OnClick(IDC_RPT_REPORT_OPTIONS, [this] { Options(); });
    }

    const ReportIds& Ids() const { return ids_; }

private:
    // The scope is settled before Show, which keeps it; FillSubModels may narrow the default of
    // the whole model to a sub-model.
    void OnInit() override {
        Item(IDC_RPT_TYPE).LimitText(kRptMaxTypeName);
        FillTypes();
        draft_.globalModel = true;
        FillSubModels();
        Show();
    }

    bool OnOk() override {
        Read();
        RptSaveCurrentType(report_, types_);
        return true;
    }

    // The cards offer the objects of the window's model, or of the whole model with "Global Model".
    MdlModel& CardModel() const { return draft_.globalModel ? MdlGetRoot(model_) : model_; }

    void FillTypes() {
        Item(IDC_RPT_TYPE).Send(CB_RESETCONTENT);
        for (const std::string& name : types_.names) LbxComboAddString(Window(), IDC_RPT_TYPE, name);
        if (LbxComboSelectExact(Window(), IDC_RPT_TYPE, types_.current) < 0) Item(IDC_RPT_TYPE).SetText("");
    }

    // A sub-model window starts on its own sub-model; the root's on the first.
    void FillSubModels() {
        const ObjList<MdlModel> subModels = MdlSubModels(model_);
        // Without sub-models the scope stays on the whole model, as OnInit set it, and both
        // controls are grey.
        if (subModels.empty()) {
            Item(IDC_RPT_GLOBAL_MODEL).Enable(false);
            Item(IDC_RPT_SUB_MODEL).Enable(false);
            EnableWhen({IDC_RPT_GLOBAL_MODEL, IDC_RPT_SUB_MODEL}, [] { return false; });
            return;
        }
        for (const MdlModel& subModel : subModels) LbxComboAddString(Window(), IDC_RPT_SUB_MODEL, subModel.Name());
        // In the root's window the first sub-model is just preselected and the scope stays global.
        // In a sub-model's window the scope narrows only if its name is found in the list.
        if (MdlIsRoot(model_)) {
            LbxComboSetCurSel(Window(), IDC_RPT_SUB_MODEL, 0);
        } else if (LbxComboSelectExact(Window(), IDC_RPT_SUB_MODEL, model_.Name()) >= 0) {
            draft_.globalModel = false;
        }
    }

    // The settings as they are now; the scope stays as the user left it.
    void Show() {
        // The copy would overwrite the scope too, so it is put aside: a user on a sub-model who
        // picks a type stored with globalModel true stays on the sub-model. Ticks that Read has
        // not taken yet are lost here.
        const bool globalModel = draft_.globalModel;
        draft_ = settings_;
        draft_.globalModel = globalModel;
        Refresh();
    }

    // A switch that the template lacks reads as off.
    void Read() {
        RptTakeEngineSettings(settings_, engine_);
        // Only this dialog's switches are copied. Those of the card dialogs are already in
        // settings_, and the draft may hold older values of them.
        for (const RptFlagField& field : RptFlagFields(settings_.Kind())) {
            if (field.dialog != ids_.dialog) continue;
            field.member.Of(settings_) = field.checkBox != 0 && field.member.Of(draft_);
        }
        settings_.globalModel = draft_.globalModel;
        settings_.subModelName = LbxComboGetCurSelText(Window(), IDC_RPT_SUB_MODEL).value_or("");
    }

    void ChooseType() {
        const std::optional<std::string> type = LbxComboGetCurSelText(Window(), IDC_RPT_TYPE);
        if (!type || type->empty()) return;
        RptChooseType(types_, engine_, report_, *type);
        Show();
    }

    // Read comes first, so that the type is saved with the ticks on screen. The name is the typed
    // text and may be new, hence the refilled list.
    void Save() {
        Read();
        if (!RptSaveType(types_, engine_, report_, Item(IDC_RPT_TYPE).GetText())) return;
        FillTypes();
        Show();
    }

    // The output settings, paper and one-page flag stay; the bands are the kind's own again.
    void Reset() {
        RptResetTypeSettings(engine_);
        // Must precede the two copies below, or the engine would get the header and footer from
        // before the reset.
        RptResetModelSettings(settings_);
        engine_.headerText = settings_.header;
        engine_.footerText = settings_.footer;
        Show();
    }

    void Options() {
        RptRunOptionsDialog(Window());
        // Once the engine breaks no pages, no card may ask for a break either, so the stored flags
        // are cleared at once.
        if (engine_.pageBreak) return;
        for (RptCardOptions& card : settings_.cards) card.pageBreak = false;
    }

    // Cancel in the output dialog returns to this one with nothing read. Otherwise the choices go
    // into the settings, but not into the current type as on OK, and the button's id becomes the
    // dialog's result.
    void Output(RptOutput what, int button) {
        if (!RptRunOutputDialog(Window(), what)) return;
        Read();
        End(button);
    }

    RptModelReport& report_;
    // Declared before ids_ and draft_, which are initialised from it.
    RptModelSettings& settings_;
    RptSettings& engine_;
    RptTypeList& types_;
    MdlModel& model_;
    const ReportIds& ids_;
    RptModelSettings draft_;
};

}  // namespace

// OK and Cancel both give None; the saving that OK stands for is already done in OnOk.
RptReportEnd RptRunReportDialog(HWND owner, RptModelReport& report, RptTypeList& types, MdlModel& model) {
    ReportDialog dialog(report, types, model);
    const int button = dialog.RunForButton(owner);
    if (button == dialog.Ids().print) return RptReportEnd::Print;
    if (button == dialog.Ids().edit) return RptReportEnd::Edit;
    return RptReportEnd::None;
}

void RptSaveCurrentType(RptModelReport& report, RptTypeList& types) {
    if (!types.current.empty()) std::ignore = RptSaveType(types, RptGetSettings(), report, types.current);
}

}  // namespace qv
