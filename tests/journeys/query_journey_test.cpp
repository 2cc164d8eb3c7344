// The query editor of a view in the physical sample: its six pages, Show SQL, the tables of the query, OK, Cancel and
// a save; and on the real servers Verify SQL Syntax, then the view made in the database and queried there.
#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/query/query_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/support/journey.h"
#include "windows/support/program_under_test.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

// On the screen, with the whole sample in view: a band around SALES_ORDER and PAYMENT, which one reference joins, and
// a table that joins them.
constexpr POINT kBandFrom{530, 440};
constexpr POINT kBandTo{720, 690};
// The middle of the band: (530 + 720) / 2 = 625 and (440 + 690) / 2 = 565. The new view is
// expected to lie here, between its two tables.
constexpr POINT kBandCentre{625, 565};
// Rows of the object chooser: the tables that the query lacks are sorted, and the chosen objects follow the query.
constexpr int kOrderLineRow = 7;
// List box rows count from zero, so 7 above is the eighth row and 3 the fourth. A table added to
// or taken from the sample can shift them.
constexpr int kOrderLineChosen = 3;

// Steps that the query tests share: opening a copy of the sample, reaching the editor from the
// view's symbol, and exchanging the SQL text with it. The positions used are tied to the global
// view, so OpenSample comes before any of them.
class QueryJourney : public Journey {
protected:
    // The point is a copy, which ScreenToClient changes in place. The band constants are screen
    // positions, while clicks and drags take positions within the window.
    POINT OnView(POINT screen) const {
        ScreenToClient(View().Handle(), &screen);
        return screen;
    }

    void OpenSample() {
        // Works on a copy, so that saving in a test leaves the sample itself unchanged.
        Start(CopyIn("data/samples/BOOKSHOP.PDM"));
        Menu(IDM_GLOBAL_VIEW);
    }

    // Clicks the place of the view's symbol, not a selection, so it also works after a restart,
    // when nothing is selected. The editor is a child window of the frame, unlike the dialogs
    // found with FindDialog.
    JourneyWindow OpenEditor() const {
        View().RightClick(OnView(kBandCentre));
        ChooseFromPopup("Query");
        return Frame().Child("VxtQryEdt");
    }

    // Returns the text as it was before any edit, with line ends turned into \n. Without an
    // argument the dialog is cancelled and the query stays as it is; an empty text therefore
    // cannot be entered this way. An edited text is passed on as given, line ends included.
    std::string ShowSql(std::string_view edited = {}) const {
        Menu(IDM_QRY_SHOW_SQL);
        const JourneyWindow sql = FindDialog("SQL Query Editor");
        const std::string text = StrReplaceAll(sql.Item(IDC_SED_TEXT).Text(), "\r\n", "\n");
        if (edited.empty()) {
            sql.Cancel();
        } else {
            sql.Item(IDC_SED_TEXT).SetText(edited);
            sql.Ok();
        }
        return text;
    }

