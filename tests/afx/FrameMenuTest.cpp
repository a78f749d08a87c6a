// The frame's menu bar and accelerators, CMenu, and the update pass over a popup's items.

#include "tests/afx/AfxTestWindows.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/base/TextCodec.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuBar.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTesting.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/afx/ResourceBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using afxtest::Log;

namespace {

// Loads a frame whose menu and accelerator table are built in memory, then checks how commands and
// item states travel between the popup and the frame. Opening the popup runs the update pass, in
// which the frame's handler sets the item from the frame's public fields. A choice or an
// accelerator ends in a command handler that writes to the log. Tests set the fields first, call
// Choose, then compare the log and the menu's own state.
constexpr UINT IDR_MENUFRAME = 140;
constexpr UINT ID_HANDLED = 33001;   // with a command and an update handler
constexpr UINT ID_UNHANDLED = 33002; // with neither
// Has a command handler but no update handler, which is enough to keep the item enabled.
constexpr UINT ID_COMMAND_ONLY = 33003;

void AppendText(std::vector<BYTE>& bytes, const std::wstring& text) {
    // Menu templates hold UTF-16 text closed by a zero word, so the text is converted first,
    // whatever the width of wchar_t.
    for (const char16_t unit : platform::text::WideToUtf16(text)) {
        AppendWord(bytes, static_cast<WORD>(unit));
    }
    AppendWord(bytes, 0);
}

// A menu bar with one popup of the three commands, and Ctrl+H for the handled one.
void AddFrameResources() {
    std::vector<BYTE> menu;
    AppendWord(menu, 0); // version
    AppendWord(menu, 0); // header size
    // A popup entry has flags and text but no id. MF_END marks it as the last entry of the bar,
    // and its own items follow.
    AppendWord(menu, MF_POPUP | MF_END);
    AppendText(menu, L"&Test");
    for (const auto& [flags, id, text] :
         {std::tuple{0u, ID_HANDLED, L"&Handled"}, std::tuple{0u, ID_UNHANDLED, L"&Unhandled"},
          std::tuple{static_cast<UINT>(MF_END), ID_COMMAND_ONLY, L"&Command"}}) {
        // A command entry is flags, id, text. Only the third carries MF_END, which closes the
        // popup.
        AppendWord(menu, static_cast<WORD>(flags));
        AppendWord(menu, static_cast<WORD>(id));
        AppendText(menu, text);
    }
    platform::user::AddResource(platform::user::ProgramModule(), RT_MENU, MAKEINTRESOURCE(IDR_MENUFRAME),
                                std::move(menu));
    std::vector<BYTE> accelerators;
    AppendWord(accelerators, 0x01 | 0x08 | 0x80); // FVIRTKEY | FCONTROL, the last entry
    // With FVIRTKEY this word is a virtual key code, compared with the wParam of WM_KEYDOWN.
    AppendWord(accelerators, 'H');
    AppendWord(accelerators, static_cast<WORD>(ID_HANDLED));
    // Padding that brings the entry to its fixed size of four words.
    AppendWord(accelerators, 0);
    platform::user::AddResource(platform::user::ProgramModule(), RT_ACCELERATOR,
                                MAKEINTRESOURCE(IDR_MENUFRAME), std::move(accelerators));
}

class CMenuFrame : public CFrameWnd {
public:
    Log log;
    BOOL enable = TRUE;
    int check = 0;
    BOOL radio = FALSE;
    CString text = L"&Handled";

protected:
    void OnHandled() { log.push_back("handled"); }
    void OnCommandOnly() { log.push_back("command only"); }
    void OnUpdateHandled(CCmdUI* pCmdUI) {
        pCmdUI->Enable(enable);
        // Both calls set the check mark, so only one is made. SetRadio also turns the mark into a
        // bullet.
        if (radio) {
            pCmdUI->SetRadio(TRUE);
        } else {
            pCmdUI->SetCheck(check);
        }
        pCmdUI->SetText(text);
    }
    // CFrameWnd deletes itself here by default, which must not happen to a frame that is a member
    // of the fixture.
    void PostNcDestroy() override {} // the test owns the frame

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_HANDLED, &CMenuFrame::OnHandled)
    ON_COMMAND(ID_COMMAND_ONLY, &CMenuFrame::OnCommandOnly)
    ON_UPDATE_COMMAND_UI(ID_HANDLED, &CMenuFrame::OnUpdateHandled)
END_MESSAGE_MAP()
// clang-format on

class FrameMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources must be registered before LoadFrame, which looks up the menu and the
        // accelerators under the same id.
        AddFrameResources();
        ASSERT_TRUE(frame.LoadFrame(IDR_MENUFRAME, WS_OVERLAPPEDWINDOW));
        popup = ::GetSubMenu(frame.m_hMenuDefault, 0);
        afxtest::DrainQueue();
    }
    void TearDown() override {
        frame.DestroyWindow();
        // Releasing the last lock deletes the temporary wrappers, so no CMenu for a handle of this
        // frame lives on into the next test.
        AfxLockTempMaps();
        AfxUnlockTempMaps();
    }

    // Shows the popup as the program would and chooses `id` (0: nothing), then runs what was posted.
    void Choose(UINT id) {
        // The answer has to be in place before the popup is tracked, since TrackPopupMenu returns
        // only after the choice is made.
        platform::user::SetPopupMenuAnswer(id);
        CMenu::FromHandle(popup)->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &frame);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }

    CMenuFrame frame;
    HMENU popup = nullptr;
};

