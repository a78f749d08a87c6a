// The main window as the user meets it: its menu bar, the toolbars on the tabs of "Toolbars", the
// search toolbar with its mask box, the status bar's panes and the options pane, hidden on a first
// run; the toggles of the bars and their check marks through the menus and the toolbar; the boxes
// put back after a toolbar's reset; the result list's selection and sorting commands.

#include "app/Options.h"
#include "app/Orvane2View.h"
#include "app/Resource.h"
#include "app/TrayIcon.h"
#include "engine/Orvane.h"
#include "engine/SearchTree.h"
#include "platform/controls/CommCtrl.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/docking/TabWnd.h"
#include "ui/frames/StatusBarLayoutMath.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using mainframetest::MainFrameTest;

CString TitleOf(const CWnd& wnd) {
    CString title;
    wnd.GetWindowText(title);
    return title;
}

// The text's width in the font the window draws with.
int TextWidth(CWnd& wnd, const CString& text) {
    // A fresh device context carries the system font, so the width would come out in the wrong
    // letters without the window's own font, which the window names in its answer to WM_GETFONT.
    // That font belongs to the window and is not deleted here.
    CClientDC dc(&wnd);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT))));
    const int cx = dc.GetTextExtent(text).cx;
    // The old font goes back before the context is released at the end of the function, so the
    // window's font is not left selected in it.
    dc.SelectObject(pOld);
    return cx;
}

// Sends the frame no input until the menu lookup at the end, so the values read are those the
// frame sets up by itself. The tests further down start from the same state: options pane hidden,
// the other bars shown, boxes 400 and 150 wide.
TEST_F(MainFrameTest, BarsPanesAndStatusPanesAsTheProgramStarts) {
    CMainFrame& frame = *m_pFrame;
    ASSERT_NE(frame.GetMenuBar(), nullptr);
    EXPECT_TRUE(frame.GetMenuBar()->IsVisible());
    EXPECT_EQ(TitleOf(frame.GetTabbedToolBar()), CString(L"Toolbars"));
    EXPECT_EQ(TitleOf(frame.GetSearchToolBar()), CString(L"Search Toolbar"));
    EXPECT_TRUE(frame.GetTabbedToolBar().IsVisible());
    EXPECT_TRUE(frame.GetSearchToolBar().IsVisible());

    CQXVPTabWnd* pTabs = frame.GetTabbedToolBar().GetTabWnd();
    ASSERT_NE(pTabs, nullptr);
    // An assertion rather than an expectation, because the loop below asks for the labels of tabs
    // 0 to 2 by index.
    ASSERT_EQ(pTabs->GetTabsNum(), 3);
    const wchar_t* labels[] = {L"Standard", L"File", L"Result List"};
    for (int i = 0; i < 3; ++i) {
        CString label;
        EXPECT_TRUE(pTabs->GetTabLabel(i, label));
        EXPECT_EQ(label, CString(labels[i]));
    }
    EXPECT_EQ(pTabs->GetActiveTab(), 0) << "Standard is shown first";

    // Start, Stop and the options button show their names beside their pictures.
    for (UINT nID : {ID_START, ID_STOP, ID_ADVANCED_SEARCH_OPTIONS}) {
        CQXVPToolbarButton* pButton = frame.FindToolbarButton(nID);
        ASSERT_NE(pButton, nullptr) << nID;
        EXPECT_TRUE(pButton->m_bText && pButton->m_bImage) << nID;
    }
    CQXVPToolbarComboBoxButton* pMask = frame.FindComboButton(ID_FILE_MASK);
    ASSERT_NE(pMask, nullptr);
    EXPECT_EQ(pMask->GetWidth(), 400);
    EXPECT_EQ(MaskHistory(), std::vector<std::wstring>{L"*.mp3"});
    CQXVPToolbarComboBoxButton* pFind = frame.FindComboButton(ID_FIND_COMBO);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(pFind->GetWidth(), 150);
    // Start does exist on a toolbar, as FindToolbarButton has just shown, so null here means that
    // the lookup goes by the kind of button as well as by the command.
    EXPECT_EQ(frame.FindComboButton(ID_START), nullptr) << "Start is a plain button";

    CQXVPStatusBar& status = frame.GetStatusBar();
    EXPECT_EQ(CMainFrame::pStatusBar, &status);
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetPaneStyle(0), SBPS_STRETCH | SBPS_NOBORDERS);
    // The comparison is exact, so the run of blanks at the end of the text counts too.
    EXPECT_EQ(status.GetPane(1)->strText, CString(L"Scheduled search at:  time not set          "));
    EXPECT_EQ(status.GetPane(3)->strText, CString(L"0 items"));
    // The pane says "0 items" but is already as wide as the text for 999,999,999, measured in the
    // status bar's own font. A growing count therefore needs no new width up to nine digits.
    EXPECT_EQ(status.GetPane(3)->cxText, TextWidth(status, COrvane2View::CountText(999'999'999)));

    // The search area stands docked at the left of the view; the options pane would join it below.
    CLeftDocPanel& area = frame.GetSearchArea();
    EXPECT_EQ(TitleOf(area), CString(L"Search Area"));
    EXPECT_TRUE(area.IsVisible());
    EXPECT_TRUE(area.IsDocked());
    CRect rectArea;
    CRect rectView;
    // Both rectangles come from GetWindowRect in screen coordinates, so their edges compare
    // without conversion although the windows have different parents.
    area.GetWindowRect(rectArea);
    frame.GetActiveView()->GetWindowRect(rectView);
    EXPECT_LE(rectArea.right, rectView.left);

    // A first run shows the options pane hidden, and its menu line without a check mark.
    EXPECT_EQ(TitleOf(frame.GetOptionsPane()), CString(L"Advanced Search Options"));
    EXPECT_FALSE(frame.GetOptionsPane().IsVisible());
    const int nStyle = MenuLineStyle('V', ID_VIEW_SEARCH_OPTIONS);
    // In -1 every bit is set, so the check below would take it for a line with a check mark.
    // Ruling it out first keeps the two failures apart.
    ASSERT_NE(nStyle, -1);
    EXPECT_EQ(nStyle & TBBS_CHECKED, 0);
}