    // Rows of a builder's list show their first letters only; they are told apart by place.
    static void ClickRow(JourneyWindow list, int row) {
        RECT place{};
        // Scrolls first, since the rectangle asked for next is relative to the window and depends
        // on the scroll position. A row from 32 to 48 is then clicked at height 40.
        SendMessageA(list.Handle(), LB_SETTOPINDEX, row, 0);
        SendMessageA(list.Handle(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
        list.Click({place.left + 5, (place.top + place.bottom) / 2});
    }

    // The rows of the object chooser show no text to a reader either.
    static void DoubleClickRow(JourneyWindow list, int row) {
        // Does not scroll as ClickRow does, so the row must already be in sight.
        RECT place{};
        SendMessageA(list.Handle(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
        list.DoubleClick({place.left + 5, (place.top + place.bottom) / 2});
    }

    static int RowCount(JourneyWindow list) { return static_cast<int>(SendMessageA(list.Handle(), LB_GETCOUNT, 0, 0)); }
};

TEST_F(QueryJourney, BuildsAViewPageByPage) {
    OpenSample();
    // The band selects both tables and their reference. New View builds on that selection, which
    // is where the join condition in the first SQL text comes from.
    View().Drag(OnView(kBandFrom), OnView(kBandTo));
    Menu(IDM_VIEW_NEW);
    // Taken before the editor opens, because the same window is checked twice: disabled while the
    // editor is up and enabled again after OK.
    const JourneyWindow model = ActiveModel();
    JourneyWindow editor = OpenEditor();
    EXPECT_TRUE(editor.Text().starts_with(" Query Definition of the View '")) << editor.Text();
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(GetWindowLongA(editor.Handle(), GWL_STYLE) & WS_MINIMIZEBOX, 0) << "no minimise box";
    Screenshot("query_journey_editor");
    EXPECT_EQ(HelpForF1(), "Query builder - Q-Vantelor Studio Help");
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_COLUMNS).checked);
    const std::string original = ShowSql();
    // Blanks are squeezed so that line breaks and indents do not matter. The join column is
    // selected once, from SALES_ORDER; PAYMENT.ORDER_NO appears only in the condition.
    EXPECT_EQ(StrSqueezeBlanks(original),
              "select SALES_ORDER.ORDER_NO, SALES_ORDER.EMPLOYEE_NO, SALES_ORDER.CUSTOMER_NO, SALES_ORDER.ORDERED_ON, "
              "SALES_ORDER.STATE, PAYMENT.PAYMENT_NO, PAYMENT.PAID_ON, PAYMENT.AMOUNT_PAID from "
              "SALES_ORDER, PAYMENT where SALES_ORDER.ORDER_NO = PAYMENT.ORDER_NO");

    // Tables: an alias, which the other pages then use.
    PressKey({VK_MENU, 'T'});
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_TABLES).checked);
    const JourneyWindow tables = editor.Item(IDC_QRY_TABLE_ROWS);
    EXPECT_EQ(RowCount(tables), 2);
    ClickRow(tables, 0);
    EXPECT_EQ(editor.Item(IDC_QRY_TABLE_NAME).Text(), "SALES_ORDER");
    // From here on every page must write SO in place of SALES_ORDER, so all names chosen below
    // carry the alias.
    editor.Item(IDC_QRY_TABLE_ALIAS).SetText("SO");
    editor.Press(IDC_QRY_TABLE_MODIFY);
    Screenshot("query_journey_tables");

