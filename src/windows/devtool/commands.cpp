// The Interface menu's links to the development tools: the Kestrelforge catalog and the TeamWindows repository in
// the program itself (unless the settings send them through the interface program too), every other link through
// the interface program, which gets a copy of the model and is waited for.
#include "windows/devtool/commands.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/devtool/texts.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/file.h"
#include "windows/devtool/catalog_dialogs.h"
#include "windows/devtool/teamwindows_dialogs.h"
#include "windows/modelkit/model_texts.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/launch.h"

namespace qv {
namespace {

constexpr std::string_view kKfAttributeFile = "kestrelf.exa";
constexpr std::string_view kTwAttributeFile = "teamwin.exa";

// Read once for the program's run.
bool KfUsesOdbc() {
    static const bool uses = IniReadAppBool("KFUseODBC", true);
    return uses;
}

bool TwUsesOdbc() {
    static const bool uses = IniReadAppBool("SWUseODBC", true);
    return uses;
}

// The temporary copy of the model, deleted however the run ends.
struct TemporaryFile {
    explicit TemporaryFile(std::optional<std::string> made) : path(std::move(made)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (path) FilDeleteFile(*path);
    }
    const std::optional<std::string> path;
};

// The interface program writes the values into an attribute file, which names the objects by their keys in the
// copy it read. Nothing is imported when the program did not run.
bool ReverseThroughProgram(PdmEditorState& editor, ExaAttributeSet& set, std::string_view module) {
    const TemporaryFile returned{FilMakeTempFileName("exa")};
    if (!returned.path || !XlkRunInterfaceProgram(editor, module, *returned.path)) return false;
    if (ExaImportFile(set, *returned.path, ExaClash::Replace, ExaWithValues::Yes)) ExaSetModelModified(set);
    return true;
}

// The link's attribute definitions first, so that what comes back has attributes to go to; then the values of the
// columns go up to their domains.
template <auto inProcess>
bool ReverseCommand(PdmEditorState& editor, std::string_view attributeFile, bool usesOdbc, std::string_view module) {
    ExaAttributeSet* set = editor.Root().attributes.get();
    if (!set) return false;
    std::ignore = ExaLoadKfAttributeFile(*set, attributeFile);
    const bool result = usesOdbc ? inProcess(editor) : ReverseThroughProgram(editor, *set, module);
    if (result) ExaDomainValuesFromColumns(editor.Root());
    return result;
}

bool TwGenerateCommand(PdmEditorState& editor) {
    return TwUsesOdbc() ? TwGenerateInProcess(editor) : XlkRunInterfaceProgram(editor, "SWG");
}

bool TwReverseCommand(PdmEditorState& editor) {
    return ReverseCommand<TwReverseInProcess>(editor, kTwAttributeFile, TwUsesOdbc(), "SWR");
}

template <const char* kModule>
void RunLink(PdmEditorState& editor) {
    XlkRunInterfaceProgram(editor, kModule);
}

constexpr char kNsAccess[] = "NSA";
constexpr char kNsDesign[] = "NSD";
constexpr char kProgress[] = "PRG";
constexpr char kUniface[] = "UNF";
constexpr char kAxiant[] = "AXN";
constexpr char kPowerHouse[] = "PHS";

void Generate(PdmEditorState& editor) {
    KfGenerateCommand(editor);
}

void Reverse(PdmEditorState& editor) {
    KfReverseCommand(editor);
}

void TwGenerate(PdmEditorState& editor) {
    TwGenerateCommand(editor);
}

void TwReverse(PdmEditorState& editor) {
    TwReverseCommand(editor);
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_GENERATE_KESTRELFORGE, PdmAfterUndoCleared<Generate>},
    {IDM_GENERATE_TEAMWINDOWS, PdmAfterUndoCleared<TwGenerate>},
    {IDM_GENERATE_NS_ACCESS, PdmAfterUndoCleared<RunLink<kNsAccess>>},
    {IDM_GENERATE_NS_DESIGN, PdmAfterUndoCleared<RunLink<kNsDesign>>},
    {IDM_GENERATE_PROGRESS, PdmAfterUndoCleared<RunLink<kProgress>>},
    {IDM_GENERATE_UNIFACE, PdmAfterUndoCleared<RunLink<kUniface>>},
    {IDM_GENERATE_AXIANT, PdmAfterUndoCleared<RunLink<kAxiant>>},
    {IDM_GENERATE_POWERHOUSE, PdmAfterUndoCleared<RunLink<kPowerHouse>>},
    {IDM_REVERSE_KESTRELFORGE, PdmAfterUndoCleared<Reverse>},
    {IDM_REVERSE_TEAMWINDOWS, PdmAfterUndoCleared<TwReverse>},
};

}  // namespace

bool KfGenerateCommand(PdmEditorState& editor) {
    return KfUsesOdbc() ? KfCatGenerateCommand(editor) : XlkRunInterfaceProgram(editor, "KFG");
}

bool KfReverseCommand(PdmEditorState& editor) {
    return ReverseCommand<KfCatReverseCommand>(editor, kKfAttributeFile, KfUsesOdbc(), "KFR");
}

std::string XlkCommandLine(std::string_view module, std::string_view modelCopy, std::string_view modelName,
                           int32_t frame, std::optional<std::string_view> extraFile) {
    std::string line = StrCat("-m ", module, " -f ", DdeQuotePath(modelCopy), " -n ", DdeQuotePath(modelName), " -w ",
                              StrFromLong(frame));
    if (extraFile) line += StrCat(" -c ", DdeQuotePath(*extraFile));
    return line;
}

bool XlkRunInterfaceProgram(PdmEditorState& editor, std::string_view module,
                            std::optional<std::string_view> extraFile) {
    const WaitCursor wait;
    const std::string home = XlkIniReadString(text::kXlkIniSection.wording, "Home");
    if (home.empty()) {
        VarSet("INIFILE", text::kXlkIniFile.wording);
        VarSet("SECTION", text::kXlkIniSection.wording);
        MsgError(text::kDicNoHome);
        return false;
    }
    // The program reads a copy, so that the model keeps its file, its state and its place among the recent files.
    const TemporaryFile copy{FilMakeTempFileName("pdm")};
    if (!copy.path) return false;
    PdmDocument& document = editor.Main().Document();
    GedUndoClearAll(document);
    if (!MdlSaveCopy(kPdmFileKind, *copy.path, [&](FilStream& stream) { return PdmWriteModel(stream, document); })) {
        return false;
    }
    const PdmModel& root = editor.Root();
    const std::string modelName = root.path.empty() ? FilReplaceExtension(root.Code(), "MPD") : root.path;
    const auto frame = static_cast<int32_t>(reinterpret_cast<uintptr_t>(FrmGetFrameWindow()));
    const DdeProgram program{.windowClass = std::string(text::kXlkWindowClass.wording),
                             .command = DdeQuotePath(FilJoinPath(home, text::kXlkProgramFile.wording)),
                             .arguments = XlkCommandLine(module, *copy.path, modelName, frame, extraFile)};
    return DdeRunProgramModal(editor.Window(), program);
}

bool XlkAddCommands() {
    PdmAddCommands(kCommands);
    return true;
}

}  // namespace qv
