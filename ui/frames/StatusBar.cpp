/*
 * Creates the status bar window, builds its panes from string ids and answers the messages that
 * concern the bar as a whole. SetIndicators makes one record per id and measures each string in
 * the current font; AdjustLayout then turns those widths into the rectangles that painting and hit
 * tests read. GetPane and CommandToIndex are the lookups the message handlers share, and the first
 * pane with id 0 doubles as the window text. The pane list may be set before the window exists.
 */
#include "ui/frames/StatusBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/FrameWnd.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CQXVPStatusBar, CQXVPControlBar)

BEGIN_MESSAGE_MAP(CQXVPStatusBar, CQXVPControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCHITTEST()
ON_WM_SYSCOMMAND()
ON_WM_SETTINGCHANGE()
ON_WM_STYLECHANGED()
ON_MESSAGE(WM_SETTEXT, &CQXVPStatusBar::OnSetText)
ON_MESSAGE(WM_GETTEXT, &CQXVPStatusBar::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CQXVPStatusBar::OnGetTextLength)
ON_MESSAGE(WM_SETFONT, &CQXVPStatusBar::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CQXVPStatusBar::OnGetFont)
END_MESSAGE_MAP()

namespace {

// The one index that stands for the stretching pane rather than a position.
constexpr int kStretchPaneIndex = 255;

} // namespace

CQXVPStatusBar::CQXVPStatusBar() {
    // Panes start near the frame's left edge and reach down to its bottom; the grip takes the right.
    m_cxLeftBorder = 4;
    m_cyTopBorder = 2;
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
    m_rectSizeBox.SetRectEmpty();
}

CQXVPStatusBar::~CQXVPStatusBar() = default;

BOOL CQXVPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CQXVPStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
    // Set before the base call, because PreCreateWindow runs during it and reads and changes
    // m_dwStyle.
    m_dwStyle = dwStyle & CBRS_ALL;
    // A frame the user can resize gets the grip; the grip bit shares its value with a bar border
    // bit, so it goes to the window once the bar's own bits have been taken out of the style.
    const BOOL bSizeGrip = pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0;
    if (!CQXVPControlBar::CreateEx(0, nullptr, (dwStyle & ~CBRS_ALL) | WS_CLIPSIBLINGS, CRect(), pParentWnd,
                                   nID, 0))
        return FALSE;
    // The style change comes back as OnStyleChanged, which lays the panes out again to make room
    // for the grip.
    if (bSizeGrip)
        ModifyStyle(0, SBARS_SIZEGRIP);

    // A dialog has no frame layout to join, so there the bar only records that a dialog was met.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
        GlobalUtilsInstance().m_bDialogMet = TRUE;
    else
        AddControlBarToFrame(this);
    return TRUE;
}

// The mask covers the alignment and single-border bits. The default CBRS_BOTTOM is exactly the
// pair tested for: 0x8000 | 0x0200 = 0x8200.
BOOL CQXVPStatusBar::PreCreateWindow(CREATESTRUCT& cs) {
    // A bar at the bottom with only a top border draws no border line of its own.
    if ((m_dwStyle & 0xFF00) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    return CQXVPControlBar::PreCreateWindow(cs);
}

int CQXVPStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_ToolTip.Create(this, TTS_ALWAYSTIP);
    m_ToolTip.SendMessage(WM_SETFONT,
                          reinterpret_cast<WPARAM>(GlobalDataInstance().fontTooltip.GetSafeHandle()), FALSE);
    m_ToolTip.Activate(TRUE);
    return 0;
}

// Timers and tooltip go while the window still exists. The pane records stay in the list, emptied
// of text and images, so indexes and ids can still be looked up afterwards.
void CQXVPStatusBar::OnDestroy() {
    for (const auto& pPane : m_panes) {
        if (pPane->nFrameCount > 0)
            KillTimer(pPane->nID);
        pPane->nFrameCount = 0;
        pPane->strText.Empty();
        pPane->strToolTip.Empty();
        pPane->imageList.reset();
    }
    m_ToolTip.DestroyWindow();
    CQXVPControlBar::OnDestroy();
}

BOOL CQXVPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // A timer is known only by its pane's id, so the timers must be stopped before the records
    // holding those ids are dropped.
    for (const auto& pPane : m_panes) {
        if (pPane->nFrameCount > 0 && GetSafeHwnd() != nullptr)
            KillTimer(pPane->nID);
    }
    m_panes.clear();
    const int nCount = std::max(nIDCount, 0);
    for (int i = 0; i < nCount; ++i)
        m_panes.push_back(std::make_unique<QXVP_STATUSPANE>());

    BOOL bResult = TRUE;
    if (lpIDArray != nullptr) {
        // A null window gives the screen's device context, so text can be measured before the bar
        // has a window.
        CClientDC dcScreen(nullptr);
        CFont* pOldFont = dcScreen.SelectObject(CFont::FromHandle(GetCurrentFont()));
        for (int i = 0; i < nCount; ++i) {
            QXVP_STATUSPANE& pane = *m_panes[static_cast<size_t>(i)];
            pane.nID = lpIDArray[i];
            if (pane.nID == 0) {
                // Id 0 has no string to measure and reserves a quarter of the screen instead: 480
                // pixels on a 1920-pixel screen. Only in first position does it also stretch and
                // lose its border.
                pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
                continue;
            }
            CString strText;
            if (!strText.LoadString(pane.nID)) {
                // Leaves the loop rather than the method: the old font must still be selected back
                // and the bar laid out with the panes it has.
                bResult = FALSE;
                break;
            }
            pane.cxText = dcScreen.GetTextExtent(strText).cx;
            pane.strText = strText;
        }
        dcScreen.SelectObject(pOldFont);
    }
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    return bResult;
}

