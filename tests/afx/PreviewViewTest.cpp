// Print preview of a single-document application whose view prints five numbered pages: opened
// with its key, paged, switched between one and two pages and zoomed with the preview bar's buttons
// by mouse, the page text in the frame's message line, Close giving the view and bars back, and
// Print answering that no printer is set up. The page layout is a function of rectangles.

#include "tests/afx/AfxTestWindows.h"
#include "tests/afx/ResourceBytes.h"

#include "platform/afx/PreviewView.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/gdi/DC.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::afx::ScriptedUser;

// Runs a CWinApp with one document template, presses its keys and clicks its preview buttons, and
// checks the outcome through window state, control texts and pixels. The fixture adds the
// accelerators before it creates the application, then keeps plain pointers to the frame and the
// view, which hold until TearDown resets the application. OpenPreview and ClickButton wait for
// idle after their input, so that layout and button states have settled when a test reads them.
// The view counts the pages it prints, which shows whether its own printing code was used. The
// layout test calls CPreviewView::PageRects directly and needs no window.
constexpr UINT IDR_PREVIEW_APP = 7720;
constexpr UINT kPageCount = 5;
constexpr int kBarHeight = 20;

// Ctrl+F2 previews and Ctrl+P prints: flags FVIRTKEY | FCONTROL, the last entry marked 0x80.
void AddAccelerators() {
    std::vector<BYTE> bytes;
    // Letters have their upper-case character code as virtual key, so 'P' can stand beside VK_F2.
    const std::pair<WORD, UINT> keys[] = {{VK_F2, ID_FILE_PRINT_PREVIEW}, {'P', ID_FILE_PRINT}};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // The first entry gets 0x09 and the last 0x89. A reader of the table relies on the 0x80 to
        // know where it ends.
        AppendWord(bytes, static_cast<WORD>(0x01 | 0x08 | (i + 1 == std::size(keys) ? 0x80 : 0)));
        AppendWord(bytes, keys[i].first);
        AppendWord(bytes, static_cast<WORD>(keys[i].second));
        // Padding: an accelerator entry in a resource takes eight bytes, so the two keys make
        // sixteen.
        AppendWord(bytes, 0);
    }
    // The id has to equal the one given to the document template, because the frame loads its
    // accelerators under that id.
    platform::user::AddResource(platform::user::ProgramModule(), RT_ACCELERATOR,
                                MAKEINTRESOURCE(IDR_PREVIEW_APP), std::move(bytes));
}

// Empty, but it must be creatable at run time, since the template makes the document, frame and
// view from their runtime classes.
class CPreviewTestDoc : public CDocument {
    DECLARE_DYNCREATE(CPreviewTestDoc)
};
IMPLEMENT_DYNCREATE(CPreviewTestDoc, CDocument)

// Prints five pages, each its number in large black type on white; on screen it is plain blue.
class CNumberedPagesView : public CView {
    DECLARE_DYNCREATE(CNumberedPagesView)
public:
    // The blue differs from the white paper and the grey desk of the preview, so the drawing for
    // the screen cannot pass for a preview in the pixel checks.
    void OnDraw(CDC* pDC) override {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(0, 0, 255));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        // Set before DoPreparePrinting so that the preview knows its last page. The paging steps
        // depend on the five: after pages 3-4 a single page is left.
        pInfo->SetMaxPage(kPageCount);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        CString strPage;
        strPage.Format(L"%u", pInfo->m_nCurPage);
        CFont font;
        // The size is in tenths of a point, so 720 means 72 points. Passing the device context
        // scales it to that device's resolution.
        font.CreatePointFont(720, L"DejaVu Sans", pDC);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        CRect rect = pInfo->m_rectDraw;
        // DT_VCENTER takes effect only together with DT_SINGLELINE. The number has to sit in the
        // middle of the page, because the pixel test searches for ink there.
        pDC->DrawText(strPage, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The font is destroyed at the end of this method, so it must not still be selected then.
        pDC->SelectObject(pOld);
        // Tells the tests whether this view's printing ran, for the preview or for a printer.
        ++printedPages;
    }
    int printedPages = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNumberedPagesView, CView)
