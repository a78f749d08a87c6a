// The popup menu's window: its creation and placement on the screen, its items, its keys, and its
// closing, which clears every pointer to the popup before the object goes.

#include "ui/toolbars/PopupMenu.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuApi.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/PopupMenuMath.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/UserToolList.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CQXVPPopupMenu, CMiniFrameWnd, QXVSerialSchemaOf("CQXVPPopupMenu"))

BEGIN_MESSAGE_MAP(CQXVPPopupMenu, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(CQXVPPopupMenu::kMsgShowAllCommands, &CQXVPPopupMenu::OnShowAllCommands)
END_MESSAGE_MAP()

CQXVPPopupMenu* CQXVPPopupMenu::s_pActivePopupMenu = nullptr;
BOOL CQXVPPopupMenu::s_bMenuShadows = TRUE;
BOOL CQXVPPopupMenu::s_bForceShadow = TRUE;
// This setting is shared by all popups, and the constructor may switch it off for those that
// follow as well.
int CQXVPPopupMenu::s_nAnimationType = popupmenu::kAnimationNone;
UINT CQXVPPopupMenu::s_uiAnimationSpeed = 30;
DWORD CQXVPPopupMenu::s_dwLastAnimationTime = 0;

namespace {

// The bar's window: child, visible, gripper, aligned at the top, bottom border, tooltips, fly-by
// prompts and hidden while in place.
constexpr DWORD kMenuBarStyle = 0x50402838;
constexpr UINT kMenuBarId = 1;
// Border of the popup around its bar.
constexpr int kMenuMargin = 2;

// A frame object whose window is not created yet, or is already gone, counts as no frame.
BOOL IsRealFrameOf(const CWnd* pWnd) {
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

} // namespace

CQXVPPopupMenu::CQXVPPopupMenu() {
    const QXVGlobalData& data = GlobalDataInstance();
    // Over a remote desktop every animation frame crosses the network: menus show at once instead.
    if (data.isRemoteSession)
        s_nAnimationType = popupmenu::kAnimationNone;
    // A palette display cannot blend the menu into the screen beneath.
    if (s_nAnimationType == popupmenu::kAnimationFade && data.bitsPerPixel <= 8)
        s_nAnimationType = popupmenu::kAnimationNone;
    // Create works this out again, because customizing also turns animation off.
    m_bAnimationIsDone = s_nAnimationType == popupmenu::kAnimationNone;
}

CQXVPPopupMenu::~CQXVPPopupMenu() {
    // The handle is destroyed only if the popup was told to own it, and IsMenu passes over one
    // that somebody else has already destroyed.
    if (m_bAutoDestroy && m_hMenu != nullptr && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
}

// ---- Creation ----

BOOL CQXVPPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage) {
    PlayMenuSound(QXV_MENUSOUND_POPUP);
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // CreateEx below runs OnCreate before it returns, and OnCreate fills the bar. The menu handle,
    // the location, the message window, the parent and the animation flag must all be set by then.
    m_hMenu = hMenu;
    // The pair -1, -1 asks for a default place, 5 pixels inside the parent's client area: a client
    // origin at 200, 100 on the screen gives 205, 105. Without a parent window the popup goes to
    // 0, 0.
    if (x == -1 && y == -1) {
        CPoint point(0, 0);
        if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
            pWndParent->ClientToScreen(&point);
            point += CPoint(5, 5);
        }
        x = point.x;
        y = point.y;
    }
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    // The parent popup is found through m_pParentBtn, so a submenu must be linked to its button
    // before Create. It then takes over the parent's track mode and, unless it has a message
    // window of its own, the parent's message window.
    CQXVPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != nullptr)
        m_bTrackMode = pParentPopup->m_bTrackMode;
    if (bOwnMessage)
        m_pMessageWnd = pWndParent;
    else if (pParentPopup != nullptr)
        m_pMessageWnd = pParentPopup->GetMessageWnd();

    // The owner is the parent's owner, failing that the parent's own parent, and failing that the
    // parent itself.
    CWnd* pOwner = nullptr;
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
        pOwner = pWndParent->GetOwner();
        if (pOwner == nullptr)
            pOwner = pWndParent->GetParent();
        if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
            pOwner = pWndParent;
    }
    m_pWndParent = pWndParent;
    m_bAnimationIsDone = s_nAnimationType == popupmenu::kAnimationNone || CQXVPToolBar::IsCustomizeMode();
    // A shadow needs more than 8 bits per pixel and is left out during customizing. A size of 0
    // makes the window exactly as large as the menu.
    m_iShadowSize =
        s_bMenuShadows && !CQXVPToolBar::IsCustomizeMode() && GlobalDataInstance().bitsPerPixel > 8
            ? VisualManagerInstance()->menuShadowDepth
            : 0;
    // Only the right-to-left layout bit is taken over from the parent's extended style.
    const DWORD dwExStyle = pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr
                                ? pWndParent->GetExStyle() & WS_EX_LAYOUTRTL
                                : 0;
    // The flag lives on this stack and PostNcDestroy sets it, which tells a failed creation that
    // already deleted the object from one that did not. After a FALSE return the object is gone in
    // both cases, so the caller must not touch it.
    BOOL bDeleted = FALSE;
    m_pbDeleted = &bDeleted;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, lpszClass, L"", WS_POPUP, CRect(x, y, x, y), pOwner, 0)) {
        // A window that came up and failed took its object with it; without one it goes here.
        if (!bDeleted)
            delete this;
        return FALSE;
    }
    // The flag's address must be dropped now, or PostNcDestroy would later write to a stack frame
    // that has ended.
    m_pbDeleted = nullptr;
    // Here x is the menu's right edge, and the width is known only once the window is laid out.
    // With x = 500 and a width of 120 the left edge becomes 381, so the menu covers 381 to 500,
    // and a second layout moves it there.
    if (m_bRightAlign) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        m_ptLocation.x = m_ptLocationInitial.x = x + 1 - rectWindow.Width();
        RecalcLayout(TRUE);
    }
    m_wndMenuBar.SetLocked(bLocked);
    KeepShadowInsideFrame();
    if (!m_bAnimationIsDone)
        StartAnimation();
    // The window is still hidden at this point. The call after this shows it topmost without
    // activating it, so the active window stays as it was.
    CaptureBeneath();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

