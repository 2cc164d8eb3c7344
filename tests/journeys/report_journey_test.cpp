// Reports on the sample models, written through the report dialogs to files and to the test printer.
#include "engine/core/strings.h"
#include "windows/modelkit/model_ids.h"
#include "windows/report/report_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

class ReportJourney : public Journey {
protected:
    // From the report dialog that is open, through Edit, to a file of the format.
    std::string EditTo(const JourneyWindow& report, int editButton, std::string_view format, std::string_view file) {
        report.Press(editButton);
        const JourneyWindow edit = FindDialog("Editing a Report");
        edit.Item(IDC_RPT_EDIT_FORMAT).Choose(format);
        Screenshot(StrCat("report_editing_", file));
        edit.Ok();
        ChooseFile(Path(file));
        return AnswerBox("successfully generated");
    }
};

TEST_F(ReportJourney, AConceptualReportGoesToATextFile) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Conceptual Data Model Report");
    EXPECT_TRUE(report.Item(IDC_RPT_CDM_ENTITY_CARD).IsChecked());
    Screenshot("report_conceptual");
    const std::string box = EditTo(report, IDC_RPT_CDM_EDIT, "Text (ASCII)", "BOOKSHOP.TXT");
    EXPECT_TRUE(Holds(box, "BOOKSHOP.TXT")) << box;

    const std::string text = ReadFileText("BOOKSHOP.TXT");
    for (const char* part : {"Documentation of", "Conceptual Data Model", "Table of contents", "I. Model Card",
                             "Entity Card", "Q-Vantelor Studio", "Page 1", "\x0C\r\n"}) {
        EXPECT_TRUE(Holds(text, part)) << part;
    }
    // One CR LF to a line, and each page ends in a form feed.
    EXPECT_FALSE(Holds(text, "\r\r"));
    EXPECT_EQ(StrReplaceAll(text, "\r\n", "").find('\n'), std::string::npos);
    EXPECT_TRUE(text.ends_with("\x0C\r\n"));
    Exit();
}

}  // namespace
}  // namespace qv
