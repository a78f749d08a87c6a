// CPropertySheet: its window, its pages and the buttons that end it.

#include "platform/afx/PropertySheet.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/TabCtrl.h"
#include "platform/controls/BasicControls.h"
#include "platform/user/DialogState.h"

#include <algorithm>

// Builds the sheet as a dialog template made in code, then runs its pages behind the tab control.
// DoModal and Create both go through SheetTemplate; WM_INITDIALOG then fills the tabs, lays the
// window out and activates the start page. Page changes from the tabs, the keyboard or the program
// end in ActivatePage, which makes a page's window on first use; m_nActive holds the page shown,
// or -1 before the first. PSM_CHANGED and PSM_UNCHANGED keep m_changed and the Apply button in
// step. OK, Cancel and the close box end in EndSheet unless a page refuses.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
    ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
    ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnPageChanged)
    ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnPageUnchanged)
    ON_COMMAND(IDOK, &CPropertySheet::OnOK)
    ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancel)
    ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
    ON_WM_CLOSE()
END_MESSAGE_MAP()
// clang-format on

namespace {

// The sheet's font when its first page names none.
constexpr WORD kDefaultPointSize = 8;
constexpr const wchar_t* kDefaultFace = L"MS Shell Dlg";

// Dialog units of the sheet's layout.
constexpr RECT kMargin{0, 0, 7, 7};
// Left and top are 0, so that after MapDialogRect the right and bottom are a width and a height in
// pixels.
constexpr RECT kButton{0, 0, 50, 14};
constexpr RECT kButtonGap{0, 0, 4, 0};

constexpr DWORD kModalStyle = DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kModelessStyle = kModalStyle | WS_VISIBLE;

struct SheetButton {
    int id;
    const wchar_t* text;
    DWORD style;
};
// The order here is the order in the template, and so the tab order, and also the order from left
// to right in LayOut. Apply starts disabled because no page has changed yet.
constexpr SheetButton kButtons[] = {
    {IDOK, L"OK", BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, L"Cancel", BS_PUSHBUTTON},
    {static_cast<int>(ID_APPLY_NOW), L"&Apply", BS_PUSHBUTTON | WS_DISABLED},
    {IDHELP, L"Help", BS_PUSHBUTTON},
};

// Gives no position: LayOut moves the tab control and the shown buttons once the window exists,
// and the size set here is just the button size until then.
platform::user::DialogItemTemplate Item(const wchar_t* className, const wchar_t* text, int id, DWORD style) {
    platform::user::DialogItemTemplate item;
    item.className = className;
    item.text.text = text;
    item.id = static_cast<DWORD>(id);
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    item.cx = static_cast<short>(kButton.right);
    item.cy = static_cast<short>(kButton.bottom);
    return item;
}

// The result of LayOutSheet in client pixels; buttons has one rectangle for each button that is
// shown, from left to right.
struct SheetLayout {
    CRect tab;
    std::vector<CRect> buttons;
    CSize client;
};

// The tab control round the page area with a margin, the buttons in a row under it to the right,
// and the client area that holds them. tabInsets: what the tab control adds on each side of the
// page area.
SheetLayout LayOutSheet(CSize page, const CRect& tabInsets, CSize margin, CSize button, int gap,
                        size_t buttons) {
    SheetLayout layout;
    // The last button has no gap after it: four buttons of 50 with a gap of 4 take 4 * 54 - 4 =
    // 212.
    const int row = buttons == 0 ? 0 : static_cast<int>(buttons) * (button.cx + gap) - gap;
    layout.tab.SetRect(margin.cx, margin.cy, margin.cx + tabInsets.left + page.cx + tabInsets.right,
                       margin.cy + tabInsets.top + page.cy + tabInsets.bottom);
    // Small pages must not push the buttons past the left margin, so the tab control grows to the
    // row's width. With a margin of 7, a row of 212 and a tab control ending at 215, the right
    // edge becomes 219 and the client width 226.
    layout.tab.right = std::max(layout.tab.right, static_cast<LONG>(margin.cx + row));
    layout.client = CSize(layout.tab.right + margin.cx, layout.tab.bottom + margin.cy);
    if (buttons > 0) {
        // Aligns the row with the tab control's right edge: 226 - 7 - 212 = 7 in the example
        // above.
        int left = layout.client.cx - margin.cx - row;
        for (size_t i = 0; i < buttons; ++i) {
            // The client height still ends one margin below the tab control here, which makes it
            // the top of the row; the row's own height and margin are added after the loop.
            layout.buttons.emplace_back(left, layout.client.cy, left + button.cx,
                                        layout.client.cy + button.cy);
            left += button.cx + gap;
        }
        layout.client.cy += button.cy + margin.cy;
    }
    return layout;
}

} // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd) {
    m_strCaption.LoadString(nIDCaption);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption) {
    m_psh.nStartPage = iSelectPage;
}

