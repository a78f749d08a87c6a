// The colour bar and the colour menu button as a user meets them, on a framework frame with a
// toolbar of colour buttons and a colour bar of their command docked beside the view: popups
// dropped by a click, cells chosen with the mouse, the other button's dialog answered by the
// scripted user, tooltips after their delay. Then the one rule that marks the selected colour, the
// stripe's pixels and the button's stored form.

#include "platform/afx/ScriptedUser.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ShownTip.h"
#include "tests/uicontrols/ColorTestFrame.h"
#include "ui/controls/ColorButton.h"
#include "ui/controls/ColorPopup.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/TearOffIdManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

namespace {

using colortest::CentreOnScreen;
using colortest::kFillColor;
using colortest::kTextColor;
namespace input = platform::user::input;

// All bits set, a value RGB() cannot give because it leaves the top byte zero, so the automatic
// choice cannot be mistaken for black or another real colour.
constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);

// Each test gets a fresh frame, a clock that moves only when told to, and a scripted user. The
// tests act through queued input and then wait for idle, so what they assert is the state after
// the program's own message loop has handled the gesture.
class ColorBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(20'000'000);
        CQXVPVisualManager::SetDefaultManager(nullptr);
        // A command's last colour is kept by command ID outside the buttons (GetColorByCmdID is
        // asked without one), so it has to be cleared before the frame is made, or a choice from
        // an earlier test would colour the new buttons.
        colortest::ForgetCommandColors();
        m_pFrame = colortest::CColorTestFrame::Make(CRect(60, 40, 760, 560));
        ASSERT_NE(m_pFrame, nullptr);
        m_user.WaitForIdle();
    }
    void TearDown() override {
        // A test that stops halfway through a drag leaves the mouse button down. Letting it go and
        // waiting for idle ends the gesture before the frame is destroyed.
        input::ReleaseButton();
        m_user.WaitForIdle();
        // TearDown also runs when the assertion in SetUp fails, so the frame may be null here, and
        // a window that is already gone must not be destroyed again.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
        CQXVPVisualManager::SetDefaultManager(nullptr);
        platform::kernel::Clock::SetAutomatic();
    }
    // A click at the point through the program's own loop, far in time from the last one.
    void ClickAt(CPoint point) {
        // Two presses close together at one place count as a double click. The clock stands still
        // by itself, so without this step successive clicks on one button would share the same
        // time.
        platform::kernel::Clock::Advance(1000);
        input::Click(point);
        m_user.WaitForIdle();
    }
    CQXVPColorMenuButton* Button(int iButton) const { return m_pFrame->ColorButton(iButton); }
    // Clicks the colour button and answers the popup it dropped.
    CColorPopup* Drop(int iButton) {
        ClickAt(colortest::ArrowOnScreen(m_pFrame->m_wndColors, Button(iButton)));
        // The result is null when no popup is open or when the menu is of another class, which is
        // why callers assert on it before using it.
        return DYNAMIC_DOWNCAST(CColorPopup, Button(iButton)->GetPopupMenu());
    }
    // The cell of the colour on the bar.
    static CColorButton* CellOf(const CQXVPColorBar& bar, COLORREF color) {
        // The first match wins, so a colour held twice gives its earlier cell. Callers that pass
        // the result straight to CentreOnScreen rely on the colour being among the bar's cells.
        for (CColorButton* pCell : bar.GetColorCells()) {
            if (pCell->m_Color == color)
                return pCell;
        }
        return nullptr;
    }

    colortest::CColorTestFrame* m_pFrame = nullptr;
    platform::afx::ScriptedUser m_user;
};

