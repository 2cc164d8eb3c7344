#include "windows/devtool/catalog_dialogs.h"

#include "engine/core/refusal.h"
#include "engine/core/settings.h"
#include "engine/devtool/query_text.h"
#include "engine/devtool/texts.h"
#include "windows/dbaccess/commands.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/devtool/library_access.h"
#include "windows/devtool/library_dialogs.h"
#include "windows/modelkit/model_window.h"
#include "windows/pdm/editor.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

constexpr std::size_t kMaxOwnerLength = 129;

// The owner combo of both dialogs: the owners of the catalog tables, and the one that the user had last time.
class CatalogDialog : public Dialog {
protected:
    CatalogDialog(int templateId, int helpContext, KfCatSession& session)
        : Dialog(templateId, helpContext), session_(session) {
        Bind(IDC_KF_OWNER, session_.owner, kMaxOwnerLength);
        EnableWhen({IDC_KF_OWNER}, [this] { return filled_ && session_.ownerQualified; });
    }

    // False when the owners could not be listed, which has been reported.
    bool FillOwners() {
        std::vector<std::string> owners;
        filled_ = KfCatListOwners(session_, owners);
        for (const std::string& owner : owners) LbxComboAddString(Window(), IDC_KF_OWNER, owner);
        session_.owner = KfCatChooseOwner(session_, owners, XlkIniReadString(kKfIniSection, "CatalogOwner"));
        return filled_;
    }

    // The owner goes into every statement: where the data source cannot quote it, it must be a plain name.
    bool OwnerIsAcceptable() {
        if (KfCatIsOwnerAcceptable(session_, session_.owner)) return true;
        Item(IDC_KF_OWNER).Refuse(text::kInvalidName);
        return false;
    }

    KfCatSession& session_;
    bool filled_ = false;
};

class GenerationDialog : public CatalogDialog {
public:
    GenerationDialog(KfCatGeneration& generation, bool libraries)
        : CatalogDialog(IDD_KF_GENERATION, IDH_KF_GENERATION, generation.session),
          generation_(generation),
          libraries_(libraries) {
        KfCatExportOptions& exports = session_.exports;
        Bind(IDC_KF_TABLES, exports.tables);
        Bind(IDC_KF_COLUMNS, exports.columns);
        Bind(IDC_KF_FORMATS, exports.formats);
        Bind(IDC_KF_VALID_RULES, exports.validRules);
        Bind(IDC_KF_EDIT_STYLES, exports.editStyles);
        Bind(IDC_KF_CASE_SENSITIVE, session_.queryCaseSensitive);
        Bind(IDC_KF_LIBRARY, library_, kKfMaxLibraryPath);
        Bind(IDC_KF_APPLICATION, application_, kMaxOwnerLength);
        EnableWhen({IDC_KF_TABLES, IDC_KF_COLUMNS, IDC_KF_GENERATE}, [this] { return filled_; });
        // Only the edition fills the model's libraries; the standard program writes each column's own rows.
        EnableWhen({IDC_KF_FORMATS, IDC_KF_VALID_RULES, IDC_KF_EDIT_STYLES},
                   [this] { return filled_ && SysIsKfEdition(); });
        // The tool's libraries are reached only through its library-access interface.
        EnableWhen({IDC_KF_LIBRARY, IDC_KF_BROWSE_LIBRARY, IDC_KF_APPLICATION, IDC_KF_QUERIES},
                   [this] { return libraries_; });
        OnClick(IDC_KF_GENERATE, [this] { Generate(); });
        OnClick(IDC_KF_QUERIES, [this] { GenerateQueries(); });
        OnClick(IDC_KF_BROWSE_LIBRARY, [this] { Browse(); });
        OnChange(IDC_KF_LIBRARY, [this] { libraryChanged_ = true; });
        OnNotify(IDC_KF_LIBRARY, EN_KILLFOCUS, [this] {
            if (!libraryChanged_) return;
            libraryChanged_ = false;
            ListApplications();
        });
    }

private:
    void OnInit() override {
        FillOwners();
        session_.exports = KfReadExportOptions();
        session_.queryCaseSensitive = XlkIniReadBool(kKfIniSection, "QryCaseSens", false);
        library_ = XlkIniReadString(kKfIniSection, "KFLib");
        application_ = XlkIniReadString(kKfIniSection, "KFApp");
        if (!libraries_) return;
        SetCaption(UlkGetVersion() == kUlkVersion40 ? text::kKfGeneration40 : text::kKfGeneration30);
        if (!library_.empty()) ListApplications();
    }