TEST_F(FrameMenuTest, TheFrameShowsItsMenuAndTranslatesItsAccelerators) {
    ASSERT_NE(frame.m_hMenuDefault, nullptr);
    EXPECT_EQ(::GetMenu(frame.m_hWnd), frame.m_hMenuDefault);
    EXPECT_EQ(frame.GetMenu()->m_hMenu, frame.m_hMenuDefault);
    EXPECT_EQ(frame.GetMenu(), CMenu::FromHandle(frame.m_hMenuDefault)) << "one temporary per handle";

    MSG key{frame.m_hWnd, WM_KEYDOWN, 'H', 0, 0, {}};
    std::vector<BYTE> keys(256, 0);
    SetKeyboardState(keys.data());
    // The message alone is not enough: Ctrl is read from the keyboard state, where the high bit
    // 0x80 means down. With all keys up, H is left untranslated.
    EXPECT_FALSE(frame.PreTranslateMessage(&key));
    EXPECT_EQ(frame.log, Log{});
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys.data());
    EXPECT_TRUE(frame.PreTranslateMessage(&key));
    // Lets go of Ctrl again, so that later code on this thread does not see it held.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys.data());
    EXPECT_EQ(frame.log, Log{"handled"});

    EXPECT_TRUE(frame.SetMenu(nullptr));
    EXPECT_EQ(frame.GetMenu(), nullptr);
}

TEST_F(FrameMenuTest, PopupItemsFollowTheirUpdateHandlersAndChoicesRouteThroughTheFrame) {
    frame.check = 1;
    frame.text = L"&Renamed\tCtrl+H";
    Choose(ID_HANDLED);
    EXPECT_EQ(frame.log, Log{"handled"});
    EXPECT_EQ(GetMenuState(popup, ID_HANDLED, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(popup, ID_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED) << "nobody handles it";
    EXPECT_EQ(GetMenuState(popup, ID_COMMAND_ONLY, MF_BYCOMMAND) & MF_GRAYED, 0u);
    CString text;
    CMenu::FromHandle(popup)->GetMenuString(ID_HANDLED, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"&Renamed\tCtrl+H"));

    frame.enable = FALSE;
    frame.radio = TRUE;
    frame.log.clear();
    // Nothing is chosen, but the update pass still runs and applies the new fields to the item.
    Choose(0);
    EXPECT_EQ(frame.log, Log{});
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // The mask selects what is filled in: the type holds the bullet flag, the state holds gray and
    // checked.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(popup, ID_HANDLED, FALSE, &info));
    EXPECT_EQ(info.fType & MFT_RADIOCHECK, MFT_RADIOCHECK);
    EXPECT_EQ(info.fState & (MF_GRAYED | MF_CHECKED), MF_GRAYED | MF_CHECKED);

    // Without automatic graying, an item nobody handles keeps the state it has.
    frame.m_bAutoMenuEnable = FALSE;
    // The earlier passes grayed this item, so it is enabled by hand. Finding it still enabled
    // afterwards shows that the pass left it alone.
    EnableMenuItem(popup, ID_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
    Choose(ID_COMMAND_ONLY);
    EXPECT_EQ(GetMenuState(popup, ID_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(frame.log, Log{"command only"});
}

} // namespace
