// Tearing a menu off the framework frame's menu bar, as the user does it through the input queue:
// the strip at the top of the open menu pressed and dragged away becomes a floating toolbar with one
// button per item that follows the mouse until the button is released; the same menu torn off again
// brings that toolbar back to the mouse; Escape during the drag takes the toolbar away again; a frame
// that refuses the toolbar keeps none. Pictures: the open menu with its strip and the frame's logo
// beside the torn-off toolbar, build/toolbars-tearoff-<look>.png, and once on an X server.

#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using dockingtest::DockingLook;
using namespace framestest;
namespace input = platform::user::input;

constexpr UINT kFirstTearOffID = 40001;
constexpr UINT kFindNext = 301;
constexpr UINT kReplace = 302;
enum TearOffMenuItem { kTearOffFileMenu = 0, kTearOffEditMenu };

// The frame test frame with a logo strip along the left of every popup, and a say over torn-off bars.
class CTearOffTestFrame : public CFrameTestFrame {
public:
    BOOL OnShowPopupMenu(CQXVPPopupMenu* pMenuPopup) override {
        pMenuPopup->SetLogo(22, popupmenu::kLogoLeft);
        return CFrameTestFrame::OnShowPopupMenu(pMenuPopup);
    }
    void OnDrawMenuLogo(CDC* pDC, CQXVPPopupMenu*, const CRect& rectLogo) override {
        // A band that darkens towards the bottom, as a program's name would stand on.
        for (int y = rectLogo.top; y < rectLogo.bottom; ++y) {
            const int nShade = 200 - 140 * (y - rectLogo.top) / std::max(1, rectLogo.Height());
            pDC->FillSolidRect(CRect(rectLogo.left, y, rectLogo.right, y + 1), RGB(0, nShade / 2, nShade));
        }
    }
    BOOL OnTearOffMenu(CQXVPPopupMenu*, CQXVPControlBar* pBar) override {
        ++m_nTornOff;
        m_pLastTornOff = pBar;
        return m_bAcceptTearOff;
    }
    int m_nTornOff = 0;
    CQXVPControlBar* m_pLastTornOff = nullptr;
    BOOL m_bAcceptTearOff = TRUE;
};

// The frame at the rectangle, its Edit menu (Cut, Copy, Paste, a Find submenu) one that may be torn
// off, and so may the submenu; null when the frame could not be made.
CTearOffTestFrame* MakeTearOffFrame(const CRect& rect, CQXVPTearOffIdManager& manager) {
    auto* pFrame = CFrameTestFrame::Make<CTearOffTestFrame>(rect);
    if (pFrame == nullptr)
        return nullptr;
    ::SetFocus(pFrame->GetSafeHwnd());
    framestest::Pump(pFrame->GetSafeHwnd());
    auto* pEdit = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pFrame->m_wndMenuBar.GetButton(kTearOffEditMenu));
    if (pEdit == nullptr)
        return pFrame;
    HMENU hFind = ::CreatePopupMenu();
    ::AppendMenuW(hFind, MF_STRING, kFindNext, L"Find &Next\tF3");
    ::AppendMenuW(hFind, MF_STRING, kReplace, L"&Replace...");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, ID_FRAME_CUT, L"Cu&t\tCtrl+X");
    ::AppendMenuW(hEdit, MF_STRING, ID_FRAME_COPY, L"&Copy\tCtrl+C");
    ::AppendMenuW(hEdit, MF_STRING, ID_FRAME_PASTE, L"&Paste\tCtrl+V");
    ::AppendMenuW(hEdit, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hEdit, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hFind), L"&Find");
    ::AppendMenuW(hEdit, MF_SEPARATOR, 0, nullptr);
    manager.SetupMenu(hEdit);
    pEdit->CreateFromMenu(hEdit);
    pEdit->SetTearOff(manager.GetFreeTearOffId());
    ::DestroyMenu(hEdit);
    return pFrame;
}

// The user's hand on the frame: clicks, the Edit menu and the drag off its strip, each step handled
// by the frame's own routing before the next.
class CTearOffHand {
public:
    explicit CTearOffHand(CTearOffTestFrame*& pFrame) : m_pFrame(pFrame) {}

