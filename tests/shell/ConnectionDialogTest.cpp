// The share connection dialog driven by a scripted user against a network of the test's own,
// and a picture in build/shell-connection-dialog.png.

#include "platform/shell/ConnectionDialog.h"

#include "platform/base/WinError.h"
#include "platform/net/Net.h"
#include "platform/net/NetworkProvider.h"
#include "platform/user/InputDriver.h"
#include "tests/controls/ScriptedUser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using controlstest::ScriptedUser;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// A network that notes the connections asked of it and answers as the test says.
class RecordingNetwork : public platform::net::NetworkProvider {
public:
    DWORD Enumerate(const platform::net::NetResource*, std::vector<platform::net::NetResource>&) override {
        return ERROR_NO_NETWORK;
    }
    DWORD ListShares(const std::wstring&, std::vector<platform::net::ShareInfo>&) override {
        return ERROR_NO_NETWORK;
    }
    // Notes the request before answering, so a refused connection is recorded as well.
    DWORD AddConnection(const std::wstring& share, const std::wstring& user,
                        const std::wstring& password) override {
        asked.push_back({share, user, password});
        return answer;
    }

    struct Asked {
        std::wstring share, user, password;
        // Lets a test compare the whole list of requests with an expected one in a single check.
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    DWORD answer = NO_ERROR;
};

class ConnectionDialogTest : public testing::Test {
protected:
    // The provider is shared with the fixture, so a test can set the answer beforehand and read
    // the requests after the dialog has closed.
    void SetUp() override { platform::net::SetNetworkProvider(m_network); }
    void TearDown() override { platform::net::SetNetworkProvider(nullptr); }

    // Types the text into the dialog's item.
    static void Type(HWND dialog, int id, const wchar_t* text) {
        // The typed text goes to the window with the focus, so the item has to get it first.
        SetFocus(GetDlgItem(dialog, id));
        TypeText(text);
    }

    std::shared_ptr<RecordingNetwork> m_network = std::make_shared<RecordingNetwork>();
    ScriptedUser m_user;
};

TEST_F(ConnectionDialogTest, TheTypedShareUserAndPasswordAreConnected) {
    // The steps are queued before the dialog exists and run one after another while it is open.
    m_user.Then([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "no share yet";
        Type(dialog, platform::shell::kConnectionShareId, L"\\\\server\\my share\\");
    });
    m_user.Then([&](HWND dialog) {
        // Checked in a step of its own, after the share typed in the step before has reached the
        // dialog.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        Type(dialog, platform::shell::kConnectionUserId, L"someone");
    });
    m_user.Then([&](HWND dialog) { Type(dialog, platform::shell::kConnectionPasswordId, L"p@ss word"); });
    m_user.Then([&](HWND dialog) {
        ScriptedUser::SaveScreenshot(dialog, "shell-connection-dialog.png");
        TypeKey(VK_RETURN);
    });
    // Returns only once the dialog has closed, so the scripted steps happen inside this call.
    EXPECT_EQ(WNetConnectionDialog(m_user.Owner(), RESOURCETYPE_DISK), NO_ERROR);
    // The backslash typed at the end of the share is gone from the request, while the blanks in
    // the share and the password are kept.
    EXPECT_EQ(m_network->asked,
              (std::vector<RecordingNetwork::Asked>{{L"\\\\server\\my share", L"someone", L"p@ss word"}}));
    // Shows that the dialog did not close before the script had run to its end.
    EXPECT_TRUE(m_user.Finished());
}

TEST_F(ConnectionDialogTest, ARefusedConnectionIsTheDialogsAnswer) {
    m_network->answer = ERROR_ACCESS_DENIED;
    m_user.Then(
        [&](HWND dialog) { Type(dialog, platform::shell::kConnectionShareId, L"\\\\server\\share"); });
    m_user.Then([&](HWND) { TypeKey(VK_RETURN); });
    // The network's error comes back as it is, and the single request below shows that the dialog
    // did not try again.
    EXPECT_EQ(WNetConnectionDialog(m_user.Owner(), RESOURCETYPE_DISK),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(m_network->asked.size(), 1u);
}

TEST_F(ConnectionDialogTest, CancelConnectsNothing) {
    m_user.Then(
        [&](HWND dialog) { Type(dialog, platform::shell::kConnectionShareId, L"\\\\server\\share"); });
    m_user.Then([&](HWND) { TypeKey(VK_ESCAPE); });
    // Cancelling has a value of its own, apart from the network's error codes.
    EXPECT_EQ(WNetConnectionDialog(m_user.Owner(), RESOURCETYPE_DISK), static_cast<DWORD>(-1));
    EXPECT_TRUE(m_network->asked.empty());
    // No step is queued for this call: a type other than disk has to be refused without a dialog
    // waiting for a user.
    EXPECT_EQ(WNetConnectionDialog(m_user.Owner(), RESOURCETYPE_PRINT),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
