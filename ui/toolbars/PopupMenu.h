#pragma once
// CQXVPPopupMenu: the window of every drop-down and context menu of the framework. A borderless
// top-level popup that never takes activation, holding one CQXVPPopupMenuBar whose buttons are the
// items. It places itself inside the work area beside or below the button that opened it (flipped
// when there is no room), casts a drop shadow, scrolls when it is taller than the work area, routes
// the menu keys to its bar and closes by the menu rules: Escape closes it alone, a chosen command
// closes the whole chain of popups up to the bar that opened the first one.
//
// At most one popup is the active popup, the one the frame hands the keys to. Every pointer to a
// popup (the active popup, the button that opened it, the frame's record) is cleared before the
// popup's object goes, whatever closed it: a chosen command, Escape, the application going inactive,
// a WM_QUIT that ends the menu loop, or the owner window's destruction.
//
// Popups are made with new and delete themselves after their window is destroyed.
//
// A popup may open with an animation (unfold, slide or fade) that shows it step by step on timer 1;
// its items' bar stays hidden until the animation ends. A popup may carry a logo strip along one side,
// painted by its frame.
//
// Sources: PopupMenu.cpp (creation, placement, items, keys, closing), PopupMenuPaint.cpp
// (painting, shadow and scrolling), PopupMenuShowAll.cpp (shortened menus), PopupMenuAnimation.cpp
// (the opening animation). User-interface thread only.

#include "platform/afx/MiniFrameWnd.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/gdi/Bitmap.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/PopupMenuMath.h"

class CQXVPToolbarMenuButton;

// What the frame of a popup does when one opens and closes. A frame that holds popups derives from
// this beside its platform frame class; popups find it with a dynamic cast of their top-level frame
// and go without it where there is none.
class CQXVPPopupMenuSite {
public:
    virtual ~CQXVPPopupMenuSite() = default;
    // The popup is about to show and take the keys; FALSE refuses it and the popup closes at once.
    virtual BOOL ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) = 0;
    // The popup's window is being destroyed: the frame forgets it.
    virtual void OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) = 0;
    // Paints the logo strip of a popup that has one (SetLogo); the frame decides what it shows.
    virtual void OnDrawMenuLogo(CDC* /*pDC*/, CQXVPPopupMenu* /*pMenuPopup*/, const CRect& /*rectLogo*/) {}
};

class CQXVPPopupMenu : public CMiniFrameWnd, public CQXVPPopupMenuSubject {
    DECLARE_SERIAL(CQXVPPopupMenu)
public:
    QXVPopupMenuFacts GetPopupMenuFacts() const override;

    // What the looks draw differently: a list of a toolbar's buttons with check marks (a check column
    // beside the image column), a toolbar options menu, or a plain menu.
    enum MenuKind { kButtonList = 0, kToolbarOptions = 1, kPlainMenu = 2 };
    // Where the popup lies relative to the button that opened it.
    enum DropDirection { kDropNone = 0, kDropBelow = 1, kDropAbove = 2, kDropRight = 3, kDropLeft = 4 };
    // Answers of HitTest.
    enum HitArea {
        kHitItems = 0,
        kHitShadowRight = 1,
        kHitShadowBottom = 2,
        kHitLogo = 3,
        kHitOutside = 4,
        kHitTearOff = 5
    };

    CQXVPPopupMenu();
    ~CQXVPPopupMenu() override;

