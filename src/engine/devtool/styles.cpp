/*
 * Keeps the format and rule styles of a model in step with the columns and domains that use them.
 * An object whose attribute says "(Default)" gets a style of its own, filled from its format or
 * check; the style's generator holds the object's key, and a refresh rewrites or deletes the style
 * only while that link stands. Objects refer to a style by its name in an attribute value, so a
 * rename or a deletion has to go through those values too. Formats and rules run through the same
 * templates, told apart by a small table of attribute, constant type and name prefixes.
 */
#include "engine/devtool/styles.h"

#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/generation.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/check_expression.h"
#include "engine/pdm/kf_sections.h"
#include "engine/pdm/kf_types.h"

namespace qv {
namespace {

// The three characters of a prefix such as "cf_" and 27 of a code make 30, the longest style name.
// A longer prefix would need a smaller number here.
constexpr std::size_t kPrefixedCodeLength = 27;

// What a style of each kind reads and writes in the object and the set.
struct StyleAttributes {
    // The attribute of a column or domain whose value is the name of its style.
    std::string_view codeAttribute;
    std::string_view constantType;
    std::string_view columnPrefix;
    std::string_view domainPrefix;
};

constexpr StyleAttributes kFormatAttributes{"KF_FormatCode", kKfFormatType, "cf_", "df_"};
constexpr StyleAttributes kValidAttributes{"KF_ValidCode", kKfValidType, "cr_", "dr_"};

const StyleAttributes& AttributesOf(KfStyleKind kind) {
    return kind == KfStyleKind::Format ? kFormatAttributes : kValidAttributes;
}

ExaAttributeSet& SetOf(PdmModel& model) {
    return ExaCreatePdmSet(model);
}

// An unset attribute and an empty one both give an empty text, and the callers treat both as no
// style.
std::string ValueOf(PdmModel& model, const ObjHeader& object, std::string_view name) {
    return ExaGetValueText(SetOf(model), object, name, ExaExpand::Yes).value_or("");
}

bool IsColumnOrDomain(const ObjHeader& object) {
    return ObjCast<PdmColumn>(&object) || ObjCast<PdmDomain>(&object);
}

// The cast to a reference throws for an object that is no ValueSpec, so pass columns and domains
// only.
std::string_view FormatTextOf(const ObjHeader& object) {
    return dynamic_cast<const ValueSpec&>(object).Checks().format;
}

// The style's text as the object would give it now.
std::string SourceText(const ObjHeader& object, KfStyleKind kind) {
    return kind == KfStyleKind::Format ? std::string(FormatTextOf(object)) : KfObjectRuleText(object);
}

// Leaves the name and the generator alone, so that MakeDefault can fill a new style and Refresh an
// existing one with it.
template <typename Style>
void TakeSource(Style& style, const ObjHeader& object, std::string_view text) {
    style.text = text;
    style.type = static_cast<int16_t>(KfTypeClassOf(object));
}

// The shared steps of the two default styles.
template <typename Style>
Style* MakeDefault(PdmModel& model, ObjHeader& object, KfStyleKind kind,
                   Style* (*find)(KfStyleLibraries&, std::string_view), Style& (*create)(KfStyleLibraries&),
                   bool (*isUsed)(PdmModel&, std::string_view)) {
    const StyleAttributes& attributes = AttributesOf(kind);
    // Any other value, an empty one included, is left as it is: only "(Default)" asks for a style
    // to be made.
    if (!IsColumnOrDomain(object) || ValueOf(model, object, attributes.codeAttribute) != kKfDefaultStyle) {
        return nullptr;
    }
    const std::string text = SourceText(object, kind);
    // Without a format or check the attribute keeps "(Default)", so a later call can still make
    // the style.
    if (text.empty()) return nullptr;
    const NameText name = KfDefaultStyleName(object, kind);
    Style* style = find(KfLibrariesOf(model), name);
    // An unused style of this name is refilled, while one that some object names is left alone.
    // The test has to come before the attribute is set below, or this object would itself count as
    // a user.
    if (style && isUsed(model, name)) return nullptr;
    if (!style) style = &create(KfLibrariesOf(model));
    style->name = name;
    TakeSource(*style, object, text);
    // From here on Refresh takes this object as the source of the style and overwrites the text
    // from it.
    style->generator = object.key;
    // The object now holds the style's real name, so the next refresh finds the style by name
    // instead of making one.
    ExaSetValueText(SetOf(model), object, attributes.codeAttribute, name, ExaExpand::Yes);
    KfSetConstantValue(SetOf(model), name, name, attributes.constantType);
    return style;
}

template <typename Style>
Style* Refresh(PdmModel& model, ObjHeader& object, KfStyleKind kind, Style* (*makeDefault)(PdmModel&, ObjHeader&),
               Style* (*find)(KfStyleLibraries&, std::string_view), void (*remove)(KfStyleLibraries&, Style&)) {
    // The result is the style that the object has afterwards, or null when it has none.
    const StyleAttributes& attributes = AttributesOf(kind);
    const std::string code = ValueOf(model, object, attributes.codeAttribute);
    if (code.empty()) return nullptr;
    Style* style = code == kKfDefaultStyle ? makeDefault(model, object) : find(KfLibrariesOf(model), code);
    // A style with another generator, or with none, belongs to another object or to the user; it
    // is returned unchanged even if its text differs from this object's.
    if (!style || style->generator != object.key) return style;
    const std::string text = SourceText(object, kind);
    if (!text.empty()) {
        TakeSource(*style, object, text);
        return style;
    }
    const NameText name = style->name;
    // Other objects that named the style are left with an empty value. Only the object it was made
    // from goes back to "(Default)" below, and so gets a style again once it has a format or
    // check.
    KfClearStyleReferences(model, attributes.codeAttribute, name);
    remove(KfLibrariesOf(model), *style);
    ExaSetValueText(SetOf(model), object, attributes.codeAttribute, kKfDefaultStyle, ExaExpand::Yes);
    return nullptr;
}

template <typename Records>
void SyncConstants(ExaAttributeSet& set, std::string_view type, const Records& names) {
    // Collected first and deleted afterwards, since deleting inside the loop would change the list
    // being walked.
    std::vector<ExaConstant*> orphans;
    for (ExaConstant& constant : ExaLive(set.constants)) {
        if (!StrEqualNoCase(constant.type, type)) continue;
        // The type is compared without regard to case but the name exactly, so a constant "AMOUNT"
        // is an orphan when the style is called "Amount".
        if (std::ranges::find(names, constant.name.view()) == names.end()) orphans.push_back(&constant);
    }
    for (ExaConstant* constant : orphans) ExaDeleteConstant(set, *constant);
    for (const std::string_view name : names) {
        if (!ExaFindConstant(set, name, type)) KfSetConstantValue(set, name, name, type);
    }
}

// The result views the names inside the records, so it must not outlive them or a change of their
// names.
template <typename Records>
std::vector<std::string_view> LiveNames(Records&& records) {
    std::vector<std::string_view> names;
    for (const auto& record : records) names.push_back(record.name);
    return names;
}

}  // namespace

KfStyleLibraries& KfLibrariesOf(PdmModel& model) {
    return SetOf(model).styles;
}

// A column PRICE of the table ORDERS gives "cf_ORDERS_PRICE" for its format, and a domain MONEY
// gives "df_MONEY".
NameText KfDefaultStyleName(const ObjHeader& object, KfStyleKind kind) {
    const StyleAttributes& attributes = AttributesOf(kind);
    const auto* column = ObjCast<PdmColumn>(&object);
    if (!column) return NameText(StrCat(attributes.domainPrefix, StrTruncate(object.Code(), kPrefixedCodeLength)));
    std::string name(attributes.columnPrefix);
    if (const PdmTable* table = column->Table()) name += StrTruncate(table->Code(), kPrefixedCodeLength);
    if (name.size() < kMaxNameLength) name += "_";
    // The column's code gets what is left of the 30: a table code of 10 characters makes 3 + 10 +
    // 1 = 14 and leaves 16. A table code of 27 or more fills the name alone, with neither the
    // underscore nor the column's code.
    name += StrTruncate(object.Code(), kMaxNameLength - std::min(name.size(), kMaxNameLength));
    return NameText(name);
}

std::string KfObjectRuleText(const ObjHeader& object) {
    if (!IsColumnOrDomain(object)) return "";
    // Squeezing the blanks lets KfCheckValidRuleOrigin compare texts that differ only in their
    // spacing.
    return StrSqueezeBlanks(SqlBuildCheckExpression(SqlTargetOf(object), object, {.side = RuleSide::Client}));
}

KfFormat* KfMakeDefaultFormat(PdmModel& model, ObjHeader& object) {
    return MakeDefault(model, object, KfStyleKind::Format, KfFindFormat, KfCreateFormat, KfFormatIsUsed);
}

KfValidRule* KfMakeDefaultValidRule(PdmModel& model, ObjHeader& object) {
    return MakeDefault(model, object, KfStyleKind::ValidRule, KfFindValidRule, KfCreateValidRule, KfValidRuleIsUsed);
}

void KfMakeDefaultStyles(PdmModel& model, ObjHeader& object) {
    KfMakeDefaultFormat(model, object);
    KfMakeDefaultValidRule(model, object);
}

KfFormat* KfRefreshObjectFormat(PdmModel& model, ObjHeader& object) {
    return Refresh(model, object, KfStyleKind::Format, KfMakeDefaultFormat, KfFindFormat, KfDeleteFormat);
}

KfValidRule* KfRefreshObjectValidRule(PdmModel& model, ObjHeader& object) {
    return Refresh(model, object, KfStyleKind::ValidRule, KfMakeDefaultValidRule, KfFindValidRule, KfDeleteValidRule);
}

void KfRefreshObjectStyles(PdmModel& model, ObjHeader& object) {
    KfRefreshObjectFormat(model, object);
    KfRefreshObjectValidRule(model, object);
}

void KfSyncValidRules(PdmModel& model, const ObjList<>& objects) {
    for (ObjHeader& object : objects) {
        // The list may hold objects of other classes and deleted ones, which have no rule to
        // refresh.
        if (!object.IsDeleted() && IsColumnOrDomain(object)) KfRefreshObjectValidRule(model, object);
    }
}

void KfCheckFormatOrigin(PdmModel& model, KfFormat& format) {
    if (format.generator == 0) return;
    const ObjHeader* object = KfFindColumnOrDomainByKey(model, format.generator);
    // When the object can no longer be found, the generator stays as it is.
    if (object && FormatTextOf(*object) != format.text.view()) format.generator = 0;
}

void KfCheckValidRuleOrigin(PdmModel& model, KfValidRule& rule) {
    if (rule.generator == 0) return;
    const ObjHeader* object = KfFindColumnOrDomainByKey(model, rule.generator);
    if (!object) return;
    const std::string text = KfObjectRuleText(*object);
    // A rule also loses its link when the object has no check left, even if the rule's own text is
    // empty too.
    if (text.empty() || text != StrSqueezeBlanks(rule.text)) rule.generator = 0;
}

ObjHeader* KfFindColumnOrDomainByKey(PdmModel& model, int32_t key) {
    for (PdmDomain& domain : MdlListOfClass<PdmDomain>(model)) {
        if (domain.key == key) return &domain;
    }
    for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
        if (column.key == key) return &column;
    }
    return nullptr;
}