// clang-format off
BEGIN_MESSAGE_MAP(CNumberedPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()
// clang-format on

// The frame's message line: a strip along the bottom that shows its text; and a toolbar stand-in
// along the top, which the preview hides.
class CStrip : public CWnd {
public:
    BOOL CreateStrip(CWnd* pParent, UINT nID, bool bTop) {
        // Stored before the window exists, so that a layout request finds the right edge however
        // early it comes.
        m_bTop = bTop;
        // The one-pixel size is only a start; OnSizeParent gives the strip its real place.
        return Create(nullptr, L"", WS_VISIBLE, afxtest::Bounds(0, 0, 1, 1), pParent, nID);
    }

protected:
    // Each bar takes its strip from the area still free and leaves the rest in the layout for the
    // windows after it. With a free area from 0 to 600 the top strip gets 0 to 20 and the bottom
    // strip 580 to 600, which leaves 20 to 580 for the view.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
        auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect rect = pLayout->rect;
        if (m_bTop) {
            rect.bottom = rect.top + kBarHeight;
            pLayout->rect.top = rect.bottom;
        } else {
            rect.top = rect.bottom - kBarHeight;
            pLayout->rect.bottom = rect.top;
        }
        // Uses the strip's own rectangle, not the reduced one in the layout.
        AfxRepositionWindow(pLayout, m_hWnd, &rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_bTop = true;
};
// clang-format off
BEGIN_MESSAGE_MAP(CStrip, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CStrip::OnSizeParent)
END_MESSAGE_MAP()
// clang-format on

class CPreviewTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPreviewTestFrame)
public:
    CStrip m_toolBar;
    CStrip m_statusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        // The base creates the view and the strips follow. If one of the three fails, the -1 makes
        // the creation of the frame fail, and the shell command in SetUp with it.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1 ||
            !m_toolBar.CreateStrip(this, AFX_IDW_TOOLBAR, true) ||
            !m_statusBar.CreateStrip(this, AFX_IDW_STATUS_BAR, false))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPreviewTestFrame, CFrameWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CPreviewTestFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

CString TextOf(CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

class PreviewViewTest : public testing::Test {
protected:
    void SetUp() override {
        afxtest::DrainQueue();
        AddAccelerators();
        m_app = std::make_unique<CWinApp>(L"Preview");
        // The application takes over the template and deletes it, so it is not deleted here.
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_PREVIEW_APP, RUNTIME_CLASS(CPreviewTestDoc),
                                                     RUNTIME_CLASS(CPreviewTestFrame),
                                                     RUNTIME_CLASS(CNumberedPagesView)));
        CCommandLineInfo info;
        // Default command line information asks for a new document. This call therefore creates
        // the frame and view and sets m_pMainWnd, which the next line reads.
        ASSERT_TRUE(m_app->ProcessShellCommand(info));
        m_pFrame = dynamic_cast<CPreviewTestFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        // A fixed size keeps the page rectangles independent of where the window system would have
        // put the frame.
        m_pFrame->SetWindowPos(nullptr, 20, 20, 900, 700, SWP_NOZORDER);
        m_pView = dynamic_cast<CNumberedPagesView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        ::SetFocus(m_pView->m_hWnd);
        // The focus has to have reached the view before the keys are pressed.
        m_user.WaitForIdle();
    }

    void TearDown() override {
        // The application goes first, so that messages posted while its windows close are drained
        // as well. The frame and view pointers must not be used after this.
        m_app.reset();
        afxtest::DrainQueue();
    }

    // Goes through the accelerator table and the view's command map, as a user would. The result
    // is null if the active view is not a preview.
    CPreviewView* OpenPreview() {
        m_user.PressKeys({VK_CONTROL}, VK_F2);
        m_user.WaitForIdle();
        return dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    }
    bool ClickButton(UINT nID) {
        const bool bClicked = m_user.Click(m_pFrame->m_hWnd, static_cast<int>(nID));
        // Button states and captions are brought up to date when the program is idle, so reading
        // them straight after a click could give the old ones.
        m_user.WaitForIdle();
        return bClicked;
    }
    // Needs an open preview, because the buttons belong to its bar.
    CString ButtonText(UINT nID) {
        CString text;
        CWnd::FromHandle(ScriptedUser::FindControl(m_pFrame->m_hWnd, static_cast<int>(nID)))
            ->GetWindowText(text);
        return text;
    }

    ScriptedUser m_user;
    std::unique_ptr<CWinApp> m_app;
    CPreviewTestFrame* m_pFrame = nullptr;
    CNumberedPagesView* m_pView = nullptr;
};

