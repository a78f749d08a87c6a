// The calculator's keys: the table they are made from and the keyboard that presses them.

#include "platform/afx/AfxWin.h"
#include "ui/controls/Calculator.h"
#include "ui/controls/CalculatorButton.h"
#include "ui/controls/CalculatorDisplay.h"
#include "ui/controls/CalculatorLayout.h"
#include "ui/controls/PopupBarDismissal.h"

namespace {

// One row of the key table. In a digit row key1 is the digit itself, 0 to 9, not a character code;
// the button's constructor turns it into one.
struct KeyDefinition {
    LPCTSTR text;
    calcmath::Command command;
    UINT key1;
    UINT key2;
    BOOL isVirtual;
    BOOL isCtrl;
};

using enum calcmath::Command;

constexpr UINT kVkF9 = 0x78;

// The keys in the order they are laid out (after the display); a digit key has a null text.
constexpr KeyDefinition kKeys[] = {
    {L"<-", kBackspace, VK_BACK, 0, TRUE, FALSE}, {L"MC", kMemoryClear, 'L', 'l', TRUE, TRUE},
    {L"MR", kMemoryRecall, 'R', 'r', TRUE, TRUE}, {L"M+", kMemoryAdd, 'P', 'p', TRUE, TRUE},
    {L"C", kClear, VK_ESCAPE, 0, TRUE, FALSE},    {L"CE", kClearEntry, VK_DELETE, 0, TRUE, FALSE},
    {nullptr, kDigit, 7, 0, FALSE, FALSE},        {nullptr, kDigit, 8, 0, FALSE, FALSE},
    {nullptr, kDigit, 9, 0, FALSE, FALSE},        {L"/", kDivide, '/', 0, FALSE, FALSE},
    {L"*", kMultiply, '*', 0, FALSE, FALSE},      {nullptr, kDigit, 4, 0, FALSE, FALSE},
    {nullptr, kDigit, 5, 0, FALSE, FALSE},        {nullptr, kDigit, 6, 0, FALSE, FALSE},
    {L"+/-", kChangeSign, kVkF9, 0, TRUE, FALSE}, {L"-", kSubtract, '-', 0, FALSE, FALSE},
    {nullptr, kDigit, 1, 0, FALSE, FALSE},        {nullptr, kDigit, 2, 0, FALSE, FALSE},
    {nullptr, kDigit, 3, 0, FALSE, FALSE},        {L"Sqrt", kSqrt, '@', 0, FALSE, FALSE},
    {L"+", kAdd, '+', 0, FALSE, FALSE},           {nullptr, kDigit, 0, 0, FALSE, FALSE},
    {L".", kPoint, '.', ',', FALSE, FALSE},       {L"=", kEquals, VK_RETURN, 0, TRUE, FALSE},
    {L"%", kPercent, '%', 0, FALSE, FALSE},       {L"1/x", kReciprocal, 'R', 'r', FALSE, FALSE},
};

// The character after the first "&" of an extra command's text, lower-cased; 0 when none.
UINT MnemonicOf(const CString& strText) {
    // A text that ends in "&" has no character to take, so it gives 0 as well, and TakesKey does
    // not match a key on 0.
    const int iAmp = strText.Find(L'&');
    if (iAmp < 0 || iAmp + 1 >= strText.GetLength())
        return 0;
    return static_cast<UINT>(::towlower(strText[iAmp + 1]));
}

} // namespace

// The order of insertion is the order LayOutKeys relies on: index 0 is the display, index 1 the
// backspace key, the rest the grid. The display must therefore go in first and the "<-" row must
// stay at the head of the table.
void CQXVPCalculator::RebuildButtons() {
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    InsertButton(std::make_unique<CCalculatorDisplay>(m_state.text));
    for (const KeyDefinition& key : kKeys) {
        if (key.text == nullptr)
            InsertButton(std::make_unique<CCalculatorButton>(static_cast<short>(key.key1)));
        else
            InsertButton(std::make_unique<CCalculatorButton>(key.text, key.command, key.key1, key.key2,
                                                             key.isVirtual, key.isCtrl));
    }
    // Codes follow the order of the list: the first text gets 100, the second 101.
    UINT uiCmd = calcmath::kFirstExtra;
    for (POSITION pos = m_lstAdditionalCommands.GetHeadPosition(); pos != nullptr; ++uiCmd) {
        const CString& strText = m_lstAdditionalCommands.GetNext(pos);
        InsertButton(
            std::make_unique<CCalculatorButton>(strText, uiCmd, MnemonicOf(strText), 0, FALSE, FALSE, TRUE));
    }
    m_nColumns = 5;
    // The rows depend on the number of keys, so they are worked out only after the last one is
    // inserted.
    m_nRows = calclayout::CalculatorRows(GetCount(), !m_lstAdditionalCommands.IsEmpty());
    UpdateDisplay();
}

BOOL CQXVPCalculator::ProcessCalcKey(UINT uiChar, BOOL bIsVirtual) {
    // Escape closes an owned calculator's popup, so there "C" answers only its click.
    if (m_pEdit != nullptr && uiChar == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    for (CQXVPToolbarButton* pButton : Buttons()) {
        // The display is among the buttons but is no CCalculatorButton, so the cast skips it. The
        // first match in bar order wins: an extra command with the mnemonic r gives way to "1/x",
        // which takes the same character and stands earlier.
        const auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pButton);
        if (pKey != nullptr && pKey->TakesKey(uiChar, bIsVirtual)) {
            OnSendCommand(pKey);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CQXVPCalculator::PreTranslateMessage(MSG* pMsg) {
    // WM_KEYDOWN carries a virtual-key code and WM_CHAR a character, so the message decides which
    // kind of key can match.
    if (pMsg->message == WM_CHAR || pMsg->message == WM_KEYDOWN) {
        if (ProcessCalcKey(static_cast<UINT>(pMsg->wParam), pMsg->message == WM_KEYDOWN))
            return TRUE;
    }
    // The calculator's own keys are tried first, so a message that presses one of them does not
    // get as far as closing the popup.
    if (m_pEdit != nullptr && GetSafeHwnd() != nullptr && QXVClosesPopupBar(*pMsg, m_hWnd)) {
        ClosePopup();
        return TRUE;
    }
    return CQXVPToolBar::PreTranslateMessage(pMsg);
}
