// The customization sheet for looking, in each look: its Commands, Toolbars and Options pages over
// the test frame, whose toolbars show customize mode, saved as build/customize-<page>-<look>.png (the
// other pages' tests picture them in each look), and every page once on an Xvfb of the test's own as
// build/customize-<page>-x11.png. The Close button's place is checked as well.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "tests/customize/ToolDesktop.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/customize/KeyboardManager.h"
#include "ui/customize/MouseManager.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/toolbars/ContextMenuManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

constexpr const wchar_t* kPages[] = {L"Commands", L"Toolbars", L"Options"};
constexpr const wchar_t* kX11Pages[] = {L"Commands", L"Toolbars", L"Keyboard", L"Menu",
                                        L"Mouse",    L"Options",  L"Tools"};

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
    const HWND hSheet = OpenSheetOn(nullptr);
    ASSERT_NE(hSheet, nullptr);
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
        EXPECT_TRUE(uitest::SavePicture(FileNameOf(page, GetParam().name), area));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SheetPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every page once on an X server of the test's own, in the 2003 look the program uses: with the
// program's managers, a tool, a document type and context menus, so that the sheet has all its pages.
TEST(SheetX11Test, EveryPageOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the sheet is not shown on X11";
    dockingtest::X11LookSession x(45'000'000);
    ASSERT_EQ(x.Failure(), "");
    CWinApp app(L"SheetX11Test");
    app.AddDocTemplate(new CMultiDocTemplate(IDR_CT_DOCUMENT, nullptr, nullptr, nullptr));
    CQXVPContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(L"Results", IDR_CT_CONTEXT));
    CQXVPKeyboardManager keyboard;
    CQXVPMouseManager mouse;
    mouse.AddView(7, L"Results", 0);
    mouse.SetViewCommand(7, ID_CT_CUT);
    ToolDesktop desktop;
    CQXVPUserToolsManager tools(34400, 34401, 34402);
    CQXVPUserTool* pTool = tools.CreateNewTool();
    ASSERT_NE(pTool, nullptr);
    pTool->m_strLabel = L"Backup";
    pTool->SetCommand(L"backup.sh");

    CCustomizeTestFrame* pFrame = CCustomizeTestFrame::Make(CRect(40, 40, 840, 600));
    ASSERT_NE(pFrame, nullptr);
    platform::afx::ScriptedUser user;
    const HWND hSheet = OpenSheetBeside(*pFrame, user);
    ASSERT_NE(hSheet, nullptr);
    // The view the move uncovered is drawn again before the first picture.
    EXPECT_EQ(x.WaitForPixel(CPoint(300, 500), RGB(255, 255, 255)), RGB(255, 255, 255));
    for (const wchar_t* page : kX11Pages) {
        ASSERT_TRUE(user.SelectTab(hSheet, page));
        user.WaitForIdle();
        x.Settle();
        EXPECT_TRUE(uitest::SavePicture(x.Probe(), FileNameOf(page, "x11"), PictureArea(*pFrame, hSheet)));
    }
    CQXVPToolbarCustomize::GetOpen()->DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}

} // namespace
