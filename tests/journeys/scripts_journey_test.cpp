// From the sample's physical model to its triggers and to the script that alters its database, by the Interface menu.
#include "windows/cdm/cdm_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/sqlgen/alter_ids.h"
#include "windows/sqlgen/trigger_generation_ids.h"
#include "windows/support/journey.h"
#include "windows/transform/transform_ids.h"

namespace qv {
namespace {

class Scripts : public Journey {
protected:
    JourneyWindow Open(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    void ExpectInMessages(std::string_view wanted) const {
        EXPECT_NE(MessagesText().find(wanted), std::string::npos) << MessagesText();
        FindDialog("Messages").Cancel();
    }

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
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("BOOKSHOP.APM"));

    const JourneyWindow triggers = Open(IDM_GENERATE_TRIGGERS, "Parameters for SQLite");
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

}  // namespace
}  // namespace qv
