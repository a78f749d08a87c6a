// The chevron as the user meets it, through the input queue on the test clock: a docked bar too
// narrow for its buttons hides the rest in its chevron, whose popup lists them (never opening with a
// separator) and runs the one chosen once; the toolbar options list the row's toolbars and each one's
// buttons as check items that show and hide buttons while the list stays open; "Reset Toolbar" asks
// first and is offered for no bar the user made; a floating bar has no chevron, and its caption's
// menu button opens the same options.

#include "platform/controls/MessageBoxRecorder.h"
#include "platform/user/AcceleratorApi.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ChevronTestFrame.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/CustomizeMenuButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserToolIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using namespace chevrontest;
using dockingtest::MoveTo;

// The name a command's string gives after its prompt.
CString CommandName(UINT nID) {
    // The string resource holds a prompt, a line break and the short name, as in "Opens a
    // file\nOpen", which gives "Open". Without a line break Find returns -1, so Mid starts at 0
    // and the whole string comes back.
    CString str;
    str.LoadString(nID);
    return str.Mid(str.Find(L'\n') + 1);
}

// Where the saved-state resource puts its commands on the Standard bar.
constexpr int kOpenButton = 1;
// Both are zero-based button indices, valid while the bar is as loaded: New stands at 0, and once
// Open is removed Save slides down to index 1.
constexpr int kSaveButton = 2;

// Builds a new frame with two docked bars for each test. The helpers change the frame's width to
// decide which buttons the Standard bar's chevron hides, and the free functions of chevrontest
// then open and read the popups.
class ChevronTest : public dockingtest::FrameTest<CChevronTestFrame> {
protected:
    ChevronTest() : FrameTest(5000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The cursor is parked outside the frame, whose rectangle starts at (40, 40), so no test
        // begins with the mouse resting on a button.
        MoveTo(CPoint(5, 5));
        // The frame starts 600 wide, the width the first test goes back to when it wants room for
        // all buttons again.
        Adopt(CChevronTestFrame::Make(CRect(40, 40, 640, 440)));
        ASSERT_NE(m_pFrame, nullptr);
        dockingtest::Pump();
    }

    CQXVPToolBar& Standard() { return m_pFrame->m_wndStandard; }
    CQXVPToolBar& Format() { return m_pFrame->m_wndFormat; }

    // The frame made as wide as given, its bars laid out again.
    void MakeFrameWide(int nWidth) {
        CRect rect;
        m_pFrame->GetWindowRect(rect);
        // SWP_NOMOVE makes the two zeros meaningless, so only the width changes. The layout is
        // then redone and the queue emptied, so that the hidden buttons a test reads next belong
        // to the new width.
        m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_pFrame->RecalcLayout();
        dockingtest::Pump();
    }
    // Narrows the frame a pixel at a time until the buttons the bar's chevron hides meet the
    // condition; FALSE when no width did.
    template <class Condition> BOOL NarrowUntil(Condition condition) {
        CRect rect;
        m_pFrame->GetWindowRect(rect);
        // Steps of one pixel matter: a separator leads the hidden buttons only over a narrow span
        // of widths, which a larger step could jump across. On success the frame keeps the width
        // that matched; the search gives up at 120.
        for (int nWidth = rect.Width(); nWidth > 120; --nWidth) {
            MakeFrameWide(nWidth);
            const auto& hidden = Standard().GetCustomizeButton()->GetInvisibleButtons();
            // The empty list is ruled out first, because a condition may call front() on it.
            if (!hidden.empty() && condition(hidden))
                return TRUE;
        }
        return FALSE;
    }
    BOOL NarrowUntilASeparatorLeadsTheHidden() {
        // This is the state in which the popup has a separator to drop, the case the tests of its
        // first line need.
        return NarrowUntil([](const std::vector<CQXVPToolbarButton*>& hidden) {
            return (hidden.front()->m_nStyle & TBBS_SEPARATOR) != 0;
        });
    }
    BOOL NarrowUntilHidden(std::initializer_list<UINT> commands) {
        // Copying the initializer_list doesn't copy its elements. They live until the caller's
        // full expression ends, which is enough because NarrowUntil has finished with the
        // condition by then. Other buttons may be hidden too, and order doesn't matter.
        return NarrowUntil([commands](const std::vector<CQXVPToolbarButton*>& hidden) {
            return std::all_of(commands.begin(), commands.end(), [&hidden](UINT nID) {
                return std::any_of(hidden.begin(), hidden.end(), [nID](const CQXVPToolbarButton* pButton) {
                    return pButton->m_nID == nID;
                });
            });
        });
    }

