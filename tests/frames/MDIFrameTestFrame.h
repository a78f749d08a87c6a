#pragma once
// The MDI frame the frame tests build on: the framework's MDI frame made through LoadFrame of a
// resource id, with a menu bar in the top row, and a document template of reports whose windows are
// the framework's document windows, each report's view paper with its title on it. The fixture works
// the frame the MDI fixture makes, and opens documents with File > New on the menu bar, by mouse.

#include "platform/afx/AfxWin.h"
#include "tests/frames/MDIFixture.h"
#include "tests/frames/MDIFrameTestIds.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/toolbars/MenuBar.h"

#include <memory>
#include <vector>

class CQXVPToolbarButton;

namespace mditest {

class CMDITestFrame : public uitest::CLoadedAt<CQXVPMDIFrameWnd> {
    DECLARE_DYNCREATE(CMDITestFrame)
public:
    // Made through LoadFrame at the rectangle and shown, with its template added to the application;
    // null when no window could be made.
    static CMDITestFrame* Make(const RECT& rect);

    // A right click on a document's tab asks for the tab menu: the document active at each ask.
    BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop) override;

    CQXVPMenuBar m_wndMenuBar;
    std::vector<HWND> m_tabMenuAsked;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class MDIFrameFixture : public framestest::MDIFixture<CMDITestFrame> {
protected:
    MDIFrameFixture() : MDIFixture(9000, CRect(40, 30, 760, 550)) {}

    void SetUp() override;

    void Pump();
    void MoveTo(CPoint point);
    void Click(CPoint point);
    void RightClick(CPoint point);

    CQXVPMenuBar& Bar() { return m_pFrame->m_wndMenuBar; }
    // The menu bar's item of that text (mnemonics as written in the menu), or null.
    CQXVPToolbarButton* BarItem(LPCWSTR lpszText);
    // The middle of the button on the screen; pBar holds it.
    static CPoint CentreOf(CWnd& bar, const CQXVPToolbarButton& button);
    // Opens the item's menu on the bar by a click and answers the popup, or null.
    class CQXVPPopupMenu* OpenBarMenu(LPCWSTR lpszText);
    // Chooses the command in the item's menu by mouse: the menu opened, the line clicked.
    void ChooseFromBar(LPCWSTR lpszMenu, UINT nID);
    // File > New, once for each name; the new documents' windows get the names as their titles.
    std::vector<HWND> NewDocuments(std::initializer_list<LPCWSTR> names);
    HWND Active();
    BOOL IsActiveMaximized();
};

} // namespace mditest
