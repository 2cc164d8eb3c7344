// The Kestrelforge catalog as the user reaches it: the tool's attributes imported into a model, the model's tables
// and columns generated into the catalog tables of a live database, a label edited in the catalog and read back.
#include "engine/core/strings.h"
#include "support/kf_catalog.h"
#include "support/test_database.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"

namespace qv {
namespace {

constexpr std::string_view kNoLibraryAccess =
    "Can not load dynamic library 'KFULK0N0.DLL'.Please ensure that Kestrelforge directory is in the PATH.";

class KestrelforgeJourney : public Journey, public testing::WithParamInterface<Dbms> {
protected:
    KestrelforgeJourney() {
        const std::string ddl = KfCatalogDdl();
        for (const std::string_view statement : StrSplit(ddl, ";\n")) {
            const bool made = database.Execute(statement);
            EXPECT_TRUE(made) << statement << ": " << database.connection.error.text;
        }
    }

    void Connect() const { JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), login_); }

    TestDatabase database{GetParam()};
    OdbLogin login_ = TestLogin(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, KestrelforgeJourney, testing::Values(Dbms::SQLite, Dbms::PostgreSQL),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(KestrelforgeJourney, GeneratesTheCatalogAndReadsAnEditedLabelBack) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");

    Menu(IDM_GENERATE_KESTRELFORGE);
    Connect();
    // The tool's library-access DLLs are not on the PATH: the library controls are grey.
    AnswerBox(kNoLibraryAccess);
    const JourneyWindow generation = FindDialog("Kestrelforge Generation");
    for (const int id : {IDC_KF_LIBRARY, IDC_KF_BROWSE_LIBRARY, IDC_KF_APPLICATION, IDC_KF_QUERIES}) {
        EXPECT_FALSE(generation.Item(id).IsEnabled()) << id;
    }
    Screenshot("journey_kf_generation_" + DbmsName(GetParam()));
    generation.Press(IDC_KF_GENERATE);
    AnswerBox("successfully generated");
    const std::string columns = database.Query("select count(*) from kfcatcol");
    EXPECT_NE(columns, "0");
    EXPECT_EQ(database.Query("select count(*) from kfcatcol where kfc_labl not like '%:'"), "0");

    // A second run finds every row as it is, and asks nothing; the DLLs are looked for again.
    Menu(IDM_GENERATE_KESTRELFORGE);
    AnswerBox(kNoLibraryAccess);
    FindDialog("Kestrelforge Generation").Press(IDC_KF_GENERATE);
    AnswerBox("successfully generated");
    EXPECT_EQ(database.Query("select count(*) from kfcatcol"), columns);

    const std::string column = database.Query("select kfc_cnam from kfcatcol order by kfc_cnam limit 1");
    ASSERT_TRUE(
        database.Execute(StrCat("update kfcatcol set kfc_wdth = 346, kfc_labl = 'Edited label:', "
                                "kfc_hdr = 'Edited label' where kfc_cnam = '",
                                column, "'")));
    Menu(IDM_REVERSE_KESTRELFORGE);
    const JourneyWindow reverse = FindDialog("Kestrelforge Reverse Engineering");
    Screenshot("journey_kf_reverse_" + DbmsName(GetParam()));
    reverse.Press(IDOK);
    AnswerBox("successfully imported");

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("LINKED.PDM"));
    const std::string saved = ReadFileText("LINKED.PDM");
    EXPECT_NE(saved.find("Edited label"), std::string::npos);
    EXPECT_NE(saved.find("2.000"), std::string::npos);
    Exit();
}

}  // namespace
}  // namespace qv
