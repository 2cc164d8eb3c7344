#include "engine/devtool/column_attributes.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

// The texts that the dialog edits as they stand. The lists show the justifications lower-cased, and a value that
// differs only in its case means the same.
struct TextField {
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
    if (spec.lowerCase) return KfTextCase::Lower;
    return spec.upperCase ? KfTextCase::Upper : KfTextCase::Any;
}

void SetCase(ObjHeader& object, ValueSpec& spec, KfTextCase textCase) {
    const bool upper = textCase == KfTextCase::Upper;
    const bool lower = textCase == KfTextCase::Lower;
    if (spec.upperCase == upper && spec.lowerCase == lower) return;
    spec.upperCase = upper;
    spec.lowerCase = lower;
    ObjMarkModified(object);
}

KfColumnAttributes Read(const ExaAttributeSet& set, const ObjHeader& object, const ValueSpec& spec) {
    KfColumnAttributes attributes;
    for (const TextField& field : kTextFields) {
        std::string value = ExaGetValueText(set, object, field.name, ExaExpand::Yes).value_or("");
        attributes.*field.member = field.noCase ? StrToLower(value) : std::move(value);
    }
    attributes.bitmap = StrEqualNoCase(ExaGetValueText(set, object, kBitmap, ExaExpand::Yes).value_or(""), "TRUE");
    attributes.textCase = CaseOf(spec);
    return attributes;
}

// True when the stored value is not the one there was. A justification that differs only in its case is left as it
// was, so that showing the object and storing it again changes nothing.
bool Store(ExaAttributeSet& set, ObjHeader& object, const TextField& field, std::string_view value) {
    const std::string_view name = field.name;
    const std::optional<std::string> before = ExaGetValueText(set, object, name, ExaExpand::No);
    if (field.noCase && before && StrEqualNoCase(*before, value)) return false;
    std::ignore = ExaSetValueText(set, object, name, StrTruncate(value, ExaValueText::kCapacity), ExaExpand::Yes);
    return ExaGetValueText(set, object, name, ExaExpand::No) != before;
}

bool StoreValues(ExaAttributeSet& set, ObjHeader& object, const KfColumnAttributes& attributes) {
    bool changed = false;
    for (const TextField& field : kTextFields) {
        const std::string& value = attributes.*field.member;
        changed |= Store(set, object, field, field.name == "KF_Header" ? StrSqueezeBlanks(value) : value);
    }
    changed |= Store(set, object, {nullptr, kBitmap, true}, attributes.bitmap ? "TRUE" : "FALSE");
    ExaSetModelModified(set);
    return changed;
}

}  // namespace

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
    for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(domain.Model())) {
        if (column.LiveDomain() == &domain) SetCase(column, column, attributes.textCase);
    }
    return StoreValues(set, domain, attributes);
}

}  // namespace qv
