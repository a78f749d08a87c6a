// The customization sheet opened over a frame with two toolbars: customize mode while it is open,
// the frame's other windows disabled, its Close and Help buttons, and the pages it shows.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/TabCtrl.h"
#include "platform/afx/WinApp.h"
#include "platform/user/Capture.h"
#include "platform/user/NonClient.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/customize/ImageEditorGestures.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserImages.h"

#include <gtest/gtest.h>

namespace {

using namespace customizetest;

class ToolbarCustomizeSheetTest : public SheetFixture<> {
protected:
    ToolbarCustomizeSheetTest() : SheetFixture(40'000'000) {}
};

TEST_F(ToolbarCustomizeSheetTest, TheCustomizeCommandOpensTheSheetAndPutsTheToolbarsInCustomizeMode) {
    CQXVPToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_TRUE(pSheet->IsWindowVisible());
    CString strCaption;
    pSheet->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, L"Customize");
    EXPECT_TRUE(CQXVPToolBar::IsCustomizeMode());
    // The bars stay at the user's hand; the view does not.
    EXPECT_FALSE(m_pFrame->m_wndView.IsWindowEnabled());
    // The bars must stay enabled because commands are dragged onto them while the sheet is open.
    EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowEnabled());
    EXPECT_TRUE(m_pFrame->m_wndPinned.IsWindowEnabled());
    EXPECT_TRUE(m_pFrame->m_wndMenuBar.IsWindowEnabled());

    const CTabCtrl* pTabs = pSheet->GetTabControl();
    ASSERT_NE(pTabs, nullptr);
    std::vector<std::wstring> tabs;
    for (int i = 0; i < pSheet->GetPageCount(); ++i)
        tabs.emplace_back(pSheet->GetPage(i)->GetTitle().GetString());
    // Four pages only, as this fixture makes no keyboard, mouse or user tools manager. The X11
    // picture test makes all three and gets seven pages.
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Commands", L"Toolbars", L"Menu", L"Options"}));

    // A second customize command while the sheet is open opens no second sheet.
    EXPECT_EQ(OpenSheet(), pSheet);
}

TEST_F(ToolbarCustomizeSheetTest, CloseEndsCustomizeModeAndEnablesTheFrameAgain) {
    ASSERT_NE(OpenSheet(), nullptr);
    // Found by its text, as a user would find it, and then checked to carry IDCANCEL.
    const HWND hClose = platform::afx::ScriptedUser::FindControl(SheetWindow(), L"Close");
    ASSERT_NE(hClose, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(hClose), IDCANCEL);
    EXPECT_TRUE(m_user.Click(hClose));
    m_user.WaitForIdle();
    EXPECT_EQ(CQXVPToolbarCustomize::GetOpen(), nullptr);
    EXPECT_FALSE(CQXVPToolBar::IsCustomizeMode());
    EXPECT_TRUE(m_pFrame->m_wndView.IsWindowEnabled());
    EXPECT_TRUE(m_user.Problems().empty());
}

TEST_F(ToolbarCustomizeSheetTest, HelpTellsTheFrameWhichPageIsActiveAndNothingMore) {
    CQXVPToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    ASSERT_TRUE(m_user.SelectTab(SheetWindow(), L"Toolbars"));
    m_user.WaitForIdle();
    EXPECT_TRUE(m_user.Click(SheetWindow(), IDHELP));
    m_user.WaitForIdle();
    ASSERT_EQ(m_pFrame->m_helpAsked.size(), 1u);
    // The page goes by its index from zero: Commands is 0, so Toolbars is 1. The sheet itself
    // travels in lParam.
    EXPECT_EQ(m_pFrame->m_helpAsked[0].wParam, 1u);
    EXPECT_EQ(m_pFrame->m_helpAsked[0].lParam, reinterpret_cast<LPARAM>(pSheet));
    EXPECT_EQ(CQXVPToolbarCustomize::GetOpen(), pSheet);
    EXPECT_TRUE(CQXVPToolBar::IsCustomizeMode());
}

