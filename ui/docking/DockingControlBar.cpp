// The docking pane's window: creation, the caption and its buttons with hover tracking and
// tooltips, the mouse on the caption, closing, and the pane's own small overrides.

#include "ui/docking/DockingControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/Archive.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/CaptionButtonLayout.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/NcPaintBuffer.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/TabbedControlBar.h"
#include "ui/docking/ToolTipRelay.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CQXVPDockingControlBar, CQXVPControlBar, QXVSerialSchemaOf("CQXVPDockingControlBar"))

int CQXVPDockingControlBar::s_captionMargin = 2;
// Also sets the caption text's inset: DrawCaption leaves twice this gap free at both ends.
int CQXVPDockingControlBar::s_captionButtonGap = 2;
// When set, ArrangeCaptionButtons hides the pin of a pane that cannot auto-hide and the close
// button of one that cannot be closed.
BOOL CQXVPDockingControlBar::s_hideUnusableButtons = TRUE;
BOOL CQXVPDockingControlBar::s_showMenuButton = FALSE;
int CQXVPDockingControlBar::s_autoHideCheckInterval = 700;
int CQXVPDockingControlBar::s_slideTimerInterval = 1;
int CQXVPDockingControlBar::s_slideSteps = 12;
// Copied by the constructor, so a change reaches only panes constructed afterwards.
int CQXVPDockingControlBar::s_defaultSlideMode = 1;
BOOL CQXVPDockingControlBar::s_autoHideButtonFollowsPane = FALSE;
// The system's drag distances are read once, when the statics are initialised; a later change of
// the system setting does not reach them.
CSize CQXVPDockingControlBar::s_sizeDragSensitivity(::GetSystemMetrics(SM_CXDRAG),
                                                    ::GetSystemMetrics(SM_CYDRAG));

BEGIN_MESSAGE_MAP(CQXVPDockingControlBar, CQXVPControlBar)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_WM_SETTINGCHANGE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTEXT, &CQXVPDockingControlBar::OnSetText)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPDockingControlBar::OnNeedTipText)
END_MESSAGE_MAP()

CQXVPDockingControlBar::CQXVPDockingControlBar() : m_nSlideMode(s_defaultSlideMode) {
    m_rectRedraw.SetRectEmpty();
    m_rectRestored.SetRectEmpty();
}

CQXVPDockingControlBar::~CQXVPDockingControlBar() = default;

// ---- Creation ----

BOOL CQXVPDockingControlBar::CreateWithSize(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault,
                                            BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                            DWORD dwControlBarStyle) {
    const CRect rect(CPoint(0, 0), sizeDefault);
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                    dwControlBarStyle, nullptr);
}

BOOL CQXVPDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                    CCreateContext* pContext) {
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                    dwControlBarStyle, pContext);
}

BOOL CQXVPDockingControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd,
                                      const RECT& rect, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                                      DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                      CCreateContext* pContext) {
    // The runtime classes chosen here decide which kind of floating frame and tabbed bar the pane
    // asks for later, so they are set before the window exists.
    if ((dwStyle & CBRS_FLOAT_MULTI) != 0)
        m_pMiniFrameRTC = RUNTIME_CLASS(CQXVPMultiMiniFrameWnd);
    // 0x40 wins when both bits are set. Its class is looked up by name, so this file needs no
    // header for it.
    if ((dwTabbedStyle & 0x40) != 0)
        m_pTabbedControlBarRTC = CRuntimeClass::FromName("CQXVPOutlookBar");
    else if ((dwTabbedStyle & 0x20) != 0)
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CQXVPTabbedControlBar);
    // The pane draws its own caption in the gripper area. WS_CAPTION is therefore turned into the
    // gripper flag and taken out of the style, or the window would get a system caption as well.
    if ((dwStyle & WS_CAPTION) != 0 || bHasGripper) {
        m_bHasGripper = TRUE;
        dwStyle &= ~WS_CAPTION;
    }
    // The window is created without a title; the caption text is set at the end, once the window
    // and its gripper are in place.
    if (!CQXVPControlBar::CreateEx(dwStyleEx, nullptr, dwStyle, rect, pParentWnd, nID, dwControlBarStyle,
                                   pContext))
        return FALSE;
    m_rectRestored = rect;
    // A pane made from a dialog template keeps the dialog's size at the requested top-left corner,
    // instead of the size in rect.
    if (GetDlgTemplateID() != 0)
        m_rectRestored = CRect(CRect(rect).TopLeft(), m_sizeDialog);
    SetCurrentAlignment(dwStyle & CBRS_ALIGN_ANY);
    EnableGripper(m_bHasGripper);
    if (lpszCaption != nullptr)
        SetWindowText(lpszCaption);
    return TRUE;
}

