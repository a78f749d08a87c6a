#pragma once
// CQXVPToolBox: the toolbox as a docking pane whose whole client area is an outlook bar
// (CQXVPToolBoxBar), one page of tools per tab. A click on a tool reports the toolbox's own id to
// the owner (WM_COMMAND posted, lParam the toolbox's window). The outlook window's up and down
// buttons scroll the active page by one tool; each is enabled only while there is more to show
// its way. User-interface thread only.

#include "ui/controls/ToolBoxBar.h"
#include "ui/controls/ToolBoxPage.h"
#include "ui/docking/DockingControlBar.h"

#include <vector>

class CQXVPToolBox : public CQXVPDockingControlBar, public CQXVPToolBoxPageOwner {
    DECLARE_DYNCREATE(CQXVPToolBox)
public:
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPDockingControlBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::ToolBox;
        return facts;
    }

    // A page named strName with one tool per text, as the last tab; null when its window could not
    // be made. The page goes with the toolbox's window.
    CQXVPToolBoxPage* AddToolsPage(const CString& strName, const std::vector<CString>& tools);

    // The active tab's index; -1 without a tab window.
    int GetActivePage() const;
    // The page in the tab; null when the tab holds something else.
    CQXVPToolBoxPage* GetPage(int nPage) const;
    int GetPageNumber(const CQXVPToolBoxPage* pPage) const override;
    CQXVPToolBoxBar& GetToolBoxBar() { return m_wndToolBox; }

    void OnClickTool(int nPage, int nButton) override;
    // The active page decides the scroll buttons, whatever the index.
    virtual void OnPageActivated(int nPage);
    // The active page shows one tool more (down) or less, within the tools it has.
    virtual void OnScrollPage(BOOL bDown);
    void OnPageResized(CQXVPToolBoxPage* pPage) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    // The outlook window's scroll buttons shown, up enabled while the active page is scrolled and
    // down while tools lie at or below its bottom.
    void UpdateScrollButtons();

    CQXVPToolBoxBar m_wndToolBox;

    DECLARE_MESSAGE_MAP()
};
