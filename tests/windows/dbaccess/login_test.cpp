/*
 * Drives the connection dialog to check what it does with a saved password and with the login of
 * an open session. OnDialog queues a script before the call that opens the dialog, and the script
 * runs while that call waits. The second test opens the dialog several times on two connections
 * and compares their session pointers.
 */
#include "engine/core/settings.h"
#include "support/test_database.h"
#include "windows/dbaccess/connection_dialogs.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Login = DialogTest;

TEST_F(Login, ASavedPasswordOfAnyLengthComesBackAndGoesAtOnceWhenNotWanted) {
    IniWriteAppBool("SavePassword", true);
    for (const std::size_t length : {1, 63, 64, 128}) {
        const std::string password(length, 'p');
        OdbStoreSavedPassword(password);
        EXPECT_EQ(OdbLoadSavedPassword(), password) << length;
        if (length > 1) {  // A byte may turn up by chance.
            EXPECT_EQ(IniReadAppString("Password").find(StrBytesToHex(StrAsBytes(password))), std::string::npos);
        }
    }
    OnDialog([](DialogDriver& dialog) {
        dialog.Click(IDC_CONNECT_SAVE_PASSWORD);
        // The click itself empties the setting, so the Cancel that follows does not bring the
        // password back.
        EXPECT_EQ(IniReadAppString("Password"), "");
        dialog.Click(IDCANCEL);
    });
    OdbConnection connection;
    EXPECT_FALSE(OdbConnectDialog(nullptr, connection));
    EXPECT_EQ(OdbLoadSavedPassword(), std::nullopt);
}

// The dialog offers the login last used by any model; a model keeps its session only when that is its own.
TEST_F(Login, ConnectingAgainComparesWithTheLoginOfTheSession) {
    const OdbLogin login = TestLogin(Dbms::SQLite);
    const auto connect = [&](OdbConnection& connection, std::string_view user) {
        OnDialog([&](DialogDriver& dialog) {
            for (const std::string& item : dialog.Items(IDC_CONNECT_SOURCE)) {
                // The " (" after the name keeps out a source whose name merely begins the same
                // way.
                if (item.starts_with(login.source.name + " (")) dialog.Choose(IDC_CONNECT_SOURCE, item);
            }
            // An empty user leaves the offered one in place, so the caller sees what the dialog
            // proposes.
            if (!user.empty()) dialog.SetText(IDC_CONNECT_USER, user);
            dialog.Click(IDOK);
        });
        EXPECT_TRUE(OdbConnectDialog(nullptr, connection));
    };
    OdbConnection first;
    OdbConnection second;
    connect(first, "tester");
    // Holding the pointer keeps this entry alive, so a later session cannot turn up at the same
    // address.
    const std::shared_ptr<OdbPoolEntry> session = first.session;
    connect(first, "");
    EXPECT_EQ(first.session, session) << "The same login";

    connect(second, "other");
    EXPECT_NE(second.session, session);
    EXPECT_EQ(first.login.user, "tester");
    connect(first, "");
    EXPECT_EQ(first.login.user, "other");
    EXPECT_EQ(first.session, second.session);

    OnDialog([](DialogDriver& dialog) {
        dialog.SetText(IDC_CONNECT_USER, "changed");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(OdbConnectDialog(nullptr, first));
    EXPECT_EQ(first.login.user, "other") << "The dialog edits a copy";
    EXPECT_EQ(first.session, second.session);
}

}  // namespace
}  // namespace qv
