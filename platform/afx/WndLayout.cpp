// CWnd::RepositionBars: the framework's bar layout through WM_SIZEPARENT.

#include "platform/afx/Wnd.h"

// Does nothing when hDWP is null, which is how a query pass measures the bars without moving them.
// Width and height are edge differences: a rectangle 10, 20, 110, 70 gives a window 100 by 50.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    if (lpLayout->hDWP == nullptr) {
        return;
    }
    // The rectangle is in the parent's client coordinates, as MoveWindow wants it for a child.
    ::MoveWindow(hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 TRUE);
}

// Sends one shared layout to the children in sibling order, so whatever a bar's handler takes from
// rect is already gone when the next bar is asked.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout{};
    const bool query = (nFlag & reposQuery) != 0;
    // Any non-null value says "move"; the layout itself stands for the deferred-move handle.
    layout.hDWP = query ? nullptr : static_cast<HANDLE>(&layout);
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr) {
        layout.rect = *lpRectClient;
    } else {
        GetClientRect(&layout.rect);
    }

    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        if (nIDC == nIDLeftOver) {
            // This test comes first, so the left-over child gets no WM_SIZEPARENT even when its id
            // lies within the range.
            hWndLeftOver = hWndChild;
        } else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild) != nullptr) {
            ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }

    // A query needs a non-null lpRectParam and ends here, before the left-over child is touched.
    if (query) {
        if (bStretch) {
            *lpRectParam = layout.rect;
        } else {
            *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    if (nIDLeftOver == 0 || hWndLeftOver == nullptr) {
        return;
    }
    // Here lpRectParam holds four margins, not a rectangle: with left 2 and right 3, a span of 0
    // to 100 becomes 2 to 97.
    if ((nFlag & reposExtra) != 0) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if ((nFlag & reposNoPosLeftOver) == 0) {
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
}
