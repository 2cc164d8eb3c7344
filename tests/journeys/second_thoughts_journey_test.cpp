// Where a command would lose what the user or a database holds, the program asks first: a Modify Database that drops
// columns, scripts bound for a database of another DBMS, a model open in two windows, a file that another program
// holds.
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/sqlgen/alter_ids.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/support/host_shell.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"

namespace qv {
namespace {

enum { kName, kCode };
constexpr std::string_view kConnectCaption = "Connect to an ODBC Data Source";

class SecondThoughts : public Journey {
protected:
    JourneyWindow Open(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    static int RowOf(const JourneyWindow& list, std::string_view code) {
        const std::vector<std::string> codes = list.Grid().Column(kCode);
        return static_cast<int>(std::ranges::find(codes, code) - codes.begin());
    }

    void DeleteRow(const JourneyWindow& list, std::string_view code) const {
        list.Grid().GoToCell(kName, RowOf(list, code));
        list.Press(IDC_DELETE);
    }

    // Create Database; a window that is not connected yet logs in first.
    void CreateDatabase(std::string_view dbms, std::optional<Dbms> logIn) const {
        const JourneyWindow generation = Open(IDM_GENERATE_DATABASE, StrCat("Parameters for ", dbms));
        generation.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
        generation.Press(IDC_GEN_EXECUTE);
        if (logIn) JourneyLogIn(FindDialog(kConnectCaption), TestLogin(*logIn));
        AnswerBox("successfully executed");
    }

    void ModifyDatabase() const {
        const JourneyWindow alteration = Open(IDM_MODIFY_DATABASE, "Parameters for SQLite");
        alteration.Item(IDC_ALT_ARCHIVE).SetText(Path("BOOKSHOP.APM"));
        alteration.Item(IDC_ALT_DIRECTORY).SetText(Path(""));
        alteration.Press(IDC_ALT_EXECUTE);
    }

    void RenameModel(std::string_view name) const {
        const JourneyWindow model = Open(IDM_MODEL_DEFINITION, "Model Definition");
        model.Item(IDC_PDM_MODEL_NAME).SetText(name);
        model.Ok();
    }
};

// The column that goes from the model goes from the database with its values, and so does the table: the run asks
// once, naming both, and No leaves the database as it was.
TEST_F(SecondThoughts, ModifyDatabaseAsksBeforeItDropsAColumnAndATable) {
    TestDatabase database{Dbms::SQLite};
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    CreateDatabase("SQLite", Dbms::SQLite);
    ASSERT_TRUE(database.Execute("insert into PUBLISHER (PUBLISHER_NO, PUBLISHER_NAME) values (1, 'Acme')"))
        << database.connection.error.text;
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP.APM"));

    const JourneyWindow tables = Open(IDM_TABLE_LIST, "List of Tables");
    DeleteRow(tables, "REVIEW");
    tables.Grid().GoToCell(kName, RowOf(tables, "PUBLISHER"));
    tables.Press(IDC_TABLES_COLUMNS);
    const JourneyWindow columns = FindDialog("Columns of Table");
    DeleteRow(columns, "PUBLISHER_NAME");
    columns.Ok();
    tables.Ok();

    ModifyDatabase();
    FindDialog("Confirmation");
    Screenshot("journey_drops_columns");
    const std::string question = AnswerBox("Do you want to run it", IDNO);
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "drops the table(s) REVIEW with all their rows, and the column(s) PUBLISHER.PUBLISHER_NAME "
                        "with all their values",
                        question);
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "Warning\t: The column PUBLISHER_NAME of table PUBLISHER is dropped with all its values.",
                        MessagesText());
    EXPECT_EQ(database.Query("select PUBLISHER_NAME from PUBLISHER"), "Acme");
    EXPECT_EQ(database.Query("select count(*) from REVIEW"), "0");

