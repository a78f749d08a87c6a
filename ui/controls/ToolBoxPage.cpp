/*
 * Keeps a column of buttons, the index of the checked one and the first visible row, and lays the
 * column out again when a button is added, the first row is set or the window is resized. A click
 * comes in as WM_COMMAND, is matched to a button by window handle, moves the check and is then
 * passed to the owner. The row arithmetic is left to LayOutPage; RepositionButtons applies its
 * rectangles to the button windows.
 */
#include "ui/controls/ToolBoxPage.h"

#include "platform/afx/AfxWin.h"
#include "ui/controls/ToolBoxMath.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPToolBoxPage, CQXVPControlBar)

BEGIN_MESSAGE_MAP(CQXVPToolBoxPage, CQXVPControlBar)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
// The tools' ids count up from here, one per tool.
constexpr UINT kFirstToolId = 1;
} // namespace

void CQXVPToolBoxPageOwner::PostToolCommand(CWnd& wndToolBox) {
    CWnd* pOwner = wndToolBox.GetOwner();
    if (pOwner == nullptr)
        pOwner = wndToolBox.GetParent();
    // The mask keeps the id in the low word. The high word stays 0, which is BN_CLICKED, so the
    // owner sees the command as a button click.
    if (pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, static_cast<WPARAM>(wndToolBox.GetDlgCtrlID() & 0xFFFF),
                            reinterpret_cast<LPARAM>(wndToolBox.GetSafeHwnd()));
}

CQXVPToolBoxPage::CQXVPToolBoxPage() {
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CQXVPToolBoxPage::~CQXVPToolBoxPage() = default;

BOOL CQXVPToolBoxPage::Create(const CString& strName, CWnd* pParentWnd, UINT nID) {
    // A page stays in its toolbox: it is never dragged out of it.
    if (!CQXVPControlBar::CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), pParentWnd,
                                   nID, 0))
        return FALSE;
    SetWindowText(strName);
    return TRUE;
}

int CQXVPToolBoxPage::AddButton(const CString& strText) {
    auto pButton = std::make_unique<CQXVPToolBoxButton>();
    // The id is the new tool's index plus one, as the button is added to the array only after its
    // window exists; a failed one uses up no id.
    const UINT nID = kFirstToolId + static_cast<UINT>(m_arButtons.size());
    if (!pButton->Create(strText, this, nID))
        return -1;
    m_arButtons.push_back(std::move(pButton));
    RepositionButtons();
    return GetButtonCount() - 1;
}

CQXVPToolBoxButton* CQXVPToolBoxPage::GetButton(int nButton) const {
    return nButton >= 0 && nButton < GetButtonCount() ? m_arButtons[static_cast<size_t>(nButton)].get()
                                                      : nullptr;
}

BOOL CQXVPToolBoxPage::SetSelected(int nButton) {
    // A second click on the selected tool leaves it checked; OnCommand still reports it.
    if (nButton == m_nCheckedButton)
        return TRUE;
    if (CQXVPToolBoxButton* pOld = GetButton(m_nCheckedButton))
        pOld->SendMessage(BM_SETCHECK, 0);
    m_nCheckedButton = nButton;
    // GetButton returns null for -1, so clearing the selection unchecks the old tool and checks
    // none.
    if (CQXVPToolBoxButton* pNew = GetButton(nButton))
        pNew->SendMessage(BM_SETCHECK, 1);
    return TRUE;
}

int CQXVPToolBoxPage::FindButton(HWND hwndButton) const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arButtons[static_cast<size_t>(i)]->GetSafeHwnd() == hwndButton)
            return i;
    return -1;
}

int CQXVPToolBoxPage::GetRowHeight() const {
    return GlobalDataInstance().textHeight + 4;
}

int CQXVPToolBoxPage::GetFullHeight() const {
    // With 5 tools and rows of 20 pixels this is 4 + 100 + 4 = 108. The last row then ends at 104,
    // above the bottom edge, so LayOutPage doesn't count it as below the bottom.
    return 4 + GetButtonCount() * GetRowHeight() + 4;
}

void CQXVPToolBoxPage::SetFirstVisible(int nFirstVisible) {
    m_nFirstVisible = nFirstVisible;
    RepositionButtons();
}

void CQXVPToolBoxPage::SetScrollOffset(int nOffset) {
    // With rows of 20 pixels an offset of 25 gives 2, as the first row is gone and the second is
    // cut; an offset of 40 gives 2 as well.
    SetFirstVisible(toolbox::FirstVisibleForOffset(nOffset, GetRowHeight()));
}

void CQXVPToolBoxPage::RepositionButtons() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const toolbox::PageRows page =
        toolbox::LayOutPage(rectClient, GetRowHeight(), GetButtonCount(), m_nFirstVisible);
    m_nButtonsBelowBottom = page.nBelowBottom;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CQXVPToolBoxButton& button = *m_arButtons[static_cast<size_t>(i)];
        // A hidden tool has an empty rectangle: its window shrinks to nothing but keeps its index
        // and its check.
        const CRect& rect = page.rows[static_cast<size_t>(i)];
        button.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(button.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

BOOL CQXVPToolBoxPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nButton = FindButton(reinterpret_cast<HWND>(lParam));
    if (nButton < 0)
        return CQXVPControlBar::OnCommand(wParam, lParam);
    // The selection moves first, so the owner already finds the new tool when it asks the page.
    SetSelected(nButton);
    if (m_pOwner != nullptr)
        m_pOwner->OnClickTool(m_pOwner->GetPageNumber(this), m_nCheckedButton);
    return TRUE;
}

void CQXVPToolBoxPage::OnSize(UINT nType, int cx, int cy) {
    CQXVPControlBar::OnSize(nType, cx, cy);
    RepositionButtons();
    if (m_pOwner != nullptr)
        m_pOwner->OnPageResized(this);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

BOOL CQXVPToolBoxPage::OnEraseBkgnd(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient);
    return TRUE;
}

void CQXVPToolBoxPage::PostNcDestroy() {
    // The tools' windows are gone with the page's; their objects go with it.
    delete this;
}
