#include "windows/modelkit/domain_field.h"

#include "engine/cdm/domains.h"
#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/pdm/domains.h"

namespace qv {
namespace {

constexpr char kKeepValues[] =
    "Data type, length or precision are different than values defined in the domain %DOMN%. "
    "Do you want to keep these values ?";

template <typename User>
struct Kind;

template <>
struct Kind<CdmDataItem> {
    static constexpr Text kAskKeepValues{1129, kKeepValues};
    static constexpr Text kAskCreate{1120, "Domain \"%@OBJTNAME%\" doesn't exist. Do you want to create it ?"};
    static constexpr auto kCreate = CdmCreateDomain;
    static constexpr auto kApply = CdmApplyDomain;
};

template <>
struct Kind<PdmColumn> {
    static constexpr Text kAskKeepValues{3163, kKeepValues};
    static constexpr Text kAskCreate{3121, "Domain \"%@OBJTNAME%\" does not exist. Do you want to create it ?"};
    static constexpr auto kCreate = PdmCreateDomain;
    static constexpr auto kApply = PdmApplyDomainToColumn;
};

DataTypeFields TypeOf(const ValueSpec& values) {
    return {values.dataType, values.length, values.precision};
}

}  // namespace

template <typename User>
DomainOf<User>* DomainField<User>::NamedDomain() const {
    return MdlFindObjectByCode<DomainOf<User>>(model_, Field().GetText());
}

template <typename User>
void DomainField<User>::Show(const DomainOf<User>& domain) const {
    Field().SetText(domain.Code());
    KitShowTypeFields(list_.dialog, typeIds_, TypeOf(domain));
}

template <typename User>
bool DomainField<User>::Check(const User* user) const {
    NameText code = Field().GetText();
    if (code.empty()) return true;
    if (const Verdict refusal = NamCheckCodeField(code)) {
        Field().Refuse(refusal->message);
        return false;
    }
    Field().SetText(code);
    const DomainOf<User>* domain = NamedDomain();
    if (!domain) return true;

    const DataTypeFields typed = KitReadTypeFields(list_.dialog, typeIds_);
    const bool changed = !user || user->domain != domain || KitTypeFieldsChanged(list_, typeIds_);
    VarSet("DOMN", code);
    if (typed == DataTypeFields{} || (changed && typed != TypeOf(*domain) && !MsgConfirm(Kind<User>::kAskKeepValues))) {
        Show(*domain);
    }
    return true;
}

template <typename User>
DomainOf<User>* DomainField<User>::OfferCreation(const User* user) const {
    const std::string code = Field().GetText();
    if (code.empty() || NamedDomain()) return nullptr;
    ClsSetNameVar(DomainOf<User>::kClass, code);
    if (!MsgConfirm(Kind<User>::kAskCreate)) {
        Field().SetText("");
        return nullptr;
    }
    DomainOf<User>& domain = Kind<User>::kCreate(model_);
    ObjSetCode(domain, code);
    ObjSetName(domain, StrToLower(code));
    const DataTypeFields type = KitReadTypeFields(list_.dialog, typeIds_);
    domain.Values() = {user ? user->Checks() : CheckParameters{}, type.code, type.length, type.precision};
    if constexpr (std::is_same_v<User, PdmColumn>) {
        if (user) PdmCopyAttributesToDomain(domain, *user);
    }
    return &domain;
}

template <typename User>
void DomainField<User>::Attach(User& user) const {
    DomainOf<User>* domain = Field().GetText().empty() ? nullptr : NamedDomain();
    if (user.domain == domain) return;
    if (domain) return Kind<User>::kApply(user, *domain);
    user.domain = nullptr;
    ObjMarkModified(user);
}

template class DomainField<CdmDataItem>;
template class DomainField<PdmColumn>;

}  // namespace qv
