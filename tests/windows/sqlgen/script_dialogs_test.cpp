// The dialogs of trigger generation and of Modify Database, and the commands that run them.
#include "engine/core/host.h"
#include "engine/core/settings.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "windows/host/win_host.h"
#include "windows/sqlgen/alter_dialog.h"
#include "windows/sqlgen/alter_ids.h"
#include "windows/sqlgen/generation_dialog.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/sqlgen/script_commands.h"
#include "windows/sqlgen/trigger_generation.h"
#include "windows/sqlgen/trigger_generation_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

constexpr int kTriggersNotGenerated = 3146;
constexpr int kAlterNotGenerated = 3157;
// Asks whether to view the finished script. The next one takes its place when the run gave a
// warning.
constexpr int kViewScript = 3109;
constexpr int kViewWarnedScript = 3119;

// A small SQLite model in which C refers to P by ID. The helpers queue scripts for dialogs or
// stand in for the connect dialog, so each has to be called before the command that uses it.
class ScriptDialogs : public DialogTest {
protected:
    ScriptDialogs() {
        desk.UseSqlite();
        PdmNamed(model, "SHOP");
        db.Table("P").Key("ID").Column("QTY");
        db.Table("C").Key("NUM").Column("ID");
        db.Reference("P", "C", {"ID"});
        options.foreignKey = false;  // The triggers keep the references.
    }

    // In the next dialog, with the scripts in the current directory.
    void Press(int directory, int button) {
        // Captured by value, as the script runs only when the command opens its dialog, long after
        // Press has returned.
        OnDialog([=](DialogDriver& dialog) {
            dialog.SetText(directory, "C:\\WORK");
            dialog.Click(button);
        });
    }

    // Stands for a user who does not connect. With it the Execute button leaves a dialog open and
    // the option to run directly off.
    static bool NoConnection(HWND) { return false; }

    // As the connect dialog would, on the test SQLite database.
    SqlConnect OnSqlite() {
        // Reuses a connection that is already open, so several commands of one test can run one
        // after another on the same database. It captures the fixture and must not outlive it.
        return [this](HWND) {
            OdbConnection& connection = OdbGetModelConnection(model);
            return OdbIsConnected(connection) || OdbConnect(connection, TestLogin(Dbms::SQLite));
        };
    }

    // With the generation dialog's button that runs the script.
    void CreateTheDatabase(const SqlConnect& connect) {
        OnDialog([](DialogDriver& dialog) {
            dialog.SetText(IDC_GEN_DIRECTORY, "C:\\WORK");
            dialog.Click(IDC_GEN_EXECUTE);
        });
        // The dialog only stores the options; the script itself is made and run by the next call.
        // A failed ASSERT leaves just this helper, which is why the tests wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(SqlRunGenerationDialog(nullptr, model, connect));
        SqlRunScriptCommand(nullptr, model,
                            [&](ScxPrompter& prompter) { return SqlGenerateDatabase(model, prompter); });
    }

    // Must stay the first of these members: db refers into desk, model into db and options into
    // model, and members are initialised in the order of declaration.
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
};

