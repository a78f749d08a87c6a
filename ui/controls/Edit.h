#pragma once
// CQXVPEdit: a single-line edit with a small browse button at its right end, in its non-client
// area. The button (or Alt+Down, Alt+Right) runs the browse action of the edit's mode: a calculator
// popup started with the edit's number, a file-open dialog, the folder browser, or the owner's own
// action (custom).
// The result is written into the edit and the owner told through EN_CHANGE and EN_UPDATE.
//
// Sources: Edit.cpp (modes, browse actions, calculator characters), EditButton.cpp (the button:
// non-client area, painting, mouse and keys). User-interface thread only.

#include "platform/afx/Edit.h"
#include "platform/base/StringList.h"
#include "platform/gdi/ImageList.h"

class CQXVPCalculator;
class CQXVPCalculatorPopup;

class CQXVPEdit : public CEdit {
    DECLARE_DYNAMIC(CQXVPEdit)
public:
    enum BrowseMode {
        BrowseMode_None = 0,
        BrowseMode_Default = 1,
        BrowseMode_Calculator = 2,
        BrowseMode_File = 3,
        BrowseMode_Folder = 4
    };

    CQXVPEdit();
    ~CQXVPEdit() override;

    // A custom button showing the label; the owner's OnBrowse does the work.
    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR szLabel = L"...");
    // A calculator button; the extra commands become extra keys of the calculator.
    void EnableCalculatorButton(const CStringList* plstAdditionalCommands = nullptr);
    // A file-open button with the default extension and the filter ("text|patterns|...||").
    void EnableFileBrowseButton(LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFilter = nullptr);
    // A folder button: the folder browser, started at the edit's text.
    void EnableFolderBrowseButton();
    BrowseMode GetMode() const { return m_Mode; }

    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void OnChangeLayout();
    // Tells the owner (else the parent) that the text changed: EN_CHANGE, then EN_UPDATE.
    virtual void OnAfterUpdate();
    // Whether a typed character may go into a number.
    virtual BOOL IsCalcCharValid(wchar_t chChar);
    // An extra key of the calculator was pressed; nothing here.
    virtual void OnCalculatorUserCommand(CQXVPCalculator* pCalculator, UINT uiCmd);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The open calculator popup, null when closed.
    CQXVPCalculatorPopup* GetCalculatorPopup() const { return m_pCalcPopup; }
    // The calculator's popup went.
    void OnCalculatorClosed() { m_pCalcPopup = nullptr; }
    // The button's rectangle in window coordinates; empty without a mode.
    const CRect& GetButtonRect() const { return m_rectBtn; }

protected:
    // The button under the screen point.
    BOOL IsOnButton(CPoint ptScreen) const;
    void ReleaseButton();
    // Presses the button when the screen point is on it; FALSE when it is not.
    BOOL PressButton(CPoint ptScreen);
    void RedrawFrame();
    // Loads the framework's browse images: the full-colour ones where the display and the
    // framework's settings allow, else the 16-colour ones.
    void LoadDefaultBrowseImages();

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    CRect m_rectBtn;
    BOOL m_bIsButtonHighlighted = FALSE;
    BOOL m_bIsButtonPressed = FALSE;
    BOOL m_bIsButtonCaptured = FALSE;
    BrowseMode m_Mode = BrowseMode_None;
    CString m_strLabel;
    CString m_strDefFileExt;
    CString m_strFileFilter;
    int m_nBrowseButtonWidth = 20;
    CQXVPCalculatorPopup* m_pCalcPopup = nullptr;
    CStringList m_lstCalcAdditionalCommands;
    // The framework's browse images (16 x 16: 0 browse, 1 calculator); empty for a custom button,
    // which shows its label.
    CImageList m_ImageBrowse;
    CSize m_sizeImage{0, 0};

    DECLARE_MESSAGE_MAP()
};
