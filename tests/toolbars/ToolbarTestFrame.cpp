/*
 * Provides the frame window that toolbar tests run in, with three bars docked side by side at the
 * top. CreateWithToolbars loads the images, creates the frame, fills each bar from its button
 * table through CreateToolBar and AddButtons, and then docks the bars, which needs all of them to
 * exist. Commands in the test range end in one handler that counts them per id, while an update
 * handler takes enabled and checked states from sets that the tests can change. WindowProc also
 * notes the last prompt and can pass toolbar resets to a callback.
 */
#include "tests/toolbars/ToolbarTestFrame.h"

#include "platform/afx/CmdUI.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ToolbarButton.h"

namespace toolbartest {

// Each entry is a command and its image index. An empty entry has id 0, which AddButtons turns
// into a separator.
const std::initializer_list<TestButton> kStandardButtons = {{ID_TEST_NEW, 0},
                                                            {ID_TEST_OPEN, 1},
                                                            {ID_TEST_SAVE, 2},
                                                            {},
                                                            {ID_TEST_CUT, 3},
                                                            {ID_TEST_COPY, 4},
                                                            {ID_TEST_PASTE, 5},
                                                            {},
                                                            {ID_TEST_PRINT, 7},
                                                            {ID_TEST_FIND, 6},
                                                            {},
                                                            {ID_TEST_HELP, 11}};
const std::initializer_list<TestButton> kFormatButtons = {
    {ID_TEST_BOLD, 8}, {ID_TEST_ITALIC, 9}, {ID_TEST_UNDERLINE, 10}};
// The image index -1 makes these buttons show their text alone.
const std::initializer_list<TestButton> kSearchButtons = {
    {ID_TEST_START, -1, L"&Start"}, {}, {ID_TEST_STOP, -1, L"S&top"}};

// Both entries cover the whole range, so a new test command is counted and updated without a map
// entry of its own if its id lies between ID_TEST_FIRST and ID_TEST_LAST.
BEGIN_MESSAGE_MAP(CToolbarTestFrame, dockingtest::CTestDockFrame)
ON_COMMAND_RANGE(ID_TEST_FIRST, ID_TEST_LAST, &CToolbarTestFrame::OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TEST_FIRST, ID_TEST_LAST, &CToolbarTestFrame::OnUpdateTestCommand)
END_MESSAGE_MAP()

BOOL CToolbarTestFrame::CreateWithToolbars(const RECT& rect) {
    uitest::LoadToolbarImages(IDB_TEST_TOOLBAR);
    if (!CreateTitled(rect, CBRS_ALIGN_ANY, L"Toolbars", uitest::kFrameStyle))
        return FALSE;
    // The chain stops at the first failure. Destroying the frame then also destroys the bars
    // already created as its children.
    if (!CreateToolBar(m_wndStandard, 401, L"Standard", kStandardButtons) ||
        !CreateToolBar(m_wndFormat, 402, L"Format", kFormatButtons) ||
        !CreateToolBar(m_wndSearch, 403, L"Search", kSearchButtons) || !DockBarsAbove()) {
        DestroyWindow();
        return FALSE;
    }
    m_dockManager.DockControlBar(&m_wndStandard, kDockBarTop);
    // The other two follow in the same row, each after the one before (in the dock bar's
    // coordinates, where docked places are kept).
    CQXVPToolBar* pPrevious = &m_wndStandard;
    for (CQXVPToolBar* pBar : {&m_wndFormat, &m_wndSearch}) {
        // Takes the place of the bar docked just before and shifts it by its width plus 2. A bar
        // from 100 to 300 gives a left edge of 302, a gap of two pixels.
        CRect rectBeside = ScreenRectOf(*pPrevious);
        rectBeside.OffsetRect(rectBeside.Width() + 2, 0);
        // The previous bar is docked by now, so its parent is the dock bar whose coordinates are
        // wanted.
        pPrevious->GetParent()->ScreenToClient(rectBeside);
        m_dockManager.DockControlBar(pBar, kDockBarTop, rectBeside);
        pPrevious = pBar;
    }
    return TRUE;
}

void CToolbarTestFrame::AddButtons(CQXVPToolBar& toolBar, std::initializer_list<TestButton> buttons) {
    for (const TestButton& button : buttons) {
        if (button.nID == 0) {
            toolBar.InsertSeparator();
            continue;
        }
        auto pButton = std::make_unique<CQXVPToolbarButton>(button.nID, button.iImage, button.text);
        // A button shows its text if it has one and its image if the index is not negative, so the
        // tables need no flags.
        pButton->m_bText = button.text != nullptr;
        pButton->m_bImage = button.iImage >= 0;
        toolBar.InsertButton(std::move(pButton));
    }
}

BOOL CToolbarTestFrame::CreateToolBar(CQXVPToolBar& toolBar, UINT nID, LPCWSTR lpszName,
                                      std::initializer_list<TestButton> buttons) {
    // The one-pixel rectangle is a placeholder. RecalcLayout gives the bar its size once the
    // buttons are in.
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                          CRect(1, 1, 1, 1), nID))
        return FALSE;
    toolBar.SetWindowText(lpszName);
    AddButtons(toolBar, buttons);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    toolBar.RecalcLayout();
    return TRUE;
}

LRESULT CToolbarTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The prompt's id is just noted, and the message still goes on to the base class.
    if (message == WM_SETMESSAGESTRING)
        m_nLastPrompt = static_cast<UINT>(wParam);
    // A reset is answered here only while a test has set a callback. Otherwise it takes the base
    // class's way.
    if (message == QXVTOOLBAR_RESETTOOLBAR && m_onResetToolbar) {
        m_onResetToolbar(static_cast<UINT>(wParam));
        return 0;
    }
    return dockingtest::CTestDockFrame::WindowProc(message, wParam, lParam);
}

int CToolbarTestFrame::CommandCount(UINT nID) const {
    // Uses find because operator[] would add an entry and cannot be called in a const method. A
    // command that has not run counts as 0.
    const auto it = m_mapCommands.find(nID);
    return it != m_mapCommands.end() ? it->second : 0;
}

void CToolbarTestFrame::OnTestCommand(UINT nID) {
    ++m_mapCommands[nID];
}

void CToolbarTestFrame::OnUpdateTestCommand(CCmdUI* pCmdUI) {
    // Commands are enabled unless a test has put their id in the set.
    pCmdUI->Enable(m_setDisabled.count(pCmdUI->m_nID) == 0);
    // The check state is set for the ids from bold to underline, which must stay consecutive for
    // this comparison to hold.
    if (pCmdUI->m_nID >= ID_TEST_BOLD && pCmdUI->m_nID <= ID_TEST_UNDERLINE)
        pCmdUI->SetCheck(m_setChecked.count(pCmdUI->m_nID) != 0 ? 1 : 0);
}

// Returns a screen point. The bar must be laid out first, since the item's rectangle comes from
// its last layout.
CPoint ButtonCentre(const CQXVPToolBar& toolBar, int iButton) {
    CRect rect;
    toolBar.GetItemRect(iButton, rect);
    toolBar.ClientToScreen(rect);
    return rect.CenterPoint();
}

} // namespace toolbartest