    void Generate() {
        if (!OwnerIsAcceptable()) return;
        const WaitCursor wait;
        if (KfCatRunGeneration(generation_)) End(IDOK);
    }

    // The applications of the library, with the remembered one chosen when it is there.
    void ListApplications() {
        const std::vector<std::string> applications = UlkListEntries(library_, kUlkApplication);
        UlkFillControl(Window(), IDC_KF_APPLICATION, applications);
        if (!applications.empty() && std::ranges::find(applications, application_) == applications.end()) {
            application_ = applications.front();
        }
        Refresh();
    }

    void Browse() {
        const std::optional<std::string> chosen = KfChooseLibraryFile(Window(), library_);
        if (!chosen) return;
        library_ = *chosen;
        libraryChanged_ = false;
        ListApplications();
    }

    void GenerateQueries() {
        if (!Item(IDC_KF_LIBRARY).RequireText() || !Item(IDC_KF_APPLICATION).RequireText()) return;
        const WaitCursor wait;
        KfQueryRun run{.model = session_.model,
                       .prompter = generation_.prompter,
                       .library = library_,
                       .application = application_,
                       .caseSensitive = session_.queryCaseSensitive};
        if (!KfRunQueryGeneration(run)) return;
        std::ignore = XlkIniWriteString(kKfIniSection, "KFLib", library_);
        std::ignore = XlkIniWriteString(kKfIniSection, "KFApp", application_);
        std::ignore = XlkIniWriteBool(kKfIniSection, "QryCaseSens", session_.queryCaseSensitive);
        End(IDOK);
    }

    KfCatGeneration& generation_;
    const bool libraries_;
    std::string library_;
    std::string application_;
    bool libraryChanged_ = false;
};

class ReverseDialog : public CatalogDialog {
public:
    explicit ReverseDialog(KfCatSession& session) : CatalogDialog(IDD_KF_REVERSE, IDH_KF_REVERSE, session) {
        KfCatImportOptions& imports = session_.imports;
        Bind(IDC_KF_IMPORT_VALUES, imports.attributes);
        Bind(IDC_KF_IMPORT_FORMATS, imports.formats);
        Bind(IDC_KF_IMPORT_VALID_RULES, imports.validRules);
        Bind(IDC_KF_IMPORT_EDIT_STYLES, imports.editStyles);
    }

private:
    void OnInit() override {
        if (!FillOwners()) {
            PostMessage(Window(), WM_COMMAND, IDCANCEL, 0);
            return;
        }
        session_.imports = KfReadImportOptions();
    }

    bool OnOk() override {
        if (!OwnerIsAcceptable()) return false;
        const WaitCursor wait;
        return KfCatRunReverse(session_);
    }
};

// The edition's style dialogs run the catalog commands from within themselves: there the dialogs of the command
// belong to the modal dialog that is active, which they disable while they run and give back its place to when they
// end. Owned by the model window, they would enable the frame under the style dialog at their end.
HWND OwnerOf(PdmEditorState& editor) {
    const HWND active = GetActiveWindow();
    return active && IsWindowEnabled(active) ? active : editor.Window();
}

// The session of one command, once the window is connected.
template <typename Run>
bool WithSession(PdmEditorState& editor, Run run) {
    OdbConnection* connection = OdbConnectModel(OwnerOf(editor), editor, OdbAsk::IfNotConnected);
    if (!connection) return false;
    KfCatSession session(editor.Root(), *connection);
    {
        SbrSetText(text::kKfInitializing.wording);
        const WaitCursor wait;
        KfCatProbeDataSource(session);
        SbrSetText("");
    }
    run(session);
    return true;
}

}  // namespace

bool KfRunGenerationDialog(HWND owner, KfCatGeneration& generation, bool libraries) {
    return GenerationDialog(generation, libraries).Run(owner);
}

bool KfRunReverseDialog(HWND owner, KfCatSession& session) {
    return ReverseDialog(session).Run(owner);
}

bool KfCatGenerateCommand(PdmEditorState& editor) {
    return WithSession(editor, [&](KfCatSession& session) {
        const HWND owner = OwnerOf(editor);
        MergeDialogs prompter(owner);
        KfCatGeneration generation{session, prompter};
        const bool libraries = UlkLoadInterface();
        KfRunGenerationDialog(owner, generation, libraries);
    });
}

bool KfCatReverseCommand(PdmEditorState& editor) {
    bool imported = false;
    const bool shown =
        WithSession(editor, [&](KfCatSession& session) { imported = KfRunReverseDialog(OwnerOf(editor), session); });
    return shown && imported;
}

}  // namespace qv
