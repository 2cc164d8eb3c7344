/*
 * Writes the extended attribute sections of a report and looks for their parts in the output. The
 * fixture sets up a two-table model, then one constant, three definitions and two values, so that
 * some objects have something to show and others nothing. One test reads a complete document; the
 * other marks the document as aborted and checks what each writer returns.
 */
#include "engine/report/attribute_sections.h"

#include "engine/core/variables.h"
#include "engine/pdm/attributes.h"
#include "report_test.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

constexpr ExaReportBands kBands{"Attributes", "%PAGE%"};

class AttributeSections : public ReportTest {
protected:
    // The name MODLNAME stands in a label, in defaults and in a value, so the output shows which
    // of these get expanded.
    AttributeSections() {
        ExaConstant& red = ExaNewConstant(set);
        red.name = "RED";
        red.type = "(Color)";
        red.value = "255 0 0";
        Define(PdmColumn::kClass.id, "Colour", "(Color)", "%MODLNAME%");
        Define(PdmTable::kClass.id, "Owner", "(String)", "nobody").label = "Owner of %MODLNAME%";
        Define(PdmDomain::kClass.id, "Unused", "(String)", "");
        ExaSetValueText(set, db.Column("ORDERS", "NUM"), "Colour", "RED", ExaExpand::No);
        ExaSetValueText(set, db.Table("ORDERS"), "Owner", "%MODLNAME%", ExaExpand::No);
        VarSet("MODLNAME", "SHOP");
    }

    ExaAttribute& Define(int32_t objectType, std::string_view name, std::string_view type, std::string_view value) {
        ExaAttribute& definition = ExaNewDef(set);
        definition.objectType = objectType;
        definition.name = name;
        definition.type = type;
        definition.defaultValue = value;
        return definition;
    }

    // Static and given the builder, because it runs while members are still being initialised. Its
    // result only serves to initialise built, which places the tables before the attribute set.
    static bool Build(PdmBuilder& db) {
        db.Table("ORDERS").Key("NUM");
        db.Table("CUSTOMER").Key("ID");
        return true;
    }

    PdmBuilder db;
    bool built = Build(db);
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

TEST_F(AttributeSections, ListConstantsAndCardsOfDefinitionsAndValues) {
    // Set before the document is made from the settings.
    settings.pageBreak = false;
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    EXPECT_TRUE(ExaWriteReportSections(document, db.Model(), kBands, {true, true, true}));
    ASSERT_EQ(document.toc.size(), 3U);
    EXPECT_EQ(document.toc[2].title, "Extended attributes values card ");
    EXPECT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const std::string written = Written();
    for (const std::string_view part :
         {"Constant name", "RED", "255 0 0", "Extended attributes of object type : Column", "Objects list",
          "ORDERS.NUM", "Owner of SHOP", "Extended attributes values of object : Table  ORDERS"}) {
        EXPECT_NE(written.find(part), std::string::npos) << part;
    }
    // One card each for ORDERS and its column NUM, the only objects given a value.
    EXPECT_EQ(Occurrences(written, "Extended attributes values of object"), 2);
    // Values and defaults are written unexpanded, whereas the label comes out as "Owner of SHOP".
    EXPECT_EQ(Occurrences(written, "%MODLNAME%"), 3) << "defaults and values as they stand";
    EXPECT_EQ(Occurrences(written, "Owner of SHOP"), 2);
    EXPECT_EQ(Occurrences(written, "of object type : Domain"), 1);
    EXPECT_EQ(Occurrences(written, "of object : Domain"), 0) << "no card for an object without values";
    EXPECT_EQ(Occurrences(written, "CUSTOMER"), 0);
}

TEST_F(AttributeSections, AFailedOutputStopsTheSections) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    // Stands for an output that failed after the document was begun.
    document.aborted = true;
    EXPECT_FALSE(ExaWriteReportSections(document, db.Model(), kBands, {false, true, true}));
    EXPECT_FALSE(ExaWriteReportConstants(document, db.Model(), kBands));
    // CUSTOMER has no values, so there is nothing to write and nothing that can fail; ORDERS has
    // one and runs into the abort.
    EXPECT_EQ(ExaWriteReportValuesCard(document, db.Table("CUSTOMER"), false, kBands), ExaCard::Nothing);
    EXPECT_EQ(ExaWriteReportValuesCard(document, db.Table("ORDERS"), false, kBands), ExaCard::Failed);
    // With no section asked for, nothing is written and the call succeeds even now.
    EXPECT_TRUE(ExaWriteReportSections(document, db.Model(), kBands, {}));
}

}  // namespace
}  // namespace qv