    // Columns: one column away, one picked back, and an expression with an alias.
    Menu(IDM_QRY_PAGE_COLUMNS);
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_COLUMNS).checked);
    const JourneyWindow columns = editor.Item(IDC_QRY_COLUMN_CHOICES);
    std::vector<std::string> choices = columns.Choices();
    EXPECT_EQ(std::vector(choices.begin(), choices.begin() + 3),
              (std::vector<std::string>{"*", "SO.*", "SO.ORDER_NO"}));
    // Choosing toggles a column. STATE was selected and goes away; EMPLOYEE_NO goes away and comes
    // back at the end, which is why the built SQL lists it after AMOUNT_PAID.
    columns.Choose("SO.STATE");
    columns.Choose("SO.EMPLOYEE_NO");
    columns.Choose("SO.EMPLOYEE_NO");
    editor.Item(IDC_QRY_COLUMN_EXPRESSION).SetText("PAYMENT.AMOUNT_PAID * 2");
    editor.Item(IDC_QRY_COLUMN_ALIAS).SetText("DOUBLED");
    editor.Press(IDC_QRY_COLUMN_ADD);
    Screenshot("query_journey_columns");

    // Where: a second condition in parentheses, joined by AND.
    PressKey({VK_MENU, 'E'});
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_WHERE).checked);
    // The connector and the opening parenthesis are set before the condition is added, and the
    // connector field shows both as "and (". Nothing joins the query until Add is pressed.
    editor.Item(IDC_QRY_WHERE_AND).Click();
    editor.Press(IDC_QRY_WHERE_OPEN);
    editor.Item(IDC_QRY_WHERE_EXPRESSION1).Choose("PAYMENT.AMOUNT_PAID");
    editor.Item(IDC_QRY_WHERE_OPERATOR).Choose(">");
    editor.Item(IDC_QRY_WHERE_EXPRESSION2).SetText("0");
    editor.Press(IDC_QRY_WHERE_CLOSE);
    EXPECT_EQ(editor.Item(IDC_QRY_WHERE_CONNECTOR).Text(), "and (");
    editor.Press(IDC_QRY_WHERE_ADD);
    Screenshot("query_journey_where");

    PressKey({VK_MENU, 'G'});
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_GROUP_BY).checked);
    for (const char* column : {"SO.ORDER_NO", "SO.CUSTOMER_NO"}) editor.Item(IDC_QRY_GROUP_CHOICES).Choose(column);
    Screenshot("query_journey_group_by");

    Menu(IDM_QRY_PAGE_HAVING);
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_HAVING).checked);
    // The Having page repeats the controls of the Where page, each with its id shifted by this
    // offset. No connector is set, as this is the first condition there.
    const int having = QRY_HAVING_OFFSET;
    editor.Item(IDC_QRY_WHERE_EXPRESSION1 + having).SetText("count(*)");
    editor.Item(IDC_QRY_WHERE_OPERATOR + having).Choose(">");
    editor.Item(IDC_QRY_WHERE_EXPRESSION2 + having).SetText("0");
    editor.Press(IDC_QRY_WHERE_ADD + having);
    Screenshot("query_journey_having");

    PressKey({VK_MENU, 'D'});
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_ORDER_BY).checked);
    editor.Item(IDC_QRY_ORDER_CHOICES).Choose("SO.ORDERED_ON");
    editor.Item(IDC_QRY_ORDER_DIRECTION).Choose("DESC");
    // The direction belongs to the row just chosen and takes effect with Modify.
    editor.Press(IDC_QRY_ORDER_MODIFY);
    Screenshot("query_journey_order_by");

    const std::string built = ShowSql();
    EXPECT_EQ(StrSqueezeBlanks(built),
              "select SO.ORDER_NO, SO.CUSTOMER_NO, SO.ORDERED_ON, PAYMENT.PAYMENT_NO, "
              "PAYMENT.PAID_ON, PAYMENT.AMOUNT_PAID, SO.EMPLOYEE_NO, PAYMENT.AMOUNT_PAID * 2 DOUBLED from SALES_ORDER "
              "SO, PAYMENT where SO.ORDER_NO = PAYMENT.ORDER_NO and ( PAYMENT.AMOUNT_PAID > 0 ) group by SO.ORDER_NO, "
              "SO.CUSTOMER_NO having count(*) > 0 order by SO.ORDERED_ON DESC");

    // An edit of the text comes back in the pages.
    const std::string edited = StrReplaceAll(StrReplaceAll(built, "DOUBLED", "TWICE"), "> 0 )", "> 5 )");
    // Turns the line ends back into the \r\n of an edit control, since ShowSql returned \n. The
    // replaced text includes the parenthesis, so only the Where condition changes from 0 to 5 and
    // "count(*) > 0" stays.
    ShowSql(StrReplaceAll(edited, "\n", "\r\n"));
    // The page that was open before the edit is still the current one.
    EXPECT_TRUE(MenuItem(IDM_QRY_PAGE_ORDER_BY).checked);
    Menu(IDM_QRY_PAGE_COLUMNS);
    // The expression was added last, so its row is the last one, at count - 1.
    ClickRow(editor.Item(IDC_QRY_COLUMN_ROWS), RowCount(editor.Item(IDC_QRY_COLUMN_ROWS)) - 1);
    EXPECT_EQ(editor.Item(IDC_QRY_COLUMN_ALIAS).Text(), "TWICE");
    Menu(IDM_QRY_PAGE_WHERE);
    // Row 0 is the join condition of the reference; the added condition is row 1.
    ClickRow(editor.Item(IDC_QRY_WHERE_ROWS), 1);
    EXPECT_EQ(editor.Item(IDC_QRY_WHERE_EXPRESSION2).Text(), "5");
    EXPECT_TRUE(editor.Item(IDC_QRY_WHERE_AND).IsChecked());

    // A third table joins the query and leaves it again, with its references.
    Menu(IDM_QRY_ADD_TABLES);
    JourneyWindow chooser = FindDialog("Choose the Tables and References");
    // A double click moves the row to the other list. The change reaches the query with OK.
    DoubleClickRow(chooser.Item(IDC_OBJSEL_AVAILABLE), kOrderLineRow);
    Screenshot("query_journey_add_tables");
    chooser.Ok();
    Menu(IDM_QRY_PAGE_TABLES);
    EXPECT_EQ(RowCount(tables), 3);
    Screenshot("query_journey_third_table");
    Menu(IDM_QRY_ADD_TABLES);
    chooser = FindDialog("Choose the Tables and References");
    // Counted while the third table is in the query; the count after its removal is compared with
    // this one.
    const std::size_t withThird = chooser.Item(IDC_OBJSEL_SELECTED).Choices().size();
    Screenshot("query_journey_remove_table");
    DoubleClickRow(chooser.Item(IDC_OBJSEL_SELECTED), kOrderLineChosen);
    chooser.Ok();
    // The same list as before, still on the Tables page, so the count shows the removal without
    // reopening anything.
    EXPECT_EQ(RowCount(tables), 2);
    Menu(IDM_QRY_ADD_TABLES);
    chooser = FindDialog("Choose the Tables and References");
    EXPECT_EQ(chooser.Item(IDC_OBJSEL_SELECTED).Choices().size(), withThird - 2) << "the table and its reference";
    chooser.Cancel();

    // Delete deletes nothing.
    View().Click({5, 5});
    PressKey({VK_CONTROL, 'T'});
    PressKey(VK_DELETE);
    const std::string kept = ShowSql();
    // Compared without squeezing blanks, so the layout must match too. It also shows that adding
    // and removing the third table left no trace in the text.
    EXPECT_EQ(kept, StrReplaceAll(edited, "DESC", "desc")) << "the parser writes keywords in lower case";

    editor.Item(IDOK).Click();
    EXPECT_TRUE(model.IsEnabled());
    Menu(IDM_SAVE);
    Exit();

    // A new process, so what is read below can come only from the saved file. Window objects of
    // the first run are no longer of use, and the editor is opened anew.
    Start(Path("BOOKSHOP.PDM"));
    Menu(IDM_GLOBAL_VIEW);
    editor = OpenEditor();
    EXPECT_EQ(ShowSql(), kept);
    Menu(IDM_QRY_PAGE_TABLES);
    ClickRow(editor.Item(IDC_QRY_TABLE_ROWS), 0);
    EXPECT_EQ(editor.Item(IDC_QRY_TABLE_ALIAS).Text(), "SO");

    // Cancel after many edits.
    Menu(IDM_QRY_PAGE_COLUMNS);
    editor.Item(IDC_QRY_COLUMN_CHOICES).Choose("SO.ORDER_NO");
    Menu(IDM_QRY_PAGE_WHERE);
    editor.Press(IDC_QRY_WHERE_REMOVE);
    // Replaces the whole query and confirms the text dialog, so the editor holds a real change
    // that its own Cancel must then discard.
    ShowSql("select 1 from SALES_ORDER");
    editor.Item(IDCANCEL).Click();
    EXPECT_TRUE(ActiveModel().IsEnabled());
    editor = OpenEditor();
    // The first Cancel must have dropped the page edits and the replaced text alike.
    EXPECT_EQ(ShowSql(), kept);
    editor.Item(IDCANCEL).Click();
    Exit();
    // Looks for the alias that was entered through the text, not through the pages, in the file on
    // disk.
    EXPECT_NE(ReadFileText("BOOKSHOP.PDM").find("TWICE"), std::string::npos);
}

