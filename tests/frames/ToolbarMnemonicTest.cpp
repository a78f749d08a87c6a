// Alt with a letter as the user types it in the framework's main frame: the menu bar has the first
// say, then every other shown toolbar of the frame, whose buttons' texts give them their mnemonics
// ("&Start" on the Search toolbar). Keys go through the input queue on the test clock.

#include "ui/frames/FrameWnd.h"

#include "platform/user/MenuApi.h"
#include "tests/frames/FrameKeys.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace framestest;

constexpr int kStartIndex = 0;
constexpr int kStopIndex = 2;

class ToolbarMnemonicTest : public FrameKeys<CFrameTestFrame> {
protected:
    CQXVPToolBar& Search() { return m_pFrame->m_wndSearch; }
};

TEST_F(ToolbarMnemonicTest, AltWithAToolbarButtonsMnemonicRunsItsCommandOnce) {
    ASSERT_EQ(Search().GetButtonText(kStartIndex), CString(L"&Start"));
    AltWith('S');
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_START), 1);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_STOP), 0);
    EXPECT_EQ(OpenPopup(), nullptr) << "no menu opens for a toolbar's button";
    // "S&top" answers its own letter.
    AltWith('T');
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_STOP), 1);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_START), 1);
}

TEST_F(ToolbarMnemonicTest, AHiddenOrDisabledButtonDoesNotAnswerAndTheNextToolbarGetsTheKey) {
    // The Format toolbar, asked before the Search toolbar, shows its Bold button as "&Serif": the
    // same letter as "&Start". While it cannot answer, the key goes on to "&Start".
    struct Case {
        const char* name;
        std::function<void(CFrameTestFrame&)> apply;
    };
    const Case cases[] = {
        {"disabled by its command's update",
         [](CFrameTestFrame& frame) { frame.m_setDisabled.insert(ID_FRAME_BOLD); }},
        {"removed from the bar's shown buttons",
         [](CFrameTestFrame& frame) { frame.m_wndFormat.GetButton(0)->SetVisible(FALSE); }},
        {"its toolbar hidden",
         [](CFrameTestFrame& frame) { frame.m_wndFormat.ShowControlBar(FALSE, FALSE, FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pFrame->DestroyWindow();
        ASSERT_NO_FATAL_FAILURE(Open(CFrameTestFrame::Make(m_rectFrame)));
        CQXVPToolBar& format = m_pFrame->m_wndFormat;
        ASSERT_EQ(format.GetButton(0)->m_nID, static_cast<UINT>(ID_FRAME_BOLD));
        format.GetButton(0)->m_bText = TRUE;
        ASSERT_TRUE(format.SetButtonText(0, L"&Serif"));
        format.RebuildAccelerationKeys();
        c.apply(*m_pFrame);
        format.RecalcLayout();
        Pump();
        AltWith('S');
        EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_BOLD), 0);
        EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_START), 1);
        EXPECT_EQ(OpenPopup(), nullptr);
    }
    // Shown and enabled, "&Serif" takes the key first.
    m_pFrame->m_setDisabled.clear();
    m_pFrame->m_wndFormat.ShowControlBar(TRUE, FALSE, FALSE);
    Pump();
    AltWith('S');
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_BOLD), 1);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_START), 1);
}

TEST_F(ToolbarMnemonicTest, ALetterTheMenuBarAlsoHasGoesToTheMenuBar) {
    // "&Find" on the toolbar shares its letter with the menu bar's "&File".
    ASSERT_TRUE(Search().SetButtonText(kStopIndex, L"&Find"));
    Search().RebuildAccelerationKeys();
    AltWith('F');
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_TRUE(m_pFrame->m_wndMenuBar.GetButton(0)->IsDroppedDown()) << "the File menu drops";
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_STOP), 0);
    Type(VK_ESCAPE);
    Type(VK_ESCAPE);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_STOP), 0);
}

TEST_F(ToolbarMnemonicTest, AToolbarMenuButtonDropsItsMenuWithItsFirstItemSelected) {
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FRAME_CUT, L"Cu&t");
    ::AppendMenuW(hMenu, MF_STRING, ID_FRAME_COPY, L"&Copy");
    auto pMenuButton =
        std::make_unique<CQXVPToolbarMenuButton>(static_cast<UINT>(-1), hMenu, -1, L"&Go", FALSE);
    ::DestroyMenu(hMenu);
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = FALSE;
    const int iButton = Search().InsertButton(std::move(pMenuButton));
    ASSERT_GE(iButton, 0);
    Search().RecalcLayout();
    m_pFrame->RecalcLayout();
    Pump();
    AltWith('G');
    CQXVPPopupMenu* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(Search().GetButton(iButton)->IsDroppedDown());
    Type(VK_RETURN);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_CUT), 1) << "Enter chose the first item";
}

} // namespace
