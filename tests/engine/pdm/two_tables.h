// Two tables joined by a reference, the usual ground of tests on view queries.
#pragma once

#include "engine/pdm/model.h"
#include "support/test_host.h"

namespace qv {

class TwoTablesTest : public HostTest {
protected:
    // Runs after the members below are initialised, so both tables exist. CUSTOMER is the parent,
    // joined on ID.
    TwoTablesTest() {
        PdmReference& reference = PdmCreateReference(customer, orders);
        PdmJoinColumns(reference, *customer.FindColumn("ID"), *orders.FindColumn("ID"));
        objects = {&customer, &orders, &reference};
    }

    // Adds to the model only; a table made here stays out of objects unless a test puts it there.
    PdmTable& Table(std::string_view code, std::initializer_list<std::string_view> columns) {
        PdmTable& table = PdmCreateTable(*model);
        ObjSetCode(table, code);
        for (std::string_view column : columns) ObjSetCode(PdmCreateColumn(table), column);
        return table;
    }

    static std::string Line(const QryStream& query) { return StrSqueezeBlanks(QryBuildSelectText(query)); }

    // Must be declared before the tables, whose initialisers create them in this model.
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmTable& customer = Table("CUSTOMER", {"ID", "NAME"});
    PdmTable& orders = Table("ORDERS", {"NO", "ID"});
    ObjList<> objects;
};

}  // namespace qv
