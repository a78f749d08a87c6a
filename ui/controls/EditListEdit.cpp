/*
 * Takes over the list view's label edit box and, until that window is destroyed, asks for all keys
 * and holds its place.
 */
#include "ui/controls/EditListEdit.h"

#include "platform/afx/AfxWin.h"

IMPLEMENT_DYNAMIC(CQXVPEditListEdit, CQXVPEdit)

BEGIN_MESSAGE_MAP(CQXVPEditListEdit, CQXVPEdit)
ON_WM_GETDLGCODE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

BOOL CQXVPEditListEdit::BeginEdit(HWND hEdit, const CRect& rect) {
    if (hEdit == nullptr || !SubclassWindow(hEdit))
        return FALSE;
    // Moved before the flag is set, because OnWindowPosChanging blocks moving and sizing from then
    // on.
    MoveWindow(rect);
    m_bInEditMode = TRUE;
    return TRUE;
}

UINT CQXVPEditListEdit::OnGetDlgCode() {
    UINT uiCode = static_cast<UINT>(Default());
    if (m_bInEditMode)
        uiCode |= static_cast<UINT>(DLGC_WANTALLKEYS);
    return uiCode;
}

void CQXVPEditListEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    // Changed before Default, which works on the same structure.
    if (m_bInEditMode)
        lpwndpos->flags |= SWP_NOMOVE | SWP_NOSIZE;
    Default();
}

void CQXVPEditListEdit::OnNcDestroy() {
    m_bInEditMode = FALSE;
    CQXVPEdit::OnNcDestroy();
}
