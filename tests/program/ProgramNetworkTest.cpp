// An IP-range search of 127.0.0.1 to 127.0.0.3 against the loopback Samba server that the test
// script starts: the files of its share come back as rows, the other addresses refuse at once.

#include "app/IPRangeView.h"
#include "app/LeftDocPanel.h"
#include "platform/net/SmbNetwork.h"
#include "tests/program/ProgramFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace programtest {
namespace {

class ProgramNetworkTest : public ProgramTest {
protected:
    void SetUp() override {
        const char* port = std::getenv("ORVANE_SMB_PORT");
        const char* share = std::getenv("ORVANE_SMB_SHARE_DIR");
        if (port == nullptr || share == nullptr)
            GTEST_SKIP()
                << "No Samba test server (ORVANE_SMB_PORT and ORVANE_SMB_SHARE_DIR are unset): run the "
                   "tests through scripts/test, which starts one with scripts/smb-server";
        m_share = share;
        platform::net::InstallSmbNetwork(platform::net::HelperPoolOptions{
            ORVANE_SMB_HELPER_PATH, {}, std::chrono::milliseconds(10000), 8, true});
        m_installed = true;
        ProgramTest::SetUp();
    }
    void TearDown() override {
        if (!m_installed)
            return;
        ProgramTest::TearDown();
        platform::net::UninstallSmbNetwork();
    }

    // The user types the address into an IP address control, field by field.
    void TypeAddress(UINT nId, const int (&fields)[4]) {
        CWnd* pControl = Frame().GetSearchArea().GetIpRangeView().GetDlgItem(nId);
        ASSERT_NE(pControl, nullptr) << "no address control " << nId;
        int field = 0;
        for (HWND edit = ::GetWindow(pControl->m_hWnd, GW_CHILD); edit != nullptr && field < 4;
             edit = ::GetWindow(edit, GW_HWNDNEXT), ++field) {
            TypeOver(edit, std::to_wstring(fields[field]).c_str());
        }
        ASSERT_EQ(field, 4);
    }

    std::filesystem::path m_share;
    bool m_installed = false;
};

TEST_F(ProgramNetworkTest, AnIpRangeOfLoopbackAddressesFindsTheFilesOfTheShare) {
    ClickTab(Frame().GetSearchArea(), L"IP Range");
    ASSERT_EQ(Frame().GetSearchArea().GetActiveTab(), 1);
    ASSERT_TRUE(m_user.Click(Frame().GetSearchArea().GetIpRangeView().m_hWnd, L"IP Range"));
    m_user.WaitForIdle();
    TypeAddress(CIPRangeView::kFromAddressId, {127, 0, 0, 1});
    TypeAddress(CIPRangeView::kToAddressId, {127, 0, 0, 3});
    StartAndWait();

    // Other tests of the run add folders of their own to the share: the test tree is compared.
    const std::wstring music = L"\\\\127.0.0.1\\share\\music\\";
    std::vector<std::string> rows;
    for (const std::string& path : RowPaths()) {
        EXPECT_EQ(path.rfind("\\\\127.0.0.1\\share\\", 0), 0u) << path << " is not on the one server";
        if (path.rfind(Narrow(music.c_str()), 0) == 0)
            rows.push_back(path);
    }
    std::vector<std::string> expected;
    for (const std::string& local : GeneratedTree::Find(m_share / "music", "*.mp3")) {
        std::string unc = Narrow(music.c_str()) +
                          std::filesystem::path(local).lexically_relative(m_share / "music").string();
        std::replace(unc.begin(), unc.end(), '/', '\\');
        expected.push_back(unc);
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace programtest
