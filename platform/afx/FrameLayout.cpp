// CFrameWnd's layout: bars along the edges, the view in what remains, border space and preview.

#include "platform/afx/FrameWnd.h"

#include "platform/afx/View.h"

void CFrameWnd::RecalcLayout(BOOL) {
    // A bar that moves during the layout may ask for another one; the first one finishes the job.
    if (m_bInRecalcLayout) {
        return;
    }
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL) {
    m_nIdleFlags |= idleLayout;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case borderGet:
        // What the bars leave of the client area.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        if (lpRectBorder == nullptr) {
            if (m_rectBorder.IsRectNull()) {
                return FALSE;
            }
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (EqualRect(&m_rectBorder, lpRectBorder)) {
            return FALSE;
        }
        m_rectBorder = *lpRectBorder;
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    constexpr UINT kTrackedBars = 32;
    for (UINT n = 0; n < kTrackedBars; ++n) {
        // The status bar stays: the preview tells its page numbers there.
        HWND hWndBar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_CONTROLBAR_FIRST + n));
        if (hWndBar == nullptr || AFX_IDW_CONTROLBAR_FIRST + n == AFX_IDW_STATUS_BAR) {
            continue;
        }
        const DWORD bit = 1u << n;
        if (bPreview) {
            if (::IsWindowVisible(hWndBar)) {
                pState->dwStates |= bit;
                ::ShowWindow(hWndBar, SW_HIDE);
            }
        } else if ((pState->dwStates & bit) != 0) {
            ::ShowWindow(hWndBar, SW_SHOWNOACTIVATE);
        }
    }
    if (bPreview) {
        pState->pViewActiveOld = m_pViewActive;
    } else {
        pState->dwStates = 0;
        SetActiveView(pState->pViewActiveOld);
    }
    RecalcLayout();
}
