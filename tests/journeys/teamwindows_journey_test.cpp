// The TeamWindows repository as the user reaches it: the repository's properties and a column's values read into a
// model, the values taken out of the repository, and the model's values generated back into it.
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "support/tw_repository.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"

namespace qv {
namespace {

// Fills a PostgreSQL test database with a small repository, then drives the program's dialogs over
// a copied sample model. The constructor lays down the rows that the test later compares with, so
// the values there and in the assertions must change together. Reading comes first, then the
// column values are deleted, so that generation can take them from the model alone.
class TeamWindowsJourney : public Journey {
protected:
    TeamWindowsJourney() {
        const std::string ddl = StrCat(
            TwRepositoryDdl(),
            "insert into database_details values (0, 'SYSTEM', 'SYSADM'), (1, 'shop', 'tester');\n"
            "insert into sqlwin_properties values ('Remark', 0, null, 'String', 'Y', 'Remark'), "
            "('Width', 0, null, 'Number', 'Y', 'Display width'), ('Shelf Size', 0, null, 'List', 'Y', 'Shelf');\n"
            "insert into tw_validate_list values ('Shelf Size', 'Small'), ('Shelf Size', 'Large');\n"
            "insert into column_x_property values (1, 'tester.PUBLISHER', 'PUBLISHER_NO', 'Remark', '",
            kRemark,
            "'), (1, 'tester.PUBLISHER', 'PUBLISHER_NO', 'Width', '1.5'), "
            "(1, 'tester.PUBLISHER', 'PUBLISHER_NO', 'Shelf Size', 'Large');\n");
        // The pieces are cut at a semicolon before a line break, so no value in the rows may hold
        // that pair. A failed piece is reported with its text and the loop goes on, since
        // GoogleTest's ASSERT macros cannot be used in a constructor.
        for (const std::string_view statement : StrSplit(ddl, ";\n")) {
            const bool made = database.Execute(statement);
            EXPECT_TRUE(made) << statement << ": " << database.connection.error.text;
        }
    }

    static constexpr std::string_view kRemark = "A remark of fifty characters, which goes both ways";

    TestDatabase database{Dbms::PostgreSQL};
    OdbLogin login_ = TestLogin(Dbms::PostgreSQL);
};

TEST_F(TeamWindowsJourney, ReadsTheRepositoryIntoTheModelAndWritesItBack) {
    static_assert(kRemark.size() == 50);
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_REVERSE_TEAMWINDOWS);
    JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), login_);
    const JourneyWindow reverse = FindDialog("TeamWindows Reverse Engineering");
    EXPECT_EQ(reverse.Item(IDC_TW_OWNER).Text(), "public");
    EXPECT_EQ(reverse.Item(IDC_TW_DATABASE).Text(), "shop");
    Screenshot("journey_tw_reverse");
    reverse.Press(IDOK);
    AnswerBox("successfully imported");

    // Rows left over would satisfy the comparison below without anything having been generated, so
    // a failed delete stops the test.
    ASSERT_TRUE(database.Execute("delete from column_x_property"));
    Menu(IDM_GENERATE_TEAMWINDOWS);
    const JourneyWindow generation = FindDialog("TeamWindows Generation");
    Screenshot("journey_tw_generation");
    generation.Press(IDOK);
    // This is the Width value, "1.5", on a property declared as Number. The message comes before
    // the one for success, and the row is missing from the result below.
    AnswerBox("is not numeric");
    AnswerBox("successfully generated");
    EXPECT_EQ(database.Query("select database_no, tbname, colname, property_name, attribute_value from "
                             "column_x_property order by property_name"),
              StrCat("1,tester.PUBLISHER,PUBLISHER_NO,Remark,", kRemark,
                     ";1,tester.PUBLISHER,PUBLISHER_NO,Shelf Size,Large"));

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("LINKED.PDM"));
    const std::string saved = ReadFileText("LINKED.PDM");
    // In the repository rows "Small" stands only in the list of allowed values, not on the column,
    // so this looks for the property definitions as well as the values used.
    for (const std::string_view written : {"SW_Remark", "SW_Shelf Size", "Shelf_Size", "Small", "Display width"}) {
        EXPECT_NE(saved.find(written), std::string::npos) << written;
    }
    Exit();
}

}  // namespace
}  // namespace qv
