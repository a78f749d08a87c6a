#pragma once
// CQXVPDropDownToolbarButton: a toolbar button that stands for a whole second toolbar
// (CQXVPDropDownToolBar). It shows the image of its current command with a small triangle in its
// corner. A quick click runs the current command like any button; holding the mouse button down for
// the press-and-hold delay opens CQXVPDropDownFrame below the button, showing the second toolbar,
// where choosing a button makes it the current command and runs it.
//
// The button is always locked: its images are the second toolbar's own. At most one button's
// press-and-hold timer runs at a time (the class keeps which). A button that goes while its frame is
// open closes the frame first. User-interface thread only.
//
// Sources: DropDownToolbarButton.cpp (the current command, clicks, the frame, storage),
// DropDownToolbarButtonDraw.cpp (size and painting, the menu export).

#include "ui/toolbars/ToolbarButton.h"

class CQXVPDropDownFrame;
class CQXVPDropDownToolBar;

class CQXVPDropDownToolbarButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPDropDownToolbarButton)
    friend class CQXVPDropDownFrame;

public:
    CQXVPDropDownToolbarButton();
    // The button of the second toolbar, its name the text a menu shows for it.
    CQXVPDropDownToolbarButton(LPCTSTR lpszName, CQXVPDropDownToolBar* pToolBar);
    ~CQXVPDropDownToolbarButton() override;

    // After the base's fields: the second toolbar's resource id, the name and the current image.
    // Loading finds the second toolbar among the live toolbars by that id.
    void Serialize(CArchive& ar) override;
    // The base's copy, the second toolbar, the name and the current image.
    void CopyFrom(const CQXVPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // The press starts the press-and-hold timer and leaves the button pressed (FALSE); the timer's
    // end opens the frame, or closes an open one.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // A release before the delay is a click (FALSE: the toolbar runs the current command); one with
    // the frame open closes it (TRUE).
    BOOL OnClickUp() override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // A menu item named after the button, with one sub-item per button of the second toolbar.
    BOOL ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const override;
    void OnCancelMode() override;
    // The image and text items of the customization menu do not apply to this button.
    BOOL OnCustomizeMenu(CMenu* pMenu) override;
    // The row shows the button's name.
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsExtraSize() const override;

    // Makes the command the current one: its image is that of the second toolbar's first button with
    // the command (image 0 when none has it).
    void SetDefaultCommand(UINT uiCmd);
    // Opens the frame below the button on its toolbar; FALSE without a second toolbar, with the frame
    // open already, or without a window.
    BOOL DropDownToolbar(CWnd* pWnd);

    CQXVPDropDownToolBar* GetDropDownToolBar() const { return m_pToolBar; }
    CQXVPDropDownFrame* GetOpenFrame() const { return m_pPopupMenu; }
    const CString& GetName() const { return m_strName; }
    int GetCurrentImage() const { return m_iSelectedImage; }
    // Whether the press-and-hold timer runs.
    BOOL IsTimerRunning() const { return m_uiTimer != 0; }

    // How long the button is held before the frame opens, in milliseconds.
    static constexpr UINT kShowBarDelay = 500;

private:
    void StartTimer();
    void StopTimer();
    static void TimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    // The button drawn through the base in image mode with the current image; restores the fields
    // after.
    template <class Draw> auto WithCurrentImage(Draw draw);
    void Repaint();

    CQXVPDropDownToolBar* m_pToolBar = nullptr;
    CString m_strName;
    CQXVPDropDownFrame* m_pPopupMenu = nullptr;
    CWnd* m_pWndParent = nullptr;
    UINT_PTR m_uiTimer = 0;
    int m_iSelectedImage = 0;
    BOOL m_bInternalDraw = FALSE;
    BOOL m_bLocalUserButton = FALSE;

    // The button whose press-and-hold timer runs.
    static CQXVPDropDownToolbarButton* s_pButtonTimer;
};
