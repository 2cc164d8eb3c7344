// A domain lends its data type, check parameters and business rules to its users: data items or columns.
#pragma once

#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/data_model.h"

namespace qv {

template <typename User>
using DomainOf = std::remove_pointer_t<decltype(User::domain.Get())>;

// In model order.
template <typename User>
ObjList<User> DomUsers(const DomainOf<User>& domain) {
    ObjList<User> users;
    for (User& user : MdlListOfClass<User>(domain.Model())) {
        if (user.domain == &domain) users.Append(user);
    }
    return users;
}

template <typename User>
void DomApply(User& user, DomainOf<User>& domain) {
    user.Values() = domain.Values();
    user.domain = &domain;
    RulCopyAttachments(user, domain);
    ObjMarkModified(user);
}

// Before the domain is deleted. They keep their values.
template <typename User>
void DomReleaseUsers(const DomainOf<User>& domain) {
    for (User& user : DomUsers<User>(domain)) {
        user.domain = nullptr;
        ObjMarkModified(user);
    }
}

}  // namespace qv
