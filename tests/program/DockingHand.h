#pragma once
// Where a hand takes the program's panes, floating frames and auto-hide tabs, and a picture of the
// main window as the headless screen shows it.

#include "platform/display/HeadlessDisplay.h"
#include "tests/docking/MouseGestures.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"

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
    std::string error;
    EXPECT_TRUE(platform::display::SaveScreenPng((dockingtest::BuildDir() / name).string(), &error, &area))
        << error;
}

} // namespace programtest
