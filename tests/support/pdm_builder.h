// Builds small physical models for tests, and describes their tables in one line each.
//
//     PdmBuilder db;
//     db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)").Mandatory().AltKey("AK_NAME", {"NAME"});
//     db.Table("ORDERS").Key("NUM").Column("DAY", "date").Index("BY_DAY", {"DAY"});
//     db.Reference("CUSTOMER", "ORDERS").deleteRule = PdmIntegrityRule::Cascade;
//     EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> ID<fk> DAY");
//
// Objects are given by their codes, and named like them. It does not need GoogleTest.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/pdm/model.h"

namespace qv {

using PdmCodes = std::initializer_list<std::string_view>;

class PdmTableBuilder {
public:
    explicit PdmTableBuilder(PdmTable& table) : table_(table) {}

    // Length and precision are taken from the type.
    PdmTableBuilder& Column(std::string_view code, std::string_view type = "integer");
    // A mandatory primary-key column.
    PdmTableBuilder& Key(std::string_view code, std::string_view type = "integer");

    // These act on the column added last.
    PdmTableBuilder& Mandatory();
    PdmTableBuilder& Default(std::string_view value);
    PdmTableBuilder& InDomain(PdmDomain& domain);

    PdmTableBuilder& Index(std::string_view code, PdmCodes columns);
    PdmTableBuilder& UniqueIndex(std::string_view code, PdmCodes columns);
    PdmTableBuilder& AltKey(std::string_view code, PdmCodes columns);
    PdmTableBuilder& Rows(int32_t count);

    operator PdmTable&() const { return table_; }
    PdmTable* operator->() const { return &table_; }

private:
    PdmTable& table_;
    PdmColumn* last_ = nullptr;
};

class PdmBuilder {
public:
    // Over a model of its own, or over one that somebody else owns, such as a document's.
    PdmBuilder() : owned_(PdmCreateModel()), model_(*owned_) {}
    explicit PdmBuilder(PdmModel& model) : model_(model) {}

    PdmModel& Model() const { return model_; }

    // The table of that code, which is made when the model has none.
    PdmTableBuilder Table(std::string_view code);
    // Must exist.
    PdmColumn& Column(std::string_view table, std::string_view code) const;
    PdmDomain& Domain(std::string_view code, std::string_view type);
    PdmView& View(std::string_view code, std::string_view selectText, PdmCodes tables = {});

    // Coded FK_CHILD_PARENT. The parent's key is joined to the child's columns of the same codes; the others migrate.
    PdmReference& Reference(std::string_view parent, std::string_view child);
    // The parent's key is joined to these columns of the child.
    PdmReference& Reference(std::string_view parent, std::string_view child, PdmCodes childColumns);

    std::string Describe(std::string_view table) const;

private:
    PdmReference& NewReference(std::string_view parent, std::string_view child);

    std::unique_ptr<PdmModel> owned_;
    PdmModel& model_;
};

// Sets name and code.
template <typename T>
T& PdmNamed(T& object, std::string_view code) {
    ObjSetName(object, code);
    ObjSetCode(object, code);
    return object;
}

// "A B C".
std::string PdmCodesOf(const ObjList<>& objects);
// "ID<pk> CUS_ID<fk> NAME".
std::string PdmDescribe(const PdmTable& table);
// "CUSTOMER>ORDERS ID=CUS_ID".
std::string PdmDescribe(const PdmReference& reference);

// Tables T1, T2, ... with that many columns each, a key and its index, and each but the first the child of another.
void PdmFillLargeModel(PdmModel& model, int tables, int columns = 20);

}  // namespace qv
