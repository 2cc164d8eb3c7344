#include "engine/exattr/editing.h"

#include <map>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/variables.h"
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/texts.h"

namespace qv {
namespace {

struct Setting {
    std::string_view key;
    std::optional<bool> value;

    bool Get() {
        if (!value) value = IniReadAppBool(key, true);
        return *value;
    }
    void Set(bool on) {
        value = on;
        IniWriteAppBool(key, on);
    }
};

Setting sortName{"ExaSortName"};
Setting dispName{"ExaDispName"};

constexpr ExaPicker kPickers[] = {ExaPicker::Color,     ExaPicker::Font, ExaPicker::FontName, ExaPicker::FontSize,
                                  ExaPicker::FontStyle, ExaPicker::File, ExaPicker::Path};
constexpr int32_t kFirstPickerType = 26708;

void AddOnce(std::vector<std::string>& types, std::string_view type) {
    if (std::ranges::find(types, type) == types.end()) types.emplace_back(type);
}

// Types are alike without regard to case, as substitution takes them.
std::string TypeKey(std::string_view type) {
    return StrToLower(type);
}

template <typename Records>
auto* FindById(Records& records, int32_t id) {
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return !record.IsDeleted() && record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

// What each stored (type, name) of a constant is to become.
struct ConstantChange {
    NameText newName;
    ExaTypeText newType;
    ExaValueText value;
    bool deleted = false;

    // For a reference of a definition of this type.
    ExaValueText Replacement(std::string_view definitionType) const {
        if (!deleted && StrEqualNoCase(definitionType, newType)) return newName.view();
        return value;
    }
};

using ConstantChanges = std::map<std::pair<std::string, std::string>, ConstantChange, std::less<>>;

void RecordChange(ConstantChanges& changes, const ExaConstant& constant, ConstantChange change) {
    changes.insert_or_assign({TypeKey(constant.type), constant.name.str()}, std::move(change));
}

void ApplyConstantChanges(ExaAttributeSet& set, const ConstantChanges& changes) {
    if (changes.empty()) return;
    bool replaced = false;
    const auto replace = [&](const ExaAttribute& definition, ExaValueText& text) {
        const auto found = changes.find(std::pair{TypeKey(definition.type), text.str()});
        if (found == changes.end()) return false;
        text = found->second.Replacement(definition.type);
        replaced = true;
        return true;
    };
    for (ExaAttribute& definition : ExaLive(set.definitions)) {
        if (replace(definition, definition.defaultValue)) definition.state.Set(ExaState::Modified);
        for (ExaValue& value : ExaLive(definition.values.All())) {
            if (replace(definition, value.text)) value.state.Set(ExaState::Modified);
        }
    }
    if (replaced) ExaSetModelModified(set);
}

void TakeRow(ExaAttribute& definition, const ExaDefRow& row) {
    definition.name = row.name;
    definition.type = row.type;
    definition.label = row.label;
    definition.defaultValue = row.defaultValue;
    definition.reserved = row.reserved;
}

}  // namespace

bool ExaGetSortName() {
    return sortName.Get();
}

void ExaSetSortName(bool byName) {
    sortName.Set(byName);
}

bool ExaGetDispName() {
    return dispName.Get();
}

void ExaSetDispName(bool byName) {
    dispName.Set(byName);
}

std::vector<std::string> ExaTypeList(const ExaAttributeSet& set) {
    std::vector<std::string> types;
    for (const Text& pseudoType : text::kExaPseudoTypes) types.emplace_back(pseudoType.wording);
    for (const ExaConstant& constant : ExaLive(set.constants)) AddOnce(types, constant.type);
    for (const ExaAttribute& definition : ExaLive(set.definitions)) AddOnce(types, definition.type);
    std::erase(types, std::string());
    return types;
}

ExaTypeCheck ExaCheckType(std::string_view typed, std::span<const std::string> listed, bool forced) {
    ExaTypeCheck check{StrSqueezeBlanks(typed.substr(0, ExaTypeText::kCapacity))};
    const std::string& type = check.type;
    if (type.empty()) {
        check.refusal = &text::kExaTypeMustBeEntered;
        return check;
    }
    const bool opens = type.front() == '(';
    const bool closes = type.back() == ')';
    if (opens != closes) check.refusal = &text::kExaTypeInvalid;
    if (!opens || !closes) return check;
    if (const std::optional<Text> pseudoType = ExaPseudoTypeId(type)) {
        check.type = pseudoType->wording;
    } else if (!forced && std::ranges::find(listed, type) == listed.end()) {
        check.refusal = &text::kExaTypeUnknown;
    }
    return check;
}

ExaPicker ExaPickerOf(std::string_view type) {
    const std::optional<Text> pseudoType = ExaPseudoTypeId(type);
    const int32_t index = pseudoType ? pseudoType->id - kFirstPickerType : -1;
    return index >= 0 && index < std::ssize(kPickers) ? kPickers[index] : ExaPicker::None;
}

FntSpec ExaFontOfText(ExaPicker picker, std::string_view text) {
    FntSpec font{kDefaultFace, kDefaultFontSize, {}};
    switch (picker) {
        case ExaPicker::Font:
            if (const std::optional<FntSpec> parsed = FntParseSpec(text, FntSizeForm::Plain)) font = *parsed;
            break;
        case ExaPicker::FontName:
            if (!StrTrim(text).empty()) font.face = StrTrim(text);
            break;
        case ExaPicker::FontSize:
            if (const int32_t size = StrToInt(text); size > 0) font.size = size;
            break;
        case ExaPicker::FontStyle: font.style = FntParseStyles(text); break;
        default: break;
    }
    return font;
}

std::string ExaTextOfFont(ExaPicker picker, const FntSpec& font) {
    switch (picker) {
        case ExaPicker::Font: return FntFormatSpec(font, FntSizeForm::Plain);
        case ExaPicker::FontName: return font.face.str();
        case ExaPicker::FontSize: return StrFromLong(font.size);
        case ExaPicker::FontStyle: return FntFormatStyles(font.style);
        default: return {};
    }
}

std::string ExaObjectLabel(const ExaObjectType& type, const ObjHeader& object, bool byName) {
    const auto shown = [byName](const ObjHeader& shownObject) {
        return std::string(byName && !shownObject.Name().empty() ? shownObject.Name() : shownObject.Code());
    };
    const ObjLink* link = object.AsLink();
    const ObjHeader* parent = type.qualifyByParent && link ? link->End1() : nullptr;
    return parent ? StrCat(shown(*parent), ".", shown(object)) : shown(object);
}

std::vector<ObjHeader*> ExaListObjects(const ExaAttributeSet& set, const ExaObjectType& type, bool byName) {
    if (!set.model) return {};
    if (type.modelLevel) return {set.model};
    std::vector<ObjHeader*> objects;
    for (ObjHeader& object : MdlListOfClass(MdlGetRoot(*set.model), type.code)) objects.push_back(&object);
    StrSortByText(objects, [&](const ObjHeader* object) { return StrToUpper(ExaObjectLabel(type, *object, byName)); });
    return objects;
}

std::vector<ExaReference> ExaListReferences(const ExaAttributeSet& set, const ExaAttribute& definition, bool byName) {
    const ExaObjectType* type = ExaFindObjectType(set, definition.objectType);
    if (!type) return {};
    std::vector<ExaReference> references;
    for (const ExaValue& value : ExaLive(definition.values.All())) {
        if (const ObjHeader* object = value.object.Get())
            references.push_back({ExaObjectLabel(*type, *object, byName), value.text});
    }
    StrSortByText(references, [](const ExaReference& reference) { return StrToUpper(reference.label); });
    return references;
}

ExaConstant* ExaFindConstantById(ExaAttributeSet& set, int32_t id) {
    return FindById(set.constants, id);
}

std::vector<ExaConstantRow> ExaConstantRows(const ExaAttributeSet& set) {
    std::vector<ExaConstantRow> rows;
    for (const ExaConstant& constant : ExaLive(set.constants)) {
        rows.push_back({constant.id, constant.name, constant.type, constant.value, constant.reserved});
    }
    return rows;
}

void ExaRenameConstantRefs(ExaAttributeSet& set, const ExaConstant& constant, std::string_view newName,
                           std::string_view newType) {
    ConstantChanges changes;
    RecordChange(changes, constant, {newName, newType, constant.value});
    ApplyConstantChanges(set, changes);
}

void ExaReplaceConstantRefs(ExaAttributeSet& set, const ExaConstant& constant) {
    ConstantChanges changes;
    RecordChange(changes, constant, {.value = constant.value, .deleted = true});
    ApplyConstantChanges(set, changes);
}

void ExaApplyConstantRows(ExaAttributeSet& set, std::span<const ExaConstantRow> rows,
                          std::span<const ExaConstantRow> removed) {
    ConstantChanges changes;
    for (const ExaConstantRow& row : rows) {
        const ExaConstant* constant = row.changed ? ExaFindConstantById(set, row.id) : nullptr;
        if (constant && (constant->name != row.name || constant->type != row.type))
            RecordChange(changes, *constant, {row.name, row.type, constant->value});
    }
    for (const ExaConstantRow& row : removed) {
        if (const ExaConstant* constant = ExaFindConstantById(set, row.id))
            RecordChange(changes, *constant, {.value = constant->value, .deleted = true});
    }
    ApplyConstantChanges(set, changes);

    bool applied = false;
    for (const ExaConstantRow& row : rows) {
        if (!row.changed) continue;
        ExaConstant* constant = row.id != 0 ? ExaFindConstantById(set, row.id) : &ExaNewConstant(set);
        if (!constant) continue;
        if (row.id != 0) constant->state.Set(ExaState::Modified);
        constant->name = row.name;
        constant->type = row.type;
        constant->value = row.value;
        constant->reserved = row.reserved;
        applied = true;
    }
    for (const ExaConstantRow& row : removed) {
        if (ExaConstant* constant = ExaFindConstantById(set, row.id)) {
            ExaDeleteConstant(set, *constant);
            applied = true;
        }
    }
    if (applied) ExaSetModelModified(set);
}

ExaAttribute* ExaFindDefById(ExaAttributeSet& set, int32_t id) {
    return FindById(set.definitions, id);
}

std::vector<ExaDefRow> ExaDefRows(const ExaAttributeSet& set, int32_t objectType) {
    std::vector<ExaDefRow> rows;
    for (const ExaAttribute& definition : ExaLive(set.definitions)) {
        if (definition.objectType != objectType) continue;
        rows.push_back({definition.id, definition.name, definition.type, definition.label, definition.defaultValue,
                        definition.values.HasLive(), definition.reserved});
    }
    return rows;
}

void ExaApplyDefRows(ExaAttributeSet& set, ExaDefScope scope, std::span<const ExaDefRow> rows,
                     std::span<const ExaDefRow> removed) {
    const int32_t objectType = scope.objectType;
    // The twins by the names that are stored now, before any of them changes.
    const auto twinOf = [&](const ExaAttribute* definition) {
        return definition && scope.twinType != 0 ? ExaFindDef(set, scope.twinType, definition->name) : nullptr;
    };
    std::vector<std::pair<ExaAttribute*, ExaAttribute*>> edited;
    for (const ExaDefRow& row : rows) {
        if (!row.changed) continue;
        ExaAttribute* definition = row.id != 0 ? ExaFindDefById(set, row.id) : nullptr;
        edited.emplace_back(definition, twinOf(definition));
    }
    std::vector<std::pair<ExaAttribute*, ExaAttribute*>> deleted;
    for (const ExaDefRow& row : removed) {
        ExaAttribute* definition = ExaFindDefById(set, row.id);
        if (definition) deleted.emplace_back(definition, twinOf(definition));
    }

    auto next = edited.begin();
    for (const ExaDefRow& row : rows) {
        if (!row.changed) continue;
        auto [definition, twin] = *next++;
        if (row.id != 0 && !definition) continue;
        if (!definition) {
            definition = &ExaNewDef(set);
            definition->objectType = objectType;
        } else {
            definition->state.Set(ExaState::Modified);
        }
        TakeRow(*definition, row);
        if (twin) {
            TakeRow(*twin, row);
            twin->state.Set(ExaState::Modified);
        }
    }
    for (const auto& [definition, twin] : deleted) {
        if (twin) ExaDeleteDef(set, *twin);
        ExaDeleteDef(set, *definition);
    }
    if (!edited.empty() || !deleted.empty()) ExaSetModelModified(set);
}

std::vector<ExaValueRow> ExaValueRows(const ExaAttributeSet& set, const ObjHeader& object) {
    std::vector<ExaValueRow> rows;
    for (const ExaAttribute& definition : ExaLive(set.definitions)) {
        if (definition.objectType != object.Class().id) continue;
        const ExaValue* value = definition.values.Find(object);
        const ExaValueText text = value ? value->text : definition.defaultValue;
        rows.push_back({definition.id, definition.name, definition.type, definition.label, text, text});
    }
    return rows;
}

void ExaApplyValueRows(ExaAttributeSet& set, ObjHeader& object, std::span<const ExaValueRow> rows,
                       ExaRowsToApply which) {
    bool modified = false;
    for (const ExaValueRow& row : rows) {
        if (which == ExaRowsToApply::Changed && !row.Changed()) continue;
        ExaAttribute* definition = ExaFindDefById(set, row.definitionId);
        if (!definition) continue;
        ExaValue* value = definition->values.Find(object);
        if (row.text == definition->defaultValue) {
            if (!value) continue;
            value->state.Set(ExaState::Modified);
            definition->values.Delete(object);
            modified = true;
            continue;
        }
        modified = true;
        if (!value) value = &ExaNewValue(*definition, object);
        if (value->text != row.text) value->state.Set(ExaState::Modified);
        value->text = row.text;
    }
    if (modified) ExaSetModelModified(set);
}

std::optional<bool> ExaChooseDefaultFile(std::string_view setCode, std::string_view path, bool use) {
    bool offer = false;
    VarSet("@FILENAME", path);
    if (!FilIsSamePath(path, ExaGetDefFile(setCode))) {
        if (!path.empty()) {
            std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
            if (!stream || !ExaFindConstantSection(*stream, true)) return std::nullopt;
            offer = true;
        }
        ExaSetDefFile(setCode, path);
    }
    const bool wasInUse = ExaGetUseDefFile(setCode);
    const bool inUse = use && !path.empty();
    if (inUse && !wasInUse) offer = true;
    if (inUse != wasInUse) ExaSetUseDefFile(setCode, inUse);
    return offer;
}

bool ExaOfferDefaultFileImport(ExaAttributeSet& set) {
    const std::string path = ExaGetDefFile(set.code);
    if (!ExaGetUseDefFile(set.code) || path.empty()) return false;
    VarSet("@FILENAME", path);
    if (!MsgConfirm(text::kExaAskImportDefaultFile) || !ExaImportFile(set, path, ExaClash::Keep)) return false;
    ExaSetModelModified(set);
    MsgInfo(text::kExaImported);
    return true;
}

}  // namespace qv
