/*
 * Checks that the import command is offered only once an INI entry names the modeller's home, then
 * runs the import on four inputs: new data, the same data again, a file without data and a file of
 * another kind. The program reads the entry at its start, so the test restarts it.
 */
#include <algorithm>

#include "windows/cdm/cdm_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class ProcessImportJourney : public Journey {
protected:
    bool OffersTheImport() const {
        return std::ranges::any_of(MenuItems(), [](const JourneyMenuItem& item) {
            return item.id == IDM_CDM_IMPORT_PROCESSES && item.enabled;
        });
    }

    void Import(const std::string& path) const {
        Menu(IDM_CDM_IMPORT_PROCESSES);
        ChooseFile(path);
    }
};

TEST_F(ProcessImportJourney, TakesDomainsAndDataItemsWhereTheModellerIsInstalled) {
    Start();
    EXPECT_FALSE(OffersTheImport());
    Exit();

    WritePrivateProfileStringA("ProcessVantelor", "Home", "C:\\PV\\", Path("QVMOD.INI").c_str());
    Start();
    ASSERT_TRUE(OffersTheImport());
    const std::string shop = CopyIn("tests/engine/import/fixtures/shop.ofm");
    Import(shop);
    AnswerBox("Domains and Data Items have been successfully imported.");

    // Its codes are the model's now: the first clash asks, and No To All keeps what the model has.
    Import(shop);
    const JourneyWindow question = FindDialog("Confirmation");
    EXPECT_NE(question.Item(IDC_CONFIRM_MESSAGE).Text().find("\"MONEY\" already exists"), std::string::npos);
    Screenshot("process_import_clash");
    question.Press(IDC_CONFIRM_NO_TO_ALL);
    AnswerBox("Domains and Data Items have been successfully imported.");

    const std::string header =
        ReadFileText("SHOP.OFM").substr(0, ReadFileText("SHOP.OFM").find("/BEGIN_TABLE DFDMODL"));
    // Keeps what stands before the first DFDMODL table, so the file still opens like an export but
    // holds nothing to import. The copy of shop.ofm is found as SHOP.OFM because Windows ignores
    // case in file names.
    WriteFileText("EMPTY.OFM", header);
    Import(Path("EMPTY.OFM"));
    AnswerBox("No data found in this file.");

    // A well-formed table without that header is refused with two messages, one after the other.
    WriteFileText("FLOWS.OFM", "/BEGIN_TABLE DFDFLOW\nNAME A30\n/BEGIN_DATA DFDFLOW\nx\n/END_TABLE DFDFLOW\n");
    Import(Path("FLOWS.OFM"));
    AnswerBox("Unknown file format !");
    AnswerBox("Can not import this file.");

    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