namespace {

// An index outside the bar answers FALSE, so callers may ask about the neighbour before the first
// item or after the last.
BOOL IsMenuSeparatorAt(CQXVPPopupMenuBar& bar, int i) {
    return i >= 0 && i < bar.GetCount() && (bar.GetButton(i)->m_nStyle & TBBS_SEPARATOR) != 0;
}

// The first item of the tools placeholder's command becomes one item per user tool, set apart by
// separators from what comes before and after; a separator right after another goes. While the
// bars are customized the menu keeps the placeholder, which is what the user arranges.
void ExpandUserToolsPlaceholder(CQXVPPopupMenuBar& bar) {
    UINT uiPlaceholderCmd = 0;
    std::vector<CQXVPUserToolList::Tool> tools;
    if (CQXVPToolBar::IsCustomizeMode() || !CQXVPUserToolList::Get(uiPlaceholderCmd, tools))
        return;
    BOOL bExpanded = FALSE;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (IsMenuSeparatorAt(bar, i) && IsMenuSeparatorAt(bar, i - 1)) {
            // Stepping back keeps the loop on the item that has just moved into this place;
            // otherwise it would be skipped.
            bar.RemoveButton(i--);
            continue;
        }
        // Only the first placeholder is expanded. Later items with the same command stay as they
        // are.
        if (bExpanded || IsMenuSeparatorAt(bar, i) || bar.GetButton(i)->m_nID != uiPlaceholderCmd)
            continue;
        bExpanded = TRUE;
        bar.RemoveButton(i);
        if (tools.empty()) {
            // With no tools the placeholder just disappears. The loop looks at this index again,
            // so separators that stood on either side of it now meet and the second one is
            // removed.
            --i;
            continue;
        }
        // For items A, placeholder, B and two tools, a separator goes to 1, the tools to 2 and 3,
        // and another separator to 4. The loop then continues with B at 5.
        int iAt = i;
        if (iAt > 0 && !IsMenuSeparatorAt(bar, iAt - 1))
            bar.InsertSeparator(iAt++);
        for (const CQXVPUserToolList::Tool& tool : tools) {
            // A negative index means the command has no user image. The button then gets index 0
            // together with a flag saying that it is not a user image.
            const int iUserImage = GetCommandManager()->GetCmdImage(tool.uiCmd, TRUE);
            bar.InsertButton(std::make_unique<CQXVPToolbarMenuButton>(
                                 tool.uiCmd, nullptr, std::max(iUserImage, 0), tool.strName, iUserImage >= 0),
                             iAt++);
        }
        // Nothing is added after the last tool when it ends the menu, so the menu gets no trailing
        // separator.
        if (iAt < bar.GetCount() && !IsMenuSeparatorAt(bar, iAt))
            bar.InsertSeparator(iAt++);
        i = iAt - 1;
    }
}

} // namespace

