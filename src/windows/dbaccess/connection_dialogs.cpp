/*
 * Runs the login dialog for an ODBC connection and the small dialogs around it, and remembers the
 * last login in the program's settings. The dialog lists the data sources, picks one, and takes
 * user and password from that source's own settings or from the remembered login. OK then opens
 * the session, and the source and user are written back only when that succeeds. The password is
 * kept as hex digits of data protected by Windows, and the Save Password setting governs both
 * storing and loading it.
 */
#include "windows/dbaccess/connection_dialogs.h"

#include <odbcinst.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/source_dbms.h"
#include "engine/dbaccess/texts.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

constexpr std::size_t kMaxLoginLength = 128;
constexpr std::string_view kSavePasswordKey = "SavePassword";
constexpr std::string_view kDataSourceKey = "DataSourceDriver";
constexpr std::string_view kUserKey = "UserName";
constexpr std::string_view kPasswordKey = "Password";

bool OdbGetSavePassword() {
    // Where the setting was never written, passwords are saved.
    return IniReadAppBool(kSavePasswordKey, true);
}

// At once, whether or not the dialog ends with Connect; a password no longer wanted goes with it.
void OdbSetSavePassword(bool save) {
    IniWriteAppBool(kSavePasswordKey, save);
    if (!save) IniDeleteAppKey(kPasswordKey);
}

enum class Crypt { Protect, Unprotect };