// Index 255 means the stretching pane only while there are fewer than 255 panes. With exactly 255
// it is out of range and gives NULL; with 256 or more it is an ordinary position. A negative index
// also gives NULL, so the -1 of CommandToIndex can be passed straight in.
QXVP_STATUSPANE* CQXVPStatusBar::GetPane(int nIndex) const {
    const int nCount = GetCount();
    if (nIndex == kStretchPaneIndex && nCount > 0 && nCount < kStretchPaneIndex) {
        const auto it = std::find_if(m_panes.begin(), m_panes.end(),
                                     [](const auto& pPane) { return (pPane->nStyle & SBPS_STRETCH) != 0; });
        return it != m_panes.end() ? it->get() : nullptr;
    }
    if (nIndex < 0 || nIndex >= nCount)
        return nullptr;
    return m_panes[static_cast<size_t>(nIndex)].get();
}

// Where several panes share an id, the leftmost answers.
int CQXVPStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)]->nID == nIDFind)
            return i;
    }
    return -1;
}

HFONT CQXVPStatusBar::GetCurrentFont() const {
    return m_hFont != nullptr ? m_hFont
                              : static_cast<HFONT>(GlobalDataInstance().fontRegular.GetSafeHandle());
}

// ---- Window messages ----

void CQXVPStatusBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPControlBar::OnSize(nType, cx, cy);
    // AdjustLayout invalidates only when a rectangle moved; the call after it repaints the bar
    // whatever the layout found.
    AdjustLayout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

void CQXVPStatusBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CQXVPControlBar::OnSettingChange(uFlags, lpszSection);
    // The grip's width follows the system's scroll-bar width, which AdjustLayout reads afresh.
    AdjustLayout();
}

void CQXVPStatusBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    CQXVPControlBar::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType == GWL_STYLE && (lpStyleStruct->styleOld & SBARS_SIZEGRIP) == 0 &&
        (lpStyleStruct->styleNew & SBARS_SIZEGRIP) != 0)
        AdjustLayout();
}

void CQXVPStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (m_bPaneDoubleClick) {
        if (const QXVP_STATUSPANE* pPane = HitTest(point)) {
            CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
            // Posted rather than sent, so the command is handled after this double click has been
            // dealt with.
            if (pTarget != nullptr)
                pTarget->PostMessage(WM_COMMAND, pPane->nID, 0);
        }
    }
    CQXVPControlBar::OnLButtonDblClk(nFlags, point);
}

void CQXVPStatusBar::OnSysCommand(UINT nID, LPARAM lParam) {
    // Sizing from the bar, by its grip or otherwise, sizes the frame it belongs to: the bar's own
    // size is the frame's to give.
    if ((nID & 0xFFF0) == SC_SIZE) {
        if (CFrameWnd* pFrame = GlobalDataInstance().GetTopLevelFrame(this)) {
            // The id goes on whole: its low four bits, masked off in the test, say which edge or
            // corner is being dragged.
            pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
            return;
        }
    }
    CQXVPControlBar::OnSysCommand(nID, lParam);
}

LRESULT CQXVPStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CQXVPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    const auto nMaxLen = static_cast<size_t>(wParam);
    auto* lpszDest = reinterpret_cast<LPTSTR>(lParam);
    if (nMaxLen == 0 || lpszDest == nullptr)
        return 0;
    const QXVP_STATUSPANE* pPane = GetPane(CommandToIndex(0));
    const CString strText = pPane != nullptr ? pPane->strText : CString();
    // The answer counts the characters copied, as every window's does; the terminator is not one.
    const size_t nCopied = std::min(static_cast<size_t>(strText.GetLength()), nMaxLen - 1);
    // One place is kept for the terminator: a buffer of 5 takes "Read" from "Ready" and the answer
    // is 4.
    std::wmemcpy(lpszDest, static_cast<LPCTSTR>(strText), nCopied);
    lpszDest[nCopied] = L'\0';
    return static_cast<LRESULT>(nCopied);
}

LRESULT CQXVPStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    const QXVP_STATUSPANE* pPane = GetPane(CommandToIndex(0));
    return pPane != nullptr ? pPane->strText.GetLength() : 0;
}

LRESULT CQXVPStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The low word of lParam is the sender's request to redraw; without it the new font is only
    // stored.
    if (LOWORD(lParam) != 0) {
        AdjustLayout();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
    return 0;
}

LRESULT CQXVPStatusBar::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(GetCurrentFont());
}
