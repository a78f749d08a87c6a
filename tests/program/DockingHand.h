#pragma once
// Where a hand takes the program's panes, floating frames and auto-hide tabs, a picture of the
// main window as the headless screen shows it, and the gestures of the docking tests on the
// program, headless or on an X server (DockingHandTest over either program fixture).

#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"

#include <gtest/gtest.h>

#include <string>

namespace programtest {

inline CRect ScreenRectOf(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

// A docked pane's caption, left of its buttons.
inline CPoint CaptionOf(const CQXVPDockingControlBar& pane) {
    const CRect rect = ScreenRectOf(pane);
    return CPoint(rect.left + 20, rect.top + pane.GetCaptionHeight() / 2 + 1);
}

// A floating frame's caption, left of its buttons.
inline CPoint CaptionOf(const CQXVPMiniFrameWnd& frame) {
    CRect caption;
    frame.GetCaptionRect(caption);
    return ScreenRectOf(frame).TopLeft() + CPoint(caption.left + 20, caption.CenterPoint().y);
}

// The middle of the pane's caption button of the hit code (QXVP_HTPIN, ...); the origin when it
// has none.
inline CPoint CaptionButtonOf(const CQXVPDockingControlBar& pane, UINT nHit) {
    const CQXVPCaptionButton* pButton = pane.FindCaptionButton(nHit);
    EXPECT_NE(pButton, nullptr) << "the pane has no caption button " << nHit;
    return pButton == nullptr ? CPoint() : ScreenRectOf(pane).TopLeft() + pButton->GetRect().CenterPoint();
}

// The auto-hidden pane's tab on its strip, on the screen; empty when it has none.
inline CRect AutoHideTabOf(const CQXVPDockingControlBar& pane) {
    const CQXVPAutoHideToolBar* pStrip = pane.GetAutoHideToolBar();
    const CQXVPAutoHideButton* pButton = pStrip != nullptr ? pStrip->ButtonOfPane(&pane) : nullptr;
    if (pButton == nullptr)
        return CRect();
    CRect rect = pButton->GetRect();
    pStrip->ClientToScreen(rect);
    return rect;
}

// The window as the screen shows it, as build/<name>.
inline void PictureOf(const CWnd& wnd, const std::string& name) {
    const CRect area = ScreenRectOf(wnd);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

template <class Base> class DockingHandTest : public Base {
protected:
    CQXVPSmartDockingManager* Smart() { return this->Frame().GetDockManager()->FindSmartDockingManager(); }

    // The centre of arm nCode of the central group as it stands now.
    CPoint ArmPoint(int nCode) {
        const CSize sizeImage = nCode == docking::kArmCentre ? CSize(33, 33)
                                : nCode <= 5                 ? CSize(30, 43)
                                                             : CSize(43, 30);
        return ScreenRectOf(Smart()->GetCentralGroup()->GetWindow()).TopLeft() +
               docking::CentralArmOffset(nCode, CSize(93, 93), sizeImage) +
               CPoint(sizeImage.cx / 2, sizeImage.cy / 2);
    }

    // The pane, docked, dragged by its caption into the middle of the screen, where it floats.
    CQXVPMiniFrameWnd* Float(CQXVPDockingControlBar& pane) {
        this->Wait(::GetDoubleClickTime() + 1);
        dockingtest::DragBy(CaptionOf(pane), CPoint(700, 500), 8);
        return pane.GetParentMiniFrame();
    }

    // Where the hand takes a toolbar docked at the rectangle: its gripper.
    static CPoint GripOf(const CRect& docked) { return CPoint(docked.left + 3, docked.CenterPoint().y); }

    // The toolbar, docked at the rectangle, dragged by its gripper into the middle of the screen,
    // where it floats.
    void FloatToolBar(const CRect& docked) {
        this->Wait(::GetDoubleClickTime() + 1);
        dockingtest::DragBy(GripOf(docked), CPoint(640, 520), 8);
    }

    // The floating toolbar's frame taken by its caption, brought back up into the row the toolbar
    // was docked in (at the rectangle) with its gripper where it was, and let go there at once.
    void DropToolBarOnItsRow(CQXVPMiniFrameWnd& frame, const CRect& docked) {
        const CPoint from = CaptionOf(frame);
        const CPoint drop(GripOf(docked).x + from.x - ScreenRectOf(frame).left, docked.top - 6);
        this->Wait(::GetDoubleClickTime() + 1);
        dockingtest::DragBy(from, drop, 12);
        this->m_user.WaitForIdle();
    }

    // The floating frame taken by its caption and moved over the middle of the pane, the button held.
    void DragOver(CQXVPMiniFrameWnd& frame, const CQXVPDockingControlBar& target) {
        const CPoint from = CaptionOf(frame);
        this->Wait(::GetDoubleClickTime() + 1);
        dockingtest::Press(from);
        dockingtest::MoveAlong(from, ScreenRectOf(target).CenterPoint() + CPoint(0, 20), 8);
    }

    // The user clicks the pane's pin, and the pane slides away to its strip.
    void Pin(CQXVPDockingControlBar& pane) {
        this->Wait(::GetDoubleClickTime() + 1);
        const CPoint pin = CaptionButtonOf(pane, QXVP_HTPIN);
        dockingtest::MoveTo(pin);
        dockingtest::Press(pin);
        dockingtest::Release();
        dockingtest::RunClock(kSlideTime);
        RestAway();
    }
    // The hand rests on the pane's tab on its strip until the pane has slid out.
    void HoverTab(const CQXVPDockingControlBar& pane) {
        dockingtest::MoveTo(AutoHideTabOf(pane).CenterPoint());
        dockingtest::RunClock(CQXVPAutoHideToolBar::s_hoverDelay + kSlideTime);
    }
    // The hand rests on the list, away from every pane, until what slid out has slid back.
    void RestAway() {
        dockingtest::MoveTo(ScreenRectOf(this->Frame()).CenterPoint() + CPoint(200, 0));
        dockingtest::RunClock(CQXVPDockingControlBar::s_autoHideCheckInterval + kSlideTime);
    }

    // Long enough for any slide: its steps are timer ticks of the window system.
    static constexpr int kSlideTime = 250;
};

} // namespace programtest
