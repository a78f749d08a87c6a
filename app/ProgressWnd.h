#pragma once
// CProgressWnd: a small window over a long operation that shows a few lines of text, a bar and the
// percentage in its title, and a Cancel button. It runs inside the operation's own loop on the
// user-interface thread: the operation steps the bar and lets the window handle the waiting
// messages between steps, and stops when the user cancels. Where the user last left it is kept
// in the registry (section "Settings", "X" and "Y").

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Font.h"

class CProgressWnd : public CWnd {
public:
    static constexpr UINT kCancelId = 10;
    static constexpr UINT kTextId = 11;
    static constexpr UINT kBarId = 12;

    // Where the children go for a text area of that height and a Cancel button of that size.
    struct Layout {
        CRect text;
        CRect cancel;
        CRect bar;
        CSize client;
    };
    static Layout CalcLayout(int nTextHeight, CSize buttonSize, int cyEdge);

    // Creates and shows the window, owned by the parent or else the application's main window.
    CProgressWnd(CWnd* pParent, LPCWSTR lpszTitle, BOOL bSmooth = FALSE);
    ~CProgressWnd() override;

    // At most 512 characters; nothing without a window.
    void SetText(LPCWSTR lpszText);
    void SetRange(int nLower, int nUpper, int nStep = 1);
    // Answers the previous position; the percentage is the position's share of the range's width.
    int SetPos(int nPos);
    int StepIt();
    // Handles every waiting message; with bCancelOnEscape, Esc counts as Cancel. FALSE once the
    // user cancelled or the program is quitting: the operation stops then.
    BOOL PeekAndPump(BOOL bCancelOnEscape = TRUE);
    BOOL IsCancelled() const { return m_bCancelled; }
    int GetPos() const { return m_nPos; }

    BOOL DestroyWindow() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Create(CWnd* pParent, BOOL bSmooth);
    void PlaceChildren();
    void RestorePosition();
    void SavePosition();

    BOOL m_bPersistent = TRUE;
    int m_nPos = 0;
    int m_nPercent = 0;
    int m_nStep = 1;
    int m_nUpper = 100;
    int m_nLower = 0;
    int m_nTextLines = 4;
    CWnd m_wndText;
    CWnd m_wndBar;
    CWnd m_wndCancel;
    CString m_strTitle = L"Progress";
    CString m_strCancelLabel = L" Cancel ";
    CFont m_font;
    BOOL m_bCancelled = FALSE;
    BOOL m_bQuit = FALSE;
};
