#pragma once
// CQXVPVisualManagerXP: the flat look. Light toolbars that share one colour with the image column of
// popup menus, thin dark menu frames joined to the button that dropped them, a pale highlight with a
// dark frame, drop shadows, dotted grippers. The 2003 look derives from it and reuses its colours.
//
// Its colours are rebuilt from the global data whenever the system colours change
// (OnUpdateSystemColors); on screens of 8 bits per pixel or in a black high-contrast scheme they are
// the plain system colours.

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "ui/foundation/VisualManager.h"

class CQXVPVisualManagerXP : public CQXVPVisualManager {
    DECLARE_DYNCREATE(CQXVPVisualManagerXP)
public:
    explicit CQXVPVisualManagerXP(BOOL bIsTemporary = FALSE);
    ~CQXVPVisualManagerXP() override;

    void OnUpdateSystemColors() override;
    int GetMenuButtonPadding() const override { return 3; }
    BOOL IsLook2000Allowed() const override { return FALSE; }

    // Bars, menus and buttons. A null bar, menu or button is an ordinary one: no class of its own,
    // not in a dialog, no popup open.
    void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                          int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                          CBitmap* pBmpSaveRight, BOOL bRTL) override;
    COLORREF OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                BOOL bHighlight) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CQXVPButtonSubject* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CQXVPButtonSubject* pButton) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE) override;
    void OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bHighlight) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CQXVPBaseToolBar* pToolBar, CRect rectBorder,
                                     CRect rectBorderSize) override;
    void OnDrawAppBarBorder(CDC* pDC, CQXVPAppBarWnd* pAppBarWnd, CRect rectBorder,
                            CRect rectBorderSize) override;
    void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;

    // Status bar, tabs, tasks pane and controls.
    void OnDrawStatusBarPaneBorder(CDC* pDC, CQXVPStatusBar* pBar, CRect rectPane, UINT uiID,
                                   UINT nStyle) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE,
                                    BOOL bNoTitle = FALSE) override;
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                     BOOL bIsHighlighted) override;
    void OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect) override;
    void OnDrawSplitterBox(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect& rect) override;
    void OnFillCalendarBarWeekColumn(CDC* pDC, const CRect& rect, COLORREF& clrText,
                                     COLORREF& clrTextSelected) override;
    COLORREF OnFillCalendarBarCaption(CDC* pDC, const CRect& rect) override;
    COLORREF GetAutoHideButtonTextColor(CQXVPAutoHideButtonSubject* pButton) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* pImages, int nState,
                                UINT nButton) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                 CQXVPCalculator* pCalculator) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* pEdit, int nState, COLORREF& clrText) override;
    void OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                          CQXVPSpinButtonCtrl* pSpinCtrl) override;

    // The drawing from the records of what is drawn (LookSubjects.h).
    void FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient, CRect rectClip,
                           BOOL bNCArea = FALSE) override;
    void DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect) override;
    void DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts& menu, CRect rect) override;
    void DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar) override;
    void DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz) override;
    COLORREF FillMiniFrameCaption(CDC* pDC, CRect rectCaption, const QXVMiniFrameFacts& frame,
                                  BOOL bActive) override;
    void DrawCaptionButton(CDC* pDC, const QXVCaptionButtonFacts& button, BOOL bActive, BOOL bDisabled,
                           int nImageID) override;
    void DrawMiniFrameBorder(CDC* pDC, const QXVMiniFrameFacts& frame, CRect rectBorder,
                             CRect rectBorderSize) override;
    void FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                            QXVButtonState state) override;
    void DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect, QXVButtonState state) override;
    void HighlightMenuItem(CDC* pDC, const QXVButtonFacts& button, CRect rect, COLORREF& clrText) override;
    COLORREF ToolbarButtonTextColor(const QXVButtonFacts& button, QXVButtonState state) const override;
    void FillTabArea(CDC* pDC, const QXVTabFacts& tabs, CRect rect) override;
    void EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts& tabs) override;
    void DrawTabsButtonBorder(CDC* pDC, CRect& rect, UINT uiState, const QXVTabFacts& tabs) override;
    void FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill, BOOL bIsActive) override;
    void DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                 const QXVTabColors& colors) override;
    void DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons, BOOL bIsHighlighted,
                  BOOL bIsSelected) override;
    void DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bIsHighlighted,
                               BOOL bIsSelected, BOOL bCanCollapse) override;
    // The highlight fill and the caption-button glyph from the records; the operations of the same
    // role below read the object and call these.
    virtual void FillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const QXVButtonFacts& button);
    void DrawCaptionButtonGlyph(CDC* pDC, const QXVCaptionButtonFacts& button, int nImageID, BOOL bActive,
                                BOOL bDisabled, CPoint ptImage);

    // The operations this look adds, in the order its descendants rely on.
    virtual void OnFillMenuItemHighlight(CDC* pDC, CRect rect);
    virtual void OnDrawCaptionButtonGlyph(CDC* pDC, CQXVPCaptionButtonSubject* pButton, int nImageID,
                                          BOOL bActive, BOOL bDisabled, CPoint ptImage);
    virtual void CreateTearOffBrushes();
    virtual void ExtendMenuButtonRect(CQXVPButtonSubject* pMenuButton, CRect& rect);
    virtual COLORREF GetWindowColor() const;
    virtual void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQXVPButtonSubject* pButton);

    // The glyph state (0 black, 1 grey, 3 white) that reads best on a caption
    // button, from the facts OnDrawCaptionButtonGlyph reads of the button.
    static int CaptionGlyphState(BOOL bDisabled, BOOL bPushed, BOOL bFocused, COLORREF clrOwnText,
                                 BOOL bActive, COLORREF clrPressedFace, COLORREF clrHighlightFace);
    // How far a menu button's rectangle grows toward its popup (drop direction 1 below, 2 above,
    // 3 right, 4 left): 4 pixels, or 1 when the popup is narrower along the common edge.
    static void ExtendRectTowardPopup(CRect& rect, int nDropDirection, BOOL bPopupNarrower);

    CBrush brushGripperHorz;
    CBrush brushGripperVert;
    COLORREF colorBarBkgnd = 0;
    CBrush brushBarBkgnd;
    COLORREF colorMenuRarelyUsed = 0;
    CBrush brushMenuRarelyUsed;
    COLORREF colorMenuLight = 0;
    CBrush brushMenuLight;
    COLORREF colorDarkBarFace = 0;
    CBrush brushTabBack;
    COLORREF colorHighlightFace = 0;
    CBrush brushHighlightFace;
    COLORREF colorPressedFace = 0;
    CBrush brushPressedFace;
    COLORREF colorCheckedFace = 0;
    CBrush brushCheckedFace;
    COLORREF colorGripper = 0;
    CPen penSeparator;
    COLORREF colorPaneBorder = 0;
    COLORREF colorMenuBorder = 0;
    COLORREF colorHighlightBorder = 0;
    CBrush brushFloatBorder;
    BOOL connectMenuToButton = TRUE;
    COLORREF colorMenuShadowBase = static_cast<COLORREF>(-1);
    BOOL shadowDroppedButton = TRUE;

    // The width of the menus' image column's images.
    static int MenuImageWidth();

protected:
    // Every channel of the colour is at least the minimum.
    static BOOL IsLight(COLORREF color, int nMin);
    // The width of a popup menu's image column, with its check column when it has one.
    int ImageColumnWidth(const QXVBarFacts& bar) const;
    // Border bands of the given thicknesses inside the rectangle, filled with the brush.
    static void FillBorderBands(CDC* pDC, const CRect& rect, const CRect& sizes, CBrush* pBrush);
    // A floating frame's border: the bands in the float-border colour, then two pixels inside them
    // in the inner brush.
    void DrawFloatBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize, CBrush* pInner);

    // The separator pen's colour as the last colour set-up chose it; the 2003 look reads it.
    COLORREF colorSeparator = 0;
    // The tab strip's colour as the last colour set-up chose it.
    COLORREF colorTabBack = 0;
    COLORREF colorFloatBorder = 0;

    // Rebuilds every brush and the pen of this look from the colours above.
    void RebuildXPObjects();
};