// Returns nothing when Windows refuses, for instance on data protected by another user. The input
// is taken by value because DATA_BLOB needs a pointer to bytes that are not const. With
// UI_FORBIDDEN the call fails where it would otherwise have to prompt.
std::optional<Bytes> RunCrypt(Crypt direction, Bytes input) {
    DATA_BLOB in{static_cast<DWORD>(input.size()), input.data()};
    DATA_BLOB out{};
    const BOOL done =
        direction == Crypt::Protect
            ? CryptProtectData(&in, L"", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
            : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    if (!done) return std::nullopt;
    Bytes result(out.pbData, out.pbData + out.cbData);
    // Windows allocated the output, so it is copied first and then released with LocalFree.
    LocalFree(out.pbData);
    return result;
}

std::string DataSourceSetting(const OdbDataSource& source, const char* key) {
    // One byte more than the longest login text, 129 for 128 characters, leaves room for the
    // closing zero. A setting that is missing gives an empty string.
    std::array<char, kMaxLoginLength + 1> value{};
    SQLGetPrivateProfileString(source.name.c_str(), key, "", value.data(), value.size(), "odbc.ini");
    return value.data();
}

// The driver's own set-up dialog for the data source.
void OdbConfigureDataSource(HWND owner, const OdbDataSource& source) {
    // ODBC expects a list of zero-terminated pairs that ends with an extra zero. For a source
    // named Sales this gives DSN=Sales and a zero, and c_str supplies the second one.
    const std::string attributes = StrCat("DSN=", source.name) + '\0';
    SQLConfigDataSource(owner, ODBC_CONFIG_DSN, source.driver.c_str(), attributes.c_str());
}

class ConnectDialog : public Dialog {
public:
    ConnectDialog(OdbConnection& connection, std::string_view dbmsName)
        : Dialog(IDD_CONNECT, IDH_CONNECT), connection_(connection), dbmsName_(dbmsName) {
        Bind(IDC_CONNECT_USER, login_.user, kMaxLoginLength);
        Bind(IDC_CONNECT_PASSWORD, login_.password, kMaxLoginLength);
        BindCheck(IDC_CONNECT_SAVE_PASSWORD, OdbGetSavePassword, OdbSetSavePassword);
        EnableWhen({IDC_CONNECT_SETUP, IDOK}, [this] { return !SourceText().empty(); });
        // At CBN_SELCHANGE the edit part of a combo box still holds the old text. Selecting the
        // entry again brings the text up to date before the login fields are read from it.
        OnNotify(IDC_CONNECT_SOURCE, CBN_SELCHANGE,
                 [this] { OdbSelectDataSourceEntry(LbxComboGetCurSel(Window(), IDC_CONNECT_SOURCE)); });
        OnNotify(IDC_CONNECT_SOURCE, CBN_EDITCHANGE, [this] { OdbFillLoginFields(); });
        OnClick(IDC_CONNECT_SETUP, [this] { SetUp(); });
        OnClick(IDC_CONNECT_ADD, [this] {
            OdbManageDataSources(Window());
            OdbFillDataSourceCombo(SourceText());
        });
    }

private:
    std::string SourceText() const { return Item(IDC_CONNECT_SOURCE).GetText(); }

    void OnInit() override {
        Item(IDC_CONNECT_SOURCE).LimitText(kMaxLoginLength);
        OdbFillDataSourceCombo({});
    }

    // At first, the source used last, or one of the model's DBMS where that one is not.
    void OdbFillDataSourceCombo(const std::string& wanted) {
        // Resetting also clears the edit part. The wanted text survives, since callers pass the
        // string that SourceText returned before the reset.
        Item(IDC_CONNECT_SOURCE).Send(CB_RESETCONTENT);
        const std::vector<OdbDataSource> sources = OdbListDataSources();
        for (const OdbDataSource& source : sources) {
            LbxComboAddString(Window(), IDC_CONNECT_SOURCE, OdbDataSourceText(source));
        }
        // Three tries follow in turn: the entry asked for, then, if none was asked for, a source
        // of the target DBMS, then the source used last. If all of them give a negative index,
        // std::max turns it into 0, the first entry.
        int index = LbxComboSelectExact(Window(), IDC_CONNECT_SOURCE, wanted);
        if (index < 0 && wanted.empty()) index = OfTargetDbms(sources, IniReadAppString(kDataSourceKey));
        if (index < 0) index = LbxComboSelectExact(Window(), IDC_CONNECT_SOURCE, IniReadAppString(kDataSourceKey));
        OdbSelectDataSourceEntry(std::max(index, 0));
    }

    bool Serves(const OdbDataSource& source) const {
        // Either the driver or the name given to the data source may reveal the DBMS, so one match
        // is enough.
        return OdbSourceServesDbms(source.driver, dbmsName_) || OdbSourceServesDbms(source.name, dbmsName_);
    }

    // The index of the entry to offer in place of the last one; -1 to keep that.
    int OfTargetDbms(const std::vector<OdbDataSource>& sources, std::string_view last) {
        const auto lastSource = OdbSplitDataSourceText(last);
        // A last entry that cannot be split into a source does not count as serving the DBMS, so
        // the search goes on.
        if (dbmsName_.empty() || (lastSource && Serves(*lastSource))) return -1;
        const auto found = std::ranges::find_if(sources, [&](const OdbDataSource& source) { return Serves(source); });
        if (found == sources.end()) return -1;
        return LbxComboSelectExact(Window(), IDC_CONNECT_SOURCE, OdbDataSourceText(*found));
    }

    void OdbSelectDataSourceEntry(int index) {
        LbxComboSetCurSel(Window(), IDC_CONNECT_SOURCE, index);
        OdbFillLoginFields();
    }

    void OdbFillLoginFields() {
        const std::optional<OdbDataSource> source = OdbSplitDataSourceText(SourceText());
        // While a name is being typed, the text may not yet form a source; user and password then
        // stay as they are.
        if (!source) return;
        login_.user = DataSourceSetting(*source, "UID");
        login_.password = DataSourceSetting(*source, "PWD");
        // The remembered login belongs to the source used last. Any other source keeps the UID and
        // PWD of its own settings.
        if (SourceText() != IniReadAppString(kDataSourceKey)) return;
        if (std::string user = IniReadAppString(kUserKey); !user.empty()) login_.user = std::move(user);
        // The source's own password remains when none was saved or the saved one cannot be
        // decrypted.
        login_.password = OdbLoadSavedPassword().value_or(login_.password);
    }

    // Fills login_.source from the combo's text, or marks the field as refused and leaves login_
    // alone. SetUp and OnOk rely on this before they use the source.
    bool ReadSource() {
        const std::optional<OdbDataSource> source = OdbSplitDataSourceText(SourceText());
        if (source) {
            login_.source = *source;
        } else {
            Item(IDC_CONNECT_SOURCE).Refuse(text::kOdbBadDataSource);
        }
        return source.has_value();
    }

    void SetUp() {
        if (!ReadSource()) return;
        OdbConfigureDataSource(Window(), login_.source);
        // The driver's dialog may have changed UID or PWD, so the list is built again and the same
        // entry selected, which reads them anew.
        OdbFillDataSourceCombo(SourceText());
    }

    bool Connect() {
        // An open session with an equal login is kept; a difference in source, user or password
        // leads to a new connection.
        if (OdbIsConnected(connection_) && connection_.login == login_) return true;
        const WaitCursor wait;
        SbrSetText(text::kOdbConnecting.wording);
        return OdbConnect(connection_, login_, Window());
    }

    bool OnOk() override {
        // The order matters: an empty field is refused first, and only a text that is there is
        // checked for its form.
        if (!Item(IDC_CONNECT_SOURCE).RequireText() || !ReadSource()) return false;
        VarSet("DATASOURCE", login_.source.name);
        VarSet("USER", login_.user);
        if (!Connect()) {
            SbrSetText(text::kOdbCannotConnect.wording);
            // A failure that left no error text is reported in the status bar only.
            if (!connection_.error.text.empty()) OdbShowErrorBox(OdbConnectFailureText(connection_));
            return false;
        }
        SbrSetText(text::kOdbConnected.wording);
        // Written after success only, so a failed attempt does not replace the login remembered
        // before.
        IniWriteAppString(kDataSourceKey, SourceText());
        IniWriteAppString(kUserKey, login_.user);
        OdbStoreSavedPassword(login_.password);
        return true;
    }

    OdbConnection& connection_;
    std::string dbmsName_;
    OdbLogin login_;
};

bool ShowFacts(HWND owner, int templateId, std::initializer_list<std::pair<int, std::string>> facts) {
    Dialog dialog(templateId);
    // Each lambda refers to a pair in the list, not to a copy. The list lives until the caller's
    // full expression ends, hence longer than the dialog.
    for (const auto& fact : facts) dialog.BindText(fact.first, [&fact] { return fact.second; });
    return dialog.Run(owner);
}

}  // namespace

