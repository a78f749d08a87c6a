// Every layout a user makes of the main window's panes and toolbars comes back exactly when the
// window is closed (which stores it in the settings) and made again as the program makes it: the
// panes floating, docked at each edge, tabbed, pinned to a strip alone or as a tab group, slid out,
// and the toolbars floating and moved. Each layout is made from the built-in one in a registry of
// its own.

#include "app/Resource.h"
#include "tests/app/MainFrameFixture.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/MiniFrameWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using mainframetest::MainFrameTest;
namespace input = platform::user::input;

// What a user sees of a bar: where it is, whether it shows, floats, sits in tabs or on a strip,
// the side it is docked at, the floating frame around it and the strip button standing for it.
struct BarState {
    CRect rect;
    BOOL visible = FALSE;
    BOOL shown = FALSE; // its window on the screen
    BOOL floating = FALSE;
    BOOL tabbed = FALSE;
    BOOL autoHidden = FALSE;
    DWORD alignment = 0;
    CRect frame;
    CRect strip;
};

std::string Text(const CRect& rect) {
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + "}";
}

void ExpectSame(const BarState& loaded, const BarState& saved, const std::string& name) {
    SCOPED_TRACE(name);
    // A hidden bar, or a pinned pane waiting behind its strip, is in no place the user sees.
    EXPECT_EQ(loaded.shown, saved.shown);
    if (saved.shown) {
        EXPECT_EQ(Text(loaded.rect), Text(saved.rect));
    }
    EXPECT_EQ(loaded.visible, saved.visible);
    EXPECT_EQ(loaded.floating, saved.floating);
    EXPECT_EQ(loaded.tabbed, saved.tabbed);
    EXPECT_EQ(loaded.autoHidden, saved.autoHidden);
    EXPECT_EQ(loaded.alignment, saved.alignment);
    EXPECT_EQ(Text(loaded.frame), Text(saved.frame));
    EXPECT_EQ(Text(loaded.strip), Text(saved.strip));
}

CRect ScreenRectOf(const CWnd& wnd) {
    CRect rect;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowRect(rect);
    return rect;
}

class MainFrameLayoutTest : public MainFrameTest {
protected:
    // The bars of the window a layout places, by name.
    std::vector<std::pair<std::string, CQXVPControlBar*>> Bars() {
        return {{"search area", &m_pFrame->GetSearchArea()},
                {"options pane", &m_pFrame->GetOptionsPane()},
                {"toolbars", &m_pFrame->GetTabbedToolBar()},
                {"search toolbar", &m_pFrame->GetSearchToolBar()}};
    }
    std::vector<BarState> States() {
        std::vector<BarState> states;
        for (const auto& [name, pBar] : Bars()) {
            BarState state;
            state.rect = ScreenRectOf(*pBar);
            state.visible = pBar->IsVisible();
            state.shown = pBar->IsWindowVisible();
            state.floating = pBar->IsFloating();
            state.alignment = pBar->GetCurrentAlignment();
            if (CQXVPMiniFrameWnd* pFrame = pBar->GetParentMiniFrame())
                state.frame = ScreenRectOf(*pFrame);
            if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar)) {
                state.tabbed = pPane->IsTabbed();
                state.autoHidden = pPane->IsAutoHideMode();
                if (CQXVPAutoHideToolBar* pStrip = pPane->GetAutoHideToolBar())
                    state.strip = ScreenRectOf(*pStrip);
            }
            states.push_back(state);
        }
        return states;
    }
    void Settle() {
        m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
    }
    void ShowOptions() {
        m_pFrame->ShowControlBar(&m_pFrame->GetOptionsPane(), TRUE, FALSE, FALSE);
        Settle();
    }
    // The options pane joins the search area's tabs; the tabbed bar that holds them.
    CQXVPBaseTabbedBar* TabOptionsWithSearchArea() {
        ShowOptions();
        CQXVPDockingControlBar* pTabbed = nullptr;
        m_pFrame->GetOptionsPane().AttachToTabWnd(&m_pFrame->GetSearchArea(), QXVP_DM_UNKNOWN, TRUE,
                                                  &pTabbed);
        Settle();
        return DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTabbed);
    }
    void DockSearchArea(DWORD dwAlignment) {
        m_pFrame->GetSearchArea().DockToFrameWindow(dwAlignment);
        Settle();
    }
    void SlideSearchAreaOut() {
        m_pFrame->GetSearchArea().BeginSlide(TRUE, FALSE);
        input::PumpUntilIdle();
    }
    void PinSearchArea(DWORD dwAlignment) {
        ASSERT_NE(m_pFrame->GetSearchArea().SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE), nullptr);
        Settle();
    }
};