// The grid is checked by where the cells really stand: each distinct left edge is a column and
// each distinct top edge a row. For 40 cells the root's integer part is 6, plus one gives 7
// columns, and 40 / 7 rounded up gives 6 rows, the last holding 5 cells.
TEST_F(ColorBarTest, FortyColoursLayOutSevenBySixUnderTheButton) {
    CColorPopup* pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    const CQXVPColorBar& bar = pPopup->GetColorBar();
    const std::vector<CColorButton*> cells = bar.GetColorCells();
    ASSERT_EQ(cells.size(), 40u);
    std::set<int> columns;
    std::set<int> rows;
    for (const CColorButton* pCell : cells) {
        columns.insert(pCell->Rect().left);
        rows.insert(pCell->Rect().top);
        EXPECT_EQ(pCell->Rect().Size(), bar.GetCellSize());
    }
    EXPECT_EQ(columns.size(), 7u);
    EXPECT_EQ(rows.size(), 6u);
    // With seven columns, indices 0 to 6 fill the first row, so index 7 must share its left edge
    // with cell 0 and touch its bottom edge without a gap.
    EXPECT_EQ(cells[7]->Rect().left, cells[0]->Rect().left) << "the eighth colour starts the second row";
    EXPECT_EQ(cells[7]->Rect().top, cells[0]->Rect().bottom);
    ASSERT_NE(bar.GetAutomaticButton(), nullptr);
    EXPECT_LE(bar.GetAutomaticButton()->Rect().bottom, cells[0]->Rect().top) << "Automatic above the grid";
    ASSERT_NE(bar.GetOtherButton(), nullptr);
    EXPECT_GE(bar.GetOtherButton()->Rect().top, cells[39]->Rect().bottom) << "the other button under it";

    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CRect rectButton = Button(0)->Rect();
    m_pFrame->m_wndColors.ClientToScreen(rectButton);
    // The left edges must agree exactly, while the top below may differ by one pixel so that the
    // popup may overlap or clear the button's border.
    EXPECT_EQ(rectPopup.left, rectButton.left);
    EXPECT_NEAR(rectPopup.top, rectButton.bottom, 1) << "dropped under its button";
    EXPECT_EQ(bar.GetMarkedButtons(), std::vector<CColorButton*>{bar.GetAutomaticButton()})
        << "a button on the automatic colour marks Automatic alone";
}

TEST_F(ColorBarTest, ACellOfTheToolbarsBarSendsTheCommandAndEveryButtonOfItTakesTheColour) {
    CQXVPColorBar& bar = *m_pFrame->m_pTextColorBar;
    const COLORREF red = RGB(255, 0, 0);
    CColorButton* pRed = CellOf(bar, red);
    ASSERT_NE(pRed, nullptr);
    // The click goes to the docked bar and no popup is involved, so the buttons can learn the
    // colour only through the command they share with the bar.
    ClickAt(CentreOnScreen(bar, pRed));
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 1) << "WM_COMMAND reached the owner once";
    EXPECT_EQ(Button(0)->GetColor(), red);
    EXPECT_EQ(Button(1)->GetColor(), red) << "every button of the command";
    EXPECT_EQ(Button(2)->GetColor(), kAutomatic) << "another command's button keeps its colour";
    EXPECT_EQ(m_pFrame->CommandCount(kFillColor), 0);
    EXPECT_EQ(CQXVPColorMenuButton::GetColorByCmdID(kTextColor), red) << "the command's last colour";
    EXPECT_EQ(bar.GetMarkedButtons(), std::vector<CColorButton*>{pRed}) << "the bar marks the colour chosen";

    // The buttons show it: the stripe under the letter is red.
    input::PumpUntilIdle();
    // The stripe is read from the screen and not from the button's state, so the pending paint has
    // to be pumped through first. The point 8 right of and 16 below the button's corner has to lie
    // on the stripe; a change to the button's layout moves it.
    CRect rectButton = Button(1)->Rect();
    m_pFrame->m_wndColors.ClientToScreen(rectButton);
    const CPoint stripe(rectButton.left + 8, rectButton.top + 16);
    EXPECT_EQ(dockingtest::ScreenPixel(stripe), red);
}

