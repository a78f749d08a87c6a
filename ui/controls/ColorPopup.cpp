#include "ui/controls/ColorPopup.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"
#include "ui/controls/ColorMenuButton.h"

#include <memory>

IMPLEMENT_DYNAMIC(CColorPopup, CQXVPPopupMenu)

BEGIN_MESSAGE_MAP(CColorPopup, CQXVPPopupMenu)
ON_WM_CREATE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT kColorBarId = 1;
// A visible child with a gripper and a bottom border, aligned at the top, with fly-by prompts and
// tooltips, hidden while in place.
constexpr DWORD kColorBarStyle = 0x50402838;
// A torn-off copy: a visible child with a gripper and a bottom border, aligned at the top.
constexpr DWORD kTornOffColorBarStyle = 0x50402808;
} // namespace

CColorPopup::CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                         LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                         const std::vector<COLORREF>& lstDocColors, int nColumns, int nHorzRows,
                         int nVertColumns, COLORREF colorAutomatic, UINT uiCommandID, BOOL bStdColorDlg)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nHorzRows, nVertColumns, colorAutomatic, uiCommandID) {
    m_wndColorBar.EnableOtherButton(lpszOtherColor, !bStdColorDlg, lpszOtherColor != nullptr);
}

CColorPopup::~CColorPopup() {
    if (m_wndColorBar.GetSafeHwnd() != nullptr)
        m_wndColorBar.DestroyWindow();
}

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // While the toolbars are customized only the popup being customized opens.
    if (CQXVPToolBar::IsCustomizeMode())
        return -1;
    // The frame alone: the popup holds the colour bar in place of a menu's items.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndColorBar.Create(this, kColorBarStyle, kColorBarId))
        return -1;
    m_wndColorBar.SetOwner(m_pWndParent);
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);
    if (ActivatePopupMenu(GetTopLevelFrame(), this))
        RecalcLayout();
    return 0;
}

void CColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_LEFT:
    case VK_UP:
        m_wndColorBar.OnKey(VK_UP);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        m_wndColorBar.OnKey(VK_DOWN);
        return;
    case VK_HOME:
    case VK_END:
    case VK_RETURN:
        m_wndColorBar.OnKey(nChar);
        return;
    default:
        CQXVPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

CQXVPToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) {
    auto* pButton = DYNAMIC_DOWNCAST(CQXVPColorMenuButton, GetParentButton());
    if (pButton == nullptr || pWndMain == nullptr)
        return nullptr;
    auto pBar = std::make_unique<CQXVPColorBar>(m_wndColorBar, pButton->m_nID);
    if (!pBar->Create(pWndMain, kTornOffColorBarStyle, uiID))
        return nullptr;
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar.release();
}
