/*
 * Prepares what the application generator works with: settings, libraries, standard templates and,
 * for a run, the records of application, windows and menus. AgnPrepareRun keeps one context for
 * the process and fills it through AgnPrepareContext; AgnEndRun drops it. Standard templates are
 * tied by position: the table here, the settings and the start of the context's template list
 * share one order. Names for messages and records travel through shared variables, so these are
 * set before the call that needs them.
 */
#include "engine/appgen/context.h"

#include <unordered_map>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/texts.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/library.h"

namespace qv {
namespace {

// The position in this array is also the position in the settings' library list, so both must keep
// the same order.
constexpr const Text* kLibraryKeys[kAgnStandardLibraries] = {
    &text::kAgnTemplateLibraryKey, &text::kAgnApplicationLibraryKey, &text::kAgnMenuLibraryKey,
    &text::kAgnWindowLibraryKey,   &text::kAgnViewPanelLibraryKey,
};

// Where each standard template's name is kept: a model attribute, or the default of a class's window template.
struct StandardTemplate {
    // The kind is part of a template's identity: a search by name also asks for it.
    AgnTemplateKind kind;
    const Text* modelAttribute;  // Null for a class's default.
    ClassId windowClass;
    // The user setting that supplies the name when the model has none.
    const Text& key;
    // What the message calls the template when neither place has a name.
    const Text& role;
};

// Rows may not be reordered alone: AgnSaveTemplateNames writes the template at each index under
// the key of the row at that index.
const StandardTemplate kStandardTemplates[kAgnStandardTemplates] = {
    {AgnTemplateKind::Application, &text::kAgnAttrApplicationTemplate, 0, text::kAgnApplicationTemplateKey,
     text::kAgnApplicationTemplateRole},
    {AgnTemplateKind::Menu, &text::kAgnAttrFirstMenuTemplate, 0, text::kAgnFirstMenuTemplateKey,
     text::kAgnFirstMenuTemplateRole},
    {AgnTemplateKind::Menu, &text::kAgnAttrSecondMenuTemplate, 0, text::kAgnSecondMenuTemplateKey,
     text::kAgnSecondMenuTemplateRole},
    {AgnTemplateKind::Window, &text::kAgnAttrMainWindowTemplate, 0, text::kAgnMainWindowTemplateKey,
     text::kAgnMainWindowTemplateRole},
    {AgnTemplateKind::Window, nullptr, PdmTable::kClass.id, text::kAgnTableTemplateKey, text::kAgnTableTemplateRole},
    {AgnTemplateKind::Window, nullptr, PdmView::kClass.id, text::kAgnViewTemplateKey, text::kAgnViewTemplateRole},
    {AgnTemplateKind::Window, nullptr, PdmReference::kClass.id, text::kAgnReferenceTemplateKey,
     text::kAgnReferenceTemplateRole},
};

// Returns the holder itself, not the context, so that callers can replace or reset it.
std::unique_ptr<AgnContext>& RunHolder() {
    static std::unique_ptr<AgnContext> holder;
    return holder;
}

// Empty when the model has no attributes or no stored name, which sends AgnLoadTemplates to the
// settings.
std::string StoredTemplateName(const PdmModel& model, const StandardTemplate& standard) {
    if (!model.attributes) return {};
    const ExaAttributeSet& set = *model.attributes;
    const std::optional<std::string> name =
        standard.modelAttribute
            ? ExaGetValueText(set, model, standard.modelAttribute->wording, ExaExpand::No)
            : ExaGetDefaultText(set, standard.windowClass, text::kAgnAttrWindowTemplate.wording, ExaExpand::No);
    return name ? std::string(StrTruncate(*name, kAgnMaxTemplateName)) : std::string();
}

// Does nothing for a model without attributes; the name then lives only in the context and is
// taken from the settings again next time.
void KeepTemplateName(PdmModel& model, const StandardTemplate& standard, std::string_view name) {
    if (!model.attributes) return;
    ExaAttributeSet& set = *model.attributes;
    if (standard.modelAttribute) {
        std::ignore = ExaSetValueText(set, model, standard.modelAttribute->wording, name, ExaExpand::Yes);
    } else if (ExaAttribute* definition = ExaFindDef(set, standard.windowClass, text::kAgnAttrWindowTemplate.wording)) {
        // Changes the default for the whole class, not a value of one object, so the definition
        // and the model are marked as modified here.
        definition->defaultValue = name;
        definition->state.Set(ExaState::Modified);
        ExaSetModelModified(set);
    }
}

// Sets the message variables of a window record: its name, its object's name and its object's class.
void SetRecordVariables(const AgnObjectEntry& entry, const Text& objectVariable, const Text& kindVariable) {
    // The object may be null; both variables are then emptied, so that a message does not show the
    // names of an earlier record.
    const ObjHeader* object = entry.object.Get();
    VarSet(objectVariable.wording, object ? std::string_view(object->Name()) : std::string_view());
    VarSet(kindVariable.wording, object ? object->Class().name.wording : std::string_view());
}

// Stops at the first step that fails and leaves the records built so far in the context;
// AgnPrepareRun then drops it whole.
bool BuildGenerationModel(AgnContext& context) {
    AgnSetContextVariables(context);
    if (!AgnBuildEntries(context) || !AgnFillApplicationEntry(context)) return false;
    context.mainWindow = std::make_unique<AgnObjectEntry>();
    if (!AgnFillMainWindowEntry(context, *context.mainWindow)) return false;
    // Needs the application entry filled above, and comes after the main window's own filling so
    // that the application's choice has the last word.
    context.mainWindow->generate = context.application.generate;
    if (!AgnLoadMenuRecord(context, true)) return false;
    // Set between the two menus, so the first one's name is available while the second is loaded.
    VarSet(text::kAgnFirstMenu.wording, context.FirstMenu().entry.name);
    return AgnLoadMenuRecord(context, false);
}

}  // namespace

AgnSettings AgnReadSettings() {
    AgnSettings settings;
    for (std::size_t position = 0; position < kAgnStandardLibraries; ++position) {
        settings.libraries[position] = AgnReadSetting(kLibraryKeys[position]->wording);
    }
    settings.additionalLibraries = AgnReadSetting(text::kAgnAdditionalLibrariesKey);
    settings.profileName = AgnReadSetting(text::kAgnProfileNameKey.wording);
    settings.profileFile = AgnReadSetting(text::kAgnProfileFileKey.wording);
    settings.subModel = AgnReadSetting(text::kAgnSubModelKey.wording);
    settings.comparisonFile = AgnReadSetting(text::kAgnComparisonFileKey.wording);
    for (std::size_t index = 0; index < kAgnStandardTemplates; ++index) {
        settings.templates[index] = AgnReadSetting(kStandardTemplates[index].key.wording);
    }
    return settings;
}

// Loads the selection only here. AgnClearContext leaves it alone, so it survives when the same
// context is prepared again.
std::unique_ptr<AgnContext> AgnCreateContext(PdmModel& model) {
    auto context = std::make_unique<AgnContext>(model);
    AgnLoadSelection(context->generation.selection, model);
    return context;
}

// Settings are read before libraries and templates, since both take them as input. Without
// `forRun` no window records are built, and the name check at the end finds nothing to report.
bool AgnPrepareContext(AgnContext& context, bool forRun) {
    AgnClearContext(context);
    if (!UlkLoadInterface()) return false;
    context.settings = AgnReadSettings();
    if (!context.libraries.Build(*context.model, context.settings.libraries, context.settings.additionalLibraries) ||
        !AgnLoadTemplates(context)) {
        return false;
    }
    if (forRun && !BuildGenerationModel(context)) return false;
    // Only informs: with no buttons given, a shared name shows a message but does not stop the
    // preparation.
    std::ignore = AgnCheckWindowNames(context, std::nullopt);
    return true;
}

// Settings and selection stay. The settings are read afresh by the next preparation.
void AgnClearContext(AgnContext& context) {
    context.application = {};
    context.mainWindow.reset();
    context.generation.entries.clear();
    context.templates.clear();
    context.libraries = {};
    context.menus = {};
}

// The holder owns the result, so callers must not delete it or keep it past AgnEndRun. The same
// model gets its existing context again, with its selection; another model replaces it. After a
// failure the holder is empty and null is returned.
AgnContext* AgnPrepareRun(PdmModel& model) {
    std::unique_ptr<AgnContext>& holder = RunHolder();
    if (!holder || holder->model != &model) holder = AgnCreateContext(model);
    if (!AgnPrepareContext(*holder, true)) holder.reset();
    return holder.get();
}

void AgnEndRun() {
    RunHolder().reset();
}

// Null before the first run, after a failed preparation and after AgnEndRun.
AgnContext* AgnCurrentContext() {
    return RunHolder().get();
}

// The model's own name comes first, then the user's setting, which is also stored in the model.
// With neither, the user is told which template is missing and loading fails.
bool AgnLoadTemplates(AgnContext& context) {
    PdmModel& model = *context.model;
    context.templates.clear();
    VarSet(text::kAgnClassVariable.wording, model.Class().name.wording);
    for (std::size_t index = 0; index < kAgnStandardTemplates; ++index) {
        const StandardTemplate& standard = kStandardTemplates[index];
        std::string name = StoredTemplateName(model, standard);
        if (name.empty()) {
            // Cut before it is stored, so the model and the context hold the same name.
            name = StrTruncate(context.settings.templates[index], kAgnMaxTemplateName);
            if (name.empty()) {
                VarSet(text::kAgnObjectVariable.wording, standard.role.wording);
                MsgInfo(text::kAgnMissingSetting);
                return false;
            }
            KeepTemplateName(model, standard, name);
        }
        // Added even if an equal template is already there, because the index must stay that of
        // the table.
        context.templates.push_back(AgnInitTemplate(standard.kind, name));
    }
    return true;
}

// Templates that AgnSelectTemplate appended stand behind the standard ones and are not written. A
// list cut short by a failed load writes only what it has.
void AgnSaveTemplateNames(const std::vector<AgnTemplate>& templates) {
    for (std::size_t index = 0; index < kAgnStandardTemplates && index < templates.size(); ++index) {
        AgnWriteSetting(kStandardTemplates[index].key.wording, templates[index].name);
    }
}

// Gives an index rather than a pointer, as a later push_back may move the templates.
std::size_t AgnSelectTemplate(AgnContext& context, std::string_view name, AgnTemplateKind kind) {
    if (const AgnTemplate* found = AgnFindTemplate(context.templates, name, kind)) {
        return static_cast<std::size_t>(found - context.templates.data());
    }
    context.templates.push_back(AgnInitTemplate(kind, name));
    return context.templates.size() - 1;
}

// The libraries must have been built before, as two of the variables are taken from them.
void AgnSetContextVariables(const AgnContext& context) {
    VarSet(text::kAgnModelCode.wording, context.model->Code());
    VarSet(text::kAgnModelName.wording, context.model->Name());
    VarSet(text::kAgnWindowLibrary.wording, context.libraries.Get(AgnLibraryRole::Window));
    VarSet(text::kAgnViewPanelLibrary.wording, context.libraries.Get(AgnLibraryRole::ViewPanel));
}

// True when no name is shared. Otherwise only the first clash is reported: with buttons the user's
// yes gives true, without them a message is shown and the result is false.
bool AgnCheckWindowNames(AgnContext& context, std::optional<MsgButtons> buttons) {
    const auto answer = [&](const Text& question, const Text& information) {
        if (buttons) return MsgAsk(question, *buttons) == MsgAnswer::Yes;
        MsgInfo(information);
        return false;
    };
    // Counted in upper case, so Orders and ORDERS are one name with a count of 2.
    std::unordered_map<std::string, int32_t> counts;
    for (const auto& entry : context.generation.entries) ++counts[StrToUpper(entry->entry.name)];
    for (const auto& entry : context.generation.entries) {
        if (counts[StrToUpper(entry->entry.name)] < 2) continue;
        // A count of at least 2 is what allows the first two namesakes to be used below; the
        // search must therefore ignore case as the count does.
        const AgnNamesakes namesakes = AgnFindEntriesByName(context.generation, entry->entry.name);
        VarSet(text::kAgnObjectVariable.wording, entry->entry.name);
        SetRecordVariables(*namesakes.entries[0], text::kAgnClassVariable, text::kAgnKindVariable);
        SetRecordVariables(*namesakes.entries[1], text::kAgnOtherObjectVariable, text::kAgnOtherKindVariable);
        return answer(text::kAgnAskSharedWindowName, text::kAgnSharedWindowName);
    }
    if (!context.mainWindow) return true;
    const std::string mainName = StrToUpper(context.mainWindow->entry.name);
    // Past this test some entry has the main window's name, so the search below is expected to
    // find it and its result is used without a null test.
    if (!counts.contains(mainName)) return true;
    const AgnObjectEntry& entry = *AgnFindEntryByName(context.generation, mainName);
    VarSet(text::kAgnObjectVariable.wording, entry.entry.name);
    SetRecordVariables(entry, text::kAgnClassVariable, text::kAgnKindVariable);
    return answer(text::kAgnAskMainWindowName, text::kAgnMainWindowName);
}

}  // namespace qv
