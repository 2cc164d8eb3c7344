// A model whose scripts a test reads.
#pragma once

#include "engine/core/strings.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {

class ScriptTest : public HostTest {
protected:
    // Replaces all the generation options, since options is a reference into the model, so a test
    // makes its own choices after this call. The objects already in the model stay, which lets one
    // test try several definitions in turn.
    void Use(DbmDefinition definition) {
        PdmSetDbmsDefinition(model, std::move(definition));
        options = SqlInitGenOptions(model.definition);
        options.scriptName = "create.sql";
        options.alterScriptName = "alter.sql";
        options.archivePath = "OLD.APM";
    }

    std::string Creation() { return Read(SqlGenerateDatabase(model, prompter)); }
    std::string Alteration() { return Read(AltGenerateAlterScript(model, prompter)); }
    void Archive() { ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath)); }

    // All the files, without empty lines, and with the blanks of each line squeezed.
    std::string Read(const std::optional<SqlScriptFiles>& files) {
        // A refused generation comes back as text with the log, so a failed comparison shows the
        // reason.
        if (!files) return "<failed>\n" + LogText();
        std::string text;
        for (const std::string& path : *files) {
            const std::string contents = FileText(path);
            for (const std::string_view line : TxtLines(contents)) {
                if (!TxtIsBlank(line)) text += StrSqueezeBlanks(line) + "\n";
            }
        }
        return text;
    }

    // Declared first because the references below are bound into it, each through the one before.
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
    ScriptedScxPrompter prompter;
};

}  // namespace qv
