#pragma once
// The MDI frame the frame tests build on: the framework's MDI frame made through LoadFrame of a
// resource id, with a menu bar in the top row, and a document template of reports whose windows are
// the framework's document windows. A report's view is paper with the report's title written on it,
// so that a picture shows which window is which. The fixture makes the application with the
// template, the frame, and the documents a test opens with File > New on the menu bar, by mouse.

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "tests/docking/FrameTest.h"
#include "tests/frames/MDIFrameTestIds.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/toolbars/MenuBar.h"

#include <memory>
#include <vector>

class CQXVPToolbarButton;

namespace mditest {

class CMDITestDoc : public CDocument {
    DECLARE_DYNCREATE(CMDITestDoc)
};

class CMDITestView : public CView {
    DECLARE_DYNCREATE(CMDITestView)
public:
    void OnDraw(CDC* pDC) override;
};

// The application's File > New opens a report, as a program's map asks of it.
class CMDITestApp : public CWinApp {
public:
    CMDITestApp() : CWinApp(L"Documents") {}

protected:
    DECLARE_MESSAGE_MAP()
};

class CMDITestFrame : public CQXVPMDIFrameWnd {
    DECLARE_DYNCREATE(CMDITestFrame)
public:
    // Made through LoadFrame at the rectangle and shown; null when no window could be made.
    static CMDITestFrame* Make(const RECT& rect);

    // A right click on a document's tab asks for the tab menu: the document active at each ask.
    BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop) override;

    CQXVPMenuBar m_wndMenuBar;
    std::vector<HWND> m_tabMenuAsked;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CRect m_rectCreate;
};

class MDIFrameFixture : public dockingtest::FrameTest<CMDITestFrame> {
protected:
    MDIFrameFixture() : FrameTest(9000) {}

    void SetUp() override;
    void TearDown() override;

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

    std::unique_ptr<CMDITestApp> m_pApp;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

} // namespace mditest