// On a real server, which the program reaches by the data source of the test database.
class ServerJourney : public QueryJourney, public testing::WithParamInterface<Dbms> {
protected:
    // Fills the login dialog for the database under test. It must be called when the program asks
    // for a connection, not before.
    void Connect() const {
        const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
        for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
            // Each entry of the list is the source's name followed by a parenthesis. Matching up
            // to " (" keeps a name such as TEST from also matching "TEST2 (".
            if (source.starts_with(login_.source.name + " (")) login.Item(IDC_CONNECT_SOURCE).Choose(source);
        }
        login.Item(IDC_CONNECT_USER).SetText(login_.user);
        login.Item(IDC_CONNECT_PASSWORD).SetText(login_.password);
        login.Ok();
    }

    TestDatabase database{GetParam()};
    OdbLogin login_ = TestLogin(GetParam());
};

// Verify SQL Syntax asks for a connection, and the server judges the view's query, two faults inside it and a text that
// would delete rows if it ran.
class VerifyingJourney : public ServerJourney {
protected:
    // Runs after the database member is made and before the test body. The tables carry the
    // columns that the view's query names, or the server would refuse even the correct text.
    // SALES_ORDER and its row come first because PAYMENT refers to them; the single payment is the
    // one counted later.
    VerifyingJourney() {
        for (const std::string_view sql : {
                 "create table SALES_ORDER (ORDER_NO int primary key, EMPLOYEE_NO int, CUSTOMER_NO int, "
                 "ORDERED_ON date, STATE char(1))",
                 "create table PAYMENT (PAYMENT_NO int primary key, ORDER_NO int references SALES_ORDER (ORDER_NO), "
                 "PAID_ON date, AMOUNT_PAID decimal(9,2))",
                 "insert into SALES_ORDER (ORDER_NO) values (1)",
                 "insert into PAYMENT (PAYMENT_NO, ORDER_NO) values (1, 1)",
             }) {
            EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
        }
    }

