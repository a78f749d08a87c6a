// The program's dialogs opened the way a user opens them, from the menu bar: the about box shows
// its two links (blue and underlined) and opens them through the desktop's opener. Once on an X
// server of the test's own, each dialog is pictured over the program's window: the options
// (build/app-dialogs-options-x11.png), the schedule (app-dialogs-schedule-x11.png), the find dialog
// over found results (app-dialogs-find-x11.png), the about box (app-dialogs-about-x11.png) and the
// folder browser of "Move To..." (app-dialogs-browse-x11.png).

#include "app/HyperLink.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/app/FakeOpener.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace programtest {
namespace {

using Opened = std::optional<std::vector<std::string>>;

CRect WindowRectOf(HWND hWnd) {
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    return rect;
}

CString TextOf(HWND hWnd) {
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

// How a link looks on the screen: how many of its pixels are in the colour, and the longest
// unbroken row of them, which only a line under the text makes as wide as the text.
struct LinkLook {
    int pixels = 0;
    int textWidth = 0;
    int longestRun = 0;
};

LinkLook LookOfLink(HWND hLink, COLORREF colour) {
    const CRect rect = WindowRectOf(hLink);
    const auto screen = platform::display::Screenshot();
    LinkLook look;
    int left = rect.right, right = rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* row = screen->Row(y);
        int run = 0;
        for (int x = rect.left; x < rect.right; ++x) {
            const bool in = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]) == colour;
            run = in ? run + 1 : 0;
            look.longestRun = std::max(look.longestRun, run);
            if (in) {
                ++look.pixels;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    look.textWidth = std::max(0, right - left);
    return look;
}

class ProgramDialogsTest : public ProgramTest {
protected:
    apptest::FakeOpener m_opener;
};

TEST_F(ProgramDialogsTest, TheAboutBoxFromTheHelpMenuShowsItsLinksAndOpensThem) {
    CString caption;
    std::vector<std::wstring> linkTexts;
    std::vector<LinkLook> looks;
    Opened web, mail;
    m_user.WhenModal([&](HWND hDlg) {
        caption = TextOf(hDlg);
        for (const int id : {IDC_LINK_WEB, IDC_LINK_MAIL}) {
            const HWND hLink = ::GetDlgItem(hDlg, id);
            EXPECT_TRUE(::IsWindowVisible(hLink)) << "link " << id;
            linkTexts.push_back(TextOf(hLink).Str());
            looks.push_back(LookOfLink(hLink, CHyperLink::crLinkColor));
        }
        EXPECT_TRUE(m_user.Click(hDlg, IDC_LINK_WEB));
    });
    m_user.WhenModal([&](HWND hDlg) {
        web = m_opener.Opened();
        EXPECT_TRUE(m_user.Click(hDlg, IDC_LINK_MAIL));
    });
    m_user.WhenModal([&](HWND) { mail = m_opener.Opened(); });
    m_user.Answer(IDOK);
    ASSERT_TRUE(ChooseMenuLine('H', ID_APP_ABOUT)) << "no about line in the Help menu";
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the about box did not open";

    EXPECT_EQ(caption.Str(), L"About Orvane");
    EXPECT_EQ(linkTexts, (std::vector<std::wstring>{L"https://orvane.example/", L"support@orvane.example"}));
    ASSERT_EQ(looks.size(), 2u);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "web link" : "mail link");
        EXPECT_GT(looks[i].textWidth, 60) << "the link's text is not drawn in the link colour";
        EXPECT_GE(looks[i].longestRun * 10, looks[i].textWidth * 9) << "the link is not underlined";
    }
    EXPECT_EQ(web, Opened(std::vector<std::string>{"https://orvane.example/"}));
    EXPECT_EQ(mail, Opened(std::vector<std::string>{"mailto:support@orvane.example"}));
}

// The top-level window the main window owns with that caption, shown; null when there is none.
HWND OwnedWindowTitled(HWND hOwner, const wchar_t* caption) {
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
         top = ::GetWindow(top, GW_HWNDNEXT))
        if (::GetWindow(top, GW_OWNER) == hOwner && ::IsWindowVisible(top) && TextOf(top) == caption)
            return top;
    return nullptr;
}

class ProgramDialogsX11Test : public ProgramX11Test {
protected:
    // A step for the modal dialog the user opens next: its picture, then the button that closes it.
    // The dialog's first idle can come before the server has shown what it painted: the About box
    // was once pictured without its text.
    void PictureThenClose(const char* name, int closeButton) {
        m_user.WhenModal([this, name, closeButton](HWND hDlg) {
            m_x->Settle();
            EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), name, WindowRectOf(hDlg)));
            EXPECT_TRUE(m_user.Click(hDlg, closeButton)) << name;
        });
    }
};

TEST_F(ProgramDialogsX11Test, EachDialogIsPicturedAsTheUserOpensIt) {
    PictureThenClose("app-dialogs-options-x11.png", IDCANCEL);
    ASSERT_TRUE(ChooseMenuLine('T', ID_SETTINGS)) << "no Settings line in the Tools menu";
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the options did not open";

    PictureThenClose("app-dialogs-schedule-x11.png", IDCANCEL);
    ClickCommand(ID_SCHEDULE_SEARCH);
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the schedule did not open";

    PictureThenClose("app-dialogs-about-x11.png", IDOK);
    ASSERT_TRUE(ChooseMenuLine('H', ID_APP_ABOUT));
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the about box did not open";

    // The find dialog stays open beside the window, over the rows a search found.
    GeneratedTree tree(4, 10);
    TickFolder(tree.Root());
    StartAndWait();
    ASSERT_GT(List().GetItemCount(), 0);
    ASSERT_TRUE(ChooseMenuLine('E', ID_FIND_IN_RESULT_LIST));
    const HWND hFind = OwnedWindowTitled(Frame().m_hWnd, L"Find");
    ASSERT_NE(hFind, nullptr) << "the find dialog did not open";
    CRect window;
    Frame().GetWindowRect(window);
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "app-dialogs-find-x11.png", window));
    EXPECT_TRUE(m_user.Click(hFind, IDCANCEL));
    m_user.WaitForIdle();
    EXPECT_FALSE(::IsWindow(hFind)) << "Cancel did not close the find dialog";

    // The folder browser, as "Move To..." asks for the destination of the row the user clicked.
    CRect row;
    List().GetItemRect(0, row, LVIR_LABEL);
    List().ClientToScreen(row);
    input::Click(row.CenterPoint());
    m_user.WaitForIdle();
    PictureThenClose("app-dialogs-browse-x11.png", IDCANCEL);
    ASSERT_TRUE(ChooseMenuLine('E', ID_MOVE_TO));
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the folder browser did not open";
}

} // namespace
} // namespace programtest
