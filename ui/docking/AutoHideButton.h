#pragma once
// CQXVPAutoHideButton: the button of one auto-hidden pane on its auto-hide strip: its rectangle in
// the strip, the strip's side, its visibility, its size (icon and title, turned for a left or right
// strip) and its drawing through the look. Hovering or clicking it slides the pane out.

#include "platform/afx/ControlBarStyles.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "ui/foundation/LookSubjects.h"

class CDC;
class CQXVPAutoHideToolBar;
class CQXVPDockingControlBar;

class CQXVPAutoHideButton : public CObject, public CQXVPAutoHideButtonSubject {
    DECLARE_DYNCREATE(CQXVPAutoHideButton)
public:
    QXVAutoHideButtonFacts GetAutoHideButtonFacts() const override;

    CQXVPAutoHideButton() = default;

    virtual BOOL Create(CQXVPAutoHideToolBar* pParentBar, CQXVPDockingControlBar* pAutoHideWnd,
                        DWORD dwAlignment);
    virtual void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnSetAutoHideMode(CQXVPDockingControlBar* pFirstBarInGroup);
    // The title's extent, with the margin, along and across the strip; 0 along the strip for a strip
    // that shows icons only.
    virtual CSize GetTextSize() const;

    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    CSize CalcSize() const;
    // Slides the pane out or in unless it is there already; a pane shown makes its strip the active
    // one of its group, which it stays when the pane slides back.
    void ShowAttachedWindow(BOOL bShow);

    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsActive() const { return m_bIsActive; }
    void SetActive(BOOL bActive) { m_bIsActive = bActive; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    CQXVPAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }
    CQXVPDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }

    static int s_borderSize;
    static int s_margin;
    static int s_iconTextGap;
    static int s_textOnlyPadding;
    static BOOL s_activeTextOnly;

private:
    // Whether the title is left out: no title, or an inactive strip while only the active one shows it.
    BOOL IsTextHidden() const;

    CRect m_rect;
    BOOL m_bIsActive = FALSE;
    DWORD m_dwAlignment = 0;
    BOOL m_bVisible = FALSE;
    CQXVPAutoHideToolBar* m_pParentBar = nullptr;
    CQXVPDockingControlBar* m_pAutoHideWindow = nullptr;
};
