/*
 * Sets up the attribute set of a physical model and carries attribute values between domains and
 * their columns. The set belongs to the root model, and ExaCreatePdmSet has to make it first: the
 * loading, mirroring and value functions do nothing without one. Mirroring gives columns and
 * domains the same definitions, which the copying of values in either direction builds on.
 */
#include "engine/pdm/attributes.h"

#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

constexpr std::string_view kSetCode = "Pdm";
constexpr std::string_view kKfAttributeFile = "kestrelf.exa";

template <typename T>
ExaObjectType TypeOf() {
    // Tables may repeat each other's column codes, so columns and indexes are qualified by their
    // parent.
    return {.code = T::kClass.id,
            .name = T::kClass.name.wording,
            .modelLevel = std::is_same_v<T, PdmModel>,
            .qualifyByParent = std::is_same_v<T, PdmColumn> || std::is_same_v<T, PdmIndex>};
}

// For each domain, the value that its columns have for one attribute; nothing where they differ.
auto CommonValues(const ExaAttribute& definition) {
    std::unordered_map<const PdmDomain*, std::optional<ExaValueText>> common;
    for (const ExaValue& value : ExaLive(definition.values.All())) {
        const auto* column = ObjCast<PdmColumn>(value.object.Get());
        if (!column) continue;
        // Only the first value of a domain is inserted; a different one empties the entry, which
        // stays in the map. After A and B, a second A therefore cannot bring the value back.
        // Columns that have no value for the attribute are not visited and do not count as a
        // difference.
        std::optional<ExaValueText>& text = common.try_emplace(column->LiveDomain(), value.text).first->second;
        if (text && *text != value.text) text.reset();
    }
    return common;
}

}  // namespace

ExaAttributeSet& ExaCreatePdmSet(MdlModel& model) {
    PdmModel& root = PdmRoot(model);
    // A second call returns the set as it is, with the definitions it has gathered.
    if (!root.attributes) {
        root.attributes = std::make_unique<ExaAttributeSet>();
        root.attributes->code = kSetCode;
        root.attributes->model = &root;
        root.attributes->objectTypes = {TypeOf<PdmColumn>(), TypeOf<PdmTable>(),  TypeOf<PdmView>(),
                                        TypeOf<PdmRule>(),   TypeOf<PdmDomain>(), TypeOf<PdmReference>(),
                                        TypeOf<PdmIndex>(),  TypeOf<PdmModel>()};
    }
    return *root.attributes;
}

bool ExaLoadDefaultAttributes(MdlModel& model) {
    ExaAttributeSet* set = PdmRoot(model).attributes.get();
    if (!set) return true;
    if (!SysIsKfEdition()) return ExaImportDefaultFile(*set, ExaClash::Keep);
    // Domains have the tool's column attributes too, as in a model read from its file, so that what an import gives
    // a domain has an attribute to go to.
    const bool loaded = ExaLoadKfAttributeFile(*set, kKfAttributeFile);
    // Runs even when the load failed, so that whatever definitions the set has are mirrored; the
    // caller still gets the failure.
    ExaMirrorColumnDomainDefs(model);
    return loaded;
}

void ExaMirrorColumnDomainDefs(MdlModel& model) {
    ExaAttributeSet* set = PdmRoot(model).attributes.get();
    if (!set) return;
    ExaCopyMissingDefs(*set, PdmColumn::kClass.id, PdmDomain::kClass.id);
    ExaCopyMissingDefs(*set, PdmDomain::kClass.id, PdmColumn::kClass.id);
}

ExaDefScope ExaDefScopeOf(int32_t objectType) {
    const int32_t column = PdmColumn::kClass.id;
    const int32_t domain = PdmDomain::kClass.id;
    // A column gives {column, domain}, a domain {domain, column}, and a table {table, 0}, where 0
    // means that no second type shares the definition.
    return {objectType, objectType == column ? domain : objectType == domain ? column : 0};
}

bool ExaPropagateDomainValues(const PdmDomain& domain, bool ask) {
    ExaAttributeSet* set = PdmRoot(domain).attributes.get();
    if (!set) return false;
    // The variables must be set before the question, which may name the domain.
    ObjSetNameCodeVars(domain);
    if (ask && !MsgConfirm(text::kPdmAskModifyDomainColumns)) return false;
    const auto hasValue = [&](const ExaAttribute& definition) { return definition.values.Find(domain) != nullptr; };
    // A domain without any values counts as done, and its columns keep theirs. False is left for a
    // missing set or a user who declined.
    if (std::ranges::none_of(set->definitions, hasValue)) return true;
    for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(domain.Model())) {
        if (column.domain == &domain) ExaCopyValuesFromObject(*set, column, domain);
    }
    return true;
}

void ExaDomainValuesFromColumns(MdlModel& model) {
    ExaAttributeSet* set = PdmRoot(model).attributes.get();
    if (!set) return;
    const ObjList<PdmDomain> domains = MdlListObjectsOfClass<PdmDomain>(model);
    for (const ExaAttribute& definition : ExaLive(set->definitions)) {
        if (definition.objectType != PdmColumn::kClass.id) continue;
        auto common = CommonValues(definition);
        for (PdmDomain& domain : domains) {
            // The lookup adds an empty entry for a domain that has none, so a domain without
            // column values and one whose columns differ are both skipped, and keep the value they
            // had. The value is set by the name of the column's attribute, so the domain should
            // have been given its definitions before.
            if (const auto& text = common[&domain])
                ExaSetValueText(*set, domain, definition.name, *text, ExaExpand::Yes);
        }
    }
}

}  // namespace qv
