#pragma once
// CQXVPVisualManager2003: the look this application installs. Its character is in its colours: under
// the standard visual style it derives gradient pairs from the style's colour scheme (blue, olive or
// silver) and the theme's colours; otherwise a milder palette from the system colours; at 8 bits
// per pixel or in a black high-contrast scheme it draws as the XP and base looks do.
//
// It carries a theme wrapper as its second base; the wrapper's handles are reopened at every colour
// refresh, so a change of visual style reaches them. User-interface thread only.

#include "ui/foundation/VisualManagerXP.h"
#include "ui/foundation/WinXPThemeManager.h"

class CQXVPVisualManager2003 : public CQXVPVisualManagerXP, public CQXVPWinXPThemeManager {
    DECLARE_DYNCREATE(CQXVPVisualManager2003)
public:
    CQXVPVisualManager2003();
    ~CQXVPVisualManager2003() override;

    BOOL IsThemeActive() const override;
    void OnUpdateSystemColors() override;
    COLORREF GetWindowColor() const override;
    void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
    COLORREF GetSmartDockingHighlightColor() override;
    int GetMenuButtonPadding() const override { return 3; }
    int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault) override;
    int GetCustomizeButtonMargin() const override { return 1; }
    BOOL IsOffsetPressedImage() const override { return FALSE; }
    BOOL IsHighlightTabsAllowed() const override { return TRUE; }
    BOOL IsLook2000Allowed() const override { return FALSE; }
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CButton* pButton, UINT uiState) override;
    BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                     BOOL bIsHighlighted, CWnd* pCtrl) override;
    BOOL OnDrawThemedControlBorder(CDC* pDC, CRect rect, CWnd* pCtrl, BOOL bDisabled, BOOL bIsHot,
                                   BOOL bIsPressed) override;
    BOOL OnDrawToolBoxFrame(CDC* pDC, CRect& rect) override;

    // Bars, menus and buttons. A null bar, menu or button is an ordinary one: no class of its own,
    // not in a dialog, no popup open; a null bar is filled as a dock site is.
    COLORREF OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CQXVPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                BOOL bFlatBorder) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) override;
    void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, QXVButtonState state) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CQXVPButtonSubject* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CQXVPButtonSubject* pButton) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE) override;
    void OnFillMenuItemHighlight(CDC* pDC, CRect rect) override;

    // Tabs, the status bar, headers, the outlook bar, auto-hide buttons, the tasks pane and small
    // controls. A null tab window is an ordinary one with its tabs at the top.
    void GetTabFrameColors(const CQXVPTabsSubject* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) override;
    void OnDrawStatusBarProgress(CDC* pDC, CQXVPStatusBar* pStatusBar, CRect rectProgress, int nProgressTotal,
                                 int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                 COLORREF clrProgressText, BOOL bProgressText) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CQXVPStatusBar* pStatBar, CRect rectSizeBox) override;
    void OnDrawHeaderCtrlBorder(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                BOOL bIsHighlighted) override;
    void OnDrawControlBorder(CWnd* pWndCtrl) override;
    void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* pImages, int nState,
                                UINT nButton) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CQXVPCalculator* pCalculator) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* pEdit, int nState, COLORREF& clrText) override;
    void OnFillOutlookScrollButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                   COLORREF& clrText) override;
    void OnDrawOutlookScrollButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                         BOOL bIsPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQXVPAutoHideButtonSubject* pButton) override;
    void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE,
                                    BOOL bNoTitle = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                     BOOL bIsHighlighted) override;

    // The drawing from the records of what is drawn (LookSubjects.h).
    void FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient, CRect rectClip,
                           BOOL bNCArea = FALSE) override;
    void DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect) override;
    void DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts& menu, CRect rect) override;
    void DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar) override;
    void DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz) override;
    void FillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const QXVButtonFacts& button) override;
    void FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                            QXVButtonState state) override;
    void DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect, QXVButtonState state) override;
    void FillTabArea(CDC* pDC, const QXVTabFacts& tabs, CRect rect) override;
    BOOL EraseTabsFrame(CDC* pDC, CRect rect, const QXVTabFacts& tabs) override;
    void EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts& tabs) override;
    void FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill, BOOL bIsActive) override;
    void DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                 const QXVTabColors& colors) override;
    void DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bIsHighlighted,
                               BOOL bIsSelected, BOOL bCanCollapse) override;
    BOOL FillToolBoxButton(CDC* pDC, CRect rect, const QXVToolBoxButtonFacts& button, UINT uiState) override;
    void DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons, BOOL bIsHighlighted,
                  BOOL bIsSelected) override;

    // The operations this look adds after the XP look's.
    virtual COLORREF GetBaseThemeColor();
    virtual void OnDrawGradientButtonFace(CDC* pDC, CRect rect, BOOL bHorz, int nState, BOOL bArrow,
                                          BOOL bChevron);
    virtual void AdjustGlobalBarColors();

    // A docked toolbar's own gradient across the bar, and its separator; the toolbar class draws
    // through these once it knows the bar's button and image sizes.
    void FillToolBarGradient(CDC* pDC, CRect rect, BOOL bHorz);
    // A docked toolbar's whole face: the gradient in three strips so that its ends look rounded,
    // its outline along the far edges and its corner pixels.
    void PaintDockedToolBar(CDC* pDC, CRect rect, BOOL bHorz);
    void DrawToolBarSeparator(CDC* pDC, CRect rect, BOOL bHorz, int nButtonExtent, int nImageExtent);
    // The dock sites' vertical gradient, clipped to the rectangle, continued to the right edge of
    // the work area of the bar's monitor.
    void FillDockGradient(CDC* pDC, const QXVBarFacts& bar, CRect rectClient, CRect rect);

    // The theme's system colour through a handle when both exist, else the system's.
    COLORREF GetThemedSysColor(HTHEME hTheme, int nColor) const;
    // Gradients, theme parts and blends only with more than 8 bits per pixel and no black
    // high-contrast scheme.
    static BOOL IsRichColor();

    int colorScheme = -1;
    COLORREF colorDockFirst = 0;
    COLORREF colorDockSecond = 0;
    COLORREF colorBarFirst = 0;
    COLORREF colorBarSecond = 0;
    COLORREF colorBarVertFirst = 0;
    COLORREF colorBarVertSecond = 0;
    COLORREF colorButtonFaceFirst = 0;
    COLORREF colorButtonFaceSecond = 0;
    COLORREF colorToolBarBorder = 0;
    COLORREF colorToolBarCorner = 0;
    COLORREF colorToolBarCornerInner = 0;
    COLORREF colorMenuItemHighlight = static_cast<COLORREF>(-1);
    COLORREF colorHighlightFirst = 0;
    COLORREF colorHighlightSecond = 0;
    COLORREF colorHighlightDnFirst = 0;
    COLORREF colorHighlightDnSecond = 0;
    COLORREF colorHighlightCheckedFirst = 0;
    COLORREF colorHighlightCheckedSecond = 0;
    CPen penSeparatorLight;
    COLORREF colorGripperDots = 0;
    COLORREF colorCaptionBarFirst = 0;
    COLORREF colorCaptionBarSecond = 0;
    CBrush brushBarFace2003;
    COLORREF colorTasksPaneFirst = 0;
    COLORREF colorTasksPaneSecond = 0;
    COLORREF colorTasksCaptionFirst = 0;
    COLORREF colorTasksCaptionSecond = 0;
    COLORREF colorTasksSpecialCaptionFirst = 0;
    COLORREF colorTasksSpecialCaptionSecond = 0;
    COLORREF colorTasksInteriorFirst = 0;
    COLORREF colorTasksInteriorSecond = 0;
    // The two further tasks colours: the background of special groups' task areas.
    COLORREF colorTasksSpecialInteriorFirst = 0;
    COLORREF colorTasksSpecialInteriorSecond = 0;
    COLORREF colorTasksBorder = 0;
    CPen penTasksBorder;
    BOOL isThemedLook = FALSE;

private:
    void SetUpRichColors(COLORREF clrBase);
    void SetUpHighlightColors(COLORREF clrBase);
    void SetUpTasksColors();
    void SetUpTasksColorsWithoutRichColor();
};
