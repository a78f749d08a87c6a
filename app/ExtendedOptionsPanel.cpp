/*
 * Builds a pane of collapsible groups of search criteria and turns what they hold into the
 * engine's shared criteria record. OnCreate makes the groups and controls, sets their font and
 * loads the starting state last, since that needs both to exist. A group's collapsed state doubles
 * as the switch of its criterion: GetOptions reads expanded groups and turns off the filters of
 * collapsed ones, while the share mask has no such flag and simply stays as it was. Only the four
 * collapsed states go to the profile, written by OnClose and read by LoadSettings; the values
 * entered are not stored.
 */
#include "app/ExtendedOptionsPanel.h"

#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"
#include "ui/frames/TasksGroup.h"

#include <limits>

namespace {

constexpr int kTaskHeight = 20;
constexpr LPCWSTR kSettings = L"Settings";
// The drop-down rectangle of the combo boxes, and the first size of every control before the pane
// lays them out.
const CRect kComboRect(0, 0, 250, 250);
const CRect kControlRect(0, 0, 10, 10);

constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL;
constexpr DWORD kPickerStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;

// The order matters: GetOptions stores the selected index itself as nWhichTime, and LoadSettings
// uses CFindDate::kCreated as an index into this list.
constexpr LPCWSTR kDateKinds[] = {L"files Modified", L"files Created", L"files Last Accessed"};
// GetOptions compares the shown text with the first entry, while LoadSettings selects by the value
// of SearchCriteria::kAtLeast, so entry and constant have to stay in step.
constexpr LPCWSTR kSizeModes[] = {L"at least", L"at most"};
// SizeLimit picks its factor by the index in this list, so a new or moved unit needs a change
// there too.
constexpr LPCWSTR kSizeUnits[] = {L"Bytes", L"KiloBytes", L"MegaBytes"};

BOOL CreateEdit(CEdit& wnd, DWORD dwStyle, CWnd* pParent, UINT nID) {
    if (!wnd.Create(dwStyle, kControlRect, pParent, nID))
        return FALSE;
    // The edge is added after creation, and SWP_FRAMECHANGED makes the window work out its frame
    // again so that the edge shows.
    wnd.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return TRUE;
}

// kComboStyle has no CBS_SORT, so the items stay in array order and a selection index is also an
// index into the array.
template <size_t N> BOOL CreateCombo(CComboBox& wnd, CWnd* pParent, UINT nID, LPCWSTR const (&items)[N]) {
    if (!wnd.Create(kComboStyle, kComboRect, pParent, nID))
        return FALSE;
    for (LPCWSTR item : items)
        wnd.AddString(item);
    return TRUE;
}

} // namespace

IMPLEMENT_DYNAMIC(CExtendedOptionsPanel, CQXVPTasksPane)

BEGIN_MESSAGE_MAP(CExtendedOptionsPanel, CQXVPTasksPane)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CExtendedOptionsPanel::CExtendedOptionsPanel() = default;
CExtendedOptionsPanel::~CExtendedOptionsPanel() = default;

// ---- Creation and close ----

int CExtendedOptionsPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPTasksPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCaption(L"Advanced");
    m_bCanCollapse = TRUE;
    SetWrapLabelText(TRUE);
    // Returning -1 from the creation handler makes the creation of the whole pane fail, so a pane
    // never lives on with some of its controls missing.
    if (!CreateControls())
        return -1;
    // Every control shows the system's dialog font.
    const auto hFont = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
    // This walks the pane's direct children, so it has to come after CreateControls; a control
    // made later would not get the font.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, WM_SETFONT, hFont, FALSE);
    LoadSettings();
    return 0;
}

int CExtendedOptionsPanel::AddCriterionGroup(LPCTSTR lpszName) {
    return AddGroup(0, lpszName, FALSE, FALSE, nullptr);
}