    ModifyDatabase();
    AnswerBox("already exists", IDYES);
    AnswerBox("Do you want to run it", IDYES);
    AnswerBox("successfully executed");
    EXPECT_EQ(database.Query("select PUBLISHER_NO from PUBLISHER"), "1");
    EXPECT_FALSE(database.Execute("select PUBLISHER_NAME from PUBLISHER"));
    EXPECT_FALSE(database.Execute("select * from REVIEW"));
}

// The SQLite model regenerated for PostgreSQL would run its script on the SQLite file that its window is connected
// to: the program asks to connect first, naming the source, and the login offers a PostgreSQL source.
TEST_F(SecondThoughts, ScriptsForAnotherDbmsDoNotRunOnTheConnectedSource) {
    TestDatabase sqlite{Dbms::SQLite};
    TestDatabase postgres{Dbms::PostgreSQL};
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    CreateDatabase("SQLite", Dbms::SQLite);
    const std::string sqliteTables = sqlite.Query("select name from sqlite_master order by name");
    ChangeTarget("PostgreSQL");

    const JourneyWindow generation = Open(IDM_GENERATE_DATABASE, "Parameters for PostgreSQL");
    generation.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    generation.Press(IDC_GEN_EXECUTE);
    AnswerBox("already exists", IDYES);
    FindDialog("Confirmation");
    Screenshot("journey_connect_to_target");
    const std::string question = AnswerBox("connect to a data source of PostgreSQL", IDNO);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "\"TestSQLite\", a database of SQLite", question);
    EXPECT_EQ(sqlite.Query("select name from sqlite_master order by name"), sqliteTables);

    // The login may pick a source of another DBMS all the same: the run asks again, and No runs nothing.
    generation.Press(IDC_GEN_EXECUTE);
    AnswerBox("already exists", IDYES);
    AnswerBox("connect to a data source of PostgreSQL", IDYES);
    JourneyLogIn(FindDialog(kConnectCaption), TestLogin(Dbms::SQLite));
    FindDialog("Confirmation");
    Screenshot("journey_run_on_other_dbms");
    const std::string again = AnswerBox("run it on this data source all the same", IDNO);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "\"TestSQLite\" is a database of SQLite", again);
    EXPECT_EQ(sqlite.Query("select name from sqlite_master order by name"), sqliteTables);

    const JourneyWindow retried = Open(IDM_GENERATE_DATABASE, "Parameters for PostgreSQL");
    retried.Press(IDC_GEN_EXECUTE);
    AnswerBox("already exists", IDYES);
    AnswerBox("connect to a data source of PostgreSQL", IDYES);
    const JourneyWindow login = FindDialog(kConnectCaption);
    EXPECT_TRUE(login.Item(IDC_CONNECT_SOURCE).Text().starts_with("TestPostgreSQL ("))
        << login.Item(IDC_CONNECT_SOURCE).Text();
    JourneyLogIn(login, TestLogin(Dbms::PostgreSQL));
    AnswerBox("successfully executed");
    EXPECT_EQ(sqlite.Query("select name from sqlite_master order by name"), sqliteTables);
    EXPECT_EQ(postgres.Query("select count(*) from information_schema.tables where table_name = 'publisher'"), "1");
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// Both windows may change the model; a save never replaces unasked what the other saved.
TEST_F(SecondThoughts, AModelOpenTwiceSaysSoAndEachSaveAsksBeforeReplacingTheOther) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_OPEN);
    ChooseFile(Path("BOOKSHOP.PDM"));
    FindDialog("Message");
    Screenshot("journey_open_twice");
    AnswerBox("is open in another window too");
    ASSERT_EQ(ModelWindows().size(), 2U);

    RenameModel("Second");
    Menu(IDM_SAVE);
    Menu(IDM_WINDOW_LIST_FIRST);
    RenameModel("First");
    Menu(IDM_SAVE);
    const JourneyWindow box = FindDialog("Confirmation");
    Screenshot("journey_file_changed");
    // Enter answers No: the other window's save stays.
    PressKey(VK_RETURN);
    WaitUntil("the box to close", [&] { return !IsWindow(box.Handle()); });
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nSecond\r"), std::string::npos);
    Menu(IDM_SAVE);
    AnswerBox("has been written by another window or program", IDYES);
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nFirst\r"), std::string::npos);
    Menu(IDM_SAVE);  // Its own file, as it left it.
    EXPECT_FALSE(HasDialog());

    // Another program writes it too.
    WriteFileText("BOOKSHOP.PDM", ReadFileText("BOOKSHOP.PDM") + " ");
    RenameModel("Third");
    Menu(IDM_SAVE);
    AnswerBox("has been written by another window or program", IDNO);
    EXPECT_EQ(ReadFileText("BOOKSHOP.PDM").find("\nThird\r"), std::string::npos);
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// The file system takes both spellings for one file: the second window is told, each saves it asking first, and the
// recent files list it once.
TEST_F(SecondThoughts, AFileOpenUnderAnotherSpellingIsTheSameFile) {
    CopyIn("data/samples/BOOKSHOP.PDM");
    Start(Path("bookshop.pdm"));
    Menu(IDM_OPEN);
    ChooseFile(Path("BOOKSHOP.PDM"));
    AnswerBox("is open in another window too");
    ASSERT_EQ(ModelWindows().size(), 2U);

    RenameModel("Upper");
    Menu(IDM_SAVE);
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nUpper\r"), std::string::npos);
    Menu(IDM_WINDOW_LIST_FIRST);
    RenameModel("Lower");
    Menu(IDM_SAVE);
    AnswerBox("has been written by another window or program", IDYES);
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nLower\r"), std::string::npos);
    EXPECT_TRUE(StrEqualNoCase(Setting("PDMFile1"), Path("BOOKSHOP.PDM"))) << Setting("PDMFile1");
    EXPECT_EQ(Setting("PDMFile2"), "");
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0U);
}

