// The creation and trigger scripts of the benchmarks' model and of the shipped sample, pinned by their size and a hash
// of their bytes: work on the speed of the generator must leave every byte of them as it was.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "engine/core/files.h"
#include "engine/pdm/file.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// FNV-1a, 64 bits, with the size in front: "8618034 0123456789abcdef".
std::string Fingerprint(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    std::string print(40, '\0');
    print.resize(std::snprintf(print.data(), print.size(), "%zu %016" PRIx64, bytes.size(), hash));
    return print;
}

class UnchangedScripts : public HostTest {
protected:
    std::string Creation() {
        options().scriptName = "create.sql";
        return Files(SqlGenerateDatabase(model(), prompter));
    }

    std::string Triggers() {
        options().triggers.scriptName = "cretrg.sql";
        return Files(TrgGenerateTriggers(model(), prompter));
    }

    void Target(std::string_view definitionFile) {
        PdmSetDbmsDefinition(model(), ShippedDefinition(definitionFile));
        options() = SqlInitGenOptions(model().definition);
    }

    PdmModel& model() { return desk.document.Root(); }
    SqlGenOptions& options() { return model().genOptions; }

    PdmDesk desk;
    ScriptedScxPrompter prompter;

private:
    std::string Files(const std::optional<SqlScriptFiles>& files) {
        if (!files) return "<failed> " + LogText();
        std::string prints;
        for (const std::string& path : *files) prints += Fingerprint(FileText(path)) + "\n";
        return prints;
    }
};

TEST_F(UnchangedScripts, OfTheBenchmarksModel) {
    PdmNamed(model(), "LARGE");
    PdmFillLargeModel(model(), 500);
    const struct {
        std::string_view definition, creation, triggers;
    } cases[] = {
        {"SQLITE.DEF", "967592 a90d3e408f3a7348\n", "476548 d23b9f2137cbbb89\n"},
        {"POSTGRES.DEF", "978437 d4306dd5b0d6e21c\n", "734102 9c7081283d1bdef5\n"},
    };
    for (const auto& [definition, creation, triggers] : cases) {
        Target(definition);
        EXPECT_EQ(Creation(), creation) << definition;
        EXPECT_EQ(Triggers(), triggers) << definition;
    }
}

TEST_F(UnchangedScripts, OfTheSample) {
    InstallDefinitions(host);
    ASSERT_TRUE(FilSaveFile("BOOKSHOP.PDM", ReadCheckoutFile("data/samples/BOOKSHOP.PDM").value()));
    ASSERT_TRUE(PdmLoadFile(desk.document, "BOOKSHOP.PDM"));
    options().scriptName = "create.sql";
    EXPECT_EQ(Creation(), "13801 f200a1bd6eb588d9\n");
    Target("POSTGRES.DEF");
    EXPECT_EQ(Creation(), "14199 5f5fff8f27ffdfbf\n");
    EXPECT_EQ(Triggers(), "30305 5b2c747b3429a4bb\n");
}

}  // namespace
}  // namespace qv