TEST_F(ScriptDialogs, TriggerOptionsFollowTheTargetAndTheSmallerDialogs) {
    // With both flags set the target decides the case: both boxes appear ticked but cannot be
    // changed, and both options are stored as true.
    model.definition.uppercaseOnly = model.definition.lowercaseOnly = true;
    // Without a remark sign no titles can be written, so their box is disabled and addTitles ends
    // up false.
    model.definition.remark.clear();
    options.triggers.createTrigger = false;  // The list of triggers may have turned its kinds on.
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Parameters for SQLite");
        EXPECT_EQ(dialog.Text(IDC_TRG_DATABASE_NAME), "SHOP");
        EXPECT_EQ(dialog.Text(IDC_TRG_FILE), "cretrg.sql");
        for (const int id : {IDC_TRG_FILE, IDC_TRG_DIRECTORY}) EXPECT_EQ(dialog.Item(id).Send(EM_GETLIMITTEXT), 120);
        EXPECT_TRUE(dialog.IsChecked(IDC_TRG_LOWERCASE) && dialog.IsChecked(IDC_TRG_UPPERCASE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_LOWERCASE) || dialog.IsEnabled(IDC_TRG_UPPERCASE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_TITLES) || dialog.IsEnabled(IDC_TRG_CHOOSE_TABLES));
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_ERROR_MESSAGES));

        // With the creation of triggers off, the kinds can be ticked but not changed. The clicks
        // that follow turn it on, off and on again: off clears the kinds and on brings them back.
        EXPECT_TRUE(dialog.IsChecked(IDC_TRG_FOR_INSERT) && !dialog.IsEnabled(IDC_TRG_FOR_INSERT));
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_DELETE_OPTIONS));
        dialog.Click(IDC_TRG_CREATE_TRIGGER);
        EXPECT_TRUE(dialog.IsChecked(IDC_TRG_FOR_INSERT) && dialog.IsEnabled(IDC_TRG_DELETE_OPTIONS));
        dialog.Click(IDC_TRG_CREATE_TRIGGER);
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_FOR_INSERT) || dialog.IsChecked(IDC_TRG_FOR_INSERT));
        dialog.Click(IDC_TRG_CREATE_TRIGGER);
        dialog.Screenshot("generate_triggers");

        OnDialog([](DialogDriver& update) {
            EXPECT_EQ(update.Caption(), " Update Trigger Options ");
            update.Screenshot("update_trigger_options");
            // These are all ticked at first, so one click on each clears them. With nothing left
            // to do for updates, the update kind goes off and its options button is disabled.
            for (const int id : {IDC_TRG_COLUMN_NOT_MODIFIED, IDC_TRG_PARENT_MUST_EXIST, IDC_TRG_PARENT_NOT_CHANGED,
                                 IDC_TRG_UPDATE_RESTRICT, IDC_TRG_UPDATE_CASCADE}) {
                update.Click(id);
            }
            update.Click(IDOK);
        });
        dialog.Click(IDC_TRG_UPDATE_OPTIONS);
        EXPECT_FALSE(dialog.IsChecked(IDC_TRG_FOR_UPDATE) || dialog.IsEnabled(IDC_TRG_UPDATE_OPTIONS));

        OnDialog([](DialogDriver& remove) {
            // Cleared and then cancelled, so the cascade must still be on in the stored options.
            remove.Click(IDC_TRG_DELETE_CASCADE);
            remove.Click(IDCANCEL);
        });
        dialog.Click(IDC_TRG_DELETE_OPTIONS);
        EXPECT_TRUE(dialog.IsChecked(IDC_TRG_FOR_DELETE));

        dialog.Click(IDC_TRG_USER_ERRORS);  // But without a message table.
        dialog.SetText(IDC_TRG_DIRECTORY, "C:\\WORK");
        // The connection fails, so the dialog stays open and executeDirectly is still false after
        // OK.
        dialog.Click(IDC_TRG_EXECUTE);
        EXPECT_TRUE(dialog.IsOpen());
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(TrgOpenGenerationDialog(nullptr, model, NoConnection));
    const SqlTriggerOptions& triggers = options.triggers;
    EXPECT_EQ(triggers.scriptName, "cretrg.sql");
    EXPECT_FALSE(triggers.forUpdate || triggers.columnCannotBeModified || triggers.updateCascade);
    // The user's own messages were asked for, but no message table is named, so the standard
    // messages stay in force.
    EXPECT_TRUE(triggers.forInsert && triggers.forDelete && triggers.deleteCascade && triggers.standardErrorMessages);
    EXPECT_TRUE(options.uppercase && options.lowercase);
    EXPECT_FALSE(options.addTitles || options.executeDirectly);
    // The directory is kept as a setting of the program and not in the model.
    EXPECT_EQ(IniReadAppString("ScriptDir"), "C:\\WORK");
}

