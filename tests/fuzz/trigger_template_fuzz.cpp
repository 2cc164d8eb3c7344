// Evaluates and echoes any bytes as a trigger template, for a table that is its own parent.
#include <cstdlib>

#include "engine/sqlgen/triggers/template_language.h"
#include "support/memory_host.h"
#include "support/pdm_builder.h"

namespace {

// Each nested loop rightly multiplies the output, which would pass for a hang.
bool HasManyLoops(std::string_view text) {
    constexpr int kMaxLoops = 4;
    int loops = 0;
    for (const std::string_view line : qv::TxtLines(text)) {
        if (qv::StrFindNoCase(line, ".FOREACH_COLUMN") != std::string_view::npos) ++loops;
    }
    return loops > kMaxLoops;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view text = StrFromBytes({data, size});
    if (HasManyLoops(text)) return 0;
    TestHost host;
    PdmBuilder db;
    PdmModel& model = db.Model();
    const PdmTable& table = db.Table("NODE").Key("ID").Column("UP");
    db.Reference("NODE", "NODE", {"UP"});
    PdmNamed(PdmCreateRule(model), "R").serverExpression = "a like '%b%'";
    TrgTemplateLibrary& library = model.definition.triggerLibrary;
    TrgEnsureItems(library);
    TrgFindTemplateItem(library, "UseErrorMsgText")->definitionText = "raise %ERRNO% '%ERRMSG%'";
    TrgFindTemplateItem(library, "InsertProc")->definitionText = ".JOIN('%PK% = %FK%')\n .InsertProc";

    SqlScript out{SqlTargetOf(model)};
    TrgEchoText(out, text);
    TrgEvaluateText(out, {.model = &model, .table = &table, .isUserSql = size % 2 == 0}, text);
    if (out.indent != 0) std::abort();
    return 0;
}
