#pragma once
// CQXVPToolbarTabWnd: the tab window of a tabbed toolbar. While the toolbars are customized, a
// button dragged over its strip brings the tab under the pointer to the front, so that the button
// can be taken on to the toolbar of that tab, and the drag shows as a move (a copy with Ctrl held)
// as it does over a bar. The strip itself takes no button: let go there, the button is dropped on
// no bar. User-interface thread only.

#include "ui/docking/TabWnd.h"

class CQXVPToolbarTabWnd : public CQXVPTabWnd {
public:
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
};