// Before the window exists there is no tab control and the page just joins the list; OnInitDialog
// makes its tab later. On the screen the tab goes to the end, so tab indexes stay equal to page
// indexes.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    m_pages.push_back(pPage);
    if (CTabCtrl* pTab = GetTabControl()) {
        pTab->InsertItem(pTab->GetItemCount(), pPage->GetTitle());
    }
}

int CPropertySheet::GetPageCount() const {
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // Out of range, -1 included, gives null, so the results of GetPageIndex, PageOfWindow and
    // GetActiveIndex can be passed in unchecked.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

int CPropertySheet::PageOfWindow(HWND hWnd) const {
    // Pages not made yet have a null m_hWnd, so a null handle would otherwise match the first of
    // them.
    if (hWnd == nullptr) {
        return -1;
    }
    const auto it = std::find_if(m_pages.begin(), m_pages.end(),
                                 [hWnd](const CPropertyPage* p) { return p->m_hWnd == hWnd; });
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(GetActiveIndex());
}

int CPropertySheet::GetActiveIndex() const {
    // Without a window the start page stands for the active one; EndSheet stores the last page
    // there, so the answer still holds after the sheet has closed.
    return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (GetPage(nPage) == nullptr) {
        return FALSE;
    }
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return SwitchTo(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    // A page that is not in the sheet has index -1, which the other overload turns down with
    // FALSE.
    return SetActivePage(GetPageIndex(pPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    // Only an object attached to the handle is found, so this works once OnInitDialog has
    // subclassed the control. The handle is asked for by message, the same way code outside the
    // class can get it.
    return dynamic_cast<CTabCtrl*>(
        FromHandlePermanent(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText) {
    m_strCaption = lpszText;
    if (m_hWnd != nullptr) {
        SetWindowText(m_strCaption);
    }
}

void CPropertySheet::EnableStackedTabs(BOOL bStacked) {
    m_bStacked = bStacked;
}

// Describes the window from the current caption, first page and m_bStacked, which is why
// EnableStackedTabs has no effect on a sheet already made.
platform::user::DialogTemplate CPropertySheet::SheetTemplate(DWORD dwStyle, DWORD dwExStyle) const {
    platform::user::DialogTemplate sheet;
    // DS_SETFONT is added whatever style the caller passes, because the point size and face below
    // count only with it.
    sheet.style = dwStyle | DS_SETFONT;
    // WS_EX_CONTROLPARENT lets the dialog keys move the focus into the controls of the pages,
    // which are child windows of the sheet.
    sheet.exStyle = dwExStyle | WS_EX_CONTROLPARENT;
    sheet.caption = m_strCaption.GetString();
    sheet.pointSize = kDefaultPointSize;
    sheet.fontName = kDefaultFace;
    // The sheet speaks in its pages' font, so that its dialog units are theirs.
    if (!m_pages.empty()) {
        // The default font stays when the template cannot be loaded or names no font.
        if (const auto first = m_pages.front()->LoadTemplate(); first && (first->style & DS_SETFONT) != 0) {
            sheet.pointSize = first->pointSize;
            sheet.fontName = first->fontName;
        }
    }
    sheet.items.push_back(Item(WC_TABCONTROLW, L"", static_cast<int>(AFX_IDC_TAB_CONTROL),
                               WS_GROUP | (m_bStacked ? TCS_MULTILINE : TCS_SINGLELINE)));
    for (const SheetButton& button : kButtons) {
        sheet.items.push_back(Item(L"Button", button.text, button.id, button.style));
    }
    return sheet;
}

INT_PTR CPropertySheet::DoModal() {
    // Must be settled before the window is made: OnInitDialog reads the flag to decide on the
    // buttons, and EndSheet to choose how to end. It also clears what an earlier Create left set.
    m_psh.dwFlags &= ~PSH_MODELESS;
    // The window classes of the buttons and the tab control must be registered before the dialog
    // is made from a template that names them.
    platform::controls::RegisterBasicControls();
    InitCommonControls();
    return DoModalFromTemplate(SheetTemplate(kModalStyle, 0), DialogParentWindow(m_pParentWnd));
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    m_psh.dwFlags |= PSH_MODELESS;
    m_pParentWnd = pParentWnd;
    platform::controls::RegisterBasicControls();
    InitCommonControls();
    const DWORD style = dwStyle == static_cast<DWORD>(-1) ? kModelessStyle : dwStyle;
    return CreateDlgFromTemplate(SheetTemplate(style, dwExStyle), DialogParentWindow(pParentWnd));
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    // The message map leads here so that a derived class's override of the virtual OnInitDialog is
    // the one that runs.
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog() {
    // The same object can be shown again, so the state of the last showing is dropped; with -1,
    // ActivatePage finds no old page to hide.
    m_nActive = -1;
    m_changed.clear();
    // Must come before GetTabControl, which would give null for a control with no CTabCtrl
    // attached, and the loop below uses its result unchecked.
    m_tabCtrl.SubclassWindow(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL)));
    CTabCtrl* pTab = GetTabControl();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        pTab->InsertItem(static_cast<int>(i), m_pages[i]->GetTitle());
    }
    // A modeless sheet (a child sheet too) has no buttons of its own: the program that keeps it
    // decides when it ends.
    for (const SheetButton& button : kButtons) {
        const bool shown =
            !IsModeless() &&
            (button.id != static_cast<int>(ID_APPLY_NOW) || (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0) &&
            (button.id != IDHELP || (m_psh.dwFlags & PSH_HASHELP) != 0);
        // A hidden button is disabled too, so that it takes no keyboard input. LayOut and
        // EnableApply then pass over it by its missing WS_VISIBLE style.
        if (!shown) {
            CWnd* pButton = GetDlgItem(button.id);
            pButton->ShowWindow(SW_HIDE);
            pButton->EnableWindow(FALSE);
        }
    }
    // Follows the tabs and the hiding of buttons, since both change the sizes, and precedes the
    // first page, which is placed in the finished page area.
    LayOut();
    if (!m_pages.empty()) {
        // A start page past the end becomes the last: 7 with three pages gives 2. The check for
        // pages keeps the upper bound from being -1, below the lower one.
        ActivatePage(std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1));
    }
    // A child sheet stays where its parent put it.
    if ((GetStyle() & WS_CHILD) == 0) {
        CenterWindow();
    }
    return TRUE;
}

void CPropertySheet::LayOut() {
    const auto units = [this](RECT rect) {
        MapDialogRect(m_hWnd, &rect);
        return CSize(rect.right, rect.bottom);
    };
    // The largest page, each in its own template's dialog units.
    CSize page(0, 0);
    // Templates are measured rather than windows, because pages are made only when first shown.
    // One that cannot be loaded adds nothing to the size.
    for (const CPropertyPage* pPage : m_pages) {
        if (const auto t = pPage->LoadTemplate()) {
            const RECT size = platform::user::MapDialogUnits(RECT{0, 0, t->cx, t->cy},
                                                             platform::user::LayoutFor(*t).baseUnits);
            page.cx = std::max(page.cx, size.right);
            page.cy = std::max(page.cy, size.bottom);
        }
    }
    std::vector<CWnd*> shownButtons;
    for (const SheetButton& b : kButtons) {
        // Tests the button's own style, as IsWindowVisible would also answer no while the sheet
        // itself is still hidden.
        if (CWnd* pButton = GetDlgItem(b.id); (pButton->GetStyle() & WS_VISIBLE) != 0) {
            shownButtons.push_back(pButton);
        }
    }
    // The rows of the tabs depend on the control's width, so it is placed twice.
    CWnd* pTab = GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL));
    SheetLayout layout;
    for (int pass = 0; pass < 2; ++pass) {
        CRect frame(0, 0, 0, 0);
        // Asks what window surrounds an empty page area. An answer of (-4, -24, 4, 4) means insets
        // of 4 left, 24 top, 4 right and 4 bottom, hence the changed signs below.
        pTab->SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
        layout = LayOutSheet(page, CRect(-frame.left, -frame.top, frame.right, frame.bottom), units(kMargin),
                             units(kButton), units(kButtonGap).cx, shownButtons.size());
        pTab->MoveWindow(&layout.tab);
    }
    for (size_t i = 0; i < shownButtons.size(); ++i) {
        shownButtons[i]->MoveWindow(&layout.buttons[i]);
    }
    CRect window(CPoint(0, 0), layout.client);
    // Adds the caption and borders to the client size. The rectangle's left and top may turn
    // negative, so only its width and height are used.
    AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect CPropertySheet::PageArea() const {
    CWnd* pTab = GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL));
    CRect area;
    pTab->GetWindowRect(&area);
    // TCM_ADJUSTRECT with FALSE cuts the tabs and borders off the control's rectangle; converting
    // first leaves the result in the coordinates a child page is placed in.
    ScreenToClient(&area);
    pTab->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

// Asks the active page before moving on, which ActivatePage does not. The page already active is
// not asked, and the switch counts as done.
bool CPropertySheet::SwitchTo(int nPage) {
    if (nPage == m_nActive) {
        return true;
    }
    if (CPropertyPage* pActive = GetPage(m_nActive); pActive != nullptr && !pActive->OnKillActive()) {
        return false;
    }
    ActivatePage(nPage);
    return true;
}

// Takes over without asking the old page; callers have asked it already or mean to override it.
// nPage must be a valid index.
void CPropertySheet::ActivatePage(int nPage) {
    CPropertyPage* pPage = GetPage(nPage);
    if (pPage->m_hWnd == nullptr) {
        // Nothing has changed yet when the page cannot be made, so the old page stays active and
        // visible.
        if (!pPage->CreatePage(this)) {
            return;
        }
        // After the tab control in the tab order, before the buttons.
        const CRect area = PageArea();
        CWnd* pTab = GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL));
        pPage->SetWindowPos(pTab, area.left, area.top, area.Width(), area.Height(), SWP_NOACTIVATE);
    }
    CPropertyPage* pOld = GetPage(m_nActive);
    m_nActive = nPage;
    // Setting the selection by message sends no TCN_SELCHANGING or TCN_SELCHANGE, so this does not
    // come back through OnNotify.
    GetTabControl()->SetCurSel(nPage);
    // Runs while a new page is still hidden, so its controls are filled before they appear.
    pPage->OnSetActive();
    pPage->SetWindowPos(nullptr, 0, 0, 0, 0,
                        SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pOld != nullptr && pOld != pPage) {
        // The focus must not stay behind in a page that disappears.
        const bool hadFocus = ::IsChild(pOld->m_hWnd, ::GetFocus()) != FALSE;
        pOld->ShowWindow(SW_HIDE);
        if (hadFocus) {
            platform::user::SetDialogFocus(m_hWnd, GetTabControl()->m_hWnd);
        }
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && !m_pages.empty() &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR)) {
        const bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
        const int count = GetPageCount();
        // Going back adds count - 1 so that the remainder wraps without turning negative: from
        // page 0 of 3, (0 + 2) % 3 = 2. The key is used up even when the page refuses to be left.
        SwitchTo((m_nActive + (back ? count - 1 : 1)) % count);
        return TRUE;
    }
    return PreTranslateInput(pMsg);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR->idFrom != AFX_IDC_TAB_CONTROL) {
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    switch (pNMHDR->code) {
    case TCN_SELCHANGING: {
        // A page that does not let itself be left keeps its tab.
        CPropertyPage* pActive = GetActivePage();
        *pResult = pActive != nullptr && !pActive->OnKillActive();
        return TRUE;
    }
    case TCN_SELCHANGE:
        // Goes straight to ActivatePage, since TCN_SELCHANGING has asked the old page already;
        // SwitchTo would ask it a second time.
        ActivatePage(GetTabControl()->GetCurSel());
        *pResult = 0;
        return TRUE;
    default:
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL)));
}