    CQXVPCustomizeMenuButton* Line(CQXVPPopupMenu* pList, LPCWSTR lpszText) {
        // The line is looked up by its text on each call, so a test that asks again after a click
        // reads the current state. The result is null when the line found is of another class.
        return DYNAMIC_DOWNCAST(CQXVPCustomizeMenuButton, pList->GetMenuItem(FindLine(pList, lpszText)));
    }

    // As a member of the fixture it is constructed before SetUp runs, so it is already in place
    // when the frame and its bars are created.
    toolbarstest::RegistryScope m_registry;
};

// Goes from wide to narrow and back, checking at the narrow width that the chevron's list and the
// buttons' own hidden flags tell the same story.
TEST_F(ChevronTest, ANarrowBarHidesTheButtonsThatDoNotFitBehindItsChevron) {
    const CRect rectWide = ChevronRect(Standard());
    EXPECT_TRUE(Standard().GetCustomizeButton()->GetInvisibleButtons().empty());
    EXPECT_FALSE(rectWide.IsRectEmpty()) << "a chevron with a customize command shows even with room";

    MakeFrameWide(200);
    const CCustomizeButton* pChevron = Standard().GetCustomizeButton();
    ASSERT_FALSE(pChevron->GetInvisibleButtons().empty());
    const CRect rectChevron = ChevronRect(Standard());
    EXPECT_FALSE(rectChevron.IsRectEmpty());
    CRect rectBar = toolbartest::ScreenRectOf(Standard());
    EXPECT_LE(rectChevron.right, rectBar.right) << "the chevron stands at the bar's end";
    // The last button is the chevron itself, which is never in its own list, so the loop stops one
    // short of it.
    for (int i = 0; i + 1 < Standard().GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = Standard().GetButton(i);
        const BOOL bListed =
            std::find(pChevron->GetInvisibleButtons().begin(), pChevron->GetInvisibleButtons().end(),
                      pButton) != pChevron->GetInvisibleButtons().end();
        // Checked in both directions: a hidden button missing from the list could not be reached,
        // and a listed button still on the bar would be offered twice.
        EXPECT_EQ(pButton->IsHidden(), bListed) << "button " << i;
        if (!pButton->IsHidden()) {
            // Rect() is in the bar's client coordinates while ChevronRect gives screen
            // coordinates, so the button's rectangle is converted before the two are compared.
            CRect rect = pButton->Rect();
            Standard().ClientToScreen(rect);
            EXPECT_LE(rect.right, rectChevron.left) << "button " << i << " stays clear of the chevron";
        }
    }
    EXPECT_EQ(Standard().GetButton(Standard().GetCount() - 1), pChevron) << "the chevron stays last";

    MakeFrameWide(600);
    EXPECT_TRUE(Standard().GetCustomizeButton()->GetInvisibleButtons().empty()) << "with room again all show";
}