// Returning -1 makes CreateEx fail, which sends Create down its clean-up path.
int CQXVPPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // An animated popup shows its items' bar only when the animation ends.
    const DWORD dwBarStyle = m_bAnimationIsDone ? kMenuBarStyle : kMenuBarStyle & ~WS_VISIBLE;
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, dwBarStyle, CRect(0, 0, 0, 0), kMenuBarId))
        return -1;
    m_wndMenuBar.SetOwner(m_pWndParent);
    return InitMenuBar() ? 0 : -1;
}

// Fills the bar, expands the user tools, updates the items' state and then offers the popup to the
// frame. The order matters: the tools must be in the bar before the update, and the layout must
// measure the finished list.
BOOL CQXVPPopupMenu::InitMenuBar() {
    if (m_hMenu != nullptr) {
        // The saved bar is tried only for a popup without a parent button; otherwise, or when
        // nothing was loaded, the items come from the menu handle. A popup without a handle keeps
        // the items inserted before Create.
        const BOOL bLoaded =
            m_pParentBtn == nullptr && MenuHashInstance().LoadMenuBar(m_hMenu, &m_wndMenuBar);
        if (!bLoaded && !m_wndMenuBar.ImportFromMenu(m_hMenu, ImportsAllCommands()))
            return FALSE;
    }
    ExpandUserToolsPlaceholder(m_wndMenuBar);
    CWnd* pTarget = m_wndMenuBar.GetCommandTarget();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    // The second argument lets the frame's setting decide whether commands without a handler are
    // disabled. If no frame is found, the items keep their state.
    if (pFrame != nullptr)
        m_wndMenuBar.OnUpdateCmdUI(pFrame, pFrame->m_bAutoMenuEnable);
    // A refused popup may already be closed and its object gone, so nothing of it is touched after
    // a FALSE.
    if (ActivatePopupMenu(GetTopLevelFrame(), this))
        RecalcLayout(TRUE);
    return TRUE;
}

BOOL CQXVPPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CQXVPPopupMenu* pPopupMenu) {
    if (pPopupMenu == nullptr)
        return FALSE;
    // A frame that is not a popup site, or no frame at all, has no say, and the popup is accepted.
    if (auto* pSite = dynamic_cast<CQXVPPopupMenuSite*>(pTopFrame);
        pSite != nullptr && !pSite->ShowPopupMenu(pPopupMenu)) {
        // The site may have started closing the popup itself, and it must not be closed a second
        // time.
        if (!pPopupMenu->m_bIsClosing)
            pPopupMenu->CloseMenu(FALSE);
        return FALSE;
    }
    // The item is added only after acceptance and before the caller's layout, so the popup's
    // height includes it.
    pPopupMenu->AppendShowAllItem();
    // The frame accepted the popup: it takes the keys from now on.
    s_pActivePopupMenu = pPopupMenu;
    return TRUE;
}