void CQXVPDockingControlBar::EnableGripper(BOOL bEnable) {
    // Both the argument and m_bHasGripper are needed, so a pane created without a gripper stays
    // without one. With a text height of 13 and a margin of 2 the gripper is 13 + 4 + 1 = 18 high.
    m_cyGripper = bEnable && m_bHasGripper ? GlobalDataInstance().textHeight + 2 * s_captionMargin + 1 : 0;
    // Nothing moves or changes size here; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where
    // the new gripper height is taken from the client area.
    SetWindowPosDeferred(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int CQXVPDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCaptionButtons();
    if (m_ToolTip.Create(this, TTS_ALWAYSTIP)) {
        m_ToolTip.Activate(TRUE);
        if (GlobalDataInstance().maxTipWidth != -1)
            m_ToolTip.SetMaxTipWidth(GlobalDataInstance().maxTipWidth);
        const CRect rectEmpty;
        // Tools 1 to 3 stand for close, pin and menu, the order in which SetCaptionButtons adds
        // them and OnNeedTipText names them. Their rectangles stay empty until UpdateTooltipRects
        // fills them in, and the text is asked for when a tip shows.
        for (UINT_PTR nTool = 1; nTool <= 3; ++nTool)
            m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, nTool);
    }
    return 0;
}

// ---- Small overrides ----

BOOL CQXVPDockingControlBar::CanAcceptBar(const CQXVPBaseControlBar* pBar) const {
    // Another pane is accepted only while this one is docked or sits in a multi-pane floating
    // frame, and only if that other bar is a docking pane too.
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)) &&
           (IsDocked() || IsInMultiMiniFrame());
}

int CQXVPDockingControlBar::GetCaptionHeight() const {
    // A floating pane reserves no caption of its own, as OnNcCalcSize shows, although m_cyGripper
    // keeps its value for the next docking.
    return IsFloating() ? 0 : m_cyGripper;
}

CSize CQXVPDockingControlBar::CalcFixedLayout(BOOL, BOOL) {
    // The pane has no size of its own to prefer: whatever size the window has now is the answer,
    // and both arguments are ignored.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    return rectWnd.Size();
}

BOOL CQXVPDockingControlBar::OnBeforeFloat(CRect&, int nDockMethod) {
    // The press has become a float, so later mouse moves must no longer be taken for the start of
    // a drag.
    if (nDockMethod == QXVP_DM_MOUSE)
        m_bPrepareToFloat = FALSE;
    return TRUE;
}

void CQXVPDockingControlBar::OnAfterDock(CQXVPBaseControlBar*, LPCRECT, int nDockMethod) {
    // While a saved layout is restored many panes may dock in turn, and none of them should take
    // the focus.
    if (!CQXVPDockManager::s_restoringLayout)
        ::SetFocus(m_hWnd);
    if (nDockMethod == QXVP_DM_MOUSE) {
        // Docking has moved the pane under the cursor. Taking the hot spot again makes the
        // threshold in FollowCaptionDrag count from where the mouse is now; the old spot could
        // tear the pane off at the first move.
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        m_ptClientHotSpot = ptCursor;
    }
}

void CQXVPDockingControlBar::EnterDragMode(BOOL bChangeHotPoint) {
    m_bPrepareToFloat = TRUE;
    CQXVPControlBar::EnterDragMode(bChangeHotPoint);
}

void CQXVPDockingControlBar::DrawDragOutline(const CRect* pRectNew, const CRect* pRectOld) {
    CWindowDC dc(CWnd::FromHandle(::GetDesktopWindow()));
    const CSize sizeBorder(1, 1);
    // Erasing is drawing the old rectangle once more: the outline is XOR-drawn.
    if (pRectNew == nullptr) {
        if (pRectOld != nullptr)
            dc.DrawDragRect(pRectOld, sizeBorder, nullptr, sizeBorder);
        return;
    }
    dc.DrawDragRect(pRectNew, sizeBorder, pRectOld, sizeBorder);
}

void CQXVPDockingControlBar::CopyState(CQXVPBaseControlBar* pOrgBar) {
    CQXVPControlBar::CopyState(pOrgBar);
    auto* pOrgPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pOrgBar);
    // A source that is not a docking pane hands over only the state the base class copies.
    if (pOrgPane == nullptr)
        return;
    m_rectRestored = pOrgPane->m_rectRestored;
    m_nSlideMode = pOrgPane->GetAutoHideSlideMode();
    m_nSizeShare = pOrgPane->m_nSizeShare;
    m_bEnableAutoHideAll = pOrgPane->IsAutoHideAllEnabled();
}

void CQXVPDockingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
    const HWND hWndFocus = ::GetFocus();
    // The pane counts as active when the focus is on it or on one of its children. This handler
    // runs again and again, so the caption is repainted only when the answer changes.
    const BOOL bActive = hWndFocus != nullptr && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
    if (bActive != m_bActive) {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
    }
}

