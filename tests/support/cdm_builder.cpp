/*
 * Makes the objects of a conceptual model through the engine's own creation functions and names
 * them on the way. Domains, data items and entities are looked up by name first, so repeated calls
 * meet in the same object, while relationships, inheritances, associations and rules are made anew
 * at each call. The nested builders hold references into the model and change its objects
 * directly, with no final step to commit them.
 */
#include "support/cdm_builder.h"

#include "engine/core/strings.h"
#include "engine/modelkit/data_types.h"

namespace qv {
namespace {

// Gives back the object it was given, so that creating, naming and typing nest in one expression.
// "Client no" gets the code "CLIENT_NO".
template <typename T>
T& Named(T& object, std::string_view name) {
    ObjSetName(object, name);
    ObjSetCode(object, StrReplaceCharSet(StrToUpper(name), " ", '_'));
    return object;
}

template <typename T>
T& Typed(T& object, std::string_view type) {
    const std::optional<ParsedDataType> parsed = CdmParseDataType(type);
    // Text that does not parse is kept whole as the type's code, rather than refused.
    const DataTypeFields fields = parsed ? parsed->fields : DataTypeFields{type};
    object.dataType = fields.code;
    object.length = fields.length;
    object.precision = fields.precision;
    return object;
}

}  // namespace

CdmBuilder::EntityBuilder& CdmBuilder::EntityBuilder::Id(std::string_view name, std::string_view type) {
    Attribute(name, type).Mandatory();
    last_->identifier = true;
    CdmOrderIdentifierAttribute(entity_, *last_);
    return *this;
}

CdmBuilder::EntityBuilder& CdmBuilder::EntityBuilder::Attribute(std::string_view name, std::string_view type) {
    // The data item is shared by name: a second entity with an attribute "Name" uses the item of
    // the first, and the type given the second time is ignored.
    last_ = &CdmCreateEntityAttribute(builder_.Model(), entity_, builder_.DataItem(name, type));
    return *this;
}

CdmBuilder::EntityBuilder& CdmBuilder::EntityBuilder::Mandatory() {
    // Needs an Attribute or Id call earlier on this same builder, since last_ is null until then.
    last_->mandatory = true;
    return *this;
}

CdmBuilder::EntityBuilder& CdmBuilder::EntityBuilder::InDomain(std::string_view domain) {
    // The domain goes on the data item, so it holds for every attribute that shares the item. The
    // item takes the domain's values but keeps its own data type.
    CdmDataItem& item = *last_->DataItem();
    item.domain = &builder_.Domain(domain);
    item.Values() = item.domain->Values();
    return *this;
}

CdmBuilder::RelationshipBuilder& CdmBuilder::RelationshipBuilder::Cardinalities(std::string_view from1To2,
                                                                                std::string_view from2To1) {
    // Only the first and last characters are read: "0,n" gives optional and many, "1,1" mandatory
    // and single. Other text is not refused.
    relationship_.mandatory1 = from1To2.starts_with('1');
    relationship_.many1 = from1To2.ends_with('n');
    relationship_.mandatory2 = from2To1.starts_with('1');
    relationship_.many2 = from2To1.ends_with('n');
    return *this;
}

CdmBuilder::RelationshipBuilder& CdmBuilder::RelationshipBuilder::Roles(std::string_view from1To2,
                                                                        std::string_view from2To1) {
    relationship_.role1 = from1To2;
    relationship_.role2 = from2To1;
    return *this;
}

CdmBuilder::RelationshipBuilder& CdmBuilder::RelationshipBuilder::Dependent() {
    // Sets side 2 as "1,1" would, so a later Cardinalities call on the same relationship would
    // overwrite it.
    relationship_.dependent = true;
    relationship_.mandatory2 = true;
    relationship_.many2 = false;
    return *this;
}

CdmDomain& CdmBuilder::Domain(std::string_view name, std::string_view type) {
    auto* existing = Find<CdmDomain>(name);
    return existing ? *existing : Typed(Named(CdmCreateDomain(model_), name), type);
}

CdmDataItem& CdmBuilder::DataItem(std::string_view name, std::string_view type) {
    auto* existing = Find<CdmDataItem>(name);
    return existing ? *existing : Typed(Named(CdmCreateDataItem(model_), name), type);
}

CdmBuilder::EntityBuilder CdmBuilder::Entity(std::string_view name) {
    auto* existing = Find<CdmEntity>(name);
    // Each call returns a fresh builder, even for an entity that exists, so Mandatory cannot reach
    // back to an attribute added through an earlier one.
    return {*this, existing ? *existing : Named(CdmCreateEntity(model_), name)};
}

CdmBuilder::RelationshipBuilder CdmBuilder::Relationship(std::string_view name, std::string_view entity1,
                                                         std::string_view entity2) {
    // The builder is a temporary, but the reference it converts to is the model's entity and
    // outlives it.
    CdmEntity& first = Entity(entity1);
    CdmEntity& second = Entity(entity2);
    return RelationshipBuilder(Named(CdmCreateRelationship(model_, first, second), name));
}

CdmInheritance& CdmBuilder::Inheritance(std::string_view name, std::string_view parent,
                                        std::initializer_list<std::string_view> children) {
    CdmInheritance& inheritance = Named(CdmCreateInheritance(model_, Entity(parent)), name);
    for (const std::string_view child : children) CdmCreateInheritanceLink(model_, inheritance, Entity(child));
    return inheritance;
}

CdmAssociation& CdmBuilder::Association(std::string_view name, std::initializer_list<std::string_view> entities) {
    CdmAssociation& association = Named(CdmCreateAssociation(model_), name);
    for (const std::string_view entity : entities) CdmCreateLink(model_, Entity(entity), association);
    return association;
}

CdmRule& CdmBuilder::Rule(std::string_view name, std::initializer_list<const ObjHeader*> attached) {
    CdmRule& rule = Named(CdmCreateRule(model_), name);
    // The pointers are dereferenced unchecked, so none may be null.
    for (const ObjHeader* object : attached) RulAttachObject(*object, rule);
    return rule;
}

void CdmBuilder::Chain(int entities, int attributesEach) {
    for (int i = 0; i < entities; ++i) {
        const std::string name = StrCat("E", StrFromLong(i));
        EntityBuilder entity = Entity(name);
        entity.Id(StrCat(name, " no"));
        // Counts from 1 because the identifier is the first of attributesEach: Chain(3, 2) gives
        // E0 the attributes "E0 no" and "E0 item 1", and links the entities by "To E1" and "To
        // E2".
        for (int j = 1; j < attributesEach; ++j) entity.Attribute(StrCat(name, " item ", StrFromLong(j)));
        if (i > 0) Relationship(StrCat("To ", name), StrCat("E", StrFromLong(i - 1)), name);
    }
}

}  // namespace qv