// Each bar is toggled twice through the "V" menu and so ends as it began, which lets the next case
// start from the same layout. The bar and its check mark are read after each toggle, as they must
// change together.
TEST_F(MainFrameTest, EachToggleShowsAndHidesItsBarWithItsCheckMark) {
    struct Case {
        UINT nID;
        CQXVPControlBar* pBar;
        BOOL bShownFirst;
    };
    const Case cases[] = {
        {ID_VIEW_SEARCH_OPTIONS, &m_pFrame->GetOptionsPane(), FALSE},
        {ID_VIEW_SEARCH_AREA, &m_pFrame->GetSearchArea(), TRUE},
        {ID_VIEW_STANDARD_TOOLBAR, &m_pFrame->GetTabbedToolBar(), TRUE},
        {ID_VIEW_SEARCH_TOOLBAR, &m_pFrame->GetSearchToolBar(), TRUE},
        {ID_STATUS_BAR, &m_pFrame->GetStatusBar(), TRUE},
    };
    for (const Case& c : cases) {
        // The states expected after the first and second choice. The options pane starts hidden,
        // so it gives TRUE, then FALSE; the others give FALSE, then TRUE. The cast is needed
        // because "!" yields a bool while the list must hold one type.
        for (const BOOL bShown : {static_cast<BOOL>(!c.bShownFirst), c.bShownFirst}) {
            ASSERT_TRUE(ChooseMenuLine('V', c.nID)) << c.nID;
            EXPECT_EQ(c.pBar->IsVisible(), bShown) << c.nID;
            // Both sides are turned into bool before they are compared, since the masked style
            // holds the flag's own bit and not the value of TRUE.
            EXPECT_EQ((MenuLineStyle('V', c.nID) & TBBS_CHECKED) != 0, bShown != FALSE) << c.nID;
        }
    }
}

