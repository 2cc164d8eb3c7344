/*
 * Turns the extended attributes of a model's objects into the records a generation works from, and
 * writes the user's changes back. AgnLoadSelection restores which objects are wanted,
 * AgnSelectionCandidates lists them, and AgnBuildEntries fills a record for each one whose window
 * is to be generated. Records refer to libraries and templates by position in the context's lists,
 * so those lists have to be loaded first, and filling a record may lengthen them. Most texts are
 * expanded with the program's message variables, which are shared state: an object's variables
 * have to be set before its texts are read.
 */
#include "engine/appgen/generation_model.h"

#include <algorithm>
#include <unordered_set>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/comparison.h"
#include "engine/appgen/context.h"
#include "engine/appgen/object_variables.h"
#include "engine/appgen/texts.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/view_checks.h"

namespace qv {
namespace {

// Longest sub-model name taken from the settings; the rest is cut off before the names are
// compared.
constexpr std::size_t kSettingNameLength = 30;

// The attributes a ViewPanel's settings are read from: a table's or view's own, or a reference's for its master or
// its detail.
struct ViewPanelAttributes {
    // The constants below fill these by position and all four have the same type, so a changed
    // order here would still compile but read the wrong attributes.
    const Text& name;
    const Text& style;
    const Text& keep;
    const Text& library;
};

constexpr ViewPanelAttributes kOwnViewPanel{text::kAgnAttrViewPanelName, text::kAgnAttrViewPanelStyle,
                                            text::kAgnAttrViewPanelKeep, text::kAgnAttrObjectViewPanelLibrary};
constexpr ViewPanelAttributes kMasterViewPanel{text::kAgnAttrMasterViewPanel, text::kAgnAttrMasterStyle,
                                               text::kAgnAttrMasterKeep, text::kAgnAttrMasterLibrary};
constexpr ViewPanelAttributes kDetailViewPanel{text::kAgnAttrDetailViewPanel, text::kAgnAttrDetailStyle,
                                               text::kAgnAttrDetailKeep, text::kAgnAttrDetailLibrary};

// Null when the root model carries no attribute set; the readers below then answer with their
// fallback, and SetAttrText does nothing.
const ExaAttributeSet* SetOf(const ObjHeader& object) {
    return PdmRoot(object).attributes.get();
}

bool AttrBool(const ObjHeader& object, const Text& attribute, bool fallback) {
    const ExaAttributeSet* set = SetOf(object);
    return set ? KfGetAttrBool(*set, object, attribute.wording, fallback) : fallback;
}

int32_t AttrInt(const ObjHeader& object, const Text& attribute, int32_t fallback) {
    const ExaAttributeSet* set = SetOf(object);
    return set ? KfGetAttrInt(*set, object, attribute.wording, fallback) : fallback;
}

void SetAttrText(ObjHeader& object, const Text& attribute, std::string_view value) {
    if (ExaAttributeSet* set = PdmRoot(object).attributes.get()) {
        std::ignore = ExaSetValueText(*set, object, attribute.wording, value, ExaExpand::Yes);
    }
}

void MarkModified(const ObjHeader& object) {
    // The flag belongs to the root model, whichever sub-model holds the object.
    MdlModel& model = MdlGetRoot(object.Model());
    if (!MdlIsModified(model)) MdlSetModified(model);
}

// 0 tables, 1 views, 2 references; the order in which candidates are listed.
std::optional<std::size_t> ClassRank(const ObjHeader& object) {
    // The ranks are also the indexes of AgnSelection::include, so the two have to change together.
    if (ObjCast<PdmTable>(&object)) return 0;
    if (ObjCast<PdmView>(&object)) return 1;
    if (ObjCast<PdmReference>(&object)) return 2;
    return std::nullopt;
}

template <typename Visit>
void ForEachWindowObject(const MdlModel& scope, Visit&& visit) {
    // The marked list and the candidates get their order from these three loops.
    for (PdmTable& table : MdlListOfClass<PdmTable>(scope)) visit(static_cast<ObjHeader&>(table));
    for (PdmView& view : MdlListOfClass<PdmView>(scope)) visit(static_cast<ObjHeader&>(view));
    for (PdmReference& reference : MdlListOfClass<PdmReference>(scope)) visit(static_cast<ObjHeader&>(reference));
}

// The record's library: the one its attribute names, else its role's.
std::size_t LibraryPosition(AgnContext& context, const ObjHeader& object, const Text& attribute, AgnLibraryRole role) {
    const std::string path = AgnAttrText(object, attribute);
    // With no path the role's number is itself the position, which holds because the standard
    // libraries stand first in the list, in role order.
    return path.empty() ? static_cast<std::size_t>(role) : context.libraries.FindOrAdd(path);
}

// An object of no other class gets the main window's template; AgnFillMainWindowEntry relies on
// this when it passes the model itself.
std::size_t DefaultTemplate(const ObjHeader& object) {
    if (ObjCast<PdmTable>(&object)) return static_cast<std::size_t>(AgnStandardTemplate::Table);
    if (ObjCast<PdmView>(&object)) return static_cast<std::size_t>(AgnStandardTemplate::View);
    if (ObjCast<PdmReference>(&object)) return static_cast<std::size_t>(AgnStandardTemplate::Reference);
    return static_cast<std::size_t>(AgnStandardTemplate::MainWindow);
}

// Template names are read as written: their markers are no message variables.
std::size_t WindowTemplate(AgnContext& context, const ObjHeader& object, const Text& attribute) {
    const std::string name = AgnAttrPlainText(object, attribute);
    // AgnSelectTemplate may append to the context's templates and so move them in memory; that is
    // why records keep an index and not a pointer.
    return name.empty() ? DefaultTemplate(object) : AgnSelectTemplate(context, name, AgnTemplateKind::Window);
}

// The table or view a reference's master or detail shows: the one the reference names by key, else its parent or
// child table.
ObjHeader* ViewPanelData(const PdmReference& reference, AgnViewPanelSide side) {
    const bool master = side == AgnViewPanelSide::Master;
    // Key 0 means that no object is named. A key that is set decides alone: the parent or child
    // table is not tried after it.
    const int32_t key = AttrInt(reference, master ? text::kAgnAttrMasterObject : text::kAgnAttrDetailObject, 0);
    if (key != 0) return KfFindViewByKey(MdlGetRoot(reference.Model()), key);
    return master ? reference.Parent() : reference.Child();
}

// Fills one ViewPanel and tells whether it can be generated. It works with two objects: data,
// whose rows are shown, and source, whose attributes hold the settings. For a table or view both
// are the window's own object. For a reference they can differ: with no attribute set to say
// otherwise, the master shows the parent table and takes its settings from that table, while the
// detail shows the child table but takes its settings from the reference.
bool FillViewPanel(AgnContext& context, const ObjHeader& window, AgnViewPanelEntry& panel) {
    panel.entry.kind = kUlkViewPanel;
    // Set before anything can fail, so that an unfilled ViewPanel still has a valid library
    // position.
    panel.library = static_cast<std::size_t>(AgnLibraryRole::ViewPanel);
    const ObjHeader* data = &window;
    const ObjHeader* source = &window;
    const ViewPanelAttributes* attributes = &kOwnViewPanel;
    if (panel.side != AgnViewPanelSide::Own) {
        const auto& reference = static_cast<const PdmReference&>(window);
        data = ViewPanelData(reference, panel.side);
        if (!data) return false;
        // From here on the variables describe the shown table or view and no longer the window's
        // object; the ViewPanel's library, name and style are expanded with them.
        AgnSetObjectVariables(*data);
        panel.reference = const_cast<PdmReference*>(&reference);
        // Only a master can use the settings of the table or view it shows, and it does so unless
        // the attribute says no.
        const bool own =
            panel.side == AgnViewPanelSide::Master && AttrBool(reference, text::kAgnAttrMasterOwnSettings, true);
        if (own) {
            source = data;
        } else {
            attributes = panel.side == AgnViewPanelSide::Master ? &kMasterViewPanel : &kDetailViewPanel;
        }
    }
    panel.dataObject = const_cast<ObjHeader*>(data);
    panel.object = const_cast<ObjHeader*>(&window);
    panel.library = LibraryPosition(context, *source, attributes->library, AgnLibraryRole::ViewPanel);
    panel.entry.name = AgnAttrText(*source, attributes->name);
    // Without a name the ViewPanel stays unfilled. Its objects and library are set by now, its
    // style and keep flag are not.
    if (panel.entry.name.empty()) return false;
    panel.style = AgnAttrText(*source, attributes->style);
    panel.keep = AttrBool(*source, attributes->keep, false);
    return true;
}

}  // namespace

std::string AgnAttrPlainText(const ObjHeader& object, const Text& attribute) {
    const ExaAttributeSet* set = SetOf(object);
    if (!set) return {};
    // A missing value becomes an empty text, so callers treat an unset attribute and an empty one
    // alike.
    return ExaGetValueText(*set, object, attribute.wording, ExaExpand::Yes).value_or("");
}

std::string AgnAttrText(const ObjHeader& object, const Text& attribute) {
    // The variables are expanded with the values they have at this moment, so the result depends
    // on which object's variables were set last.
    return VarExpandText(AgnAttrPlainText(object, attribute));
}

void AgnLoadSelection(AgnSelection& selection, const PdmModel& model) {
    // Starting from a blank selection also puts include back to all three classes.
    selection = {};
    selection.mode = static_cast<AgnSelectionMode>(AttrInt(model, text::kAgnAttrSelectionMode, 0));
    switch (selection.mode) {
        case AgnSelectionMode::SubModel: {
            const std::string setting = AgnReadSetting(text::kAgnSubModelKey.wording);
            const std::string_view name = StrTruncate(setting, kSettingNameLength);
            for (MdlModel& subModel : MdlSubModels(model)) {
                if (StrEqualNoCase(subModel.Name(), name)) {
                    // Without a match the handle stays null, and the selection then yields no
                    // candidates instead of the whole model.
                    selection.subModel = &subModel;
                    break;
                }
            }
            break;
        }
        case AgnSelectionMode::Changed:
            selection.comparisonFile = AgnReadSetting(text::kAgnComparisonFileKey.wording);
            break;
        case AgnSelectionMode::Marked:
            ForEachWindowObject(model, [&](ObjHeader& object) {
                // An object without the attribute counts as marked, so a model in which nothing
                // was ever marked starts with every table, view and reference selected.
                if (AttrBool(object, text::kAgnAttrMarked, true)) selection.marked.Append(object);
            });
            break;
        case AgnSelectionMode::All: break;
    }
}

void AgnSaveSelection(const AgnSelection& selection, PdmModel& model) {
    ExaAttributeSet* set = model.attributes.get();
    if (!set) return;
    // A copy, because the mode may fall back to All below while the caller's selection stays as it
    // is.
    AgnSelectionMode mode = selection.mode;
    if (mode == AgnSelectionMode::SubModel) {
        if (MdlModel* subModel = selection.subModel.Get()) {
            AgnWriteSetting(text::kAgnSubModelKey.wording, subModel->Name());
        } else {
            mode = AgnSelectionMode::All;
        }
    } else if (mode == AgnSelectionMode::Changed) {
        if (selection.comparisonFile.empty()) {
            mode = AgnSelectionMode::All;
        } else {
            AgnWriteSetting(text::kAgnComparisonFileKey.wording, selection.comparisonFile);
        }
    } else if (mode == AgnSelectionMode::Marked) {
        // Collected by address, so that each object of the model is looked up directly instead of
        // by a walk through the marked list.
        std::unordered_set<const ObjHeader*> marked;
        for (const ObjHeader& object : selection.marked) marked.insert(&object);
        ForEachWindowObject(model, [&](ObjHeader& object) {
            // Unmarked objects get an explicit false, since a missing attribute would be read back
            // as true.
            std::ignore = KfSetAttrBool(*set, object, text::kAgnAttrMarked.wording, marked.contains(&object));
        });
    }
    // Stored last, once the branches above have settled whether the mode keeps its meaning or
    // becomes All.
    std::ignore = KfSetAttrInt(*set, model, text::kAgnAttrSelectionMode.wording, static_cast<int32_t>(mode));
    MarkModified(model);
}

// An empty list and no list mean different things: a missing sub-model or an empty marked list
// gives an empty list, while nullopt stands for a comparison that could not be made, which
// AgnBuildEntries passes on as its own failure.
std::optional<std::vector<ObjHeader*>> AgnSelectionCandidates(const AgnSelection& selection, const PdmModel& model) {
    std::vector<ObjHeader*> candidates;
    const auto included = [&](const ObjHeader& object) {
        const std::optional<std::size_t> rank = ClassRank(object);
        // With include {true, false, true}, for example, a view has rank 1 and is left out, while
        // a table and a reference stay.
        return rank && selection.include[*rank];
    };
    const auto collect = [&](const MdlModel& scope) {
        ForEachWindowObject(scope, [&](ObjHeader& object) {
            if (included(object)) candidates.push_back(&object);
        });
    };
    switch (selection.mode) {
        case AgnSelectionMode::All: collect(model); break;
        case AgnSelectionMode::SubModel:
            if (const MdlModel* subModel = selection.subModel.Get()) collect(*subModel);
            break;
        case AgnSelectionMode::Marked:
            // Taken from the selection and not from the attributes, so marks changed in the
            // selection count before they are saved.
            for (ObjHeader& object : selection.marked) {
                if (included(object)) candidates.push_back(&object);
            }
            break;
        case AgnSelectionMode::Changed: {
            // Every changed object is a candidate, whatever its class.
            const std::optional<ObjList<>> changed = PdmListChangedObjects(model, selection.comparisonFile);
            if (!changed) return std::nullopt;
            for (ObjHeader& object : *changed) candidates.push_back(&object);
            break;
        }
    }
    return candidates;
}

bool AgnIsWindowObject(const ObjHeader& object) {
    return ObjCast<PdmTable>(&object) || ObjCast<PdmView>(&object) || ObjCast<PdmReference>(&object);
}

bool AgnIsObjectGenerated(const ObjHeader& object) {
    return AttrBool(object, text::kAgnAttrGenerateWindow, false);
}

bool AgnBuildEntries(AgnContext& context) {
    // Cleared before the candidates are asked for, so that a failure leaves no records of the
    // earlier selection. The old records are destroyed here, and pointers to them must not be used
    // afterwards.
    context.generation.entries.clear();
    const auto candidates = AgnSelectionCandidates(context.generation.selection, *context.model);
    if (!candidates) return false;
    for (ObjHeader* object : *candidates) {
        if (AgnIsObjectGenerated(*object)) AgnAddObjectEntry(context, *object);
    }
    return true;
}

AgnObjectEntry* AgnAddObjectEntry(AgnContext& context, ObjHeader& object) {
    if (!AgnIsWindowObject(object)) return nullptr;
    auto entry = std::make_unique<AgnObjectEntry>();
    entry->object = &object;
    std::ignore = AgnFillObjectEntry(context, *entry);
    context.generation.entries.push_back(std::move(entry));
    // The list owns the record through a pointer of its own, so this address stays valid while the
    // list grows, until the record is removed or the entries are rebuilt.
    return context.generation.entries.back().get();
}

// Reads all settings anew but leaves the generate flag as it is, so a choice made on the record
// survives a refill.
bool AgnFillObjectEntry(AgnContext& context, AgnObjectEntry& entry) {
    const ObjHeader* object = entry.object.Get();
    if (!object) return false;
    // Has to come before the first AgnAttrText, as the name, title and library path may contain
    // variables that stand for this object.
    AgnSetObjectVariables(*object);
    entry.entry.kind = kUlkWindow;
    // A text left from before would no longer match the settings read below.
    entry.entry.text.reset();
    entry.entry.name = AgnAttrText(*object, text::kAgnAttrWindowName);
    entry.title = AgnAttrText(*object, text::kAgnAttrWindowTitle);
    entry.library = LibraryPosition(context, *object, text::kAgnAttrObjectWindowLibrary, AgnLibraryRole::Window);
    entry.templateIndex = WindowTemplate(context, *object, text::kAgnAttrWindowTemplate);
    // Emptied first so that resize makes fresh records; otherwise key columns and flags of the
    // last filling would survive.
    entry.viewPanels.clear();
    if (ObjCast<PdmReference>(object)) {
        entry.viewPanels.resize(2);
        entry.viewPanels[0].side = AgnViewPanelSide::Master;
        entry.viewPanels[1].side = AgnViewPanelSide::Detail;
    } else {
        entry.viewPanels.resize(1);
    }
    // Comes last because a reference's ViewPanels point the object variables at its master and
    // detail, and the window's own texts must have been read by then.
    for (AgnViewPanelEntry& panel : entry.viewPanels) panel.filled = FillViewPanel(context, *object, panel);
    return true;
}

void AgnRemoveObjectEntry(AgnGenerationModel& generation, const AgnObjectEntry& entry) {
    // Compared by address, as two records may share a name. The record is destroyed here, so the
    // caller's reference to it is dead afterwards.
    std::erase_if(generation.entries, [&](const auto& listed) { return listed.get() == &entry; });
}

// The title, the generate setting and the library come from the same attributes as the
// application's; only the name and the template are the main window's own.
bool AgnFillMainWindowEntry(AgnContext& context, AgnObjectEntry& entry) {
    const PdmModel& model = *context.model;
    entry.object = context.model;
    entry.entry.kind = kUlkWindow;
    entry.generate = AttrBool(model, text::kAgnAttrGenerateApplication, true);
    entry.entry.name = AgnAttrText(model, text::kAgnAttrMainWindowName);
    entry.title = AgnAttrText(model, text::kAgnAttrApplicationTitle);
    entry.library = LibraryPosition(context, model, text::kAgnAttrApplicationLibrary, AgnLibraryRole::Application);
    entry.templateIndex = WindowTemplate(context, model, text::kAgnAttrMainWindowTemplate);
    return true;
}

bool AgnFillApplicationEntry(AgnContext& context) {
    const PdmModel& model = *context.model;
    AgnApplicationRecord& application = context.application;
    application.object = context.model;
    application.entry.kind = kUlkApplication;
    application.entry.name = AgnAttrText(model, text::kAgnAttrApplicationName);
    application.title = AgnAttrText(model, text::kAgnAttrApplicationTitle);
    application.generate = AttrBool(model, text::kAgnAttrGenerateApplication, true);
    application.library =
        LibraryPosition(context, model, text::kAgnAttrApplicationLibrary, AgnLibraryRole::Application);
    application.templateIndex = static_cast<std::size_t>(AgnStandardTemplate::Application);
    std::string profile = AgnAttrText(model, text::kAgnAttrDatabaseProfile);
    // The model's own profile wins; the one from the settings only fills the gap.
    if (profile.empty()) profile = context.settings.profileName;
    application.profileName = profile;
    if (application.profileName.empty()) {
        // The message names the missing setting through this variable, so it has to be set first.
        VarSet(text::kAgnObjectVariable.wording, text::kAgnProfileNameRole.wording);
        MsgInfo(text::kAgnMissingSetting);
        return false;
    }
    return true;
}

void AgnStoreObjectEntry(const AgnObjectEntry& entry) {
    ObjHeader* object = entry.object.Get();
    // A record whose object is gone has nowhere to store its texts.
    if (!object) return;
    SetAttrText(*object, text::kAgnAttrWindowName, entry.entry.name);
    SetAttrText(*object, text::kAgnAttrWindowTitle, entry.title);
    MarkModified(*object);
}

void AgnSaveApplicationSettings(const AgnApplicationRecord& application, const PdmModel& model) {
    AgnWriteSetting(text::kAgnProfileNameKey.wording, application.profileName);
    AgnWriteSetting(text::kAgnProfileFileKey.wording, AgnAttrText(model, text::kAgnAttrProfileFile));
}

AgnNamesakes AgnFindEntriesByName(const AgnGenerationModel& generation, std::string_view name) {
    AgnNamesakes namesakes;
    for (const auto& entry : generation.entries) {
        if (!StrEqualNoCase(entry->entry.name, name)) continue;
        namesakes.entries[static_cast<std::size_t>(namesakes.count)] = entry.get();
        // Two are enough to tell a unique name from a shared one, and stopping here keeps the
        // index within the array.
        if (++namesakes.count == 2) break;
    }
    return namesakes;
}

AgnObjectEntry* AgnFindEntryOfObject(const AgnGenerationModel& generation, const ObjHeader& object) {
    const auto found =
        std::ranges::find_if(generation.entries, [&](const auto& entry) { return entry->object.Get() == &object; });
    return found == generation.entries.end() ? nullptr : found->get();
}

AgnObjectEntry* AgnFindEntryByName(const AgnGenerationModel& generation, std::string_view name) {
    // Null without a match, since the array starts out with nulls; among namesakes, the first in
    // list order.
    return AgnFindEntriesByName(generation, name).entries[0];
}

}  // namespace qv
