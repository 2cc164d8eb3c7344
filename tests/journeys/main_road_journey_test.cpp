// From the sample's drawing to its database.
#include <cstdio>

#include "support/test_database.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/tool_box.h"
#include "windows/sqlgen/alter_ids.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/support/journey.h"
#include "windows/transform/transform_ids.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
enum { kName, kCode };

class MainRoad : public Journey {
protected:
    // For scripts/run, which shows these lines as the road goes on.
    static void Say(std::string_view step) {
        std::printf("-- %.*s\n", static_cast<int>(step.size()), step.data());
        std::fflush(stdout);
    }

    void OpenSample() { Start(CopyIn("data/samples/BOOKSHOP.CDM")); }

    JourneyWindow Open(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    // The pictures of the README show the whole model: the tool box goes to the empty corner at the bottom right,
    // where a user would drag it.
    void PictureOfTheActiveModel(const std::string& name) {
        const HWND box = ActiveModel().Child(kToolBoxClassName).Handle();
        const HWND model = GetParent(box);
        RECT area{};
        RECT size{};
        GetClientRect(model, &area);
        GetWindowRect(box, &size);
        const int32_t margin = GetSystemMetrics(SM_CXVSCROLL) + 8;
        SetWindowPos(box, nullptr, area.right - (size.right - size.left) - margin,
                     area.bottom - (size.bottom - size.top) - margin, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Screenshot(name);
    }

    void ExpectInMessages(std::string_view wanted) const {
        EXPECT_NE(MessagesText().find(wanted), std::string::npos) << MessagesText();
        FindDialog("Messages").Cancel();
    }

    void GeneratePhysicalModel(std::string_view dbms = "SQLite") {
        const JourneyWindow options = Open(IDM_CDM_GENERATE_PDM, "Generating Physical Data Model");
        options.Item(IDC_TRANSFORM_DBMS).Choose(dbms);
        options.Item(IDC_TRANSFORM_MODIFICATIONS).Check();
        options.Item(IDC_TRANSFORM_GRAPHICS).Check();
        Screenshot("road_generation");
        options.Ok();
        ExpectInMessages("Generation successful.");
    }

    static int RowOf(const JourneyWindow& list, std::string_view code) {
        const Texts codes = list.Grid().Column(kCode);
        return static_cast<int>(std::ranges::find(codes, code) - codes.begin());
    }

    JourneyWindow OpenFromTable(const JourneyWindow& tables, int button, std::string_view caption,
                                std::string_view table = "BOOK") const {
        tables.Grid().GoToCell(kName, RowOf(tables, table));
        tables.Press(button);
        return FindDialog(caption);
    }

    static void AddRow(const JourneyWindow& list, std::string_view name, int newButton = IDC_NEW) {
        list.Press(newButton);
        TypeText(name);
    }

    static bool Lists(const JourneyWindow& list, std::string_view code) {
        return std::ranges::count(list.Grid().Column(kCode), code) == 1;
    }

    // The login of the data source, for the command that needs a connection first.
    void Connect(Dbms dbms) const {
        const OdbLogin wanted = TestLogin(dbms);
        const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
        for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
            if (source.starts_with(wanted.source.name + " (")) login.Item(IDC_CONNECT_SOURCE).Choose(source);
        }
        login.Item(IDC_CONNECT_USER).SetText(wanted.user);
        login.Item(IDC_CONNECT_PASSWORD).SetText(wanted.password);
        login.Ok();
    }

    // Runs Modify Database against the archive; a new session logs in first.
    void ModifyDatabase(std::string_view archive, std::string_view script, bool connected) {
        const JourneyWindow alteration = Open(IDM_MODIFY_DATABASE, "Parameters for PostgreSQL");
        alteration.Item(IDC_ALT_ARCHIVE).SetText(Path(archive));
        alteration.Item(IDC_ALT_FILE).SetText(script);
        alteration.Item(IDC_ALT_DIRECTORY).SetText(Path(""));
        alteration.Press(IDC_ALT_EXECUTE);
        if (!connected) Connect(Dbms::PostgreSQL);
        AnswerBox("successfully executed");
    }

    void AddColumn(const JourneyWindow& tables, std::string_view table, std::string_view name) const {
        const JourneyWindow columns = OpenFromTable(tables, IDC_TABLES_COLUMNS, "Columns of Table", table);
        AddRow(columns, name);
        columns.Item(IDC_COLUMNS_TYPE).SetText("varchar(20)");
        columns.Ok();
    }
};

TEST_F(MainRoad, RefinementsSurviveARestartAnArchiveAndARegeneration) {
    OpenSample();
    GeneratePhysicalModel();
    JourneyWindow tables = Open(IDM_TABLE_LIST, "List of Tables");
    JourneyWindow columns = OpenFromTable(tables, IDC_TABLES_COLUMNS, "Columns of Table");
    columns.Grid().SetCell(kCode, RowOf(columns, "TITLE"), "FULL_TITLE");
    AddRow(columns, "Pages");
    columns.Ok();
    const JourneyWindow keys = OpenFromTable(tables, IDC_TABLES_ALT_KEYS, "Alternate Keys");
    AddRow(keys, "By ISBN", IDC_KEY_NEW);
    keys.Item(IDC_KEY_COLUMN_CODE).SetText("ISBN");
    keys.Press(IDC_KEY_COLUMN_CREATE);
    keys.Ok();
    const JourneyWindow indexes = OpenFromTable(tables, IDC_TABLES_INDEXES, "Index");
    AddRow(indexes, "BY_PAGES");
    indexes.Item(IDC_INDEX_COLUMN_NAME).SetText("Pages");
    indexes.Item(IDC_INDEX_COLUMN_CODE).SetText("PAGES");
    indexes.Press(IDC_INDEX_COLUMN_CREATE);
    indexes.Ok();
    tables.Item(IDC_TABLES_LABEL).SetText("What we sell");
    tables.Ok();
    const auto openIntegrity = [&] {
        const JourneyWindow references = Open(IDM_REFERENCE_LIST, "List of References");
        references.Grid().GoToCell(kName, RowOf(references, "IS_REVIEWED"));
        references.Press(IDC_REFERENCES_INTEGRITY);
        return FindDialog("Referential Integrity");
    };
    JourneyWindow integrity = openIntegrity();
    integrity.Item(IDC_DELETE_CASCADE).Click();
    integrity.Ok();
    FindDialog("List of References").Ok();
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP.APM"));
    Menu(IDM_SAVE);
    Exit();

    Start(Path("BOOKSHOP.CDM"));
    const JourneyWindow entities = Open(IDM_CDM_ENTITIES, "List of Entities");
    entities.Grid().SetCell(kCode, RowOf(entities, "STORE"), "BRANCH");
    entities.Ok();
    Menu(IDM_SAVE);
    GeneratePhysicalModel();

    tables = Open(IDM_TABLE_LIST, "List of Tables");
    EXPECT_TRUE(Lists(tables, "BRANCH"));
    columns = OpenFromTable(tables, IDC_TABLES_COLUMNS, "Columns of Table");
    EXPECT_TRUE(Lists(columns, "FULL_TITLE") && Lists(columns, "PAGES") && !Lists(columns, "TITLE"));
    columns.Cancel();
    EXPECT_EQ(tables.Item(IDC_TABLES_LABEL).Text(), "What we sell");
    EXPECT_TRUE(Lists(OpenFromTable(tables, IDC_TABLES_ALT_KEYS, "Alternate Keys"), "BY_ISBN"));
    FindDialog("Alternate Keys").Cancel();
    EXPECT_EQ(std::ranges::count(OpenFromTable(tables, IDC_TABLES_INDEXES, "Index").Grid().Column(0), "BY_PAGES"), 1);
    FindDialog("Index").Cancel();
    tables.Cancel();
    EXPECT_TRUE(openIntegrity().Item(IDC_DELETE_CASCADE).IsChecked());
}

// The table that the user renamed is named after its entity again by the regeneration; the database's table follows
// it with its rows, and so does the view over it.
TEST_F(MainRoad, ARenamedTableKeepsItsRowsThroughARegenerationAndTwoAlterations) {
    TestDatabase database(Dbms::PostgreSQL);
    OpenSample();
    GeneratePhysicalModel("PostgreSQL");
    JourneyWindow tables = Open(IDM_TABLE_LIST, "List of Tables");
    const int customers = RowOf(tables, "CUSTOMER");
    tables.Grid().SetCell(kCode, customers, "CLIENT");  // The list follows the names.
    tables.Grid().SetCell(kName, customers, "Client");
    AddColumn(tables, "CLIENT", "Mobile");
    const JourneyWindow indexes = OpenFromTable(tables, IDC_TABLES_INDEXES, "Index", "CLIENT");
    AddRow(indexes, "BY_MOBILE");
    indexes.Item(IDC_INDEX_COLUMN_NAME).SetText("Mobile");
    indexes.Item(IDC_INDEX_COLUMN_CODE).SetText("MOBILE");
    indexes.Press(IDC_INDEX_COLUMN_CREATE);
    indexes.Ok();
    tables.Ok();
    const JourneyWindow views = Open(IDM_VIEW_LIST, "List of Views");
    AddRow(views, "Clients");
    views.Press(IDC_VIEWS_SQL);
    FindDialog("Choose the Tables and References").Cancel();
    const JourneyWindow sql = FindDialog("Query");
    sql.Item(IDC_SED_TEXT).SetText("select CLIENT.CUSTOMER_NO, CLIENT.EMAIL, CLIENT.MOBILE from CLIENT");
    sql.Ok();
    views.Ok();
    Menu(IDM_SAVE);

    const JourneyWindow parameters = Open(IDM_GENERATE_DATABASE, "Parameters for PostgreSQL");
    parameters.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    parameters.Press(IDC_GEN_EXECUTE);
    Connect(Dbms::PostgreSQL);
    AnswerBox("successfully executed");
    EXPECT_TRUE(
        database.Execute("insert into CLIENT (CUSTOMER_NO, EMAIL, MOBILE) values (1, 'a@b.c', '1'), "
                         "(2, 'd@e.f', '2'), (3, 'g@h.i', '3')"))
        << database.connection.error.text;
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP.APM"));

    tables = Open(IDM_TABLE_LIST, "List of Tables");
    AddColumn(tables, "CLIENT", "Newsletter");
    tables.Ok();
    ModifyDatabase("BOOKSHOP.APM", "alter1.sql", true);
    EXPECT_EQ(database.Query("select count(*) from CLIENT where NEWSLETTER is null"), "3");
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP2.APM"));
    Menu(IDM_SAVE);
    Exit();

    Start(Path("BOOKSHOP.CDM"));
    const JourneyWindow entities = Open(IDM_CDM_ENTITIES, "List of Entities");
    entities.Grid().GoToCell(kName, RowOf(entities, "STORE"));
    entities.Press(IDC_ENTITIES_ATTRIBUTES);
    const JourneyWindow attributes = FindDialog("Attributes of the Entity");
    AddRow(attributes, "Opening hours");
    attributes.Item(IDC_ATTRIBUTES_TYPE).SetText("VA20");
    attributes.Ok();
    entities.Ok();
    Menu(IDM_SAVE);
    GeneratePhysicalModel("PostgreSQL");
    Menu(IDM_CHECK_MODEL);
    ExpectInMessages("Model correct");
    ModifyDatabase("BOOKSHOP2.APM", "alter2.sql", false);
    EXPECT_EQ(database.Query("select CUSTOMER_NO, MOBILE from CUSTOMER order by 1"), "1,1;2,2;3,3");
    EXPECT_EQ(database.Query("select count(*) from CLIENTS"), "3");
    EXPECT_FALSE(database.Execute("select 1 from CLIENT"));
}

TEST_F(MainRoad, ASubModelGivesOnlyItsOwnTables) {
    OpenSample();
    const JourneyWindow members = Open(IDM_SUB_MODEL_NEW, "Select Objects");
    members.Children("ListBox").front().DoubleClick({20, 5});
    members.Ok();
    const JourneyWindow scope = Open(IDM_CDM_GENERATE_PDM, "Generate a Physical");
    scope.Press(IDC_TRANSFORM_SUB_MODEL);
    Screenshot("road_scope");
    scope.Ok();
    AnswerBox("save", IDNO);
    FindDialog("Generating Physical Data Model").Ok();
    ExpectInMessages("Generation successful.");
    const JourneyWindow tables = Open(IDM_TABLE_LIST, "List of Tables");
    EXPECT_EQ(tables.Grid().RowCount(), 1);
    tables.Cancel();

    Open(IDM_SUB_MODEL_NEW, "Select Objects").Ok();
    const JourneyWindow check = Open(IDM_CHECK_MODEL, "Check a Physical");
    Screenshot("road_check_scope");
    check.Ok();
    ExpectInMessages("no error found");
}

TEST_F(MainRoad, TheSampleBecomesADatabase) {
    TestDatabase database(Dbms::SQLite);
    Say("opening the sample");
    OpenSample();
    PictureOfTheActiveModel("road_conceptual");
    Say("checking it");
    Menu(IDM_CHECK_MODEL);
    ExpectInMessages("Model is correct");
    Say("generating the physical model for SQLite");
    GeneratePhysicalModel();
    Menu(IDM_SHOW_REFERENCE_JOIN);
    Menu(IDM_SAVE);
    PictureOfTheActiveModel("road_physical");

    Say("generating the creation script and running it on the data source TestSQLite");
    const JourneyWindow parameters = Open(IDM_GENERATE_DATABASE, "Parameters for SQLite");
    parameters.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    parameters.Press(IDC_GEN_EXECUTE);
    const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
    for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
        if (source.starts_with(TestLogin(Dbms::SQLite).source.name)) login.Item(IDC_CONNECT_SOURCE).Choose(source);
    }
    login.Ok();
    AnswerBox("successfully executed");
    EXPECT_NE(MessagesText().find("create table BOOK"), std::string::npos);
    EXPECT_EQ(database.Query("select count(*) from sqlite_master where type = 'table'"), "16");
    EXPECT_FALSE(database.Execute("insert into CUSTOMER (CUSTOMER_NO, EMAIL) values (1, 'nobody')"));
    // The types as the script declared them: money stays exact, whatever the driver lists.
    EXPECT_EQ(database.Query("select p.name || ' ' || p.type from sqlite_master t, pragma_table_info(t.name) p "
                             "where t.type = 'table' and p.name in ('LIST_PRICE', 'UNIT_PRICE', 'AMOUNT_PAID') "
                             "order by p.name"),
              "AMOUNT_PAID decimal(9,2);LIST_PRICE decimal(9,2);UNIT_PRICE decimal(9,2)");

    Say("querying the new database");

    const JourneyWindow query = Open(IDM_EXECUTE_SQL, "Queries for");
    query.Item(IDC_TEXT_EDIT).SetText("select name from sqlite_master where name like 'PUB%' and type = 'table';");
    query.Press(IDC_TEXT_OK);
    EXPECT_EQ(FindDialog("Query Results").Grid().Column(0), Texts{"PUBLISHER"});
}

}  // namespace
}  // namespace qv