    void Pump() { framestest::Pump(m_pFrame->GetSafeHwnd()); }
    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        Pump();
    }
    void Click(CPoint point) {
        MoveTo(point + CPoint(1, 0));
        MoveTo(point);
        input::PressButton();
        Pump();
        input::ReleaseButton();
        Pump();
    }
    CQXVPToolbarMenuButton* EditButton() {
        return DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, m_pFrame->m_wndMenuBar.GetButton(kTearOffEditMenu));
    }
    // Opens the Edit menu with a click on its title; the popup, or null.
    CQXVPPopupMenu* OpenEdit() {
        CRect rect = EditButton()->Rect();
        m_pFrame->m_wndMenuBar.ClientToScreen(rect);
        Click(rect.CenterPoint());
        return EditButton()->GetPopupMenu();
    }
    // The middle of the popup's tear-off strip on the screen.
    static CPoint StripPoint(CQXVPPopupMenu* pPopup) {
        CRect rect;
        pPopup->GetWindowRect(rect);
        for (int y = rect.top; y < rect.top + 20; ++y) {
            const CPoint point(rect.CenterPoint().x, y);
            if (pPopup->HitTest(point) == CQXVPPopupMenu::kHitTearOff)
                return point + CPoint(0, 4);
        }
        return CPoint(-1, -1);
    }
    // Presses the strip, then drags off it along the points and lets go (or ends with a key), all
    // queued before the program handles any of it, as a quick hand does. The queue merges moves that
    // follow each other, so a tap of Shift (which the drag ignores) keeps each point its own.
    void TearAlong(CQXVPPopupMenu* pPopup, std::initializer_list<CPoint> points, BYTE vkEnd = 0) {
        const CPoint ptStrip = StripPoint(pPopup);
        MoveTo(ptStrip);
        input::PressButton();
        Pump();
        // Straight up off the strip, out of the menu: the frame lets moves outside an open menu
        // through only to the window that holds the mouse, which the menu does while it is dragged.
        input::MoveMouse(ptStrip + CPoint(0, -30));
        for (const CPoint& point : points) {
            input::PressKey(VK_SHIFT);
            input::ReleaseKey(VK_SHIFT);
            input::MoveMouse(point);
        }
        if (vkEnd != 0)
            input::TypeKey(vkEnd);
        input::ReleaseButton();
        Pump();
    }
    CQXVPToolBar* TornOffBar() {
        return DYNAMIC_DOWNCAST(CQXVPToolBar, m_pFrame->GetControlBar(EditButton()->GetTearOffBarID()));
    }

private:
    CTearOffTestFrame*& m_pFrame;
};

class PopupMenuTearOffTest : public dockingtest::FrameTest<CTearOffTestFrame> {
protected:
    PopupMenuTearOffTest() : FrameTest(9000) {}

    void SetUp() override {
        FrameTest::SetUp();
        g_pTearOffMenuManager = &m_manager;
        input::MoveMouse(CPoint(5, 5));
        Adopt(MakeTearOffFrame(CRect(40, 40, 760, 560), m_manager));
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override {
        FrameTest::TearDown();
        g_pTearOffMenuManager = nullptr;
    }

    void Pump() { m_hand.Pump(); }
    void MoveTo(CPoint point) { m_hand.MoveTo(point); }
    CQXVPToolbarMenuButton* EditButton() { return m_hand.EditButton(); }
    CQXVPPopupMenu* OpenEdit() { return m_hand.OpenEdit(); }
    static CPoint StripPoint(CQXVPPopupMenu* pPopup) { return CTearOffHand::StripPoint(pPopup); }
    void TearAlong(CQXVPPopupMenu* pPopup, std::initializer_list<CPoint> points, BYTE vkEnd = 0) {
        m_hand.TearAlong(pPopup, points, vkEnd);
    }
    CQXVPToolBar* TornOffBar() { return m_hand.TornOffBar(); }
    // Where the floating frame of a bar dragged to the point lies: its middle, 5 pixels below its top,
    // under the mouse.
    static CPoint GripOf(CQXVPToolBar* pBar) {
        const CRect rect = ScreenRectOf(*pBar->GetParentMiniFrame(TRUE));
        return CPoint(rect.CenterPoint().x, rect.top + 5);
    }

    CQXVPTearOffIdManager m_manager{kFirstTearOffID, kFirstTearOffID + 9};
    CTearOffHand m_hand{m_pFrame};
};

TEST_F(PopupMenuTearOffTest, ATornOffMenuBecomesAFloatingToolbarThatFollowsTheMouseUntilReleased) {
    CQXVPPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->GetSafeHwnd();
    ASSERT_NE(StripPoint(pPopup), CPoint(-1, -1));
    TearAlong(pPopup, {CPoint(500, 300), CPoint(520, 330), CPoint(540, 360)});

    CQXVPToolBar* pBar = TornOffBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(m_pFrame->m_nTornOff, 1);
    EXPECT_EQ(m_pFrame->m_pLastTornOff, pBar);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(GripOf(pBar), CPoint(540, 360));
    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(strName, CString(L"Edit"));
    // One button per item, without accelerators; no trailing separator; the submenu a menu button
    // that may itself be torn off.
    const struct {
        UINT id;
        const wchar_t* text;
    } buttons[] = {{ID_FRAME_CUT, L"Cu&t"},
                   {ID_FRAME_COPY, L"&Copy"},
                   {ID_FRAME_PASTE, L"&Paste"},
                   {0, L""},
                   {static_cast<UINT>(-1), L"&Find"}};
    ASSERT_EQ(pBar->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pBar->GetButton(i)->m_nID, buttons[i].id) << i;
        EXPECT_EQ(pBar->GetButton(i)->m_strText, CString(buttons[i].text)) << i;
    }
    auto* pFind = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pBar->GetButton(4));
    ASSERT_NE(pFind, nullptr);
    EXPECT_TRUE(pFind->IsTearOffMenu());
    EXPECT_EQ(pFind->GetCommands().GetCount(), 2);
    // The menu closed; the frame keeps the bar among its torn-off bars.
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_NE(m_pFrame->GetFrameImpl().GetTearOffBars().Find(static_cast<CObject*>(pBar)), nullptr);
    // Its buttons work as the menu's items did.
    CRect rectCopy = pBar->GetButton(1)->Rect();
    pBar->ClientToScreen(rectCopy);
    MoveTo(rectCopy.CenterPoint());
    input::PressButton();
    Pump();
    input::ReleaseButton();
    Pump();
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_COPY), 1);
}