// Compares the popup's lines, in order, with a list worked out from the chevron's hidden buttons.
TEST_F(ChevronTest, ThePopupListsTheHiddenButtonsWithoutALeadingSeparator) {
    ASSERT_TRUE(NarrowUntilASeparatorLeadsTheHidden());
    // A copy, so the expected lines come from the hidden buttons as they were before the popup
    // opened.
    const std::vector<CQXVPToolbarButton*> hidden = Standard().GetCustomizeButton()->GetInvisibleButtons();
    CQXVPPopupMenu* pPopup = OpenChevron(Standard());
    ASSERT_NE(pPopup, nullptr);
    const std::vector<CString> lines = LineTexts(pPopup);
    ASSERT_FALSE(lines.empty());
    EXPECT_FALSE(lines.front().IsEmpty()) << "the list opens with a button, not a separator";
    // The hidden buttons after the separator, named by their commands, then the options.
    std::vector<CString> expected;
    // Starting at 1 leaves out the leading separator; later ones stay as empty strings, just as
    // LineTexts reports them. Hidden buttons {separator, Print} would give "Print", then the empty
    // string and the options line added below.
    for (size_t i = 1; i < hidden.size(); ++i)
        expected.push_back((hidden[i]->m_nStyle & TBBS_SEPARATOR) != 0 ? CString()
                                                                       : CommandName(hidden[i]->m_nID));
    expected.insert(expected.end(), {CString(), CString(L"&Add or Remove Buttons")});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(pPopup->m_iMenuKind, CQXVPPopupMenu::kToolbarOptions);
}

// Follows one click from the popup's line to the frame's command handler and to the usage counter,
// which must each register it exactly once.
TEST_F(ChevronTest, AHiddenButtonChosenFromThePopupPostsItsCommandOnceAndCountsAUse) {
    MakeFrameWide(200);
    CQXVPPopupMenu* pPopup = OpenChevron(Standard());
    ASSERT_NE(pPopup, nullptr);
    const int iPrint = FindLine(pPopup, L"Print");
    ASSERT_GE(iPrint, 0) << "Print, the bar's last button, is hidden";
    // The counter is reached through a static function and may hold uses from earlier tests, so
    // the test compares the difference and not the total.
    const UINT nUsesBefore = CQXVPToolBar::GetUsageCount().GetCount(ID_TEST_PRINT);
    Click(LineCentre(pPopup, iPrint));
    // The command travels through the message queue, so it reaches the frame only once the queue
    // has been pumped.
    dockingtest::Pump();
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_PRINT), 1);
    EXPECT_EQ(CQXVPToolBar::GetUsageCount().GetCount(ID_TEST_PRINT), nUsesBefore + 1);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "the chosen command closes the popup";
}

// A user tool's icon, red all over, for the one command that starts a tool.
BOOL DrawToolIcon(UINT uiCmd, CDC* pDC, const CRect& rectImage) {
    // Refusing the other commands gives the test its counterexample: a line such as "Find in
    // results" must show no red.
    if (uiCmd != ID_TEST_PRINT)
        return FALSE;
    pDC->FillSolidRect(rectImage, RGB(255, 0, 0));
    return TRUE;
}

// Whether a popup's line shows the red of the tool's icon anywhere along its middle.
bool LineShowsToolIcon(CQXVPPopupMenu* pPopup, int iLine) {
    // Only the pixel row through the line's centre is scanned, from the left edge up to but not
    // including the right. The popup must lie on the screen, since the screen coordinates index
    // the screenshot directly.
    CRect rectLine = pPopup->GetMenuBar()->GetButton(iLine)->Rect();
    pPopup->GetMenuBar()->ClientToScreen(rectLine);
    const auto screen = platform::display::Screenshot();
    const BYTE* pRow = screen->Row(rectLine.CenterPoint().y);
    for (int x = rectLine.left; x < rectLine.right; ++x) {
        const BYTE* pPixel = pRow + 4 * x;
        // A pixel takes four bytes with blue first and red third, hence the reversed order. The
        // match is exact: a blended or shaded red doesn't count.
        if (RGB(pPixel[2], pPixel[1], pPixel[0]) == RGB(255, 0, 0))
            return true;
    }
    return false;
}

