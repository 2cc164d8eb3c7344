/*
 * Runs the commands that create, open, list, fill, copy and show sub-models, and offers them as
 * one table that pairs a command id with a handler and, for some, a condition. Handlers that need
 * a sub-model's window get it from GedOpenSubModelWindow, which reuses the window of an open
 * document before it creates one. Making a sub-model takes two steps: the new window is posted the
 * command that chooses its members, and a value kept in that window lets Cancel there undo the
 * creation.
 */
#include "windows/modelkit/sub_model_commands.h"

#include "engine/core/messages.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/modelkit/model_diagram.h"
#include "windows/diagram/select_objects.h"
#include "windows/diagram/sub_model_list.h"
#include "windows/modelkit/model_texts.h"
#include "windows/shell/app_state.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/frame.h"

namespace qv {
namespace {

constexpr int32_t kOfferedNotation = 5;

MdlModel& GedCreateSubModel(const GedDocument& parent) {
    return SubCreate(parent.model, parent.NewModel());
}

// The undo history is cleared before the dialog opens, so it is gone even when nothing is chosen.
ObjList<MdlModel> ChooseSubModels(ModelWindow& window, const Text& title) {
    GedUndoClearAll(window.Document());
    return ObjListOfClass<MdlModel>(
        DlgListSubModels(window.Window(), window.Document().model, {.title = title, .multiple = true}));
}

void GedNewSubModel(ModelWindow& window) {
    GedUndoClearAll(window.Document());
    // Read before the sub-model exists: afterwards the root could count as modified just because
    // of the creation.
    const bool wasModified = MdlIsModified(MdlGetRoot(window.Document().model));
    MdlModel& subModel = GedCreateSubModel(window.Document());
    ModelWindow* opened = GedOpenSubModelWindow(window, subModel);
    if (!opened) return SubDelete(subModel);
    SubCopyDiagram(opened->Document(), window.Document(), false);
    // If the copied diagram has already brought members, there is nothing to ask, and the flag
    // stays unset so that a later Cancel in the object list cannot delete the sub-model.
    if (!MdlList(subModel).empty()) return;
    opened->rootModifiedBeforeNew = wasModified;
    // Posted, not sent: this handler ends first, and SubEditObjectList then runs in the new
    // window.
    PostMessageA(opened->Window(), WM_COMMAND, IDM_SUB_MODEL_OBJECTS, 0);
}

// Cancel in the first choice of members of a sub-model that New made creates nothing: the window goes with it.
void TakeBackNewSubModel(MdlModel& subModel, bool rootWasModified) {
    // The root has to be fetched first, since the sub-model cannot be asked for it once deleted.
    MdlModel& root = MdlGetRoot(subModel);
    SubDelete(subModel);
    // A root with earlier unsaved changes keeps its mark; only the change made by New is
    // forgotten.
    if (!rootWasModified) MdlSetModifiedTree(root, false);
}

void GedOpenSubModels(ModelWindow& window) {
    for (MdlModel& subModel : ChooseSubModels(window, text::kSubChooseToOpen)) GedOpenSubModelWindow(window, subModel);
}

// The calling window may go with its sub-model, so the main one does the work.
void GedListSubModels(ModelWindow& window) {
    ModelWindow& main = window.Main();
    // The lambdas refer to locals of this function, so the operations are valid only during the
    // call below.
    const SubListOps ops{[&]() -> MdlModel& { return GedCreateSubModel(main.Document()); }, SubDelete,
                         [&](MdlModel& subModel) { GedOpenSubModelWindow(main, subModel); }};
    SubEditSubModels(window.Window(), window.Document().model, ops);
    for (const GedDocument* open : GedDocumentsOf(main.Document().model)) {
        GedUpdateWindowTitle(open->model);
        SymRefreshTitleSymbols(open->model);
    }
}

void SubEditObjectList(ModelWindow& window) {
    MdlModel& subModel = window.Document().model;
    GedUndoClearAll(window.Document());
    // The flag counts for one opening of the dialog. Taking it out here means that a later Cancel
    // on a sub-model the user has emptied deletes nothing.
    const std::optional<bool> rootWasModified = std::exchange(window.rootModifiedBeforeNew, std::nullopt);
    const std::optional<ObjList<>> members =
        ObjSelectObjects(window.Window(), {.classes = SubEligibleClasses(window.DocOps().family, kOfferedNotation),
                                           .source = MdlListObjects(subModel),
                                           .selection = MdlList(subModel),
                                           .byClass = true,
                                           .withLinks = true});
    // No value means Cancel, whereas an empty list is an OK with nothing selected. Only Cancel in
    // the first choice after New, with no members yet, takes the sub-model back.
    if (!members && rootWasModified && MdlList(subModel).empty())
        return TakeBackNewSubModel(subModel, *rootWasModified);
    const WaitCursor wait;
    // Each step depends on the one before: no symbols are placed unless SubSetMembers returns
    // true, and the view is adjusted only if placing them returns true.
    if (members && SubSetMembers(subModel, *members) && window.PlaceMissingSymbols(true)) window.ShowAll();
}

// Move is a template argument so that copying and moving each become a function of the window
// alone, as the command table takes them.
template <bool Move>
void SubCopyToModel(ModelWindow& window) {
    GedDocument& source = window.Document();
    GedUndoClearAll(source);
    DlgListOptions options{.title = text::kSubChooseTarget, .excluded = {&source.model}};
    if (!source.IsMain()) options.objects = ObjList<>{&MdlGetRoot(source.model)};
    auto* chosen = ObjCast<MdlModel>(DlgListSubModels(window.Window(), source.model, options).First());
    // No choice and a window that cannot be opened end alike: the target is null and nothing is
    // copied or moved.
    if (ModelWindow* target = chosen ? GedOpenSubModelWindow(window, *chosen) : nullptr) {
        SubCopyDiagram(target->Document(), source, Move);
    }
}

void GedSelectSubModelSymbols(ModelWindow& window) {
    const ObjList<MdlModel> chosen = ChooseSubModels(window, text::kSubSelectSymbols);
    // The symbols are selected in the main document, whichever window the command came from.
    if (!chosen.empty()) SubSelectSymbols(window.Main().Document(), chosen);
}

void UpdateGraphics(ModelWindow& window) {
    GedUndoClearAll(window.Document());
    MdlUpdateGraphics(window.Document(), [&](bool placeNodes) {
        const WaitCursor wait;
        window.PlaceMissingSymbols(placeNodes);
    });
}

bool HasSubModels(const ModelWindow& window) {
    return MdlHasSubModels(window.Document().model);
}

bool CanCopyToModel(const ModelWindow& window) {
    return HasSubModels(window) && GedHasSelection(window);
}

constexpr Command<ModelWindow> kCommands[] = {
    {IDM_SUB_MODEL_NEW, GedNewSubModel},
    {IDM_SUB_MODEL_LIST, GedListSubModels},
    {IDM_SUB_MODEL_OPEN, GedOpenSubModels, HasSubModels},
    {IDM_SUB_MODEL_OBJECTS, SubEditObjectList, [](const ModelWindow& window) { return !window.Document().IsMain(); }},
    {IDM_SUB_MODEL_COPY, SubCopyToModel<false>, CanCopyToModel},
    {IDM_SUB_MODEL_MOVE, SubCopyToModel<true>, CanCopyToModel},
    {IDM_UPDATE_GRAPHICS, UpdateGraphics},
    {IDM_SUB_MODEL_SHOW, [](ModelWindow& window) { SubShowSymbols(ChooseSubModels(window, text::kSubShowSymbols)); },
     HasSubModels},
    {IDM_SUB_MODEL_HIDE, [](ModelWindow& window) { SubHideSymbols(ChooseSubModels(window, text::kSubHideSymbols)); },
     HasSubModels},
    {IDM_SUB_MODEL_SELECT, GedSelectSubModelSymbols, HasSubModels},
};

}  // namespace

std::span<const Command<ModelWindow>> SubCommands() {
    return kCommands;
}

// Can return null, when an open document has no window or when creating one fails, so callers test
// the result.
ModelWindow* GedOpenSubModelWindow(ModelWindow& anyOfTheModel, MdlModel& model) {
    if (const GedDocument* open = GrpEnsureGraph(model).document) {
        auto* window = static_cast<ModelWindow*>(GedWindowOf(*open));
        if (window && FrmIsMdiChild(window->Window())) FrmActivateChild(window->Window());
        return window;
    }
    // The window class comes from the asking window, which is what the cast to ModelWindow below
    // relies on.
    GedWindow* window = GedCreateGraphWindow(FrmGetFrameWindow(), anyOfTheModel.DocOps().windowClass, &model);
    if (window) window->ShowAll();
    return static_cast<ModelWindow*>(window);
}

bool SubDeleteChosen(HWND owner, const MdlModel& model) {
    auto* chosen = ObjCast<MdlModel>(DlgListSubModels(owner, model, {.title = text::kSubChooseToDelete}).First());
    if (!chosen) return false;
    VarSet("@MODLNAME", chosen->Name());
    if (!MsgConfirm(text::kSubAskDelete)) return false;
    const WaitCursor wait;
    SubDelete(*chosen);
    return true;
}

}  // namespace qv