CFrameWnd* CQXVPPopupMenu::GetTopLevelFrame() const {
    // The application's main window wins if it is a live frame. Otherwise the search goes through
    // the owner, first as a frame itself and then by its top-level frame, and may end in null.
    if (auto* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()); IsRealFrameOf(pMain))
        return pMain;
    CWnd* pOwner = GetOwner();
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pOwner); IsRealFrameOf(pFrame))
        return pFrame->GetTopLevelFrame() != nullptr ? pFrame->GetTopLevelFrame() : pFrame;
    return pOwner != nullptr ? pOwner->GetTopLevelFrame() : nullptr;
}

// ---- Placement ----

BOOL CQXVPPopupMenu::IsDroppedFromBar() const {
    // A submenu does not count, although its button sits in a bar too: it is placed beside its
    // parent popup instead of along a button.
    return m_pParentBtn != nullptr && GetParentPopupMenu() == nullptr &&
           DYNAMIC_DOWNCAST(CQXVPToolBar, m_pParentBtn->GetParentWnd()) != nullptr;
}

// Collects what the placement depends on, lets PlacePopup decide, and then stores and applies the
// answer. It does nothing until both the popup and its bar have windows, so it can be called
// early.
void CQXVPPopupMenu::RecalcLayout(BOOL) {
    if (GetSafeHwnd() == nullptr || GetMenuBar()->GetSafeHwnd() == nullptr)
        return;
    popupmenu::PlacementInput in;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // The work area is that of the monitor nearest to the requested point, so the popup stays on
    // that screen and off the taskbar. If the monitor cannot be read, the primary screen's work
    // area is used.
    if (::GetMonitorInfoW(::MonitorFromPoint(m_ptLocation, MONITOR_DEFAULTTONEAREST), &info))
        in.work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &in.work, 0);
    in.location = m_ptLocation;
    in.size = popupmenu::MenuSizeAround(GetMenuBar()->CalcSize(TRUE), kMenuMargin, m_iLogoWidth,
                                        m_nLogoLocation, CanTearOff());
    in.rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    in.rightAligned = m_bRightAlign;
    in.dropDirection = m_DropDirection;
    in.animation = s_nAnimationType;
    if (CQXVPPopupMenu* pParentPopup = GetParentPopupMenu()) {
        in.hasParentPopup = TRUE;
        pParentPopup->GetWindowRect(in.parentRect);
        // One row plus the margin above and below it: a row of 22 gives 22 + 2 * 2 = 26.
        in.itemHeight = GetMenuBar()->GetRowHeight() + 2 * kMenuMargin;
    } else if (IsDroppedFromBar()) {
        auto* pBar = static_cast<CQXVPToolBar*>(m_pParentBtn->GetParentWnd());
        in.droppedFromBar = TRUE;
        in.onMenuBar = pBar->IsMenuMode();
        in.onHorizontalBar = pBar->IsHorizontal();
        in.buttonRect = m_pParentBtn->Rect();
        // The button's rectangle is in the bar's coordinates, but the placement works in those of
        // the screen.
        pBar->ClientToScreen(in.buttonRect);
    }
    const popupmenu::Placement placed = popupmenu::PlacePopup(in);
    // The chosen direction is fed into the next layout as its input, so a later call starts from
    // this choice.
    m_DropDirection = placed.dropDirection;
    m_bScrollable = placed.scrolling;
    m_bAnimateRight = placed.animateRightwards;
    m_bAnimateDown = placed.animateDownwards;
    // The final size leaves the shadow out and the window adds it: a menu of 200 by 300 with a
    // shadow of 4 gets a window of 204 by 304.
    m_FinalSize = CSize(in.size.cx, placed.height);
    const CPoint topLeft = placed.topLeft;
    SetWindowPos(nullptr, topLeft.x, topLeft.y, m_FinalSize.cx + m_iShadowSize,
                 m_FinalSize.cy + m_iShadowSize, SWP_NOZORDER | SWP_NOACTIVATE);
    // OnSize does this as well, but Windows sends no size message when the size stays the same,
    // while the scrolling flag may have changed.
    UpdateScrollButtons();
    UpdateTearOffTip();
}