void KfSyncFormatConstants(ExaAttributeSet& set) {
    SyncConstants(set, kKfFormatType, LiveNames(ExaLive(set.styles.formats)));
}

void KfSyncValidRuleConstants(ExaAttributeSet& set) {
    SyncConstants(set, kKfValidType, LiveNames(ExaLive(set.styles.validRules)));
}

void KfSyncEditStyleConstants(ExaAttributeSet& set) {
    SyncConstants(set, kKfEditType, LiveNames(KfEditStyles(set.styles)));
}

bool KfObjectHasAttrValue(PdmModel& model, int32_t classId, std::string_view attrName, std::string_view value) {
    for (const ObjHeader& object : MdlListOfClass(model, classId)) {
        if (ExaGetValueText(SetOf(model), object, attrName, ExaExpand::Yes) == value) return true;
    }
    return false;
}

bool KfFormatIsUsed(PdmModel& model, std::string_view name) {
    return KfObjectHasAttrValue(model, PdmColumn::kClass.id, "KF_FormatCode", name) ||
           KfObjectHasAttrValue(model, PdmDomain::kClass.id, "KF_FormatCode", name);
}

bool KfValidRuleIsUsed(PdmModel& model, std::string_view name) {
    return KfObjectHasAttrValue(model, PdmColumn::kClass.id, "KF_ValidCode", name) ||
           KfObjectHasAttrValue(model, PdmDomain::kClass.id, "KF_ValidCode", name);
}

