// The drop-down toolbar button's current command, its clicks and press-and-hold timer, the frame it
// opens, and its stored form.

#include "ui/toolbars/DropDownToolbarButton.h"

#include "platform/afx/Menu.h"
#include "platform/user/MessageApi.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/DropDownFrame.h"
#include "ui/toolbars/DropDownToolBar.h"
#include "ui/toolbars/PopupMenuBar.h"

// Tells a quick click from a long press with one timer, and opens the drop-down frame for the long
// press. The first OnClick starts the timer; TimerProc calls OnClick again, and the timer id still
// being set tells that call that the delay is over. OnClickUp either stops a running timer,
// leaving the click to the toolbar, or closes the open frame. Button and frame point at each
// other, so whichever goes first has to clear the other's pointer.
IMPLEMENT_SERIAL(CQXVPDropDownToolbarButton, CQXVPToolbarButton,
                 QXVSerialSchemaOf("CQXVPDropDownToolbarButton"))

CQXVPDropDownToolbarButton* CQXVPDropDownToolbarButton::s_pButtonTimer = nullptr;

namespace {

// The press-and-hold timer's id on the button's toolbar.
constexpr UINT_PTR kShowBarTimerId = 1;

} // namespace

CQXVPDropDownToolbarButton::CQXVPDropDownToolbarButton() {
    m_bLocked = TRUE;
}

CQXVPDropDownToolbarButton::CQXVPDropDownToolbarButton(LPCTSTR lpszName, CQXVPDropDownToolBar* pToolBar)
    : m_pToolBar(pToolBar), m_strName(lpszName != nullptr ? lpszName : L"") {
    m_bLocked = TRUE;
    // The button has no image of its own; WithCurrentImage lends it the current command's image
    // while the base measures or draws, then puts -1 back.
    m_iImage = -1;
}

CQXVPDropDownToolbarButton::~CQXVPDropDownToolbarButton() {
    // Without this, s_pButtonTimer could keep pointing at the deleted button and TimerProc would
    // call into it.
    StopTimer();
    // The frame knows its button: it must not outlive it.
    if (CQXVPDropDownFrame* pFrame = m_pPopupMenu) {
        // Both links are cut before the window goes, so neither side reaches the other during the
        // teardown. DestroyWindow acts at once, whereas the posted Close would leave the frame
        // open after its button is gone.
        m_pPopupMenu = nullptr;
        pFrame->m_pParentBtn = nullptr;
        pFrame->DestroyWindow();
    }
}

// ---- The current command ----

void CQXVPDropDownToolbarButton::SetDefaultCommand(UINT uiCmd) {
    m_nID = uiCmd;
    // These values stand when there is no second toolbar or none of its buttons has the command.
    m_iSelectedImage = 0;
    m_bLocalUserButton = FALSE;
    if (m_pToolBar == nullptr)
        return;
    int iImage = 0;
    // Separators have no image and are not counted. With the buttons A, separator, B, C, the
    // command of C is at index 3 but gets image 2.
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = m_pToolBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (pButton->m_nID == uiCmd) {
            // A locked bar numbers its images in the order of its buttons.
            m_bLocalUserButton = pButton->m_bUserButton;
            // A user image lies in the separate user strip that OnDraw then selects, so the
            // button's own index applies and not its position.
            m_iSelectedImage = m_bLocalUserButton ? pButton->GetImage() : iImage;
            return;
        }
        ++iImage;
    }
}

void CQXVPDropDownToolbarButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarButton::CopyFrom(src);
    // The cast is unchecked: src has to be a button of this class. The open frame and the timer
    // are not copied, as they belong to the source button alone.
    const auto& other = static_cast<const CQXVPDropDownToolbarButton&>(src);
    m_pToolBar = other.m_pToolBar;
    m_strName = other.m_strName;
    m_iSelectedImage = other.m_iSelectedImage;
    m_bLocalUserButton = other.m_bLocalUserButton;
    m_bDragFromCollection = FALSE;
}

void CQXVPDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParent = pWndParent;
    m_bText = FALSE;
    m_strText.Empty();
    // Whether the image is a user image is kept in m_bLocalUserButton, which WithCurrentImage puts
    // here for the length of a call.
    m_bUserButton = FALSE;
}

// ---- Clicks and the press-and-hold timer ----

void CQXVPDropDownToolbarButton::StartTimer() {
    // The timer callback receives no object, so the one static pointer has to name the button, and
    // another button's timer must end first.
    if (s_pButtonTimer != nullptr && s_pButtonTimer != this)
        s_pButtonTimer->StopTimer();
    m_uiTimer = ::SetTimer(m_pWndParent->GetSafeHwnd(), kShowBarTimerId, kShowBarDelay,
                           &CQXVPDropDownToolbarButton::TimerProc);
    // If SetTimer fails, the id stays 0 and the next OnClick counts as a new press.
    if (m_uiTimer != 0)
        s_pButtonTimer = this;
}