TEST_F(PreviewViewTest, PreviewTakesTheViewsPlaceUnderItsBarAndCloseGivesItBack) {
    CPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    // The frame gives the area left by the bars to the child with this id. The preview holds the
    // id while it is open, and the view has to have it back after Close to be laid out again.
    EXPECT_EQ(pPreview->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_FALSE(m_pView->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_toolBar.IsWindowVisible()) << "the frame's bars give way to the preview bar";
    EXPECT_TRUE(m_pFrame->m_statusBar.IsWindowVisible()) << "the message line stays for the page text";
    CWnd* pBar = m_pFrame->GetDlgItem(static_cast<int>(AFX_IDW_PREVIEW_BAR));
    ASSERT_NE(pBar, nullptr);
    CRect rectBar, rectPreview;
    pBar->GetWindowRect(rectBar);
    pPreview->GetWindowRect(rectPreview);
    EXPECT_EQ(rectPreview.top, rectBar.bottom);
    EXPECT_EQ(TextOf(m_pFrame->m_statusBar), CString(L"Page 1"));
    EXPECT_GT(m_pView->printedPages, 0) << "the page was rendered by the view's own printing";

    EXPECT_TRUE(ClickButton(AFX_ID_PREVIEW_CLOSE));
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_toolBar.IsWindowVisible());
    // The bar is gone, not just hidden, so the frame no longer lays it out.
    EXPECT_EQ(m_pFrame->GetDlgItem(static_cast<int>(AFX_IDW_PREVIEW_BAR)), nullptr);
    CRect rectView;
    m_pView->GetWindowRect(rectView);
    CRect rectToolBar;
    m_pFrame->m_toolBar.GetWindowRect(rectToolBar);
    EXPECT_EQ(rectView.top, rectToolBar.bottom) << "the layout is the one before the preview";
}