// The program's help as the application shows it: noted.
class CHelpNotingApp : public CWinApp {
public:
    CHelpNotingApp() : CWinApp(L"SheetHelpTest") {}
    // Notes the request in place of showing help, so a test can compare both the help id and the
    // command, in the order they came.
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { m_asked.push_back({dwData, nCmd}); }
    std::vector<std::pair<DWORD_PTR, UINT>> m_asked;
};

// F1 in a control of the sheet asks the sheet for help: without context help the frame is told
// the page; with it, the application shows the control's own help, as it does for a control
// clicked after the caption's help button (build/customize-context-help.png).
TEST_F(ToolbarCustomizeSheetTest, F1AndTheHelpButtonOfTheCaptionReachTheSheetsHelp) {
    ASSERT_NE(OpenSheet(), nullptr);
    ASSERT_TRUE(m_user.SelectTab(SheetWindow(), L"Toolbars"));
    m_user.WaitForIdle();
    // The click gives control 16611 the focus, so the F1 pressed next starts from that control and
    // has to find its way up to the sheet.
    ASSERT_TRUE(m_user.Click(SheetWindow(), 16611));
    m_user.WaitForIdle();
    m_user.PressKeys({}, VK_F1);
    m_user.WaitForIdle();
    ASSERT_EQ(m_pFrame->m_helpAsked.size(), 1u) << "the frame hears which page";
    EXPECT_EQ(m_pFrame->m_helpAsked[0].wParam, 1u);
    EXPECT_EQ((::GetWindowLongW(SheetWindow(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP), 0);
    ::DestroyWindow(SheetWindow());
    // The first sheet has to be gone before the second is made, since one sheet is open at a time.
    m_user.WaitForIdle();

    // Made only for the second half, where the control's own help goes to the application and not
    // to the frame.
    CHelpNotingApp app;
    // Made directly because the frame's customize command opens a sheet without context help, as
    // the style check above shows.
    auto* pSheet = new CQXVPToolbarCustomize(m_pFrame, TRUE, CQXVPToolbarCustomize::kContextHelp);
    ASSERT_TRUE(pSheet->Create());
    m_user.WaitForIdle();
    const HWND hSheet = pSheet->GetSafeHwnd();
    EXPECT_NE((::GetWindowLongW(hSheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP), 0);
    ASSERT_TRUE(m_user.SelectTab(hSheet, L"Toolbars"));
    m_user.WaitForIdle();
    ASSERT_TRUE(m_user.Click(hSheet, 16611));
    m_user.WaitForIdle();
    m_user.PressKeys({}, VK_F1);
    m_user.WaitForIdle();
    using Asked = std::vector<std::pair<DWORD_PTR, UINT>>;
    // A control's help id is its control id plus 0x41000 (266240), so 16611 asks for 282851. The
    // whole list is compared, so a second request for the same key press would fail here.
    EXPECT_EQ(app.m_asked, (Asked{{16611 + 0x41000, HELP_CONTEXTPOPUP}}));

    // The caption's help button, then a click on the Reset button.
    CRect rectSheet;
    ::GetWindowRect(hSheet, rectSheet);
    // The layout is worked out from the styles and the size alone, so its rectangles count from
    // the window's top left corner. That corner is added below to get the screen point to click.
    const platform::user::NonClientLayout layout = platform::user::LayoutNonClient(
        static_cast<DWORD>(::GetWindowLongW(hSheet, GWL_STYLE)),
        static_cast<DWORD>(::GetWindowLongW(hSheet, GWL_EXSTYLE)), rectSheet.Width(), rectSheet.Height());
    ASSERT_FALSE(::IsRectEmpty(&layout.helpButton));
    EXPECT_TRUE(uitest::SavePicture("customize-context-help.png", rectSheet));
    CRect rectReset;
    ::GetWindowRect(platform::afx::ScriptedUser::FindControl(hSheet, 16613), rectReset);
    // Moves the clock on so that the next click is not taken as a double click with the earlier
    // one.
    platform::kernel::Clock::Advance(1000);
    input::Click(CRect(layout.helpButton).CenterPoint() + rectSheet.TopLeft());
    input::Click(rectReset.CenterPoint());
    m_user.WaitForIdle();
    EXPECT_EQ(app.m_asked,
              (Asked{{16611 + 0x41000, HELP_CONTEXTPOPUP}, {16613 + 0x41000, HELP_CONTEXTPOPUP}}));
    // The one entry is left from the first half, as the notes are never cleared; neither F1 nor
    // the caption's button added to it in the second half.
    EXPECT_EQ(m_pFrame->m_helpAsked.size(), 1u) << "context help only";
    EXPECT_EQ(::GetCapture(), nullptr) << "help mode ended with the click";

    // The table pairs each control with its help id, 35 pairs ended by two zeros.
    const DWORD* pIds = CQXVPToolbarCustomize::GetHelpIds();
    int nPairs = 0;
    // Steps two values at a time, the control id and then its help id. The loop stops on a control
    // id of zero with pIds still on that pair, so the last check below reads the second zero of
    // the end mark.
    for (; pIds[0] != 0; pIds += 2, ++nPairs)
        EXPECT_EQ(pIds[1], pIds[0] + 0x41000);
    EXPECT_EQ(nPairs, 35);
    EXPECT_EQ(pIds[1], 0u);
}

} // namespace

namespace {

using namespace customizetest;

constexpr int kIdcCategories = 16601;
constexpr int kIdcCommands = 16602;
constexpr int kIdcDescription = 16603;

class CommandsPageTest : public SheetFixture<> {
protected:
    CommandsPageTest() : SheetFixture(41'000'000) {}

    // The sheet opens on its first page, Commands, so both lists exist without choosing a tab.
    // ListOf gives null for a missing control or one that is no list box, hence the checks before
    // any test uses the pointers.
    void SetUp() override {
        SheetFixture::SetUp();
        ASSERT_NE(OpenSheet(), nullptr);
        m_pCategories = ListOf(kIdcCategories);
        m_pCommands = ListOf(kIdcCommands);
        ASSERT_NE(m_pCategories, nullptr);
        ASSERT_NE(m_pCommands, nullptr);
    }

    void ChooseCategory(const wchar_t* name) {
        // Searching from -1 covers the whole list and matches the full text. A missing name gives
        // a negative index, which must not reach ClickItem. The assertion leaves only this helper:
        // the calling test goes on with the old category.
        const int iItem = m_pCategories->FindStringExact(-1, name);
        ASSERT_GE(iItem, 0) << "no category " << testing::PrintToString(std::wstring(name));
        ClickItem(*m_pCategories, iItem);
    }

    CString Description() const {
        CString strText;
        ::GetWindowTextW(platform::afx::ScriptedUser::FindControl(SheetWindow(), kIdcDescription),
                         strText.GetBuffer(256), 256);
        // The text was written straight into the string's buffer, so ReleaseBuffer has to set the
        // length from the terminating zero before the string is used. The buffer takes up to 255
        // characters and that zero.
        strText.ReleaseBuffer();
        return strText;
    }

    // Both lists belong to the sheet, so the pointers hold only while the sheet from SetUp is
    // open.
    CListBox* m_pCategories = nullptr;
    CListBox* m_pCommands = nullptr;
};

TEST_F(CommandsPageTest, TheCategoriesAreTheMenusAndAllCommandsIsSortedByItsSecondTexts) {
    EXPECT_EQ(Texts(*m_pCategories),
              (std::vector<std::wstring>{L"File", L"Edit", L"View", L"New Menu", L"All Commands"}));
    EXPECT_EQ(m_pCategories->GetCurSel(), 0);
    // The first category is chosen from the start, and its commands are not sorted: "Search Again"
    // stands before "From Its String". Its index of 3 is what the tests below click and drag.
    EXPECT_EQ(Texts(*m_pCommands), (std::vector<std::wstring>{L"New", L"Open...", L"Save As...",
                                                              L"Search Again", L"From Its String"}));
    // This list is sorted by the path texts. "FileSaveAs..." comes before "From Its String"
    // because they first differ at the second letter, and i is lower than r.
    ChooseCategory(L"All Commands");
    // Every command under a menu shows its menu path, in the order of the code units: "From" after
    // "FileSaveAs...".
    EXPECT_EQ(Texts(*m_pCommands),
              (std::vector<std::wstring>{L"EditCut", L"EditFindInResults", L"FileNew", L"FileOpen...",
                                         L"FileRecentSearchesSearchAgain", L"FileSaveAs...",
                                         L"From Its String", L"New Menu", L"ViewRock&Roll"}));
}

TEST_F(CommandsPageTest, ACommandChosenIsDescribedByItsPrompt) {
    ClickItem(*m_pCommands, 3);
    EXPECT_EQ(Description(), L"Runs the last search again");
    // The item of this category is described by its own text, where the command above showed a
    // prompt that differs from its name.
    ChooseCategory(L"New Menu");
    ClickItem(*m_pCommands, 0);
    EXPECT_EQ(Description(), L"New Menu");
}

TEST_F(CommandsPageTest, ACommandDraggedOntoAToolbarBecomesItsButton) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    const int nCount = standard.GetCount();
    // The command must not be on the bar yet, or the index found after the drop could be that of
    // an older button. CommandToIndex is negative for a command the bar lacks.
    ASSERT_LT(standard.CommandToIndex(ID_CT_AGAIN), 0);
    CRect rectCut;
    standard.GetItemRect(standard.CommandToIndex(ID_CT_CUT), rectCut);
    // The item's rectangle is in the toolbar's client coordinates, while the mouse is driven in
    // screen coordinates.
    standard.ClientToScreen(rectCut);
    // Pressed on "Search Again", taken out of the list and let go over the left half of Cut.
    const CPoint from = ItemPoint(*m_pCommands, 3, 40);
    input::MoveMouse(from);
    input::PressButton();
    input::MoveMouse(from + CPoint(0, 30));
    // Three pixels in from the left edge is well inside the left half, which puts the new button
    // before Cut. The workspace test below lets go near the right edge and gets it after Cut.
    input::MoveMouse(CPoint(rectCut.left + 3, rectCut.CenterPoint().y));
    input::ReleaseButton();
    m_user.WaitForIdle();

    EXPECT_EQ(standard.GetCount(), nCount + 1);
    const int iAgain = standard.CommandToIndex(ID_CT_AGAIN);
    // The new button takes Cut's place and moves Cut up by one: with Cut at 4 before the drop, the
    // command is at 4 and Cut at 5.
    EXPECT_EQ(iAgain, standard.CommandToIndex(ID_CT_CUT) - 1);
    ASSERT_GE(iAgain, 0);
    // Its image, not its text, as every command taken from the list shows.
    EXPECT_TRUE(standard.GetButton(iAgain)->m_bImage);
    EXPECT_FALSE(standard.GetButton(iAgain)->m_bText);
    // The catalogue keeps its own button.
    EXPECT_EQ(Texts(*m_pCommands)[3], L"Search Again");
}

TEST_F(CommandsPageTest, APressBesideTheChosenCommandDragsNothing) {
    const int nCount = m_pFrame->m_wndStandard.GetCount();
    // Leaves a command chosen, so a drag that went by the selection and not by the item under the
    // mouse would add a button and fail the count.
    ClickItem(*m_pCommands, 0);
    // Below the last command of the list.
    CRect rectList;
    m_pCommands->GetClientRect(rectList);
    CPoint from(rectList.left + 20, rectList.bottom - 4);
    m_pCommands->ClientToScreen(&from);
    input::MoveMouse(from);
    input::PressButton();
    input::MoveMouse(WindowRectOf(m_pFrame->m_wndStandard).CenterPoint());
    input::ReleaseButton();
    m_user.WaitForIdle();
    EXPECT_EQ(m_pFrame->m_wndStandard.GetCount(), nCount);
}

} // namespace

namespace {

using namespace customizetest;

// The program's application object and workspace, whose registry the frame's state goes to when it
// closes and comes from when it is made.
class SheetWorkspaceTest : public SheetFixture<> {
protected:
    // The key is set in the constructor, before SetUp makes the frame, because the frame already
    // reads its state from the registry while it is made.
    SheetWorkspaceTest() : SheetFixture(46'000'000) { m_app.SetRegistryKey(L"Orvane"); }

    // Ends the frame as a user would, with WM_CLOSE, so that its state is stored. The window must
    // be gone before the fixture is told to hold no frame; otherwise TearDown would deal with a
    // destroyed one. MakeFrame can follow.
    void CloseFrame() {
        m_pFrame->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
        ASSERT_FALSE(::IsWindow(m_hFrame));
        Adopt(nullptr);
    }

    // Declared first so that it is set up before the application and the workspace and outlives
    // them both.
    toolbarstest::RegistryScope m_registry;
    CWinApp m_app{L"Orvane"};
    CQXVPWorkspace m_workspace;
};

TEST_F(SheetWorkspaceTest, ACommandAddedWhileCustomizingIsThereAfterTheProgramStartsAgain) {
    ASSERT_NE(OpenSheet(), nullptr);
    CListBox* pCommands = ListOf(16602);
    ASSERT_NE(pCommands, nullptr);
    // Refers to a member of the present frame and dies with it, so after the restart the bar is
    // fetched from m_pFrame again.
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    CRect rectCut;
    standard.GetItemRect(standard.CommandToIndex(ID_CT_CUT), rectCut);
    standard.ClientToScreen(rectCut);
    const CPoint from = ItemPoint(*pCommands, 3, 40);
    input::MoveMouse(from);
    input::PressButton();
    input::MoveMouse(from + CPoint(0, 30));
    // Near the right edge of Cut, so the command lands after it, as the last of the expected ids.
    input::MoveMouse(CPoint(rectCut.right - 3, rectCut.CenterPoint().y));
    input::ReleaseButton();
    m_user.WaitForIdle();
    const std::vector<UINT> expected = {ID_CT_NEW, ID_CT_OPEN, ID_CT_SAVE_AS, 0, ID_CT_CUT, ID_CT_AGAIN};
    auto commands = [](const CQXVPToolBar& bar) {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i) {
            // Buttons that cannot be stored are left out, as they cannot come back from the
            // registry; the same list can then be expected before and after the restart.
            if (bar.GetButton(i)->CanBeStored())
                ids.push_back(bar.GetItemID(i));
        }
        return ids;
    };
    ASSERT_EQ(commands(standard), expected);
    // The sheet is closed first, which ends customize mode and enables the frame's windows again
    // before the frame itself closes.
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"Close"));
    m_user.WaitForIdle();

    CloseFrame();
    MakeFrame();
    EXPECT_EQ(commands(m_pFrame->m_wndStandard), expected);
}