// Looks for the icon in both places that list buttons, first the chevron's popup of hidden buttons
// and then the list for adding or removing them.
TEST_F(ChevronTest, AButtonOfAUserToolShowsTheToolsIconInTheChevronsLists) {
    // A tool's button carries its name and no image of its own: the tool's icon stands in for one.
    const CQXVPUserToolIcon::Drawer previous = CQXVPUserToolIcon::Install(&DrawToolIcon);
    CQXVPToolbarButton* pPrint = Standard().GetButton(Standard().CommandToIndex(ID_TEST_PRINT));
    // With its image taken away and its text switched on, the button has nothing of its own to
    // draw as a picture, so red on its line can only come from DrawToolIcon.
    pPrint->SetImage(-1);
    pPrint->m_bImage = FALSE;
    pPrint->m_bText = TRUE;
    pPrint->m_strText = L"Print";
    // Both commands have to be hidden at once, so that the tool's line and an ordinary one can be
    // compared in the same popup.
    ASSERT_TRUE(NarrowUntilHidden({ID_TEST_FIND, ID_TEST_PRINT}));
    CQXVPPopupMenu* pPopup = OpenChevron(Standard());
    ASSERT_NE(pPopup, nullptr);
    const int iPrint = FindLine(pPopup, L"Print");
    const int iFind = FindLine(pPopup, L"Find in results");
    ASSERT_GE(iPrint, 0) << "hidden behind the chevron";
    ASSERT_GE(iFind, 0);
    EXPECT_TRUE(LineShowsToolIcon(pPopup, iPrint)) << "hidden";
    EXPECT_FALSE(LineShowsToolIcon(pPopup, iFind)) << "no tool";
    // The first popup has to be gone before OpenButtonList clicks the chevron again, otherwise
    // that click would meet an open menu.
    platform::user::input::TypeKey(VK_ESCAPE);
    dockingtest::Pump();
    ASSERT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);

    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(LineShowsToolIcon(pList, FindLine(pList, L"Print"))) << "listed to add or remove";
    EXPECT_FALSE(LineShowsToolIcon(pList, FindLine(pList, L"Find in results")));
    CQXVPUserToolIcon::Install(previous);
}

// Guards against lines and buttons drifting apart by one when the leading separator is dropped
// from the popup but not from the hidden buttons.
TEST_F(ChevronTest, TheFirstLineAfterASkippedSeparatorRunsItsOwnButton) {
    ASSERT_TRUE(NarrowUntilASeparatorLeadsTheHidden());
    const std::vector<CQXVPToolbarButton*> hidden = Standard().GetCustomizeButton()->GetInvisibleButtons();
    // Three entries are needed: the separator at 0, the button expected to run at 1, and at 2 the
    // one that an index off by one would run instead.
    ASSERT_GE(hidden.size(), 3u);
    CQXVPPopupMenu* pPopup = OpenChevron(Standard());
    ASSERT_NE(pPopup, nullptr);
    // The popup's first line stands for the second hidden button, the separator before it left out.
    Click(LineCentre(pPopup, 0));
    dockingtest::Pump();
    EXPECT_EQ(m_pFrame->CommandCount(hidden[1]->m_nID), 1);
    EXPECT_EQ(m_pFrame->CommandCount(hidden[2]->m_nID), 0) << "not the button one further on";
}