TEST_F(ScriptDialogs, TheMessageTableIsNamedByCodesAndKeptAfterCancel) {
    OnDialog([](DialogDriver& dialog) {
        // Three blanks count as no name: the dialog stays open, box 26503 is shown and the focus
        // goes back to the field.
        dialog.SetText(IDC_TRG_MESSAGE_TABLE, "   ");
        dialog.Click(IDOK);
        EXPECT_EQ(dialog.FocusedId(), IDC_TRG_MESSAGE_TABLE);
        // The blanks around the name are cut off; the model gets ERRORS.
        dialog.SetText(IDC_TRG_MESSAGE_TABLE, "  ERRORS ");
        dialog.SetText(IDC_TRG_MESSAGE_NUMBER, "NUM");
        dialog.SetText(IDC_TRG_MESSAGE_TEXT, "TXT");
        dialog.Screenshot("trigger_error_messages");
        dialog.Click(IDOK);
    });
    OnDialog([&](DialogDriver& dialog) {
        dialog.Click(IDC_TRG_USER_ERRORS);
        // Both dialogs are cancelled, so the switch to the user's messages is dropped, while the
        // table named in the first dialog remains.
        OnDialog([](DialogDriver& messages) { messages.Click(IDCANCEL); });
        dialog.Click(IDC_TRG_ERROR_MESSAGES);
        dialog.Click(IDCANCEL);
    });
    ASSERT_TRUE(TrgOpenErrorMessagesDialog(nullptr, model));
    EXPECT_EQ(TakeBoxes(), BoxIds{26503});
    EXPECT_FALSE(TrgOpenGenerationDialog(nullptr, model, NoConnection));
    EXPECT_EQ(options.triggers.messageTable, "ERRORS");
    EXPECT_TRUE(options.triggers.standardErrorMessages);

    Press(IDC_TRG_DIRECTORY, IDOK);
    // Now a message table is named, so the choice of the user's messages outlasts OK, unlike in
    // the test before.
    options.triggers.standardErrorMessages = false;
    ASSERT_TRUE(TrgOpenGenerationDialog(nullptr, model, NoConnection));
    EXPECT_FALSE(options.triggers.standardErrorMessages);
}

TEST_F(ScriptDialogs, ModifyDatabaseLeavesUseNamesAlone) {
    InstallDefinitions(host);
    // Set beforehand because this dialog writes into the same options that database generation
    // uses, and must not reset one it does not show.
    options.useNames = true;
    // The target cannot alter tables by its own syntax, so OK is disabled until the ODBC syntax is
    // chosen, and again when it is given up.
    model.definition.enableAlter = false;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Parameters for SQLite");
        EXPECT_EQ(dialog.Text(IDC_ALT_ARCHIVE), PdmDefaultArchivePath(model));
        EXPECT_EQ(dialog.Text(IDC_ALT_FILE), "alter.sql");
        EXPECT_EQ(dialog.Item(IDC_ALT_ARCHIVE).Send(EM_GETLIMITTEXT), 120);
        EXPECT_TRUE(dialog.IsChecked(IDC_ALT_TABLES) && dialog.IsChecked(IDC_ALT_TITLES));
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Screenshot("modify_database");
        EXPECT_TRUE(dialog.IsEnabled(IDC_ALT_TRIGGERS) && !dialog.IsChecked(IDC_ALT_TRIGGERS));
        dialog.Click(IDC_ALT_TRIGGERS);
        dialog.Click(IDC_ALT_ONE_FILE);
        dialog.Click(IDC_ALT_ODBC_SYNTAX);
        EXPECT_TRUE(dialog.IsChecked(IDC_ALT_ONE_FILE) && !dialog.IsChecked(IDC_ALT_TITLES));
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        dialog.Click(IDC_ALT_ODBC_SYNTAX);
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        // The later click wins: uppercase takes lowercase off.
        dialog.Click(IDC_ALT_LOWERCASE);
        dialog.Click(IDC_ALT_UPPERCASE);
        EXPECT_FALSE(dialog.IsChecked(IDC_ALT_LOWERCASE));
        dialog.Click(IDC_ALT_LISTED_TABLES);
        dialog.SetText(IDC_ALT_DIRECTORY, "C:\\WORK");
        dialog.Click(IDC_ALT_EXECUTE);
        EXPECT_TRUE(dialog.IsOpen());
        // The ODBC syntax was turned off above, and OK is disabled without it, so it is turned on
        // once more before the dialog is closed.
        dialog.Click(IDC_ALT_ODBC_SYNTAX);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AltOpenOptionsDialog(nullptr, model, NoConnection));
    EXPECT_TRUE(options.useNames && options.uppercase && options.oneFileOnly && options.odbcSyntax);
    EXPECT_TRUE(options.remakeTriggers);
    EXPECT_FALSE(options.lowercase || options.addTitles || options.executeDirectly || options.tables);
    EXPECT_EQ(options.alterScriptName, "alter.sql");
}

