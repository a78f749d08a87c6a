#pragma once
// CQXVPSlider: the splitter of the docking framework. A default slider stands along the inner edge
// of a group of panes docked at a frame edge and owns the group's container manager; dragging it
// makes the whole group wider or narrower. An inner slider stands between the two parts of one bar
// container and belongs to the manager that made it; dragging it moves the border between them.
// A drag shows a rubber band on the desktop within limits the manager computes, and the panes move
// on release; Escape or any cancel-mode event leaves them as they were.
//
// User-interface thread only. A slider deletes its own object when its window goes.

#include "ui/docking/BaseControlBar.h"

#include <memory>

class CQXVPBarContainerManager;
class CQXVPDockingControlBar;

// Slider styles: a horizontal splitter moves up and down, a vertical one left and right.
constexpr DWORD QXVP_SS_HORZ = 0x1;
constexpr DWORD QXVP_SS_VERT = 0x2;

class CQXVPSlider : public CQXVPBaseControlBar {
    DECLARE_DYNCREATE(CQXVPSlider)
public:
    CQXVPSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CQXVPSlider() override;

    virtual void MoveSlider(CSize sizeOffset);
    virtual void AddControlBar(CQXVPDockingControlBar* pBar);
    virtual CQXVPDockingControlBar* AddControlBarAndSlider(CQXVPDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CQXVPDockingControlBar* pBarToInsert, CQXVPDockingControlBar* pTargetBar,
                                  DWORD dwAlignment, LPCRECT lpRect = nullptr);
    virtual BOOL ReplaceControlBar(CQXVPDockingControlBar* pBarOld, CQXVPDockingControlBar* pBarNew);
    virtual void RemoveControlBar(CQXVPDockingControlBar* pBar);
    // Screen rectangle: the slider along its inner edge, the group in the rest.
    virtual HDWP RepositionInRect(CRect rect, HDWP hdwp);
    virtual BOOL InsertContainerTree(CQXVPDockingControlBar* pTargetBar, CQXVPBarContainerManager& barManager,
                                     DWORD dwAlignment);
    virtual int TakeOverManager(CQXVPBarContainerManager& barManager);
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CQXVPDockingControlBar* pBar, BOOL bShow);
    BOOL CanFloat() const override;
    // Where a window dropped at the screen point would go in this slider's group; the answer is
    // whether it would dock there.
    virtual BOOL GetExpectedDockedRect(CWnd* pWndToDock, CPoint pt, CRect& rect, BOOL& bDrawTab,
                                       CQXVPDockingControlBar*& pTargetBar);
    virtual void RemoveIfEmpty();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    using CQXVPBaseControlBar::CreateEx;
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = nullptr);
    virtual void StopTracking(BOOL bMoveSlider);

    BOOL IsHorizontal() const override { return (m_dwSliderStyle & QXVP_SS_HORZ) != 0; }
    BOOL IsResizable() const override { return TRUE; }
    BOOL IsInnerBar() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    BOOL IsDefault() const { return m_bDefaultSlider; }
    // A slider made from a class by name becomes a default slider before its window is made.
    void MakeDefault() { m_bDefaultSlider = TRUE; }
    BOOL IsAutoHideMode() const { return m_bAutoHideMode; }
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    BOOL IsTracking() const { return m_bCaptured; }
    int GetWidth() const { return m_nWidth; }
    int GetSliderID() const { return m_nID; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    CQXVPBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CQXVPBarContainerManager* pManager) { m_pContainerManager = pManager; }
    // The default pane of a default slider: the first pane of its group.
    CQXVPDockingControlBar* GetFirstBar() const;

    static int s_defaultWidth;
    static CRuntimeClass* s_containerManagerClass;
    static int s_nextSliderID;
    static int s_minClientMargin;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnPaint();
    void OnNcDestroy();
    void PostNcDestroy() override;

    // The rubber band moved from the old place to the new one (either may be null).
    void DrawRubberBand(const CRect* pRectNew, const CRect* pRectOld);

    int m_nID = -1;
    DWORD m_dwSliderStyle = 0;
    int m_nWidth = 0;
    BOOL m_bCaptured = FALSE;
    BOOL m_bDefaultSlider = FALSE;
    BOOL m_bAutoHideMode = FALSE;
    int m_nMinOffset = 0;
    int m_nMaxOffset = 0;
    int m_nStep = -1;
    CRect m_rectDragBounds;
    CRect m_rectLastDragRect;
    // A default slider's own group; an inner slider only refers to the group it splits.
    std::unique_ptr<CQXVPBarContainerManager> m_pOwnedManager;
    CQXVPBarContainerManager* m_pContainerManager = nullptr;
    CWnd* m_pParentWndForSerialize = nullptr;

    DECLARE_MESSAGE_MAP()
};
