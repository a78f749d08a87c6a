// CHyperLink as a user meets it: a click or the space key opens the target through the desktop's
// opener and turns the link visited, the colours follow focus and the mouse, a release without a
// press opens nothing, a target that cannot be opened is explained in a message box, and the
// control is fitted to its text.

#include "app/HyperLink.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/app/FakeOpener.h"
#include "tests/toolbars/ShownTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace input = platform::user::input;
using Opened = std::optional<std::vector<std::string>>;

constexpr UINT kLinkId = 1056;

// The stock white brush as class background gives the link one plain colour to be drawn on, so
// that Pixels() can look for the link colours among the pixels of its rectangle. At 400 by 160
// pixels the window also leaves room for Outside() below the link.
class CWhiteParent : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0,
                        AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))),
                        L"links", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 260), nullptr, 0);
    }
};

// MakeLink() builds the parent and the link, the test plays the user through m_user or the input
// driver, and m_opener tells what was opened. Tests with several cases run MakeLink() and
// TearDown() once per case on the same m_parent, so a case must have taken its window down before
// the next one makes its own.
class HyperLinkTest : public ::testing::Test {
protected:
    // Runs more than once in tests that loop over cases: they call it at the end of each pass and
    // the framework calls it again at the end. The check of the handle lets the later call pass
    // over a window that is already gone.
    void TearDown() override {
        // A button still held when a test stops halfway would otherwise be down for the next
        // case's mouse input.
        input::ReleaseButton();
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        m_user.WaitForIdle();
        afxtest::DrainQueue();
    }

    // A static of the text on a white window, made into a link with the style and target given.
    void MakeLink(const wchar_t* text, const wchar_t* target = nullptr,
                  DWORD linkStyle = CHyperLink::StyleDefault, DWORD staticStyle = SS_LEFT,
                  CRect rect = CRect(20, 20, 320, 40)) {
        // The "Static" class has to be registered before CreateWindowExW below can find it.
        platform::controls::RegisterBasicControls();
        ASSERT_TRUE(m_parent.Make());
        const HWND hStatic = ::CreateWindowExW(
            0, L"Static", text, WS_CHILD | WS_VISIBLE | staticStyle, rect.left, rect.top, rect.Width(),
            rect.Height(), m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(kLinkId), nullptr, nullptr);
        ASSERT_NE(hStatic, nullptr);
        ::SendMessageW(hStatic, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                       FALSE);
        // A fresh object for each call, so that the visited state of an earlier case cannot reach
        // the next one.
        m_link = std::make_unique<CHyperLink>();
        // Style and target are set before the window is subclassed, because the tests expect their
        // effect right afterwards: an empty caption replaced by the target, the underlined font
        // and the fitted size.
        m_link->SetLinkStyle(linkStyle);
        if (target != nullptr)
            m_link->SetURL(target);
        ASSERT_TRUE(m_link->SubclassWindow(hStatic));
        m_user.WaitForIdle();
    }

    // Asked from the window each time, since the link may have been fitted to its text and no
    // longer have the size given to MakeLink().
    CRect LinkOnScreen() const {
        CRect rect;
        m_link->GetWindowRect(rect);
        return rect;
    }
    CPoint Outside() const { return CPoint(LinkOnScreen().left, LinkOnScreen().bottom + 40); }

    // The link's pixels of that colour, as the screen shows them.
    int Pixels(COLORREF colour) const {
        const CRect area = LinkOnScreen();
        const auto screen = platform::display::Screenshot();
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            // A screenshot row holds four bytes a pixel in the order blue, green, red and one that
            // is ignored here. For x = 120 the bytes 482, 481 and 480 make up the RGB value. The
            // match is exact, so a pixel blended with the background does not count.
            const BYTE* row = screen->Row(y);
            for (int x = area.left; x < area.right; ++x)
                count += RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]) == colour;
        }
        return count;
    }
    // The link shows the colour and none of the other link colours.
    void ExpectShown(COLORREF colour) const {
        for (const COLORREF other : {CHyperLink::crLinkColor, CHyperLink::crActiveColor,
                                     CHyperLink::crVisitedColor, CHyperLink::crHoverColor}) {
            if (other == colour)
                EXPECT_GT(Pixels(other), 0) << "colour " << std::hex << other << " missing";
            else
                EXPECT_EQ(Pixels(other), 0) << "colour " << std::hex << other << " shown";
        }
    }

    // A focused link shows the focus colour even when it was visited, so the tests take the focus
    // away before they look for the visited colour.
    void FocusParent() {
        ::SetFocus(m_parent.GetSafeHwnd());
        m_user.WaitForIdle();
    }

    platform::afx::ScriptedUser m_user;
    // Declared before the parent and the link, and therefore destroyed after them: its destructor
    // waits for the launched children and then puts the tool paths back.
    apptest::FakeOpener m_opener;
    CWhiteParent m_parent;
    std::unique_ptr<CHyperLink> m_link;
};

