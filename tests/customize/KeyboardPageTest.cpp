// The customization sheet's Keyboard page, worked by mouse and keys through the input queue: a
// command's keys are listed, a shortcut pressed in the key edit names the command already holding it
// and cannot be assigned then, a free one is assigned and works in the frame's table at once, and a
// key is removed. Pictures for looking, in each look: build/customize-keyboard-page-<look>.png, a
// pressed shortcut that another command holds.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/ComboBox.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/MouseGestures.h"
#include "ui/customize/KeyboardManager.h"
#include "ui/toolbars/KeyHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

class KeyboardPageTest : public SheetFixture<::testing::TestWithParam<DockingLook>> {
protected:
    KeyboardPageTest() : SheetFixture(48'000'000) {}
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        SheetFixture::SetUp();
        new CQXVPKeyboardManager;
    }
    void TearDown() override {
        SheetFixture::TearDown();
        delete g_pKeyboardManager;
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    HWND Control(int nID) const { return platform::afx::ScriptedUser::FindControl(SheetWindow(), nID); }
    std::wstring TextOf(int nID) const {
        wchar_t text[128] = {};
        ::GetWindowTextW(Control(nID), text, 128);
        return text;
    }
    // A click in the key edit, then the shortcut.
    void PressShortcut(std::initializer_list<BYTE> modifiers, BYTE vk) {
        platform::kernel::Clock::Advance(1000);
        ASSERT_TRUE(m_user.Click(Control(16644)));
        m_user.WaitForIdle();
        m_user.PressKeys(modifiers, vk);
        m_user.WaitForIdle();
    }
};

TEST_P(KeyboardPageTest, AKeyHeldByACommandIsNamedAndAFreeOneIsAssignedAndRemoved) {
    const HWND hSheet = OpenSheetOn(L"Keyboard");
    ASSERT_NE(hSheet, nullptr);

    CListBox* pCommands = ListOf(16641);
    CListBox* pKeys = ListOf(16643);
    ASSERT_NE(pCommands, nullptr);
    ASSERT_NE(pKeys, nullptr);
    ASSERT_GT(pCommands->GetCount(), 1);
    EXPECT_EQ(Texts(*pCommands)[0], L"New");
    EXPECT_EQ(Texts(*pKeys), std::vector<std::wstring>{L"Ctrl+N"});
    EXPECT_EQ(TextOf(16642), L"Default");

    // Ctrl+N is New's: the page names it and Assign stays disabled.
    ClickItem(*pCommands, 1);
    EXPECT_EQ(Texts(*pKeys), std::vector<std::wstring>{});
    PressShortcut({VK_CONTROL}, 'N');
    EXPECT_EQ(TextOf(16644), L"Ctrl+N");
    EXPECT_EQ(TextOf(16527), L"New");
    EXPECT_TRUE(::IsWindowVisible(Control(16528)));
    EXPECT_FALSE(::IsWindowEnabled(Control(16645)));
    const CRect area = WindowRectOf(*CWnd::FromHandle(hSheet));
    std::string error;
    EXPECT_TRUE(platform::display::SaveScreenPng(
        (BuildDir() / (std::string("customize-keyboard-page-") + GetParam().name + ".png")).string(), &error,
        &area))
        << error;

    // Ctrl+Shift+O is free: assigned to the selected command, in the frame's table at once.
    PressShortcut({VK_CONTROL, VK_SHIFT}, 'O');
    EXPECT_EQ(TextOf(16644), L"Ctrl+Shift+O");
    EXPECT_EQ(TextOf(16527), L"[Unassigned]");
    ASSERT_TRUE(::IsWindowEnabled(Control(16645)));
    ASSERT_TRUE(m_user.Click(Control(16645)));
    m_user.WaitForIdle();
    EXPECT_EQ(Texts(*pKeys), std::vector<std::wstring>{L"Ctrl+Shift+O"});
    EXPECT_EQ(TextOf(16644), L"");
    CString strKey;
    EXPECT_TRUE(CQXVPKeyHelper::FindDefaultAccelerator(ID_CT_OPEN, strKey, m_pFrame, TRUE));
    EXPECT_EQ(strKey, L"Ctrl+Shift+O");

    // Removed again.
    ClickItem(*pKeys, 0);
    ASSERT_TRUE(::IsWindowEnabled(Control(16646)));
    ASSERT_TRUE(m_user.Click(Control(16646)));
    m_user.WaitForIdle();
    EXPECT_EQ(Texts(*pKeys), std::vector<std::wstring>{});
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(ID_CT_OPEN, strKey, m_pFrame, TRUE));
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardPageTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