TEST_F(ColorBarTest, ACellOfThePopupColoursItsButtonAndTheOtherCopiesAndClosesThePopup) {
    CColorPopup* pPopup = Drop(1);
    ASSERT_NE(pPopup, nullptr);
    const COLORREF blue = RGB(0, 0, 255);
    // The choice closes the popup, so pPopup is not used again until the next Drop gives it a new
    // value.
    ClickAt(CentreOnScreen(pPopup->GetColorBar(), CellOf(pPopup->GetColorBar(), blue)));
    EXPECT_EQ(Button(1)->GetPopupMenu(), nullptr) << "the popup closed";
    EXPECT_EQ(Button(1)->GetColor(), blue);
    EXPECT_EQ(Button(0)->GetColor(), blue) << "the other copy of the command";
    EXPECT_EQ(m_pFrame->m_pTextColorBar->GetColor(), blue) << "and the bar of the command";
    // The marked button is compared by pointer, so the cell has to be looked up on the docked bar
    // itself; the popup's blue cell is another object.
    EXPECT_EQ(m_pFrame->m_pTextColorBar->GetMarkedButtons(),
              std::vector<CColorButton*>{CellOf(*m_pFrame->m_pTextColorBar, blue)});
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 1) << "the command was sent once";

    pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    ClickAt(CentreOnScreen(pPopup->GetColorBar(), pPopup->GetColorBar().GetAutomaticButton()));
    EXPECT_EQ(Button(0)->GetColor(), kAutomatic) << "Automatic chooses -1";
    EXPECT_EQ(Button(0)->GetShownColor(), RGB(0, 0, 0)) << "which shows the automatic colour";
    // The count runs on through the test: one command for blue and one for Automatic.
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 2);
}

TEST_F(ColorBarTest, OtherOpensTheDialogAndCancelReturnsToThePopup) {
    CColorPopup* pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    // The handle is kept beside the pointer because a window handle can still be asked about after
    // its window is destroyed, as the end of this test does.
    const HWND hPopup = pPopup->GetSafeHwnd();
    BOOL bHiddenMeanwhile = FALSE;
    std::wstring strCaption;
    // The steps are queued before the click because the dialog runs its own modal loop inside
    // ClickAt, which returns only once the dialog has been answered. What can be seen only while
    // it is open is therefore noted here and checked afterwards.
    m_user.WhenModal([&](HWND hDlg) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(hDlg, caption, 64);
        strCaption = caption;
        bHiddenMeanwhile = !::IsWindowVisible(hPopup);
    });
    m_user.Answer(IDCANCEL);
    ClickAt(CentreOnScreen(pPopup->GetColorBar(), pPopup->GetColorBar().GetOtherButton()));
    // No steps left means that both the look at the dialog and the Cancel were used up, so the two
    // checks that follow rest on a dialog that really opened.
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the dialog came up";
    EXPECT_EQ(strCaption, L"Colors");
    EXPECT_TRUE(bHiddenMeanwhile) << "the popup steps aside while the dialog is open";
    ASSERT_TRUE(::IsWindow(hPopup)) << "Cancel returns to the popup";
    EXPECT_TRUE(::IsWindowVisible(hPopup));
    EXPECT_EQ(Button(0)->GetPopupMenu(), pPopup);
    EXPECT_EQ(Button(0)->GetColor(), kAutomatic) << "nothing was chosen";
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 0);

    // The popup still works: a cell chosen now closes it.
    ClickAt(CentreOnScreen(pPopup->GetColorBar(), CellOf(pPopup->GetColorBar(), RGB(0, 128, 0))));
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(Button(0)->GetColor(), RGB(0, 128, 0));
}

