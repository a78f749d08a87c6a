// The framework's print preview as the user meets it in a frame whose view prints five numbered
// pages: Ctrl+F2 opens it with the framework's toolbar across the top and the page text in the
// status bar, the pages button (clicked with the mouse) switches one and two pages and shows the
// other choice's image, "Close Print Preview" returns to the view with its bars, and Print answers
// that no printer is set up, by a click or by Alt with its mnemonic, as Close does. Pictures of two
// pages in each look are saved as build/frames-print-preview-<look>.png, and once on an Xvfb as
// build/frames-print-preview-x11.png.

#include "ui/frames/PrintPreviewView.h"

#include "platform/afx/PreviewBar.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "tests/frames/FrameKeys.h"
#include "tests/frames/PrintPreviewTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using framestest::CNumberedPagesView;
using framestest::CPreviewTestFrame;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

const CRect kPreviewFrameRect(60, 40, 900, 700);

class PrintPreviewTest : public framestest::FrameKeys<CPreviewTestFrame> {
protected:
    PrintPreviewTest() : FrameKeys(21'000'000, kPreviewFrameRect) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FrameKeys::SetUp());
        ASSERT_EQ(::GetFocus(), m_pFrame->m_pPagesView->GetSafeHwnd())
            << "the frame hands its focus to its view";
    }

    // The queue handled as the program's loop does, then its idle pass, which updates the bars.
    void Pump() override {
        dockingtest::Pump();
        if (::IsWindow(m_hFrame))
            m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        platform::user::input::PumpUntilIdle();
    }
    CQXVPPrintPreviewView* Preview() {
        return DYNAMIC_DOWNCAST(CQXVPPrintPreviewView, m_pFrame->GetActiveView());
    }
    CQXVPPrintPreviewView* OpenPreview() {
        With({VK_CONTROL}, VK_F2);
        return Preview();
    }
    CQXVPToolbarButton* Button(UINT nID) {
        CQXVPToolBar& bar = Preview()->GetToolBar();
        return bar.GetButton(bar.CommandToIndex(nID));
    }
    // A click in the middle of the preview toolbar's button.
    void ClickButton(UINT nID) {
        CQXVPToolBar& bar = Preview()->GetToolBar();
        CRect rect = Button(nID)->Rect();
        bar.ClientToScreen(rect);
        dockingtest::Press(rect.CenterPoint());
        dockingtest::Release();
        dockingtest::MoveTo(CPoint(5, 5));
        Pump();
    }
    CString StatusText() { return m_pFrame->m_wndStatusBar.GetPane(255)->strText; }

    toolbarstest::RegistryScope m_registry;
};

TEST_F(PrintPreviewTest, PreviewShowsTheToolbarAcrossTheTopAndThePageTextInTheStatusBar) {
    CQXVPPrintPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    CQXVPToolBar& bar = pPreview->GetToolBar();
    // Seven buttons in the resource's order; the two-page image's holder is gone.
    const UINT order[] = {AFX_ID_PREVIEW_PRINT,   AFX_ID_PREVIEW_NEXT,   AFX_ID_PREVIEW_PREV,
                          AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                          AFX_ID_PREVIEW_CLOSE};
    ASSERT_EQ(bar.GetCount(), static_cast<int>(std::size(order)));
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_EQ(bar.GetButton(i)->m_nID, order[i]) << i;
    EXPECT_EQ(bar.CommandToIndex(CQXVPPrintPreviewView::kTwoPageImageCmd), -1);
    // Print shows its text and image, Close its text only.
    EXPECT_TRUE(Button(AFX_ID_PREVIEW_PRINT)->m_bText && Button(AFX_ID_PREVIEW_PRINT)->m_bImage);
    EXPECT_TRUE(Button(AFX_ID_PREVIEW_CLOSE)->m_bText);
    EXPECT_FALSE(Button(AFX_ID_PREVIEW_CLOSE)->m_bImage);
    EXPECT_EQ(Button(AFX_ID_PREVIEW_CLOSE)->m_strText, CString(L"&Close"));

    // The toolbar lies across the frame's client area at the top, the preview below it, the status
    // bar stays below the preview; the frame's other bars are hidden.
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    const CRect rectBar = ScreenRectOf(bar);
    const CRect rectPreview = ScreenRectOf(*pPreview);
    const CRect rectStatus = ScreenRectOf(m_pFrame->m_wndStatusBar);
    EXPECT_EQ(rectBar.TopLeft(), rectClient.TopLeft());
    EXPECT_EQ(rectBar.Width(), rectClient.Width());
    EXPECT_EQ(rectPreview.top, rectBar.bottom);
    EXPECT_EQ(rectPreview.bottom, rectStatus.top);
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_wndStandard.IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_wndMenuBar.IsWindowVisible());
    EXPECT_EQ(StatusText(), CString(L"Page 1"));
}

