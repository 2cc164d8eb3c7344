// The views of a model compiled as queries into the development tool's libraries, through the tests' stand-ins for
// the tool's library-access DLLs, which the journey puts on the PATH.
#include <filesystem>

#include "engine/core/strings.h"
#include "engine/devtool/query_text.h"
#include "support/kfl_library.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

constexpr std::string_view kJoinedQuery =
    "KFSELECT(\r\n"
    " TABLE(NAME=\"customer\")\r\n"
    " TABLE(NAME=\"orders\")\r\n"
    " COLUMN(NAME=\"customer.name\")\r\n"
    " COLUMN(NAME=\"orders.total\")\r\n"
    " JOIN(LEFT=\"customer.cust_id\" OP=\"=\" RIGHT=\"orders.cust_id\")\r\n"
    ")\r\n"
    " ORDER(NAME=\"customer.name\" ASC=yes)\r\n"
    " ORDER(NAME=\"orders.total\" ASC=no)";

class LibraryJourney : public Journey {
protected:
    LibraryJourney() { std::filesystem::create_directories(Path("Shop Libs")); }

    void WriteXlkSetting(std::string_view key, std::string_view value) const {
        WritePrivateProfileStringA("Kestrelforge", std::string(key).c_str(), std::string(value).c_str(),
                                   Path("DUDID.INI").c_str());
    }

    std::string XlkSetting(std::string_view key) const {
        std::array<char, 1024> value{};
        GetPrivateProfileStringA("Kestrelforge", std::string(key).c_str(), "", value.data(),
                                 static_cast<DWORD>(value.size()), Path("DUDID.INI").c_str());
        return value.data();
    }

    // Two tables joined by a reference and a view over both; with a refused view, one whose text the library
    // cannot compile.
    std::string WriteModel(std::string_view name, bool withRefusedView) {
        InstallDefinitions(host_);
        PdmDesk desk;
        desk.UseSqlite();
        desk.db.Table("customer").Key("cust_id").Column("name", "varchar(30)").Column("city", "varchar(30)");
        desk.db.Table("orders").Key("order_no").Column("cust_id").Column("total", "numeric(8,2)");
        PdmReference& reference = desk.db.Reference("customer", "orders");
        PdmView& view = desk.db.View("custord",
                                     "select c.name, o.total from customer c, orders o where c.cust_id = o.cust_id "
                                     "order by c.name, o.total desc",
                                     {"customer", "orders"});
        view.objects.Append(reference);
        if (withRefusedView) {
            PdmView& refused = desk.db.View("badview", "select name from customer where name = 'x)'", {"customer"});
            refusedText_ = KfBuildQueryText(refused, {}).value_or("");
        }
        desk.document.Root().path = name;
        EXPECT_TRUE(PdmSaveFile(desk.document));
        WriteFileText(name, host_.files.Get(name).value_or(""));
        return Path(name);
    }

    JourneyWindow OpenGeneration() const {
        Menu(IDM_GENERATE_KESTRELFORGE);
        if (!connected_) JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), login_);
        connected_ = true;
        return FindDialog("Kestrelforge 4.0 Generation");
    }

    std::optional<KflLibrary> Library(std::string_view name) const { return KflRead(ReadFileText(name)); }

    static const KflEntry* Entry(const KflLibrary& library, std::string_view name) {
        const auto found = std::ranges::find(library.entries, name, &KflEntry::name);
        return found == library.entries.end() ? nullptr : &*found;
    }

    TestHost host_;  // For the model's writer in this process.
    TestDatabase database{Dbms::SQLite};
    OdbLogin login_ = TestLogin(Dbms::SQLite);
    const JourneyStandInLibraries libraries_;
    std::string refusedText_;
    mutable bool connected_ = false;
};