TEST_F(MainFrameTest, TheAdvancedOptionsButtonTogglesTheOptionsPaneAndShowsItChecked) {
    CExtendedOptionsPanel& pane = m_pFrame->GetOptionsPane();
    EXPECT_EQ(SearchButtonStyle(ID_ADVANCED_SEARCH_OPTIONS) & TBBS_CHECKED, 0u);
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_NE(SearchButtonStyle(ID_ADVANCED_SEARCH_OPTIONS) & TBBS_CHECKED, 0u);
    // The menu line has a command of its own, different from the button's, yet it must show the
    // same state, because both stand for the one pane.
    EXPECT_NE(MenuLineStyle('V', ID_VIEW_SEARCH_OPTIONS) & TBBS_CHECKED, 0);
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_EQ(SearchButtonStyle(ID_ADVANCED_SEARCH_OPTIONS) & TBBS_CHECKED, 0u);
}

TEST_F(MainFrameTest, AShownOptionsPaneComesBackOnTheNextStart) {
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    ASSERT_TRUE(m_pFrame->GetOptionsPane().IsVisible());
    // The first frame has to be gone before the second is made, so that what it saved on closing
    // is what the new one starts from. The pane is then asked for through m_pFrame again, as a
    // reference to the old frame's pane would dangle.
    CloseFrame();
    ASSERT_NE(MakeFrame(), nullptr);
    EXPECT_TRUE(m_pFrame->GetOptionsPane().IsVisible()) << "the saved layout decides";
}

// Two top-level nodes start in opposite states, one ticked and one not. An inversion that stopped
// after the first node, or that just cleared or set every tick, would leave one of them wrong.
TEST_F(MainFrameTest, InvertingTheTreeSelectionSwapsTicksThroughEveryTopLevelNode) {
    CTreeCtrlEx& tree = m_pFrame->GetSearchArea().GetTree();
    const HTREEITEM hServer = tree.InsertFolderItem(L"\\\\ALPHA", nullptr);
    tree.SetCheckState(hServer, kChecked);
    // The server was inserted without a parent, so it is a root beside the local computer. The
    // walk goes along the siblings and assumes nothing about their order; if no local root turns
    // up it ends on null, which the assertion catches.
    HTREEITEM hComputer = tree.GetRootItem();
    while (hComputer != nullptr && !tree.IsLocalRoot(hComputer))
        hComputer = tree.GetNextSiblingItem(hComputer);
    ASSERT_NE(hComputer, nullptr);
    ASSERT_EQ(tree.GetCheckState(hComputer), kUnchecked);
    ASSERT_TRUE(ChooseMenuLine('E', ID_INVERT_TREE_SELECTION));
    EXPECT_EQ(tree.GetCheckState(hServer), kUnchecked);
    EXPECT_EQ(tree.GetCheckState(hComputer), kChecked);
}