void CQXVPDockingControlBar::Serialize(CArchive& ar) {
    CQXVPControlBar::Serialize(ar);
}

// Called for a released button other than close, pin and menu; a derived pane that adds buttons
// handles them here.
void CQXVPDockingControlBar::OnCaptionButtonClicked(UINT) {}

// ---- Caption buttons ----

void CQXVPDockingControlBar::SetCaptionButtons() {
    RemoveCaptionButtons();
    // The order is relied on elsewhere: UpdateTooltipRects gives button i the tool i + 1, so close
    // must stay first, pin second and menu third.
    for (UINT nHit : {QXVP_HTCLOSE, QXVP_HTPIN, QXVP_HTMENU})
        m_arrButtons.push_back(std::make_unique<CQXVPCaptionButton>(nHit));
}

CQXVPCaptionButton* CQXVPDockingControlBar::FindCaptionButton(UINT nHit) const {
    for (const auto& pButton : m_arrButtons) {
        if (pButton->GetHit() == nHit)
            return pButton.get();
    }
    return nullptr;
}

void CQXVPDockingControlBar::EnableCaptionButton(UINT nHit, BOOL bEnable) {
    if (CQXVPCaptionButton* pButton = FindCaptionButton(nHit))
        pButton->m_bEnabled = bEnable;
}

void CQXVPDockingControlBar::RemoveCaptionButtons() {
    m_arrButtons.clear();
    // The hot and pressed states are hit codes looked up in the list, so they are reset together
    // with it.
    m_nHotHit = 0;
    m_nPressedHit = 0;
}

CQXVPCaptionButton* CQXVPDockingControlBar::CaptionButtonFromPoint(CPoint point) const {
    // The point is in screen coordinates, while button rectangles are relative to the window's
    // top-left corner, hence the offset.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    for (const auto& pButton : m_arrButtons) {
        CRect rectButton = pButton->GetRect();
        rectButton.OffsetRect(rectWindow.TopLeft());
        if (rectButton.PtInRect(point))
            return pButton.get();
    }
    return nullptr;
}

void CQXVPDockingControlBar::RedrawCaptionButton(CQXVPCaptionButton* pButton) {
    if (pButton == nullptr || !pButton->m_bEnabled)
        return;
    // OnNcPaint limits its output to m_rectRedraw when it is not empty. The message must be sent
    // rather than posted, because the rectangle is cleared right afterwards and a later paint
    // would cover the whole frame.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

void CQXVPDockingControlBar::UpdateTooltipRects() {
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Tool rectangles are relative to the client area, button rectangles to the window. With an 18
    // high caption and no border the shift is (0, -18), which puts the tools above the client
    // area, at negative y.
    const CPoint ptShift = rectWindow.TopLeft() - rectClient.TopLeft();
    const int nTools = m_ToolTip.GetToolCount();
    for (int i = 0; i < nTools && i < GetCaptionButtonCount(); ++i) {
        CRect rectTool = m_arrButtons[i]->GetRect();
        rectTool.OffsetRect(ptShift);
        m_ToolTip.SetToolRect(this, static_cast<UINT_PTR>(i + 1), rectTool);
    }
}

void CQXVPDockingControlBar::ArrangeCaptionButtons(int nWindowWidth) {
    // Remembered so that FollowWindowWidth can tell when the buttons stand where an older width
    // put them.
    m_nArrangedWidth = nWindowWidth;
    std::vector<docking::CaptionButtonSlot> slots;
    slots.reserve(m_arrButtons.size());
    for (const auto& pButton : m_arrButtons) {
        const UINT nHit = pButton->GetHit();
        bool bHidden = false;
        if (s_hideUnusableButtons)
            bHidden = (nHit == QXVP_HTPIN && !CanAutoHide()) || (nHit == QXVP_HTCLOSE && !CanBeClosed());
        // The menu button and the HidesCaptionButton answer apply whether or not
        // s_hideUnusableButtons is set.
        if ((nHit == QXVP_HTMENU && !s_showMenuButton) || HidesCaptionButton(nHit))
            bHidden = true;
        slots.push_back({pButton->m_bLeftAlign != FALSE, bHidden});
    }
    const std::vector<docking::CaptionButtonPlace> places = docking::PlaceCaptionButtons(
        slots, nWindowWidth, m_cyGripper, CQXVPCaptionButton::GetSize(), s_captionButtonGap, 0);
    // Relies on getting one place per button, in the order the slots were given.
    for (std::size_t i = 0; i < places.size(); ++i) {
        m_arrButtons[i]->m_ptOrg = places[i].origin;
        m_arrButtons[i]->m_bHidden = places[i].hidden;
    }
}

void CQXVPDockingControlBar::FollowWindowWidth(int nWindowWidth) {
    // Painting and hit testing both call this first, so that they work with buttons arranged for
    // the current width. A floating pane is left out because its buttons are hidden.
    if (nWindowWidth == m_nArrangedWidth || IsFloating())
        return;
    ArrangeCaptionButtons(nWindowWidth);
    UpdateTooltipRects();
}

CRect CQXVPDockingControlBar::GetCaptionRect() const {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // In window coordinates and one pixel short of the gripper area at top and bottom: a gripper
    // of 18 gives 1 to 17.
    return CRect(0, 1, rectWindow.Width(), 1 + m_cyGripper - 2);
}

// ---- Non-client area ----

void CQXVPDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    // Copied before the base class turns rgrc[0] from the window rectangle into the client
    // rectangle; the buttons are arranged in the full window width.
    const CRect rectWindow(lpncsp->rgrc[0]);
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (IsFloating()) {
        // The caption is not drawn while the pane floats, so its buttons must not answer hit tests
        // either.
        for (const auto& pButton : m_arrButtons)
            pButton->m_bHidden = TRUE;
        return;
    }
    RECT& rectClient = lpncsp->rgrc[0];
    rectClient.top += m_cyGripper;
    ArrangeCaptionButtons(rectWindow.Width());
    // A window lower than its caption would otherwise end up with a client rectangle whose bottom
    // lies above its top.
    if (rectClient.right < rectClient.left)
        rectClient.right = rectClient.left;
    if (rectClient.bottom < rectClient.top)
        rectClient.bottom = rectClient.top;
    UpdateTooltipRects();
}