LRESULT CPropertySheet::OnPageChanged(WPARAM wParam, LPARAM) {
    CPropertyPage* pPage = GetPage(PageOfWindow(reinterpret_cast<HWND>(wParam)));
    // Each page is listed once however often it reports a change, so a single PSM_UNCHANGED clears
    // it. An unknown window gives null and is not added.
    if (pPage != nullptr && std::find(m_changed.begin(), m_changed.end(), pPage) == m_changed.end()) {
        m_changed.push_back(pPage);
    }
    EnableApply();
    return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM wParam, LPARAM) {
    std::erase(m_changed, GetPage(PageOfWindow(reinterpret_cast<HWND>(wParam))));
    EnableApply();
    return 0;
}

void CPropertySheet::EnableApply() {
    CWnd* pApply = GetDlgItem(static_cast<int>(ID_APPLY_NOW));
    // A sheet without a visible Apply button keeps it disabled.
    if ((pApply->GetStyle() & WS_VISIBLE) != 0) {
        pApply->EnableWindow(!m_changed.empty());
    }
}

bool CPropertySheet::ApplyAll() {
    // Only the active page can hold control values not yet saved, as the others were asked when
    // they were left.
    if (CPropertyPage* pActive = GetActivePage(); pActive != nullptr && !pActive->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        // Pages never shown have no window and nothing to apply. On a refusal the pages before it
        // have already applied, and m_changed is kept, so Apply stays available.
        if (pPage->m_hWnd != nullptr && !pPage->OnApply()) {
            ActivatePage(i);
            return false;
        }
    }
    m_changed.clear();
    EnableApply();
    return true;
}

void CPropertySheet::OnOK() {
    if (ApplyAll()) {
        EndSheet(IDOK);
    }
}

void CPropertySheet::OnApplyNow() {
    ApplyAll();
}

void CPropertySheet::OnCancel() {
    // Only the active page is asked, and before any page is reset, so a refusal leaves them all
    // untouched.
    if (CPropertyPage* pActive = GetActivePage(); pActive != nullptr && !pActive->OnQueryCancel()) {
        return;
    }
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->m_hWnd != nullptr) {
            pPage->OnReset();
        }
    }
    EndSheet(IDCANCEL);
}

void CPropertySheet::OnClose() {
    // The close box counts as Cancel: the active page may refuse, and the pages are reset before
    // the window goes.
    OnCancel();
}

void CPropertySheet::EndSheet(int nResult) {
    // The page shown last is the one the sheet opens with next time.
    m_psh.nStartPage = static_cast<UINT>(std::max(m_nActive, 0));
    if (IsModeless()) {
        DestroyWindow();
    } else {
        // The result becomes what DoModal returns; a modeless sheet has no loop to end and is
        // destroyed directly.
        EndModalLoop(nResult);
    }
}
