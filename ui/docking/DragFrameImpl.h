#pragma once
// CQXVPDragFrameImpl: what the user sees while a bar or a floating frame is dragged in the outline
// docking mode: an inverted rectangle on the desktop that follows the cursor at the size the window
// would have floating, snaps to the rectangle a drop would dock into, and turns into a tab-shaped
// outline over a pane that would take the window as a tab. Every outline is drawn with XOR on the
// desktop overlay, so each one is erased by drawing it again before anything else changes.
//
// User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/user/WinUser.h"

class CWnd;
class CQXVPBaseTabbedBar;
class CQXVPDockManager;
class CQXVPDockingControlBar;
class CQXVPSmartDockingManager;

class CQXVPDragFrameImpl {
public:
    CQXVPDragFrameImpl();
    virtual ~CQXVPDragFrameImpl();
    CQXVPDragFrameImpl(const CQXVPDragFrameImpl&) = delete;
    CQXVPDragFrameImpl& operator=(const CQXVPDragFrameImpl&) = delete;

    void Init(CWnd* pDraggedWnd);
    void Reset();
    // Called on every mouse move of a drag; bForceFrame draws even before the cursor left the
    // system drag distance (the first drawing).
    void MoveDragFrame(BOOL bForceFrame = FALSE);
    void EndDrawDragFrame(BOOL bClearInternalRects = TRUE);
    // Removes the old outline and draws the new one in one XOR step on the desktop.
    void DrawFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirstTime = FALSE, int nNewThickness = 4,
                   int nOldThickness = 4);
    void DrawTabOutline(CWnd* pPane, BOOL bErase);
    void ShowTabPreview(CWnd* pTargetWnd);
    void InsertPlaceholderTab(CQXVPBaseTabbedBar* pTargetBar, BOOL bKeepFrame);
    void RemovePlaceholderTab(CWnd* pTargetWnd);

    // Whether a drop at the end of the drag has somewhere to go: an outline or a tab preview was
    // shown at the last move.
    BOOL HasTarget() const { return m_bDragStarted || m_pFinalTargetBar != nullptr || m_bDockToTab; }

    // The smart-docking markers of the dock manager while a drag shows them (the place highlight then
    // stands for every outline, even while Ctrl hides the markers); NULL otherwise.
    CQXVPSmartDockingManager* ShownSmartDocking() const;

    CPoint m_ptHot{-1, -1};
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CQXVPDockingControlBar* m_pOldTargetBar = nullptr;
    CWnd* m_pTabbedTarget = nullptr;
    BOOL m_bDockToTab = FALSE;
    BOOL m_bDragStarted = FALSE;
    int m_nInsertedTabID = -1;
    int m_nOldThickness = 4;
    CQXVPDockManager* m_pDockManager = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    CQXVPDockingControlBar* m_pFinalTargetBar = nullptr;
    BOOL m_bFrameTabDrawn = FALSE;
};
