/*
 * Saves a model that has a style format and looks for its section in the file, then inserts style
 * sections by hand and loads the result into a second model.
 */
#include "engine/pdm/kf_sections.h"
#include "engine/core/files.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kPath = "C:\\EDITION.PDM";

// The standard program writes no style libraries, and passes over those of a file that the edition saved.
class KfSectionsSkipped : public HostTest, public PdmDesk {
protected:
    KfSectionsSkipped() {
        InstallDefinitions(host);
        UseSqlite();
        document.Root().path = kPath;
        db.Table("CUSTOMER").Key("ID");
    }
};

TEST_F(KfSectionsSkipped, TheStandardProgramNeitherWritesNorReadsTheLibraries) {
    ExaAttributeSet& set = ExaCreatePdmSet(document.Root());
    // A format exists before the save, so the missing section shows that it was left out, not that
    // there was nothing to write.
    KfCreateFormat(set.styles).name = "money";
    ASSERT_TRUE(PdmSaveFile(document));
    std::string text = *FilLoadFile(kPath);
    EXPECT_EQ(text.find("KFFRMT"), std::string::npos);

    FilStream sections;
    KfCreateEditStyle(set.styles).name = "edit";
    KfCreateValidRule(set.styles).name = "rule";
    ASSERT_TRUE(PdmWriteKfTables(sections, set));
    // The sections go in after this table's whole end line, its line end included; placed any
    // earlier, they would split that line.
    const std::string afterValues = "/END_TABLE VXTEXAV\r\r\n";
    const std::size_t at = text.find(afterValues);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + afterValues.size(), sections.Contents());
    ASSERT_TRUE(FilSaveFile(kPath, text));

    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, kPath));
    const KfStyleLibraries& read = other.document.Root().attributes->styles;
    EXPECT_TRUE(read.formats.empty() && read.validRules.empty() && read.editRows.empty());
    // Equal counts and no box show that the inserted sections neither add objects nor keep the
    // rest of the file from being read.
    EXPECT_EQ(MdlCountObjects(other.document.model), MdlCountObjects(document.model));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

}  // namespace
}  // namespace qv