// Triggers are not made again where the definition has none.
TEST_F(ScriptDialogs, ModifyDatabaseOffersTriggersOnlyWhereTheTargetHasThem) {
    model.definition.enableTrigger = false;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_ALT_TRIGGERS));
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(AltOpenOptionsDialog(nullptr, model, NoConnection));
}

// A script written without running is offered as a success only where no warning said that something goes with it
// or stays behind: here, the triggers that a rename touches, which it does not make again.
TEST_F(ScriptDialogs, AScriptAfterAWarningIsNotOfferedAsASuccess) {
    // Each case has a change to the model, the box expected after the run and a line that the log
    // must contain.
    const struct {
        const char* what;
        std::function<void()> change;
        int box;
        const char* line;
    } cases[] = {
        {"a column added", [&] { db.Table("P").Column("CITY"); }, kViewScript, "successfully generated"},
        {"a table renamed", [&] { PdmNamed<PdmTable>(db.Table("P"), "OWNER"); }, kViewWarnedScript,
         "generated, with the warnings above"},
    };
    options.oneFileOnly = false;
    // The archive is the state that each script starts from. It is not renewed in the loop, so the
    // second script covers the added column as well as the rename.
    ASSERT_TRUE(PdmArchiveModel(desk.document, PdmDefaultArchivePath(model)));
    for (const auto& [what, change, box, line] : cases) {
        SCOPED_TRACE(what);
        change();  // Over the changes before it.
        // Named after the expected box, 3109.sql and 3119.sql, so the two cases write separate
        // files.
        options.alterScriptName = StrCat(std::to_string(box), ".sql");
        MwnClear();
        Press(IDC_ALT_DIRECTORY, IDOK);
        // Declines to view the script; otherwise a further dialog would open that has no script.
        Answer(MsgAnswer::No);
        AltRunCommand(nullptr, model, NoConnection);
        EXPECT_EQ(TakeBoxes(), BoxIds{box});
        EXPECT_TRUE(LogContains(line)) << LogText();
    }

    options.alterScriptName = "shown.sql";
    // Two scripts in the order of the dialogs: the options first, then the question, which here is
    // a real window.
    Press(IDC_ALT_DIRECTORY, IDOK);
    OnDialog([](DialogDriver& question) {
        question.Screenshot("warned_script_question");
        question.Click(IDNO);
    });
    // A copy of the current host in which only the messages are replaced by the real Windows
    // boxes, so that OnDialog can reach the question. The previous host is put back right after
    // the command.
    Host boxes = SysHost();
    boxes.messages = &WinMessageHost();
    const Host previous = SysInstallHost(boxes);
    AltRunCommand(nullptr, model, NoConnection);
    SysInstallHost(previous);
}

TEST_F(ScriptDialogs, AFailedWriteIsReportedAndNotOfferedForViewing) {
    ASSERT_TRUE(PdmArchiveModel(desk.document, PdmDefaultArchivePath(model)));
    db.Table("P").Column("CITY");
    // Makes each write to a file fail while the command runs, and lifts this before returning, so
    // that the next setup can write again. Returns the boxes shown meanwhile.
    const auto writeFails = [&](const std::function<void()>& command) {
        host.files.failWhen = [](FileOperation operation, const std::string&) {
            return operation == FileOperation::Write;
        };
        command();
        host.files.failWhen = nullptr;
        return TakeBoxes();
    };
    Press(IDC_TRG_DIRECTORY, IDOK);
    // Only the last box counts, as the run may report the failed write before it. Had the script
    // been offered for viewing, that question would be last instead.
    EXPECT_EQ(writeFails([&] { TrgRunCommand(nullptr, model, NoConnection); }).back(), kTriggersNotGenerated);
    Press(IDC_ALT_DIRECTORY, IDOK);
    EXPECT_EQ(writeFails([&] { AltRunCommand(nullptr, model, NoConnection); }).back(), kAlterNotGenerated);
}

