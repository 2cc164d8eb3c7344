#include "windows/diagram/external_editor.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/launch.h"

namespace qv {

namespace text {
inline constexpr Text kChooseTextEditor{22108, "Choose a Text Editor"};
inline constexpr Text kCannotLoadText{22156, "File format error. Can't load the text."};
}  // namespace text

namespace {

constexpr std::string_view kFirstLine = "$KRV$EDIT_TEXT$TEMP_FILE$";
constexpr std::string_view kUseEditorKey = "UseTextEditor";
constexpr std::size_t kMaxEditorName = 30;

constexpr std::pair<std::string_view, std::string TseEditors::*> kKeys[] = {
    {"TextEditorName", &TseEditors::textEditorName},
    {"TextEditorExe", &TseEditors::textEditorCommand},
    {"FileEditorName", &TseEditors::fileEditorName},
    {"FileEditorExe", &TseEditors::fileEditorCommand},
};

class EditorSettingsDialog : public Dialog {
public:
    EditorSettingsDialog() : Dialog(IDD_EDITOR_SETTINGS) {
        BindRadio(draft_.useTextEditor, {{IDC_EDITOR_INTERNAL, false}, {IDC_EDITOR_EXTERNAL, true}});
        Bind(IDC_EDITOR_TEXT_NAME, draft_.textEditorName, kMaxEditorName);
        Bind(IDC_EDITOR_TEXT_COMMAND, draft_.textEditorCommand, kMaxPathLength);
        Bind(IDC_EDITOR_FILE_NAME, draft_.fileEditorName, kMaxEditorName);
        Bind(IDC_EDITOR_FILE_COMMAND, draft_.fileEditorCommand, kMaxPathLength);
        EnableWhen({IDC_EDITOR_TEXT_NAME, IDC_EDITOR_TEXT_COMMAND, IDC_EDITOR_TEXT_BROWSE},
                   [this] { return draft_.useTextEditor; });
        OnClick(IDC_EDITOR_TEXT_BROWSE, [this] { Browse(draft_.textEditorCommand); });
        OnClick(IDC_EDITOR_FILE_BROWSE, [this] { Browse(draft_.fileEditorCommand); });
        OnClick(IDC_EDITOR_DEFAULT, [this] { draft_ = {}; });
        OnAccept([this] { return Apply(); });
    }

private:
    void OnInit() override { Item(draft_.useTextEditor ? IDC_EDITOR_EXTERNAL : IDC_EDITOR_INTERNAL).Focus(); }

    void Browse(std::string& command) {
        const auto path = FilChooseFile(Window(), text::kChooseTextEditor, "*.exe|*.exe|", StrUnquote(command));
        if (path) command = path->find(' ') == std::string::npos ? *path : DdeQuotePath(*path);
    }

    Verdict Apply() const {
        if (draft_.useTextEditor && TxtIsBlank(draft_.textEditorCommand)) {
            return Refusal{text::kValueMustBeEntered, &draft_.textEditorCommand};
        }
        if (TxtIsBlank(draft_.fileEditorCommand)) return Refusal{text::kValueMustBeEntered, &draft_.fileEditorCommand};
        IniWriteAppBool(kUseEditorKey, draft_.useTextEditor);
        for (const auto& [key, member] : kKeys) IniWriteAppString(key, draft_.*member);
        return std::nullopt;
    }

    TseEditors draft_ = TseLoadEditorSettings();
};

// Stays until the editor has ended; it ends with OK if there was one.
class EditorRunningDialog : public Dialog {
public:
    explicit EditorRunningDialog(DdeProgram editor) : Dialog(IDD_EDITOR_RUNNING), editor_(std::move(editor)) {}

private:
    static constexpr UINT kRunEditor = WM_APP;

    void OnInit() override { PostMessageA(Window(), kRunEditor, 0, 0); }
    bool OnOk() override { return false; }
    bool OnCancel() override { return false; }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM, LPARAM) override {
        if (message != kRunEditor) return std::nullopt;
        ShowWindow(Window(), SW_SHOW);
        End(DdeRunProgramModal(Window(), editor_) ? IDOK : IDCANCEL);
        return TRUE;
    }

    DdeProgram editor_;
};

std::optional<std::string> ReadBack(std::string_view path) {
    const std::optional<std::string> file = FilLoadFile(path);
    if (!file) return std::nullopt;
    std::string_view rest = *file;
    if (!TxtIterNextLine(rest).value_or("").starts_with(kFirstLine)) {
        MsgError(text::kCannotLoadText);
        return std::nullopt;
    }
    std::string edited;
    bool first = true;
    for (const std::string_view line : TxtLines(rest))
        edited.append(std::exchange(first, false) ? "" : kLineBreak).append(line);
    return TxtIsBlank(edited) ? "" : edited;
}

}  // namespace

TseEditors TseLoadEditorSettings() {
    TseEditors editors{.useTextEditor = IniReadAppBool(kUseEditorKey, false)};
    for (const auto& [key, member] : kKeys) {
        if (std::string value = IniReadAppString(key); !value.empty()) editors.*member = std::move(value);
    }
    return editors;
}

bool TseEditorSettings(HWND owner) {
    return EditorSettingsDialog().Run(owner);
}

std::optional<std::string> TseEditInExternalEditor(HWND owner, std::string_view text) {
    // The system's file stays meanwhile, so that nobody else is given the name.
    const std::optional<std::string> reserved = FilMakeTempFileName("KRV");
    if (!reserved) return std::nullopt;
    const std::string path = FilReplaceExtension(*reserved, "txt");
    const ScopeExit tidy([&] {
        FilDeleteFile(*reserved);
        if (FilExists(path)) FilDeleteFile(path);
    });
    if (!FilSaveFile(path, StrCat(kFirstLine, kLineBreak, text, text.empty() ? "" : kLineBreak))) return std::nullopt;
    EditorRunningDialog running({"", TseLoadEditorSettings().textEditorCommand, DdeQuotePath(path)});
    return running.Run(owner) ? ReadBack(path) : std::nullopt;
}

bool TseOpenInFileEditor(HWND owner, std::string_view path) {
    const DdeProgram editor{"", TseLoadEditorSettings().fileEditorCommand, DdeQuotePath(path)};
    return static_cast<bool>(DdeStartOrActivateProgram(owner, editor));
}

}  // namespace qv
