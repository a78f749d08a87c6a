#pragma once
// CQXVPToolbarDropTarget: the drop target of a toolbar window. It takes only dragged buttons (the
// toolbar-button clipboard format) and only while the toolbars are customized, and hands them to
// its toolbar's own drag operations; anything else, and any drag outside customize mode, has no
// effect. User-interface thread only.

#include "platform/afx/OleDropTarget.h"

class CQXVPToolBar;

class CQXVPToolbarDropTarget : public COleDropTarget {
public:
    // Registers the toolbar's window as a drop target served by this object.
    BOOL Register(CQXVPToolBar* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    // The effect given when the toolbar took the button, else none.
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;

private:
    // Customize mode is on and the data holds a button.
    static BOOL Accepts(COleDataObject* pDataObject);

    CQXVPToolBar* m_pOwner = nullptr;
};