TEST_F(ScriptDialogs, GeneratedScriptsAreListedUnderTheirOwnNames) {
    // With separate files each table gets its own, c.trg and p.trg, and the script with the chosen
    // name is listed before them.
    options.triggers.oneFileOnly = false;
    options.triggers.scriptName = "shop_triggers.sql";
    Press(IDC_TRG_DIRECTORY, IDOK);
    // Yes to viewing is what opens the list, whose script is queued next.
    Answer(MsgAnswer::Yes);
    OnDialog([](DialogDriver& list) {
        EXPECT_EQ(list.Items(IDC_SCRIPT_FILES_LIST), (std::vector<std::string>{"shop_triggers.sql", "c.trg", "p.trg"}));
        list.Click(IDCANCEL);
    });
    TrgRunCommand(nullptr, model, NoConnection);
    EXPECT_NE(FileText("C:\\WORK\\c.trg").find("create trigger"), std::string::npos) << FileText("C:\\WORK\\c.trg");
}

TEST_F(ScriptDialogs, TriggersAndAlterationsRunOnTheDatabase) {
    TestDatabase database(Dbms::SQLite);
    const SqlConnect connect = OnSqlite();
    // The tables must exist before triggers can be made on them.
    ASSERT_NO_FATAL_FAILURE(CreateTheDatabase(connect));
    Press(IDC_TRG_DIRECTORY, IDC_TRG_EXECUTE);
    TrgRunCommand(nullptr, model, connect);
    TakeBoxes();
    EXPECT_TRUE(database.Execute("insert into P values (1, 5)"));
    // There is no row 9 in P. The foreign key is turned off in the fixture, so it can only be the
    // generated trigger that refuses the row.
    EXPECT_FALSE(database.Execute("insert into C values (10, 9)"));

    // Archived once the database matches the model and before the column is added, so the script
    // holds just this difference.
    ASSERT_TRUE(PdmArchiveModel(desk.document, PdmDefaultArchivePath(model)));
    db.Table("P").Column("CITY", "varchar(9)").Default("x");
    Press(IDC_ALT_DIRECTORY, IDC_ALT_EXECUTE);
    AltRunCommand(nullptr, model, connect);
    TakeBoxes();
    // The row inserted before the change must still be there, with the default in the new column:
    // 1 and 5 as they were, then x.
    EXPECT_EQ(database.Query("select ID, QTY, CITY from P"), "1,5,x") << LogText();
}

// The question before a run drops a table with its rows: Enter answers No, and the database stays as it was.
TEST_F(ScriptDialogs, EnterAtTheQuestionBeforeATableGoesWithItsRowsDropsNothing) {
    TestDatabase database(Dbms::SQLite);
    const SqlConnect connect = OnSqlite();
    ASSERT_NO_FATAL_FAILURE(CreateTheDatabase(connect));
    ASSERT_TRUE(database.Execute("insert into P values (1, 5)"));
    ASSERT_TRUE(database.Execute("insert into C values (10, 1)"));
    ASSERT_TRUE(PdmArchiveModel(desk.document, PdmDefaultArchivePath(model)));
    // Deleted after the archive was made, so the script has to drop C, which has a row by now. The
    // cast turns the builder object into the table that ObjDelete needs.
    ObjDelete(static_cast<PdmTable&>(db.Table("C")));

    Press(IDC_ALT_DIRECTORY, IDC_ALT_EXECUTE);
    OnDialog([](DialogDriver& question) {
        EXPECT_EQ(question.Caption(), " Q-Vantelor Studio - Confirmation ");
        // Focus and default button are checked apart, since Enter works on the default button and
        // the focus alone would not prove which one that is.
        EXPECT_EQ(question.FocusedId(), IDNO);
        // The reply is a set of flags, so the one that marks the default button is masked out
        // before it is compared.
        EXPECT_EQ(question.Item(IDNO).Send(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
        question.Screenshot("drop_question");
        question.Press(VK_RETURN);
    });
    // The real Windows boxes are needed here as well: a recorded answer would say nothing about
    // which button Enter presses.
    Host boxes = SysHost();
    boxes.messages = &WinMessageHost();
    const Host previous = SysInstallHost(boxes);
    AltRunCommand(nullptr, model, connect);
    SysInstallHost(previous);
    // The row is read from the database itself, which shows that the table was neither dropped nor
    // made anew without its contents.
    EXPECT_EQ(database.Query("select NUM, ID from C"), "10,1") << LogText();
}

}  // namespace
}  // namespace qv
