#pragma once
// CQXVPMDITabParams: how the MDI client area's tab windows look and behave. The client area copies
// the whole set when a mode is switched on and hands it to each tab window it makes.

#include "platform/base/WinTypes.h"

struct CQXVPMDITabParams {
    // 1 the tabs along the top, 0 along the bottom.
    int m_tabLocation = 1;
    // The tab window's style number (0 to 6).
    int m_style = 3;
    // The documents' small icons on their tabs.
    BOOL m_bTabIcons = FALSE;
    BOOL m_bTabCloseButton = TRUE;
    BOOL m_bTabCustomTooltips = FALSE;
    BOOL m_bAutoColor = FALSE;
    // The strip's right button opens a menu of every document.
    BOOL m_bDocumentMenu = FALSE;
    // A tab dragged along its strip changes places with its neighbours.
    BOOL m_bEnableTabSwap = TRUE;
    // -1 takes the look's MDI tab border size.
    int m_nTabBorderSize = -1;
    // The page area gets the tab window's 3-D frame.
    BOOL m_bFlatFrame = TRUE;
};