bool OdbConnectDialog(HWND owner, OdbConnection& connection, std::string_view dbmsName) {
    return ConnectDialog(connection, dbmsName).Run(owner);
}

bool OdbConfirmDisconnect(HWND owner, const OdbConnection& connection) {
    const OdbLogin& login = connection.login;
    return ShowFacts(owner, IDD_DISCONNECT,
                     {{IDC_DISCONNECT_SOURCE, login.source.name}, {IDC_DISCONNECT_USER, login.user}});
}

void OdbShowInfoDialog(HWND owner, const OdbConnection& connection) {
    ShowFacts(owner, IDD_DATABASE_INFO,
              {{IDC_INFO_SOURCE, connection.login.source.name},
               {IDC_INFO_DRIVER, connection.login.source.driver},
               {IDC_INFO_DBMS, connection.server.dbmsName},
               {IDC_INFO_SERVER, connection.server.serverName},
               {IDC_INFO_DATABASE, connection.server.databaseName},
               {IDC_INFO_USER, connection.login.user}});
}

// Wine's driver manager has no administrator; unixODBC reads the data sources from the file that ODBCINI names.
void OdbManageDataSources(HWND owner) {
    if (SQLManageDataSources(owner)) return;
    const char* const file = std::getenv("ODBCINI");
    VarSet("@FILENAME", file && *file ? file : "odbc.ini");
    MsgInfo(text::kOdbNoAdministrator);
}

void OdbStoreSavedPassword(std::string_view password) {
    // An unwanted or empty password, like one that could not be protected, deletes the stored key.
    // Otherwise the password of an earlier login would remain beside the new user name.
    const bool wanted = OdbGetSavePassword() && !password.empty();
    if (const auto stored = wanted ? RunCrypt(Crypt::Protect, Bytes(password.begin(), password.end())) : std::nullopt) {
        IniWriteAppString(kPasswordKey, StrBytesToHex(*stored));
    } else {
        IniDeleteAppKey(kPasswordKey);
    }
}

std::optional<std::string> OdbLoadSavedPassword() {
    // Three cases end without a password: the setting is off, nothing is stored, or decryption
    // fails.
    const std::string digits = OdbGetSavePassword() ? IniReadAppString(kPasswordKey) : "";
    const auto password = digits.empty() ? std::nullopt : RunCrypt(Crypt::Unprotect, StrHexToBytes(digits));
    return password ? std::optional(std::string(password->begin(), password->end())) : std::nullopt;
}

}  // namespace qv
