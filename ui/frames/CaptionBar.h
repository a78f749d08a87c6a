#pragma once
// CQXVPCaptionBar: a full-width message bar docked at a frame's edge, showing an image (an icon, or
// the first image of a bitmap), a line of text and an optional push button, each aligned left,
// right or centre (captionbar::kAlign...). A press on the button sends its command to the owner
// (else the parent) at once, as WM_COMMAND with lParam 0. The button shows hot while the mouse is
// over it and pressed while the left button is held there; leaving the bar clears both.
//
// The bar lays its row out whenever its size, font or contents change (CaptionBarMath places the
// items); nothing overlaps at any width, and the text is cut short with an ellipsis first. The
// bar's border strips above and below the client area are drawn in the non-client area.
//
// Sources: CaptionBar.cpp (creation, the contents, layout, messages and the mouse) and
// CaptionBarPaint.cpp (drawing). User-interface thread only.

#include "ui/docking/ControlBar.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/frames/CaptionBarMath.h"

class CQXVPCaptionBar : public CQXVPControlBar {
    DECLARE_DYNCREATE(CQXVPCaptionBar)
public:
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPControlBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::CaptionBar;
        facts.background = m_clrBarBackground;
        return facts;
    }

    CQXVPCaptionBar();
    ~CQXVPCaptionBar() override;

    // A child of the frame at the edge the style names (CBRS_TOP by default), registered with the
    // frame's dock manager; nHeight fixes the bar's height, -1 lets its contents decide.
    using CQXVPControlBar::Create;
    virtual BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1);

    // ---- Contents ----
    void SetText(const CString& strText, int nAlign = captionbar::kAlignLeft);
    const CString& GetText() const { return m_strText; }
    // The icon is the caller's: the bar never destroys it. It wins over a bitmap.
    void SetIcon(HICON hIcon, int nAlign = captionbar::kAlignLeft);
    // The bitmap is copied; its first image is shown, with the colour given drawn transparent.
    void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   int nAlign = captionbar::kAlignLeft);
    // An empty text takes the button away; a command of 0 shows it without sending anything.
    void SetButton(const CString& strLabel, UINT uiCmdID, int nAlign = captionbar::kAlignLeft,
                   BOOL bActive = TRUE);
    void SetFlatBorder(BOOL bFlat = TRUE);
    void SetColors(COLORREF clrText, COLORREF clrBackground, COLORREF clrBorder);

    // ---- Where the items went, in client coordinates ----
    const CRect& GetImageRect() const { return m_rectImage; }
    const CRect& GetTextRect() const { return m_rectDrawText; }
    const CRect& GetButtonRect() const { return m_rectButton; }
    int GetBarHeight() const { return m_nCurrentHeight; }
    int GetBorderSize() const { return m_nBorderSize; }
    BOOL IsButtonHot() const { return m_bIsBtnHighlighted; }
    BOOL IsButtonPressed() const { return m_bIsBtnPressed; }

    // ---- Overrides ----
    void RecalcLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void AdjustLayout() override;
    BOOL OnShowControlBarMenu(CPoint) override { return FALSE; }

    // ---- Drawing ----
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);

protected:
    // The button has a command and reacts to the mouse.
    BOOL IsButtonLive() const { return m_uiBtnID != 0 && m_bBtnEnabled; }
    CSize GetImageSize() const;
    HFONT GetCurrentFont() const;
    void RedrawButton();
    // The width of the drop-down arrow's column at the button's right.
    static constexpr int kArrowColumn = 10;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnSysColorChange() {}
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseLeave();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

    COLORREF m_clrBarText = static_cast<COLORREF>(-1);
    COLORREF m_clrBarBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBarBorder = static_cast<COLORREF>(-1);
    HICON m_hIcon = nullptr;
    CQXVPToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    int m_nBmpAlignment = captionbar::kAlignLeft;
    CRect m_rectImage;
    HFONT m_hFont = nullptr;
    CString m_strText;
    int m_nTextAlignment = captionbar::kAlignLeft;
    CRect m_rectText;
    CRect m_rectDrawText;
    CString m_strBtnText;
    UINT m_uiBtnID = 0;
    int m_nBtnAlignment = captionbar::kAlignLeft;
    CRect m_rectButton;
    BOOL m_bIsBtnPressed = FALSE;
    BOOL m_bIsBtnHighlighted = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bBtnEnabled = TRUE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    int m_nDefaultHeight = -1;
    int m_nCurrentHeight = 0;
    BOOL m_bFlatBorder = FALSE;

    DECLARE_MESSAGE_MAP()
};