TEST_F(MainFrameTest, TheNotificationIconFollowsTheSettingsAndGoesWithTheWindow) {
    struct Case {
        BOOL bShowIcon;
        BOOL bMinimizeToTray;
        LONG_PTR nStyle;
    };
    // The first case has the icon off while minimizing to it is on, and must give no icon at all.
    // Its style is not compared, because the loop moves on before reading it.
    const Case cases[] = {{FALSE, TRUE, 0}, {TRUE, FALSE, 0}, {TRUE, TRUE, TRAYICON_HIDEMINIMIZED}};
    auto& tray = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    // Filters by owner window, so that an icon belonging to another window does not count. It
    // reads the display afresh at each call, which lets the same question be put again after the
    // frame has closed.
    auto iconsOf = [&tray](HWND hWnd) {
        std::vector<platform::display::TrayIcon> icons;
        for (const platform::display::TrayIcon& icon : tray.TrayIcons())
            if (icon.owner == hWnd)
                icons.push_back(icon);
        return icons;
    };
    for (const Case& c : cases) {
        // The settings are written while no frame stands, and the frame made after them is the one
        // examined.
        CloseFrame();
        m_pApp->WriteProfileInt(L"Settings", L"ShowIconInTray", c.bShowIcon);
        m_pApp->WriteProfileInt(L"Settings", L"MinimizeToTray", c.bMinimizeToTray);
        ASSERT_NE(MakeFrame(), nullptr);
        // Kept apart from the fixture's member because the icons are looked up by this handle once
        // more after the window is closed.
        const HWND hFrame = m_hFrame;
        const auto icons = iconsOf(hFrame);
        ASSERT_EQ(icons.size(), c.bShowIcon ? 1u : 0u) << c.bShowIcon;
        if (!c.bShowIcon) {
            EXPECT_EQ(::GetPropW(hFrame, L"#TrayIconMenuHandle#"), nullptr) << "no tray menu either";
            // The frame stays open here, and the next round begins by closing it.
            continue;
        }
        EXPECT_EQ(icons[0].id, static_cast<UINT>(ID_TRAY_ICON));
        EXPECT_EQ(icons[0].tip, L"Orvane");
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(::GetPropW(hFrame, L"#TrayIconStyle#")), c.nStyle);
        const auto hMenu = static_cast<HMENU>(::GetPropW(hFrame, L"#TrayIconMenuHandle#"));
        ASSERT_NE(hMenu, nullptr);
        ASSERT_EQ(::GetMenuItemCount(hMenu), 2);
        EXPECT_EQ(::GetMenuItemID(hMenu, 0), static_cast<UINT>(ID_TRAY_OPEN));
        EXPECT_EQ(::GetMenuItemID(hMenu, 1), static_cast<UINT>(ID_APP_EXIT));
        // "Open Orvane" on the icon's menu posts its command: the window comes back from the taskbar.
        ::ShowWindow(hFrame, SW_MINIMIZE);
        // Posted messages wait in the queue, so each step is pumped through before the window's
        // state is read. The check that it really is minimized comes first, as otherwise the
        // restore below would prove nothing.
        Pump();
        ASSERT_TRUE(::IsIconic(hFrame));
        ::PostMessageW(hFrame, WM_COMMAND, ID_TRAY_OPEN, 0);
        Pump();
        EXPECT_FALSE(::IsIconic(hFrame));
        CloseFrame();
        EXPECT_TRUE(iconsOf(hFrame).empty()) << "closing takes the icon away";
        // Leaves a frame standing again, which the CloseFrame at the top of the next round relies
        // on.
        ASSERT_NE(MakeFrame(), nullptr);
    }
}

TEST_F(MainFrameTest, TheTraySettingsGoToTheProfileAndComeBack) {
    Options saved;
    saved.bShowIconInTray = TRUE;
    saved.bMinimizeToTray = FALSE;
    ASSERT_TRUE(saved.SaveSettings());
    // The default of -1 is neither 0 nor 1, so a key that was not written cannot pass for a saved
    // setting.
    EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"ShowIconInTray", -1), 1u);
    EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"MinimizeToTray", -1), 0u);
    Options loaded;
    // Set to the opposite of the saved value beforehand, so the FALSE found at the end must have
    // come from the profile.
    loaded.bMinimizeToTray = TRUE;
    loaded.LoadSettings();
    EXPECT_TRUE(loaded.bShowIconInTray);
    EXPECT_FALSE(loaded.bMinimizeToTray);
}

// Resets each toolbar that holds a box and expects the box back, then resets the two toolbars that
// hold none. The null bar in the second case is filled in within the loop, from the tabs.
TEST_F(MainFrameTest, AResetToolbarGetsItsBoxBackAtItsWidth) {
    struct Case {
        CQXVPToolBar* pBar;
        UINT nBox;
        int nWidth;
    };
    const Case cases[] = {
        {&m_pFrame->GetSearchToolBar(), ID_FILE_MASK, 400},
        {nullptr, ID_FIND_COMBO, 150},
    };
    for (const Case& c : cases) {
        CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(c.nBox);
        ASSERT_NE(pBox, nullptr);
        CQXVPToolBar* pBar = c.pBar;
        if (pBar == nullptr) {
            // "Result List" is the third tab of the tabbed toolbar.
            pBar = DYNAMIC_DOWNCAST(CQXVPToolBar, m_pFrame->GetTabbedToolBar().GetTabWnd()->GetTabWnd(2));
        }
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->RestoreOriginalState());
        Pump();
        // Looked up again, since the pointer taken before the reset may not be the button that the
        // toolbar holds now.
        pBox = m_pFrame->FindComboButton(c.nBox);
        ASSERT_NE(pBox, nullptr) << c.nBox;
        EXPECT_EQ(pBox->GetWidth(), c.nWidth);
    }
    // A reset of "Standard" or "File" leaves both boxes as they are.
    CQXVPToolbarComboBoxButton* pMask = m_pFrame->FindComboButton(ID_FILE_MASK);
    CQXVPToolbarComboBoxButton* pFind = m_pFrame->FindComboButton(ID_FIND_COMBO);
    for (int iTab : {0, 1}) {
        auto* pBar =
            DYNAMIC_DOWNCAST(CQXVPToolBar, m_pFrame->GetTabbedToolBar().GetTabWnd()->GetTabWnd(iTab));
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->RestoreOriginalState());
        Pump();
    }
    // Comparing pointers asks for the very same button objects, which is stricter than finding a
    // box of the right width.
    EXPECT_EQ(m_pFrame->FindComboButton(ID_FILE_MASK), pMask);
    EXPECT_EQ(m_pFrame->FindComboButton(ID_FIND_COMBO), pFind);
}

