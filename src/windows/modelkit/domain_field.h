// The Domain field beside a list of data items, attributes or columns. Validating a row takes its three steps in order.
#pragma once

#include "engine/modelkit/domains.h"
#include "windows/modelkit/type_fields.h"

namespace qv {

// `User` is CdmDataItem or PdmColumn. Where a row has no object yet, pass null.
template <typename User>
class DomainField {
public:
    DomainField(const LbxTableView& list, MdlModel& model, int id, const TypeFieldIds& typeIds)
        : list_(list), model_(MdlGetRoot(model)), id_(id), typeIds_(typeIds) {}

    // False for an invalid code. Empty type fields are filled from the domain; about differing ones the user is asked.
    [[nodiscard]] bool Check(const User* user) const;
    // For a code that no domain has. Returns the new domain; if the user declines, the field is emptied.
    DomainOf<User>* OfferCreation(const User* user) const;
    // Applies the domain unless the user has it already; an empty field leaves it without one.
    void Attach(User& user) const;

    // The domain's code and type.
    void Show(const DomainOf<User>& domain) const;

private:
    DlgItem Field() const { return {list_.dialog, id_}; }
    DomainOf<User>* NamedDomain() const;

    const LbxTableView& list_;
    MdlModel& model_;
    int id_;
    TypeFieldIds typeIds_;
};

}  // namespace qv