TEST_F(LibraryJourney, ViewsBecomeQueriesOfANewLibraryAndApplication) {
    // Without a home folder the default library is found in the current directory.
    CopyFileA((JourneyProgramFolder() + "ulka\\qvdef.kfl").c_str(), Path("qvdef.kfl").c_str(), FALSE);
    WriteXlkSetting("KFLib", Path("Shop Libs\\shop.kfl"));
    WriteXlkSetting("KFApp", "shop");
    Start(WriteModel("SHOP.PDM", false));

    JourneyWindow generation = OpenGeneration();
    for (const int id : {IDC_KF_LIBRARY, IDC_KF_BROWSE_LIBRARY, IDC_KF_APPLICATION, IDC_KF_QUERIES}) {
        EXPECT_TRUE(generation.Item(id).IsEnabled()) << id;
    }
    generation.Press(IDC_KF_QUERIES);
    AnswerBox("The library " + Path("Shop Libs\\shop.kfl") + " does not exist.Do you want to create it?", IDYES);
    AnswerBox("Kestrelforge Queries have been successfully generated.");

    std::optional<KflLibrary> library = Library("Shop Libs\\shop.kfl");
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->comment.starts_with("Library Created from model ")) << library->comment;
    // The default library's own application of the name, and nothing left of the copied "default".
    ASSERT_TRUE(Entry(*library, "shop"));
    EXPECT_NE(Entry(*library, "shop")->source.find("open( w_shop )"), std::string::npos);
    EXPECT_FALSE(Entry(*library, "default"));
    ASSERT_TRUE(Entry(*library, "custord"));
    EXPECT_EQ(Entry(*library, "custord")->type, UlkKindToType(kUlkQuery));
    EXPECT_EQ(Entry(*library, "custord")->source, kJoinedQuery);
    EXPECT_EQ(XlkSetting("KFLib"), Path("Shop Libs\\shop.kfl"));

    // An application that neither library has is made from the program's template, and the query that the
    // library listed is replaced after a question.
    generation = OpenGeneration();
    EXPECT_EQ(generation.Item(IDC_KF_APPLICATION).Choices(), std::vector<std::string>{"shop"});
    Screenshot("journey_kf_generation_libraries");
    generation.Item(IDC_KF_APPLICATION).SetText("other");
    generation.Press(IDC_KF_QUERIES);
    AnswerBox("The application other does not exist in library " + Path("Shop Libs\\shop.kfl"), IDYES);
    FindDialog("Confirmation").Press(IDC_CONFIRM_YES);
    AnswerBox("Kestrelforge Queries have been successfully generated.");
    library = Library("Shop Libs\\shop.kfl");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Entry(*library, "other"));
    EXPECT_TRUE(Entry(*library, "other")->source.starts_with("forward\r\n"));
    EXPECT_NE(Entry(*library, "other")->source.find("global type other from application\r\n"), std::string::npos);
    EXPECT_FALSE(Entry(*library, "default"));
    EXPECT_EQ(std::ranges::count(library->entries, std::string("custord"), &KflEntry::name), 1);
    EXPECT_EQ(XlkSetting("KFApp"), "other");
    Exit();
}

TEST_F(LibraryJourney, ARefusedViewShowsItsErrorAndTheOthersAreStillCompiled) {
    CopyFileA((JourneyProgramFolder() + "ulka\\qvdef.kfl").c_str(), Path("Shop Libs\\qvdef.kfl").c_str(), FALSE);
    WriteXlkSetting("DefaultLib", Path("Shop Libs\\qvdef.kfl"));
    WriteXlkSetting("KFLib", Path("Shop Libs\\shop.kfl"));
    WriteXlkSetting("KFApp", "shop");
    Start(WriteModel("SHOP.PDM", true));
    const std::optional<UlkCompileError> fault = KflCheckQuery(refusedText_);
    ASSERT_TRUE(fault) << refusedText_;

    JourneyWindow generation = OpenGeneration();
    generation.Press(IDC_KF_QUERIES);
    AnswerBox("does not exist.Do you want to create it?", IDYES);
    const JourneyWindow error = FindDialog("ULKA Compile/Insert Entry Error");
    EXPECT_EQ(error.Item(IDC_KF_ERROR_MESSAGE).Text(), fault->message);
    EXPECT_EQ(error.Item(IDC_KF_ERROR_SOURCE).Text(), refusedText_);
    // The caret is on the error's line and column.
    DWORD start = 0;
    SendMessageA(error.Item(IDC_KF_ERROR_SOURCE).Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const LRESULT lineStart = SendMessageA(error.Item(IDC_KF_ERROR_SOURCE).Handle(), EM_LINEINDEX, fault->line - 1, 0);
    EXPECT_EQ(static_cast<LRESULT>(start), lineStart + fault->column);
    Screenshot("journey_kf_compile_error");
    error.Cancel();
    AnswerBox("Kestrelforge Queries have not been generated.");

    const std::optional<KflLibrary> library = Library("Shop Libs\\shop.kfl");
    ASSERT_TRUE(library);
    EXPECT_TRUE(Entry(*library, "custord"));
    EXPECT_FALSE(Entry(*library, "badview"));
    // The dialog stays for another try.
    FindDialog("Kestrelforge 4.0 Generation").Cancel();
    Exit();
}

}  // namespace
}  // namespace qv
