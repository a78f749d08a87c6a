// The framework's in-place frames in a container, as the user meets them: a double click on an item
// activates it in place, a click in the container beside the items ends the activation. A frame
// that goes inactive closes its open popup menu and gives the active in-place place back to the
// frame that had it; a double click in a view sends the view's command to the active in-place
// frame while there is one. The container is a plain window of the test, as another program's would
// be; each activation sees it through the framework's container frame.

#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/CommandsHeard.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/frames/OleCntrFrameWnd.h"
#include "ui/frames/OleDocIPFrameWnd.h"
#include "ui/frames/OleIPFrameWnd.h"
#include "ui/frames/Workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dockingtest::MoveTo;
using platform::user::input::PumpUntilIdle;

constexpr UINT kItemCommand = 41001;
constexpr UINT kViewDoubleClick = 41002;
constexpr int kViewId = 7;

void Click(CPoint point, BOOL bDouble = FALSE) {
    MoveTo(point + CPoint(1, 0));
    MoveTo(point);
    if (bDouble)
        platform::user::input::DoubleClick(point);
    else
        platform::user::input::Click(point);
    PumpUntilIdle();
}

// Commands an in-place frame heard; a right click in it opens a popup menu of one command there.
template <class TFrame> class CTestInPlaceFrame : public testsupport::CCommandsHeard<TFrame> {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_RBUTTONUP)
            return TFrame::WindowProc(message, wParam, lParam);
        CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        this->ClientToScreen(&point);
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, kItemCommand, L"&Item Command");
        auto* pPopup = new CQXVPPopupMenu;
        pPopup->Create(this, point.x, point.y, hMenu, FALSE, TRUE);
        return 0;
    }
};

using CItemFrame = CTestInPlaceFrame<CQXVPOleIPFrameWnd>;
using CDocItemFrame = CTestInPlaceFrame<CQXVPOleDocIPFrameWnd>;

// The program's own view in a frame of its own: a double click asks the workspace.
class CDoubleClickView : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDBLCLK && CQXVPWorkspace::GetInstance() != nullptr) {
            CQXVPWorkspace::GetInstance()->OnViewDoubleClick(this, kViewId);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using CViewFrame = testsupport::CCommandsHeard<CFrameWnd>;

// Stands for the mouse manager: the view's double click runs one command.
class CTestWorkspace : public CQXVPWorkspace {
public:
    UINT GetViewDoubleClickCommand(int iViewId) override { return iViewId == kViewId ? kViewDoubleClick : 0; }
};

class OleFrameTest : public ::testing::Test {
protected:
    struct Item {
        HWND hContainer;
        CRect rect; // in the container's client area
        COleIPFrameWnd* pFrame;
    };

    void SetUp() override {
        platform::kernel::Clock::SetManual(7000);
        MoveTo(CPoint(5, 5));
        s_pTest = this;
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &OleFrameTest::ContainerProc;
        wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = L"OleTestContainer";
        ::RegisterClassW(&wc);
        // Two containers, each with an item: a container's window is seen through one activation's
        // object at a time.
        for (const int y : {40, 460}) {
            m_hContainers.push_back(::CreateWindowExW(0, L"OleTestContainer", L"Container",
                                                      WS_POPUP | WS_VISIBLE, 40, y, 600, 400, nullptr,
                                                      nullptr, nullptr, nullptr));
            ASSERT_NE(m_hContainers.back(), nullptr);
        }
        m_hContainer = m_hContainers[0];
        MakeFrame(m_frame, m_hContainers[0], CRect(20, 20, 260, 180));
        MakeFrame(m_docFrame, m_hContainers[1], CRect(300, 20, 560, 180));
        PumpUntilIdle();
    }

    void TearDown() override {
        // The frames go with their windows.
        for (const Item& item : m_items) {
            item.pFrame->DeactivateInPlace();
            item.pFrame->DestroyWindow();
        }
        for (const HWND hContainer : m_hContainers)
            ::DestroyWindow(hContainer);
        PumpUntilIdle();
        s_pTest = nullptr;
        platform::kernel::Clock::SetAutomatic();
    }

    void MakeFrame(COleIPFrameWnd& frame, HWND hContainer, const CRect& rect) {
        ASSERT_TRUE(
            frame.Create(nullptr, L"Item", WS_CHILD | WS_CLIPCHILDREN, rect, CWnd::FromHandle(hContainer)));
        m_items.push_back({hContainer, rect, &frame});
    }

    static CPoint InContainer(HWND hContainer, CPoint point) {
        ::ClientToScreen(hContainer, &point);
        return point;
    }
    CPoint InContainer(CPoint point) const { return InContainer(m_hContainer, point); }
    CPoint ItemCenter(int i) const {
        return InContainer(m_items[i].hContainer, m_items[i].rect.CenterPoint());
    }

    // The container's part: a double click on an item activates it in place, a press beside every
    // item ends the activations.
    static LRESULT ContainerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        OleFrameTest* pTest = s_pTest;
        if (pTest == nullptr || (message != WM_LBUTTONDBLCLK && message != WM_LBUTTONDOWN))
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        for (const Item& item : pTest->m_items) {
            if (item.hContainer == hWnd && item.rect.PtInRect(point)) {
                if (message == WM_LBUTTONDBLCLK && !item.pFrame->IsInPlaceActive() &&
                    item.pFrame->ActivateInPlace(hWnd))
                    item.pFrame->RepositionFrame(item.rect, nullptr);
                return 0;
            }
        }
        for (const Item& item : pTest->m_items) {
            if (item.hContainer == hWnd)
                item.pFrame->DeactivateInPlace();
        }
        return 0;
    }

