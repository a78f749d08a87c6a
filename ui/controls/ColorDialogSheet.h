#pragma once
// CPropertySheetCtrl: the colour dialog's pages as a child sheet without buttons, whose tab control
// fills it and whose pages fill the tab control's page area. An accelerator table, when set, gets
// the keys first; the sheet keeps only its page keys and leaves the dialog keys to the dialog.

#include "platform/afx/PropertySheet.h"

class CPropertySheetCtrl : public CPropertySheet {
public:
    CPropertySheetCtrl() = default;

    HACCEL m_hAccel = nullptr;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void LayoutControls();
};

// Where a page of the sheet goes: it keeps its top-left corner and reaches to the client's right
// edge less three edges and to its bottom less one.
CRect QXVColorSheetPageRect(CSize sizeClient, CPoint ptTopLeft, int cxEdge, int cyEdge);