TEST_F(PrintPreviewTest, PagesButtonSwitchesOneAndTwoPagesAndShowsTheOtherChoice) {
    CQXVPPrintPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    // One page shown: the button offers two pages, with the two-page image.
    const int iTwoPageImage = Button(AFX_ID_PREVIEW_NUMPAGE)->GetImage();
    EXPECT_EQ(pPreview->GetPagesDisplayed(), 1u);
    EXPECT_NE(iTwoPageImage, -1);
    int iOnePageImage = -1;

    struct Step {
        UINT nButton;
        UINT nShown;
        const wchar_t* status;
    };
    const Step steps[] = {
        {AFX_ID_PREVIEW_NUMPAGE, 2, L"Pages 1-2"}, {AFX_ID_PREVIEW_NEXT, 2, L"Pages 3-4"},
        {AFX_ID_PREVIEW_NUMPAGE, 1, L"Page 3"},    {AFX_ID_PREVIEW_PREV, 1, L"Page 2"},
        {AFX_ID_PREVIEW_NUMPAGE, 2, L"Pages 2-3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::wstring(step.status));
        ClickButton(step.nButton);
        EXPECT_EQ(pPreview->GetPagesDisplayed(), step.nShown);
        EXPECT_EQ(StatusText(), CString(step.status));
        const int iImage = Button(AFX_ID_PREVIEW_NUMPAGE)->GetImage();
        if (step.nShown == 1) {
            EXPECT_EQ(iImage, iTwoPageImage);
        } else if (iOnePageImage == -1) {
            iOnePageImage = iImage;
            EXPECT_NE(iOnePageImage, iTwoPageImage) << "two pages shown: the button offers one";
        } else {
            EXPECT_EQ(iImage, iOnePageImage);
        }
    }
}

TEST_F(PrintPreviewTest, ClosePrintPreviewReturnsToTheViewWithItsBarsAndLayout) {
    const CRect rectViewBefore = ScreenRectOf(*m_pFrame->m_pPagesView);
    const CRect rectStandardBefore = ScreenRectOf(m_pFrame->m_wndStandard);
    ASSERT_NE(OpenPreview(), nullptr);
    ClickButton(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->m_pPagesView);
    EXPECT_TRUE(m_pFrame->m_pPagesView->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_wndMenuBar.IsWindowVisible());
    EXPECT_EQ(ScreenRectOf(*m_pFrame->m_pPagesView), rectViewBefore);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndStandard), rectStandardBefore);
    EXPECT_EQ(m_pFrame->GetDlgItem(static_cast<int>(AFX_IDW_PREVIEW_BAR)), nullptr);
    const CObList& bars = m_pFrame->GetDockManager()->GetControlBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
        EXPECT_FALSE(bars.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CQXVPPrintPreviewToolBar)))
            << "the preview's toolbar left the dock manager";
    EXPECT_EQ(StatusText(), CString(L"")) << "the page text went with the preview";
}

TEST_F(PrintPreviewTest, PrintAnswersThatNoPrinterIsSetUp) {
    platform::controls::MessageBoxRecorder boxes;
    ASSERT_NE(OpenPreview(), nullptr);
    ClickButton(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->m_pPagesView) << "Print leaves the preview first";
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"No printer is set up"), std::wstring::npos);
    With({VK_CONTROL, VK_SHIFT}, 'P');
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], boxes.Texts()[0]);
}

TEST_F(PrintPreviewTest, AltWithAButtonsMnemonicRunsItsCommand) {
    platform::controls::MessageBoxRecorder boxes;
    ASSERT_NE(OpenPreview(), nullptr);
    AltWith('C');
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->m_pPagesView) << "Alt+C is \"&Close\"";
    EXPECT_TRUE(m_pFrame->m_wndMenuBar.IsWindowVisible());
    EXPECT_TRUE(boxes.Texts().empty());

    ASSERT_NE(OpenPreview(), nullptr);
    AltWith('P');
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->m_pPagesView) << "Alt+P is \"&Print\"";
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"No printer is set up"), std::wstring::npos);
}

