#pragma once
// CQXVPEditListEdit: the edit box an edit list puts over an item while its text is edited. While
// it edits it takes every key (Enter and Escape end the edit, Tab stays in it) and keeps the
// place the list gave it, so that the list view cannot move it back over the narrower label.
//
// User-interface thread only.

#include "ui/controls/Edit.h"

class CQXVPEditListEdit : public CQXVPEdit {
    DECLARE_DYNAMIC(CQXVPEditListEdit)
public:
    CQXVPEditListEdit() = default;

    // Takes over the list view's edit box and places it at the rectangle (in the list view's
    // coordinates), where it stays until the edit ends.
    BOOL BeginEdit(HWND hEdit, const CRect& rect);
    BOOL IsInEdit() const { return m_bInEditMode; }

protected:
    UINT OnGetDlgCode();
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnNcDestroy();

    BOOL m_bInEditMode = FALSE;

    DECLARE_MESSAGE_MAP()
};
