#pragma once
// CQXVPTabDropTarget: the drop target of a tab window while the toolbars are being customized. A
// toolbar button dragged over the tab strip activates the tab under it, so that the button can be
// taken on to a bar on that tab's page; the window itself decides what a drop does. Any other drag,
// and every drag outside customization, gets no effect.
//
// Toolbars live above the docking layer: at start-up they tell the targets how to know that they are
// being customized and which clipboard format a dragged button travels in (SetToolbarDrags); until
// then no drag is taken. User-interface thread only.

#include "platform/afx/OleDropTarget.h"
#include "platform/user/Clipboard.h"

class CQXVPBaseTabWnd;

class CQXVPTabDropTarget : public COleDropTarget {
public:
    CQXVPTabDropTarget() = default;

    // Registers the target for its tab window.
    BOOL Register(CQXVPBaseTabWnd* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;

    // How the toolbars say they are being customized, and their buttons' clipboard format.
    static void SetToolbarDrags(BOOL (*pfnIsCustomizeMode)(), CLIPFORMAT cfButton);

private:
    // A toolbar button dragged while the toolbars are customized.
    static BOOL IsButtonDrag(COleDataObject* pDataObject);

    CQXVPBaseTabWnd* m_pOwner = nullptr;
    static BOOL (*s_pfnIsCustomizeMode)();
    static CLIPFORMAT s_cfButton;
};
