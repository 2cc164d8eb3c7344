/*
 * Imports ERX files through the menus into conceptual and physical models and counts what arrives.
 * The program saves each result, and the test loads that file through the memory host, so the
 * counts cover the import and the save together. The number of model windows shows whether an
 * import used the empty window, opened another or cleaned up after a failure. The steps of the
 * long test build on each other's windows, so their order matters.
 */
#include "engine/cdm/file.h"
#include "engine/pdm/file.h"
#include "support/cdm_diagram.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

template <typename T>
std::size_t CountOf(const MdlModel& model) {
    return MdlListOfClass<T>(model).Count();
}

class ErxImportJourney : public Journey {
protected:
    void Import(int command, std::string_view file) const {
        Menu(command);
        ChooseFile(Path(file));
    }

    // What the active window saves under that name.
    std::string SaveAs(std::string_view name) const {
        // Use each name once in a test: the wait ends when a file of that name exists, so an older
        // one would be read in place of the new.
        Menu(IDM_SAVE_AS);
        ChooseFile(Path(name));
        WaitUntil("the file is saved",
                  [&] { return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES; });
        return ReadFileText(name);
    }

    // The engine loads by name from this host, so a saved file has to be put here first.
    TestHost host_;
};

// The sample that the product ships, as a user tries it first: its boxes lie apart, with the links between them.
TEST_F(ErxImportJourney, TheShippedSampleImportsAsItIsDrawn) {
    const std::string sample = CopyIn("data/samples/SHOP.ERX");
    Start();
    Menu(IDM_CDM_IMPORT_ERX);
    ChooseFile(sample);
    // This test states no expectations of its own; the layout is there to be looked at in the
    // screenshots.
    Screenshot("erx_sample_conceptual");
    NewPhysicalModel("ORACLE Version 7");
    Menu(IDM_PDM_IMPORT);
    ChooseFile(sample);
    Screenshot("erx_sample_physical");
}

TEST_F(ErxImportJourney, ImportsAnErxFileIntoEachKindOfModel) {
    WriteFileText("SHOP.ERX", ErxGeneratedModel().Contents());
    WriteFileText("SMALL.ERX", ErxSmallModel().Contents());
    Start();
    // Counted with the empty window that the program starts with, which the first import is to
    // fill.
    const std::size_t windows = ModelWindows().size();
    Import(IDM_CDM_IMPORT_ERX, "SHOP.ERX");
    EXPECT_EQ(ModelWindows().size(), windows) << "the empty window takes it";
    Screenshot("erx_import_conceptual");
    host_.files.Put("SHOP.CDM", SaveAs("SHOP.CDM"));
    CdmDiagram conceptual;
    ASSERT_TRUE(CdmLoadFile(conceptual.document, "SHOP.CDM"));
    const MdlModel& cdm = conceptual.document.model;
    EXPECT_EQ(cdm.Name(), "Whole model View 11");
    EXPECT_EQ(CountOf<CdmEntity>(cdm), 120u);
    EXPECT_EQ(CountOf<CdmDataItem>(cdm), 852u);
    EXPECT_EQ(CountOf<CdmRelationship>(cdm), 60u);
    EXPECT_EQ(CountOf<CdmInheritance>(cdm), 2u);
    EXPECT_EQ(CountOf<CdmInheritanceLink>(cdm), 5u);
    EXPECT_EQ(MdlSubModels(cdm).Count(), 4u);

    // A window that holds a model gets a new one beside it.
    Import(IDM_CDM_IMPORT_ERX, "SMALL.ERX");
    EXPECT_EQ(ModelWindows().size(), windows + 1);

    NewPhysicalModel("ORACLE Version 7");
    Import(IDM_PDM_IMPORT, "SHOP.ERX");
    Screenshot("erx_import_physical");
    host_.files.Put("SHOP.PDM", SaveAs("SHOP.PDM"));
    // The saved model names ORACLE7.DEF as its definition file, so the definitions are installed
    // before it is loaded.
    InstallDefinitions(host_);
    PdmDesk physical;
    ASSERT_TRUE(PdmLoadFile(physical.document, "SHOP.PDM"));
    const PdmModel& pdm = physical.document.Root();
    EXPECT_EQ(pdm.definitionFile, "ORACLE7.DEF");
    // Tables and submodels match the conceptual counts of 120 and 4, but columns and references do
    // not: 902 against 852 data items, and 65 against 60 relationships.
    EXPECT_EQ(CountOf<PdmTable>(pdm), 120u);
    EXPECT_EQ(CountOf<PdmColumn>(pdm), 902u);
    EXPECT_EQ(CountOf<PdmReference>(pdm), 65u);
    EXPECT_EQ(CountOf<PdmJoin>(pdm), 50u);
    EXPECT_EQ(CountOf<PdmIndex>(pdm), 195u);
    EXPECT_EQ(CountOf<PdmAltKey>(pdm), 24u);
    EXPECT_EQ(CountOf<PdmTablespace>(pdm), 3u);
    EXPECT_EQ(MdlSubModels(pdm).Count(), 4u);

    // A file that names no DBMS imports nothing, nor does a damaged one, and the window made for it goes again.
    const std::size_t before = ModelWindows().size();
    WriteFileText("NOTARGET.ERX", ErxSmallModel(171).Contents());
    Import(IDM_PDM_IMPORT, "NOTARGET.ERX");
    AnswerBox("An error occurred during the import");
    WaitUntil("the failed import's window is closed", [&] { return ModelWindows().size() == before; });
    std::string damaged = ErxSmallModel().Contents();
    // Adds a zero byte before the name, which makes the text one byte longer. If the name were not
    // in the text, insert() would throw.
    damaged.insert(damaged.find("Customer"), 1, '\0');
    WriteFileText("DAMAGED.ERX", damaged);
    Import(IDM_PDM_IMPORT, "DAMAGED.ERX");
    AnswerBox("An error occurred during the import");
    WaitUntil("the damaged import's window is closed", [&] { return ModelWindows().size() == before; });
    // Both large models have been saved, so one question is expected; another would keep the
    // program from ending.
    Menu("File|Exit");
    AnswerBox("save", IDNO);  // The small model's window.
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
