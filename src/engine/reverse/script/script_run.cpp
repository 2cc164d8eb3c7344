#include "engine/reverse/script/script_run.h"

#include "engine/core/files.h"
#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/dbaccess/connection.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/take_in.h"
#include "engine/pdm/target.h"
#include "engine/reverse/new_model.h"
#include "engine/reverse/script/native_readers.h"
#include "engine/reverse/script/statements.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/sql/scan.h"
#include "engine/reverse/texts.h"

namespace qv {
namespace {

constexpr std::string_view kDefaultScriptName = "crebas";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

void Refuse(RevRun& run, int32_t line) {
    VarSet("LINENO", line);
    run.prompter.Log(ResLoadExpandedString(text::kRevScriptRefused));
    MsgError(text::kRevScriptRefused);
}

std::string_view ScriptExtension(const DbmDefinition& definition) {
    return definition.reverseExtension.empty() ? std::string_view(definition.scriptExtension)
                                               : std::string_view(definition.reverseExtension);
}

}  // namespace

// Each line of a script in UTF-8 that holds letters beyond the program's code page is said, and counts as a loss:
// the names and texts on it are not the script's.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void SayLettersBeyondCodePage(RevRun& run, std::string_view script) {
    if (IsAscii(script)) return;
    int32_t lineNumber = 0;
    for (const std::string_view line : TxtLines(script)) {
        ++lineNumber;
        if (IsAscii(line)) continue;
        const std::string letters = OdbLettersBeyondCodePage(line, SysCodePage().number);
        if (letters.empty()) continue;
        VarSet("LINENO", lineNumber);
        VarSet("LETTERS", letters);
        run.prompter.Log(ResLoadExpandedString(text::kRevLettersBeyondCodePage));
        ++run.leftOut;
    }
}

bool RevReadScriptText(RevRun& run, std::string_view script) {
    // An editor may begin the file with the mark of its encoding, which is no part of the first statement.
    if (script.starts_with(kUtf8ByteOrderMark)) script.remove_prefix(kUtf8ByteOrderMark.size());
    std::string converted = run.definition.convertText ? StrFromOem(script) : std::string(script);
    // A script of ASCII alone reads the same in UTF-8 and in the code page.
    if (run.definition.utf8Text && !IsAscii(converted)) {
        SayLettersBeyondCodePage(run, converted);
        converted = OdbFromUtf8(converted, SysCodePage().number).value_or(converted);
    }
    const bool native = RevIsNativeNotation(run.definition);
    const RevSplitRules rules{native ? RevNotation::Native : RevNotation::Sql, RevStartsStatement};
    // The statements are read in the dialect in which the script was cut.
    const DdlDialectScope dialect(native ? DbmAnyDialect() : DbmDialectOfScript(run.definition, converted));
    const RevScriptStatements scan = RevSplitScript(converted, run.definition, rules);
    if (scan.refusedLine != 0) {
        Refuse(run, scan.refusedLine);
        return false;
    }
    const int32_t lineCount = static_cast<int32_t>(TxtCountLines(converted));
    if (native ? !RevReadNativeScript(run, converted) : !RevReadStatements(run, scan.statements, lineCount)) {
        return false;
    }
    if (scan.noteLine != 0) {
        VarSet("LINENO", scan.noteLine);
        run.prompter.Log(ResLoadExpandedString(text::kRevHashNotes));
    }
    RevPromoteUniqueIndexes(run.model);
    PdmRecomputeIndexKeyFlags(run.model);
    return true;
}

bool RevReverseScriptFile(PdmDocument& target, std::string_view path, RevPrompter& prompter, MergePrompter& merge) {
    const std::optional<std::string> script = FilLoadFile(path);
    if (!script) return false;
    PdmModel& root = target.Root();
    VarSet("DBMSNAME", root.definition.dbmsName);
    VarSet("NAMESCRIPT", path);
    prompter.Log(ResLoadExpandedString(text::kRevReadingScript));
    prompter.Log("");
    std::unique_ptr<PdmModel> model = RevNewModelFor(root);
    RevRun run(model->definition, *model, prompter);
    if (!RevReadScriptText(run, *script)) return false;
    prompter.Log("");
    prompter.Log(ResLoadExpandedString(text::kRevGeneratingGraphics));
    if (!RevTakeNewModel(target, *model, merge)) return false;
    FilRememberDirectory(path, kRevPathKey);
    prompter.Log("");
    // Success is claimed only where nothing that the script defines was left out or passed over; the last line says
    // what was passed over.
    VarSet("COUNT", run.passedOver);
    VarSet("LEFT", run.leftOut);
    const bool whole = run.leftOut == 0 && run.definitionsPassedOver == 0;
    prompter.Log(ResLoadExpandedString(whole ? text::kRevSucceeded : text::kRevEndedWithLosses));
    if (whole && run.passedOver > 0) prompter.Log(ResLoadExpandedString(text::kRevPassedOverTotal));
    return true;
}

std::string RevDefaultScriptName(const DbmDefinition& definition) {
    const std::string_view extension = ScriptExtension(definition);
    return extension.empty() ? std::string(kDefaultScriptName) : StrCat(kDefaultScriptName, ".", extension);
}

std::string RevScriptFilter(const DbmDefinition& definition) {
    const std::string_view extension = ScriptExtension(definition);
    if (extension.empty()) return "**|*.*|";
    return StrCat("*.", extension, "|*.", extension, "|*.*|*.*|");
}

}  // namespace qv