TEST_F(PreviewViewTest, PagesButtonSwitchesOneAndTwoPagesAndPagingFollows) {
    ASSERT_NE(OpenPreview(), nullptr);
    CPreviewView* pPreview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    // The caption names what a click would do, not the present state: with one page shown it
    // offers two.
    EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), CString(L"&Two Page"));
    EXPECT_FALSE(::IsWindowEnabled(ScriptedUser::FindControl(m_pFrame->m_hWnd, AFX_ID_PREVIEW_PREV)));

    struct Step {
        UINT nButton;
        UINT nPage;
        UINT nShown;
        const wchar_t* status;
        const wchar_t* pagesButton;
    };
    // Paging moves by the number of pages shown. From 1-2 Next goes to 3-4 and then to 5, which
    // stands alone as the last of five. Going back to one page stays on 5, and Previous then steps
    // by one to 4. Zooming in and out leaves the page as it is. The rows build on each other, so
    // their order matters.
    const Step steps[] = {
        {AFX_ID_PREVIEW_NUMPAGE, 1, 2, L"Pages 1-2", L"&One Page"},
        {AFX_ID_PREVIEW_NEXT, 3, 2, L"Pages 3-4", L"&One Page"},
        {AFX_ID_PREVIEW_NEXT, 5, 2, L"Page 5", L"&One Page"},
        {AFX_ID_PREVIEW_NUMPAGE, 5, 1, L"Page 5", L"&Two Page"},
        {AFX_ID_PREVIEW_PREV, 4, 1, L"Page 4", L"&Two Page"},
        {AFX_ID_PREVIEW_ZOOMIN, 4, 1, L"Page 4", L"&Two Page"},
        {AFX_ID_PREVIEW_ZOOMOUT, 4, 1, L"Page 4", L"&Two Page"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_wstring(step.nButton) + L" " + step.status);
        // Fatal, because each later row assumes that the clicks before it took effect.
        ASSERT_TRUE(ClickButton(step.nButton));
        EXPECT_EQ(pPreview->GetCurrentPage(), step.nPage);
        EXPECT_EQ(pPreview->GetPagesDisplayed(), step.nButton == AFX_ID_PREVIEW_ZOOMIN ? 1u : step.nShown);
        EXPECT_EQ(TextOf(m_pFrame->m_statusBar), CString(step.status));
        EXPECT_EQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), CString(step.pagesButton));
    }
    // At the last page Next has nowhere to go.
    EXPECT_TRUE(ClickButton(AFX_ID_PREVIEW_NEXT));
    // The click moved from page 4 to page 5, the last one, and the idle time after it disabled the
    // button.
    EXPECT_FALSE(::IsWindowEnabled(ScriptedUser::FindControl(m_pFrame->m_hWnd, AFX_ID_PREVIEW_NEXT)));
}

TEST_F(PreviewViewTest, TwoPagesShowTheirNumbersOnWhitePaper) {
    ASSERT_NE(OpenPreview(), nullptr);
    ASSERT_TRUE(ClickButton(AFX_ID_PREVIEW_NUMPAGE));
    CPreviewView* pPreview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    CRect rectClient;
    pPreview->GetClientRect(rectClient);
    // Asks the layout function for the rectangles of this client area, so that the positions read
    // below follow the window's size.
    const std::vector<CRect> pages = CPreviewView::PageRects(rectClient, 2, CPreviewView::ZOOM_OUT);
    ASSERT_EQ(pages.size(), 2u);
    ::UpdateWindow(pPreview->m_hWnd);
    // Reads back what is on the window, which is why the preview is made to paint just before.
    CClientDC dc(pPreview);
    for (const CRect& page : pages) {
        // Paper near the corner, ink (the page's number, shrunk to grey) in the middle.
        EXPECT_EQ(dc.GetPixel(page.left + 6, page.top + 6), RGB(255, 255, 255));
        bool bInk = false;
        const CPoint centre = page.CenterPoint();
        // Where the strokes of a digit fall is not known exactly, so the middle quarter of the
        // page's width is searched. On a page 400 wide that is from 50 left to 50 right of the
        // centre, ending at the first dark pixel.
        for (int dx = -page.Width() / 8; dx <= page.Width() / 8 && !bInk; ++dx)
            bInk = GetRValue(dc.GetPixel(centre.x + dx, centre.y)) < 160;
        EXPECT_TRUE(bInk) << "page at " << page.left;
    }
    // Between the pages lies the grey desk.
    EXPECT_EQ(dc.GetPixel((pages[0].right + pages[1].left) / 2, pages[0].top + 20), RGB(128, 128, 128));
}

TEST_F(PreviewViewTest, PrintAnswersThatNoPrinterIsSetUp) {
    // Created before the key press so that the box raised by the command is recorded.
    platform::controls::MessageBoxRecorder boxes;
    m_user.PressKeys({VK_CONTROL}, 'P');
    m_user.WaitForIdle();
    // Fatal, since the next line reads the first text.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"No printer is set up"), std::wstring::npos);
    EXPECT_EQ(m_pView->printedPages, 0);

    // From the preview, Print leaves it first, then says the same.
    ASSERT_NE(OpenPreview(), nullptr);
    EXPECT_TRUE(ClickButton(AFX_ID_PREVIEW_PRINT));
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    // The recorder still holds the box from the first attempt, so the one raised from the preview
    // is the second.
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], boxes.Texts()[0]);
}

