#include <dlgs.h>

#include <vector>

#include "engine/core/strings.h"
#include "windows/diagram/editor_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr const char* kSucceeded = "The database has been successfully reverse-engineered.";
constexpr const char* kNotAllTaken = "Reverse engineering has ended, but not everything was taken";

struct TestBed {
    const char* dbms;
    const char* script;
    const char* closing = kSucceeded;  // The run's last word but one.
    bool keepsCase = false;            // The codes of tables and views keep the case of their names.
};

class ScriptJourney : public Journey {
protected:
    // Starts the program with a new model of the DBMS and reads the script into it through 436 and 435, whose log is
    // given once the run has ended.
    std::string ReverseInNewModel(std::string_view dbms, const std::string& script) {
        Start();
        {
            const HeldKey shift(VK_SHIFT);
            Menu(IDM_NEW);
        }
        const JourneyWindow target = FindDialog("Choose the Target Database");
        target.Item(1270).Choose(dbms);
        target.Ok();

        PressKey({VK_CONTROL, 'A'});
        const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
        EXPECT_TRUE(mode.Item(IDC_REV_MODE_SCRIPT).IsChecked());
        EXPECT_FALSE(mode.Item(IDC_REV_MODE_NEW_WINDOW).IsChecked());
        mode.Ok();

        const JourneyWindow chooser = FindDialog("Choose the Script File Name");
        EXPECT_EQ(chooser.Item(edt1).Text(), "crebas.sql");
        ChooseFile(script);

        const JourneyWindow progress = Progress();
        WaitForWindow("the run's end", [&](JourneyWindow) { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
        EXPECT_EQ(progress.Item(IDC_REV_PROGRESS_PERCENT).Text(), "100");
        return progress.Item(IDC_MESSAGES_TEXT).Text();
    }

    JourneyWindow Progress() const { return FindDialog("Reverse Engineering a Database Creation Script"); }

    // Saves the model and gives its file.
    std::string SaveAndExit() {
        Menu(IDM_SAVE);
        ChooseFile(Path("SHOP.PDM"));
        Menu("File|Exit");
        EXPECT_EQ(WaitForExit(), 0u);
        return ReadFileText("SHOP.PDM");
    }
};

// While a long script is read, the frame is asked to close in each way that reaches it then: the close of another
// program, the taskbar's, and Window > Close All. The run reads the script to its end, and then the program closes as
// usual, asking to save the model that the run filled.
TEST_F(ScriptJourney, AProgramClosedWhileALongScriptIsReadClosesOnceTheRunHasEnded) {
    std::string script;
    for (int table = 1; table <= 3000; ++table) {
        script +=
            StrCat("create table T", std::to_string(table), " (N integer not null primary key, NAME varchar(30));\n");
    }
    WriteFileText("big.sql", script);
    Start();
    NewPhysicalModel("SQLite");
    PressKey({VK_CONTROL, 'A'});
    FindDialog("Reverse Engineering a Database").Ok();
    ChooseFile(Path("big.sql"));
    const JourneyWindow progress = Progress();
    const HWND frame = Frame().Handle();
    ASSERT_FALSE(progress.Item(IDC_MESSAGES_OK).IsEnabled()) << "the run has ended already";
    PostMessageA(frame, WM_CLOSE, 0, 0);
    PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(frame, WM_COMMAND, IDM_WINDOW_CLOSE_ALL, 0);
    EXPECT_FALSE(progress.Item(IDC_MESSAGES_OK).IsEnabled()) << "the closes came after the run";
    AnswerBox("default references", IDNO);

    WaitUntil("the run's end", [&] { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
    EXPECT_EQ(progress.Item(IDC_REV_PROGRESS_PERCENT).Text(), "100");
    EXPECT_NE(progress.Item(IDC_MESSAGES_TEXT).Text().find("Line 3000, Table 'T3000'"), std::string::npos);
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0u);
}

// A forced log-off during a run of 5,000 tables: the end of the session comes again and again among closes and
// commands. The program ends at the first, with its exit code 0, and nothing after it reaches a window.
TEST_F(ScriptJourney, TheSessionEndingDuringALongRunEndsTheProgramCleanly) {
    std::string script;
    for (int table = 1; table <= 5000; ++table) {
        script +=
            StrCat("create table T", std::to_string(table), " (N integer not null primary key, NAME varchar(30));\n");
    }
    WriteFileText("big.sql", script);
    Start();
    NewPhysicalModel("SQLite");
    const HWND frame = Frame().Handle();
    const HWND model = ActiveModel().Handle();
    PressKey({VK_CONTROL, 'A'});
    FindDialog("Reverse Engineering a Database").Ok();
    ChooseFile(Path("big.sql"));
    const JourneyWindow progress = Progress();
    ASSERT_FALSE(progress.Item(IDC_MESSAGES_OK).IsEnabled()) << "the run has ended already";
    const struct {
        HWND window;
        UINT message;
        WPARAM wParam;
    } burst[] = {
        {frame, WM_ENDSESSION, TRUE},     {frame, WM_CLOSE, 0},
        {frame, WM_ENDSESSION, TRUE},     {model, WM_COMMAND, IDM_REVERSE_ENGINEERING},
        {model, WM_SYSCOMMAND, SC_CLOSE}, {frame, WM_ENDSESSION, TRUE},
        {frame, WM_ENDSESSION, TRUE},     {frame, WM_COMMAND, IDM_EXIT},
        {frame, WM_SYSCOMMAND, SC_CLOSE}, {frame, WM_ENDSESSION, TRUE},
        {frame, WM_COMMAND, IDM_CLOSE},   {frame, WM_ENDSESSION, TRUE},
        {frame, WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const auto& [window, message, wParam] : burst) {
        PostMessageA(window, message, wParam, 0);
        Sleep(180);  // As the messages came apart when the program crashed under them.
    }
    EXPECT_EQ(WaitForExit(), 0u);
}

class ReverseJourney : public ScriptJourney, public testing::WithParamInterface<TestBed> {};

// A new model of each test bed's DBMS, its hand-written creation script read through 436 and 435, saved and opened.
TEST_P(ReverseJourney, ReadsTheHandWrittenScriptIntoAModelThatIsSavedAndOpened) {
    const std::string script = CopyIn(StrCat("tests/engine/reverse/scripts/", GetParam().script));
    const std::string log = ReverseInNewModel(GetParam().dbms, script);
    const JourneyWindow progress = Progress();
    for (const char* line :
         {"Reverse engineering the script file", "Line 2, Table 'customer'",
          "Index 'IX_CUSTOMER_NAME' of Table 'customer'", "Generating default graphics ...", GetParam().closing}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    Screenshot(StrCat("reverse_script_", GetParam().dbms));
    progress.CloseWith(IDC_MESSAGES_OK);
    EXPECT_EQ(Setting("RevODBC"), "no");

    const std::string saved = SaveAndExit();
    const bool keepsCase = GetParam().keepsCase;
    for (const char* part : {"VXTTABL", "VXTCOLN", "VXTINDX", "VXTREFR", "VXTVIEW", keepsCase ? "customer" : "CUSTOMER",
                             "IX_CUSTOMER_NAME", keepsCase ? "big_orders" : "BIG_ORDERS"}) {
        EXPECT_NE(saved.find(part), std::string::npos) << part;
    }

    Start(Path("SHOP.PDM"));
    Screenshot(StrCat("reverse_script_reopened_", GetParam().dbms));
    Exit();
}

INSTANTIATE_TEST_SUITE_P(TestBeds, ReverseJourney,
                         testing::Values(TestBed{"SQLite", "sqlite.sql"},
                                         // Its ON DELETE RESTRICT is written as no rule, which is said.
                                         TestBed{"PostgreSQL", "postgresql.sql", kNotAllTaken},
                                         TestBed{"MariaDB", "mariadb.sql", kNotAllTaken, true}),
                         [](const auto& info) { return std::string(info.param.dbms); });

struct ToolScript {
    const char* name;
    const char* dbms;
    const char* script;
    const char* logged;
    std::vector<const char*> saved;  // Codes that the saved model holds.
    const char* closing = kSucceeded;
};

class ReverseToolScriptJourney : public ScriptJourney, public testing::WithParamInterface<ToolScript> {};

// Scripts as a server's own tools write them, whose keys come in statements after the tables: the references arrive.
TEST_P(ReverseToolScriptJourney, BringsTheReferencesOfTheScript) {
    WriteFileText("crebas.sql", GetParam().script);
    const std::string log = ReverseInNewModel(GetParam().dbms, Path("crebas.sql"));
    for (const std::string_view line : TxtLines(GetParam().logged)) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_NE(log.find(GetParam().closing), std::string::npos) << log;
    Screenshot(StrCat("reverse_tool_script_", GetParam().name));
    Progress().CloseWith(IDC_MESSAGES_OK);
    const std::string saved = SaveAndExit();
    for (const char* part : GetParam().saved) EXPECT_NE(saved.find(part), std::string::npos) << part;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ReverseToolScriptJourney,
    testing::Values(
        ToolScript{"SqlServer",
                   "Microsoft SQL Server",
                   "USE [Shop]\r\nGO\r\nSET ANSI_NULLS ON\r\nGO\r\n"
                   "/****** Object:  Table [dbo].[Artist] ******/\r\n"
                   "CREATE TABLE [dbo].[Artist](\r\n\t[ArtistId] [int] IDENTITY(1,1) NOT NULL,\r\n"
                   "\t[Name] [nvarchar](120) NULL\r\n) ON [PRIMARY]\r\n"
                   "CREATE TABLE [dbo].[Album](\r\n\t[AlbumId] [int] NOT NULL,\r\n\t[ArtistId] [int] NOT NULL,\r\n"
                   " CONSTRAINT [PK_Album] PRIMARY KEY CLUSTERED \r\n(\r\n\t[AlbumId] ASC\r\n"
                   ")WITH (PAD_INDEX = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY]\r\n) ON [PRIMARY]\r\nGO\r\n"
                   "ALTER TABLE [dbo].[Artist] WITH NOCHECK ADD CONSTRAINT [PK_Artist] PRIMARY KEY CLUSTERED "
                   "([ArtistId] ASC)\r\nGO\r\n"
                   "ALTER TABLE [dbo].[Album]  WITH CHECK ADD  CONSTRAINT [FK_AlbumArtistId] FOREIGN KEY([ArtistId])"
                   "\r\nREFERENCES [dbo].[Artist] ([ArtistId])\r\nGO\r\n"
                   "ALTER TABLE [dbo].[Album] CHECK CONSTRAINT [FK_AlbumArtistId]\r\nGO\r\n",
                   "Line 6, Table 'Artist'\nIDENTITY(1,1) of Column 'ArtistId' of Table 'Artist' is left out\n"
                   "Line 10, Table 'Album'\n",
                   {"VXTREFR", "FK_ALBUMARTISTID", "ALBUM", "ARTIST"},
                   kNotAllTaken},
        ToolScript{"Oracle",
                   "ORACLE Version 7",
                   "rem Creates the tables of the schema; you'll need a user for it.\r\nSET ECHO OFF\r\n"
                   "SPOOL cre.log\r\nPrompt ******  Creating REGIONS table ....\r\n"
                   "CREATE TABLE regions\r\n    ( region_id      NUMBER\r\n"
                   "       CONSTRAINT  region_id_nn NOT NULL\r\n    , region_name    VARCHAR2(25)\r\n    );\r\n"
                   "@hr_idx\r\n/\r\nPrompt ******  Creating COUNTRIES table ....\r\n"
                   "CREATE TABLE countries\r\n    ( country_id      CHAR(2)\r\n    , region_id       NUMBER\r\n"
                   "    );\r\n"
                   "ALTER TABLE regions\r\nADD ( CONSTRAINT reg_id_pk\r\n       \t\t PRIMARY KEY (region_id)\r\n"
                   "    ) ;\r\n"
                   "ALTER TABLE countries\r\nADD ( CONSTRAINT countr_reg_fk\r\n        \t FOREIGN KEY (region_id)\r\n"
                   "          \t  REFERENCES regions(region_id)\r\n    ) ;\r\nSPOOL OFF\r\n",
                   "Line 5, Table 'regions'\nLine 13, Table 'countries'\n",
                   {"VXTREFR", "COUNTR_REG_FK", "REGIONS", "COUNTRIES"}},
        // Written without a single ";": each statement is read on its own and said at its line.
        ToolScript{"SqliteWithoutTerminators",
                   "SQLite",
                   "CREATE TABLE customer (\r\n  id integer PRIMARY KEY,\r\n  name varchar(40)\r\n)\r\n"
                   "CREATE TABLE orders (\r\n  num integer PRIMARY KEY,\r\n"
                   "  customer_id integer REFERENCES customer (id)\r\n)\r\n"
                   "CREATE INDEX ix_orders_customer ON orders (customer_id)\r\n"
                   "CREATE TABLE line (\r\n  num integer REFERENCES orders (num),\r\n  qty integer\r\n)\r\n",
                   "Line 1, Table 'customer'\n"
                   "Line 5: the statement before this line has no end; the line is read as a statement of its own.\n"
                   "Line 5, Table 'orders'\n"
                   "Line 9: the statement before this line has no end; the line is read as a statement of its own.\n"
                   "Line 9, Index 'IX_ORDERS_CUSTOMER' of Table 'orders'\n"
                   "Line 10: the statement before this line has no end; the line is read as a statement of its own.\n"
                   "Line 10, Table 'line'\n",
                   {"VXTREFR", "CUSTOMER", "ORDERS", "LINE", "IX_ORDERS_CUSTOMER"}},
        // What the model does not take is cut off the table before it all the same, and the run does not succeed.
        ToolScript{"PostgreSqlWithoutTerminators",
                   "PostgreSQL",
                   "CREATE TABLE public.a (\r\n    id integer PRIMARY KEY\r\n)\r\n"
                   "CREATE SEQUENCE public.a_id_seq START WITH 1\r\n"
                   "CREATE TABLE public.b (\r\n    a_id integer REFERENCES public.a (id)\r\n)\r\n",
                   "Line 1, Table 'a'\n"
                   "Line 4: the statement before this line has no end; the line is read as a statement of its own.\n"
                   "Line 5: the statement before this line has no end; the line is read as a statement of its own.\n"
                   "Line 5, Table 'b'\n"
                   "Line 4, 1 statement(s) beginning 'CREATE SEQUENCE' passed over.\n",
                   {"VXTREFR", "A", "B"},
                   kNotAllTaken}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
