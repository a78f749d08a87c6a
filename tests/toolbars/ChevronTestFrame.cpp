/*
 * Builds the frame the chevron tests work on and drives its popups with mouse input. Creating the
 * frame docks a Standard bar loaded from a resource and, beside it in the same row, a Format bar
 * filled in code, both with a customize command. The opening helpers build on one another: Click
 * opens the chevron, hovering over a line for the menu delay opens a submenu, and the results are
 * read back through the line helpers. Each step needs the popup of the step before, and a missing
 * one is passed on as null.
 */
#include "tests/toolbars/ChevronTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CmdUI.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/TestFrame.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/CustomizeMenuButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"

namespace chevrontest {

// The customize command is mapped as a range of one id, so it shares the handlers of the test
// commands.
BEGIN_MESSAGE_MAP(CChevronTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_TEST_FIRST, ID_TEST_LAST, &CChevronTestFrame::OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TEST_FIRST, ID_TEST_LAST, &CChevronTestFrame::OnUpdateTestCommand)
ON_COMMAND_RANGE(kCustomizeCmd, kCustomizeCmd, &CChevronTestFrame::OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(kCustomizeCmd, kCustomizeCmd, &CChevronTestFrame::OnUpdateTestCommand)
END_MESSAGE_MAP()

CChevronTestFrame* CChevronTestFrame::Make(const RECT& rect) {
    // The images are loaded before the frame exists, because OnCreate already adds buttons that
    // refer to them by index.
    uitest::LoadToolbarImages(IDB_TEST_TOOLBAR);
    return uitest::MakeFrame<CChevronTestFrame>(rect, uitest::CreateWith(L"Chevrons"));
}

int CChevronTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!uitest::CreateView(m_wndView, this))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
    // The chain stops at the first failure, and -1 then makes the window's creation fail. Format
    // loads no resource, so its buttons are added below.
    if (!m_wndStandard.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), kStandardId) ||
        !m_wndStandard.LoadToolBar(IDR_TEST_STATE) ||
        !m_wndFormat.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), kFormatId))
        return -1;
    // These titles are what the toolbar options list and what the reset question quotes.
    m_wndStandard.SetWindowText(L"Standard");
    m_wndFormat.SetWindowText(L"Format");
    toolbartest::CToolbarTestFrame::AddButtons(
        m_wndFormat,
        {{ID_TEST_BOLD, 8, nullptr}, {ID_TEST_ITALIC, 9, nullptr}, {ID_TEST_UNDERLINE, 10, nullptr}});
    // The chevrons are switched on once both bars have their buttons; the tests rely on the
    // chevron standing last.
    for (CQXVPToolBar* pBar : {&m_wndStandard, &m_wndFormat}) {
        pBar->EnableCustomizeButton(TRUE, kCustomizeCmd, L"Customize...");
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    DockControlBar(&m_wndStandard, AFX_IDW_DOCKBAR_TOP);
    CRect rectBeside = toolbartest::ScreenRectOf(m_wndStandard);
    // Standard is docked first because Format's place is measured from it: a bar 300 wide with its
    // left edge at 40 puts Format's left edge at 342. The result is then converted to client
    // coordinates of Standard's parent.
    rectBeside.OffsetRect(rectBeside.Width() + 2, 0);
    m_wndStandard.GetParent()->ScreenToClient(rectBeside);
    DockControlBar(&m_wndFormat, AFX_IDW_DOCKBAR_TOP, rectBeside);
    return 0;
}

void CChevronTestFrame::OnUpdateTestCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

// Without the flag the base class fills the list as usual. With it, the resource id is recorded
// for the test and one line is inserted in place of the resource's missing buttons.
BOOL CChevronTestFrame::FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup, UINT uiToolbarResId) {
    if (!m_bOwnLines)
        return CQXVPFrameWnd::FillCustomizeCommands(pMenuPopup, uiToolbarResId);
    m_ownLinesFor.push_back(uiToolbarResId);
    pMenuPopup->InsertItem(CQXVPCustomizeMenuButton(ID_TEST_FIND, nullptr, -1, L"The frame's own"));
    return TRUE;
}

