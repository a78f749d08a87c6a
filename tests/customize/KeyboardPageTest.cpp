// The customization sheet's Keyboard page, worked by mouse and keys through the input queue: a
// command's keys are listed, a shortcut pressed in the key edit names the command already holding it
// and cannot be assigned then, a free one is assigned and works in the frame's table at once, and a
// key is removed; Tab and Escape clear a key pressed there. Pictures for looking, in each look:
// build/customize-keyboard-page-<look>.png, a pressed shortcut that another command holds.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/ComboBox.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/customize/KeyboardManager.h"
#include "ui/toolbars/KeyHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

template <class Base> class KeyboardPageFixture : public SheetFixture<Base> {
protected:
    KeyboardPageFixture() : SheetFixture<Base>(48'000'000) {}
    void SetUp() override {
        SheetFixture<Base>::SetUp();
        new CQXVPKeyboardManager;
    }
    void TearDown() override {
        SheetFixture<Base>::TearDown();
        delete g_pKeyboardManager;
    }
    HWND Control(int nID) const { return platform::afx::ScriptedUser::FindControl(this->SheetWindow(), nID); }
    std::wstring TextOf(int nID) const {
        wchar_t text[128] = {};
        ::GetWindowTextW(Control(nID), text, 128);
        return text;
    }
    // A click in the key edit, then the shortcut.
    void PressShortcut(std::initializer_list<BYTE> modifiers, BYTE vk) {
        platform::kernel::Clock::Advance(1000);
        ASSERT_TRUE(this->m_user.Click(Control(16644)));
        this->m_user.WaitForIdle();
        this->m_user.PressKeys(modifiers, vk);
        this->m_user.WaitForIdle();
    }
};

class KeyboardPageTest : public KeyboardPageFixture<::testing::TestWithParam<DockingLook>> {
protected:
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        KeyboardPageFixture::SetUp();
    }
    void TearDown() override {
        KeyboardPageFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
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
    EXPECT_TRUE(
        uitest::SavePicture(std::string("customize-keyboard-page-") + GetParam().name + ".png", area));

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

using KeyboardKeyEditTest = KeyboardPageFixture<::testing::Test>;

// A shortcut in the key edit without Shift, Ctrl or Alt: Tab clears it and the focus moves on,
// Escape clears it and the edit keeps the focus, the sheet staying open.
TEST_F(KeyboardKeyEditTest, TabClearsTheKeyAndMovesOnEscapeClearsItAndStays) {
    const HWND hSheet = OpenSheetOn(L"Keyboard");
    ASSERT_NE(hSheet, nullptr);
    const struct {
        const char* key;
        BYTE vk;
        bool bFocusStays;
    } cases[] = {{"Tab", VK_TAB, false}, {"Escape", VK_ESCAPE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PressShortcut({}, VK_F5);
        ASSERT_EQ(TextOf(16644), L"F5");
        m_user.PressKeys({}, c.vk);
        m_user.WaitForIdle();
        EXPECT_EQ(TextOf(16644), L"");
        EXPECT_EQ(::GetFocus() == Control(16644), c.bFocusStays);
        EXPECT_TRUE(::IsWindow(hSheet));
        EXPECT_FALSE(::IsWindowEnabled(Control(16645))) << "nothing to assign";
    }
}

} // namespace
