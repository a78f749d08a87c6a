/*
 * Declares painting in two layers. The operations whose names begin with On receive the drawn
 * object, and those after them receive plain records of facts about it. Control enters through the
 * first layer, which reads the object and calls the second, so a look usually overrides the
 * second. Some answers come straight from public fields, which a derived look can set without
 * overriding anything. Static functions choose, find and refresh the current look for the whole
 * framework.
 */
#pragma once
// CQXVPVisualManager: the one object through which every bar, button, menu, caption, tab, pane and
// control of the framework paints itself, and at the same time the plain base look. Other looks
// derive from it and override operations in place; the order of the virtual operations below is
// fixed, and a derived look appends its own after the last one.
//
// The current instance is reached through VisualManagerInstance(), which makes one of the default
// look on first use and never answers null. User-interface thread only.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/LookSubjects.h"

// These types appear below as pointers and references, so naming them is enough and their headers
// are left to the files that use the objects.
class CBitmap;
class CBrush;
class CButton;
class CDC;
class CImageList;
class CSplitterWnd;
class CWnd;

class CQXVPAppBarWnd;
class CQXVPBaseToolBar;
class CQXVPButton;
class CQXVPCalculator;
class CQXVPCaptionBar;
class CQXVPDockingControlBar;
class CQXVPEdit;
class CQXVPSlider;
class CQXVPSpinButtonCtrl;
class CQXVPStatusBar;
class CQXVPToolBarImages;
class CQXVPToolBoxButton;

// Where a look places the tasks pane's groups and tasks, in pixels.
struct QXVTasksPaneMetrics {
    // The fields have no initial values, so whoever makes a record must fill all nine;
    // SetTasksPaneMetrics() copies every one without checking it.
    int vertMargin;
    int horzMargin;
    int groupSpacing;
    // The look starts with 25 here, as the tasksGroupCaptionHeight field below shows. A record
    // replaces that start value and the other eight together.
    int groupCaptionHeight;
    int groupCaptionHorzOffset;
    int groupCaptionVertOffset;
    int horzOffset;
    int iconHorzOffset;
    int spacing;
};

class CQXVPVisualManager : public CObject {
    // Lets VisualManagerInstance() make a look from a CRuntimeClass. The class needs a constructor
    // that can be called without arguments, which the default argument below provides. A derived
    // look needs its own declaration of this kind to be created as itself.
    DECLARE_DYNCREATE(CQXVPVisualManager)

public:
    // The state a button is drawn in.
    enum QXVButtonState { ButtonsIsRegular = 0, ButtonsIsPressed = 1, ButtonsIsHighlighted = 2 };

    // A look made without arguments is not temporary, and it becomes current if there is no
    // current look yet. TRUE keeps it from installing itself. The keyword explicit stops a plain
    // integer from turning into a look.
    explicit CQXVPVisualManager(BOOL bIsTemporary = FALSE);
    // Virtual because SetDefaultManager() deletes the current look through a base pointer, and a
    // derived look's own cleanup must run.
    ~CQXVPVisualManager() override;
    // The current look is known by its address, so a copy would be a second object that the shared
    // pointer does not know.
    CQXVPVisualManager(const CQXVPVisualManager&) = delete;
    CQXVPVisualManager& operator=(const CQXVPVisualManager&) = delete;

    // Chooses the look by its run-time class (null: the base look). The current instance is deleted;
    // the next call of VisualManagerInstance() makes one of the new class.
    static void SetDefaultManager(CRuntimeClass* pRTI);
    // Null means that the base look is in use, not that no look was chosen.
    static CRuntimeClass* GetDefaultManager();
    // The current instance, or null when none is made yet (VisualManagerInstance() makes one).
    static CQXVPVisualManager* GetCurrent();
    // Redraws the main window and every bar and floating frame, each with these flags.
    static constexpr UINT kRedrawAllFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;
    // The main window is redrawn first, then CQXVPFrameworkSteps carries the request on to the
    // bars and floating frames.
    static void RedrawAll();
    // Each toolbar takes the current look's extra button border.
    static void AdjustToolbars();
    // Stores the flag and repaints at once. IsLook2000Allowed() is not consulted here.
    void SetLook2000(BOOL bLook2000 = TRUE);

    // The virtual operations, in their fixed order.
    virtual BOOL IsThemeActive() const;
    // Runs right after VisualManagerInstance() has made a look, when the object is complete, so an
    // override can prepare its colours and other drawing data here. The base version is empty.
    virtual void OnUpdateSystemColors();

