// Builds small conceptual models for tests. An object's code is its name in capitals, with "_" for a blank.
//
//     CdmBuilder shop;
//     shop.Entity("Client").Id("Client no").Attribute("Name", "A30").Mandatory();
//     shop.Entity("Order").Id("Order no");
//     shop.Relationship("places", "Client", "Order").Cardinalities("0,n", "1,1");
//     shop.Inheritance("Kind", "Client", {"Person", "Company"}).exclusive = true;
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/cdm/objects.h"

namespace qv {

class CdmBuilder {
public:
    class EntityBuilder {
    public:
        EntityBuilder(CdmBuilder& builder, CdmEntity& entity) : builder_(builder), entity_(entity) {}
        operator CdmEntity&() const { return entity_; }
        CdmEntity* operator->() const { return &entity_; }

        // A mandatory identifier attribute.
        EntityBuilder& Id(std::string_view name, std::string_view type = "I");
        EntityBuilder& Attribute(std::string_view name, std::string_view type = "A10");
        // These two apply to the attribute added last.
        EntityBuilder& Mandatory();
        EntityBuilder& InDomain(std::string_view domain);

    private:
        CdmBuilder& builder_;
        CdmEntity& entity_;
        CdmEntityAttribute* last_ = nullptr;
    };

    class RelationshipBuilder {
    public:
        explicit RelationshipBuilder(CdmRelationship& relationship) : relationship_(relationship) {}
        operator CdmRelationship&() const { return relationship_; }
        CdmRelationship* operator->() const { return &relationship_; }

        // How many of entity 2 an occurrence of entity 1 has, and the reverse: "0,1", "1,1", "0,n" or "1,n".
        RelationshipBuilder& Cardinalities(std::string_view from1To2, std::string_view from2To1);
        RelationshipBuilder& Roles(std::string_view from1To2, std::string_view from2To1);
        // Entity 2 is identified through entity 1, and so has exactly one.
        RelationshipBuilder& Dependent();

    private:
        CdmRelationship& relationship_;
    };

    // Into a model of its own, or into a document's.
    CdmBuilder() : owned_(CdmCreateModel()), model_(*owned_) {}
    explicit CdmBuilder(MdlModel& model) : model_(model) {}

    MdlModel& Model() const { return model_; }

    // These three find the object of that name, or make it. A type is given with its size: "A30", "DC8,2".
    CdmDomain& Domain(std::string_view name, std::string_view type = "A10");
    CdmDataItem& DataItem(std::string_view name, std::string_view type = "A10");
    EntityBuilder Entity(std::string_view name);

    // One to many, optional on both sides. Entities that do not exist yet are made.
    RelationshipBuilder Relationship(std::string_view name, std::string_view entity1, std::string_view entity2);
    CdmInheritance& Inheritance(std::string_view name, std::string_view parent,
                                std::initializer_list<std::string_view> children);
    CdmAssociation& Association(std::string_view name, std::initializer_list<std::string_view> entities);
    CdmRule& Rule(std::string_view name, std::initializer_list<const ObjHeader*> attached = {});

    // A large model: entities "E0", "E1" ..., each with an identifier, further attributes on data items of its own,
    // and a relationship from the one before it.
    void Chain(int entities, int attributesEach);

    // Null when there is none.
    template <typename T>
    T* Find(std::string_view name) const {
        return MdlFindObjectByName<T>(model_, name);
    }

private:
    std::unique_ptr<CdmModel> owned_;
    MdlModel& model_;
};

}  // namespace qv