TEST_F(MainFrameTest, SelectInvertAndSortWorkOnTheResultListOnlyWhenItHasRows) {
    EXPECT_NE(MenuLineStyle('E', ID_SELECT_ALL) & TBBS_DISABLED, 0) << "an empty list";
    // The rows go in as b, a, c with sizes 30, 20 and 10, so the order of insertion, by name (a,
    // b, c) and by size (c, a, b) all differ. A sort that did nothing could not pass.
    for (const auto& [name, size] : {std::pair{L"b.mp3", 30}, {L"a.mp3", 20}, {L"c.mp3", 10}})
        List().AddItem(resulttest::Found(L"/m", name, size));
    Pump();
    EXPECT_EQ(MenuLineStyle('E', ID_SELECT_ALL) & TBBS_DISABLED, 0);

    auto selected = [this] {
        std::vector<int> rows;
        for (int nRow = 0; nRow < List().GetItemCount(); ++nRow)
            if (List().GetItemState(nRow, LVIS_SELECTED) != 0)
                rows.push_back(nRow);
        return rows;
    };
    // Row 1 of the three is selected, so the inversion must give rows 0 and 2. Ctrl+A then starts
    // from a partial selection and has to add row 1.
    List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(ChooseMenuLine('E', ID_INVERT_SELECTION));
    EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
    namespace input = platform::user::input;
    input::PressKey(VK_CONTROL);
    input::TypeKey('A');
    // Ctrl must be let go here, or the "I" typed into the menu further down would arrive as
    // Ctrl+I.
    input::ReleaseKey(VK_CONTROL);
    Pump();
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2})) << "Ctrl+A selects every row";

    // Sorting by size puts the smallest first, by name the first name first.
    const std::pair<UINT, std::vector<std::wstring>> sorts[] = {
        {ID_SORT_BY_SIZE, {L"c.mp3", L"a.mp3", L"b.mp3"}},
        {ID_SORT_BY_NAME, {L"a.mp3", L"b.mp3", L"c.mp3"}},
    };
    for (const auto& [nID, names] : sorts) {
        // The menu is opened anew for each sort, and "I" leads into the submenu that holds the
        // sort lines. Size comes first, so the sort by name has to move the rows again, from c, a,
        // b to a, b, c.
        ASSERT_NE(OpenMenu('E'), nullptr);
        input::TypeKey('I'); // "Arrange Icons"
        Pump();
        ASSERT_TRUE(ClickMenuLine(nID)) << nID;
        EXPECT_EQ(resulttest::Names(List()), names) << nID;
    }
}

// Counts of up to nine digits show whole in the count pane, the message pane giving way; the bar
// with a seven-digit count goes to build/app-status-count.png.
TEST_F(MainFrameTest, TheCountPaneShowsCountsOfUpToNineDigitsWhole) {
    CQXVPStatusBar& status = m_pFrame->GetStatusBar();
    for (const int nRows : {4'087'863, 999'999'999}) {
        const CString text = COrvane2View::CountText(nRows);
        SCOPED_TRACE(text.Str());
        // The text is written straight into the pane through the shared pointer, so no rows have
        // to be added to reach such counts.
        CMainFrame::pStatusBar->SetPaneText(3, text);
        Pump();
        const QXVP_STATUSPANE* pPane = status.GetPane(3);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->strText, text);
        CRect client;
        status.GetClientRect(client);
        // The border takes part of the pane's rectangle, so it is subtracted before the room left
        // is compared with the text's width.
        EXPECT_GE(pPane->rect.Width() - frames::kPaneBorderWidth, TextWidth(status, text))
            << "the pane cuts the count";
        EXPECT_LE(pPane->rect.right, client.right);
        // True for 4,087,863 but not for 999,999,999, so the second round does not overwrite the
        // picture of the first.
        if (nRows < 10'000'000) {
            CRect bar;
            status.GetWindowRect(bar);
            EXPECT_TRUE(uitest::SavePicture("app-status-count.png", bar));
        }
    }
}