    // Creates and shows the popup at the screen point; (-1, -1) is 5 pixels right and below the top-left
    // corner of the parent's client area. With bOwnMessage the parent receives the commands, else
    // the parent popup's message window does. FALSE when the window or its items cannot be made;
    // the caller then forgets the popup (its object is gone).
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                        BOOL bOwnMessage = FALSE);
    // Sizes and places the popup inside the work area.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual CQXVPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    // Fills the bar from the menu, updates the items' state and makes the popup active. FALSE makes
    // creation fail.
    virtual BOOL InitMenuBar();
    // The opening animation has finished and no auto-scroll runs.
    virtual BOOL IsAnimationFinished() const { return m_bAnimationIsDone && m_iScrollMode == 0; }
    // Turns the menu into a floating toolbar at the screen point and lets the mouse drag it until the
    // button is released (a second tear-off of the same menu moves the toolbar made the first time).
    // FALSE when the menu cannot be torn off, there is no framework frame, the bar cannot be made or
    // the frame refuses it, and when the drag is cancelled. The popup closes when it succeeds.
    virtual BOOL TearOff(CPoint point);
    // A new toolbar, child of the frame with the id and the name, with one button per item of the
    // menu; null when there is no menu or the bar cannot be made.
    virtual CQXVPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);

    // Closes this popup alone: its parent popup becomes the active one again.
    void CloseMenu(BOOL bSetFocus = FALSE);
    // The frame's acceptance of the popup; the popup becomes active. FALSE closes the popup.
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CQXVPPopupMenu* pPopupMenu);
    // The popup that takes the keys, null when none.
    static CQXVPPopupMenu* GetActiveMenu() { return s_pActivePopupMenu; }
    static void SetActiveMenu(CQXVPPopupMenu* pMenu) { s_pActivePopupMenu = pMenu; }

    // The frame the popup belongs to and reports to: the program's main frame, else its owner's
    // top-level frame; null when none.
    CFrameWnd* GetTopLevelFrame() const;
    CQXVPPopupMenu* GetParentPopupMenu() const;
    CQXVPToolBar* GetParentToolBar() const;
    CQXVPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    CQXVPToolbarMenuButton* GetSelItem();
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    void SetMessageWnd(CWnd* pMsgWnd) { m_pMessageWnd = pMsgWnd; }
    BOOL IsClosing() const { return m_bIsClosing; }
    // A popup of a modal tracking of the context-menu manager hands its chosen command back as the
    // tracking's result instead of posting it; its submenus inherit the mode.
    void SetTrackMode(BOOL bTrackMode) { m_bTrackMode = bTrackMode; }
    BOOL IsTrackMode() const { return m_bTrackMode; }
    // The menus' recently-used mode is off while this popup is open.
    void SuspendRecentlyUsedMenus();
    // Shows every item of a shortened popup in place: rebuilt at the place it first took, without
    // its show-all item. Only for a popup a menu button opened.
    void ShowAllCommands();
    // Posted by the show-all item, which the rebuild deletes: the popup rebuilds once the click is over.
    static constexpr UINT kMsgShowAllCommands = WM_USER + 0x1A1;

    // Items, through the bar.
    BOOL InsertItem(const CQXVPToolbarMenuButton& button, int iInsertAt = -1);
    BOOL InsertSeparator(int iInsertAt = -1);
    int GetMenuItemCount() const;
    CQXVPToolbarMenuButton* GetMenuItem(int iIndex) const;
    BOOL RemoveItem(int iIndex);
    void RemoveAllItems();
    // Posts WM_COMMAND (id, 0) to the message window; FALSE without one.
    BOOL PostCommand(UINT uiCommandID);

    // Captures the shadow again after something beneath it changed (the rectangle, on the screen;
    // null for anything).
    void UpdateShadow(LPRECT lprectScreen = nullptr);
    static void UpdateAllShadows(LPRECT lprectScreen = nullptr);
    // Where the screen point lies on the popup.
    HitArea HitTest(CPoint ptScreen) const;
    // Reserves a strip of nWidth pixels along a side (popupmenu::LogoSide) for the frame's logo; set
    // before the popup is laid out, as the frame accepts it.
    void SetLogo(int nWidth, int nSide);

    // The button that opened the popup, null for a context menu.
    CQXVPToolbarMenuButton* m_pParentBtn = nullptr;
    int m_DropDirection = kDropNone;
    // The parent popup closes with this one (a command chosen in a submenu closes the chain).
    BOOL m_bAutoDestroyParent = TRUE;
    // The menu handle is destroyed with the popup.
    BOOL m_bAutoDestroy = TRUE;
    // Set while the popup is laid out and painted, cleared while it is hidden.
    BOOL m_bShown = FALSE;
    // The popup casts no shadow under the button that opened it.
    BOOL m_bNoShadowUnderButton = FALSE;
    // The popup switched the recently-used menus off and shows all its items.
    BOOL m_bShowAllItems = FALSE;
    int m_iMenuKind = kPlainMenu;
    BOOL m_bRightAlign = FALSE;

    // The menus cast shadows (the menu-shadows option).
    static BOOL s_bMenuShadows;
    // FALSE takes the shadow away from a popup whose shadow would reach outside its top-level window.
    static BOOL s_bForceShadow;
    // How popups open (popupmenu::Animation). Switched off for good over a remote desktop, and the
    // fade on a display of 8 bits per pixel or fewer, by the next popup made.
    static int s_nAnimationType;
    // Milliseconds between two steps of the animation.
    static UINT s_uiAnimationSpeed;
    // Menus opened from the keys show at once: the animation is off while one of these lives.
    class NoAnimationScope {
    public:
        NoAnimationScope() : m_nSaved(s_nAnimationType) { s_nAnimationType = popupmenu::kAnimationNone; }
        ~NoAnimationScope() { s_nAnimationType = m_nSaved; }
        NoAnimationScope(const NoAnimationScope&) = delete;
        NoAnimationScope& operator=(const NoAnimationScope&) = delete;

    private:
        int m_nSaved;
    };

