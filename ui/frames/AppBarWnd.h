#pragma once
// CQXVPAppBarWnd: a top-level bar that docks at an edge of the screen as a desktop bar, so that
// other windows leave it room, or floats freely; docked, it may hide against its edge and slide
// back out when the mouse touches the strip it leaves. The user drags it between the edges and the
// floating state by its caption. Its side, sizes and modes are kept in the registry.
// User-interface thread only.

#include "platform/afx/AfxWin.h"
#include "platform/shell/AppBar.h"

class CQXVPAppBarWnd : public CWnd {
    DECLARE_DYNCREATE(CQXVPAppBarWnd)
public:
    CQXVPAppBarWnd();
    ~CQXVPAppBarWnd() override;

    // The sides (ABE_LEFT .. ABE_BOTTOM) and floating.
    static constexpr int kFloating = -2;
    // Behaviour flags.
    static constexpr DWORD kAllowLeftRight = 0x01;
    static constexpr DWORD kAllowTopBottom = 0x02;
    static constexpr DWORD kAllowFloat = 0x04;
    static constexpr DWORD kAllowAutoHide = 0x10;
    static constexpr DWORD kAllowAlwaysOnTop = 0x20;

    // Docks to an edge, or floats for kFloating; FALSE for a side the flags do not allow.
    BOOL SetSide(int nSide);
    BOOL Float();
    BOOL SetAutoHide(BOOL bAutoHide);
    void SetAlwaysOnTop(BOOL bOnTop);

    int GetSide() const { return m_nSide; }
    BOOL IsAutoHide() const { return m_bAutoHide; }
    BOOL IsAutoHideActive() const { return m_bAutoHideActive; }
    BOOL IsAlwaysOnTop() const { return m_bAlwaysOnTop; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsDocked() const { return m_bDocked; }
    const CRect& GetFloatRect() const { return m_rectFloat; }
    const CRect& GetDockedRect() const { return m_rectDocked; }
    // The docked width (left, right) or height (top, bottom) of a side.
    int GetDockedExtent(int nSide) const { return m_nDockDims[nSide]; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetNoSlide(BOOL bNoSlide) { m_bNoSlide = bNoSlide; }
    void SetCaptionWindow(HWND hwnd) { m_hwndCaption = hwnd; }

    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    virtual void GetBorderSize(CRect& rect);
    virtual void GetCaptionRect(CRect& rect);
    virtual CString GetCaptionText();
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint point, BOOL bDetectCaption);
    virtual BOOL IsFloating() { return !m_bRegistered; }
    virtual void GetScreenRect(CRect& rect);
    virtual void OnAppBarPosChanged();
    virtual void OnAppBarFullScreenApp(BOOL bOpen);
    virtual void OnAppBarWindowArrange(BOOL bBeginning);
    virtual void OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

protected:
    // Places the registered bar at the edge: the rectangle spans the whole edge at the side's
    // extent as the shell adjusts it, is reserved unless bNoSetPos, and taken when bMove.
    void SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoSetPos);
    void DockToSide(int nSide, BOOL bMove, BOOL bNoSetPos);
    BOOL SetAutoHideMode(BOOL bOn, BOOL bMove, BOOL bNoSetPos);
    // Docks at the side, the auto-hide mode switched off around the move and on again after.
    void PlaceAtSide(int nSide);
    BOOL Register();
    void Unregister();
    // Moves the window to the rectangle over the slide time, or at once.
    void SlideWindow(const CRect& rectTarget);
    void Hide();
    void Show();
    void UpdateDraggedPlace(CPoint ptScreen);
    void EndDrag(BOOL bCancel);
    // The floating rectangle, made sensible: a default size when never set, inside the screen.
    CRect SaneFloatRect();
    // Moves the window itself, which its move and size handlers then take for the bar's own doing.
    void MoveTo(const CRect& rect, UINT nFlags);
    // A docked bar that something else moved goes back to its edge.
    void PlaceAgainIfMoved();
    void StartDrag(CPoint ptScreen);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnMove(int x, int y);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnEnterSizeMove(WPARAM, LPARAM);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnAppBarCallback(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoHide = FALSE;
    BOOL m_bAlwaysOnTop = FALSE;
    int m_nSide = ABE_TOP;
    int m_nDockDims[4] = {80, 60, 80, 60};
    CRect m_rectFloat;
    BOOL m_bNoSlide = FALSE;
    int m_nCaptionHeight = 0;
    HWND m_hwndCaption = nullptr;
    DWORD m_dwFlags = 0x37;
    BOOL m_bRegistered = FALSE;
    BOOL m_bAutoHideActive = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bDocked = FALSE;
    BOOL m_bDragging = FALSE;
    CRect m_rectDrag;
    CPoint m_ptDragStart;
    int m_nDragStartSide = ABE_TOP;
    BOOL m_bInSizeMove = FALSE;
    CRect m_rectDocked;
    BOOL m_bUpdatingPos = FALSE;

private:
    static constexpr UINT_PTR kHideTimer = 1;
    static constexpr UINT_PTR kSlideTimer = 3;
    static constexpr UINT kHideCheckMs = 500;
    // A hidden bar shows this much of itself against its edge.
    static constexpr int kHiddenThickness = 2;

    // A slide under way: from where, to where, since when.
    CRect m_rectSlideFrom;
    CRect m_rectSlideTo;
    ULONGLONG m_nSlideStart = 0;
    BOOL m_bSliding = FALSE;
    BOOL m_bMoving = FALSE;
    // The window before the bar in the Z order while a full-screen program shows.
    HWND m_hwndBeforeFullScreen = nullptr;
    // The rectangle when a size or move loop began.
    CRect m_rectSizeMove;
};
