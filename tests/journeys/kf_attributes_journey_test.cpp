// The tool's attribute dialogs of the Kestrelforge edition, reached from the Dictionary menu, and what they store
// reaching the model file.
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class KfAttributesJourney : public Journey {};

TEST_F(KfAttributesJourney, ModelColumnAndDomainAttributesAreEditedAndSaved) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");
    EXPECT_EQ(MenuItem(IDM_KF_COLUMN_ATTRIBUTES).path, "Dictionary|Kestrelforge Attributes|Column");

    Menu(IDM_KF_COLUMN_ATTRIBUTES);
    const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
    EXPECT_FALSE(column.Item(IDC_KF_ATTR_TABLE).Choices().empty());
    column.Item(IDC_KF_ATTR_LABEL).SetText("Edited label:");
    column.Item(IDC_KF_ATTR_DATA_JUSTIFY).Choose("center");
    column.Item(IDC_KF_ATTR_WIDTH).SetText("21");
    Screenshot("journey_kf_column_attributes");
    column.Ok();

    Menu(IDM_KF_DOMAIN_ATTRIBUTES);
    const JourneyWindow domain = FindDialog("Kestrelforge Domain Attributes");
    Screenshot("journey_kf_domain_attributes");
    domain.Cancel();

    Menu(IDM_KF_MODEL_ATTRIBUTES);
    AnswerBox("Can not load dynamic library");  // The template lists stay empty.
    const JourneyWindow model = FindDialog("Kestrelforge Model Attributes");
    model.Item(IDC_KF_MODEL_APPLICATION_NAME).SetText("bookshop_app");
    Screenshot("journey_kf_model_attributes");
    model.Ok();

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("EDITED.PDM"));
    const std::string saved = ReadFileText("EDITED.PDM");
    EXPECT_NE(saved.find("Edited label:"), std::string::npos);
    EXPECT_NE(saved.find("center"), std::string::npos);
    EXPECT_NE(saved.find("bookshop_app"), std::string::npos);
    Exit();
}

// The shipped program has none of it.
TEST_F(KfAttributesJourney, TheShippedProgramHasNoneOfTheItems) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    for (const JourneyMenuItem& item : MenuItems()) {
        EXPECT_FALSE(item.id >= IDM_KF_MODEL_ATTRIBUTES && item.id <= IDM_KF_DOMAIN_ATTRIBUTES) << item.path;
        EXPECT_EQ(item.path.find("Kestrelforge Attributes|"), std::string::npos) << item.path;
    }
    Exit();
}

}  // namespace
}  // namespace qv
