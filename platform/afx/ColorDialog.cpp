/*
 * Fills a CHOOSECOLOR, runs the colour dialog on it and keeps the result in the same structure, so
 * GetColor returns the initial colour until a choice is made.
 */
#include "platform/afx/ColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    if (clrInit != 0) {
        // Without this flag the dialog ignores rgbResult.
        m_cc.Flags |= CC_RGBINIT;
    }
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = OwnerWindow();
    // A failure to open also ends as IDCANCEL.
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

COLORREF CColorDialog::GetColor() const {
    return m_cc.rgbResult;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // White until the user keeps colours of his own; only the user-interface thread shows dialogs.
    static COLORREF custom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    // The pointer is to static storage, so edits last until the program ends.
    return custom;
}
