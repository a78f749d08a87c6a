#pragma once
// CQXVPCalculator: a small calculator drawn as a bar of keys: a display with a backspace key beside
// it, the memory and clear keys, the digits, the four operations, sign change, square root,
// percent, reciprocal and equals, then the extra command keys an owner gives it. Keys are pressed
// with the mouse or from the keyboard (the key table in CalculatorKeys.cpp); the arithmetic is the
// plain functions of CalculatorMath.h in double precision. CreateControl makes it a child control
// of any window.
//
// Sources: Calculator.cpp (state, keys, commands, display), CalculatorKeys.cpp (the key table and
// the keyboard), CalculatorLayoutBar.cpp (sizes and layout). User-interface thread only.

#include "platform/base/StringList.h"
#include "ui/controls/CalculatorMath.h"
#include "ui/toolbars/PopupMenuBar.h"

class CCalculatorDisplay;
class CQXVPEdit;

class CQXVPCalculator : public CQXVPPopupMenuBar {
    DECLARE_SERIAL(CQXVPCalculator)
public:
    // The looks draw a calculator as one kind of bar, none of a menu's facts.
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPBaseToolBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::Calculator;
        return facts;
    }

    CQXVPCalculator();
    // uiID is the status-bar prompt shown while the mouse is over the bar; pEdit the edit that
    // opened the calculator in its popup and takes the result of "=" (null for a free-standing one).
    explicit CQXVPCalculator(double dblValue, UINT uiID = 0, CQXVPEdit* pEdit = nullptr);
    ~CQXVPCalculator() override;

    // The calculator as a visible child of the parent at the rectangle, sending its prompt for
    // nID to the parent. FALSE when the window cannot be made.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID);
    // An extra key was pressed (its code, 100 for the first).
    virtual void OnUserCommand(UINT uiCmd);
    // Draws a key's face through the look; FALSE leaves its text undrawn.
    virtual BOOL OnDrawButton(CDC* pDC, CRect rect, CQXVPToolBarImages* pImages, int nState, UINT uiCmd);
    // Draws the display's face through the look; FALSE leaves its text undrawn.
    virtual BOOL OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem);
    // Makes the keys anew: the display, the standard keys, one key per extra command.
    virtual void RebuildButtons();
    virtual void PushDigit(short iDigit);
    // A key from the keyboard (a virtual-key code or a character); TRUE when a key took it.
    virtual BOOL ProcessCalcKey(UINT uiChar, BOOL bIsVirtual);

    // The extra command keys' texts; an "&" marks the character that presses the key.
    void SetAdditionalCommands(const CStringList& lstCommands);

    double GetValue() const { return m_state.value; }
    // What the display shows: "Error", or the number being typed or computed.
    CString GetDisplayText() const;
    BOOL IsError() const { return m_state.error; }
    double GetMemory() const { return m_state.memory; }

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcSize(BOOL bVertDock) override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    BOOL TakesArchivedTextLabels() const override { return FALSE; }
    void AdjustLocations() override;
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    void ShowCommandMessageString(UINT uiCmdId) override;

protected:
    void ResetState(double dblValue);
    // Closes the popup an owned calculator lives in.
    void ClosePopup();
    // Shows the display text (or "Error") and the memory mark.
    void UpdateDisplay();
    CCalculatorDisplay* GetDisplay() const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    calcmath::CalculatorState m_state;
    UINT m_uiCmdID = 0;
    CQXVPEdit* m_pEdit = nullptr;
    int m_nVertMargin = 3;
    int m_nHorzMargin = 3;
    CRect m_rectDisplay;
    int m_nRows = 5;
    int m_nColumns = 5;
    CStringList m_lstAdditionalCommands;

    DECLARE_MESSAGE_MAP()
};