    static OleFrameTest* s_pTest;
    std::vector<HWND> m_hContainers;
    HWND m_hContainer = nullptr; // the first
    CItemFrame& m_frame = *new CItemFrame;
    CDocItemFrame& m_docFrame = *new CDocItemFrame;
    std::vector<Item> m_items;
};

OleFrameTest* OleFrameTest::s_pTest = nullptr;

TEST_F(OleFrameTest, AnActivationSeesTheContainerThroughTheFrameworksContainerFrame) {
    // The frame was made hidden; the container's window belongs to no object of the program.
    EXPECT_FALSE(m_frame.IsWindowVisible());
    Click(ItemCenter(0), TRUE);
    ASSERT_TRUE(m_frame.IsInPlaceActive());
    EXPECT_TRUE(m_frame.IsWindowVisible());
    auto* pContainer = DYNAMIC_DOWNCAST(CQXVPOleCntrFrameWnd, m_frame.m_pMainFrame);
    ASSERT_NE(pContainer, nullptr);
    EXPECT_TRUE(pContainer->IsAttached());
    EXPECT_EQ(pContainer->GetSafeHwnd(), m_hContainer);
    EXPECT_EQ(pContainer->GetDockManager()->GetDockSite(), pContainer);
    EXPECT_EQ(pContainer->GetInPlaceFrame(), &m_frame);
    EXPECT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), &m_frame);

    Click(InContainer(CPoint(280, 300)));
    EXPECT_FALSE(m_frame.IsInPlaceActive());
    EXPECT_FALSE(m_frame.IsWindowVisible());
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hContainer), nullptr) << "the container's window is let go";
    EXPECT_TRUE(::IsWindow(m_hContainer));
    EXPECT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
}

TEST_F(OleFrameTest, DeactivationClosesAnOpenPopupMenu) {
    Click(ItemCenter(0), TRUE);
    ASSERT_TRUE(m_frame.IsInPlaceActive());
    platform::user::input::Click(ItemCenter(0), platform::display::MouseButton::Right);
    PumpUntilIdle();
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    ASSERT_NE(pPopup, nullptr) << "the right click opened the item's menu";
    const HWND hPopup = pPopup->GetSafeHwnd();

    // A click in the container beside the item ends the activation.
    Click(InContainer(CPoint(280, 300)));
    EXPECT_FALSE(m_frame.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(m_frame.m_commands.empty()) << "closing ran no command";
}

TEST_F(OleFrameTest, TheActiveInPlaceFrameComesBackWhenTheOneAfterItGoes) {
    // Either kind of in-place frame takes the place from the other and gives it back.
    const CPoint besideFirst = InContainer(m_hContainers[0], CPoint(280, 300));
    const CPoint besideSecond = InContainer(m_hContainers[1], CPoint(280, 300));
    Click(ItemCenter(0), TRUE);
    ASSERT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), &m_frame);
    Click(ItemCenter(1), TRUE);
    ASSERT_TRUE(m_docFrame.IsInPlaceActive());
    EXPECT_EQ(CQXVPOleDocIPFrameWnd::GetActiveInPlaceFrame(), &m_docFrame);

    Click(besideSecond);
    EXPECT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), &m_frame) << "the first item's frame is back";

    Click(ItemCenter(1), TRUE);
    Click(besideFirst);
    EXPECT_FALSE(m_frame.IsInPlaceActive());
    EXPECT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), &m_docFrame)
        << "the place stays with the active one";
    Click(besideSecond);
    EXPECT_EQ(CQXVPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr)
        << "a frame whose activation ended is not given the place back";
}

TEST_F(OleFrameTest, ViewDoubleClickCommandsGoToTheActiveInPlaceFrame) {
    CTestWorkspace workspace;
    auto* pViewFrame = new CViewFrame;
    ASSERT_TRUE(pViewFrame->Create(nullptr, L"Document", WS_POPUP | WS_VISIBLE, CRect(660, 40, 960, 340)));
    CDoubleClickView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"view", WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 300, 300), pViewFrame, AFX_IDW_PANE_FIRST));
    const CPoint inView(800, 200);

    Click(inView, TRUE);
    EXPECT_EQ(pViewFrame->m_commands, std::vector<UINT>{kViewDoubleClick}) << "no item is active";

    Click(ItemCenter(0), TRUE);
    ASSERT_TRUE(m_frame.IsInPlaceActive());
    Click(inView, TRUE);
    EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{kViewDoubleClick});
    EXPECT_EQ(pViewFrame->m_commands.size(), 1u);

    Click(InContainer(CPoint(280, 300)));
    ASSERT_FALSE(m_frame.IsInPlaceActive());
    Click(inView, TRUE);
    EXPECT_EQ(pViewFrame->m_commands.size(), 2u) << "back to the view's frame";
    view.DestroyWindow();
    pViewFrame->DestroyWindow();
    PumpUntilIdle();
}

} // namespace
