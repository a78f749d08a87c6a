/*
 * Declares a CWnd that adds no data members: the methods speak to the control's window, so Create
 * or another way of attaching one must come first.
 */
#pragma once
// CEdit: the framework's object for an edit control.

#include "platform/afx/Wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    // By default the caret is scrolled into view; pass TRUE to leave the view where it is.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // Takes the packed form that the DWORD GetSel answers, start in the low word.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void SetPasswordChar(TCHAR ch);
    TCHAR GetPasswordChar() const;
    void SetMargins(UINT nLeft, UINT nRight);
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const;
    void Cut();
    void Copy();
    void Paste();
    void Clear();
};
