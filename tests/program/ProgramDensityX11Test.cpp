// The program on desktops that ask for 1, 1.5 and 2 times the density (Xft.dpi 96, 144 and 192),
// each on a screen of 1280 x 720 logical pixels: the window lays out in logical pixels as at 1 and
// is drawn on the server that many times larger, and the server's own pointer, clicking and
// dragging in the server's pixels, lands where it is aimed: a column's heading, a menu's title and
// line, the search area's edge, the centre marker a floating pane is dropped on. Pictures, for
// each density: build/program-density-<dpi>.png (after a search of names in six scripts),
// -menu.png (the View menu open), -markers.png (the options pane dragged over the markers) and
// -options.png (the settings sheet).

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "platform/display/X11Display.h"
#include "platform/gdi/DeviceScale.h"
#include "tests/program/DockingHand.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "ui/controls/HeaderCtrl.h"
#include "ui/docking/Slider.h"
#include "ui/toolbars/MenuBar.h"

#include <fstream>
#include <string>

#include <X11/Xlib.h>

namespace programtest {
namespace {

class ProgramDensityX11Test : public DockingHandTest<ProgramScreenX11Test> {
protected:
    void SetUp() override {
        DockingHandTest<ProgramScreenX11Test>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pointer = std::make_unique<displaytest::ServerPointer>(m_x->Probe());
    }

    platform::gdi::DeviceScale Scale() const { return platform::display::Current().Scale(); }
    // Where the server has the logical point: the middle of the device pixels it covers.
    POINT OnServer(POINT logical) const {
        return {(Scale().ToDevice(logical.x) + Scale().ToDevice(logical.x + 1)) / 2,
                (Scale().ToDevice(logical.y) + Scale().ToDevice(logical.y + 1)) / 2};
    }
    std::string PictureName(const std::string& what) const {
        return "program-density-" + std::to_string(GetParam().dpi) + what + ".png";
    }

    // The server's pointer clicks the logical point; whether the program then shows what was wanted.
    bool ClickOnServer(POINT logical, const std::function<bool()>& done) {
        Wait(::GetDoubleClickTime() + 1);
        m_pointer->Click(OnServer(logical));
        return WaitUntil(done);
    }
    // The server's pointer goes to the logical point; whether the program has seen it get there.
    bool MoveOnServer(POINT logical) {
        m_pointer->MoveTo(OnServer(logical));
        return WaitUntil([&] {
            POINT at{};
            ::GetCursorPos(&at);
            return at.x == logical.x && at.y == logical.y;
        });
    }
    // The server's pointer, its button held, goes from one logical point to the other as a hand
    // does, each step seen by the program before the next; it lets go there when asked.
    void DragOnServer(POINT from, POINT to, bool release = true) {
        Wait(::GetDoubleClickTime() + 1);
        MoveOnServer(from);
        m_pointer->Button(true);
        // What the hand took holds the mouse from its press on.
        WaitUntil([] { return ::GetCapture() != nullptr; });
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i)
            MoveOnServer({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
        if (!release)
            return;
        m_pointer->Button(false);
        WaitUntil([] { return ::GetCapture() == nullptr; });
        Settle();
    }

    // Lets the program take in what the server told it by now and draw it.
    void Settle() {
        for (int round = 0; round < 10; ++round) {
            displaytest::Sync(m_x->Probe());
            m_user.WaitForIdle();
        }
    }

    std::unique_ptr<displaytest::ServerPointer> m_pointer;
};

TEST_P(ProgramDensityX11Test, TheWindowLaysOutInLogicalPixelsAndIsDrawnAtTheDesktopsDensity) {
    EXPECT_EQ(Scale().Quarters(), GetParam().dpi / 24);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);

    testsupport::TempDir names;
    for (const char* name : {"Überführung.mp3", "Война и мир.mp3", "Ελληνικά.mp3", "東京の夜景.mp3",
                             "שלום עולם.mp3", "مرحبا بالعالم.mp3"})
        std::ofstream(names.Path() / name) << name;
    TickFolder(names.Path());
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), 6);

    // The main window on the server is its logical rectangle scaled, and what it drew shows.
    CRect window;
    Frame().GetWindowRect(window);
    const auto native =
        static_cast<::Window>(dynamic_cast<platform::display::X11Display&>(platform::display::Current())
                                  .NativeWindow(Frame().m_hWnd));
    XWindowAttributes attributes{};
    ASSERT_TRUE(WaitUntil([&] {
        XGetWindowAttributes(m_x->Probe(), native, &attributes);
        return attributes.map_state == IsViewable;
    }));
    EXPECT_EQ(attributes.width, Scale().ToDevice(window.right) - Scale().ToDevice(window.left));
    EXPECT_EQ(attributes.height, Scale().ToDevice(window.bottom) - Scale().ToDevice(window.top));
    Settle();
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), PictureName("")));
}