protected:
    // Timer 1 steps the opening animation, timer 2 scrolls while the pointer rests on a scroll strip.
    enum Timer : UINT_PTR { kTimerAnimation = 1, kTimerAutoScroll = 2 };

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Right on a submenu item opens it with its first item hot; FALSE when the hot item has none.
    BOOL OpenHotSubmenu();
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The tear-off strip (PopupMenuTearOff.cpp).
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // While the strip is pressed: a move off it tears the menu off; TRUE when it did (the popup may
    // be gone).
    BOOL TrackTearOff(CPoint point);
    void SetTearOffHighlight(BOOL bActive);
    // The strip's tip, made once and kept over the strip.
    void UpdateTearOffTip();

    // Painting (PopupMenuPaint.cpp).
    void DrawMenu(CDC* pDC);
    void UpdateScrollButtons();
    // The client area without the shadow, in client coordinates.
    CRect MenuRect() const;
    BOOL CanScrollUp() const;
    BOOL CanScrollDown() const;
    // Keeps what the screen shows where the shadow will fall, before the popup shows.
    void CaptureBeneath();
    // A shadow that would fall outside the popup's top-level window goes unless shadows are forced;
    // else that window is painted now, so the shadow captures it finished.
    void KeepShadowInsideFrame();
    // The items can be torn off into a toolbar: the popup shows the tear-off strip.
    BOOL CanTearOff() const;
    void DeleteShadowBitmaps();
    // The opening animation (PopupMenuAnimation.cpp).
    void StartAnimation();
    void StepAnimation();
    void DrawAnimation(CDC* pDC);
    // The screen beneath and the finished menu at the popup's full size, drawn once per animation.
    BOOL MakeAnimationImages(CDC* pDC);
    void FreeAnimationImages();
    // The popup's parts inside its border, in client coordinates.
    popupmenu::MenuParts MenuParts() const;

    // Scrolls the hot item into view after a key moved it.
    void ScrollHotItemIntoView();
    void StartAutoScroll(int iDirection);
    void StepAutoScroll();

    // Shortened menus (PopupMenuShowAll.cpp): whether the items come in whole, the show-all item
    // at the foot of a shortened popup, and the end of what the popup changed of the shortening.
    BOOL ImportsAllCommands() const;
    void AppendShowAllItem();
    void EndShortening();
    LRESULT OnShowAllCommands(WPARAM, LPARAM);

    // Clears every pointer to this popup that lives on after it: the active popup, its button.
    void ForgetPopup();
    // Whether the popup was dropped from a toolbar button (no parent popup).
    BOOL IsDroppedFromBar() const;

    CWnd* m_pMessageWnd = nullptr;
    // The window the popup was created for; the bar's owner.
    CWnd* m_pWndParent = nullptr;
    // Set while Create runs: told when the object goes with a window that failed to come up.
    BOOL* m_pbDeleted = nullptr;
    CQXVPPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu = nullptr;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    int m_nMenuBarHeight = 0;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bIsClosing = FALSE;
    BOOL m_bScrollable = FALSE;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode = 0;
    int m_iScrollBtnHeight = 0;
    int m_iShadowSize = 0;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    // The screen beneath the popup's window as it was before the popup showed.
    CBitmap m_bmpBeneath;
    BOOL m_bFirstMove = TRUE;
    // The tear-off strip is pressed (the mouse captured), and lit while pressed or its tip shows.
    BOOL m_bTearOffTracking = FALSE;
    BOOL m_bIsTearOffCaptionActive = FALSE;
    CToolTipCtrl m_wndToolTip;
    int m_iLogoWidth = 0;
    int m_nLogoLocation = popupmenu::kLogoLeft;
    // The opening animation: how far it has come, and which way it grows (from the edge next to the
    // button when the popup was flipped left or upwards).
    popupmenu::AnimationState m_animation;
    BOOL m_bAnimationIsDone = TRUE;
    BOOL m_bAnimateRight = TRUE;
    BOOL m_bAnimateDown = TRUE;
    // The screen beneath, the finished menu and the frame being shown, at the popup's full size; the
    // pixel rows of the 32-bit ones (top row first), null for the menu kept in the display's format.
    CBitmap m_bmpAnimBeneath;
    CBitmap m_bmpAnimMenu;
    CBitmap m_bmpAnimFrame;
    DWORD* m_pAnimBeneathBits = nullptr;
    DWORD* m_pAnimMenuBits = nullptr;
    DWORD* m_pAnimFrameBits = nullptr;

    static CQXVPPopupMenu* s_pActivePopupMenu;
    // When the animation last stepped, shared by the popups of a chain.
    static DWORD s_dwLastAnimationTime;

    DECLARE_MESSAGE_MAP()
};
