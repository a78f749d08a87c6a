// The keyboard manager's side in the registry: the frame's keys saved and brought back at the next
// start through the workspace, a damaged value that changes nothing, and a table whose every key the
// user removed staying empty.
// The keys are pressed through the input queue, as a user presses them.

#include "ui/customize/KeyboardManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/WindowApi.h"
#include "tests/customize/ManagerFixture.h"
#include "ui/toolbars/KeyHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kSave = 34101;
constexpr UINT kOpen = 34102;

using customizetest::CCommandsHeardFrame;

class KeyboardManagerTest : public customizetest::ManagerFixture {
protected:
    void SetUp() override {
        m_pFrame = new CCommandsHeardFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Keys", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300)));
        m_app.m_pMainWnd = m_pFrame;
        ::SetFocus(m_pFrame->GetSafeHwnd());
        InstallResourceKeys();
        new CQXVPKeyboardManager;
        m_user.WaitForIdle();
    }
    void TearDown() override {
        m_workspace.reset();
        m_app.m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        m_user.WaitForIdle();
    }
    // What the frame is made with at every start: Ctrl+S saves, F3 opens.
    void InstallResourceKeys() {
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', kSave}, {FVIRTKEY, VK_F3, kOpen}};
        if (m_pFrame->m_hAccelTable != nullptr)
            DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
        m_pFrame->m_hAccelTable = CreateAcceleratorTableW(keys, 2);
    }
    // The commands Ctrl+S and F3, pressed through the input queue, send.
    std::vector<UINT> CommandsOfTheKeys() {
        m_pFrame->m_commands.clear();
        m_user.PressKeys({VK_CONTROL}, 'S');
        m_user.PressKeys({}, VK_F3);
        m_user.WaitForIdle();
        return m_pFrame->m_commands;
    }
    // A restart: the frame comes back with its resource keys, and the workspace loads the state.
    void Restart() {
        InstallResourceKeys();
        m_workspace->LoadState();
    }
    std::vector<ACCEL> Keys() const {
        std::vector<ACCEL> entries(
            static_cast<size_t>(CopyAcceleratorTableW(m_pFrame->m_hAccelTable, nullptr, 0)));
        CopyAcceleratorTableW(m_pFrame->m_hAccelTable, entries.data(), static_cast<int>(entries.size()));
        return entries;
    }

    platform::afx::ScriptedUser m_user;
    CCommandsHeardFrame* m_pFrame = nullptr;
};

TEST_F(KeyboardManagerTest, AssignedKeysComeBackAfterASaveAndARestart) {
    ASSERT_EQ(CommandsOfTheKeys(), (std::vector<UINT>{kSave, kOpen}));
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', kSave}, {FVIRTKEY, VK_F3, kOpen}, {FVIRTKEY, VK_F5, kOpen}};
    ASSERT_TRUE(g_pKeyboardManager->SetAcceleratorEntries(nullptr, keys, 3, m_pFrame));
    m_workspace->SaveState();

    Restart();
    EXPECT_EQ(CommandsOfTheKeys(), std::vector<UINT>{kOpen}) << "Ctrl+S runs nothing any more";
    CString str;
    EXPECT_TRUE(CQXVPKeyHelper::FindDefaultAccelerator(kSave, str, m_pFrame, TRUE));
    EXPECT_EQ(str, L"Ctrl+Shift+S");
    EXPECT_EQ(Keys().size(), 3u);
}

TEST_F(KeyboardManagerTest, AKeyRemovedStaysRemovedAfterASaveAndARestart) {
    ACCEL openOnly[] = {{FVIRTKEY, VK_F3, kOpen}};
    ASSERT_TRUE(g_pKeyboardManager->SetAcceleratorEntries(nullptr, openOnly, 1, m_pFrame));
    m_workspace->SaveState();
    Restart();
    EXPECT_EQ(CommandsOfTheKeys(), std::vector<UINT>{kOpen});

    // Every key removed: the table stays empty, and the resource's keys do not come back.
    ASSERT_TRUE(g_pKeyboardManager->SetAcceleratorEntries(nullptr, nullptr, 0, m_pFrame));
    EXPECT_EQ(CommandsOfTheKeys(), std::vector<UINT>{});
    m_workspace->SaveState();
    Restart();
    EXPECT_EQ(CommandsOfTheKeys(), std::vector<UINT>{});
    CString str;
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(kSave, str, m_pFrame, TRUE));
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(kOpen, str, m_pFrame, TRUE));

    // And keys can be given to it again.
    ACCEL saveAgain[] = {{FVIRTKEY | FCONTROL, 'S', kSave}};
    ASSERT_TRUE(g_pKeyboardManager->SetAcceleratorEntries(nullptr, saveAgain, 1, m_pFrame));
    EXPECT_EQ(CommandsOfTheKeys(), std::vector<UINT>{kSave});
}

TEST_F(KeyboardManagerTest, ADamagedOrMissingValueLeavesTheKeysInUse) {
    Restart();
    EXPECT_EQ(CommandsOfTheKeys(), (std::vector<UINT>{kSave, kOpen})) << "nothing stored yet";
    m_workspace->SaveState();
    WriteStoredValue(L"QXVKeyboard-0", L"Accelerators", {FVIRTKEY, 0, 'Q', 0, 0x75, 0x85, 1});
    Restart();
    EXPECT_EQ(CommandsOfTheKeys(), (std::vector<UINT>{kSave, kOpen}));
}

} // namespace