TEST_P(ProgramDensityX11Test, ClicksAndDragsOfTheServersPointerLandWhereAimed) {
    if (!m_pointer->Available())
        GTEST_SKIP() << "XTest is not installed; the server's pointer cannot be worked";
    GeneratedTree tree(2, 6);
    TickFolder(tree.Music());
    TypeMask(L"*");
    StartAndWait();
    ASSERT_GT(List().GetItemCount(), 2);

    // A column's heading sorts the list by it.
    CQXVPHeaderCtrl& header = List().GetHeaderCtrl();
    CRect heading;
    header.GetItemRect(CMyQXVPListCtrl::kSize, heading);
    header.ClientToScreen(heading);
    EXPECT_TRUE(ClickOnServer(heading.CenterPoint(), [&] {
        return header.GetColumnState(CMyQXVPListCtrl::kSize) != 0;
    })) << "the click on the Size heading did not sort by size";

    // The View menu's title opens it, and its Status Bar line hides the status bar.
    const std::vector<CQXVPMenuBar*> menuBars = WindowsOf<CQXVPMenuBar>(Frame());
    ASSERT_EQ(menuBars.size(), 1u);
    CQXVPMenuBar& menuBar = *menuBars.front();
    CRect view;
    for (int i = 0; i < menuBar.GetCount(); ++i)
        if (CQXVPToolbarButton::TextWithoutMnemonics(menuBar.GetButton(i)->m_strText) == L"View")
            view = menuBar.GetButton(i)->Rect();
    ASSERT_FALSE(view.IsRectEmpty()) << "no View menu";
    menuBar.ClientToScreen(view);
    ASSERT_TRUE(ClickOnServer(view.CenterPoint(), [] { return CQXVPPopupMenu::GetActiveMenu() != nullptr; }))
        << "the click on View opened no menu";
    Settle();
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), PictureName("-menu")));
    CQXVPPopupMenuBar* pLines = CQXVPPopupMenu::GetActiveMenu()->GetMenuBar();
    CRect statusLine;
    for (int i = 0; i < pLines->GetCount(); ++i)
        if (pLines->GetButton(i)->m_nID == ID_STATUS_BAR)
            statusLine = pLines->GetButton(i)->Rect();
    ASSERT_FALSE(statusLine.IsRectEmpty()) << "no Status Bar line";
    pLines->ClientToScreen(statusLine);
    EXPECT_TRUE(ClickOnServer(statusLine.CenterPoint(), [&] {
        return !Frame().GetStatusBar().IsWindowVisible();
    })) << "the click on Status Bar did not hide it";

    // The search area's edge follows the pointer, logical pixel for logical pixel.
    CQXVPSlider* pEdge = Frame().GetSearchArea().GetDefaultSlider();
    ASSERT_NE(pEdge, nullptr);
    const CRect area = ScreenRectOf(Frame().GetSearchArea());
    const CPoint grip = ScreenRectOf(*pEdge).CenterPoint();
    DragOnServer(grip, grip + CPoint(90, 0));
    EXPECT_EQ(ScreenRectOf(Frame().GetSearchArea()).Width(), area.Width() + 90) << "the edge did not follow";

    // The options pane, floating, dragged by its caption over the search area's centre marker and
    // let go there, becomes a tab beside it.
    ShowOptionsPane();
    CQXVPMiniFrameWnd* pFloating = Float(Frame().GetOptionsPane());
    ASSERT_NE(pFloating, nullptr) << "the options pane did not float";
    m_user.WaitForIdle();
    const CPoint caption = CaptionOf(*pFloating);
    DragOnServer(caption, ScreenRectOf(Frame().GetSearchArea()).CenterPoint() + CPoint(0, 20), false);
    ASSERT_NE(Smart(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Smart()->IsStarted(); })) << "no markers while the pane is dragged";
    // Aimed at the centre marker where it stands once the markers have taken the pointer's place in.
    Settle();
    ASSERT_TRUE(MoveOnServer(ArmPoint(docking::kArmCentre)));
    EXPECT_TRUE(WaitUntil([&] { return Smart()->GetHighlightedCode() == docking::kArmCentre; }));
    Settle();
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), PictureName("-markers")));
    m_pointer->Button(false);
    EXPECT_TRUE(WaitUntil([&] { return Frame().GetOptionsPane().IsTabbed(); })) << "the drop made no tab";
}

TEST_P(ProgramDensityX11Test, TheSettingsSheetAsTheUserOpensIt) {
    m_user.WhenModal([this](HWND hDlg) {
        Settle();
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), PictureName("-options")));
        EXPECT_TRUE(m_user.Click(hDlg, IDCANCEL));
    });
    ASSERT_TRUE(ChooseMenuLine('T', ID_SETTINGS)) << "no Settings line in the Tools menu";
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the settings sheet did not open";
}

// Each a screen of 1280 x 720 logical pixels.
INSTANTIATE_TEST_SUITE_P(Densities, ProgramDensityX11Test,
                         testing::Values(ScreenCase{1280, 720, false, 96}, ScreenCase{1920, 1080, false, 144},
                                         ScreenCase{2560, 1440, false, 192}),
                         ScreenTestName);

} // namespace
} // namespace programtest