CRect ChevronRect(const CQXVPToolBar& toolBar) {
    // A bar without a chevron gives an empty rectangle, the same answer as for a chevron that
    // takes up no room.
    CCustomizeButton* pChevron = toolBar.GetCustomizeButton();
    if (pChevron == nullptr)
        return CRect();
    CRect rect = pChevron->Rect();
    toolBar.ClientToScreen(rect);
    return rect;
}

void Click(CPoint point) {
    // Coming from the pixel beside it makes the arrival a real movement, even when the cursor
    // already rests on the point from an earlier click.
    dockingtest::MoveTo(point + CPoint(1, 0));
    dockingtest::Press(point);
    dockingtest::Release();
}

CQXVPPopupMenu* OpenChevron(CQXVPToolBar& toolBar) {
    Click(ChevronRect(toolBar).CenterPoint());
    CCustomizeButton* pChevron = toolBar.GetCustomizeButton();
    return pChevron != nullptr ? pChevron->GetPopupMenu() : nullptr;
}

CQXVPPopupMenu* OpenSubmenu(CQXVPPopupMenu* pPopup, int iLine) {
    // FindLine's -1 may be passed straight in; it ends here as null.
    if (pPopup == nullptr || iLine < 0)
        return nullptr;
    dockingtest::MoveTo(LineCentre(pPopup, iLine) + CPoint(1, 0));
    dockingtest::MoveTo(LineCentre(pPopup, iLine));
    // The submenu opens by hovering, not by a click. The test clock is run one tick past the delay
    // so that the timer has certainly fired.
    dockingtest::RunClock(CQXVPPopupMenuBar::GetMenuShowDelay() + 1);
    return pPopup->GetMenuItem(iLine)->GetPopupMenu();
}

CQXVPPopupMenu* OpenButtonList(CQXVPToolBar& chevronBar, LPCWSTR lpszToolbar) {
    CQXVPPopupMenu* pOptions = OpenChevron(chevronBar);
    if (pOptions == nullptr)
        return nullptr;
    CQXVPPopupMenu* pToolbars = OpenSubmenu(pOptions, FindLine(pOptions, L"&Add or Remove Buttons"));
    return pToolbars != nullptr ? OpenSubmenu(pToolbars, FindLine(pToolbars, lpszToolbar)) : nullptr;
}

CQXVPPopupMenu* OpenToolbarOptions(CQXVPToolBar& floatingBar) {
    CQXVPMiniFrameWnd* pMiniFrame = floatingBar.GetParentMiniFrame();
    CQXVPCaptionButton* pMenuButton =
        pMiniFrame != nullptr ? pMiniFrame->FindButton(CQXVPMiniFrameWnd::kHitMenu) : nullptr;
    if (pMenuButton == nullptr)
        return nullptr;
    // Caption buttons keep their places in window coordinates.
    CRect rectButton = pMenuButton->GetRect();
    // Adding the window's top left corner gives screen coordinates: a button at x 150 in a window
    // at x 200 is clicked at 350.
    rectButton.OffsetRect(toolbartest::ScreenRectOf(*pMiniFrame).TopLeft());
    Click(rectButton.CenterPoint());
    return CQXVPPopupMenu::GetActiveMenu();
}

CPoint LineCentre(CQXVPPopupMenu* pPopup, int iLine) {
    CRect rect = pPopup->GetMenuBar()->GetButton(iLine)->Rect();
    pPopup->GetMenuBar()->ClientToScreen(rect);
    return rect.CenterPoint();
}

std::vector<CString> LineTexts(CQXVPPopupMenu* pPopup) {
    std::vector<CString> texts;
    // Separators become empty strings, so a text's index is also the line's index in the menu bar.
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        const CQXVPToolbarButton* pItem = pPopup->GetMenuBar()->GetButton(i);
        texts.push_back((pItem->m_nStyle & TBBS_SEPARATOR) != 0 ? CString() : pItem->m_strText);
    }
    return texts;
}

int FindLine(CQXVPPopupMenu* pPopup, LPCWSTR lpszText) {
    const std::vector<CString> texts = LineTexts(pPopup);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The whole text must match, including an ampersand or keys after a tab: "Open" doesn't
        // find "Open\tCtrl+O". The first match wins.
        if (texts[i] == lpszText)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace chevrontest