// A file system that keeps case may hold two files whose names differ only in case: each opens in a window of its own
// without a word, and each window's saves write its own file, asking nothing.
TEST_F(SecondThoughts, TwoFilesWhoseNamesDifferOnlyInCaseAreTwoFiles) {
    CopyIn("data/samples/BOOKSHOP.PDM");
    HostShell(Path(""), "cp BOOKSHOP.PDM bookshop.pdm");
    Start(Path("BOOKSHOP.PDM"));
    Menu(IDM_OPEN);
    ChooseFile(Path("bookshop.pdm"));
    WaitUntil("the second window", [&] { return ModelWindows().size() == 2; });

    RenameModel("Lower");
    Menu(IDM_SAVE);
    Menu(IDM_WINDOW_LIST_FIRST);
    RenameModel("Upper");
    Menu(IDM_SAVE);
    Menu(IDM_WINDOW_LIST_FIRST + 1);
    RenameModel("Lower again");
    Menu(IDM_SAVE);
    EXPECT_FALSE(HasDialog());
    EXPECT_NE(ReadFileText("bookshop.pdm").find("\nLower again\r"), std::string::npos);
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nUpper\r"), std::string::npos);
    EXPECT_EQ(Setting("PDMFile1"), Path("bookshop.pdm"));
    EXPECT_EQ(Setting("PDMFile2"), Path("BOOKSHOP.PDM"));
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0U);
}

// The short name that the system gives a long one is the same file too.
TEST_F(SecondThoughts, AFileOpenUnderItsShortNameIsTheSameFile) {
    const std::string path = Path("Bookshop model.pdm");
    MoveFileA(CopyIn("data/samples/BOOKSHOP.PDM").c_str(), path.c_str());
    std::array<char, MAX_PATH> shortName{};
    ASSERT_NE(GetShortPathNameA(path.c_str(), shortName.data(), MAX_PATH), 0U);
    const std::string shortPath = shortName.data();
    ASSERT_FALSE(StrEqualNoCase(shortPath, path)) << shortPath;
    Start(StrCat("\"", path, "\""));
    Menu(IDM_OPEN);
    ChooseFile(shortPath);
    AnswerBox("is open in another window too");
    ASSERT_EQ(ModelWindows().size(), 2U);
    RenameModel("Short");
    Menu(IDM_SAVE);
    Menu(IDM_WINDOW_LIST_FIRST);
    Menu(IDM_SAVE);
    AnswerBox("has been written by another window or program", IDNO);
    EXPECT_NE(ReadFileText("Bookshop model.pdm").find("\nShort\r"), std::string::npos);
    EXPECT_EQ(Setting("PDMFile2"), "");
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0U);
}

// Opened without sharing by another program: Open says so, and makes no window; Save keeps the file as it is.
TEST_F(SecondThoughts, AFileThatAnotherProgramHoldsIsSaidToBeInUse) {
    const std::string path = CopyIn("data/samples/BOOKSHOP.PDM");
    const std::string before = ReadFileText("BOOKSHOP.PDM");
    Start(path);
    const HANDLE held = CreateFileA(Path("BOOKSHOP.PDM").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Menu(IDM_OPEN);
    ChooseFile(Path("BOOKSHOP.PDM"));
    Screenshot("journey_file_in_use");
    AnswerBox("is being used by another program");
    EXPECT_EQ(ModelWindows().size(), 1U);

    RenameModel("Held");
    Menu(IDM_SAVE);
    AnswerBox("is being used by another program");
    CloseHandle(held);
    EXPECT_EQ(ReadFileText("BOOKSHOP.PDM"), before);
    Menu(IDM_SAVE);
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("\nHeld\r"), std::string::npos);
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0U);
}

}  // namespace
}  // namespace qv