// Walks down two levels of submenus from the Standard bar's chevron and reads the list of the
// other bar, Format.
TEST_F(ChevronTest, AddOrRemoveButtonsListsTheRowsToolbarsAndEachOnesButtonsAsCheckItems) {
    CQXVPPopupMenu* pOptions = OpenChevron(Standard());
    ASSERT_NE(pOptions, nullptr);
    CQXVPPopupMenu* pToolbars = OpenSubmenu(pOptions, FindLine(pOptions, L"&Add or Remove Buttons"));
    ASSERT_NE(pToolbars, nullptr);
    // Format is here because it is docked in the same row as Standard; the floating test gets the
    // same list without it.
    EXPECT_EQ(LineTexts(pToolbars), (std::vector<CString>{L"Standard", L"Format", L"Customize..."}));

    CQXVPPopupMenu* pList = OpenSubmenu(pToolbars, FindLine(pToolbars, L"Format"));
    ASSERT_NE(pList, nullptr);
    // The empty string stands for the separator between the bar's buttons and the reset line.
    EXPECT_EQ(LineTexts(pList),
              (std::vector<CString>{L"Bold", L"Italic", L"Underline", L"", L"&Reset Toolbar"}));
    EXPECT_EQ(pList->m_iMenuKind, CQXVPPopupMenu::kButtonList);
    for (LPCWSTR lpszText : {L"Bold", L"Italic", L"Underline"}) {
        const CQXVPCustomizeMenuButton* pLine = Line(pList, lpszText);
        ASSERT_NE(pLine, nullptr) << lpszText;
        EXPECT_TRUE(pLine->IsButtonVisible()) << lpszText << " is checked";
    }
}

// Clicks the same line twice, so the second click has to undo the first exactly, down to the
// position of the neighbouring button.
TEST_F(ChevronTest, ClickingALineHidesOrShowsItsButtonWhileTheListStaysOpen) {
    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
    ASSERT_NE(pList, nullptr);
    const int iOpen = FindLine(pList, L"Open");
    ASSERT_GE(iOpen, 0);
    // Taken by value before the first click, since the layout that follows moves Save.
    const CRect rectSaveBefore = Standard().GetButton(kSaveButton)->Rect();

    // Hiding sets the button invisible but leaves it on the bar, so kOpenButton and kSaveButton
    // remain valid indices throughout this test.
    Click(LineCentre(pList, iOpen));
    EXPECT_FALSE(Standard().GetButton(kOpenButton)->IsVisible());
    ASSERT_TRUE(::IsWindow(pList->GetSafeHwnd())) << "the list stays open";
    EXPECT_FALSE(Line(pList, L"Open")->IsButtonVisible()) << "its check mark is gone";
    EXPECT_LT(Standard().GetButton(kSaveButton)->Rect().left, rectSaveBefore.left)
        << "Save moved into its place";

    Click(LineCentre(pList, iOpen));
    EXPECT_TRUE(Standard().GetButton(kOpenButton)->IsVisible());
    EXPECT_TRUE(Line(pList, L"Open")->IsButtonVisible());
    EXPECT_EQ(Standard().GetButton(kSaveButton)->Rect(), rectSaveBefore);
}

// Here the button is removed, not just made invisible, so the list can learn of it only from the
// toolbar resource.
TEST_F(ChevronTest, AButtonTakenOffTheBarIsOfferedAndPutBackAtItsPlace) {
    ASSERT_TRUE(Standard().RemoveButton(kOpenButton));
    Standard().RecalcLayout();
    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
    ASSERT_NE(pList, nullptr);
    const int iOpen = FindLine(pList, L"Open");
    // Index 1 lies between New and Save, where the resource has the button, and not at the end of
    // the list.
    ASSERT_EQ(iOpen, 1) << "offered at its place in the resource";
    EXPECT_FALSE(Line(pList, L"Open")->IsOnToolbar());
    EXPECT_FALSE(Line(pList, L"Open")->IsButtonVisible());

    Click(LineCentre(pList, iOpen));
    // The click has to insert the button at index 1 again. Appending it would leave Save at that
    // index.
    EXPECT_EQ(Standard().GetItemID(kOpenButton), static_cast<UINT>(ID_TEST_OPEN));
    EXPECT_TRUE(Line(pList, L"Open")->IsButtonVisible());
    // The lines after it follow the buttons they stand for.
    Click(LineCentre(pList, FindLine(pList, L"Save")));
    // While Open was off the bar, Save stood at index 1. A line that had kept that index would now
    // hide Open, so both the hidden state and the command at index 2 are checked.
    EXPECT_FALSE(Standard().GetButton(kSaveButton)->IsVisible());
    EXPECT_EQ(Standard().GetItemID(kSaveButton), static_cast<UINT>(ID_TEST_SAVE));
}

