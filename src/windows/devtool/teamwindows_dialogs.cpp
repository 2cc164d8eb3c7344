#include "windows/devtool/teamwindows_dialogs.h"

#include "engine/core/refusal.h"
#include "engine/devtool/attributes.h"
#include "windows/dbaccess/commands.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/pdm/editor.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr std::size_t kMaxNameLength = 32;

// The owner and working-database combos of both dialogs, filled once as the dialog opens. OK stays disabled when
// either could not be filled.
class RepositoryDialog : public Dialog {
protected:
    RepositoryDialog(int templateId, int helpContext, TwSession& session)
        : Dialog(templateId, helpContext), session_(session) {
        Bind(IDC_TW_OWNER, session_.owner, kMaxNameLength);
        Bind(IDC_TW_DATABASE, session_.workingDatabase, kMaxNameLength);
        EnableWhen({IDOK}, [this] { return filled_; });
    }

    void OnInit() override { filled_ = FillOwners() && FillDatabases(); }

    bool OnOk() override {
        if (!TwIsOwnerAcceptable(session_, session_.owner)) {
            Item(IDC_TW_OWNER).Refuse(text::kInvalidName);
            return false;
        }
        const WaitCursor wait;
        return RunLink();
    }

    virtual bool RunLink() = 0;

    TwSession& session_;
    bool filled_ = false;

private:
    bool FillOwners() {
        std::vector<std::string> owners;
        if (!TwListOwners(session_, owners)) return false;
        for (const std::string& owner : owners) LbxComboAddString(Window(), IDC_TW_OWNER, owner);
        session_.owner = XlkChooseOwner(owners, session_.connection.server.reportedUser,
                                        XlkIniReadString(kTwIniSection, "RepositoryOwner"));
        return true;
    }

    bool FillDatabases() {
        std::vector<std::string> databases;
        if (!TwListDatabases(session_, databases)) return false;
        for (const std::string& database : databases) LbxComboAddString(Window(), IDC_TW_DATABASE, database);
        const std::string remembered = XlkIniReadString(kTwIniSection, "WorkingDatabase");
        const bool listed = std::ranges::find(databases, remembered) != databases.end();
        session_.workingDatabase = listed || databases.empty() ? remembered : databases.front();
        return true;
    }
};

class GenerationDialog : public RepositoryDialog {
public:
    explicit GenerationDialog(TwSession& session) : RepositoryDialog(IDD_TW_GENERATION, IDH_TW_GENERATION, session) {}

private:
    bool RunLink() override { return TwRunGeneration(session_); }
};

class ReverseDialog : public RepositoryDialog {
public:
    explicit ReverseDialog(TwSession& session) : RepositoryDialog(IDD_TW_REVERSE, IDH_TW_REVERSE, session) {
        Bind(IDC_TW_IMPORT_VALUES, session_.imports.values);
        Bind(IDC_TW_IMPORT_USER, session_.imports.userAttributes);
        Bind(IDC_TW_IMPORT_LISTS, session_.imports.listsOfValues);
    }

private:
    void OnInit() override {
        RepositoryDialog::OnInit();
        if (filled_) session_.imports = TwReadImportOptions();
    }

    bool RunLink() override { return TwRunReverse(session_); }
};

// The session of one command, once the window is connected.
template <typename Run>
bool WithSession(PdmEditorState& editor, Run run) {
    OdbConnection* connection = OdbConnectModel(editor.Window(), editor, OdbAsk::IfNotConnected);
    if (!connection) return false;
    TwSession session(editor.Root(), *connection);
    TwBeginSession(session);
    return run(session);
}

}  // namespace

bool TwRunGenerationDialog(HWND owner, TwSession& session) {
    return GenerationDialog(session).Run(owner);
}

bool TwRunReverseDialog(HWND owner, TwSession& session) {
    return ReverseDialog(session).Run(owner);
}

bool TwGenerateInProcess(PdmEditorState& editor) {
    return WithSession(editor, [&](TwSession& session) {
        TwRunGenerationDialog(editor.Window(), session);
        return true;
    });
}

bool TwReverseInProcess(PdmEditorState& editor) {
    return WithSession(editor, [&](TwSession& session) { return TwRunReverseDialog(editor.Window(), session); });
}

}  // namespace qv