void CQXVPPopupMenu::OnSize(UINT nType, int cx, int cy) {
    CMiniFrameWnd::OnSize(nType, cx, cy);
    UpdateScrollButtons();
}

// ---- The chain ----

CQXVPPopupMenu* CQXVPPopupMenu::GetParentPopupMenu() const {
    if (m_pParentBtn == nullptr)
        return nullptr;
    // Climbs from the button to the popup bar that holds it and on to that bar's parent window.
    // The result is null for an outermost popup, whose button sits in another kind of bar or is
    // missing.
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pParentBtn->GetParentWnd());
    return pBar != nullptr ? DYNAMIC_DOWNCAST(CQXVPPopupMenu, pBar->GetParent()) : nullptr;
}

CQXVPToolBar* CQXVPPopupMenu::GetParentToolBar() const {
    return m_pParentBtn != nullptr ? DYNAMIC_DOWNCAST(CQXVPToolBar, m_pParentBtn->GetParentWnd()) : nullptr;
}

CQXVPToolbarMenuButton* CQXVPPopupMenu::GetSelItem() {
    // Null when the highlighted button is not a menu button, so callers must test it.
    return DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton,
                            m_wndMenuBar.GetButton(m_wndMenuBar.GetHighlightedButton()));
}

// ---- Items ----

BOOL CQXVPPopupMenu::InsertItem(const CQXVPToolbarMenuButton& button, int iInsertAt) {
    return m_wndMenuBar.InsertButtonCopy(button, iInsertAt) >= 0;
}

BOOL CQXVPPopupMenu::InsertSeparator(int iInsertAt) {
    return m_wndMenuBar.InsertSeparator(iInsertAt) >= 0;
}

int CQXVPPopupMenu::GetMenuItemCount() const {
    return m_wndMenuBar.GetCount();
}

CQXVPToolbarMenuButton* CQXVPPopupMenu::GetMenuItem(int iIndex) const {
    // The cast gives null for an item of another class, so a valid index alone does not promise a
    // result.
    return DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, m_wndMenuBar.GetButton(iIndex));
}

BOOL CQXVPPopupMenu::RemoveItem(int iIndex) {
    return m_wndMenuBar.RemoveButton(iIndex);
}

void CQXVPPopupMenu::RemoveAllItems() {
    m_wndMenuBar.RemoveAllButtons();
}

BOOL CQXVPPopupMenu::PostCommand(UINT uiCommandID) {
    if (m_pMessageWnd == nullptr || m_pMessageWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The command is posted, so its handler runs from the message loop after the current call has
    // unwound. TRUE means queued, not handled.
    return m_pMessageWnd->PostMessage(WM_COMMAND, uiCommandID);
}

BOOL CQXVPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The popup's own routing comes first, and the message window is asked only about commands
    // left unhandled.
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr &&
           m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CQXVPPopupMenu::HitArea CQXVPPopupMenu::HitTest(CPoint ptScreen) const {
    CPoint point = ptScreen;
    ScreenToClient(&point);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point))
        return kHitOutside;
    // The shadow strips belong to the window but not to the menu, so they are ruled out before the
    // parts. The right strip is tested first and takes the corner: with a menu of 200 by 300, the
    // point 202, 302 is on the right shadow.
    const CRect rectMenu = MenuRect();
    if (point.x >= rectMenu.right)
        return kHitShadowRight;
    if (point.y >= rectMenu.bottom)
        return kHitShadowBottom;
    const popupmenu::MenuParts parts = MenuParts();
    if (parts.logo.PtInRect(point))
        return kHitLogo;
    if (parts.tearOff.PtInRect(point))
        return kHitTearOff;
    return kHitItems;
}

void CQXVPPopupMenu::SetLogo(int nWidth, int nSide) {
    // A negative width counts as no logo. Nothing is laid out here; the next RecalcLayout uses the
    // new width.
    m_iLogoWidth = std::max(0, nWidth);
    m_nLogoLocation = nSide;
}

// ---- Keys ----

void CQXVPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // In a right-to-left menu submenus open to the left, so the two arrows trade places before
    // anything looks at the key.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT))
        nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (nChar) {
    case VK_ESCAPE:
        // Closing can delete the popup, so the method returns at once without touching a member.
        CloseMenu(TRUE);
        return;
    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && !m_wndMenuBar.AreAllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        break;
    case VK_LEFT:
        // In a submenu Left goes back one level. In an outermost popup it asks the bar for its
        // previous menu, and without a bar it does nothing.
        if (GetParentPopupMenu() != nullptr)
            CloseMenu(FALSE);
        else if (CQXVPToolBar* pBar = GetParentToolBar())
            pBar->PrevMenu();
        return;
    case VK_RIGHT: {
        // The scope object lives as long as this if statement, so it covers the opening of the
        // submenu.
        if (NoAnimationScope noAnimation; OpenHotSubmenu())
            return;
        // Nothing opens here: the bar that dropped the outermost menu moves on to its next one.
        const CQXVPPopupMenu* pOuter = this;
        // Only the outermost popup has a button on the bar that can move on, so the climb goes
        // through any number of submenus.
        while (pOuter->GetParentPopupMenu() != nullptr)
            pOuter = pOuter->GetParentPopupMenu();
        if (CQXVPToolBar* pBar = pOuter->GetParentToolBar())
            pBar->NextMenu();
        return;
    }
    default:
        break;
    }
    // The bar's key handling may close the popup and delete this object. The handle is therefore
    // kept in a local and tested before any member is read.
    const HWND hWnd = m_hWnd;
    if (!m_wndMenuBar.OnKey(nChar)) {
        CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (::IsWindow(hWnd) && m_bScrollable &&
        (nChar == VK_HOME || nChar == VK_END || nChar == VK_UP || nChar == VK_DOWN || nChar == VK_TAB))
        ScrollHotItemIntoView();
}