TEST_F(ColorBarTest, AColourChosenInTheDialogShowsInTheSwatchOfTheCommandsBar) {
    CColorPopup* pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    bool bTyped = false;
    // The steps run in the order they are queued: the Custom page has to be in front before its
    // box can be typed into, and OK comes last.
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) { bTyped = m_user.TypeInto(hDlg, 16964, L"200"); });
    m_user.Answer(IDOK);
    ClickAt(CentreOnScreen(pPopup->GetColorBar(), pPopup->GetColorBar().GetOtherButton()));
    EXPECT_TRUE(bTyped) << "the red box of the Custom page took 200";
    // Only red is typed, so the expected colour depends on green and blue starting at 0, as they
    // do in the black that the automatic colour shows.
    const COLORREF chosen = RGB(200, 0, 0);
    EXPECT_EQ(Button(0)->GetPopupMenu(), nullptr) << "OK chooses, and the popup closes";
    EXPECT_EQ(Button(0)->GetColor(), chosen);
    EXPECT_EQ(Button(1)->GetColor(), chosen);
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 1);
    const CQXVPColorBar& docked = *m_pFrame->m_pTextColorBar;
    // The docked bar was not touched in this test. It learns the colour through the command, and
    // as none of its forty cells holds RGB(200, 0, 0), the mark falls to the swatch.
    EXPECT_EQ(docked.GetMarkedButtons(), std::vector<CColorButton*>{docked.GetSwatch()})
        << "no cell has the colour: the swatch shows it";
    EXPECT_EQ(docked.GetSwatch()->m_Color, chosen);
    EXPECT_FALSE(docked.GetSwatch()->Rect().IsRectEmpty());
    EXPECT_LE(docked.GetOtherButton()->Rect().right, docked.GetSwatch()->Rect().left)
        << "beside the other button";
}

// With the document's colours on, each opening of the popup asks the frame for them afresh and
// shows what it answers under the grid.
TEST_F(ColorBarTest, EachOpeningAsksTheFrameForTheDocumentsColours) {
    Button(2)->EnableDocumentColors(L"Document");
    // GetColorCells gives the palette's cells and the document's in one list, so the flag on the
    // cell is what tells them apart.
    const auto documentCells = [](CColorPopup& popup) {
        std::vector<COLORREF> colors;
        for (CColorButton* pCell : popup.GetColorBar().GetColorCells())
            if (pCell->m_bIsDocument)
                colors.push_back(pCell->m_Color);
        return colors;
    };
    // The second answer is shorter than the first and shares no colour with it, so a cell kept
    // from the first opening would show up in the comparison.
    const std::vector<COLORREF> answers[] = {{RGB(200, 10, 10), RGB(10, 200, 10)}, {RGB(10, 10, 200)}};
    for (size_t i = 0; i < std::size(answers); ++i) {
        m_pFrame->m_documentColors = answers[i];
        CColorPopup* pPopup = Drop(2);
        ASSERT_NE(pPopup, nullptr);
        // The frame records the command of each request. The list must be one entry after the
        // first opening and two after the second, all for this button's command: exactly one
        // request per opening.
        EXPECT_EQ(m_pFrame->m_documentColorsAsked, std::vector<UINT>(i + 1, kFillColor));
        EXPECT_EQ(documentCells(*pPopup), answers[i]);
        // Closing the popup here makes the next Drop a new opening, which is what has to trigger a
        // new request.
        input::TypeKey(VK_ESCAPE);
        m_user.WaitForIdle();
    }
    Drop(0);
    EXPECT_EQ(m_pFrame->m_documentColorsAsked.size(), 2u) << "a button without them does not ask";
}

TEST_F(ColorBarTest, EscapeAndAPressOutsideCloseThePopupWithoutAChoice) {
    ASSERT_NE(Drop(0), nullptr);
    input::TypeKey(VK_ESCAPE);
    m_user.WaitForIdle();
    EXPECT_EQ(Button(0)->GetPopupMenu(), nullptr);
    ASSERT_NE(Drop(0), nullptr);
    CRect rectView;
    m_pFrame->m_wndView.GetWindowRect(rectView);
    // The corner returned by BottomRight lies just outside the rectangle. Going 20 pixels back
    // both ways puts the press inside the view and far from a popup hanging under the toolbar.
    ClickAt(rectView.BottomRight() - CSize(20, 20));
    EXPECT_EQ(Button(0)->GetPopupMenu(), nullptr);
    EXPECT_EQ(Button(0)->GetColor(), kAutomatic);
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 0);
}