// Where the computer's print service lists a printer (a service and an lpstat of the test's own),
// Print says that the program does not print on it.
TEST_F(PreviewViewTest, PrintAnswersThatTheProgramDoesNotSupportThePrinters) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "cups.sock") << "";
    // The script answers any call with one line, the name of a single printer.
    std::ofstream(dir.Path() / "lpstat") << "#!/bin/sh\necho office\n";
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(dir.Path() / "lpstat", std::filesystem::perms::owner_all);
    testsupport::ScopedVariable server{"CUPS_SERVER", (dir.Path() / "cups.sock").c_str()};
    // Replaces the whole search path, so that no lpstat of the computer is found. The script still
    // runs, because its shell is named by full path and echo is built into it.
    testsupport::ScopedVariable path{"PATH", dir.Path().c_str()};
    platform::controls::MessageBoxRecorder boxes;
    m_user.PressKeys({VK_CONTROL}, 'P');
    m_user.WaitForIdle();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"does not support the printers"), std::wstring::npos)
        << boxes.Texts()[0];
    EXPECT_EQ(m_pView->printedPages, 0);
}

TEST(PreviewViewLayoutTest, PagesKeepThePapersProportionsAndFitTheirShare) {
    struct Case {
        CRect client;
        UINT nPages;
        CPreviewView::ZoomState zoom;
        size_t nRects;
    };
    // The third row is narrow and tall, so the width limits the pages. Zoomed in, a request for
    // two pages still gives one rectangle. An area of 10 by 10 has no room for a page and gives
    // none.
    const Case cases[] = {
        {CRect(0, 0, 800, 600), 1, CPreviewView::ZOOM_OUT, 1},
        {CRect(0, 0, 800, 600), 2, CPreviewView::ZOOM_OUT, 2},
        {CRect(0, 0, 300, 900), 2, CPreviewView::ZOOM_OUT, 2},
        {CRect(0, 0, 800, 600), 2, CPreviewView::ZOOM_IN, 1},
        {CRect(0, 0, 10, 10), 1, CPreviewView::ZOOM_OUT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.Width() << "x" << c.client.Height() << " " << c.nPages);
        const std::vector<CRect> rects = CPreviewView::PageRects(c.client, c.nPages, c.zoom);
        ASSERT_EQ(rects.size(), c.nRects);
        for (size_t i = 0; i < rects.size(); ++i) {
            const CRect& r = rects[i];
            if (c.zoom == CPreviewView::ZOOM_IN) {
                // A zoomed page has its full size and may be larger than the client area, so the
                // checks for fit below are skipped.
                EXPECT_EQ(r.Size(), CSize(CPreviewView::kPageWidth, CPreviewView::kPageHeight));
                continue;
            }
            // Whole pixels cannot keep the proportion exactly, hence the small tolerance.
            EXPECT_NEAR(static_cast<double>(r.Height()) / r.Width(),
                        static_cast<double>(CPreviewView::kPageHeight) / CPreviewView::kPageWidth, 0.01);
            CRect inside;
            // The intersection equals the page only if no part of the page lies outside the client
            // area.
            EXPECT_TRUE(inside.IntersectRect(r, c.client) && inside == r) << "page " << i << " inside";
            if (i > 0) {
                // Strictly greater, so pages that merely touch would fail: some desk must show
                // between them.
                EXPECT_GT(r.left, rects[i - 1].right) << "pages side by side, apart";
            }
        }
        if (rects.size() == 2) {
            EXPECT_EQ(rects[0].top, rects[1].top);
        }
    }
}

} // namespace