TEST_F(PopupMenuTearOffTest, TearingTheSameMenuAgainBringsItsToolbarToTheMouse) {
    TearAlong(OpenEdit(), {CPoint(500, 300)});
    CQXVPToolBar* pBar = TornOffBar();
    ASSERT_NE(pBar, nullptr);
    // The user closes the floating toolbar, then tears the menu off again elsewhere.
    pBar->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    CQXVPPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(pPopup, nullptr);
    TearAlong(pPopup, {CPoint(300, 420), CPoint(320, 440)});
    EXPECT_EQ(TornOffBar(), pBar);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(GripOf(pBar), CPoint(320, 440));
    EXPECT_EQ(m_pFrame->GetFrameImpl().GetTearOffBars().GetCount(), 1);
    EXPECT_EQ(m_pFrame->m_nTornOff, 2);
}

TEST_F(PopupMenuTearOffTest, EscapeDuringTheDragTakesTheToolbarAwayAndTheMenuComesBack) {
    CQXVPPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->GetSafeHwnd();
    TearAlong(pPopup, {CPoint(500, 300)}, VK_ESCAPE);
    EXPECT_EQ(TornOffBar(), nullptr);
    EXPECT_TRUE(m_pFrame->GetFrameImpl().GetTearOffBars().IsEmpty());
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_TRUE(::IsWindowVisible(hPopup));
}

TEST_F(PopupMenuTearOffTest, AFrameThatRefusesTheToolbarKeepsNone) {
    m_pFrame->m_bAcceptTearOff = FALSE;
    CQXVPPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->GetSafeHwnd();
    TearAlong(pPopup, {CPoint(500, 300)});
    EXPECT_EQ(m_pFrame->m_nTornOff, 1);
    EXPECT_EQ(TornOffBar(), nullptr);
    // Nothing keeps a pointer to the bar that went.
    EXPECT_TRUE(m_pFrame->GetFrameImpl().GetTearOffBars().IsEmpty());
    EXPECT_TRUE(::IsWindow(hPopup));
}

// The scene of the pictures: the Edit menu torn off to the right of the frame's menus, then opened
// again with its strip and the frame's logo beside the toolbar; FALSE when the menu did not open.
bool SetTearOffScene(CTearOffTestFrame*& pFrame) {
    CTearOffHand hand(pFrame);
    CQXVPPopupMenu* pPopup = hand.OpenEdit();
    if (pPopup == nullptr)
        return false;
    CRect rectFrame = ScreenRectOf(*pFrame);
    hand.TearAlong(pPopup, {CPoint(rectFrame.left + 330, rectFrame.top + 140)});
    if (hand.TornOffBar() == nullptr)
        return false;
    return hand.OpenEdit() != nullptr;
}

const CRect kPictureFrame(60, 60, 700, 480);

TEST_F(PopupMenuTearOffTest, PicturesOfTheMenuBesideItsTornOffToolbarInEachLook) {
    m_pFrame->DestroyWindow();
    input::PumpUntilIdle();
    for (const DockingLook& look : dockingtest::DockingLooks()) {
        SCOPED_TRACE(look.name);
        CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        CTearOffTestFrame* pFrame = MakeTearOffFrame(kPictureFrame, m_manager);
        ASSERT_NE(pFrame, nullptr);
        Adopt(pFrame);
        ASSERT_TRUE(SetTearOffScene(m_pFrame));
        const std::string name = std::string("toolbars-tearoff-") + look.name + ".png";
        CRect area = ScreenRectOf(*m_pFrame);
        area.InflateRect(10, 10);
        EXPECT_TRUE(uitest::SavePicture(name, area));
        m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
    }
    CQXVPVisualManager::SetDefaultManager(nullptr);
}

// The same scene once on an X server of the test's own, in the 2003 look.
TEST(PopupMenuTearOffX11Test, TheMenuBesideItsTornOffToolbarOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the torn-off menu is not shown on X11";
    dockingtest::X11LookSession x(17'000'000);
    ASSERT_EQ(x.Failure(), "");
    CQXVPTearOffIdManager manager(kFirstTearOffID, kFirstTearOffID + 9);
    g_pTearOffMenuManager = &manager;
    input::MoveMouse(CPoint(5, 5));
    CTearOffTestFrame* pFrame = MakeTearOffFrame(kPictureFrame, manager);
    ASSERT_NE(pFrame, nullptr);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(ScreenRectOf(pFrame->m_wndView).BottomRight() - CSize(20, 20), white), white)
        << "the frame reached the server";
    EXPECT_TRUE(SetTearOffScene(pFrame));
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-tearoff-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
    g_pTearOffMenuManager = nullptr;
}

} // namespace
