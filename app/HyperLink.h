#pragma once
// CHyperLink: a static text of a dialog made into a link. The text is drawn in the link colours
// (optionally underlined), the pointer becomes a hand over it, a tooltip shows the target, and a
// click or the space key hands the target to the desktop's opener; a target that cannot be opened
// is reported in a message box and leaves the link unvisited.
//
// Subclass an existing static (DDX_Control or SubclassWindow): the control gains SS_NOTIFY so that
// it hears the mouse at all. Its parent draws it through the reflected control colour; a parent
// that answers WM_CTLCOLOR itself lets the base answer first, or the link loses its colours.
//
// User-interface thread only.

#include "platform/afx/Static.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/gdi/Font.h"

class CHyperLink : public CStatic {
    DECLARE_DYNAMIC(CHyperLink)
public:
    // Style bits (SetLinkStyle).
    static constexpr DWORD StyleUnderline = 0x01;
    static constexpr DWORD StyleUseHover = 0x02;
    static constexpr DWORD StyleAutoSize = 0x04;
    static constexpr DWORD StyleDownClick = 0x08;
    static constexpr DWORD StyleGetFocusOnClick = 0x10;
    static constexpr DWORD StyleNoHandCursor = 0x20;
    static constexpr DWORD StyleNoActiveColor = 0x40;
    static constexpr DWORD StyleDefault = StyleUnderline | StyleAutoSize | StyleGetFocusOnClick;

    // One set of colours for every link.
    static constexpr COLORREF crLinkColor = RGB(0, 0, 255);
    static constexpr COLORREF crActiveColor = RGB(0, 128, 128);
    static constexpr COLORREF crVisitedColor = RGB(128, 0, 128);
    static constexpr COLORREF crHoverColor = RGB(255, 0, 0);

    CHyperLink() = default;
    ~CHyperLink() override = default;

    // The target; with a window, the control is fitted to its text again and the tooltip updated.
    void SetURL(const CString& strURL);
    const CString& GetURL() const { return m_strURL; }
    // Set before the control is subclassed: the font and size follow the bits then.
    void SetLinkStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetLinkStyle() const { return m_dwStyle; }
    BOOL IsVisited() const { return m_bVisited; }
    // The colour the text is drawn in now.
    COLORREF GetTextColor() const;

    // Opens the target with the shell's "open" verb; the shell's answer, success above 32.
    static HINSTANCE GotoURL(LPCTSTR url, int showcmd);
    // Where a window fitted to its text goes (parent coordinates): vertically a centred-image
    // static keeps its middle and any other its top; horizontally a centred one keeps its middle,
    // a right-aligned one its right edge and any other its left edge. The border is what the
    // window has beyond its client area.
    static CRect FitToText(const CRect& rectWindow, CSize sizeText, CSize sizeBorder, DWORD dwStaticStyle);
    // What the message box says after "Can't open link:" for a failed open's answer.
    static CString ErrorText(INT_PTR nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()

private:
    // Fits the window to its text, keeping the edge its alignment names (StyleAutoSize).
    void PositionWindow();
    void FollowLink();
    // Leaves the hover state: the capture goes and the flag clears.
    void LeaveControl();
    // Redraws the control and what its transparent background shows of the parent.
    void RedrawLink();

    BOOL m_bFocus = FALSE;
    BOOL m_bOverControl = FALSE;
    BOOL m_bVisited = FALSE;
    DWORD m_dwStyle = StyleDefault;
    CString m_strURL;
    CFont m_UnderlineFont;
    CToolTipCtrl m_ToolTip;
    // A press on the link that its release may follow: a release alone opens nothing.
    BOOL m_bPressed = FALSE;
};
