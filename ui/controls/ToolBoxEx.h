#pragma once
// CQXVPToolBoxEx: the toolbox as a tasks pane. Each group of the pane hosts one toolbox page as its
// only task, so pages collapse like groups and scroll with the pane's scroll bar; a page cut off at
// the pane's top hides the rows that are cut. A click on a tool reports the toolbox's own id to
// the owner (WM_COMMAND posted, lParam the toolbox's window) and clears every other page's
// selection, so that one tool in the whole pane stays selected. User-interface thread only.

#include "ui/controls/ToolBoxPage.h"
#include "ui/frames/TasksPane.h"

#include <vector>

class CQXVPToolBoxEx : public CQXVPTasksPane, public CQXVPToolBoxPageOwner {
    DECLARE_DYNCREATE(CQXVPToolBoxEx)
public:
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPTasksPane::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::ToolBox;
        return facts;
    }

    CQXVPToolBoxEx();

    // A page named strName with one tool per text, in a group of its own at the end of the first
    // page of the pane; null when its window could not be made. The pane owns the page.
    CQXVPToolBoxPage* AddToolsPage(const CString& strName, const std::vector<CString>& tools);

    int GetPageCount() const { return GetGroupCount(); }
    // The page hosted by the group's first task; null when the group hosts none.
    CQXVPToolBoxPage* GetPage(int nPage) const;
    int GetPageNumber(const CQXVPToolBoxPage* pPage) const override;

    void OnClickTool(int nPage, int nButton) override;

    int GetDockMode() const override;
    BOOL IsToolBox() const override { return TRUE; }
    void OnFillBackground(CDC* pDC, CRect rectFill) override;
    void ScrollChild(HWND hwndChild, int nCutOff) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
