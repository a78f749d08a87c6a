/*
 * Covers the platform's preview bar with a framework toolbar and keeps the two the same size.
 * Creation loads the buttons, picks up the images for the pages button, lists the toolbar with the
 * dock manager and lays it out, and each later sizing lays it out again. The frame is made to lay
 * out only when the bar's size differs from the one last recorded, which stops the sizing this
 * causes from going round again. The button index and status bar found at creation serve the later
 * command updates and page texts.
 */
#include "ui/frames/PrintPreviewView.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/PreviewBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LocalResource.h"
#include "ui/frames/StatusBar.h"
#include "ui/toolbars/ToolbarButton.h"

IMPLEMENT_DYNCREATE(CQXVPPrintPreviewView, CPreviewView)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CQXVPPrintPreviewView::OnUpdatePreviewNumpage)
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr DWORD kPreviewToolbarStyle = 0x50402808;

// High-colour images need the switch on, a display of 16 bits or more, and not the scheme whose
// white 3-D light over a black button face would swallow their shading.
BOOL UsesHiColorImages() {
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL bBlackScheme = data.colorBtnLight == RGB(255, 255, 255) && data.colorBtnFace == RGB(0, 0, 0);
    return data.useHiColorImages && data.bitsPerPixel >= 16 && !bBlackScheme;
}

} // namespace

CQXVPPrintPreviewView::CQXVPPrintPreviewView() = default;

CQXVPPrintPreviewView::~CQXVPPrintPreviewView() = default;

int CQXVPPrintPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CPreviewView::OnCreate(lpCreateStruct) == -1)
        return -1;
    {
        // Lives just for this block, so the framework's resources are in force while the toolbar
        // is created and loaded and no longer. A failure returns -1, which makes Windows destroy
        // the view.
        CQXVPLocalResource locaRes;
        if (!m_wndToolBar.Create(m_pToolBar.get(), kPreviewToolbarStyle, kToolbarId) ||
            !m_wndToolBar.LoadToolBar(kToolbarResId, 0, 0, TRUE, 0, 0,
                                      UsesHiColorImages() ? kHiColorImageResId : 0))
            return -1;
        // The toolbar's parent is the preview bar, so the view is named as owner to receive the
        // button commands.
        m_wndToolBar.SetOwner(this);
    }
    // The platform's own buttons stay under the toolbar, which does their work.
    for (HWND hChild = ::GetWindow(m_pToolBar->m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The toolbar is itself a child of the preview bar and must be left out, or it would be
        // hidden with the rest.
        if (hChild != m_wndToolBar.m_hWnd)
            ::ShowWindow(hChild, SW_HIDE);
    }

    m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    if (const CQXVPToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex))
        m_iOnePageImageIndex = pButton->GetImage();
    // This button is only a carrier for the two-page image. The image number is read first and the
    // button then removed, so it never shows as a button of its own.
    const int iTwoPage = m_wndToolBar.CommandToIndex(kTwoPageImageCmd);
    if (const CQXVPToolbarButton* pButton = m_wndToolBar.GetButton(iTwoPage)) {
        m_iTwoPageImageIndex = pButton->GetImage();
        m_wndToolBar.RemoveButton(iTwoPage);
    }
    m_wndToolBar.SetButtonDisplay(m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_PRINT), nullptr, TRUE, TRUE);
    m_wndToolBar.SetButtonDisplay(m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_CLOSE), nullptr, TRUE, FALSE);
    // The texts shown now carry the mnemonics Alt reaches the buttons by.
    m_wndToolBar.RebuildAccelerationKeys();

    CFrameWnd* pFrame = GetParentFrame();
    // A frame that isn't a dock site has no list to join; the toolbar's OnDestroy makes the same
    // test before it takes itself off.
    if (auto* pSite = dynamic_cast<CQXVPDockSiteFrame*>(pFrame))
        pSite->GetDockManager()->AddControlBar(&m_wndToolBar);
    AdjustToolbarLayout();

    // The cast gives null when the control is missing or of another class, and OnDisplayPageNumber
    // then turns to the frame's message line.
    m_pWndStatusBar = DYNAMIC_DOWNCAST(CQXVPStatusBar, pFrame->GetDlgItem(static_cast<int>(kStatusBarId)));
    if (m_pWndStatusBar != nullptr)
        m_pWndStatusBar->SetPaneText(255, nullptr, TRUE);
    return 0;
}

void CQXVPPrintPreviewView::OnSize(UINT nType, int cx, int cy) {
    CPreviewView::OnSize(nType, cx, cy);
    AdjustToolbarLayout();
}

void CQXVPPrintPreviewView::AdjustToolbarLayout() {
    CFrameWnd* pFrame = GetParentFrame();
    // A size message can arrive before the toolbar window exists; the call at the end of OnCreate
    // makes up for it.
    if (m_wndToolBar.GetSafeHwnd() == nullptr || pFrame == nullptr)
        return;
    const CSize sizeToolBar = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    CRect rectFrame;
    pFrame->GetClientRect(rectFrame);
    const int cx = rectFrame.Width();
    const int cy = sizeToolBar.cy;
    constexpr UINT kFlags = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
    // The toolbar is a child of the preview bar, so the same origin and size in both calls make it
    // cover the bar exactly.
    m_pToolBar->SetWindowPos(nullptr, 0, 0, cx, cy, kFlags);
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, cx, cy, kFlags);
    m_pToolBar->m_sizeDefault.cy = cy;
    // The new size is recorded before RecalcLayout, because that can size this view and come back
    // here. The nested call then finds equal values and stops. The initial -1 makes the first pass
    // go through.
    if (cx != m_iLastToolbarWidth || cy != m_iLastToolbarHeight) {
        m_iLastToolbarWidth = cx;
        m_iLastToolbarHeight = cy;
        pFrame->RecalcLayout(TRUE);
        pFrame->UpdateWindow();
    }
}

void CQXVPPrintPreviewView::OnUpdatePreviewNumpage(CCmdUI* pCmdUI) {
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    CQXVPToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex);
    if (pButton == nullptr)
        return;
    // The button shows the choice it offers: two pages while one is shown, else one.
    const UINT nPages = m_nZoomState == ZOOM_OUT ? m_nZoomOutPages : GetPagesDisplayed();
    // Any count other than one picks the one-page image, not just two.
    pButton->SetImage(nPages == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex);
    m_wndToolBar.InvalidateButton(m_iPagesBtnIndex);
}

void CQXVPPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    // The message below passes a pointer into this string. SendMessage returns only once the frame
    // has handled it, so the local lives long enough.
    const CString strText = FormatPageNumber(nPage, nPagesDisplayed);
    if (m_pWndStatusBar != nullptr)
        m_pWndStatusBar->SetPaneText(255, strText, TRUE);
    else if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CQXVPPrintPreviewView::OnDestroy() {
    // The status bar belongs to the frame and outlasts the preview, so the page text has to be
    // cleared from it here.
    if (m_pWndStatusBar != nullptr)
        m_pWndStatusBar->SetPaneText(255, nullptr, TRUE);
    CPreviewView::OnDestroy();
}
