// The customization sheet on the screen: its Close and Help buttons, and the frame in customize
// mode while it is open.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/View.h"
#include "platform/afx/WndMessageMap.h"
#include "platform/gdi/Image.h"
#include "platform/user/Focus.h"
#include "platform/user/PaintApi.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/customize/ToolbarsPage.h"
#include "ui/customize/ToolsPage.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ReBar.h"
#include "ui/toolbars/ToolBar.h"

#include <cstring>

namespace {

// These are resource identifiers; each must match its entry in the resources the module loads at
// run time.
constexpr UINT kIdsClose = 16105;
constexpr UINT kIdbCustomizeHelp = 16131;

// Whether the run-time class is, or derives from, the class of that name; for bar kinds of folders
// above this one.
BOOL IsKindOfNamed(const CObject& object, const char* lpszClassName) {
    // The walk goes from the object's own class up through m_pBaseClass to null, so a derived bar
    // matches on a later pass. Comparing names keeps the bar's header out of this file.
    for (const CRuntimeClass* pClass = object.GetRuntimeClass(); pClass != nullptr;
         pClass = pClass->m_pBaseClass) {
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return TRUE;
    }
    return FALSE;
}

// The frame's windows that stay enabled while customizing: the bars that hold toolbars, and the
// toolbars themselves.
BOOL StaysEnabledWhileCustomizing(const CWnd& wnd) {
    // The last test depends on the spelling of the class name: if that class were renamed, this
    // would still compile and the bar would be disabled along with the ordinary windows.
    return wnd.IsKindOf(RUNTIME_CLASS(CQXVPDockBar)) || wnd.IsKindOf(RUNTIME_CLASS(CQXVPReBar)) ||
           wnd.IsKindOf(RUNTIME_CLASS(CQXVPToolBar)) || IsKindOfNamed(wnd, "CQXVPOutlookBar");
}

} // namespace

// Set in OnCreate and cleared in PostNcDestroy, so it is non-null only while a sheet has its
// window.
CQXVPToolbarCustomize* CQXVPToolbarCustomize::s_pOpenSheet = nullptr;

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPToolbarCustomize, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()
// clang-format on

BOOL CQXVPToolbarCustomize::Create() {
    // A sheet over a right-to-left frame is mirrored too; without a parent frame it keeps the
    // normal layout.
    const DWORD dwExStyle = m_pParentFrame != nullptr && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0
                                ? WS_EX_LAYOUTRTL
                                : 0;
    // The style -1 asks the property sheet for its default modeless style.
    if (!CPropertySheet::Create(m_pParentFrame, static_cast<DWORD>(-1), dwExStyle))
        return FALSE;
    // The frame changes mode only once the sheet exists, so a failed creation does not reach this
    // call. PostNcDestroy undoes it.
    SetFrameCustomizeMode(TRUE);
    return TRUE;
}

int CQXVPToolbarCustomize::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The question mark in the caption appears only with this flag; SWP_FRAMECHANGED makes the
    // window recalculate its frame after the style change.
    if ((m_uiFlags & kContextHelp) != 0)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP, SWP_FRAMECHANGED);
    s_pOpenSheet = this;
    return 0;
}

BOOL CQXVPToolbarCustomize::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // This must follow the base call, which lays out the sheet as a modeless one; the measurements
    // taken here start from that layout.
    PlaceSheetButtons();
    return TRUE;
}

// Turns the sheet's Cancel button into Close, adds a row at the bottom for it and puts the Help
// button at the row's other end. Close keeps the id IDCANCEL, so OnCommand treats Esc and the
// button alike.
void CQXVPToolbarCustomize::PlaceSheetButtons() {
    CWnd* pClose = GetDlgItem(IDCANCEL);
    pClose->ShowWindow(SW_SHOW);
    pClose->EnableWindow(TRUE);
    CString strClose;
    strClose.LoadString(kIdsClose);
    pClose->SetWindowText(strClose);
    // The default look moves from OK to Close, and DM_SETDEFID moves the Enter key with it. Both
    // are needed, since the button style alone does not change which command Enter sends.
    pClose->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    GetDlgItem(IDOK)->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(DM_SETDEFID, IDCANCEL);

    // The sheet grows by a row for the buttons below the pages.
    CRect rectClient;
    // Taken before the sheet grows, so rectClient.bottom is the upper edge of the new row from
    // here on.
    GetClientRect(rectClient);
    CRect rectClose;
    pClose->GetWindowRect(rectClose);
    ScreenToClient(rectClose);
    CRect rectWindow;
    // Only the width and height are used. Adding to the window height lengthens the client area by
    // the same amount, because caption and borders keep their size.
    GetWindowRect(rectWindow);
    // Only the new row is drawn: the tab control lies above the page, and drawn again whole it would
    // cover the page.
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() + rectClose.Height() + 16,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    const CRect rectRow(rectClient.left, rectClient.bottom, rectClient.right,
                        rectClient.bottom + rectClose.Height() + 16);
    ::RedrawWindow(m_hWnd, &rectRow, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // With a client width of 400 and a button of 75 by 23, the row is 23 + 16 = 39 high. Close
    // goes to x = 400 - 8 - 75 = 317, 4 below the old bottom edge, which leaves 12 beneath it.
    const CPoint ptClose(rectClient.right - 8 - rectClose.Width(), rectClient.bottom + 4);
    pClose->SetWindowPos(nullptr, ptClose.x, ptClose.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CWnd* pHelp = GetDlgItem(IDHELP);
    // Disabled as well as hidden, so the keyboard cannot reach it. The return also skips loading
    // the bitmap.
    if ((m_uiFlags & kNoHelp) != 0) {
        pHelp->ShowWindow(SW_HIDE);
        pHelp->EnableWindow(FALSE);
        return;
    }
    // The button does not take ownership of an image set with BM_SETIMAGE, so the handle is kept
    // in a member.
    m_hHelpBitmap =
        static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdbCustomizeHelp),
                                          IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    // Zeroed first, so that without a bitmap the size below comes out as 8 by 8 and not as
    // garbage; a 16 by 16 bitmap gives a button of 24 by 24.
    BITMAP bitmap{};
    if (m_hHelpBitmap != nullptr)
        ::GetObjectW(m_hHelpBitmap, sizeof(bitmap), &bitmap);
    pHelp->ModifyStyle(0, BS_BITMAP);
    pHelp->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hHelpBitmap));
    pHelp->SetWindowText(L"");
    pHelp->SetWindowPos(nullptr, rectClient.left + 8, ptClose.y, bitmap.bmWidth + 8, bitmap.bmHeight + 8,
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pHelp->EnableWindow(TRUE);
}