// Covers the three ways a link gets its target: from its own text, from SetURL() beside a text,
// and from SetURL() with no text at all.
TEST_F(HyperLinkTest, AClickOpensTheTargetAndTheLinkTurnsVisited) {
    struct Case {
        const wchar_t* text;
        // Null leaves SetURL() uncalled, and the link takes its window text as the target.
        const wchar_t* target;
        const wchar_t* shown; // the window text after subclassing
        std::string opened;
    };
    // In the last case the caption is empty, and the link is expected to show its target instead.
    const Case cases[] = {
        {L"https://orvane.example/", nullptr, L"https://orvane.example/", "https://orvane.example/"},
        {L"Write to us", L"mailto:support@orvane.example", L"Write to us", "mailto:support@orvane.example"},
        {L"", L"https://orvane.example/manual", L"https://orvane.example/manual",
         "https://orvane.example/manual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        MakeLink(c.text, c.target);
        CString text;
        m_link->GetWindowText(text);
        EXPECT_EQ(std::wstring(text.GetString()), c.shown);
        ExpectShown(CHyperLink::crLinkColor);

        EXPECT_TRUE(m_user.Click(m_link->GetSafeHwnd()));
        m_user.WaitForIdle();
        // Opened() waits for the launched child, then removes the log it read, so the next case
        // cannot find this record again.
        EXPECT_EQ(m_opener.Opened(), Opened(std::vector<std::string>{c.opened}));
        EXPECT_TRUE(m_link->IsVisited());
        EXPECT_EQ(::GetFocus(), m_link->GetSafeHwnd()) << "a press gives the link the focus";
        EXPECT_EQ(::GetCapture(), nullptr) << "the link lets go of the mouse once it opened";
        FocusParent();
        ExpectShown(CHyperLink::crVisitedColor);
        // Takes the window down now, because the next pass creates m_parent's window again.
        TearDown();
    }
}

// Return is tried before space: nothing has been opened yet at that point, so an empty log proves
// that Return did nothing.
TEST_F(HyperLinkTest, TheSpaceKeyOpensTheFocusedLinkInTheFocusColour) {
    MakeLink(L"https://orvane.example/");
    ::SetFocus(m_link->GetSafeHwnd());
    m_user.WaitForIdle();
    ExpectShown(CHyperLink::crActiveColor);

    m_user.PressKeys({}, VK_RETURN);
    m_user.WaitForIdle();
    EXPECT_EQ(m_opener.Opened(), std::nullopt) << "only the space key follows the link";

    m_user.PressKeys({}, VK_SPACE);
    m_user.WaitForIdle();
    EXPECT_EQ(m_opener.Opened(), Opened(std::vector<std::string>{"https://orvane.example/"}));
    EXPECT_TRUE(m_link->IsVisited());
    // Visited by now, but still focused: the focus colour goes before the visited one, which
    // appears once the focus has moved to the parent.
    ExpectShown(CHyperLink::crActiveColor);
    FocusParent();
    ExpectShown(CHyperLink::crVisitedColor);
}

// The button goes down on the parent and comes up over the link, so the link sees a release
// without a press of its own and must not follow its target.
TEST_F(HyperLinkTest, AReleaseOverTheLinkAfterAPressElsewhereOpensNothing) {
    MakeLink(L"https://orvane.example/");
    input::Drag(Outside(), LinkOnScreen().CenterPoint());
    m_user.WaitForIdle();
    EXPECT_EQ(m_opener.Opened(), std::nullopt);
    EXPECT_FALSE(m_link->IsVisited());
}

TEST_F(HyperLinkTest, OverTheLinkThePointerIsAHandAndTheHoverColourShowsWhenAsked) {
    struct Case {
        DWORD style;
        // The colour expected while the pointer is over the link. Without StyleUseHover it is the
        // ordinary link colour.
        COLORREF over;
        bool hand;
    };
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    for (const Case& c :
         {Case{CHyperLink::StyleDefault, CHyperLink::crLinkColor, true},
          Case{CHyperLink::StyleDefault | CHyperLink::StyleUseHover, CHyperLink::crHoverColor, true},
          Case{CHyperLink::StyleDefault | CHyperLink::StyleNoHandCursor, CHyperLink::crLinkColor, false}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        MakeLink(L"https://orvane.example/", nullptr, c.style);
        input::MoveMouse(LinkOnScreen().CenterPoint());
        m_user.WaitForIdle();
        EXPECT_EQ(::GetCursor() == hand, c.hand);
        // Holding the capture is how the link still gets the mouse move that ends outside its
        // window. At that move, made below, it must release the capture and go back to the link
        // colour.
        EXPECT_EQ(::GetCapture(), m_link->GetSafeHwnd()) << "the link follows the mouse out";
        EXPECT_EQ(m_link->GetTextColor(), c.over);
        ExpectShown(c.over);

        input::MoveMouse(Outside());
        m_user.WaitForIdle();
        EXPECT_EQ(::GetCapture(), nullptr);
        ExpectShown(CHyperLink::crLinkColor);
        EXPECT_EQ(m_opener.Opened(), std::nullopt);
        TearDown();
    }
}

// The caption differs from the target, so the tip can be told from the window text. The second
// reading follows a SetURL() on the living link, which shows that the tip is not fixed when the
// link is made.
TEST_F(HyperLinkTest, TheTooltipShowsTheTargetAsItIsNow) {
    MakeLink(L"Our home page", L"https://orvane.example/");
    // The tip that shows after the mouse rests on the link, the clock moving in small steps.
    const auto tipAfterResting = [this] {
        const CPoint centre = LinkOnScreen().CenterPoint();
        input::MoveMouse(centre);
        m_user.WaitForIdle();
        // One pixel further, still on the link: the first move brings the pointer in, this one is
        // a move within the link.
        input::MoveMouse(centre + CPoint(1, 0));
        m_user.WaitForIdle();
        // 150 steps of 10 ms, with the queue worked off after each, so that a timer falling due on
        // the way is handled before the clock goes on.
        for (int ms = 0; ms < 1500; ms += 10) {
            platform::kernel::Clock::Advance(10);
            m_user.WaitForIdle();
        }
        const std::wstring tip = toolbarstest::ShownTip();
        // The tip was read while the pointer rested on the link. Leaving and letting another
        // second pass keeps the first tip from being taken for the second.
        input::MoveMouse(Outside());
        m_user.WaitForIdle();
        platform::kernel::Clock::Advance(1000);
        m_user.WaitForIdle();
        return tip;
    };
    EXPECT_EQ(tipAfterResting(), L"https://orvane.example/");
    m_link->SetURL(L"https://orvane.example/manual");
    EXPECT_EQ(tipAfterResting(), L"https://orvane.example/manual");
    EXPECT_EQ(m_opener.Opened(), std::nullopt);
}

TEST_F(HyperLinkTest, ATargetThatCannotBeOpenedIsExplainedAndLeavesTheLinkUnvisited) {
    // An existing, empty folder. "gone.txt" in it is a missing file, while "gone/gone.txt" lacks
    // the folder too, and the two get different messages.
    testsupport::TempDir dir;
    struct Case {
        std::wstring target;
        bool noOpener;
        std::wstring why;
    };
    const Case cases[] = {
        {L"https://orvane.example/", true,
         L"There is no application associated\nwith the given filename extension."},
        {(dir.Path() / "gone.txt").wstring(), false, L"The specified file was not found."},
        {(dir.Path() / "gone" / "gone.txt").wstring(), false, L"The specified path was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new opener for each case, hiding the fixture's. Its constructor sets the tool paths
        // again, so the Break() of the first case does not last into the second.
        apptest::FakeOpener opener;
        if (c.noOpener)
            opener.Break();
        MakeLink(L"Open it", c.target.c_str());
        std::wstring message;
        // Both the reading and the answer are arranged before the click, because the message box
        // is modal and runs while the click is being handled.
        m_user.WhenModal([&](HWND hDlg) {
            wchar_t text[512] = {};
            ::GetDlgItemTextW(hDlg, 0xFFFF, text, 512);
            message = text;
        });
        m_user.Answer(IDOK);
        EXPECT_TRUE(m_user.Click(m_link->GetSafeHwnd()));
        m_user.WaitForIdle();
        EXPECT_EQ(message, L"Can't open link:\n\n" + c.why);
        EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
        EXPECT_FALSE(m_link->IsVisited());
        // Even with a working opener, a missing file or folder must be noticed before anything is
        // launched.
        EXPECT_EQ(opener.Opened(), std::nullopt);
        TearDown();
    }
}

// 33 has no text of its own and is named by its number. 26 has one, whose trailing blank belongs
// to the expected text.
TEST_F(HyperLinkTest, AnUnknownAnswerOfTheShellIsNamedByItsNumber) {
    EXPECT_EQ(std::wstring(CHyperLink::ErrorText(33).GetString()), L"Unknown Error (33) occurred.");
    EXPECT_EQ(std::wstring(CHyperLink::ErrorText(26).GetString()), L"A sharing violation occurred. ");
}

TEST_F(HyperLinkTest, TheLinkIsUnderlinedAndFittedToItsTextAsItsStyleSays) {
    struct Case {
        DWORD style;
        bool underlined, fitted;
    };
    for (const Case& c :
         {Case{CHyperLink::StyleDefault, true, true}, Case{CHyperLink::StyleUnderline, true, false},
          Case{CHyperLink::StyleAutoSize, false, true}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        MakeLink(L"orvane.example", nullptr, c.style, SS_LEFT, CRect(20, 20, 320, 40));
        // The font is asked from the window with WM_GETFONT, so the underline is checked in the
        // font the control really holds.
        LOGFONTW lf{};
        ::GetObjectW(reinterpret_cast<HFONT>(m_link->SendMessage(WM_GETFONT)), sizeof(lf), &lf);
        EXPECT_EQ(lf.lfUnderline != 0, c.underlined);
        CRect rect = LinkOnScreen();
        // Back to the parent's client coordinates, in which MakeLink() placed the control at (20,
        // 20).
        m_parent.ScreenToClient(rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(20, 20));
        // The fitted size depends on the font, so it only has to be clearly below the 300 by 20
        // pixels given. An unfitted link must keep exactly that size.
        if (c.fitted) {
            EXPECT_LT(rect.Width(), 150);
            EXPECT_LT(rect.Height(), 20);
        } else {
            EXPECT_EQ(rect.Size(), CSize(300, 20));
        }
        TearDown();
    }
}

// FitToText() works on plain rectangles, so this test needs no window and no fixture.
TEST(HyperLinkFit, TheWindowKeepsTheEdgeItsAlignmentNames) {
    struct Case {
        DWORD style;
        CRect fitted;
    };
    // A window of 100 x 40 at (10, 20) fitted to a text of 30 x 12 with a border of 2 x 2.
    const CRect window(10, 20, 110, 60);
    // The border is added once to each dimension: 30 + 2 = 32 wide and 12 + 2 = 14 high. Centred,
    // the left edge is 10 + (100 - 32) / 2 = 44; right-aligned, it is 110 - 32 = 78.
    // SS_CENTERIMAGE centres the height as well: 20 + (40 - 14) / 2 = 33.
    const Case cases[] = {
        {SS_LEFT, CRect(10, 20, 42, 34)},
        {SS_CENTER, CRect(44, 20, 76, 34)},
        {SS_RIGHT, CRect(78, 20, 110, 34)},
        {SS_LEFT | SS_CENTERIMAGE, CRect(10, 33, 42, 47)},
        {SS_RIGHT | SS_CENTERIMAGE, CRect(78, 33, 110, 47)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHyperLink::FitToText(window, CSize(30, 12), CSize(2, 2), c.style), c.fitted)
            << "style " << c.style;
}

} // namespace
