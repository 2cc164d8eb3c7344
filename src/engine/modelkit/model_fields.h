// The file columns that conceptual and physical models have in common, and the rules by which both choose and number
// the rows that they write.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include "engine/core/fields.h"
#include "engine/modelkit/business_rule.h"

namespace qv {

// A check parameter: read as a value without any reads, and set without making room for nothing.
template <auto Parameter>
inline constexpr Property kCheckParameter{
    [](const ValueSpec& value) -> decltype(auto) { return (value.Checks().*Parameter); },
    [](ValueSpec& value, auto stored) { value.SetCheck(Parameter, std::move(stored)); }};

inline constexpr std::tuple kValueFields{
    Field{"DTTP", &ValueSpec::dataType},
    Field{"MLEN", &ValueSpec::length},
    Field{"PREC", &ValueSpec::precision, Digits{2}},
    Field{"UNIT", kCheckParameter<&CheckParameters::unit>},
    Field{"FRMT", kCheckParameter<&CheckParameters::format>},
    Field{"LVAL", kCheckParameter<&CheckParameters::minimum>},
    Field{"HVAL", kCheckParameter<&CheckParameters::maximum>},
    Field{"DVAL", kCheckParameter<&CheckParameters::defaultValue>},
    Field{"UPPR", kCheckParameter<&CheckParameters::upperCase>},
    Field{"LOWR", kCheckParameter<&CheckParameters::lowerCase>},
    Field{"NMDF", kCheckParameter<&CheckParameters::cannotModify>},
    Field{"VALS", kCheckParameter<&CheckParameters::listOfValues>},
    Field{"CRUL", kCheckParameter<&CheckParameters::clientRule>},
    Field{"SRUL", kCheckParameter<&CheckParameters::serverRule>},
};

// NAME, CODE, LABL, DESC and NOTE, of a class that has a `label`.
template <typename T>
inline constexpr std::tuple kTextFields{kNameField, kCodeField, Field{"LABL", &T::label}, kDescriptionField,
                                        kAnnotationField};

// VXTDOMN, as far as both kinds have it.
inline constexpr auto kDomainFields =
    std::tuple_cat(IdentityFields("DOMN"), std::tuple{kNameField, kCodeField}, kValueFields);

// VXTRULE up to LOBJ. A row that names no known object leaves the rule its attachments.
inline constexpr auto kRuleFields = std::tuple_cat(
    IdentityFields("RULE"), kTextFields<BusinessRule>,
    std::tuple{
        Field{"TYPE", &BusinessRule::type, Digits{5}},
        Field{"FLAG", &BusinessRule::flagWord, Digits{5}},
        Field{"CEXP", &BusinessRule::clientExpression},
        Field{"SEXP", &BusinessRule::serverExpression},
        Field{"LOBJ", Property{[](const BusinessRule& rule) { return rule.AttachedObjects(Deleted::Include); },
                               [](BusinessRule& rule, const ObjList<>& objects) {
                                   if (!objects.empty()) rule.SetAttachedObjects(objects);
                               }}},
    });

// A stored time of 0 leaves the model its own.
template <int64_t MdlProperties::* Time>
inline constexpr Property kModelTime{[](const MdlModel& model) { return model.*Time; },
                                     [](MdlModel& model, int64_t stored) {
                                         if (stored != 0) model.*Time = stored;
                                     }};

inline constexpr Property kModelId{&ObjHeader::Id, [](MdlModel& model, int32_t stored) {
                                       ObjLoadId(model, stored);
                                       MdlSetId(model, model.Id());
                                   }};

// VXTMODL is these two lists, with the kind's own columns between them.
inline constexpr auto kModelHeadFields = std::tuple_cat(
    std::tuple{std::get<0>(IdentityFields("MODL")), Field{kIdColumn, kModelId, Digits{8}, FieldRole::Identity},
               std::get<2>(IdentityFields("MODL"))},
    kTextFields<MdlModel>);
inline constexpr std::tuple kModelTailFields{
    Field{"POID", &MdlProperties::projectId},
    Field{"PNAM", &MdlProperties::projectName},
    Field{"PCOD", &MdlProperties::projectCode},
    Field{"USER", &MdlProperties::author},
    Field{"VERS", &MdlProperties::version},
    Field{"CDAT", kModelTime<&MdlProperties::created>, Digits{12}},
    Field{"MDAT", kModelTime<&MdlProperties::modified>, Digits{12}},
    Field{"EDAT", &MdlProperties::thirdDate, Digits{12}},
    Field{"ACCS", &MdlProperties::isPrivate, Digits{5}},
    kNumberField,
};

// ---- Writing

// Give it a list that includes deletion marks: they are written, unless the object was made by this program.
template <typename T>
ObjList<T> RowsToWrite(ObjList<T> objects) {
    objects.RemoveIf([](const T& object) { return object.flags.Has({ObjFlag::New, ObjFlag::Deleted}); });
    return objects;
}

// 1, 2, 3 ...
template <typename T>
ObjList<T> NumberedInOrder(ObjList<T> rows) {
    int32_t number = 0;
    for (T& row : rows) row.number = ++number;
    return rows;
}

// The links of class T of each owner in turn. Within an owner their numbers are made to increase, keeping any gaps.
template <typename T, typename Owner>
ObjList<T> NumberedByOwner(const ObjList<Owner>& owners) {
    ObjList<T> rows(Deleted::Include);
    for (const Owner& owner : owners) {
        int32_t last = 0;
        for (T& row : RowsToWrite(ObjDependants<T>(owner, Deleted::Include))) {
            if (row.number <= last && last < std::numeric_limits<int32_t>::max()) {
                row.number = last + 1;
                row.flags.Set(ObjFlag::Modified);
            }
            last = row.number;
            rows.Append(row);
        }
    }
    return rows;
}

// ---- Merging

// Takes a row's values, except its sequence number and the columns named. A label, a long text or a domain that the
// row lacks leaves the object its own.
template <typename T, typename Fields>
void MergeRowValues(const TblSectionReader<T, Fields>& row, T& object,
                    std::initializer_list<std::string_view> except = {}) {
    row.LoadValuesIf(object, [&](std::string_view name, int column) {
        if (name == kNumberField.name || std::ranges::find(except, name) != except.end()) return false;
        if (name == "DOMN") return row.template Object<Domain>(name) != nullptr;
        const bool optional = name == "LABL" || row.Record().table->columns[column].type == TblColumnType::TextBlock;
        return !optional || !TblGetText(row.Record(), column).empty();
    });
}

}  // namespace qv