void CQXVPDockingControlBar::OnNcPaint() {
    CQXVPNcPaintBuffer buffer(this);
    const CRect& rectFrame = buffer.GetFrameRect();
    FollowWindowWidth(rectFrame.Width());
    CDC* pDC = buffer.GetDC();
    CRgn rgnRedraw;
    // Set while RedrawCaptionButton runs. The clip is put on the window DC, so the frame is still
    // drawn completely into the buffer DC, but only the button's area outside the client rectangle
    // can change on screen.
    if (!m_rectRedraw.IsRectEmpty()) {
        rgnRedraw.CreateRectRgnIndirect(m_rectRedraw);
        buffer.GetWindowDC().SelectClipRgn(&rgnRedraw);
        buffer.GetWindowDC().ExcludeClipRect(buffer.GetClientRect());
    }

    VisualManagerInstance()->OnFillBarBackground(pDC, this, rectFrame, rectFrame, TRUE);
    if (m_cyGripper > 0 && !IsFloating()) {
        DrawCaption(pDC, GetCaptionRect());
        for (const auto& pButton : m_arrButtons) {
            // The state handed to the button is TRUE for the menu and the current auto-hide mode
            // for the pin, so the pin can show which way it stands.
            BOOL bState = FALSE;
            if (pButton->GetHit() == QXVP_HTMENU)
                bState = TRUE;
            else if (pButton->GetHit() == QXVP_HTPIN)
                bState = m_bAutoHideMode;
            pButton->OnDraw(pDC, m_bActive, IsHorizontal(), bState, FALSE);
            // The caption's text colour, set by DrawCaption, holds for this paint only.
            pButton->m_clrForeground = static_cast<COLORREF>(-1);
        }
    }
}

void CQXVPDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption) {
    CRect rectButtons;
    int nTextLeft = rectCaption.left;
    int nTextRight = rectCaption.right;
    // Finds the stretch left for the text between the buttons on either side. In a caption 200
    // wide with right-hand buttons starting at 180 and 160, the text must end at 160, less the
    // inset taken off below.
    for (const auto& pButton : m_arrButtons) {
        if (pButton->m_bHidden)
            continue;
        const CRect rectButton = pButton->GetRect();
        rectButtons.UnionRect(rectButtons, rectButton);
        if (pButton->m_bLeftAlign)
            nTextLeft = std::max(nTextLeft, static_cast<int>(rectButton.right));
        else
            nTextRight = std::min(nTextRight, static_cast<int>(rectButton.left));
    }
    // The visual manager fills the caption and answers the text colour, which the buttons share,
    // so this has to come before they are drawn.
    const COLORREF clrText =
        VisualManagerInstance()->OnFillBarCaption(pDC, this, m_bActive, rectCaption, rectButtons);
    for (const auto& pButton : m_arrButtons)
        pButton->m_clrForeground = clrText;

    CString strCaption;
    GetWindowText(strCaption);
    CRect rectText(nTextLeft, rectCaption.top + 1, nTextRight, rectCaption.bottom + 1);
    rectText.DeflateRect(2 * s_captionButtonGap, 0);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(&GlobalDataInstance().fontRegular);
    pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER);
    // The font, colour and mode are put back because the same DC goes on to draw the buttons.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Tests in order the window, the visible buttons, the client area and the caption, for a point in