// A frame that fills the list itself offers its own lines in place of the resource's missing buttons.
TEST_F(ChevronTest, AFrameMayOfferItsOwnLinesInPlaceOfTheResourcesButtons) {
    ASSERT_TRUE(Standard().RemoveButton(kOpenButton));
    Standard().RecalcLayout();
    // From here the frame's FillCustomizeCommands no longer passes the call to its base class, but
    // adds one line of its own and notes the resource it was asked about.
    m_pFrame->m_bOwnLines = TRUE;
    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(FindLine(pList, L"Open"), -1) << "the resource's button is not offered";
    EXPECT_GE(FindLine(pList, L"The frame's own"), 0);
    EXPECT_GE(FindLine(pList, L"Save"), 0) << "the bar's own buttons stay listed";
    // Equality with a one-element vector also shows that the frame was asked just once, and with
    // the resource the Standard bar was loaded from.
    EXPECT_EQ(m_pFrame->m_ownLinesFor, (std::vector<UINT>{IDR_TEST_STATE}));
}

// Gives two of the first three commands keys in the frame's accelerator table and reads how the
// list spells them.
TEST_F(ChevronTest, AListLineShowsTheKeysItsCommandHasInTheFrame) {
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN},
                    {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, ID_TEST_SAVE}};
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
    // The texts are copied out before the table is destroyed, and the checks wait until the frame
    // has let go of the handle, so a failing one can't leave it with a dead table.
    const std::vector<CString> texts = pList != nullptr ? LineTexts(pList) : std::vector<CString>{};
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = nullptr;
    // If the list did not open, texts is empty and the test stops here, before pList is used
    // below.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"New") << "a command without keys shows its name alone";
    EXPECT_EQ(texts[1], L"Open\tCtrl+O");
    EXPECT_EQ(texts[2], L"Save\tCtrl+Shift+F5");
    ASSERT_NE(pList->GetMenuBar()->GetButton(1)->Rect().Width(), 0);
    EXPECT_GT(pList->GetMenuBar()->GetButton(1)->Rect().Width(),
              CQXVPToolBar::GetMenuButtonSize().cx * 2 + 50)
        << "the line is as wide as its text with the keys";
}

// Runs the question twice, answered with Cancel and then OK. Each pass hides Open afresh, so its
// visibility afterwards tells whether the reset took place.
TEST_F(ChevronTest, ResetToolbarAsksFirstAndResetsOnlyWhenTheUserAgrees) {
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        Standard().GetButton(kOpenButton)->SetVisible(FALSE);
        Standard().RecalcLayout();
        // Made inside the loop, so each pass counts its own message boxes and one text means one
        // question.
        platform::controls::MessageBoxRecorder boxes(nAnswer);
        CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Standard");
        ASSERT_NE(pList, nullptr);
        Click(LineCentre(pList, FindLine(pList, L"&Reset Toolbar")));
        dockingtest::Pump();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts().front().find(L"'Standard'"), std::wstring::npos);
        // Cancel must leave Open hidden and OK must bring it back, so the expected value is simply
        // whether the answer was IDOK.
        EXPECT_EQ(Standard().GetButton(kOpenButton)->IsVisible(), nAnswer == IDOK);
        EXPECT_NE(Standard().GetCustomizeButton(), nullptr) << "a reset keeps the chevron";
    }
}

