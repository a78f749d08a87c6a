#pragma once
// CQXVPCaptionMenuButton: a caption button that drops a menu under itself and answers the command
// chosen from it (0 when the menu was dismissed). Floating frames and tasks panes put one in their
// caption for their pages or options menu.

#include "ui/docking/CaptionButton.h"

class CWnd;

class CQXVPCaptionMenuButton : public CQXVPCaptionButton {
public:
    CQXVPCaptionMenuButton() = default;
    explicit CQXVPCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE)
        : CQXVPCaptionButton(nHit, bLeftAlign) {}

    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE,
                BOOL bDisabled = FALSE) override;
    // Shows the menu with its right edge at the button's bottom-right corner, the button pushed
    // while it is open; the window is the one whose caption holds the button. The chosen command,
    // also kept in m_nMenuResult.
    UINT ShowMenu(HMENU hMenu, CWnd* pWnd);

    UINT m_nMenuResult = 0;
    BOOL m_bUseContextMenuManager = TRUE;
    BOOL m_bMenuIsActive = FALSE;
};
