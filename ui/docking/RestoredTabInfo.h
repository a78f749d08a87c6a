#pragma once
// What a saved layout remembers of one tab, kept by the tab window between reading a layout and
// re-attaching its panes.

#include "platform/base/String.h"

struct CQXVPRestoredTabInfo {
    CString m_strText;
    BOOL m_bVisible = TRUE;
    int m_nControlBarID = 0;
    BOOL m_bDetachable = TRUE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
};