// The colour of the user image's pixel, read from the store's strip.
COLORREF UserImagePixel(int iImage, CPoint point) {
    CQXVPToolBarImages* pImages = CQXVPToolBar::GetUserImages();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(pImages->GetImageWell()));
    // The images stand side by side in one strip, so image n starts at n times the image width.
    // With images 16 wide, point (3, 5) of image 1 is read at (19, 5).
    const COLORREF colour = dc.GetPixel(iImage * pImages->GetImageSize().cx + point.x, point.y);
    // The strip belongs to the store, so it must be out of the device context before that goes.
    dc.SelectObject(pOld);
    return colour;
}

TEST_F(SheetWorkspaceTest, AnImageDrawnInTheAppearanceDialogIsOnItsButtonAfterTheProgramStartsAgain) {
    ASSERT_NE(OpenSheet(), nullptr);
    ASSERT_NE(CQXVPToolBar::GetUserImages(), nullptr) << "the workspace made the store as the frame loaded";
    // The store starts empty, so the image drawn below gets index 0 and the count after the
    // restart must be 1.
    EXPECT_EQ(CQXVPToolBar::GetUserImages()->GetCount(), 0);
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    CRect rectCut;
    standard.GetItemRect(standard.CommandToIndex(ID_CT_CUT), rectCut);
    standard.ClientToScreen(rectCut);

    // The button's menu, Button Appearance...: a user-defined image, New, a black cell in the top
    // left corner of the editor's picture, OK in the editor and in the dialog.
    std::wstring editorCaption;
    // The steps are queued before the right click because the dialogs run modally, and the lines
    // after the click wait until they close. They are taken in order: two for the appearance
    // dialog, two for the editor that New opens, and the last for the appearance dialog again.
    m_user.WhenModal([this](HWND hDlg) { EXPECT_TRUE(m_user.Click(hDlg, 16529)); });
    m_user.WhenModal([this](HWND hDlg) { EXPECT_TRUE(m_user.Click(hDlg, 16509)); });
    m_user.WhenModal([&](HWND hEditor) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(hEditor, caption, 64);
        // Kept outside the step because the editor is gone by the time the caption is compared.
        editorCaption = caption;
        ASSERT_NE(imageedittest::PaintAreaOf(hEditor), nullptr) << "the image editor is open";
        imageedittest::ClickAt(imageedittest::CellOnScreen(hEditor, CPoint(0, 0)));
    });
    m_user.WhenModal([this](HWND hEditor) { m_user.Click(hEditor, IDOK); });
    m_user.WhenModal([this](HWND hDlg) { m_user.Click(hDlg, IDOK); });
    // Set ahead of the click too, since the popup menu takes its answer when it comes up.
    platform::user::SetPopupMenuAnswer(ID_QXV_TOOLBAR_APPEARANCE);
    input::Click(rectCut.CenterPoint(), platform::user::MouseButton::Right);
    m_user.WaitForIdle();
    EXPECT_EQ(editorCaption, L"Edit Button Image");
    const CQXVPToolbarButton* pCut = standard.GetButton(standard.CommandToIndex(ID_CT_CUT));
    ASSERT_TRUE(pCut->m_bUserButton);
    ASSERT_EQ(pCut->GetImage(), 0);
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"Close"));
    m_user.WaitForIdle();

    // The program ends, and starts again with nothing of the images in memory.
    CloseFrame();
    // Comes after the frame has stored its state and before the next frame loads it. With the
    // store in memory gone, the image found afterwards can only have come from the registry.
    CQXVPUserImages::Destroy();
    MakeFrame();
    ASSERT_NE(CQXVPToolBar::GetUserImages(), nullptr);
    ASSERT_EQ(CQXVPToolBar::GetUserImages()->GetCount(), 1);
    const CQXVPToolBar& again = m_pFrame->m_wndStandard;
    const CQXVPToolbarButton* pCutAgain = again.GetButton(again.CommandToIndex(ID_CT_CUT));
    EXPECT_TRUE(pCutAgain->m_bUserButton);
    EXPECT_EQ(pCutAgain->GetImage(), 0);
    // Two pixels tell a restored picture from a blank or a solid one: the corner cell that was
    // clicked is black, and a cell away from it still has the button face colour.
    EXPECT_EQ(UserImagePixel(0, CPoint(0, 0)), RGB(0, 0, 0)) << "the cell painted";
    EXPECT_EQ(UserImagePixel(0, CPoint(8, 8)), ::GetSysColor(COLOR_BTNFACE)) << "the rest of the new image";
}

} // namespace