void KfRenameAttrValue(PdmModel& model, int32_t objectType, std::string_view attrName, std::string_view oldValue,
                       std::string_view newValue) {
    ExaAttribute* definition = oldValue.empty() ? nullptr : ExaFindDef(SetOf(model), objectType, attrName);
    if (!definition) return;
    // The attribute's default value can name a style just as the values of single objects do, so
    // it is renamed along with them.
    if (definition->defaultValue == oldValue) {
        definition->defaultValue = newValue;
        definition->state.Set(ExaState::Modified);
    }
    for (ExaValue& value : ExaLive(definition->values.All())) {
        if (value.text != oldValue) continue;
        value.text = newValue;
        value.state.Set(ExaState::Modified);
    }
}

void KfRenameStyleReferences(PdmModel& model, std::string_view attrName, NameText& styleName,
                             std::string_view newName) {
    if (styleName == newName) return;
    KfRenameAttrValue(model, PdmDomain::kClass.id, attrName, styleName, newName);
    KfRenameAttrValue(model, PdmColumn::kClass.id, attrName, styleName, newName);
    // Must come last: both calls above look for the old name, which they read from this same text.
    styleName = newName;
}

void KfClearAttrValue(PdmModel& model, int32_t objectType, std::string_view attrName, std::string_view value) {
    ExaAttribute* definition = ExaFindDef(SetOf(model), objectType, attrName);
    if (!definition) return;
    if (definition->defaultValue == value) {
        definition->defaultValue.clear();
        definition->state.Set(ExaState::Modified);
    }
    // Values to be deleted are noted here and removed after the walk over them. A handle whose
    // object is gone by then is passed over.
    std::vector<Handle<ObjHeader>> emptied;
    for (ExaValue& each : ExaLive(definition->values.All())) {
        if (each.text != value) continue;
        if (value.empty()) {
            emptied.push_back(each.object);
            continue;
        }
        each.text.clear();
        each.state.Set(ExaState::Modified);
    }
    for (const Handle<ObjHeader>& object : emptied) {
        if (const ObjHeader* target = object.Get()) definition->values.Delete(*target);
    }
}

