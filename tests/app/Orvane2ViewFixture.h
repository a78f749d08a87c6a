#pragma once
// The result view as the program makes it: a single-document template joins the document, a small
// framework frame with the program's status bar (message pane, schedule, progress, item count)
// and the view, made by the application's new-document command. The test clock stands still and
// the registry is the test's own.

#include "app/Orvane2Doc.h"
#include "app/Orvane2View.h"
#include "platform/afx/WinApp.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/FrameWnd.h"
#include "ui/frames/StatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace viewtest {

class CViewTestFrame : public CQXVPFrameWnd {
    DECLARE_DYNCREATE(CViewTestFrame)
public:
    CQXVPStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class Orvane2ViewTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CViewTestFrame& Frame() const { return *static_cast<CViewTestFrame*>(m_app->m_pMainWnd); }
    COrvane2View& View() const { return *static_cast<COrvane2View*>(Frame().GetActiveView()); }
    CMyQXVPListCtrl& List() const { return View().GetResultList(); }
    std::wstring PaneText(int nIndex) const;
    // The list's row on the screen: the middle of its Name cell.
    CPoint RowPoint(int nRow) const;
    // The first row selected alone, by a click.
    void SelectRow(int nRow);

    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CWinApp> m_app;
};

} // namespace viewtest
