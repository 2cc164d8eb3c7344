/*
 * Fills a template's text and variable list from the library, and keeps the values of those
 * variables as attributes of the model's objects. Reading a template scans it at once, and the
 * resulting lists decide which definitions the purge deletes. An edit borrows the running
 * generator's context or owns a passing one, points at one template in it, and runs the purge at
 * its end when confirmed. Storing and looking up a value both go by the object's class and the
 * variable's name.
 */
#include "engine/appgen/template_variables.h"

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/object_variables.h"
#include "engine/appgen/texts.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"

namespace qv {
namespace {

ExaAttributeSet* SetOf(const ObjHeader& object) {
    return PdmRoot(object).attributes.get();
}

// AgnStoreTemplateVariable gives its definitions this type, and the purge deletes no others, so
// extended attributes of other types stay.
bool IsVariableDefinition(const ExaAttribute& definition) {
    return StrEqualNoCase(definition.type, text::kAgnVariableType.wording);
}

// Every window template that a table, view or reference names, so that a variable only such a template uses is
// not taken for unused.
void AddNamedTemplates(AgnContext& context) {
    for (ObjHeader& object : MdlListObjects(*context.model)) {
        if (!AgnIsWindowObject(object)) continue;
        const std::string name = AgnAttrPlainText(object, text::kAgnAttrWindowTemplate);
        if (!name.empty()) std::ignore = AgnSelectTemplate(context, name, AgnTemplateKind::Window);
    }
}

// The generator's own names and the template names count as known too, so a definition with such a
// name is kept even when no template lists it.
bool KnownToAny(std::span<const AgnTemplate> templates, std::string_view name) {
    return std::ranges::any_of(templates,
                               [&](const AgnTemplate& owner) { return AgnIsKnownVariable(owner, templates, name); });
}

void DeleteDefinition(ExaAttributeSet& set, ExaAttribute& definition) {
    // The objects are gathered first because the deletions change the collection of values that
    // this loop walks.
    std::vector<Handle<ObjHeader>> objects;
    for (const ExaValue& value : ExaLive(definition.values.All())) objects.push_back(value.object);
    for (const Handle<ObjHeader>& object : objects) {
        if (const ObjHeader* holder = object.Get()) definition.values.Delete(*holder);
    }
    ExaDeleteDef(set, definition);
}

}  // namespace

bool AgnReadTemplateText(const AgnContext& context, AgnTemplate& owner) {
    UlkEntry entry;
    entry.name = owner.name;
    entry.kind = static_cast<int32_t>(owner.kind);
    // Clearing comes before the export, so a failed read leaves the template empty instead of
    // stale. The scan only adds names, so without this the names that the text no longer uses
    // would stay listed.
    owner.text.clear();
    owner.variables.clear();
    if (!UlkExportEntry(context.libraries.Get(AgnLibraryRole::Template), entry, true) || !entry.text) return false;
    owner.text = std::move(*entry.text);
    AgnScanTemplate(owner, context.templates);
    return true;
}

// The templates themselves stay in the vector with their names and kinds, so indexes such as a
// record's templateIndex remain valid.
void AgnClearTemplates(std::vector<AgnTemplate>& templates) {
    for (AgnTemplate& owner : templates) {
        owner.text = {};
        owner.variables = {};
    }
}

void AgnSetAttributeVariables(const AgnTemplate& owner, const ObjHeader& object) {
    for (const std::string& name : owner.variables) {
        // A name that the object has no value for is passed over, and its text variable is not
        // touched.
        if (std::optional<std::string> value = AgnTemplateVariableValue(object, name)) VarSet(name, *value);
    }
}

bool AgnPurgeTemplateVariables(AgnContext& context) {
    ExaAttributeSet* set = context.model->attributes.get();
    if (!set) return false;
    AddNamedTemplates(context);
    // A definition can be called unused only against the lists of all the templates. If an
    // unreadable one were skipped, the variables that it alone uses would be deleted together with
    // the user's values.
    for (AgnTemplate& owner : context.templates) {
        if (!AgnReadTemplateText(context, owner)) {
            AgnClearTemplates(context.templates);
            return false;
        }
    }
    // Collected first and deleted afterwards, since a deletion changes the set of definitions
    // being walked.
    std::vector<ExaAttribute*> unused;
    for (ExaAttribute& definition : ExaLive(set->definitions)) {
        if (IsVariableDefinition(definition) && !KnownToAny(context.templates, definition.name)) {
            unused.push_back(&definition);
        }
    }
    for (ExaAttribute* definition : unused) DeleteDefinition(*set, *definition);
    if (!unused.empty()) ExaSetModelModified(*set);
    AgnClearTemplates(context.templates);
    return true;
}

std::optional<AgnVariableEdit> AgnBeginVariableEdit(ObjHeader& object) {
    PdmModel& model = PdmRoot(object);
    // The model is itself an object, so comparing addresses tells an edit of the application from
    // one of a table, view or reference.
    const bool isModel = &object == static_cast<ObjHeader*>(&model);
    if (!isModel && !AgnIsWindowObject(object)) return std::nullopt;
    AgnVariableEdit edit;
    edit.object = &object;
    edit.context = AgnCurrentContext();
    if (edit.context) {
        if (isModel) {
            edit.record = &edit.context->application;
        } else if (AgnObjectEntry* entry = AgnFindEntryOfObject(edit.context->generation, object)) {
            // The result is ignored because the check of templateIndex below decides whether the
            // edit can go on.
            std::ignore = AgnFillObjectEntry(*edit.context, *entry);
            edit.record = entry;
        }
    } else {
        edit.passing = AgnCreateContext(model);
        // The plain pointer stays good when the edit is moved, for moving the unique_ptr does not
        // move the context.
        edit.context = edit.passing.get();
        if (!AgnPrepareContext(*edit.context, false)) return std::nullopt;
        AgnSetContextVariables(*edit.context);
        if (isModel) {
            if (AgnFillApplicationEntry(*edit.context)) edit.record = &edit.context->application;
        } else {
            edit.record = AgnAddObjectEntry(*edit.context, object);
        }
    }
    if (!edit.record || !edit.record->templateIndex) return std::nullopt;
    // Taken only after the record is filled: this points into the vector of templates and would
    // dangle if the vector grew.
    edit.owner = &edit.context->templates[*edit.record->templateIndex];
    if (!AgnReadTemplateText(*edit.context, *edit.owner)) return std::nullopt;
    return edit;
}

void AgnEndVariableEdit(AgnVariableEdit& edit, bool confirmed) {
    // This must precede the purge, which selects further templates and may so grow the vector that
    // owner points into.
    if (edit.owner) edit.owner->text = {};
    if (confirmed && edit.context) std::ignore = AgnPurgeTemplateVariables(*edit.context);
    // Destroys a passing context and clears the pointers into it; the running generator's context
    // is not owned here and lives on.
    edit = {};
}

std::optional<std::string> AgnTemplateVariableValue(const ObjHeader& object, std::string_view name) {
    const ExaAttributeSet* set = SetOf(object);
    if (!set) return std::nullopt;
    const ExaAttribute* definition = ExaFindDef(*set, object.Class().id, name);
    // The definition serves the whole class, so its existence does not mean that this object has a
    // value.
    if (!definition || !definition->values.Find(object)) return std::nullopt;
    return ExaGetValueText(*set, object, name, ExaExpand::Yes);
}

bool AgnStoreTemplateVariable(ObjHeader& object, std::string_view name, std::string_view value) {
    ExaAttributeSet* set = SetOf(object);
    if (!set) return false;
    // Definitions are per class: storing the same name for a table and then for a view makes two
    // of them.
    if (!ExaFindDef(*set, object.Class().id, name) &&
        !KfDefineAttribute(*set, name, object.Class().id, text::kAgnVariableType.wording, name)) {
        return false;
    }
    if (!ExaSetValueText(*set, object, name, value, ExaExpand::Yes)) return false;
    ExaSetModelModified(*set);
    return true;
}

}  // namespace qv
