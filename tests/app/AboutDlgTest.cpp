// The about box as a user meets it: the banner, the version and the two links on white, the links
// opening the web page and a mail to the maker by mouse and by keyboard, OK closing it. The
// picture goes to build/app-dialogs-about.png.

#include "app/AboutDlg.h"

#include "app/Resource.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/app/FakeOpener.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace input = platform::user::input;
using Opened = std::optional<std::vector<std::string>>;

constexpr COLORREF kWhite = RGB(255, 255, 255);

CRect ScreenRect(HWND hWnd) {
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    return rect;
}

CRect ClientOnScreen(HWND hWnd) {
    CRect rect;
    ::GetClientRect(hWnd, rect);
    ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rect.left));
    ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rect.right));
    return rect;
}

// The pixels of the screen area for which the test holds.
int CountPixels(const CRect& area, const std::function<bool(int x, int y, COLORREF)>& wanted) {
    const auto screen = platform::display::Screenshot();
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* row = screen->Row(y);
        for (int x = area.left; x < area.right; ++x)
            count += wanted(x, y, RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
    }
    return count;
}

class AboutDlgTest : public ::testing::Test {
protected:
    // The program's application object registers the window system's controls; the test has none.
    void SetUp() override { platform::controls::RegisterBasicControls(); }
    void TearDown() override {
        m_user.WaitForIdle();
        EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
    }

    platform::afx::ScriptedUser m_user;
    apptest::FakeOpener m_opener;
};

TEST_F(AboutDlgTest, EveryControlIsDrawnOnWhiteAndTheLinksInTheirColour) {
    const auto isWhite = [](int, int, COLORREF c) { return c == kWhite; };
    CRect client;
    int face = -1, white = 0, controls = 0, inLink = 0, inMail = 0;
    std::vector<std::string> greyCorners;
    m_user.WhenModal([&](HWND hDlg) {
        client = ClientOnScreen(hDlg);
        const CRect ok = ScreenRect(::GetDlgItem(hDlg, IDOK));
        // The look's face shows nowhere but on the OK button itself.
        const COLORREF btnFace = ::GetSysColor(COLOR_BTNFACE);
        face = CountPixels(client, [&](int x, int y, COLORREF c) {
            return c == btnFace && !ok.PtInRect({x, y});
        });
        white = CountPixels(client, isWhite);
        // Each other control's corners are white: its own background, not the look's face.
        for (HWND child = ::GetWindow(hDlg, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(child) == IDOK)
                continue;
            ++controls;
            const CRect rect = ScreenRect(child);
            for (const CPoint corner : {rect.TopLeft(), CPoint(rect.right - 1, rect.bottom - 1)})
                if (CountPixels(CRect(corner, CSize(1, 1)), isWhite) != 1)
                    greyCorners.push_back("control " + std::to_string(::GetDlgCtrlID(child)));
        }
        const auto inLinkColour = [](int, int, COLORREF c) { return c == CHyperLink::crLinkColor; };
        inLink = CountPixels(ScreenRect(::GetDlgItem(hDlg, IDC_LINK_WEB)), inLinkColour);
        inMail = CountPixels(ScreenRect(::GetDlgItem(hDlg, IDC_LINK_MAIL)), inLinkColour);
        CRect window = ScreenRect(hDlg);
        EXPECT_TRUE(uitest::SavePicture("app-dialogs-about.png", window));
    });
    m_user.Answer(IDOK);
    // The box opens over a main window, as in the program, which places it inside that window.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW)),
                               L"Orvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 40, 700, 480), nullptr,
                               0));
    CAboutDlg dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    owner.DestroyWindow();

    EXPECT_EQ(face, 0);
    EXPECT_GT(white, client.Width() * client.Height() / 2);
    EXPECT_EQ(controls, 4) << "banner, version, two links";
    EXPECT_EQ(greyCorners, std::vector<std::string>{});
    EXPECT_GT(inLink, 0) << "the web link in the link colour";
    EXPECT_GT(inMail, 0) << "the mail link in the link colour";
}

TEST_F(AboutDlgTest, TheLinksOpenTheWebPageAndAMailToTheMaker) {
    Opened byMouseWeb, byMouseMail, byKeyboard;
    int focusAfterTab = 0;
    m_user.WhenModal([&](HWND hDlg) { EXPECT_TRUE(m_user.Click(hDlg, IDC_LINK_WEB)); });
    m_user.WhenModal([&](HWND hDlg) {
        byMouseWeb = m_opener.Opened();
        EXPECT_TRUE(m_user.Click(hDlg, IDC_LINK_MAIL));
    });
    m_user.WhenModal([&](HWND hDlg) {
        byMouseMail = m_opener.Opened();
        // From OK, the tab key reaches the web link, whose space key follows it.
        ::SetFocus(::GetDlgItem(hDlg, IDOK));
        input::TypeKey(VK_TAB);
    });
    m_user.WhenModal([&](HWND hDlg) {
        focusAfterTab = ::GetDlgCtrlID(::GetFocus());
        EXPECT_TRUE(::IsChild(hDlg, ::GetFocus()));
        input::TypeKey(VK_SPACE);
    });
    m_user.WhenModal([&](HWND) { byKeyboard = m_opener.Opened(); });
    m_user.Answer(IDOK);
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);

    EXPECT_EQ(byMouseWeb, Opened(std::vector<std::string>{"https://orvane.example/"}));
    EXPECT_EQ(byMouseMail, Opened(std::vector<std::string>{"mailto:support@orvane.example"}));
    EXPECT_EQ(focusAfterTab, IDC_LINK_WEB);
    EXPECT_EQ(m_user.PendingSteps(), 0u);
    EXPECT_EQ(byKeyboard, Opened(std::vector<std::string>{"https://orvane.example/"}));
}

TEST_F(AboutDlgTest, TheReturnKeyClosesTheBoxWithOk) {
    m_user.WhenModal([](HWND) { input::TypeKey(VK_RETURN); });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