BOOL CQXVPPopupMenu::OpenHotSubmenu() {
    CQXVPToolbarMenuButton* pHot = GetSelItem();
    // An id of -1 marks an item that opens a submenu instead of sending a command. Disabled items
    // and ordinary commands answer FALSE, and the Right key then moves along the bar.
    if (pHot == nullptr || pHot->m_nID != static_cast<UINT>(-1) || (pHot->m_nStyle & TBBS_DISABLED) != 0)
        return FALSE;
    pHot->OnClick(&m_wndMenuBar, FALSE);
    // Home goes to the new popup through its own key handling. TRUE is returned even if no popup
    // came up, since the key has been used.
    if (CQXVPPopupMenu* pSubMenu = pHot->GetPopupMenu(); pSubMenu != nullptr && pSubMenu->GetSafeHwnd())
        pSubMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

int CQXVPPopupMenu::OnMouseActivate(CWnd*, UINT, UINT) {
    // A click is still delivered but does not activate the popup, so the frame keeps its active
    // look.
    return MA_NOACTIVATE;
}

BOOL CQXVPPopupMenu::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// ---- Closing ----

void CQXVPPopupMenu::CloseMenu(BOOL bSetFocus) {
    // Set before anything else, because closing runs other code that checks it: ActivatePopupMenu
    // does not close twice, and OnDestroy does not make a closing parent active.
    m_bIsClosing = TRUE;
    CQXVPPopupMenu* pParentPopup = GetParentPopupMenu();
    // The keys go back to the parent popup, or to none when this was the outermost.
    if (s_pActivePopupMenu == this)
        s_pActivePopupMenu = pParentPopup;
    if (pParentPopup != nullptr) {
        // OnDestroy closes the parent along with this popup unless the flag is cleared. Clearing
        // it makes this call close one level only.
        m_bAutoDestroyParent = FALSE;
    } else if (bSetFocus) {
        if (CQXVPToolBar* pBar = GetParentToolBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            ::SetFocus(pBar->GetSafeHwnd());
    }
    // The message is sent, so the window is closed within this call and the object may be gone
    // afterwards. Nothing may follow it, and callers must not use the popup any more.
    SendMessage(WM_CLOSE);
}

void CQXVPPopupMenu::OnActivateApp(BOOL bActive, DWORD) {
    // The popup stays open when the application is being activated, during customizing, and while
    // the bar has a propagated value.
    if (bActive || CQXVPToolBar::IsCustomizeMode() || m_wndMenuBar.GetPropagatedValue())
        return;
    if (m_bTrackMode)
        m_bIsClosing = TRUE;
    // Posted so that the window is not destroyed in the middle of the activation message.
    PostMessage(WM_CLOSE);
}

void CQXVPPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus) {
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    if (!bShow)
        m_bShown = FALSE;
}

// Clears the active pointer and the button's link if they still lead to this popup. OnDestroy and
// PostNcDestroy both call it, and the second call finds nothing left to do.
void CQXVPPopupMenu::ForgetPopup() {
    if (s_pActivePopupMenu == this)
        s_pActivePopupMenu = nullptr;
    // The button may already hold a newer popup, and its link and pressed look must then be left
    // alone.
    if (m_pParentBtn != nullptr && m_pParentBtn->m_pPopupMenu == this) {
        m_pParentBtn->m_pPopupMenu = nullptr;
        m_pParentBtn->m_bClickedOnArrow = FALSE;
        m_pParentBtn->m_nStyle &= ~TBBS_PRESSED;
        m_pParentBtn->m_bDelayedClose = FALSE;
    }
}

void CQXVPPopupMenu::OnDestroy() {
    m_bIsClosing = TRUE;
    CQXVPPopupMenu* pParentPopup = GetParentPopupMenu();
    CQXVPToolBar* pOwnerBar = GetParentToolBar();
    CQXVPToolbarMenuButton* pOwnerButton = m_pParentBtn;
    // Comes before the repaint below, because it takes the pressed style off the button; otherwise
    // the button would be drawn pressed again.
    ForgetPopup();
    EndShortening();
    // The button drawn pressed threw the menu's shadow beside it: both are drawn anew.
    if (pOwnerBar != nullptr && pOwnerBar->GetSafeHwnd() != nullptr && pOwnerButton != nullptr) {
        // The button is repainted at once, without waiting for the message loop.
        pOwnerButton->RepaintOnParent();
        pOwnerBar->UpdateWindow();
    }
    // A popup closed by a plain WM_CLOSE takes its parent with it, and the parent does the same in
    // turn, so the whole chain folds from the innermost outwards. Posting lets this window finish
    // first.
    if (pParentPopup != nullptr && m_bAutoDestroyParent && !CQXVPToolBar::IsCustomizeMode() &&
        pParentPopup->GetSafeHwnd() != nullptr)
        pParentPopup->PostMessage(WM_CLOSE);
    if (auto* pSite = dynamic_cast<CQXVPPopupMenuSite*>(GetTopLevelFrame()))
        pSite->OnClosePopupMenu(this);
    // A parent popup takes the keys again; the bar that opened the chain leaves its keyboard mode once
    // no popup is left.
    if (s_pActivePopupMenu == nullptr && pParentPopup != nullptr && !pParentPopup->m_bIsClosing)
        s_pActivePopupMenu = pParentPopup;
    // A bar that holds the focus is left active. After Escape in an outermost menu, CloseMenu has
    // put the focus on the bar, so the keyboard stays there.
    if (!CQXVPToolBar::IsCustomizeMode() && s_pActivePopupMenu == nullptr && pOwnerBar != nullptr &&
        pOwnerBar->GetSafeHwnd() != nullptr && ::GetFocus() != pOwnerBar->GetSafeHwnd())
        pOwnerBar->Deactivate();
    CMiniFrameWnd::OnDestroy();
}

void CQXVPPopupMenu::PostNcDestroy() {
    // Whatever ended the window, nothing may point to the popup once its object goes.
    ForgetPopup();
    // Create is still waiting on this flag if the window was destroyed during its creation.
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = TRUE;
    // The frame's base class deletes the object here, so this must stay the last statement.
    CMiniFrameWnd::PostNcDestroy();
}
