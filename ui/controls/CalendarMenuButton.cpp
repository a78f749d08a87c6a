/*
 * Keeps one date per command in step across its menu buttons, its calendar bars and a map keyed by
 * command ID. SetCalendarByCmdID hands a chosen date to one button, whose SetDate updates itself
 * and the map and then passes the date on to the rest. The map can answer GetCalendarByCmdID even
 * when the command has no button. A click opens a CCalendarPopup at the button's own date, or
 * closes the one that is open.
 */
#include "ui/controls/CalendarMenuButton.h"

#include "platform/base/Archive.h"
#include "platform/user/PaintApi.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarMath.h"
#include "ui/controls/CalendarPopup.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBar.h"

#include <map>

IMPLEMENT_SERIAL(CQXVPCalendarMenuButton, CQXVPToolbarMenuButton,
                 QXVSerialSchemaOf("CQXVPCalendarMenuButton"))

namespace {
// The date last set for each command, for the whole run.
std::map<UINT, COleDateTime>& CalendarsByCmdID() {
    // Built on first use, so no initialisation order between files matters.
    static std::map<UINT, COleDateTime> s_mapCalendars;
    return s_mapCalendars;
}
// A button's repaint takes in the room of its pressed border.
constexpr int kCalendarButtonRepaintMargin = 4;
} // namespace

CQXVPCalendarMenuButton::CQXVPCalendarMenuButton() : m_Calendar(QXVCalendarToday()) {}

CQXVPCalendarMenuButton::CQXVPCalendarMenuButton(UINT uiCmdID, LPCTSTR lpszText, int iImage)
    : CQXVPToolbarMenuButton(uiCmdID, nullptr, iImage, lpszText), m_Calendar(QXVCalendarToday()) {}

CQXVPCalendarMenuButton::~CQXVPCalendarMenuButton() = default;

COleDateTime CQXVPCalendarMenuButton::GetCalendarByCmdID(UINT uiCmdID) {
    const auto it = CalendarsByCmdID().find(uiCmdID);
    if (it != CalendarsByCmdID().end())
        return it->second;
    // The status is what tells a caller that no date was set.
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    return none;
}

void CQXVPCalendarMenuButton::SetCalendarByCmdID(UINT uiCmdID, const COleDateTime& date) {
    const std::vector<CQXVPCalendarMenuButton*> buttons =
        CQXVPToolBar::GetCommandButtonsOf<CQXVPCalendarMenuButton>(uiCmdID);
    // With no button to pass the date on, it goes into the map only and no calendar bar is updated
    // from here.
    if (buttons.empty()) {
        CalendarsByCmdID()[uiCmdID] = date;
        return;
    }
    // One button is enough: notifying reaches the others and the bars.
    buttons.front()->SetDate(date, TRUE);
}

// Records the date here and in the map before anyone else is told. Without bNotify it stops after
// the button's own repaint.
void CQXVPCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bNotify) {
    m_Calendar = date;
    CalendarsByCmdID()[m_nID] = date;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pWndParent->GetSafeHwnd(), &m_rect, TRUE);
    if (!bNotify)
        return;
    for (CQXVPCalendarMenuButton* pOther :
         CQXVPToolBar::GetCommandButtonsOf<CQXVPCalendarMenuButton>(m_nID)) {
        // FALSE keeps the other button from notifying in turn, which would send the date round
        // between them without end.
        if (pOther != this)
            pOther->SetDate(date, FALSE);
    }
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pCalendar = DYNAMIC_DOWNCAST(CQXVPCalendarBar, toolbars.GetNext(pos));
        // A bar takes the date only if it has a window and carries the same command.
        if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && pCalendar->GetCommandID() == m_nID)
            pCalendar->SetDate(date);
    }
}

void CQXVPCalendarMenuButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarMenuButton::CopyFrom(src);
    // The cast is unchecked, so src must be a calendar menu button.
    const auto& source = static_cast<const CQXVPCalendarMenuButton&>(src);
    m_Calendar = source.m_Calendar;
    // Copying also makes the source's date the stored one for the command, even if the map held
    // another.
    CalendarsByCmdID()[m_nID] = m_Calendar;
    m_arSettings = source.m_arSettings;
}

// The base part comes first in both directions, then four integers in array order, so a change to
// either must be made on both sides. The date itself is not written here.
void CQXVPCalendarMenuButton::Serialize(CArchive& ar) {
    CQXVPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        for (const int nSetting : m_arSettings)
            ar << nSetting;
        return;
    }
    // Read into a local array, so an archive exception midway leaves m_arSettings as it was.
    std::array<int, 4> arSettings{};
    for (int& nSetting : arSettings)
        ar >> nSetting;
    m_arSettings = arSettings;
    // The buttons of the command already on the bars tell the date; the last found gives it.
    for (const CQXVPCalendarMenuButton* pOther :
         CQXVPToolBar::GetCommandButtonsOf<CQXVPCalendarMenuButton>(m_nID)) {
        if (pOther != this)
            m_Calendar = pOther->m_Calendar;
    }
}

CQXVPPopupMenu* CQXVPCalendarMenuButton::CreatePopupMenu() {
    return new CCalendarPopup(m_Calendar, m_nID, nullptr);
}

void CQXVPCalendarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    if (pWndParent == nullptr) {
        m_pWndParent = nullptr;
    } else if (pWndParent->IsKindOf(RUNTIME_CLASS(CQXVPMenuBar))) {
        m_bText = TRUE;
    } else if (pWndParent->IsKindOf(RUNTIME_CLASS(CQXVPPopupMenuBar))) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
    }
    // A button of a command with no submenu still drops its calendar.
    m_bDrawDownArrow = TRUE;
}

// An open popup is closed, so a second click toggles. In a popup menu a delayed click only hands
// the button over as the delayed submenu, except in customize mode; otherwise the popup opens at
// once. FALSE means that it did not open.
BOOL CQXVPCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    auto* pMenuBar = DYNAMIC_DOWNCAST(CQXVPMenuBar, m_pWndParent);
    m_bClickedOnArrow = FALSE;
    if (m_pPopupMenu != nullptr) {
        CloseOpenPopup();
    } else if (auto* pPopupBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
               pPopupBar != nullptr && bDelay && !CQXVPToolBar::IsCustomizeMode()) {
        pPopupBar->SetDelayedSubMenu(this, 1);
    } else {
        if (pMenuBar != nullptr) {
            // One menu of a menu bar is open at a time.
            for (int i = 0; i < pMenuBar->GetCount(); ++i) {
                auto* pOther = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pMenuBar->GetButton(i));
                if (pOther != nullptr && pOther != this && pOther->IsDroppedDown())
                    pOther->OnCancelMode();
            }
        }
        if (!OpenPopupMenu(pWnd))
            return FALSE;
    }
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        rect.InflateRect(kCalendarButtonRepaintMargin, kCalendarButtonRepaintMargin);
        ::RedrawWindow(m_pWndParent->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    return TRUE;
}

int CQXVPCalendarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    // The row shows the button as a menu without its command.
    const UINT nID = m_nID;
    m_nID = 0;
    CRect rectRow = rect;
    rectRow.DeflateRect(1, 1);
    const int nWidth = CQXVPToolbarMenuButton::OnDrawOnCustomizeList(pDC, rectRow, bSelected);
    // Put back after drawing, because the ID keys the map and the search for the command's other
    // buttons.
    m_nID = nID;
    return nWidth;
}