TEST_F(MainFrameLayoutTest, EveryLayoutComesBackWhenTheWindowIsClosedAndMadeAgain) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Slid out when saved: after the load the user slides it out again to see it as it was.
        bool slidOut;
    };
    const Case cases[] = {
        {"the search area floating",
         [&] {
             m_pFrame->GetSearchArea().FloatControlBar(CRect(300, 200, 560, 640), QXVP_DM_UNKNOWN);
             Settle();
         },
         false},
        {"the options pane floating",
         [&] {
             ShowOptions();
             m_pFrame->GetOptionsPane().FloatControlBar(CRect(500, 150, 760, 600), QXVP_DM_UNKNOWN);
             Settle();
         },
         false},
        {"the search area docked at the left", [&] { DockSearchArea(CBRS_ALIGN_LEFT); }, false},
        {"the search area docked at the right", [&] { DockSearchArea(CBRS_ALIGN_RIGHT); }, false},
        {"the search area docked at the top", [&] { DockSearchArea(CBRS_ALIGN_TOP); }, false},
        {"the search area docked at the bottom", [&] { DockSearchArea(CBRS_ALIGN_BOTTOM); }, false},
        {"the options pane a tab of the search area", [&] { ASSERT_NE(TabOptionsWithSearchArea(), nullptr); },
         false},
        {"the search area pinned alone", [&] { PinSearchArea(CBRS_ALIGN_LEFT); }, false},
        {"the tab group pinned at the right",
         [&] {
             DockSearchArea(CBRS_ALIGN_RIGHT);
             CQXVPBaseTabbedBar* pTabbed = TabOptionsWithSearchArea();
             ASSERT_NE(pTabbed, nullptr);
             pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
             Settle();
             ASSERT_TRUE(m_pFrame->GetSearchArea().IsAutoHideMode());
         },
         false},
        {"the pinned search area slid out",
         [&] {
             PinSearchArea(CBRS_ALIGN_LEFT);
             SlideSearchAreaOut();
         },
         true},
        {"the search toolbar floating",
         [&] {
             m_pFrame->GetSearchToolBar().FloatControlBar(CRect(350, 420, 900, 470), QXVP_DM_UNKNOWN);
             Settle();
         },
         false},
        {"the toolbars moved to the bottom",
         [&] {
             m_pFrame->DockControlBar(&m_pFrame->GetTabbedToolBar(), AFX_IDW_DOCKBAR_BOTTOM);
             m_pFrame->DockControlBar(&m_pFrame->GetSearchToolBar(), AFX_IDW_DOCKBAR_LEFT);
             Settle();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The built-in layout, in a registry of the layout's own.
        CloseFrame();
        m_pRegistry.reset();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        ASSERT_NE(MakeFrame(), nullptr);
        c.arrange();
        if (::testing::Test::HasFatalFailure())
            return;
        const std::vector<BarState> saved = States();

        CloseFrame();
        ASSERT_NE(MakeFrame(), nullptr);
        if (c.slidOut)
            SlideSearchAreaOut();
        const std::vector<BarState> loaded = States();
        const auto bars = Bars();
        for (std::size_t i = 0; i < bars.size(); ++i)
            ExpectSame(loaded[i], saved[i], bars[i].first);
    }
}

} // namespace
