// The customization sheet for looking, in each look: each of its pages over the test frame, whose
// toolbars show customize mode. Saved as build/customize-<page>-<look>.png, and once on an Xvfb of
// the test's own as build/customize-<page>-x11.png. The Close button's place is checked as well.

#include "tests/customize/SheetFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/X11LookSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

constexpr const wchar_t* kPages[] = {L"Commands", L"Toolbars", L"Options"};

std::string FileNameOf(const wchar_t* page, const char* look) {
    std::string name = "customize-";
    for (const wchar_t* p = page; *p != 0; ++p)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return name + "-" + look + ".png";
}

// The frame's top and the sheet beside it.
CRect PictureArea(const CWnd& frame, HWND hSheet) {
    CRect rectFrame;
    frame.GetWindowRect(rectFrame);
    CRect rectSheet;
    ::GetWindowRect(hSheet, rectSheet);
    CRect area;
    area.UnionRect(CRect(rectFrame.left, rectFrame.top, rectFrame.right, rectFrame.top + 90), rectSheet);
    return area;
}

class SheetPictureTest : public SheetFixture<::testing::TestWithParam<DockingLook>> {
protected:
    SheetPictureTest() : SheetFixture(44'000'000) {}

    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        SheetFixture::SetUp();
    }
    void TearDown() override {
        SheetFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(SheetPictureTest, EveryPage) {
    ASSERT_NE(OpenSheet(), nullptr);
    const HWND hSheet = SheetWindow();
    // The sheet stands beside the frame's toolbars, as a user moves it to work on them.
    ::SetWindowPos(hSheet, nullptr, 420, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ClickItem(*ListOf(16602), 1);

    // Close sits 8 pixels from the client's right edge, Help at its left, both below the pages.
    CRect rectClient;
    ::GetClientRect(hSheet, rectClient);
    CRect rectClose;
    ::GetWindowRect(::GetDlgItem(hSheet, IDCANCEL), rectClose);
    ::ScreenToClient(hSheet, reinterpret_cast<POINT*>(&rectClose.left));
    ::ScreenToClient(hSheet, reinterpret_cast<POINT*>(&rectClose.right));
    EXPECT_EQ(rectClose.right, rectClient.right - 8);
    EXPECT_LE(rectClose.bottom, rectClient.bottom - 8);
    CRect rectHelp;
    ::GetWindowRect(::GetDlgItem(hSheet, IDHELP), rectHelp);
    ::ScreenToClient(hSheet, reinterpret_cast<POINT*>(&rectHelp.left));
    EXPECT_EQ(rectHelp.left, rectClient.left + 8);
    EXPECT_EQ(rectHelp.top, rectClose.top);

    for (const wchar_t* page : kPages) {
        ASSERT_TRUE(m_user.SelectTab(hSheet, page));
        m_user.WaitForIdle();
        const CRect area = PictureArea(*m_pFrame, hSheet);
        std::string error;
        EXPECT_TRUE(platform::display::SaveScreenPng(
            (BuildDir() / FileNameOf(page, GetParam().name)).string(), &error, &area))
            << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SheetPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every page once on an X server of the test's own, in the 2003 look the program uses.
TEST(SheetX11Test, EveryPageOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the sheet is not shown on X11";
    dockingtest::X11LookSession x(45'000'000);
    ASSERT_EQ(x.Failure(), "");
    CCustomizeTestFrame* pFrame = CCustomizeTestFrame::Make(CRect(40, 40, 840, 600));
    ASSERT_NE(pFrame, nullptr);
    platform::afx::ScriptedUser user;
    pFrame->PostMessage(WM_COMMAND, ID_CT_CUSTOMIZE);
    user.WaitForIdle();
    CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen();
    ASSERT_NE(pSheet, nullptr);
    const HWND hSheet = pSheet->GetSafeHwnd();
    ::SetWindowPos(hSheet, nullptr, 420, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const wchar_t* page : kPages) {
        ASSERT_TRUE(user.SelectTab(hSheet, page));
        user.WaitForIdle();
        x.Settle();
        EXPECT_EQ(x.SavePicture(FileNameOf(page, "x11"), PictureArea(*pFrame, hSheet)), "");
    }
    pSheet->DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}

} // namespace