TEST_F(PrintPreviewTest, InPreviewTheFramesOwnMnemonicsDoNothing) {
    ASSERT_NE(OpenPreview(), nullptr);
    // The menu bar's "&File" and the Search toolbar's "&Start" are out of play while the preview is up.
    for (const BYTE vk : {BYTE{'F'}, BYTE{'S'}}) {
        AltWith(vk);
        EXPECT_NE(Preview(), nullptr) << vk;
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr) << vk;
    }
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_START), 0);
}

TEST_F(PrintPreviewTest, WithoutAStatusBarThePageTextIsTheFramesMessageString) {
    m_pFrame->DestroyWindow();
    ASSERT_NO_FATAL_FAILURE(Open(CPreviewTestFrame::Make(m_rectFrame, FALSE)));
    ASSERT_NE(OpenPreview(), nullptr);
    EXPECT_EQ(m_pFrame->m_strLastMessage, CString(L"Page 1"));
    ClickButton(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(m_pFrame->m_strLastMessage, CString(L"Pages 1-2"));
}

class PrintPreviewPictureTest
    : public dockingtest::FrameTest<CPreviewTestFrame, ::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    PrintPreviewPictureTest() : FrameTest(22'000'000) {}
    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    toolbarstest::RegistryScope m_registry;
};

// The preview by Ctrl+F2 with two pages by a click on the pages button, the mouse then gone along
// the toolbar and down to rest on the pages, and everything drawn; the preview view.
CQXVPPrintPreviewView* ShowTwoPages(CPreviewTestFrame& frame) {
    input::PressKey(VK_CONTROL);
    input::TypeKey(VK_F2);
    input::ReleaseKey(VK_CONTROL);
    dockingtest::Pump();
    auto* pPreview = DYNAMIC_DOWNCAST(CQXVPPrintPreviewView, frame.GetActiveView());
    if (pPreview == nullptr)
        return nullptr;
    CQXVPToolBar& bar = pPreview->GetToolBar();
    CRect rectButton = bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE))->Rect();
    bar.ClientToScreen(rectButton);
    dockingtest::Press(rectButton.CenterPoint());
    dockingtest::Release();
    const CPoint ptBarEnd(ScreenRectOf(bar).right - 20, rectButton.CenterPoint().y);
    dockingtest::MoveAlong(rectButton.CenterPoint(), ptBarEnd, 4);
    dockingtest::MoveAlong(ptBarEnd, ScreenRectOf(*pPreview).CenterPoint(), 4);
    dockingtest::Pump();
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    platform::user::input::PumpUntilIdle();
    return pPreview;
}

TEST_P(PrintPreviewPictureTest, TwoPages) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    dockingtest::MoveTo(CPoint(5, 5));
    Adopt(CPreviewTestFrame::Make(kPreviewFrameRect));
    ASSERT_NE(m_pFrame, nullptr);
    dockingtest::Pump();
    CQXVPPrintPreviewView* pPreview = ShowTwoPages(*m_pFrame);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPagesDisplayed(), 2u);
    const std::string name = std::string("frames-print-preview-") + GetParam().name + ".png";
    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, PrintPreviewPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Once on an X server of the test's own, in the 2003 look: build/frames-print-preview-x11.png.
TEST(PrintPreviewX11Test, TwoPagesOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the preview is not shown on X11";
    dockingtest::X11LookSession x(22'000'000);
    ASSERT_EQ(x.Failure(), "");
    toolbarstest::RegistryScope registry;
    dockingtest::MoveTo(CPoint(5, 5));
    CPreviewTestFrame* pFrame = CPreviewTestFrame::Make(kPreviewFrameRect);
    ASSERT_NE(pFrame, nullptr);
    dockingtest::Pump();
    CQXVPPrintPreviewView* pPreview = ShowTwoPages(*pFrame);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPagesDisplayed(), 2u);
    // The preview's grey stands beside the pages once the server shows the preview.
    CRect rectClient;
    pPreview->GetClientRect(rectClient);
    CPoint probe(3, rectClient.bottom - 3);
    CClientDC dc(pPreview);
    const COLORREF drawn = dc.GetPixel(probe.x, probe.y);
    pPreview->ClientToScreen(&probe);
    EXPECT_EQ(x.WaitForPixel(probe, drawn), drawn) << "the preview reached the server";
    x.Settle();
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-print-preview-x11.png", area));
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}

} // namespace
