// A menu of a frame that is not the framework's: it may be marked for tearing off, but only the
// framework's frames keep torn-off toolbars, so it shows no strip to tear it off by.

#include "ui/toolbars/PopupMenu.h"

#include "platform/kernel/Clock.h"
#include "platform/user/User.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace {

using namespace toolbartest;
namespace input = platform::user::input;

class PopupMenuTearOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(5000);
        input::MoveMouse(CPoint(5, 5));
        m_pFrame = CMenuBarTestFrame::Make(CRect(40, 40, 640, 440));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        Pump(m_hFrame);
    }
    void TearDown() override {
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu())
            pPopup->SendMessage(WM_CLOSE);
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }
    // Opens the Edit menu with a click on its title; its height on the screen, 0 when it did not open.
    int OpenEditHeight() {
        auto* pEdit = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, m_pFrame->m_wndMenuBar.GetButton(kEditMenu));
        CRect rect = pEdit->Rect();
        m_pFrame->m_wndMenuBar.ClientToScreen(rect);
        input::MoveMouse(rect.CenterPoint());
        Pump(m_hFrame);
        input::PressButton();
        Pump(m_hFrame);
        input::ReleaseButton();
        Pump(m_hFrame);
        CQXVPPopupMenu* pPopup = pEdit->GetPopupMenu();
        if (pPopup == nullptr)
            return 0;
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        for (int y = rectPopup.top; y < rectPopup.bottom; ++y)
            EXPECT_NE(pPopup->HitTest(CPoint(rectPopup.CenterPoint().x, y)), CQXVPPopupMenu::kHitTearOff)
                << y;
        pPopup->SendMessage(WM_CLOSE);
        Pump(m_hFrame);
        return rectPopup.Height();
    }
    CMenuBarTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(PopupMenuTearOffTest, AMenuOfAFrameThatKeepsNoTornOffBarsShowsNoStrip) {
    const int nPlain = OpenEditHeight();
    ASSERT_GT(nPlain, 0);
    auto* pEdit = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, m_pFrame->m_wndMenuBar.GetButton(kEditMenu));
    pEdit->SetTearOff(40001);
    EXPECT_EQ(OpenEditHeight(), nPlain);
}

} // namespace
