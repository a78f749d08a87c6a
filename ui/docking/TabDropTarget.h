#pragma once
// CQXVPTabDropTarget: the drop target of a tab window. A toolbar button dragged over it while the
// toolbars are being customized is the window's to answer: whether it brings a tab to the front, and
// what a drop does. Any other drag, and every drag outside customization, brings the tab under the
// pointer to the front, so that what is dragged can go on to that tab's page, and gets no effect.
//
// Toolbars live above the docking layer: at start-up they tell the targets the clipboard format a
// dragged button travels in (SetButtonFormat), and docking how to know that they are being customized
// (CustomizeModeQuery.h); until then every drag is one of the others. User-interface thread only.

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

    // The clipboard format the toolbars' buttons travel in.
    static void SetButtonFormat(CLIPFORMAT cfButton);

private:
    // A toolbar button dragged while the toolbars are customized.
    static BOOL IsButtonDrag(COleDataObject* pDataObject);

    CQXVPBaseTabWnd* m_pOwner = nullptr;
    static CLIPFORMAT s_cfButton;
};
