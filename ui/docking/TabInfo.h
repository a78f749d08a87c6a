#pragma once
// CQXVPTabInfo: one tab of a tab window, owned by the tab window: its label, image or own icon, the
// page window it shows, its rectangle in the strip (set by the layout), its colours and flags.

#include "platform/afx/Wnd.h"
#include "platform/base/Object.h"

class CQXVPTabInfo : public CObject {
public:
    CQXVPTabInfo(const CString& strText, UINT uiIcon, CWnd* pWnd, int iTabID, BOOL bDetachable);
    ~CQXVPTabInfo() override;
    CQXVPTabInfo(const CQXVPTabInfo&) = delete;
    CQXVPTabInfo& operator=(const CQXVPTabInfo&) = delete;

    // Keeps a copy of the icon (0: none), destroying the one held before.
    void SetIcon(HICON hIcon);

    CString m_strText;
    UINT m_uiIcon;
    HICON m_hIcon = nullptr;
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    CWnd* m_pWnd;
    BOOL m_bIsListView;
    int m_nFullWidth = 0;
    int m_iTabID;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    BOOL m_bIconOnly = FALSE;
    BOOL m_bAlwaysShowToolTip = FALSE;
    BOOL m_bIsDetachable;
};
