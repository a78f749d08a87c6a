/*
 * Fits a rebar control into a frame's bar layout and turns existing windows into its bands. Create
 * stores the alignment, and OnSizeParent later uses it to take a strip from the frame's remaining
 * area; AddBar measures a window through OnAddBar and inserts it as the last band.
 */
#include "platform/afx/ReBar.h"

#include "platform/afx/AfxMsg.h"
#include "platform/controls/ReBarLayout.h"

IMPLEMENT_DYNAMIC(CReBar, CReBarCtrl)

// clang-format off
BEGIN_MESSAGE_MAP(CReBar, CReBarCtrl)
    ON_MESSAGE(WM_SIZEPARENT, &CReBar::OnSizeParent)
END_MESSAGE_MAP()
// clang-format on

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    // Anything but bottom counts as top. The CBRS_ bits are then removed, as they are no window
    // styles for the control.
    m_dwAlign = (dwStyle & CBRS_ALIGN_BOTTOM) != 0 ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_TOP;
    return CReBarCtrl::Create((dwStyle & ~CBRS_ALL) | dwCtrlStyle, CRect(), pParentWnd, nID);
}

CSize CReBar::OnAddBar(CWnd* pBar) {
    CRect rect;
    pBar->GetWindowRect(rect);
    return rect.Size();
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, DWORD dwStyle) {
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // A derived class can answer another size through OnAddBar; the result becomes the child's
    // minimum size.
    const CSize size = OnAddBar(pBar);
    REBARBANDINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    info.fStyle = dwStyle;
    info.hwndChild = pBar->GetSafeHwnd();
    info.cxMinChild = static_cast<UINT>(size.cx);
    info.cyMinChild = static_cast<UINT>(size.cy);
    // The band's width includes its gripper and border, so they are added for the child to get its
    // full width.
    info.cx = static_cast<UINT>(size.cx + platform::controls::rebar::kGripperHeader +
                                platform::controls::rebar::kBorder);
    info.wID = static_cast<UINT>(pBar->GetDlgCtrlID());
    CString strText(pszText != nullptr ? pszText : L"");
    if (pszText != nullptr) {
        info.fMask |= RBBIM_TEXT;
        // lpText wants a writable pointer, so it points into the local copy, which lives until
        // InsertBand returns.
        info.lpText = strText.GetBuffer();
    }
    return InsertBand(static_cast<UINT>(-1), &info);
}

LRESULT CReBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar takes no space.
    if (!IsWindowVisible())
        return 0;
    const int nHeight = static_cast<int>(GetBarHeight());
    CRect rect(pLayout->rect);
    if (m_dwAlign == CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - nHeight;
        // The next bar gets what is left: with 0 to 400 and a height of 30, a bottom bar takes 370
        // to 400 and leaves 0 to 370.
        pLayout->rect.bottom = rect.top;
    } else {
        rect.bottom = rect.top + nHeight;
        pLayout->rect.top = rect.bottom;
    }
    AfxRepositionWindow(pLayout, m_hWnd, rect);
    pLayout->sizeTotal.cy += nHeight;
    return 0;
}