void CQXVPDropDownToolbarButton::StopTimer() {
    // The toolbar's window may already be gone; the fields below are reset in either case.
    if (m_uiTimer != 0 && m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        ::KillTimer(m_pWndParent->GetSafeHwnd(), m_uiTimer);
    m_uiTimer = 0;
    if (s_pButtonTimer == this)
        s_pButtonTimer = nullptr;
}

void CQXVPDropDownToolbarButton::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    // The timer id is still set here, so OnClick takes its second path and stops the timer, which
    // would otherwise fire again every 500 ms.
    if (CQXVPDropDownToolbarButton* pButton = s_pButtonTimer)
        pButton->OnClick(pButton->m_pWndParent, FALSE);
}

BOOL CQXVPDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL) {
    if (m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_uiTimer == 0) {
        // The press: the toolbar keeps the button pressed while the delay runs.
        StartTimer();
        return FALSE;
    }
    // The delay is over with the button still held.
    StopTimer();
    if (m_pPopupMenu == nullptr) {
        // On a popup menu bar the frame opens only in customize mode.
        const auto* pPopupBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
        if (pPopupBar == nullptr || CQXVPToolBar::IsCustomizeMode())
            DropDownToolbar(pWnd);
    } else {
        m_pPopupMenu->Close();
    }
    Repaint();
    return TRUE;
}

BOOL CQXVPDropDownToolbarButton::OnClickUp() {
    if (m_uiTimer != 0) {
        // Let go before the delay: a click, which runs the current command.
        StopTimer();
        return FALSE;
    }
    if (m_pPopupMenu == nullptr)
        return FALSE;
    // The toolbar is letting go of the button already.
    m_pPopupMenu->m_bAutoDestroyParent = FALSE;
    // Close only posts its request, so m_pPopupMenu stays set until the frame's window goes.
    m_pPopupMenu->Close();
    return TRUE;
}

void CQXVPDropDownToolbarButton::OnCancelMode() {
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        Repaint();
}

void CQXVPDropDownToolbarButton::Repaint() {
    if (m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return;
    ::InvalidateRect(m_pWndParent->GetSafeHwnd(), m_rect, TRUE);
    m_pWndParent->UpdateWindow();
}

BOOL CQXVPDropDownToolbarButton::DropDownToolbar(CWnd* pWnd) {
    if (m_pToolBar == nullptr || m_pPopupMenu != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectScreen = m_rect;
    pWnd->ClientToScreen(rectScreen);
    const auto* pBar = DYNAMIC_DOWNCAST(CQXVPToolBar, pWnd);
    const BOOL bHorz = pBar == nullptr || pBar->IsHorizontal();
    // A button at left 100, top 50, right 123, bottom 72 on the screen opens its frame at (99, 72)
    // on a horizontal bar and at (124, 50) on a vertical one.
    const CPoint point =
        bHorz ? CPoint(rectScreen.left - 1, rectScreen.bottom) : CPoint(rectScreen.right + 1, rectScreen.top);
    auto* pFrame = new CQXVPDropDownFrame;
    // Linked before Create, so that the frame can find its button while its window is being made.
    pFrame->m_pParentBtn = this;
    m_pPopupMenu = pFrame;
    if (!pFrame->Create(pWnd, point.x, point.y, m_pToolBar)) {
        // The failed frame has already deleted itself; only the pointer to it is left to clear.
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

// ---- Customization ----

BOOL CQXVPDropDownToolbarButton::OnCustomizeMenu(CMenu* pMenu) {
    for (UINT uiCmd : {16914u, 16915u, 16916u, 16913u, 16911u})
        pMenu->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

BOOL CQXVPDropDownToolbarButton::IsExtraSize() const {
    // OnDraw sets m_bInternalDraw around the base's drawing, which then treats the button as one
    // of ordinary size.
    return m_bExtraSize && !m_bInternalDraw;
}

// ---- Stored form ----

void CQXVPDropDownToolbarButton::Serialize(CArchive& ar) {
    CQXVPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // An id of 0 stands for no second toolbar, and loading then skips the search.
        const UINT uiToolbarResID = m_pToolBar != nullptr ? m_pToolBar->GetResourceID() : 0;
        ar << uiToolbarResID << m_strName << m_iSelectedImage;
        return;
    }
    UINT uiToolbarResID = 0;
    ar >> uiToolbarResID >> m_strName >> m_iSelectedImage;
    m_pToolBar = nullptr;
    // Only toolbars that already have a window can match, so the second toolbar must be created
    // before this button is loaded; otherwise m_pToolBar stays null.
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr && uiToolbarResID != 0;) {
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPDropDownToolBar, toolbars.GetNext(pos));
        if (pToolBar != nullptr && ::IsWindow(pToolBar->GetSafeHwnd()) &&
            pToolBar->GetResourceID() == uiToolbarResID) {
            m_pToolBar = pToolBar;
            break;
        }
    }
    // Works out the image again from the command, replacing the index just read, and sets
    // m_bLocalUserButton, which is not stored. Without a second toolbar the image becomes 0.
    SetDefaultCommand(m_nID);
}