TEST_F(ColorBarTest, TheKeysWalkTheItemsAndEnterChoosesOne) {
    CColorPopup* pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    const CQXVPColorBar& bar = pPopup->GetColorBar();
    // Nothing is highlighted at first, so Down lands on Automatic. The first Right goes to cell 0,
    // the second to cell 1, and Left returns to cell 0. Going one too far and back tests both
    // directions.
    for (const BYTE vk : {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_LEFT}) {
        input::TypeKey(vk);
        m_user.WaitForIdle();
    }
    EXPECT_EQ(bar.GetHighlightedButton(), bar.ButtonToIndex(bar.GetColorCells()[0]))
        << "Automatic, then the first two cells, then back to the first";
    // Enter acts on the highlighted item and not on the mouse position, so the colour that results
    // must be the first of the palette.
    input::TypeKey(VK_RETURN);
    m_user.WaitForIdle();
    EXPECT_EQ(Button(0)->GetPopupMenu(), nullptr);
    EXPECT_EQ(Button(0)->GetColor(), colortest::FortyColors()[0]);
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 1);
}

TEST_F(ColorBarTest, ThePopupTornOffStandsAsABarOfTheCommand) {
    CQXVPTearOffIdManager manager(41000, 41010);
    g_pTearOffMenuManager = &manager;
    // The ID given here links the button with its torn-off bar: it is how the bar is found on the
    // frame once the drag is over.
    Button(0)->SetTearOff(manager.GetFreeTearOffId());
    CColorPopup* pPopup = Drop(0);
    ASSERT_NE(pPopup, nullptr);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CPoint strip(-1, -1);
    // The strip's place is found by probing, not assumed: the scan goes down the popup's middle
    // through its top 20 rows and stops at the first that HitTest reports as the strip. The point
    // is set 2 pixels further in, and a y still at -1 means that no strip was found.
    for (int y = rectPopup.top; y < rectPopup.top + 20 && strip.y < 0; ++y) {
        if (pPopup->HitTest(CPoint(rectPopup.CenterPoint().x, y)) == CQXVPPopupMenu::kHitTearOff)
            strip = CPoint(rectPopup.CenterPoint().x, y + 2);
    }
    ASSERT_GE(strip.y, 0) << "the popup shows the tear-off strip";
    // The pointer has to rest on the strip before the press, so that the popup has handled the
    // move when the button goes down.
    input::MoveMouse(strip);
    m_user.WaitForIdle();
    input::PressButton();
    m_user.WaitForIdle();
    // The drag runs a loop of its own: the hand's moves and release are queued before it starts,
    // a tap of Shift between two moves keeping each its own.
    for (const CPoint point : {strip + CPoint(0, -30), CPoint(300, 300)}) {
        input::PressKey(VK_SHIFT);
        input::ReleaseKey(VK_SHIFT);
        input::MoveMouse(point);
    }
    input::ReleaseButton();
    m_user.WaitForIdle();
    g_pTearOffMenuManager = nullptr;

    auto* pTorn = DYNAMIC_DOWNCAST(CQXVPColorBar, m_pFrame->GetControlBar(Button(0)->GetTearOffBarID()));
    ASSERT_NE(pTorn, nullptr) << "a colour bar stands on the frame";
    EXPECT_EQ(pTorn->GetCommandID(), kTextColor);
    EXPECT_EQ(pTorn->GetColorCells().size(), 40u);
    EXPECT_EQ(Button(0)->GetPopupMenu(), nullptr) << "the popup went";
    input::PumpUntilIdle();
    ClickAt(CentreOnScreen(*pTorn, CellOf(*pTorn, RGB(255, 0, 255))));
    EXPECT_EQ(Button(1)->GetColor(), RGB(255, 0, 255)) << "its cells colour the command's buttons";
    // One command in all comes from the cell just clicked, so tearing the popup off sent none.
    EXPECT_EQ(m_pFrame->CommandCount(kTextColor), 1);
}

TEST_F(ColorBarTest, ACellWithoutANameExplainsItselfInHex) {
    CQXVPColorBar& bar = *m_pFrame->m_pTextColorBar;
    // Names are set on the class and looked up by colour, not on one bar. Blue gets a name and red
    // gets none, so the two hovers below show both kinds of tip.
    CQXVPColorBar::SetColorName(RGB(0, 0, 255), L"Blue");
    const auto hover = [&](const CQXVPToolbarButton* pButton) {
        input::MoveMouse(CentreOnScreen(bar, pButton));
        m_user.WaitForIdle();
        // The tip waits for a delay, and the test clock does not move while the loop is idle, so
        // the time has to be run on explicitly.
        dockingtest::RunClock(600);
        return toolbarstest::ShownTip();
    };
    // Each channel is written as two hex digits in the order red, green, blue: 255 becomes FF and
    // 0 becomes 00.
    EXPECT_EQ(hover(CellOf(bar, RGB(255, 0, 0))), L"Hex={FF,00,00}");
    EXPECT_EQ(hover(CellOf(bar, RGB(0, 0, 255))), L"Blue");
    EXPECT_EQ(hover(bar.GetOtherButton()), L"More Colors...");
}