// Checks the same line for a bar inside the user's range of ids and for one outside it.
TEST_F(ChevronTest, ResetToolbarIsDisabledForABarTheUserMade) {
    // With the same id at both ends the range holds the Format bar alone, and Standard still
    // counts as a bar the program made.
    m_pFrame->GetFrameImpl().SetUserToolbarRange(kFormatId, kFormatId);
    // The recorder would answer OK, so a question asked in spite of the disabled line would show
    // up in its texts.
    platform::controls::MessageBoxRecorder boxes(IDOK);
    CQXVPPopupMenu* pList = OpenButtonList(Format(), L"Format");
    ASSERT_NE(pList, nullptr);
    CQXVPCustomizeMenuButton* pReset = Line(pList, L"&Reset Toolbar");
    ASSERT_NE(pReset, nullptr);
    EXPECT_FALSE(pReset->IsEnabled());
    Click(LineCentre(pList, FindLine(pList, L"&Reset Toolbar")));
    dockingtest::Pump();
    EXPECT_TRUE(boxes.Texts().empty());

    // Clicking the disabled line leaves a menu open; it is closed before the other bar's chevron
    // is clicked.
    CQXVPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
    dockingtest::Pump();
    pList = OpenButtonList(Standard(), L"Standard");
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(Line(pList, L"&Reset Toolbar")->IsEnabled()) << "a bar from a resource can be reset";
}

// The Format list is opened through Standard's chevron, so destroying Format takes away the bar
// the list works on but not the one whose chevron opened it.
TEST_F(ChevronTest, TheListForgetsItsToolbarWhenTheBarGoesWhileItIsOpen) {
    CQXVPPopupMenu* pList = OpenButtonList(Standard(), L"Format");
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(CQXVPCustomizeMenuButton::GetCurrentToolbar(), &Format());
    // The point is worked out while the bar still exists; afterwards the line may no longer be
    // there to measure.
    const CPoint ptItalic = LineCentre(pList, FindLine(pList, L"Italic"));
    Format().DestroyWindow();
    EXPECT_EQ(CQXVPCustomizeMenuButton::GetCurrentToolbar(), nullptr);
    // The list may close with its bar or stay open, and both are accepted. If it is still there,
    // the click must get through without using the destroyed bar.
    if (::IsWindow(pList->GetSafeHwnd()))
        Click(ptItalic);
    SUCCEED() << "a click on the list of a bar that went touches nothing";
}

// Floats the Standard bar and reaches the same button list by way of the caption's menu button.
TEST_F(ChevronTest, AFloatingBarHasNoChevronAndItsCaptionMenuButtonOpensToolbarOptions) {
    CRect rectFloat = toolbartest::ScreenRectOf(Standard());
    rectFloat.OffsetRect(60, 150);
    Standard().FloatControlBar(rectFloat, QXVP_DM_UNKNOWN);
    dockingtest::Pump();
    CQXVPMiniFrameWnd* pMiniFrame = Standard().GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // The chevron object still exists on a floating bar; it is hidden and takes up no room.
    EXPECT_TRUE(Standard().GetCustomizeButton()->IsHidden());
    EXPECT_TRUE(Standard().GetCustomizeButton()->Rect().IsRectEmpty());

    ASSERT_NE(pMiniFrame->FindButton(CQXVPMiniFrameWnd::kHitMenu), nullptr)
        << "the caption offers the options";
    ASSERT_NE(pMiniFrame->FindButton(20u), nullptr) << "beside the close button";
    CQXVPPopupMenu* pOptions = OpenToolbarOptions(Standard());
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pOptions->m_iMenuKind, CQXVPPopupMenu::kToolbarOptions);
    // No buttons are hidden on the floating bar, so the options line stands alone with no
    // separator above it.
    EXPECT_EQ(LineTexts(pOptions), (std::vector<CString>{L"&Add or Remove Buttons"}));
    CQXVPPopupMenu* pToolbars = OpenSubmenu(pOptions, 0);
    ASSERT_NE(pToolbars, nullptr);
    // The bar floats by itself and shares no row, so Format is missing from the list.
    EXPECT_EQ(LineTexts(pToolbars), (std::vector<CString>{L"Standard", L"Customize..."}));
    CQXVPPopupMenu* pList = OpenSubmenu(pToolbars, 0);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(FindLine(pList, L"Open"), 1);
}

} // namespace