// screen coordinates. HTERROR means that no rule here applies; OnNcHitTest then asks the default
// handler.
int CQXVPDockingControlBar::HitTestCaptionButtons(CPoint point, BOOL bCaptionAnswer) {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    FollowWindowWidth(rectWindow.Width());
    if (!rectWindow.PtInRect(point))
        return HTNOWHERE;
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd());
    const BOOL bLocked = pDockManager != nullptr && pDockManager->IsLocked();
    for (const auto& pButton : m_arrButtons) {
        // While the dock manager is locked the buttons do not answer, and a point on one of them
        // falls through to the caption test.
        if (pButton->m_bHidden || bLocked)
            continue;
        CRect rectButton = pButton->GetRect();
        rectButton.OffsetRect(rectWindow.TopLeft());
        if (rectButton.PtInRect(point))
            return static_cast<int>(pButton->GetHit());
    }
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    if (!IsDocked())
        return HTERROR;
    const CRect rectCaption(rectWindow.left, rectWindow.top + 1, rectWindow.right,
                            rectWindow.top + 1 + m_cyGripper);
    if (rectCaption.PtInRect(point))
        return bCaptionAnswer ? HTCAPTION : HTCLIENT;
    return HTERROR;
}

LRESULT CQXVPDockingControlBar::OnNcHitTest(CPoint point) {
    // With FALSE the caption answers HTCLIENT, so a press on it reaches OnLButtonDown as a client
    // message instead of starting the system's window move.
    const int nHit = HitTestCaptionButtons(point, FALSE);
    if (nHit == HTERROR)
        return CWnd::OnNcHitTest(point);
    return nHit;
}

void CQXVPDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point) {
    // Once a press may become a drag, hover must not take the capture or light up buttons.
    if (!m_bPrepareToFloat)
        OnTrackCaptionButtons(point);
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CQXVPDockingControlBar::OnNcLButtonDown(UINT, CPoint) {
    // A docked pane swallows the press, so the default handling cannot start moving or sizing it.
    if (!IsDocked())
        Default();
}

void CQXVPDockingControlBar::OnPaint() {
    // The client area draws nothing, but the paint DC must still be made: it validates the update
    // region, and without it Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
}

// ---- Hover tracking ----

void CQXVPDockingControlBar::OnTrackCaptionButtons(CPoint point) {
    // An open menu has the mouse's attention.
    if (CQXVPMenuService::Get().IsMenuOpen())
        return;
    CQXVPCaptionButton* pHot = CaptionButtonFromPoint(point);
    const UINT nOldHot = m_nHotHit;
    m_nHotHit = pHot != nullptr ? pHot->GetHit() : 0;
    // While one button is held down another one under the cursor is not highlighted; the held one
    // lights up again when the mouse returns to it.
    if (pHot != nullptr)
        pHot->m_bFocused = m_nPressedHit == 0 || m_nPressedHit == m_nHotHit;
    if (m_nHotHit != nOldHot) {
        RedrawCaptionButton(pHot);
        if (CQXVPCaptionButton* pOld = FindCaptionButton(nOldHot)) {
            pOld->m_bFocused = FALSE;
            RedrawCaptionButton(pOld);
        }
    }
    // During a press the capture stays as it is until StopCaptionButtonsTracking gives it up, even
    // when the mouse leaves the button.
    if (m_nPressedHit != 0)
        return;
    // The capture lets the pane notice the mouse leaving, even beyond its window. It also turns
    // the next moves and presses into client messages, which is why OnMouseMove and OnLButtonDown
    // deal with caption buttons.
    if (m_nHotHit != 0 && !m_bCaptionButtonsCaptured) {
        ::SetCapture(m_hWnd);
        m_bCaptionButtonsCaptured = TRUE;
    } else if (m_nHotHit == 0 && m_bCaptionButtonsCaptured) {
        m_bCaptionButtonsCaptured = FALSE;
        ReleaseCapture();
    }
}

void CQXVPDockingControlBar::StopCaptionButtonsTracking() {
    // Both buttons are looked up before the codes are cleared, because they still have to be
    // redrawn in their normal state.
    CQXVPCaptionButton* pPressed = FindCaptionButton(m_nPressedHit);
    CQXVPCaptionButton* pHot = FindCaptionButton(m_nHotHit);
    m_nPressedHit = 0;
    m_nHotHit = 0;
    const BOOL bCaptured = m_bCaptionButtonsCaptured || pPressed != nullptr;
    m_bCaptionButtonsCaptured = FALSE;
    // The capture is released only if this window still holds it, so one taken by another window
    // in the meantime is left alone.
    if (bCaptured && ::GetCapture() == m_hWnd)
        ReleaseCapture();
    if (pPressed != nullptr) {
        pPressed->m_bPushed = FALSE;
        RedrawCaptionButton(pPressed);
    }
    if (pHot != nullptr) {
        pHot->m_bFocused = FALSE;
        RedrawCaptionButton(pHot);
    }
}

// ---- Mouse in the client area and on the caption ----

void CQXVPDockingControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    const BOOL bTracking = m_nHotHit != 0 || m_nPressedHit != 0;
    if ((GetDockMode() & 1) != 0) {
        const BOOL bOwnCapture = ::GetCapture() == m_hWnd;
        // A prepared drag is dropped when the left button is no longer down or when m_bCaptured
        // disagrees with the actual capture, for example after another window took it. A hovered
        // or pressed caption button is exempt, since it holds a capture of its own.
        if (!bTracking &&
            ((nFlags & MK_LBUTTON) == 0 || (bOwnCapture && !m_bCaptured) || (m_bCaptured && !bOwnCapture))) {
            if (bOwnCapture)
                ReleaseCapture();
            m_bCaptured = FALSE;
            m_bPrepareToFloat = FALSE;
        }
        // In this mode the pane follows the drag itself; otherwise the base class gets the move in
        // the branch below. In both cases button hover is skipped.
        if (m_bPrepareToFloat) {
            FollowCaptionDrag(point);
            return;
        }
    } else if (m_bPrepareToFloat) {
        CQXVPControlBar::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    OnTrackCaptionButtons(ptScreen);
}

void CQXVPDockingControlBar::FollowCaptionDrag(CPoint point) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (!m_bFirstMoveTaken) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // Decided once, at the first move after the press: if the cursor is already outside the
        // window then, this drag does not tear the pane off.
        m_bReadyToFloat = rectWindow.PtInRect(ptCursor);
        m_bFirstMoveTaken = TRUE;
    }
    // The hot point advances with each move, so the remembered rectangle gets only the step since
    // the last one, also while the drag is still below the threshold.
    const CPoint ptDelta = ptCursor - m_dragFrameImpl.m_ptHot;
    m_dragFrameImpl.m_ptHot = ptCursor;
    OffsetRememberedRect(ptDelta.x, ptDelta.y);
    // Measured from the press and not from the last move, so slow drags add up. With a sensitivity
    // of 4, a distance of 4 still holds the pane and 5 lets it go.
    const CSize sizeMoved = point - m_ptClientHotSpot;
    const BOOL bBeyondThreshold = std::abs(sizeMoved.cx) > s_sizeDragSensitivity.cx ||
                                  std::abs(sizeMoved.cy) > s_sizeDragSensitivity.cy;
    if (!bBeyondThreshold || !m_bReadyToFloat)
        return;
    // Cleared before floating starts, so that moves arriving during or after it do not tear the
    // pane off a second time.
    m_bPrepareToFloat = FALSE;
    m_bFirstMoveTaken = FALSE;
    m_bReadyToFloat = FALSE;
    HWND hWndTab = nullptr;
    // A pane that is a tab leaves through its tab window, which detaches the active tab; any other
    // pane floats at its last floating rectangle.
    if (CQXVPBaseTabWnd* pTabWnd = IsTabbed() ? GetTabWndInfo(hWndTab) : nullptr)
        pTabWnd->DetachTab(QXVP_DM_MOUSE, pTabWnd->GetActiveTab(), FALSE);
    else
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, QXVP_DM_MOUSE, TRUE);
}

void CQXVPDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // Hover has already found the button, so the press goes by m_nHotHit and not by the point. It
    // returns early so that pressing a button cannot begin a drag.
    if (CQXVPCaptionButton* pHot = FindCaptionButton(m_nHotHit)) {
        ::SetFocus(m_hWnd);
        m_nPressedHit = m_nHotHit;
        pHot->m_bPushed = TRUE;
        RedrawCaptionButton(pHot);
        return;
    }
    // A tabbed or auto-hidden pane only takes the focus here and does not start a drag from its
    // caption.
    if (!IsAutoHideMode() && !IsTabbed()) {
        if (CanFloat()) {
            m_bPrepareToFloat = TRUE;
            m_bFirstMoveTaken = FALSE;
        }
        CQXVPControlBar::OnLButtonDown(nFlags, point);
    }
    ::SetFocus(m_hWnd);
}

void CQXVPDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    m_bPrepareToFloat = FALSE;
    m_bFirstMoveTaken = FALSE;
    CQXVPCaptionButton* pPressed = FindCaptionButton(m_nPressedHit);
    if (pPressed == nullptr) {
        CQXVPControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Compared before tracking stops, because that clears both codes. Releasing elsewhere cancels
    // the click.
    const BOOL bReleasedOnIt = m_nHotHit == m_nPressedHit;
    // The capture is given up and the button redrawn before the action runs, since the action may
    // open a menu or hide the pane.
    StopCaptionButtonsTracking();
    if (bReleasedOnIt)
        OnCaptionButtonReleased(pPressed);
}

