/*
 * Builds a key of the calculator bar, matches it against keyboard codes and writes its text. A
 * constructor fills in the codes, which TakesKey later compares with the code the calculator
 * received. OnDraw first has the calculator paint the face, so it needs the link that
 * OnChangeParentWnd sets; without a calculator as parent the key draws nothing.
 */
#include "ui/controls/CalculatorButton.h"

#include "platform/user/Keyboard.h"
#include "ui/controls/Calculator.h"
#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalculatorButton, CQXVPToolbarButton, QXVSerialSchemaOf("CCalculatorButton"))

namespace {
constexpr COLORREF kExtraColor = RGB(255, 0, 255);
constexpr COLORREF kDigitColor = RGB(0, 0, 255);
constexpr COLORREF kCommandColor = RGB(255, 0, 0);
} // namespace

// The character is derived from the digit: 7 gives L'0' + 7, which is L'7'. The command keeps its
// default 0, which is kDigit.
CCalculatorButton::CCalculatorButton(short iDigit) : m_iDigit(iDigit), m_uiKey1(L'0' + iDigit) {
    m_strText.Format(L"%d", static_cast<int>(iDigit));
    m_bText = TRUE;
    m_bImage = FALSE;
}

CCalculatorButton::CCalculatorButton(LPCTSTR lpszText, UINT uiCmd, UINT uiKey1, UINT uiKey2, BOOL bIsVirtual,
                                     BOOL bIsCtrl, BOOL bIsExtra)
    : m_uiCmd(uiCmd), m_uiKey1(uiKey1), m_uiKey2(uiKey2), m_bIsVirtual(bIsVirtual), m_bIsCtrl(bIsCtrl),
      m_bIsExtra(bIsExtra) {
    m_strText = lpszText;
    m_bText = TRUE;
    m_bImage = FALSE;
}

BOOL CCalculatorButton::TakesKey(UINT uiKey, BOOL bIsVirtual) const {
    // The kind of code must match too, because the two sets overlap: the character '.' and
    // VK_DELETE are both 46. Code 0 is refused since it marks an unused key.
    if (m_bIsVirtual != bIsVirtual || uiKey == 0 || (uiKey != m_uiKey1 && uiKey != m_uiKey2))
        return FALSE;
    // Ctrl as it was when the key was pressed, not as it is by the time the press is handled.
    return !m_bIsCtrl || ::GetKeyState(VK_CONTROL) < 0;
}

void CCalculatorButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CQXVPCalculator, pWndParent);
}

void CCalculatorButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL,
                               BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL) {
    if (m_pCalculator == nullptr)
        return;
    int nState = 0;
    if (!bCustomizeMode) {
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
            nState = 1;
        else if (bHighlight)
            nState = 2;
    }
    if (!m_pCalculator->OnDrawButton(pDC, rect, pImages, nState, m_uiCmd))
        return;
    COLORREF color = kCommandColor;
    if (m_bIsExtra)
        color = kExtraColor;
    else if (m_uiCmd == calcmath::kDigit || m_uiCmd == calcmath::kPoint)
        color = kDigitColor;
    const COLORREF oldColor = pDC->SetTextColor(color);
    CRect rectText = rect;
    pDC->DrawText(m_strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(oldColor);
}