// ---- One rule marks the selected colour ----

// A bar on its own window, whose palette holds a colour twice and again among the document's.
class ColorMarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(20'000'000);
        ASSERT_TRUE(m_window.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 400, 400), nullptr, 0));
        ASSERT_TRUE(m_bar.Create(&m_window, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 1));
        input::PumpUntilIdle();
    }
    void TearDown() override {
        // Destroying the parent destroys the bar with it, as the bar is its child window. The pump
        // then clears the queue before the clock runs by itself again.
        m_window.DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }
    int CountMarked() const { return static_cast<int>(m_bar.GetMarkedButtons().size()); }

    static constexpr COLORREF kTwice = RGB(10, 20, 30);
    CWnd m_window;
    // Four palette colours and two of the document make six cells. kTwice stands at palette
    // indices 1 and 3 and again in the document's list, and it is also the colour the bar starts
    // with, so three cells compete for one mark.
    CQXVPColorBar m_bar{{RGB(1, 1, 1), kTwice, RGB(2, 2, 2), kTwice},
                        kTwice,
                        L"Automatic",
                        L"Other...",
                        L"Document",
                        {kTwice, RGB(3, 3, 3)},
                        0,
                        0,
                        0,
                        RGB(0, 0, 0),
                        static_cast<UINT>(-1)};
};

TEST_F(ColorMarkTest, TheRebuildAndSetColorMarkTheSameSingleItem) {
    // The cell is fetched anew on each call, because Rebuild makes the bar's items again and a
    // pointer taken earlier would not name the present one.
    const auto firstTwice = [&] { return m_bar.GetColorCells()[1]; };
    ASSERT_EQ(m_bar.GetColorCells().size(), 6u);
    EXPECT_EQ(m_bar.GetMarkedButtons(), std::vector<CColorButton*>{firstTwice()})
        << "made anew: the first cell of the colour, not its copy nor the document's";

    struct Step {
        COLORREF color;
        const char* marked;
    };
    // The order matters: RGB(77, 77, 77) is in neither list and brings the swatch up, and the
    // automatic step straight after checks that it goes again. RGB(3, 3, 3) is held only by the
    // document's list, so its mark must fall there.
    for (const Step& step :
         {Step{RGB(2, 2, 2), "cell"}, Step{RGB(77, 77, 77), "swatch"}, Step{kAutomatic, "automatic"},
          Step{kTwice, "first"}, Step{RGB(3, 3, 3), "document"}}) {
        m_bar.SetColor(step.color);
        ASSERT_EQ(CountMarked(), 1) << step.marked;
        const CColorButton* pMarked = m_bar.GetMarkedButtons().front();
        const std::string what = step.marked;
        if (what == "swatch") {
            EXPECT_EQ(pMarked, m_bar.GetSwatch());
            EXPECT_EQ(pMarked->m_Color, step.color);
            EXPECT_FALSE(pMarked->Rect().IsRectEmpty()) << "the swatch shows beside the other button";
        } else if (what == "automatic") {
            EXPECT_EQ(pMarked, m_bar.GetAutomaticButton());
            EXPECT_TRUE(m_bar.GetSwatch()->Rect().IsRectEmpty()) << "and the swatch goes";
        } else if (what == "first") {
            EXPECT_EQ(pMarked, firstTwice());
        } else {
            EXPECT_EQ(pMarked->m_Color, step.color);
            // This branch serves both the "cell" and the "document" steps, so the flag has to be
            // false for the first and true for the second.
            EXPECT_EQ(pMarked->m_bIsDocument, what == "document");
        }
        // Made anew from the same colour, the bar marks the same item.
        const int iMarked = m_bar.ButtonToIndex(pMarked);
        // pMarked is not used past this call. Only the index is carried over, since the same
        // position can be compared between the old items and the new ones.
        m_bar.Rebuild();
        ASSERT_EQ(CountMarked(), 1) << step.marked << ", rebuilt";
        EXPECT_EQ(m_bar.ButtonToIndex(m_bar.GetMarkedButtons().front()), iMarked)
            << step.marked << ", rebuilt";
    }
}

