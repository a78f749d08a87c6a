#include "tests/app/Orvane2ViewFixture.h"

#include "app/Resource.h"
#include "platform/afx/SingleDocTemplate.h"
#include "platform/controls/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "ui/foundation/VisualManager.h"

namespace viewtest {

namespace input = platform::user::input;

IMPLEMENT_DYNCREATE(CViewTestFrame, CQXVPFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CViewTestFrame, CQXVPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

int CViewTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1 || !m_wndStatusBar.Create(this))
        return -1;
    static const UINT panes[] = {0, ID_INDICATOR_SCHEDULE, ID_INDICATOR_PROGRESS, ID_INDICATOR_COUNT};
    // A pane whose string the program's resources lack yet still exists, with no text.
    m_wndStatusBar.SetIndicators(panes, 4);
    return 0;
}

void Orvane2ViewTest::SetUp() {
    platform::kernel::Clock::SetManual(20'000'000);
    CQXVPVisualManager::SetDefaultManager(nullptr);
    m_app = std::make_unique<CWinApp>(L"Orvane2ViewTest");
    // An id without resources of its own: the frame has no menu, title or keys.
    constexpr UINT kFrameResource = 1;
    m_app->AddDocTemplate(new CSingleDocTemplate(kFrameResource, RUNTIME_CLASS(COrvane2Doc),
                                                 RUNTIME_CLASS(CViewTestFrame), RUNTIME_CLASS(COrvane2View)));
    CCommandLineInfo info;
    ASSERT_TRUE(m_app->ProcessShellCommand(info));
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    Frame().MoveWindow(CRect(60, 40, 700, 500));
    Frame().ShowWindow(SW_SHOW);
    input::PumpUntilIdle();
}

void Orvane2ViewTest::TearDown() {
    input::ReleaseButton();
    input::PumpUntilIdle();
    if (m_app && m_app->m_pMainWnd != nullptr)
        m_app->m_pMainWnd->DestroyWindow();
    input::PumpUntilIdle();
    m_app.reset();
    input::PumpUntilIdle();
    // The main window's end posts a quit, at which every later pump of the thread would stop.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    CQXVPVisualManager::SetDefaultManager(nullptr);
    platform::kernel::Clock::SetAutomatic();
}

std::wstring Orvane2ViewTest::PaneText(int nIndex) const {
    const QXVP_STATUSPANE* pPane = Frame().m_wndStatusBar.GetPane(nIndex);
    return pPane != nullptr ? pPane->strText.GetString() : L"(no pane)";
}

CPoint Orvane2ViewTest::RowPoint(int nRow) const {
    CRect rect;
    List().GetItemRect(nRow, rect, LVIR_LABEL);
    List().ClientToScreen(rect);
    return rect.CenterPoint();
}

void Orvane2ViewTest::SelectRow(int nRow) {
    platform::kernel::Clock::Advance(1000);
    input::Click(RowPoint(nRow));
    input::PumpUntilIdle();
}

} // namespace viewtest
