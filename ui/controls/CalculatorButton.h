#pragma once
// CCalculatorButton: one key of the calculator bar: its text, the command code it runs (see
// calcmath::Command) and the keyboard codes that press it.

#include "ui/toolbars/ToolbarButton.h"

class CQXVPCalculator;

class CCalculatorButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CCalculatorButton)
public:
    // The key of a decimal digit (0 when made by its run-time class).
    explicit CCalculatorButton(short iDigit = 0);
    // A key of the command code, pressed by uiKey1 or uiKey2 (0 none): virtual-key codes of key
    // presses when bIsVirtual, else characters; with bIsCtrl only while Ctrl is down.
    CCalculatorButton(LPCTSTR lpszText, UINT uiCmd, UINT uiKey1, UINT uiKey2 = 0, BOOL bIsVirtual = FALSE,
                      BOOL bIsCtrl = FALSE, BOOL bIsExtra = FALSE);

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    // Whether the key answers the keyboard code of a key press (bIsVirtual) or a character.
    BOOL TakesKey(UINT uiKey, BOOL bIsVirtual) const;

    short m_iDigit = -1;
    UINT m_uiCmd = 0;
    UINT m_uiKey1 = 0;
    UINT m_uiKey2 = 0;
    CQXVPCalculator* m_pCalculator = nullptr;
    BOOL m_bIsVirtual = FALSE;
    BOOL m_bIsCtrl = FALSE;
    BOOL m_bIsExtra = FALSE;
};
