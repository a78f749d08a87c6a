#pragma once
// CQXVPButton: a push button, check box or radio button that draws itself: face, a border in one
// of four styles (or the look's button while the look's button switch is on), an image for each
// state, text and focus rectangle, with an optional tooltip, own cursor and auto-repeat while held.
// It keeps the platform button underneath for focus and for reporting clicks to its parent; its
// own flags say how it is drawn and whether a release is a click:
//   pushed   the left button went down on it and is not released yet;
//   armed    that press is still the one that can become a click;
//   hot      the pointer is over it (hot-tracked buttons), or over it while pushed.
// It is drawn pressed while pushed and hot; releasing while all three are set is a click.
//
// User-interface thread only.

#include "platform/afx/Button.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/base/Size.h"
#include "platform/base/String.h"
#include "ui/foundation/ToolBarImages.h"

class CQXVPButton : public CButton {
    DECLARE_DYNCREATE(CQXVPButton)
public:
    enum FlatStyle {
        BUTTONSTYLE_3D = 0,
        BUTTONSTYLE_FLAT = 1,
        BUTTONSTYLE_SEMIFLAT = 2,
        BUTTONSTYLE_NOBORDERS = 3
    };
    enum ImagePosition { ImageOnTop = 0, ImageOnRight = 1, ImageOnLeft = 2 };
    // The timer that repeats the command while an auto-repeat button is held.
    static constexpr UINT_PTR kAutoRepeatTimer = 1;

    CQXVPButton();
    ~CQXVPButton() override;

    // Whether buttons that do not opt out are hot-tracked and drawn by the look's button.
    static void EnableVisualManagerLook(BOOL bEnable = TRUE);
    static BOOL IsVisualManagerLook();

    // Bitmap resources of the unchecked state; 0 for no hot or disabled image.
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
    // A glyph of the framework's glyph set (its state picks the colour), and the one shown while
    // disabled (-1: the same).
    void SetStdImage(int nGlyph, int nState = 0, int nDisabledGlyph = -1);
    void SetTooltip(LPCTSTR lpszToolTipText);
    void SetAutoRepeatDelay(int nDelay);
    void SetMouseCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
    void SetFaceColor(COLORREF clrFace, BOOL bRedraw = TRUE);
    void SetTextColor(COLORREF clrText) { m_clrText = clrText; }
    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    // Whether this button is hot-tracked and drawn by the look's button right now.
    BOOL UsesVisualManagerLook() const;

    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                            UINT uiState);
    virtual CFont* SelectFont(CDC* pDC);
    virtual int GetImageHorzMargin() const { return 10; }
    virtual int GetVertMargin() const { return 5; }
    // Drops the button's menu, for buttons that have one; a plain button has none.
    virtual void OnShowMenu();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nFlatStyle = BUTTONSTYLE_3D;
    int m_nImagePosition = ImageOnLeft;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bDrawText = TRUE;
    // The parent hears of a press at once, not of the release.
    BOOL m_bSendOnPress = FALSE;
    BOOL m_bDontUseVisualManagerLook = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnKillFocus(CWnd* pNewWnd);
    void OnEnable(BOOL bEnable);
    void OnCaptureChanged(CWnd* pWnd);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);

    // Remembers a check-box or radio type and makes the style owner-drawn.
    DWORD TakeButtonStyle(DWORD dwStyle);
    void RedrawNow();
    void SetHot(BOOL bHot);
    // A press begins: pushed, armed and hot, the mouse held and auto-repeat started; FALSE when the
    // button told its parent at once instead (send-on-press), which ends the press there.
    BOOL BeginPress();
    // Pushed, armed and hot cleared, capture and timer let go: the press is over without a click.
    void ResetPress();
    void SendCommand(CWnd* pButton);
    // The checked state of an automatic radio button moves to it from the rest of its group.
    void CheckRadioInGroup();
    // The next (or previous) framework radio button of the dialog group that can take the check.
    CQXVPButton* NextRadioInGroup(BOOL bPrevious);
    BOOL HandleKey(UINT nChar);
    // The image store to draw from now, null when the button shows no image of its own.
    CQXVPToolBarImages* CurrentImages(BOOL bDisabled);
    void DrawImage(CDC* pDC, CPoint ptImage, BOOL bDisabled);

    BOOL m_bPushed = FALSE;
    BOOL m_bClickiedInside = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bAutoCheck = FALSE;

    CQXVPToolBarImages m_Image;
    CQXVPToolBarImages m_ImageHot;
    CQXVPToolBarImages m_ImageDisabled;
    CQXVPToolBarImages m_ImageChecked;
    CQXVPToolBarImages m_ImageCheckedHot;
    CQXVPToolBarImages m_ImageCheckedDisabled;
    int m_nStdImageId = -1;
    int m_nStdImageDisabledId = -1;
    int m_nStdImageState = 0;
    CSize m_sizeImage{0, 0};

    CToolTipCtrl m_wndToolTip;
    CString m_strToolTip;
    HCURSOR m_hCursor = nullptr;
    HFONT m_hFont = nullptr;
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    CSize m_sizePushOffset{2, 2};
    int m_nAutoRepeatTimeDelay = 0;

    DECLARE_MESSAGE_MAP()
};
