#include "engine/pdm/size_estimate.h"

#include <gtest/gtest.h>

#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

class SizeEstimate : public HostTest {
protected:
    // A column of that type whose own length is as given, whatever the type says.
    PdmColumn& ColumnOf(std::string_view type, int32_t length) {
        const std::string code = "C" + std::to_string(++columns);
        db.Table("SIZES").Column(code, "char");
        PdmColumn& column = db.Column("SIZES", code);
        column.dataType = type;
        column.length = length;
        return column;
    }

    PdmBuilder db;
    int columns = 0;
};

// The column's own length; else the length in its type; else by the type's initial, in any case.
TEST_F(SizeEstimate, AColumnCountsItsLengthOrWhatItsTypeSays) {
    const struct {
        std::string_view type;
        int32_t length;
        int64_t bytes;
    } cases[] = {
        {"INTEGER", 12, 12}, {"INTEGER", 0, 8},   {"decimal(9,2)", 0, 9}, {"date", 0, 8},  {"numeric", 0, 8},
        {"time", 0, 8},      {"VARCHAR", 0, 255}, {"graphic", 0, 255},    {"CHAR", 0, 10}, {"money", 0, 10},
        {"", 0, 10},
    };
    for (const auto& [type, length, bytes] : cases) {
        EXPECT_EQ(PdmColumnByteSize(ColumnOf(type, length)), bytes) << type << " " << length;
    }
}

// Data and indexes are each rounded up to whole kilobytes of 1000 bytes; a table without its row count is warned
// of, sized at nothing and adds nothing to the total; one that never had a column is passed over.
TEST_F(SizeEstimate, TablesAreSizedFromTheirRowsAndAddedUp) {
    ObjSetName(db.Model(), "SHOP");
    db.Table("SMALL").Column("CODE", "char(10)").Rows(100);
    db.Table("WIDE").Column("TEXT", "char(600)").Column("MORE", "char(400)").Index("BY_TEXT", {"TEXT"}).Rows(1000);
    db.Table("UNCOUNTED").Column("CODE", "char(10)");
    db.Table("EMPTY").Rows(50);

    EXPECT_EQ(PdmComputeDatabaseSize(db.Model()), 1 + 1000 + 600);
    EXPECT_EQ(LogText(),
              "Compute the size of the Database \"SHOP\" ...\n"
              "\n"
              "Table \"SMALL\" : 1 KB (Data : 1 KB, Indexes : 0 KB)\n"
              "Table \"WIDE\" : 1600 KB (Data : 1000 KB, Indexes : 600 KB)\n"
              "Warning\t: The number of records of the Table \"UNCOUNTED\" was not defined.\n"
              "\n"
              "--------------------------------------------\n"
              "Total : 1601 KB\n");
}

}  // namespace
}  // namespace qv
