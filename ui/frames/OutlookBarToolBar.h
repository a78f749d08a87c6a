#pragma once
// CQXVPOutlookBarToolBar: the row of small page icons at the bottom of an outlook window in the 2003
// mode, one for each visible page that has no large button, with the outlook drop-down at the right.
// A click on an icon activates its page and tells the window's parent; the icon of the active page
// shows pressed. The window rebuilds the buttons at every layout, so the bar keeps no state of its
// own. User-interface thread only.

#include "platform/base/Map.h"
#include "ui/toolbars/ToolBar.h"

class CQXVPOutlookWnd;

class CQXVPOutlookBarToolBar : public CQXVPToolBar {
    DECLARE_DYNAMIC(CQXVPOutlookBarToolBar)
public:
    explicit CQXVPOutlookBarToolBar(CQXVPOutlookWnd* pParentBar = nullptr) : m_pParentBar(pParentBar) {}

    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    void AdjustLocations() override;
    BOOL LoadState(LPCTSTR = nullptr, int = -1, UINT = static_cast<UINT>(-1)) override { return TRUE; }
    BOOL SaveState(LPCTSTR = nullptr, int = -1, UINT = static_cast<UINT>(-1)) override { return TRUE; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnCustomizeMode(BOOL bSet) override;
    BOOL OnUserToolTip(CQXVPToolbarButton* pButton, CString& strTTText) const override;
    // The button's face, then its page's icon in the middle of it.
    BOOL DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages, BOOL bHighlighted,
                    BOOL bDrawDisabledImages) override;

    void SetOwnerWindow(CQXVPOutlookWnd* pParentBar) { m_pParentBar = pParentBar; }
    // Which page a button stands for; -1 for none.
    int PageOfButton(int iButton) const;
    void MapButton(int iButton, int iPage) { m_TabButtons.SetAt(iButton, iPage); }
    void ClearMap() { m_TabButtons.RemoveAll(); }
    // The icons' size, shared by the buttons' locked sizes.
    void SetIconSize(CSize sizeIcon) { m_sizeIcon = sizeIcon; }

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint() {}

    CMap<int, int, int, int> m_TabButtons;
    CQXVPOutlookWnd* m_pParentBar;
    CSize m_sizeIcon{16, 16};

    DECLARE_MESSAGE_MAP()
};
