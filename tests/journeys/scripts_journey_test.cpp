// From the sample's physical model to its triggers and to the script that alters its database, by the Interface menu.
#include "windows/cdm/cdm_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/sqlgen/alter_ids.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/sqlgen/trigger_generation_ids.h"
#include "windows/support/journey.h"
#include "windows/transform/transform_ids.h"

namespace qv {
namespace {

// Steps shared by the tests that reach a script through a parameters dialog and then check both
// the Messages window and the file written.
class Scripts : public Journey {
protected:
    // The caption is part of the check: "Parameters for SQLite" is found only if the model's
    // target is the expected one.
    JourneyWindow Open(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    // Reads the text before closing the window, and prints all of it on failure.
    void ExpectInMessages(std::string_view wanted) const {
        EXPECT_NE(MessagesText().find(wanted), std::string::npos) << MessagesText();
        FindDialog("Messages").Cancel();
    }

    // Choosing SQLite here decides the captions that the later dialogs are looked up by.
    void GeneratePhysicalModel() {
        const JourneyWindow options = Open(IDM_CDM_GENERATE_PDM, "Generating Physical Data Model");
        options.Item(IDC_TRANSFORM_DBMS).Choose("SQLite");
        options.Item(IDC_TRANSFORM_GRAPHICS).Check();
        options.Ok();
        ExpectInMessages("Generation successful.");
    }
};

TEST_F(Scripts, TriggersAndAnAlterationAreWrittenFromTheInterfaceMenu) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    GeneratePhysicalModel();
    // The archive must exist before the alteration, which names this same file as the state to
    // compare with.
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP.APM"));

    const JourneyWindow triggers = Open(IDM_GENERATE_TRIGGERS, "Parameters for SQLite");
    // The script goes to the directory that Path gives, where ReadFileText finds it by its bare
    // name.
    triggers.Item(IDC_TRG_DIRECTORY).SetText(Path(""));
    Screenshot("road_triggers");
    triggers.Ok();
    AnswerBox("view the generated script", IDNO);
    EXPECT_NE(MessagesText().find("Triggers have been generated in the file"), std::string::npos) << MessagesText();
    EXPECT_NE(ReadFileText("cretrg.sql").find("create trigger"), std::string::npos);

    const JourneyWindow alteration = Open(IDM_MODIFY_DATABASE, "Parameters for SQLite");
    alteration.Item(IDC_ALT_ARCHIVE).SetText(Path("BOOKSHOP.APM"));
    alteration.Item(IDC_ALT_DIRECTORY).SetText(Path(""));
    Screenshot("road_modify_database");
    alteration.Ok();
    AnswerBox("view the generated script", IDNO);
    EXPECT_NE(MessagesText().find("Alter orders have been generated in the file"), std::string::npos) << MessagesText();
    EXPECT_NE(ReadFileText("alter.sql").find("Database name  :  BOOKSHOP"), std::string::npos)
        << ReadFileText("alter.sql");
}

// FoxPro takes names of ten characters, which would make two columns of the sample's PUBLISHER one: the check gives
// the second a name of its own and says so, and the script declares each name once.
TEST_F(Scripts, TheSampleOnATargetOfShortNamesGetsAName) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    ChangeTarget("FoxPro");

    const JourneyWindow generation = Open(IDM_GENERATE_DATABASE, "Parameters for FoxPro");
    generation.Item(IDC_GEN_DIRECTORY).SetText(Path(""));
    generation.Ok();
    // The result is not needed: the call waits for the box, so that the screenshot shows it before
    // it is answered.
    FindDialog("Confirmation");
    Screenshot("journey_short_names");
    AnswerBox("view the generated script", IDNO);
    const std::string messages = MessagesText();
    // Cut to ten characters, PUBLISHER_NO and PUBLISHER_NAME both give PUBLISHER_. The first keeps
    // that name and the second becomes PUBLISHER2, which is ten characters long too.
    EXPECT_NE(messages.find("  Column \"PUBLISHER_NAME\" of table PUBLISHE has been renamed to :\r\n        PUBLISHER2"
                            "\r\n        as \"PUBLISHER_NO\" is written \"PUBLISHER_\" too"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Generation successful."), std::string::npos) << messages;
    const std::string script = ReadFileText("crebas.prg");
    const std::size_t publisher = script.find("create table PUBLISHE ");
    // Must stop the test on failure, as substr throws when it starts at npos.
    ASSERT_NE(publisher, std::string::npos) << script;
    // Takes the text from this table's statement up to the next blank line, so that columns of
    // other tables cannot satisfy the checks. Without a blank line the count is larger than what
    // remains, and substr takes everything to the end.
    const std::string table = script.substr(publisher, script.find("\r\n\r\n", publisher) - publisher);
    // The space after the name makes it match as a whole: an uncut PUBLISHER_NAME would not pass.
    EXPECT_NE(table.find("PUBLISHER_ "), std::string::npos) << table;
    EXPECT_NE(table.find("PUBLISHER2 "), std::string::npos) << table;
}

}  // namespace
}  // namespace qv
