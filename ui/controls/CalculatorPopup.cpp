#include "ui/controls/CalculatorPopup.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"

BEGIN_MESSAGE_MAP(CQXVPCalculatorPopup, CQXVPPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kCalculatorId = 1;
// A visible child with a gripper and a bottom border, aligned at the top, with fly-by prompts and
// tooltips, hidden while in place.
constexpr DWORD kCalculatorStyle = 0x50402838;
constexpr DWORD kBarTooltips = 0x0010;
} // namespace

CQXVPCalculatorPopup::CQXVPCalculatorPopup(double dblValue, UINT uiID, CQXVPEdit* pEdit)
    : m_wndCalculator(dblValue, uiID, pEdit) {}

CQXVPCalculatorPopup::~CQXVPCalculatorPopup() {
    if (m_wndCalculator.GetSafeHwnd() != nullptr)
        m_wndCalculator.DestroyWindow();
}

int CQXVPCalculatorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The frame alone: the popup holds the calculator in place of a menu's items.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndCalculator.Create(this, kCalculatorStyle, kCalculatorId))
        return -1;
    m_wndCalculator.SetOwner(m_pWndParent);
    m_wndCalculator.SetBarStyle(m_wndCalculator.GetBarStyle() | kBarTooltips);
    if (ActivatePopupMenu(GetTopLevelFrame(), this))
        RecalcLayout();
    return 0;
}
