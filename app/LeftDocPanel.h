#pragma once
// The "Search Area" pane: a tab window over its whole client area with the pages "Network Tree"
// (the network and "My Computer" with check boxes) and "IP Range". The page shown chooses how the
// next search finds its computers. The pane hands the tree to the engine, keeps the page shown in
// the profile's "Settings" between runs and writes its part of the search parameter file.
// User-interface thread only.

#include "app/IPRangeView.h"
#include "app/TreeCtrlEx.h"
#include "app/TreeSearchAdapter.h"
#include "platform/gdi/ImageList.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/TabWnd.h"

#include <memory>

class CArchive;

class CLeftDocPanel : public CQXVPDockingControlBar {
    DECLARE_DYNCREATE(CLeftDocPanel)
public:
    static constexpr UINT kTreeId = 107;
    static constexpr UINT kIpRangeViewId = 110;

    CLeftDocPanel();
    ~CLeftDocPanel() override;

    // 1 while the page shown is the IP range view, else 0 (the tree, or no page). The page is known
    // by its window, not by its tab's place, so tabs moved along the strip keep their meaning.
    int GetActiveTab() const;
    void CollectIpRange();
    // The page shown (as GetActiveTab gives it), then the IP range view's part and the whole tree;
    // loading replaces the tree, "My Computer" and the drives included, by the stored nodes.
    void Serialize(CArchive& ar) override;

    CTreeCtrlEx& GetTree() { return m_wndTree; }
    CIPRangeView& GetIpRangeView() { return m_wndIpRange; }
    CQXVPTabWnd& GetTabWnd() { return m_wndTabs; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Shows the tree for mode 0, else the IP range view.
    void ShowMode(int nMode);
    void LoadTreeImages();
    void InsertLocalDrives();
    // The normal list's images of the drive's small icons, or the strip's own drive image.
    void SetDriveImages(HTREEITEM hDrive, const CString& strRoot);

    CImageList m_images;
    CImageList m_stateImages;
    CQXVPTabWnd m_wndTabs;
    CIPRangeView m_wndIpRange;
    CTreeCtrlEx m_wndTree;
    std::unique_ptr<CTreeSearchAdapter> m_pSearchTree;
};