    // The server's message, then the program's.
    std::string Refused(const std::string& screenshot) {
        Menu(IDM_QRY_VERIFY_SQL);
        // The result is not needed: the call makes sure that the server's box is up before the
        // picture is taken.
        FindDialog("SQL Error");
        Screenshot(screenshot);
        const std::string message = AnswerBox("");
        AnswerBox("The SQL order of the query is incorrect.");
        return message;
    }
};

// One run for each database, with its name in the name of the test, so a failure shows which
// server it concerns.
INSTANTIATE_TEST_SUITE_P(, VerifyingJourney, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(VerifyingJourney, AsksForAConnectionAndLetsTheServerJudge) {
    OpenSample();
    View().Drag(OnView(kBandFrom), OnView(kBandTo));
    Menu(IDM_VIEW_NEW);
    const JourneyWindow editor = OpenEditor();
    Menu(IDM_QRY_VERIFY_SQL);
    // The login is expected on the first check alone; the later ones go on with the same
    // connection.
    Connect();
    AnswerBox("The SQL order of the query is correct.");

    const std::string query = ShowSql();
    ShowSql(StrReplaceAll(query, "PAYMENT.PAID_ON", "PAYMENT.PAID_ONN"));
    // The server's message must name the misspelt column. It is compared in upper case, since
    // servers may write identifiers in different cases.
    EXPECT_NE(StrToUpper(Refused("query_journey_verify_" + DbmsName(GetParam()))).find("PAID_ONN"), std::string::npos);
    ShowSql(StrReplaceAll(query, "from", "frum"));
    // For the misspelt keyword only the refusal is checked, not the wording, which differs between
    // servers.
    Refused("query_journey_verify_keyword");
    ShowSql("delete from PAYMENT");
    // Here the program's own message is the first to appear, with no server error before it, so
    // Refused does not fit. The count then shows that the payment is still there.
    Menu(IDM_QRY_VERIFY_SQL);
    AnswerBox("The SQL order of the query is incorrect.");
    EXPECT_EQ(database.Query("select count(*) from PAYMENT"), "1") << "nothing ran";

    // Back to the first text, to show that the refusals have not spoilt the connection or the
    // editor.
    ShowSql(query);
    Menu(IDM_QRY_VERIFY_SQL);
    AnswerBox("The SQL order of the query is correct.");
    editor.Item(IDCANCEL).Click();
    Menu("File|Exit");
    // Cancel in the editor undoes the query edits only. The view itself is new in the model, so
    // the program still asks about saving.
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// Generate Database runs the sample with a new view over a join, which asks for the check option as every new view
// does, on each server; Execute Query on the view then returns the joined rows.
class GeneratingJourney : public ServerJourney {};

INSTANTIATE_TEST_SUITE_P(, GeneratingJourney, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(GeneratingJourney, CreatesTheViewAndQueriesIt) {
    const std::string dbms = DbmsName(GetParam());
    OpenSample();
    // The sample is already a SQLite model, so only the other servers need the change. It comes
    // before the view is made and before the dialog whose title names the target.
    if (GetParam() != Dbms::SQLite) ChangeTarget(dbms);
    View().Drag(OnView(kBandFrom), OnView(kBandTo));
    Menu(IDM_VIEW_NEW);
    const JourneyWindow editor = OpenEditor();
    const std::string title = editor.Text();
    // Cuts the view's name out from between the quotes of the title. In " Query Definition of the
    // View 'ABC'" the first quote is at 30, so open is 31; the next is at 34, and substr(31, 3)
    // gives ABC.
    const std::size_t open = title.find('\'') + 1;
    const std::string view = title.substr(open, title.find('\'', open) - open);
    editor.Item(IDCANCEL).Click();

    Menu(IDM_GENERATE_DATABASE);
    const JourneyWindow generation = FindDialog("Parameters for " + dbms);
    generation.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    generation.Item(IDC_GEN_CREATE_VIEW).Check(true);
    generation.Press(IDC_GEN_EXECUTE);
    Connect();
    AnswerBox("successfully executed");
    // The tables exist only after the generation. Customer, orders and payments are inserted in
    // this order to satisfy the references. The payments name no columns, so they rely on the
    // generated order: number, order, date, amount.
    for (const std::string_view sql : {
             "insert into CUSTOMER (CUSTOMER_NO, EMAIL) values (1, 'a@b.c')",
             "insert into SALES_ORDER (ORDER_NO, CUSTOMER_NO, ORDERED_ON) values (1, 1, '2026-01-02'), "
             "(2, 1, '2026-01-03'), (3, 1, '2026-01-04')",
             "insert into PAYMENT values (10, 1, '2026-01-05', 5), (11, 1, '2026-01-06', 7), (12, 2, '2026-01-07', 9)",
         }) {
        EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
    }

    Menu(IDM_EXECUTE_SQL);
    const JourneyWindow queries = FindDialog("Queries for");
    // The explicit order makes the rows comparable, as a join promises none.
    queries.Item(IDC_TEXT_EDIT).SetText(StrCat("select ORDER_NO, PAYMENT_NO from ", view, " order by PAYMENT_NO;"));
    queries.Press(IDC_TEXT_OK);
    const JourneyWindow results = FindDialog("Query Results");
    // Order 1 has payments 10 and 11 and so appears twice, order 2 has payment 12, and order 3 has
    // none and drops out of the join.
    EXPECT_EQ(results.Grid().Column(0), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(results.Grid().Column(1), (std::vector<std::string>{"10", "11", "12"}));
    Screenshot("query_journey_view_rows_" + dbms);
    results.Ok();
    queries.Cancel();
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// Print in the SQL Query Editor, in the Messages window and in Execute Query prints the text on the test printer, with
// its percent signs.
class PrintingQueryJourney : public QueryJourney {
protected:
    // Presses the button, waits for the whole document and reads it back. The Messages window, though shown, was not
    // seen above the frame, so its button is pressed by its command.
    std::string Print(const JourneyWindow& window, int button, bool byCommand = false) const {
        // Removes the output of the previous print, whose end mark would otherwise end the wait at
        // once.
        std::filesystem::remove(printer_.Output());
        if (byCommand) {
            // Posted, not sent, so the call returns without waiting for the print. The message
            // carries what a click would: the button's id, BN_CLICKED and the button's handle.
            PostMessageA(window.Handle(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(window.Item(button).Handle()));
        } else {
            window.Press(button);
        }
        WaitUntil("the text to be printed", [&] {
            // Opened anew at each try. A file that does not exist yet reads as empty, and %%EOF
            // closes a PostScript document, so a half-written one keeps the wait going.
            std::ifstream file(printer_.Output(), std::ios::binary);
            const std::string postScript{std::istreambuf_iterator<char>(file), {}};
            return postScript.find("%%EOF") != std::string::npos;
        });
        // Text is read only after this step, which works on the finished output.
        printer_.Render();
        return printer_.Text();
    }

    TestDatabase database{Dbms::SQLite};
    const TestPrinter printer_;
};

TEST_F(PrintingQueryJourney, TextsPrintWithTheirPercentSigns) {
    OpenSample();
    View().Drag(OnView(kBandFrom), OnView(kBandTo));
    Menu(IDM_VIEW_NEW);
    const JourneyWindow editor = OpenEditor();
    // The percent sign stands in front of a quote, where text taken for a printf format would come
    // out changed.
    ShowSql("select PAYMENT.PAYMENT_NO from PAYMENT where PAYMENT.PAID_ON like '2026%'");
    Menu(IDM_QRY_SHOW_SQL);
    const JourneyWindow sql = FindDialog("SQL Query Editor");
    EXPECT_NE(Print(sql, IDC_TEXT_PRINT).find("like '2026%'"), std::string::npos) << printer_.Text();
    sql.Cancel();
    editor.Item(IDCANCEL).Click();

    Menu(IDM_GENERATE_DATABASE);
    const JourneyWindow generation = FindDialog("Parameters for SQLite");
    generation.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    generation.Press(IDC_GEN_EXECUTE);
    const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
    // The same search as in ServerJourney::Connect, but this class does not derive from it, and no
    // user or password is entered for SQLite.
    for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
        if (source.starts_with(TestLogin(Dbms::SQLite).source.name + " ("))
            login.Item(IDC_CONNECT_SOURCE).Choose(source);
    }
    login.Ok();
    AnswerBox("successfully executed");
    // An ASSERT, because the print below can only show a pattern that is in the messages to begin
    // with.
    ASSERT_NE(MessagesText().find("like '_%@_%'"), std::string::npos) << MessagesText();
    Menu(IDM_DISPLAY_MESSAGES);
    EXPECT_NE(Print(FindDialog("Messages"), IDC_MESSAGES_PRINT, true).find("like '_%@_%'"), std::string::npos)
        << printer_.Text();

    Menu(IDM_EXECUTE_SQL);
    const JourneyWindow queries = FindDialog("Queries for");
    // Two percent signs in a row must both reach the paper; a formatting step would turn them into
    // one.
    queries.Item(IDC_TEXT_EDIT).SetText("select EMAIL from CUSTOMER where EMAIL like '%%@%';");
    EXPECT_NE(Print(queries, IDC_TEXT_PRINT).find("like '%%@%'"), std::string::npos) << printer_.Text();
    queries.Cancel();
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

}  // namespace
}  // namespace qv