// Each control is created as a child of the pane first, and its handle is then given to its group
// as a task. The first failure ends the work with FALSE, and OnCreate then gives up the pane.
BOOL CExtendedOptionsPanel::CreateControls() {
    m_nShareGroup = AddCriterionGroup(L"Share mask");
    if (!CreateEdit(m_wndShareMask, kEditStyle, this, IDC_SHARE_MASK))
        return FALSE;
    AddWindowTask(m_nShareGroup, m_wndShareMask.GetSafeHwnd(), kTaskHeight);

    m_nTextGroup = AddCriterionGroup(L"Containing Text");
    if (!CreateEdit(m_wndText, kEditStyle, this, IDC_CONTAINING_TEXT))
        return FALSE;
    AddWindowTask(m_nTextGroup, m_wndText.GetSafeHwnd(), kTaskHeight);

    m_nDateGroup = AddCriterionGroup(L"Date");
    if (!CreateCombo(m_wndDateKind, this, IDC_DATE_KIND, kDateKinds) ||
        !m_wndDateFrom.Create(L"From", kPickerStyle, kControlRect, this, IDC_DATE_FROM) ||
        !m_wndDateTo.Create(L"To", kPickerStyle, kControlRect, this, IDC_DATE_TO))
        return FALSE;
    AddWindowTask(m_nDateGroup, m_wndDateKind.GetSafeHwnd(), kTaskHeight);
    AddTask(m_nDateGroup, L"From:", -1, 0);
    AddWindowTask(m_nDateGroup, m_wndDateFrom.GetSafeHwnd(), kTaskHeight);
    AddTask(m_nDateGroup, L"To:", -1, 0);
    AddWindowTask(m_nDateGroup, m_wndDateTo.GetSafeHwnd(), kTaskHeight);

    m_nSizeGroup = AddCriterionGroup(L"File Size");
    // The pickers show the date alone, with a drop-down calendar and no spin button.
    constexpr DWORD kPickerFlags = CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_DROPCALENDAR;
    constexpr DWORD kPickerMask = 0xBF;
    m_wndDateFrom.SetState(kPickerFlags, kPickerMask);
    m_wndDateTo.SetState(kPickerFlags, kPickerMask);
    if (!CreateCombo(m_wndSizeMode, this, IDC_SIZE_MODE, kSizeModes) ||
        !CreateEdit(m_wndSizeNumber, kEditStyle | ES_NUMBER, this, IDC_SIZE_NUMBER) ||
        !CreateCombo(m_wndSizeUnit, this, IDC_SIZE_UNIT, kSizeUnits))
        return FALSE;
    AddWindowTask(m_nSizeGroup, m_wndSizeMode.GetSafeHwnd(), kTaskHeight);
    AddWindowTask(m_nSizeGroup, m_wndSizeNumber.GetSafeHwnd(), kTaskHeight);
    AddWindowTask(m_nSizeGroup, m_wndSizeUnit.GetSafeHwnd(), kTaskHeight);
    return TRUE;
}

void CExtendedOptionsPanel::LoadSettings() {
    CWinApp* pApp = AfxGetApp();
    // Without an application there is no profile: every group starts collapsed.
    auto collapsed = [pApp](LPCWSTR lpszEntry) {
        // The default of 1 means a missing entry reads as collapsed, so on a first run every group
        // is closed and no filter is on.
        return pApp != nullptr ? pApp->GetProfileInt(kSettings, lpszEntry, 1) != 0 : TRUE;
    };
    SetCollapsed(m_nSizeGroup, collapsed(L"search_size"));
    SetCollapsed(m_nShareGroup, collapsed(L"search_sharing"));
    SetCollapsed(m_nTextGroup, collapsed(L"search_text"));
    SetCollapsed(m_nDateGroup, collapsed(L"search_date"));

    m_wndSizeNumber.SetWindowText(L"0");
    m_wndSizeMode.SetCurSel(SearchCriteria::kAtLeast);
    // Index 1 is KiloBytes; with the number 0 the limit starts as 0 bytes.
    m_wndSizeUnit.SetCurSel(1);
    m_wndDateFrom.SetDate(PreviousMonthDay(COleDateTime::GetCurrentTime()).m_dt);
    m_wndDateKind.SetCurSel(CFindDate::kCreated);
}

void CExtendedOptionsPanel::OnClose() {
    if (CWinApp* pApp = AfxGetApp()) {
        // These entry names must match those LoadSettings reads. The value is 1 for collapsed and
        // 0 for expanded.
        pApp->WriteProfileInt(kSettings, L"search_size", IsCollapsed(m_nSizeGroup));
        pApp->WriteProfileInt(kSettings, L"search_sharing", IsCollapsed(m_nShareGroup));
        pApp->WriteProfileInt(kSettings, L"search_text", IsCollapsed(m_nTextGroup));
        pApp->WriteProfileInt(kSettings, L"search_date", IsCollapsed(m_nDateGroup));
    }
    // The pane is hidden, as by its close button, never destroyed: the frame keeps using it.
    OnPressCloseButton();
}

// A group the pane does not hold (before creation, after destruction) counts as collapsed: its
// criterion is off.
BOOL CExtendedOptionsPanel::IsCollapsed(int nGroup) const {
    const CQXVPTasksGroup* pGroup = GetGroup(nGroup);
    return pGroup == nullptr || pGroup->m_bIsCollapsed ? TRUE : FALSE;
}

void CExtendedOptionsPanel::SetCollapsed(int nGroup, BOOL bCollapsed) {
    if (CQXVPTasksGroup* pGroup = GetGroup(nGroup))
        CollapseGroup(pGroup, bCollapsed);
}