void CQXVPDockingControlBar::OnCaptionButtonReleased(CQXVPCaptionButton* pButton) {
    switch (pButton->GetHit()) {
    case QXVP_HTMENU:
        if (s_showMenuButton)
            ShowMenuBelowButton(pButton);
        break;
    case QXVP_HTPIN:
        OnPinButtonReleased();
        break;
    case QXVP_HTCLOSE:
        OnCloseButtonReleased();
        break;
    default:
        OnCaptionButtonClicked(pButton->GetHit());
        Default();
        break;
    }
}

void CQXVPDockingControlBar::ShowMenuBelowButton(CQXVPCaptionButton* pButton) {
    // The button is marked as dropped down for the length of the menu call and redrawn afterwards.
    pButton->m_bDroppedDown = TRUE;
    CRect rectButton = pButton->GetRect();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rectButton.OffsetRect(rectWindow.TopLeft());
    const BOOL bRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The menu opens one pixel below the button, in screen coordinates, from the button's right
    // edge when the layout runs right to left.
    OnShowControlBarMenu(CPoint(bRightToLeft ? rectButton.right : rectButton.left, rectButton.bottom + 1));
    pButton->m_bDroppedDown = FALSE;
    RedrawCaptionButton(pButton);
}

void CQXVPDockingControlBar::OnCloseButtonReleased() {
    auto* pFrame = dynamic_cast<CQXVPDockSiteFrame*>(GetTopLevelFrame());
    // A veto counts only when the top-level frame is a dock site; under other windows the pane
    // goes straight on to closing.
    if (pFrame != nullptr && !pFrame->OnCloseDockingPane(this))
        return;
    OnPressCloseButton();
    Default();
}

void CQXVPDockingControlBar::OnPressCloseButton() {
    if (CFrameWnd* pFrame = GetTopLevelFrame()) {
        // A nonzero answer means that the frame has dealt with the close itself, and the pane
        // stays as it is.
        if (pFrame->SendMessage(QXVM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
            return;
    }
    // The pane leaves auto-hide mode before it is hidden. The button only hides the pane, and its
    // window lives on; WM_CLOSE is what destroys it.
    if (IsAutoHideMode())
        SetAutoHideMode(FALSE, GetCurrentAlignment(), nullptr, TRUE);
    ShowControlBar(FALSE, FALSE, FALSE);
    AdjustDockingLayout(nullptr);
}

void CQXVPDockingControlBar::OnRButtonDown(UINT nFlags, CPoint point) {
    // The pane may repaint under an open menu's shadow.
    CQXVPMenuService::Get().UpdateMenuShadows();
    ::SetFocus(m_hWnd);
    CWnd::OnRButtonDown(nFlags, point);
}

void CQXVPDockingControlBar::OnContextMenu(CWnd* pWnd, CPoint point) {
    // No menu opens while a press on the caption may still become a drag.
    if (m_bPrepareToFloat)
        return;
    // Gives back the capture that hover took, so that the menu can have the mouse.
    if (m_nHotHit != 0 || m_nPressedHit != 0 || m_bCaptionButtonsCaptured)
        StopCaptionButtonsTracking();
    CQXVPControlBar::OnContextMenu(pWnd, point);
}

void CQXVPDockingControlBar::OnCancelMode() {
    // WM_CANCELMODE ends button tracking and a prepared drag alike; PreTranslateMessage posts it
    // to the window that Escape should stop.
    StopCaptionButtonsTracking();
    m_bPrepareToFloat = FALSE;
    m_bFirstMoveTaken = FALSE;
    CQXVPControlBar::OnCancelMode();
}

// ---- Other messages ----

void CQXVPDockingControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    // The gripper height depends on the text height, so it is worked out again after a settings
    // change, but only where a gripper shows.
    if (m_cyGripper > 0)
        EnableGripper(TRUE);
}

void CQXVPDockingControlBar::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    CWnd::OnWindowPosChanging(lpwndpos);
}

void CQXVPDockingControlBar::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // A floating frame with several panes keeps track of which one had the focus last.
    if (auto* pMultiFrame = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, GetParentMiniFrame()))
        pMultiFrame->SetLastFocusedBar(m_hWnd);
}