void KfClearStyleReferences(PdmModel& model, std::string_view attrName, std::string_view value) {
    KfClearAttrValue(model, PdmDomain::kClass.id, attrName, value);
    KfClearAttrValue(model, PdmColumn::kClass.id, attrName, value);
}

bool KfRebuildLibrariesFromAttributes(PdmModel& model) {
    ExaAttributeSet& set = SetOf(model);
    KfStyleLibraries& libraries = set.styles;
    // The session needs a connection, but this one is not opened here: the styles come from the
    // model's attributes.
    OdbConnection none;
    const KfCatSession session(model, none);
    bool changed = false;
    for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
        // Attribute texts may use variables of the table and the column, so these are set before
        // the row is built from them.
        if (const PdmTable* table = column.Table()) KfSetTableVariables(*table);
        KfSetColumnVariables(column);
        const std::unique_ptr<KfCatColumnRow> row = KfCatBuildColumnRow(session, column);
        if (const KfCatFormatRow* own = row->format.get()) {
            // Columns that give the same name share one style, and the last of them decides its
            // text, type and counter.
            KfFormat* format = KfFindFormat(libraries, own->name.View());
            if (!format) format = &KfCreateFormat(libraries);
            format->name = own->name.View();
            format->text = own->text.View();
            format->type = own->type.ValueOrZero();
            format->counter = own->counter.ValueOrZero();
            KfSetModified(*format, true);
            changed = true;
        }
        if (const KfCatValidRow* own = row->validRule.get()) {
            KfValidRule* rule = KfFindValidRule(libraries, own->name.View());
            if (!rule) rule = &KfCreateValidRule(libraries);
            rule->name = own->name.View();
            rule->text = own->text.View();
            rule->message = own->message.View();
            rule->type = own->type.ValueOrZero();
            rule->counter = own->counter.ValueOrZero();
            KfSetModified(*rule, true);
            changed = true;
        }
    }
    // The constants are brought in line even when no column gave a style, but that alone does not
    // mark the model as modified.
    KfSyncFormatConstants(set);
    KfSyncValidRuleConstants(set);
    KfSyncEditStyleConstants(set);
    if (changed) ExaSetModelModified(set);
    return changed;
}

bool KfInstallLibraryRebuild() {
    PdmSetKfLibraryRebuild(KfRebuildLibrariesFromAttributes);
    return true;
}

}  // namespace qv