// Close and Help are answered here and do not reach the base class; other commands go on to it.
BOOL CQXVPToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        if (!ToolsAccepted())
            return TRUE;
        // Destroying the window ends in PostNcDestroy, which deletes this object, so no member may
        // be touched after this call.
        DestroyWindow();
        return TRUE;
    case IDHELP:
        SendHelpMessage();
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

// Asks ValidateTools about the manager's current tools before the sheet may close. On a refusal it
// brings the Tools page to the front, so the user sees the tools in question, and answers FALSE.
// Without a manager or a Tools page there is nothing to check.
BOOL CQXVPToolbarCustomize::ToolsAccepted() {
    if (g_pUserToolsManager == nullptr || m_pToolsPage == nullptr)
        return TRUE;
    CObList lstTools;
    g_pUserToolsManager->ListTools(lstTools);
    if (ValidateTools(lstTools))
        return TRUE;
    if (GetActivePage() != m_pToolsPage.get())
        SetActivePage(m_pToolsPage.get());
    return FALSE;
}

// Runs the image editor modally over the given window; any result but OK counts as no edit.
BOOL CQXVPToolbarCustomize::OnEditButtonImage(CBitmap* pBmp, CSize, CWnd* pWndParent, int nBitsPerPixel) {
    CQXVPImageEditDlg dlg(pBmp, pWndParent, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}

// The frame gets the zero-based index of the active page, 1 for the second, and the sheet itself.
// The message is sent, not posted, so the sheet pointer is valid while the frame handles it.
void CQXVPToolbarCustomize::SendHelpMessage() {
    if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(QXVTOOLBAR_CUSTOMIZEHELP, static_cast<WPARAM>(GetActiveIndex()),
                                    reinterpret_cast<LPARAM>(this));
}

// Runs after the window is gone and frees the sheet, which must therefore have been made with new.
// The frame is switched back before the delete because that step still reads m_pParentFrame.
void CQXVPToolbarCustomize::PostNcDestroy() {
    s_pOpenSheet = nullptr;
    SetFrameCustomizeMode(FALSE);
    delete this;
}

// Called with TRUE from Create and with FALSE from PostNcDestroy. It disables or enables the
// frame's other windows, switches the toolbars, and then tells the frame.
void CQXVPToolbarCustomize::SetFrameCustomizeMode(BOOL bCustomize) {
    if (m_pParentFrame == nullptr || m_pParentFrame->GetSafeHwnd() == nullptr)
        return;
    const HWND hFrame = m_pParentFrame->GetSafeHwnd();
    // Only direct children are visited: a disabled window also keeps mouse and keyboard input from
    // the windows inside it.
    for (HWND hChild = ::GetWindow(hFrame, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The permanent lookup makes no temporary wrapper, so a child without a lasting CWnd
        // object yields null and is disabled like any ordinary window.
        const CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild == nullptr || !StaysEnabledWhileCustomizing(*pChild))
            ::EnableWindow(hChild, !bCustomize);
    }
    if (auto* pDockSite = dynamic_cast<CQXVPDockSiteFrame*>(m_pParentFrame)) {
        // Floating bars sit in mini frames, which come from the dock manager's list and not from
        // the loop over the children. A mini frame around a toolbar stays enabled, so its buttons
        // can still be customized.
        const CObList& miniFrames = pDockSite->GetDockManager()->GetMiniFrames();
        for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;) {
            auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, miniFrames.GetNext(pos));
            const CWnd* pBar = pMiniFrame != nullptr ? pMiniFrame->GetControlBar() : nullptr;
            if (pBar != nullptr && !pBar->IsKindOf(RUNTIME_CLASS(CQXVPToolBar)))
                pMiniFrame->EnableWindow(!bCustomize);
        }
    }

    ::LockWindowUpdate(hFrame);
    // Drawing in the frame is locked around these two steps, so the changes appear together. The
    // toolbars switch first, so the frame's handler already finds them in the new mode.
    CQXVPToolBar::SetCustomizeMode(bCustomize);
    m_pParentFrame->SendMessage(QXVTOOLBAR_CUSTOMIZE, bCustomize);
    ::LockWindowUpdate(nullptr);

    if (!bCustomize) {
        // Posted, so the view handles it from the message queue and not in the middle of the
        // sheet's destruction.
        if (CView* pView = m_pParentFrame->GetActiveView())
            pView->PostMessage(WM_SETFOCUS);
    }
}

void CQXVPToolbarCustomize::ShowToolBar(CQXVPToolBar* pToolBar, BOOL bShow) {
    m_pToolbarsPage->ShowToolBarCheck(pToolBar, bShow);
}

// The page reads this flag in its OnInitDialog, so a later call does not change the buttons.
void CQXVPToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) {
    m_pToolbarsPage->EnableUserDefinedToolbars(bEnable);
}
