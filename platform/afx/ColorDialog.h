#pragma once
// CColorDialog: the framework's object for the colour dialog. Every colour dialog of the program
// shares one set of custom colours.

#include "platform/afx/CommonDialog.h"
#include "platform/controls/CommDlg.h"

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A colour other than black is the one the dialog starts at.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK with the chosen colour, else IDCANCEL.
    INT_PTR DoModal() override;
    COLORREF GetColor() const;
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc{};
};
