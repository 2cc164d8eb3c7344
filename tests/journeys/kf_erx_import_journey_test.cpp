// The Kestrelforge edition's import of an ERX file that carries the development tool's formats, edit styles, rules and
// domain properties, through the program's own import command, and what the saved file holds of it.
#include <map>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/table_file.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/file.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"
#include "windows/diagram/editor_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class KfErxImportJourney : public Journey {
protected:
    // The rows of each section of a file of the host, as the table reader sees them.
    std::map<std::string, int> SectionRows(std::string_view path) {
        std::map<std::string, int> rows;
        std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
        if (!stream) return rows;
        while (const std::optional<std::string> name = TblReadNextTableName(*stream)) {
            TblTable table;
            if (!TblReadColumnDefs(*stream, table)) break;
            TblRecord record(table);
            int& count = rows[*name];
            while (TblReadRecord(*stream, *name, record)) ++count;
        }
        return rows;
    }

    TestHost host_;
};

TEST_F(KfErxImportJourney, TheToolsStylesRulesAndValuesArriveWithTheModel) {
    WriteFileText("SHOP.ERX", ErxGeneratedModel().Contents());
    CopyIn("data/attributes/kestrelf.exa");
    StartEdition();
    NewPhysicalModel("ORACLE Version 7");
    Menu(IDM_PDM_IMPORT);
    ChooseFile(Path("SHOP.ERX"));
    Screenshot("journey_kf_erx_import");
    Menu(IDM_SAVE_AS);
    ChooseFile(Path("SHOP.PDM"));
    Exit();

    const std::string saved = ReadFileText("SHOP.PDM");
    host_.files.Put("SHOP.PDM", saved);
    const std::map<std::string, int> rows = SectionRows("SHOP.PDM");
    const auto count = [&](const std::string& section) { return rows.contains(section) ? rows.at(section) : -1; };
    InstallDefinitions(host_);
    PdmDesk read;
    ASSERT_TRUE(PdmLoadFile(read.document, "SHOP.PDM"));
    std::size_t values = 0;
    for (const ExaAttribute& definition : ExaLive(read.document.Root().attributes->definitions)) {
        if (definition.name.view().starts_with("KF_")) values += definition.values.All().size();
    }
    EXPECT_EQ(StrCat("formats ", StrFromLong(count("KFFRMT")), ", edit-style rows ", StrFromLong(count("KFEDTS")),
                     ", tool rules ", StrFromLong(count("KFVALD")), ", KF_ values ",
                     StrFromLong(static_cast<int64_t>(values))),
              "formats 3, edit-style rows 22, tool rules 4, KF_ values 2582");

    // A file of the edition without the libraries has them made again from its columns when it is opened; they are
    // not in the file yet, so closing asks to save.
    const std::size_t begin = saved.find("/BEGIN_TABLE KFEDTS");
    const std::size_t end = saved.find("/END_TABLE KFVALD");
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
    WriteFileText("PLAIN.PDM", StrCat(saved.substr(0, begin), saved.substr(saved.find('\n', end) + 1)));
    StartEdition(Path("PLAIN.PDM"));
    Menu(IDM_CLOSE);
    AnswerBox("save", IDNO);
    Exit();
}

}  // namespace
}  // namespace qv
