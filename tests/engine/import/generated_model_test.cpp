/*
 * Imports large generated ERX models into physical and conceptual models and compares the outcome
 * with fixed totals. Each test fills a fresh document, renders its object and symbol counts as one
 * string and compares that with a literal; the Oracle and the conceptual test also save the
 * document, load it into a second one and compare the strings again. The physical tests further
 * give each option text to the options engine with the template of the model's own definition,
 * where nothing may be left over. SetUp installs the definitions before the test body imports
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/cdm/file.h"
#include "engine/core/strings.h"
#include "engine/dbms/options.h"
#include "engine/import/conceptual.h"
#include "engine/import/physical.h"
#include "support/cdm_diagram.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

template <typename T>
std::size_t CountOf(const MdlModel& model) {
    return MdlListOfClass<T>(model).Count();
}

// Sums the deep listing of each graph, so symbols nested in other symbols count too, and an object
// shown in two graphs adds to the total twice.
std::size_t SymbolsOf(const MdlModel& model) {
    std::size_t count = 0;
    for (const GrpGraph* graph : GrpAllGraphs(model)) count += GrpListDeep(*graph).size();
    return count;
}

// One string holds all counts, so a failed comparison shows every total at once and the string can
// be kept to compare with the reopened model. Labels and their order must agree with the literals
// in the tests.
std::string PhysicalCounts(const PdmModel& model) {
    return StrCat(
        "tables ", std::to_string(CountOf<PdmTable>(model)), ", columns ", std::to_string(CountOf<PdmColumn>(model)),
        ", references ", std::to_string(CountOf<PdmReference>(model)), ", joins ",
        std::to_string(CountOf<PdmJoin>(model)), ", indexes ", std::to_string(CountOf<PdmIndex>(model)),
        ", index columns ", std::to_string(CountOf<PdmIndexColumn>(model)), ", keys ",
        std::to_string(CountOf<PdmAltKey>(model)), ", domains ", std::to_string(CountOf<PdmDomain>(model)), ", rules ",
        std::to_string(CountOf<PdmRule>(model)), ", tablespaces ", std::to_string(CountOf<PdmTablespace>(model)),
        ", storages ", std::to_string(CountOf<PdmStorage>(model)), ", sub-models ",
        std::to_string(MdlSubModels(model).Count()), ", symbols ", std::to_string(SymbolsOf(model)));
}

std::string ConceptualCounts(const MdlModel& model) {
    return StrCat(
        "entities ", std::to_string(CountOf<CdmEntity>(model)), ", data items ",
        std::to_string(CountOf<CdmDataItem>(model)), ", attributes ",
        std::to_string(CountOf<CdmEntityAttribute>(model)), ", relationships ",
        std::to_string(CountOf<CdmRelationship>(model)), ", inheritances ",
        std::to_string(CountOf<CdmInheritance>(model)), ", links ", std::to_string(CountOf<CdmInheritanceLink>(model)),
        ", domains ", std::to_string(CountOf<CdmDomain>(model)), ", rules ", std::to_string(CountOf<CdmRule>(model)),
        ", sub-models ", std::to_string(MdlSubModels(model).Count()), ", symbols ", std::to_string(SymbolsOf(model)));
}

// What the options engine cannot place in the definition's template.
std::string Unmatched(std::string_view optionTemplate, std::string_view text) {
    // An object without options passes here before a tree is built, so an empty text never fails,
    // even when the template is empty too.
    if (text.empty()) return {};
    OptOptionTree tree = OptBuildOptionTree(optionTemplate);
    return OptLoadFormattedText(tree, text);
}

class ErxGeneratedImport : public HostTest {
protected:
    void SetUp() override { InstallDefinitions(host); }

    // Saved and opened again.
    void Reopen(PdmDesk& desk, PdmDesk& again) {
        // The path set here and the name loaded below must agree. A failed ASSERT leaves only this
        // helper, and the calling test runs on.
        desk.document.model.path = "SAVED.PDM";
        ASSERT_TRUE(PdmSaveFile(desk.document));
        ASSERT_TRUE(PdmLoadFile(again.document, "SAVED.PDM"));
    }

    // Sybase has no options of alternate keys: their segments are left to the definitions that have them.
    void ExpectOptionsLoad(const PdmModel& model) {
        const DbmDefinition& definition = model.definition;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
            EXPECT_EQ(Unmatched(definition.tableOptions.optionTemplate, table.options), "") << table.Name().view();
            for (const PdmIndex& index : table.Indexes()) {
                EXPECT_EQ(Unmatched(definition.indexOptions.optionTemplate, index.options), "") << index.Name().view();
            }
            for (const PdmAltKey& key : table.AltKeys()) {
                // Without this skip a key text such as "on SEG1" would be tried against an empty
                // template.
                if (definition.altKeyOptions.optionTemplate.empty()) continue;
                EXPECT_EQ(Unmatched(definition.altKeyOptions.optionTemplate, key.options), "") << key.Name().view();
            }
        }
        for (const PdmTablespace& tablespace : MdlListOfClass<PdmTablespace>(model)) {
            EXPECT_EQ(Unmatched(definition.tablespaceOptions.optionTemplate, tablespace.options), "");
        }
        EXPECT_EQ(Unmatched(definition.databaseOptions.optionTemplate, model.options), "");
    }
};

TEST_F(ErxGeneratedImport, OracleModelImportsWholeIntoAPhysicalModel) {
    PdmDesk desk;
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, ErxGeneratedModel().Contents()));
    const PdmModel& model = desk.document.Root();
    const std::string counts = PhysicalCounts(model);
    EXPECT_EQ(counts,
              "tables 120, columns 902, references 65, joins 50, indexes 195, index columns 195, keys 24, domains 25, "
              "rules 14, tablespaces 3, storages 0, sub-models 4, symbols 307");
    ExpectOptionsLoad(model);
    EXPECT_FALSE(model.beginScript.empty());
    EXPECT_FALSE(model.endScript.empty());
    PdmDesk again;
    Reopen(desk, again);
    EXPECT_EQ(PhysicalCounts(again.document.Root()), counts);
    // The option texts are parsed a second time because equal counts do not tell whether the texts
    // came through the file intact.
    ExpectOptionsLoad(again.document.Root());
}

TEST_F(ErxGeneratedImport, SybaseModelPlacesTablesAndIndexesOnSegments) {
    PdmDesk desk;
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, ErxGeneratedModel({.database = 173}).Contents()));
    const PdmModel& model = desk.document.Root();
    EXPECT_EQ(PhysicalCounts(model),
              "tables 120, columns 902, references 65, joins 50, indexes 195, index columns 195, keys 24, domains 25, "
              "rules 12, tablespaces 0, storages 2, sub-models 4, symbols 307");
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        EXPECT_TRUE(table.options.view().starts_with("on SEG")) << table.Name().view();
        for (const PdmIndex& index : table.Indexes()) {
            // Only primary indexes are held to a segment here; another index may have an empty
            // text, which ExpectOptionsLoad accepts.
            if (index.primary) EXPECT_TRUE(index.options.view().starts_with("on SEG")) << index.Name().view();
        }
    }
    ExpectOptionsLoad(model);
}

TEST_F(ErxGeneratedImport, ModelImportsWholeIntoAConceptualModel) {
    CdmDiagram desk;
    ASSERT_TRUE(ErxImportIntoCdm(desk.document, ErxGeneratedModel().Contents()));
    const std::string counts = ConceptualCounts(desk.document.model);
    // The totals tie in with the physical import: 60 relationships and 5 inheritance links equal
    // its 65 references, and 852 attributes plus its 50 joins equal its 902 columns.
    EXPECT_EQ(counts,
              "entities 120, data items 852, attributes 852, relationships 60, inheritances 2, links 5, domains 25, "
              "rules 10, sub-models 4, symbols 311");
    // Reopen takes physical documents only, so the same round trip is spelled out here.
    desk.document.model.path = "SAVED.CDM";
    ASSERT_TRUE(CdmSaveFile(desk.document));
    CdmDiagram again;
    ASSERT_TRUE(CdmLoadFile(again.document, "SAVED.CDM"));
    EXPECT_EQ(ConceptualCounts(again.document.model), counts);
}

}  // namespace
}  // namespace qv