// ---- The stripe and the stored form ----

TEST_F(ColorBarTest, TheStripeShowsTheAutomaticColourAndGreysWhenDisabled) {
    CQXVPColorMenuButton* pFill = Button(2);
    CRect rectButton = pFill->Rect();
    m_pFrame->m_wndColors.ClientToScreen(rectButton);
    const CPoint stripe(rectButton.left + 8, rectButton.top + 16);
    EXPECT_EQ(dockingtest::ScreenPixel(stripe), RGB(0, 0, 0)) << "-1 shows the automatic colour";
    // The button gets a bright colour of its own before it is disabled, so the grey read below
    // cannot come from the black it showed before.
    pFill->SetColor(RGB(255, 255, 0), FALSE);
    pFill->m_nStyle |= TBBS_DISABLED;
    // The style bit was written straight into the field, which repaints nothing, so the button has
    // to be invalidated and the paint pumped before the pixel is read.
    m_pFrame->m_wndColors.InvalidateButton(m_pFrame->m_wndColors.ButtonToIndex(pFill));
    input::PumpUntilIdle();
    EXPECT_EQ(dockingtest::ScreenPixel(stripe), GlobalDataInstance().colorBtnShadow)
        << "a disabled button's stripe whatever its colour";
}

TEST_F(ColorBarTest, TheStoredButtonComesBackAndAHostileCountIsRefused) {
    CMemFile file;
    {
        // The inner scope matters: the archive writes out its buffer when it is destroyed, and
        // that has to happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        Button(0)->Serialize(ar);
    }
    // The command's colour changes after Button(0) was stored. The loaded button can therefore be
    // green only by asking the command's buttons, not from what the file recorded.
    Button(1)->SetColor(RGB(0, 255, 0), FALSE);
    file.SeekToBegin();
    CQXVPColorMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.m_nID, kTextColor);
    EXPECT_EQ(loaded.GetColors(), colortest::FortyColors());
    EXPECT_EQ(loaded.GetColor(), RGB(0, 255, 0)) << "the colour comes from the command's other buttons";

    // The same form with the colour count turned into a huge number.
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Loading left the file position behind the data, so it has to go back to the start before the
    // bytes are copied.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CMemFile plain;
    {
        CArchive ar(&plain, CArchive::store);
        // The qualified call stores only the base class's part of the same button. Its length is
        // the offset at which the colour button's own data begins, and the colour count comes
        // first there.
        Button(0)->CQXVPToolbarMenuButton::Serialize(ar);
    }
    const size_t at = static_cast<size_t>(plain.GetLength());
    ASSERT_LT(at + 4, bytes.size());
    // The count is stored with its low byte first, so FF FF FF 7F reads as 0x7FFFFFFF, or
    // 2,147,483,647. The 7F in the top byte keeps it positive, which makes it a count too large
    // and not a negative one.
    bytes[at] = bytes[at + 1] = bytes[at + 2] = 0xFF;
    bytes[at + 3] = 0x7F;
    CMemFile hostile(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&hostile, CArchive::load);
    CQXVPColorMenuButton victim(kFillColor, L"Fill", -1);
    // One known colour is set beforehand to show that the count is refused before the old list is
    // touched; a loader that cleared or resized the list first would fail the last check.
    victim.SetColors({RGB(1, 2, 3)});
    EXPECT_THROW(victim.Serialize(ar), CArchiveException);
    EXPECT_EQ(victim.GetColors(), std::vector<COLORREF>{RGB(1, 2, 3)}) << "the colours stay as they were";
}

} // namespace
