/*
 * Builds an MDI frame with a docked menu bar and drives it with queued mouse input. Make registers
 * the document template that File > New draws on, then creates the frame, whose OnCreate docks the
 * bar. The fixture's helpers build on one another: NewDocuments chooses from a menu, which finds a
 * bar item, clicks its centre and pumps. Pump runs after each mouse step, so results can be read
 * as soon as a helper returns.
 */
#include "tests/frames/MDIFrameTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/PaperView.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace mditest {

namespace input = platform::user::input;

IMPLEMENT_DYNCREATE(CMDITestFrame, CQXVPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMDITestFrame, CQXVPMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CMDITestFrame* CMDITestFrame::Make(const RECT& rect) {
    // The application must exist by now; the fixture creates it before calling Make.
    AfxGetApp()->AddDocTemplate(new CMultiDocTemplate(IDR_MDI_DOC, RUNTIME_CLASS(framestest::CPaperDoc),
                                                      RUNTIME_CLASS(CQXVPMDIChildWnd),
                                                      RUNTIME_CLASS(framestest::CPaperView)));
    return uitest::MakeFrame<CMDITestFrame>(
        rect, uitest::LoadWith(IDR_MDI_TEST, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | FWS_ADDTOTITLE));
}

// Returning -1 at either step makes the window's creation fail.
int CMDITestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                             ID_MDI_MENUBAR))
        return -1;
    GetFrameImpl().SetMenuBar(&m_wndMenuBar);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
    return 0;
}

// Notes which document was active when the menu was asked for, so a test can tell that activation
// came first; null stands for none.
BOOL CMDITestFrame::OnShowMDITabContextMenu(CPoint, DWORD, BOOL) {
    CMDIChildWnd* pActive = MDIGetActive();
    m_tabMenuAsked.push_back(pActive != nullptr ? pActive->GetSafeHwnd() : nullptr);
    return TRUE;
}

// ---- The fixture ----

void MDIFrameFixture::SetUp() {
    MDIFixture::SetUp();
    Pump();
}

void MDIFrameFixture::Pump() {
    // The program's loop: the frames' routing first; then the idle update, which keeps the
    // frame's title and the menus' states in step.
    MSG msg;
    // The second round delivers messages that the first idle update posted, then updates the
    // states once more.
    for (int nRound = 0; nRound < 2; ++nRound) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Checked for each message, since the one before may have destroyed the frame.
            if (::IsWindow(m_hFrame) && CWnd::WalkPreTranslateTree(m_hFrame, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (::IsWindow(m_hFrame))
            m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

void MDIFrameFixture::MoveTo(CPoint point) {
    input::MoveMouse(point);
    Pump();
}

// Press and release are pumped apart, so a popup opened by the press is up before the release. A
// caption button, which loops until the release, needs both queued together instead.
void MDIFrameFixture::Click(CPoint point) {
    MoveTo(point);
    input::PressButton();
    Pump();
    input::ReleaseButton();
    Pump();
}

void MDIFrameFixture::RightClick(CPoint point) {
    MoveTo(point);
    input::PressButton(platform::user::MouseButton::Right);
    Pump();
    input::ReleaseButton(platform::user::MouseButton::Right);
    Pump();
}

// The match is on the whole text, ampersand included: "&Window", not "Window".
CQXVPToolbarButton* MDIFrameFixture::BarItem(LPCWSTR lpszText) {
    for (int i = 0; i < Bar().GetCount(); ++i) {
        if (Bar().GetButton(i)->m_strText == lpszText)
            return Bar().GetButton(i);
    }
    return nullptr;
}

// A button at (10,2)-(50,22) has its centre at (30,12); with the bar's client origin at screen
// (100,80) the result is (130,92).
CPoint MDIFrameFixture::CentreOf(CWnd& bar, const CQXVPToolbarButton& button) {
    CPoint point = button.Rect().CenterPoint();
    bar.ClientToScreen(&point);
    return point;
}

CQXVPPopupMenu* MDIFrameFixture::OpenBarMenu(LPCWSTR lpszText) {
    CQXVPToolbarButton* pItem = BarItem(lpszText);
    if (pItem == nullptr)
        return nullptr;
    Click(CentreOf(Bar(), *pItem));
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr ? pPopup : nullptr;
}

// A failed assertion only returns from here, so the caller runs on and must check the outcome
// itself.
void MDIFrameFixture::ChooseFromBar(LPCWSTR lpszMenu, UINT nID) {
    CQXVPPopupMenu* pPopup = OpenBarMenu(lpszMenu);
    ASSERT_NE(pPopup, nullptr) << "the menu " << lpszMenu << " opens";
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        CQXVPToolbarMenuButton* pLine = pPopup->GetMenuItem(i);
        if (pLine != nullptr && pLine->m_nID == nID) {
            // Returns straight after the click, as choosing a line may close the popup being
            // walked.
            Click(CentreOf(*pPopup->GetMenuBar(), *pLine));
            return;
        }
    }
    FAIL() << "no line of command " << nID;
}

// Stops at the first document that fails to open, so callers compare the list's size with the
// number of names.
std::vector<HWND> MDIFrameFixture::NewDocuments(std::initializer_list<LPCWSTR> names) {
    std::vector<HWND> windows;
    for (LPCWSTR name : names) {
        const HWND hBefore = Active();
        ChooseFromBar(L"&File", ID_MDI_FILE_NEW);
        const HWND hNew = Active();
        EXPECT_NE(hNew, hBefore) << "File > New opens a document";
        if (hNew == nullptr || hNew == hBefore)
            break;
        auto* pChild = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hNew));
        pChild->GetActiveDocument()->SetTitle(name);
        windows.push_back(hNew);
        Pump();
    }
    return windows;
}

HWND MDIFrameFixture::Active() {
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    return pActive != nullptr ? pActive->m_hWnd : nullptr;
}

BOOL MDIFrameFixture::IsActiveMaximized() {
    BOOL bMaximized = FALSE;
    m_pFrame->MDIGetActive(&bMaximized);
    return bMaximized;
}

} // namespace mditest
