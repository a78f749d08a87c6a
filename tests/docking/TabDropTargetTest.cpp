// A tab window's drop target as a user meets it: a toolbar button dragged from a window beside the
// tabs over the strip while the toolbars are customized is the tab window's to answer, and the
// target brings no tab forward itself; any other drag, and a button outside customization, brings
// the tab under the pointer to the front and shows no effect. The drags run in the platform's drag
// loop, the user's next move queued each time the source hears the effect.

#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropSource.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/TabWnd.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

using dockingtest::CTestDockFrame;
using platform::kernel::Clock;
namespace input = platform::user::input;

// The source that runs the user's next step each time it hears the effect, and notes the effects.
class CStepSource : public COleDropSource {
public:
    std::deque<std::function<void()>> m_steps;
    std::vector<DROPEFFECT> m_effects;

    SCODE GiveFeedback(DROPEFFECT dropEffect) override {
        m_effects.push_back(dropEffect);
        if (!m_steps.empty()) {
            const auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        return COleDropSource::GiveFeedback(dropEffect);
    }
};

// A press here drags a toolbar button, or plain text when asked.
class CDragSourceWnd : public CWnd {
public:
    CStepSource m_source;
    BOOL m_bText = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_LBUTTONDOWN)
            return CWnd::WindowProc(message, wParam, lParam);
        COleDataSource data;
        if (m_bText) {
            const HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, 4);
            std::memcpy(GlobalLock(hGlobal), "text", 4);
            GlobalUnlock(hGlobal);
            data.CacheGlobalData(CF_TEXT, hGlobal);
        } else {
            CQXVPToolbarButton button(kCommand, -1, L"New");
            button.PrepareDrag(data);
        }
        data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &m_source);
        return 0;
    }

private:
    static constexpr UINT kCommand = 33100;
};

// A tab window that takes a button's drag as a copy and notes that it was asked; it brings no tab
// forward itself.
class CAnsweringTabWnd : public CQXVPTabWnd {
public:
    int m_nAsked = 0;

    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
        return OnDragOver(pDataObject, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override {
        ++m_nAsked;
        return DROPEFFECT_COPY;
    }
};

class TabDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetManual(13'000'000);
        m_pFrame = CTestDockFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->m_wndView.ShowWindow(SW_HIDE);
        ASSERT_TRUE(m_tabs.Create(0, CRect(10, 10, 410, 310), m_pFrame, 101));
        for (LPCWSTR label : {L"Network", L"Addresses", L"Options"}) {
            auto page = std::make_unique<CWnd>();
            ASSERT_TRUE(page->Create(nullptr, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs,
                                     200 + static_cast<UINT>(m_pages.size())));
            m_tabs.AddTab(page.get(), label, static_cast<UINT>(-1), FALSE);
            m_pages.push_back(std::move(page));
        }
        ASSERT_TRUE(m_wndSource.Create(nullptr, L"source", WS_CHILD | WS_VISIBLE, CRect(420, 10, 520, 110),
                                       m_pFrame, 102));
        m_tabs.SetActiveTab(0);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
        Clock::SetAutomatic();
    }

    CPoint TabCentre(int iTab) {
        CRect rect;
        m_tabs.GetTabRect(iTab, rect);
        m_tabs.ClientToScreen(rect);
        return rect.CenterPoint();
    }

    // Pressed on the source, moved over the tab in steps and let go there. The first move leaves the
    // press's place, which starts the drag; each next one follows the effect the source was shown.
    void DragOntoTab(int iTab) {
        CRect rectSource;
        m_wndSource.GetWindowRect(rectSource);
        const CPoint from = rectSource.CenterPoint();
        const CPoint to = TabCentre(iTab);
        const auto along = [from, to](int i) {
            return from + CPoint((to.x - from.x) * i / 4, (to.y - from.y) * i / 4);
        };
        for (int i = 2; i <= 4; ++i)
            m_wndSource.m_source.m_steps.push_back([along, i] { input::MoveMouse(along(i)); });
        m_wndSource.m_source.m_steps.push_back([to] { input::MoveMouse(to + CPoint(1, 0)); });
        m_wndSource.m_source.m_steps.push_back([] { input::ReleaseButton(); });
        Clock::Advance(1000); // the user waits between drags, so that a press is no double click
        input::MoveMouse(from);
        input::PressButton();
        input::MoveMouse(along(1));
        input::PumpUntilIdle();
    }

    CTestDockFrame* m_pFrame = nullptr;
    CAnsweringTabWnd m_tabs;
    std::vector<std::unique_ptr<CWnd>> m_pages;
    CDragSourceWnd m_wndSource;
};

TEST_F(TabDropTargetTest, AButtonDraggedWhileCustomizingIsTheTabWindowsToAnswer) {
    CQXVPToolBar::SetCustomizeMode(TRUE);
    DragOntoTab(2);
    EXPECT_GT(m_tabs.m_nAsked, 0);
    EXPECT_EQ(0, m_tabs.GetActiveTab()) << "the window brought no tab forward, nor did the target";
    EXPECT_EQ(nullptr, ::GetCapture()) << "the drag loop gave the mouse back";
    ASSERT_FALSE(m_wndSource.m_source.m_effects.empty());
    EXPECT_EQ(DROPEFFECT_COPY, m_wndSource.m_source.m_effects.back()) << "the window's answer is shown";
}

TEST_F(TabDropTargetTest, AnyOtherDragBringsTheTabUnderThePointerToTheFrontAndShowsNoEffect) {
    struct Case {
        const char* what;
        BOOL bCustomize;
        BOOL bText;
        int iTab;
    };
    for (const Case& c : {Case{"a button outside customization", FALSE, FALSE, 1},
                          Case{"text while customizing", TRUE, TRUE, 2}, Case{"text", FALSE, TRUE, 1}}) {
        SCOPED_TRACE(c.what);
        m_tabs.SetActiveTab(0);
        m_tabs.m_nAsked = 0;
        m_wndSource.m_source.m_effects.clear();
        CQXVPToolBar::SetCustomizeMode(c.bCustomize);
        m_wndSource.m_bText = c.bText;
        DragOntoTab(c.iTab);
        EXPECT_EQ(c.iTab, m_tabs.GetActiveTab());
        EXPECT_TRUE(m_pages[static_cast<size_t>(c.iTab)]->IsWindowVisible());
        EXPECT_FALSE(m_pages[0]->IsWindowVisible());
        EXPECT_EQ(0, m_tabs.m_nAsked) << "the window is asked about toolbar buttons alone";
        EXPECT_EQ(nullptr, ::GetCapture());
        ASSERT_FALSE(m_wndSource.m_source.m_effects.empty());
        for (const DROPEFFECT effect : m_wndSource.m_source.m_effects)
            EXPECT_EQ(DROPEFFECT_NONE, effect);
    }
}

} // namespace
