// The Kestrelforge edition, QVMODKF.EXE: the same program with the edition's commands, among them the generator of
// Kestrelforge applications.
#include "windows/appgen/generator_ids.h"
#include "windows/diagram/editor_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class KfApplicationJourney : public Journey {};

TEST_F(KfApplicationJourney, TheEditionOffersTheGenerator) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    EXPECT_EQ(MenuItem(IDM_GENERATE_KF_APPLICATION).path, "Interface|4GL Generation|Kestrelforge Application");
    Screenshot("journey_kf_edition");
    Exit();
}

// With tables selected in the diagram the generator asks whether to generate those; without the tool's
// library-access DLLs it goes no further.
TEST_F(KfApplicationJourney, TheGeneratorAsksAboutTheDiagramsSelection) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");
    EXPECT_TRUE(MenuItem(IDM_GENERATE_KF_APPLICATION).enabled);
    Menu(IDM_SELECT_ALL);
    Menu(IDM_GENERATE_KF_APPLICATION);
    const JourneyWindow question = FindDialog("Application Generation");
    EXPECT_TRUE(question.Item(IDC_AGN_SELECTION_DIAGRAM).IsChecked());
    Screenshot("journey_kf_selection_question");
    question.Ok();
    AnswerBox("Can not load dynamic library");
    EXPECT_FALSE(HasDialog());
    Menu("File|Exit");
    AnswerBox("has been changed", IDNO);
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
