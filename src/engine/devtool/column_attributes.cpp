/*
 * Reads the attribute dialog's settings of a column or domain from the attribute set and writes
 * them back. Plain texts run through one table, kTextFields, which Read and StoreValues both loop
 * over, while the character case stays out of the set and lives in the object's own checks. A
 * column or domain serves both as the header that its attribute values are kept under and as the
 * ValueSpec with its data type and checks. Storing sets the case first, then turns "(Default)"
 * into a style name, then writes the values and the texts of the named styles.
 */
#include "engine/devtool/column_attributes.h"

#include "engine/core/strings.h"
#include "engine/pdm/kf_types.h"

namespace qv {
namespace {

// The texts that the dialog edits as they stand. The lists show the justifications lower-cased, and a value that
// differs only in its case means the same.
struct TextField {
    // Null in the fields that StoreValues builds on the spot. Store uses only the name and the
    // case rule, but Read and the loop in StoreValues follow the pointer, so an entry of
    // kTextFields must have one.
    std::string KfColumnAttributes::* member;
    std::string_view name;
    bool noCase = false;  // Shown lower-cased, and compared without case.
};

constexpr TextField kTextFields[] = {
    {&KfColumnAttributes::comment, "KF_Comment"},
    {&KfColumnAttributes::editCode, "KF_EditCode"},
    {&KfColumnAttributes::formatCode, "KF_FormatCode"},
    {&KfColumnAttributes::validCode, "KF_ValidCode"},
    {&KfColumnAttributes::initialValue, "KF_InitValue"},
    {&KfColumnAttributes::label, "KF_Label"},
    {&KfColumnAttributes::labelJustify, "KF_LabelJustify", true},
    {&KfColumnAttributes::header, "KF_Header"},
    {&KfColumnAttributes::headerJustify, "KF_HeaderJustify", true},
    {&KfColumnAttributes::dataJustify, "KF_DataJustify", true},
    {&KfColumnAttributes::width, "KF_Width"},
    {&KfColumnAttributes::height, "KF_Height"},
};

constexpr std::string_view kBitmap = "KF_BitMap";

KfTextCase CaseOf(const ValueSpec& spec) {
    // Lower wins when both flags are set.
    if (spec.Checks().lowerCase) return KfTextCase::Lower;
    return spec.Checks().upperCase ? KfTextCase::Upper : KfTextCase::Any;
}

void SetCase(ObjHeader& object, ValueSpec& spec, KfTextCase textCase) {
    const bool upper = textCase == KfTextCase::Upper;
    const bool lower = textCase == KfTextCase::Lower;
    // An object whose flags already fit is neither edited nor marked. With both flags set and
    // Lower wanted, upperCase differs, so the flags are rewritten and only lowerCase stays.
    if (spec.Checks().upperCase == upper && spec.Checks().lowerCase == lower) return;
    spec.EditChecks().upperCase = upper;
    spec.EditChecks().lowerCase = lower;
    ObjMarkModified(object);
}

KfColumnAttributes Read(const ExaAttributeSet& set, const ObjHeader& object, const ValueSpec& spec) {
    KfColumnAttributes attributes;
    for (const TextField& field : kTextFields) {
        std::string value = ExaGetValueText(set, object, field.name, ExaExpand::Yes).value_or("");
        attributes.*field.member = field.noCase ? StrToLower(value) : std::move(value);
    }
    // A missing value, like any text but TRUE, reads as false.
    attributes.bitmap = StrEqualNoCase(ExaGetValueText(set, object, kBitmap, ExaExpand::Yes).value_or(""), "TRUE");
    attributes.textCase = CaseOf(spec);
    return attributes;
}

// True when the stored value is not the one there was. A justification that differs only in its case is left as it
// was, so that showing the object and storing it again changes nothing.
bool Store(ExaAttributeSet& set, ObjHeader& object, const TextField& field, std::string_view value) {
    const std::string_view name = field.name;
    // Read unexpanded here and again at the end, so that stored text is compared with stored text.
    const std::optional<std::string> before = ExaGetValueText(set, object, name, ExaExpand::No);
    if (field.noCase && before && StrEqualNoCase(*before, value)) return false;
    // The text is cut to the capacity of a value first. The result of the call can be ignored
    // because the value is read back to see what was really stored.
    std::ignore = ExaSetValueText(set, object, name, StrTruncate(value, ExaValueText::kCapacity), ExaExpand::Yes);
    return ExaGetValueText(set, object, name, ExaExpand::No) != before;
}

// "(Default)" is stored for a moment so that the style can be made or refreshed from the object; then the value there
// was is put back, so that storing the name the style got is seen as the change it is.
template <typename Style>
std::string ResolveDefault(ExaAttributeSet& set, ObjHeader& object, std::string_view attribute, const std::string& code,
                           Style* (*refresh)(PdmModel&, ObjHeader&)) {
    // Any other code, an empty one included, is returned without touching the set.
    if (code != kKfDefaultStyle) return code;
    const std::optional<std::string> before = ExaGetValueText(set, object, attribute, ExaExpand::No);
    std::ignore = ExaSetValueText(set, object, attribute, kKfDefaultStyle, ExaExpand::No);
    const Style* style = refresh(PdmRoot(object), object);
    // The name is copied before the old value goes back. Without a style to take a name from, the
    // code stays "(Default)" and is stored like that.
    std::string name = style ? std::string(style->name.view()) : code;
    ExaAttribute* definition = ExaFindDef(set, object.Class().id, attribute);
    // Where there was no value before, putting it back means deleting the one just made, which
    // goes through the attribute's definition for the object's class.
    if (before) {
        std::ignore = ExaSetValueText(set, object, attribute, *before, ExaExpand::No);
    } else if (definition) {
        definition->values.Delete(object);
    }
    return name;
}

bool StoreValues(ExaAttributeSet& set, ObjHeader& object, KfColumnAttributes attributes) {
    // Both codes are resolved before the loop, because the loop stores them and the style lookups
    // after it search by the resolved names. The attributes are passed by value so that they can
    // be overwritten here.
    attributes.formatCode = ResolveDefault(set, object, "KF_FormatCode", attributes.formatCode, KfRefreshObjectFormat);
    attributes.validCode = ResolveDefault(set, object, "KF_ValidCode", attributes.validCode, KfRefreshObjectValidRule);
    bool changed = false;
    for (const TextField& field : kTextFields) {
        const std::string& value = attributes.*field.member;
        // The |= operator runs Store for every field, where || would stop storing after the first
        // change. Runs of blanks are squeezed in the heading alone.
        changed |= Store(set, object, field, field.name == "KF_Header" ? StrSqueezeBlanks(value) : value);
    }
    changed |= Store(set, object, {nullptr, kBitmap, true}, attributes.bitmap ? "TRUE" : "FALSE");
    // When no style has this name, the stored KF_FormatText is left as it is; the rule's text and
    // message below behave alike.
    if (const KfFormat* format = KfFindFormat(set.styles, attributes.formatCode)) {
        changed |= Store(set, object, {nullptr, "KF_FormatText"}, format->text.view());
    }
    if (const KfValidRule* rule = KfFindValidRule(set.styles, attributes.validCode)) {
        changed |= Store(set, object, {nullptr, "KF_ValidText"}, rule->text.view());
        changed |= Store(set, object, {nullptr, "KF_ValidMsg"}, rule->message.view());
    }
    ExaSetModelModified(set);
    return changed;
}

// A type class of 0, for an object without a data type, offers every style.
template <typename Style>
std::vector<std::string> NamesOfClass(const std::list<Style>& styles, const ValueSpec& spec, const ObjHeader& object) {
    const int16_t typeClass = spec.dataType.empty() ? 0 : static_cast<int16_t>(KfTypeClassOf(object));
    std::vector<std::string> names;
    for (const Style& style : ExaLive(styles)) {
        if (typeClass == 0 || style.type == typeClass) names.emplace_back(style.name.view());
    }
    return names;
}

}  // namespace

std::vector<std::string> KfFormatNamesFor(ExaAttributeSet& set, const PdmColumn& column) {
    return NamesOfClass(set.styles.formats, column, column);
}

std::vector<std::string> KfFormatNamesFor(ExaAttributeSet& set, const PdmDomain& domain) {
    return NamesOfClass(set.styles.formats, domain, domain);
}

std::vector<std::string> KfValidRuleNamesFor(ExaAttributeSet& set, const PdmColumn& column) {
    return NamesOfClass(set.styles.validRules, column, column);
}

std::vector<std::string> KfValidRuleNamesFor(ExaAttributeSet& set, const PdmDomain& domain) {
    return NamesOfClass(set.styles.validRules, domain, domain);
}

std::vector<std::string> KfEditStyleNames(ExaAttributeSet& set, std::optional<KfEditStyleKind> kind) {
    std::vector<std::string> names;
    for (const KfEditStyle& head : KfEditStyles(set.styles)) {
        if (!kind || head.type == static_cast<int16_t>(*kind)) names.emplace_back(head.name.view());
    }
    return names;
}

std::optional<KfEditStyleKind> KfEditStyleKindNamed(ExaAttributeSet& set, std::string_view name) {
    const KfEditStyle* head = KfFindEditStyle(set.styles, name);
    // Nothing comes back both for an unknown name and for a style whose type number is no known
    // kind.
    return head ? KfEditStyleKindOf(head->type) : std::nullopt;
}

KfColumnAttributes KfReadColumnAttributes(const ExaAttributeSet& set, const PdmColumn& column) {
    return Read(set, column, column);
}

KfColumnAttributes KfReadColumnAttributes(const ExaAttributeSet& set, const PdmDomain& domain) {
    return Read(set, domain, domain);
}

bool KfStoreColumnAttributes(ExaAttributeSet& set, PdmColumn& column, const KfColumnAttributes& attributes) {
    SetCase(column, column, attributes.textCase);
    StoreValues(set, column, attributes);
    return false;
}

bool KfStoreColumnAttributes(ExaAttributeSet& set, PdmDomain& domain, const KfColumnAttributes& attributes) {
    SetCase(domain, domain, attributes.textCase);
    // The case is no attribute value, so StoreValues does not carry it; it has to be set on the
    // domain's columns here, one by one.
    for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(domain.Model())) {
        if (column.LiveDomain() == &domain) SetCase(column, column, attributes.textCase);
    }
    return StoreValues(set, domain, attributes);
}

}  // namespace qv