LRESULT CQXVPDockingControlBar::OnSetText(WPARAM, LPARAM lParam) {
    // The window stores the new text first; the repaints below read it back with GetWindowText.
    const LRESULT lResult = Default();
    HWND hWndTab = nullptr;
    if (CQXVPBaseTabWnd* pTabWnd = IsTabbed() ? GetTabWndInfo(hWndTab) : nullptr) {
        const int nTab = pTabWnd->GetTabFromHwnd(hWndTab);
        const CString strText(reinterpret_cast<LPCTSTR>(lParam));
        CString strLabel;
        // The label is written only if it differs, which spares the tab window needless work.
        if (nTab >= 0 && pTabWnd->GetTabLabel(nTab, strLabel) && strLabel != strText)
            pTabWnd->SetTabLabel(nTab, strText);
    } else if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        // The size and position flags make the -1 values meaningless; the call is there to have
        // the floating frame's own frame recalculated, since that is where the title shows.
        pMiniFrame->SetWindowPos(nullptr, -1, -1, -1, -1,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else if (IsAutoHideMode()) {
        // The new name shows on the pane's button on its strip.
        if (m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr)
            ::RedrawWindow(m_pAutoHideBar->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        AdjustDockingLayout(nullptr);
    } else {
        SetWindowPosDeferred(nullptr, -1, -1, -1, -1,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return lResult;
}

void CQXVPDockingControlBar::OnClose() {
    // Unlike the caption's close button, which hides the pane, WM_CLOSE destroys the window.
    DestroyWindow();
}

void CQXVPDockingControlBar::OnDestroy() {
    // With the list empty, the steps below can no longer redraw a button or place its tooltip.
    RemoveCaptionButtons();
    // The pane detaches from its floating frame or its dock row here, while its window still
    // exists, and before the base class handles the destruction.
    if (GetParentMiniFrame(TRUE) != nullptr)
        ChangeParent(nullptr, QXVP_DM_UNKNOWN);
    else
        UndockControlBar(TRUE);
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DestroyWindow();
    CQXVPControlBar::OnDestroy();
}

// ---- Tooltips and keys ----

BOOL CQXVPDockingControlBar::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*) {
    // The tooltip control gets a pointer to this text and reads it after the handler has returned,
    // so the string must outlive the call. All panes share it, and each request overwrites it.
    static CString s_strTipText;
    // The message map sends every control's tip requests here; FALSE passes on those that do not
    // come from this pane's tooltip.
    if (m_ToolTip.GetSafeHwnd() == nullptr || pNMH->hwndFrom != m_ToolTip.GetSafeHwnd())
        return FALSE;
    switch (pNMH->idFrom) {
    case 1:
        s_strTipText = L"Close";
        break;
    case 2:
        // Holding Ctrl changes the pin's tip when auto-hiding all panes is enabled.
        s_strTipText = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && IsAutoHideAllEnabled()
                           ? L"Auto Hide All"
                           : L"Auto Hide";
        break;
    case 3:
        s_strTipText = L"Menu";
        break;
    default:
        return FALSE;
    }
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strTipText));
    return TRUE;
}

// Looks for whatever drag is in progress, from the pane outwards: its own captured drag, then its
// tabbed bar or that bar's moving frame, then a smart docking drag. Null means there is nothing to
// cancel and Escape is handled as usual.
HWND CQXVPDockingControlBar::WindowToCancelOnEscape() const {
    if ((GetDockMode() & 2) != 0 && m_bPrepareToFloat && m_bCaptured)
        return m_hWnd;
    if (CQXVPBaseTabbedBar* pTabbedBar = IsTabbed() ? GetParentTabbedBar() : nullptr) {
        CQXVPMiniFrameWnd* pMiniFrame = pTabbedBar->GetParentMiniFrame();
        if (pMiniFrame != nullptr && pMiniFrame->IsMoving())
            return pMiniFrame->GetSafeHwnd();
        if (pTabbedBar->m_bPrepareToFloat)
            return pTabbedBar->GetSafeHwnd();
    }
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd());
    const CQXVPSmartDockingManager* pSmart =
        pDockManager != nullptr ? pDockManager->GetActiveSmartDockingManager() : nullptr;
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    // The floating frame must also hold the mouse capture, so a smart docking drag of some other
    // frame is not cancelled from here.
    if (pSmart != nullptr && pSmart->IsStarted() && pMiniFrame != nullptr &&
        ::GetCapture() == pMiniFrame->GetSafeHwnd())
        return pMiniFrame->GetSafeHwnd();
    return nullptr;
}

BOOL CQXVPDockingControlBar::PreTranslateMessage(MSG* pMsg) {
    // The tooltip sees each message first, including an Escape that is swallowed below.
    RelayToToolTip(m_ToolTip, pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        if (HWND hWndCancel = WindowToCancelOnEscape()) {
            ::PostMessageW(hWndCancel, WM_CANCELMODE, 0, 0);
            // TRUE stops the key here, so that an Escape ending a drag does not also reach the
            // focused control or close a dialog.
            return TRUE;
        }
    }
    return CQXVPControlBar::PreTranslateMessage(pMsg);
}