// ---- The criteria ----

void CExtendedOptionsPanel::GetOptions() {
    // The record is static and is updated in place. A filter that is off only has its flag
    // cleared; its other fields keep the values of an earlier call, so a reader must look at the
    // flag first.
    SearchCriteria& criteria = COrvane::searchCriteria;
    CString strText;

    if (!IsCollapsed(m_nSizeGroup)) {
        m_wndSizeMode.GetWindowText(strText);
        criteria.nSizeMode = strText == kSizeModes[0] ? SearchCriteria::kAtLeast : SearchCriteria::kAtMost;
        criteria.bSizeFilter = TRUE;
        m_wndSizeNumber.GetWindowText(strText);
        criteria.nSizeLimit = SizeLimit(strText, m_wndSizeUnit.GetCurSel());
    } else {
        criteria.bSizeFilter = FALSE;
    }

    criteria.bTextFilter = FALSE;
    if (!IsCollapsed(m_nTextGroup)) {
        m_wndText.GetWindowText(strText);
        // An expanded group with an empty box leaves the text filter off, just as a collapsed one
        // does.
        if (!strText.IsEmpty()) {
            criteria.bTextFilter = TRUE;
            criteria.strText = strText;
        }
    }

    // A collapsed share mask leaves the mask of the last search that had it expanded.
    if (!IsCollapsed(m_nShareGroup))
        m_wndShareMask.GetWindowText(criteria.strShareMask);

    criteria.bDateFilter = FALSE;
    if (!IsCollapsed(m_nDateGroup)) {
        criteria.bDateFilter = TRUE;
        if (const int nKind = m_wndDateKind.GetCurSel(); nKind != CB_ERR)
            criteria.dateFilter.nWhichTime = nKind;
        const COleDateTime from(m_wndDateFrom.GetDate());
        const COleDateTime to(m_wndDateTo.GetDate());
        // The picked days are widened to whole days, from 00:00:00 to 23:59:59, so choosing 3 May
        // in both pickers covers all of 3 May.
        criteria.dateFilter.dateFrom = COleDateTime(from.GetYear(), from.GetMonth(), from.GetDay(), 0, 0, 0);
        criteria.dateFilter.dateTo = COleDateTime(to.GetYear(), to.GetMonth(), to.GetDay(), 23, 59, 59);
    }
}

// Gives the limit in bytes and never overflows: a result too large becomes the largest 64-bit
// value. For example, "500" with unit 1 gives 512,000 and "2" with unit 2 gives 2,048,000.
std::int64_t CExtendedOptionsPanel::SizeLimit(const CString& strNumber, int nUnit) {
    // Users and stored parameter files know a megabyte here as 1,024,000 bytes.
    const std::int64_t nFactor = nUnit == 0 ? 1 : nUnit == 1 ? 1024 : 1'024'000;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // The leading decimal digits, as far as they go; a number too large for a limit is the largest.
    std::int64_t nNumber = 0;
    // ES_NUMBER stops letters being typed but not pasted, so the text may hold other characters.
    // "12a3" gives 12, and an empty text gives 0.
    for (int i = 0; i < strNumber.GetLength() && strNumber[i] >= L'0' && strNumber[i] <= L'9'; ++i) {
        const int nDigit = strNumber[i] - L'0';
        // The test is turned round so that it cannot overflow itself. With 922,337,203,685,477,580
        // read so far, a 7 passes and gives exactly kLargest, while an 8 lowers the quotient to
        // ...579 and returns kLargest at once.
        if (nNumber > (kLargest - nDigit) / 10)
            return kLargest;
        nNumber = nNumber * 10 + nDigit;
    }
    // Dividing the maximum by the factor checks the product before it is formed.
    return nNumber > kLargest / nFactor ? kLargest : nNumber * nFactor;
}

// The same day one month back, at midnight: 15 January 2024 gives 15 December 2023, the year
// stepping back with the month.
COleDateTime CExtendedOptionsPanel::PreviousMonthDay(const COleDateTime& now) {
    const int nYear = now.GetMonth() == 1 ? now.GetYear() - 1 : now.GetYear();
    const int nMonth = now.GetMonth() == 1 ? 12 : now.GetMonth() - 1;
    // The first day of this month, less a day, is the last day of the previous one.
    const COleDateTime lastDay =
        COleDateTime(now.GetYear(), now.GetMonth(), 1, 0, 0, 0) - COleDateTimeSpan(1, 0, 0, 0);
    // The day is cut to the length of the shorter month: for 31 March 2023 lastDay is 28 February,
    // so the result is 28 February and not a date that does not exist.
    const int nDay = std::min(now.GetDay(), lastDay.GetDay());
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
}