// Made as small as it goes, the window stops at its least size: the search toolbar's Start and
// Stop are in sight and answer the mouse, and the result list keeps room for rows. For looking:
// build/app-frame-least.png.
TEST_F(MainFrameTest, TheWindowStopsAtItsLeastSizeWithStartAndStopInReachAndTheListUsable) {
    MINMAXINFO info{};
    // The frame is asked for its own least size, so the test holds no figures that would have to
    // follow a change of layout.
    m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The last size, 1 by 1, lies below the least size both ways, so the picture taken after the
    // loop shows the window at its smallest.
    for (const CSize asked : {CSize(260, 200), CSize(420, 300), CSize(1, 1)}) {
        SCOPED_TRACE(std::to_string(asked.cx) + " x " + std::to_string(asked.cy));
        m_pFrame->SetWindowPos(nullptr, 0, 0, asked.cx, asked.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        CRect window;
        m_pFrame->GetWindowRect(window);
        // Width and height are limited separately: a side asked for below its least size grows to
        // it, while a larger one is kept as asked.
        EXPECT_EQ(window.Width(), std::max<LONG>(asked.cx, info.ptMinTrackSize.x));
        EXPECT_EQ(window.Height(), std::max<LONG>(asked.cy, info.ptMinTrackSize.y));

        CRect client;
        m_pFrame->GetClientRect(client);
        // The client area and the buttons' rectangles are both taken to screen coordinates, as
        // they start out relative to different windows.
        m_pFrame->ClientToScreen(client);
        CQXVPToolBar& bar = m_pFrame->GetSearchToolBar();
        for (UINT nID : {ID_START, ID_STOP}) {
            CQXVPToolbarButton* pButton = bar.GetButton(bar.CommandToIndex(nID));
            ASSERT_NE(pButton, nullptr) << nID;
            EXPECT_FALSE(pButton->IsHidden()) << nID << " went to the chevron";
            CRect rect = pButton->Rect();
            bar.ClientToScreen(rect);
            CRect inside;
            inside.IntersectRect(rect, client);
            // The intersection equals the button's rectangle only if the button lies wholly within
            // the client area; one pixel cut off makes them differ.
            EXPECT_EQ(inside, rect) << nID << " is cut off";
            // Asks which window really lies at the button's centre, so a bar or pane covering the
            // button fails here even though its rectangle is in sight.
            EXPECT_EQ(::WindowFromPoint(rect.CenterPoint()), bar.m_hWnd)
                << nID << " does not answer the mouse";
        }
        CRect list;
        List().GetWindowRect(list);
        EXPECT_GE(list.Width(), 240);
        EXPECT_GE(list.Height(), 160);
    }
    CRect area;
    m_pFrame->GetWindowRect(area);
    EXPECT_TRUE(uitest::SavePicture("app-frame-least.png", area));
}

// For looking: the main window with the options pane shown and a few rows, saved as
// build/app-frame.png.
TEST_F(MainFrameTest, ThePictureOfTheMainWindow) {
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    for (const auto& [name, size] :
         {std::pair{L"intro.mp3", 3'200'000}, {L"theme.mp3", 5'100'000}, {L"outro.mp3", 2'800'000}})
        List().AddItem(resulttest::Found(L"/home/ann/music", name, size));
    // Lets the pane and the new rows settle into the layout and be drawn before the picture is
    // taken.
    Pump();
    CRect area;
    m_pFrame->GetWindowRect(area);
    EXPECT_TRUE(uitest::SavePicture("app-frame.png", area));
}

} // namespace