    // Default arguments are taken from the type the caller sees, not from the object. An override
    // that states another default would behave differently when called through this class.
    virtual void OnFillBarBackground(CDC* pDC, CQXVPBarSubject* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    // The rectangle is passed by reference, so a look can hand a changed one back to the caller.
    // Operations that take a CRect by value, such as the next one, cannot.
    virtual void OnDrawBarBorder(CDC* pDC, CQXVPBarSubject* pBar, CRect& rect);
    virtual void OnDrawMenuBorder(CDC* pDC, CQXVPPopupMenuSubject* pMenu, CRect rect);
    virtual void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                  int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                  CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQXVPBarSubject* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQXVPBarSubject* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                                      CRect rectButtons);
    // DrawCaptionButton() has no parameters for bHorz and bMaximized, so a look that needs the
    // caller's values for them must override this operation.
    virtual void OnDrawCaptionButton(CDC* pDC, CQXVPCaptionButtonSubject* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQXVPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual void OnDrawStatusBarProgress(CDC* pDC, CQXVPStatusBar* pStatusBar, CRect rectProgress,
                                         int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                         COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                         BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CQXVPStatusBar* pStatBar, CRect rectSizeBox);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                       BOOL bIsHighlighted, CQXVPButtonSubject* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQXVPButtonSubject* pButton);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQXVPButtonSubject* pButton);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillButtonInterior(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect,
                                      QXVButtonState state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQXVPButtonSubject* pButton, CRect& rect, QXVButtonState state);
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect,
                                        QXVButtonState state);
    // The text colour comes in by reference: an override may replace it, or leave it alone to keep
    // what the caller had set.
    virtual void OnHighlightMenuItem(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect, COLORREF& clrText);
    virtual void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect& rectRarelyUsed);
    virtual COLORREF GetToolbarButtonTextColor(CQXVPButtonSubject* pButton, QXVButtonState state);
    virtual COLORREF GetCaptionBarTextColor(CQXVPCaptionBar* pBar);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CQXVPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    virtual void OnFillOutlookScrollButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                           COLORREF& clrText);
    virtual void OnDrawOutlookScrollButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual void OnFillTabArea(CDC* pDC, CQXVPTabsSubject* pTabWnd, CRect rect);
    // The tab is named by its index here. The record version gets the facts of that tab instead,
    // together with the frame colours in a QXVTabColors.
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                           const CQXVPTabsSubject* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQXVPTabsSubject* pTabWnd);
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                  const CQXVPTabsSubject* pTabWnd, COLORREF clrText);
    // EraseTabsButton() receives the tab facts but no button, so drawing that depends on the
    // button itself has to be done in an override of this operation.
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQXVPButton* pButton, CQXVPTabsSubject* pTabWnd);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQXVPButton* pButton, UINT uiState,
                                        CQXVPTabsSubject* pTabWnd);
    // All results come back through references, six colours and two brush pointers, so an override
    // should set every one. QXVTabColors passes on four of the colours; the face and light colours
    // are not part of it.
    virtual void GetTabFrameColors(const CQXVPTabsSubject* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, const CQXVPTabsSubject* pTabWnd);
    // The base look answers FALSE to this and to the next question.
    virtual BOOL IsHighlightTabsAllowed() const;
    virtual BOOL IsHighlightTabsForced() const;
    // The base look answers -1 to both border sizes, so a look with its own width overrides them.
    virtual int GetMDITabsBordersSize() const;
    virtual int GetDockingTabsBordersSize() const;
    virtual COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE);
    virtual void OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bHighlight);
    // A change of this size reaches the toolbars through AdjustToolbars(), which
    // SetDefaultManager() calls after a change of look. The base look adds nothing: its answer is
    // (0, 0).
    virtual CSize GetButtonExtraBorder() const;
    virtual CSize GetCaptionButtonExtraBorder() const;
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQXVPMiniFrameSubject* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQXVPMiniFrameSubject* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQXVPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void OnFillHeaderCtrlBackground(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect rect);
    virtual void OnDrawHeaderCtrlBorder(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CQXVPHeaderSubject* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    // The three flags default to FALSE here but have no defaults in DrawTasksGroupCaption(), so a
    // direct call of the record version must name them all.
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQXVPTasksGroupSubject* pGroup,
                                         BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE,
                                         BOOL bCanCollapse = FALSE);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE,
                                            BOOL bNoTitle = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQXVPTaskSubject* pTask, CImageList* pIcons,
                            BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE);
    virtual void OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                             BOOL bIsHighlighted);
    // An override of this operation is the way to change the slider, because DrawSlider() below is
    // not virtual.
    virtual void OnDrawSlider(CDC* pDC, CQXVPSlider* pSlider, CRect rect, BOOL bAutoHideMode);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnDrawSplitterBox(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect& rect);
    virtual void OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnFillCalendarBarWeekColumn(CDC* pDC, const CRect& rect, COLORREF& clrText,
                                             COLORREF& clrTextSelected);
    virtual COLORREF OnFillCalendarBarCaption(CDC* pDC, const CRect& rect);
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    virtual void OnDrawControlBorder(CWnd* pWndCtrl);
    // FALSE in the base look.
    virtual BOOL HasAltAutoHideButtonLayout() const;
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQXVPAutoHideButtonSubject* pButton);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                            CQXVPAutoHideButtonSubject* pButton);
    virtual COLORREF GetAutoHideButtonTextColor(CQXVPAutoHideButtonSubject* pButton);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages* pImages, int nState,
                                        UINT nButton);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQXVPCalculator* pCalculator);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit* pEdit, int nState, COLORREF& clrText);
    virtual void OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                  CQXVPSpinButtonCtrl* pSpinCtrl);
    virtual void OnDrawAppBarBorder(CDC* pDC, CQXVPAppBarWnd* pAppBarWnd, CRect rectBorder,
                                    CRect rectBorderSize);
    virtual void OnDrawAppBarCaption(CDC* pDC, CQXVPAppBarWnd* pAppBarWnd, CRect rectCaption,
                                     const CString& strCaption);
    // The base look draws nothing for this and the two themed operations after it and answers
    // FALSE, so an override that does the drawing should answer TRUE.
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CButton* pButton, UINT uiState);
    virtual BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                             BOOL bIsHighlighted, CWnd* pCtrl);
    virtual BOOL OnDrawThemedControlBorder(CDC* pDC, CRect rect, CWnd* pCtrl, BOOL bDisabled, BOOL bIsHot,
                                           BOOL bIsPressed);
    // Reads the button into a record and passes it to FillToolBoxButton(). A look that overrides
    // this one directly bypasses that step, and then an override of the record version is not
    // reached from here.
    virtual BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, CQXVPToolBoxButton* pButton, UINT uiState);
    virtual BOOL OnDrawToolBoxFrame(CDC* pDC, CRect& rect);
    // Both colours are results and have no meaning on entry.
    virtual void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual COLORREF GetSmartDockingHighlightColor();
    // The base look answers 2, the same as for GetCustomizeButtonMargin() and, through its field,
    // for GetMenuGlyphMargin().
    virtual int GetMenuButtonPadding() const;
    virtual BOOL IsLook2000Allowed() const;
    virtual int GetCustomizeButtonMargin() const;
    virtual BOOL IsOffsetPressedImage() const;
    // Answers with joinMenuToButton, which is FALSE until a look sets it.
    virtual BOOL IsPopupMenuJoinedToButton() const;
    virtual int GetMenuGlyphMargin() const;
    // The default size is a constant reference, so a look gives its own height through the return
    // value and cannot alter the caller's size.
    virtual int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, QXVButtonState state);

    // The drawing from what the drawn object tells (LookSubjects.h). The operations above read the
    // object and call these; each look overrides these, so its drawing is a function of plain
    // records and a look that keeps an ancestor's drawing calls the ancestor's version.
    struct QXVTabColors {
        // The colours have no initial values, so they must be set before the record goes to
        // DrawTab().
        COLORREF dark;
        COLORREF black;
        COLORREF highlight;
        COLORREF darkShadow;
    };
    // The bar arrives as facts and not as an object, so an override needs no live bar and can be
    // run with a record made by hand.
    virtual void FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient, CRect rectClip,
                                   BOOL bNCArea = FALSE);
    virtual void DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect);
    virtual void DrawMenuBorder(CDC* pDC, const QXVPopupMenuFacts& menu, CRect rect);
    virtual void DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar);
    virtual void DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz);
    // Not virtual: a derived function of this name would hide it, and calls made through the base
    // class would still come here. The slider is reduced to its alignment bits.
    void DrawSlider(CDC* pDC, DWORD alignment, CRect rect, BOOL bAutoHideMode);
    virtual COLORREF FillMiniFrameCaption(CDC* pDC, CRect rectCaption, const QXVMiniFrameFacts& frame,
                                          BOOL bActive);
    // Takes the button's facts and the three values that remain from the longer parameter list of
    // OnDrawCaptionButton().
    virtual void DrawCaptionButton(CDC* pDC, const QXVCaptionButtonFacts& button, BOOL bActive,
                                   BOOL bDisabled, int nImageID);
    virtual void DrawMiniFrameBorder(CDC* pDC, const QXVMiniFrameFacts& frame, CRect rectBorder,
                                     CRect rectBorderSize);
    virtual void FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect, QXVButtonState state);
    // As in OnDrawButtonBorder(), the rectangle is a reference, so a change made here can travel
    // back through both layers to the caller.
    virtual void DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect, QXVButtonState state);
    virtual void HighlightMenuItem(CDC* pDC, const QXVButtonFacts& button, CRect rect, COLORREF& clrText);
    // Const, so an override can work out the colour but cannot store anything in the look while
    // doing so.
    virtual COLORREF ToolbarButtonTextColor(const QXVButtonFacts& button, QXVButtonState state) const;
    virtual void FillTabArea(CDC* pDC, const QXVTabFacts& tabs, CRect rect);
    virtual BOOL EraseTabsFrame(CDC* pDC, CRect rect, const QXVTabFacts& tabs);
    virtual void EraseTabsButton(CDC* pDC, CRect rect, const QXVTabFacts& tabs);
    virtual void DrawTabsButtonBorder(CDC* pDC, CRect& rect, UINT uiState, const QXVTabFacts& tabs);
    virtual void FillTab(CDC* pDC, const QXVTabFacts& tab, CRect rectFill, CBrush* pbrFill, BOOL bIsActive);
    // Not virtual, like DrawSlider(). A look that wants other tab content overrides
    // OnDrawTabContent().
    void DrawTabContent(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive, COLORREF clrText);
    virtual void DrawTab(CDC* pDC, const QXVTabFacts& tab, CRect rectTab, BOOL bIsActive,
                         const QXVTabColors& colors);
    // The base version answers FALSE without drawing, and OnFillToolBoxButton() returns that
    // answer unchanged to its caller.
    virtual BOOL FillToolBoxButton(CDC* pDC, CRect rect, const QXVToolBoxButtonFacts& button, UINT uiState);
    virtual void DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bIsHighlighted,
                                       BOOL bIsSelected, BOOL bCanCollapse);
    // The icon list comes from the caller as a separate argument and is not part of the task's
    // facts.
    virtual void DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons, BOOL bIsHighlighted,
                          BOOL bIsSelected);
    // A toolbox group's caption band with its expand box when it can collapse; answers where the
    // caption text starts.
    int DrawToolBoxCaptionBand(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bCanCollapse, COLORREF band,
                               int textLeft);
    // What every look draws on a group's caption: its icon, its text and the collapse glyph, which a
    // hot caption shows on a raised frame, or on a framed box of the brush when one is given.
    void DrawTasksGroupCaptionContent(CDC* pDC, const QXVTasksGroupFacts& group, int textLeft, COLORREF text,
                                      BOOL bIsHighlighted, BOOL bCanCollapse, CBrush* pHotBoxBrush);

    // The older names some callers use for two of the operations above.
    BOOL IsOffsetPressedButton() const { return IsOffsetPressedImage(); }
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted) {
        // The pressed state is passed on as the dropped state, and there is no button object.
        // Every override of OnDrawComboDropButton() must therefore accept a null pButton.
        OnDrawComboDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, nullptr);
    }

    // Overwrites all nine tasks pane fields below, so a look that wants to change one value must
    // put the present values of the others into the record. It does not repaint anything.
    void SetTasksPaneMetrics(const QXVTasksPaneMetrics& metrics);

    // SetLook2000() sets this and repaints; a direct assignment changes the flag and leaves the
    // screen as it is.
    BOOL look2000 = FALSE;
    int menuShadowDepth = 6;
    // These switches are public and hold the base look's start values. A derived look can set them
    // in its constructor, which runs after these initialisers.
    BOOL flatButtonLook = FALSE;
    BOOL shadowHotImages = FALSE;
    BOOL embossDisabledImages = TRUE;
    BOOL fadeInactiveImages = FALSE;
    BOOL ditherCheckedButtons = TRUE;
    // Taken from the constructor argument, where it decides whether the look may install itself. A
    // temporary look can still be current when VisualManagerInstance() made it.
    BOOL isTemporary = FALSE;
    // From here to tasksSpacing are the pixel distances of the base look. They hold until
    // SetTasksPaneMetrics() replaces them as a group.
    int tasksPaneVertMargin = 12;
    int tasksPaneHorzMargin = 12;
    int tasksGroupSpacing = 15;
    int tasksGroupCaptionHeight = 25;
    int tasksGroupCaptionHorzOffset = 13;
    int tasksGroupCaptionVertOffset = 7;
    int tasksHorzOffset = 12;
    int tasksIconHorzOffset = 5;
    int tasksSpacing = 4;
    BOOL joinMenuToButton = FALSE;
    // Returned by GetMenuGlyphMargin(), so a look changes the margin by assigning here or by
    // overriding that function.
    int menuGlyphMargin = 2;
    // Set to TRUE by VisualManagerInstance() for a look it made itself. A look built directly by
    // other code keeps FALSE, even if it became current in its constructor.
    BOOL autoCreated = FALSE;
};

// The current look, made from the default look's class on first use; never null.
CQXVPVisualManager* VisualManagerInstance();
