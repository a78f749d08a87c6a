// A single-document application: a template joining a document, a frame with two stand-in bars
// and a view; command routing through them, idle updates, layout, status prompts, titles, opening
// and closing documents and the recent-file list.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/TextCodec.h"
#include "platform/registry/Registry.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/afx/ResourceBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using afxtest::Log;

namespace {

// The string, the accelerator table and the template share this one number, which is how the frame
// made by the template finds the other two.
constexpr UINT IDR_MAIN = 128;
// These commands differ in which classes map them. The two shared ones are mapped twice, so the
// log shows which class is asked first, and the last has no entry in the message maps here.
constexpr UINT ID_VIEW_ONLY = 32771;
constexpr UINT ID_DOC_ONLY = 32772;
constexpr UINT ID_FRAME_ONLY = 32773;
constexpr UINT ID_APP_ONLY = 32774;
constexpr UINT ID_VIEW_AND_FRAME = 32775;
constexpr UINT ID_DOC_AND_FRAME = 32776;
constexpr UINT ID_NOBODY = 32777;
constexpr int kToolBarHeight = 20;
constexpr int kStatusBarHeight = 15;

// The program's strings as the resource compiler stores them: blocks of sixteen counted UTF-16
// strings, block n + 1 holding ids 16n to 16n + 15.
void AddStrings(const std::map<UINT, std::wstring>& strings) {
    // An id splits into block and slot: 128 goes to block 9, slot 0, and 32773 to block 2049, slot
    // 5. Grouping comes first because a block is added as a single resource.
    std::map<UINT, std::map<UINT, std::wstring>> blocks;
    for (const auto& [nID, text] : strings) {
        blocks[nID / 16 + 1][nID % 16] = text;
    }
    for (const auto& [block, texts] : blocks) {
        std::vector<BYTE> bytes;
        // All sixteen slots are written, the missing ones with length zero. A string's id follows
        // from its position alone, so a skipped slot would shift the later strings to wrong ids.
        for (UINT i = 0; i < 16; ++i) {
            const auto it = texts.find(i);
            const std::u16string text = it == texts.end() ? u"" : platform::text::WideToUtf16(it->second);
            // The length is taken after the conversion, because it counts UTF-16 units, and a
            // character outside the basic plane takes two of them.
            AppendWord(bytes, static_cast<WORD>(text.size()));
            for (const char16_t unit : text) {
                AppendWord(bytes, static_cast<WORD>(unit));
            }
        }
        platform::user::AddResource(platform::user::ProgramModule(), RT_STRING,
                                    MAKEINTRESOURCE(static_cast<WORD>(block)), std::move(bytes));
    }
}

// Ctrl+N for FileNew: flags FVIRTKEY | FCONTROL, the last entry marked 0x80.
void AddAccelerators() {
    std::vector<BYTE> bytes;
    // An entry is four words: the flags, here 0x89, then the key, the command and a word of
    // padding.
    AppendWord(bytes, 0x01 | 0x08 | 0x80);
    AppendWord(bytes, 'N');
    AppendWord(bytes, static_cast<WORD>(ID_FILE_NEW));
    AppendWord(bytes, 0);
    platform::user::AddResource(platform::user::ProgramModule(), RT_ACCELERATOR, MAKEINTRESOURCE(IDR_MAIN),
                                std::move(bytes));
}

// What the handlers of the whole application saw; the framework makes the objects itself.
Log* g_log = nullptr;

// Does nothing while no fixture has set the log, so a handler or destructor that runs outside a
// test's span writes nowhere.
void Record(const std::string& what) {
    if (g_log != nullptr) {
        g_log->push_back(what);
    }
}

// Carries one number and one string, enough for a test to tell whether a file was read back. The
// template creates it through its runtime class, so tests get at it through the frame or the
// application.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    int m_nValue = 0;
    CString m_strName;

    // This entry is how tests see that the framework let go of a document. Local documents write
    // it too.
    ~CTestDoc() override { Record("doc deleted"); }

    void Serialize(CArchive& ar) override {
        // Reading must take the fields in the order of writing. The string comes last, and the
        // truncation test relies on that when it cuts bytes off the end.
        if (ar.IsStoring()) {
            ar << m_nValue << m_strName;
        } else {
            ar >> m_nValue >> m_strName;
        }
    }
    // A single-document template reuses its document object, so the old values have to go before a
    // new or opened document takes their place.
    void DeleteContents() override {
        m_nValue = 0;
        m_strName.Empty();
    }

protected:
    void OnDocOnly() { Record("doc"); }
    // The frame maps the same command but records "frame", so the entry shows who got it.
    void OnDocAndFrame() { Record("doc"); }
    DECLARE_MESSAGE_MAP()
};

// With this macro RUNTIME_CLASS can create objects; the template is given classes and no
// instances.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
// clang-format off
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_DOC_ONLY, &CTestDoc::OnDocOnly)
    ON_COMMAND(ID_DOC_AND_FRAME, &CTestDoc::OnDocAndFrame)
END_MESSAGE_MAP()
// clang-format on

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    // Counts the framework's first-update calls; a new document must cause exactly one.
    int initialUpdates = 0;
    void OnDraw(CDC* pDC) override {
        Record(pDC != nullptr && pDC->GetSafeHdc() != nullptr ? "draw" : "no dc");
    }
    void OnInitialUpdate() override {
        ++initialUpdates;
        // The base version still runs, so counting does not take away the view's normal first
        // update.
        CView::OnInitialUpdate();
    }

protected:
    void OnViewOnly() { Record("view"); }
    void OnViewAndFrame() { Record("view"); }
    // SetCheck is virtual, so the 1 ends up in the nCheck of the bar item being updated.
    void OnUpdateViewOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CView)
// clang-format off
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_VIEW_ONLY, &CTestView::OnViewOnly)
    ON_COMMAND(ID_VIEW_AND_FRAME, &CTestView::OnViewAndFrame)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ONLY, &CTestView::OnUpdateViewOnly)
END_MESSAGE_MAP()
// clang-format on

// A bar along the top or bottom edge: takes its height from the layout, shows prompts as its
// text (its pane 0) and updates the state of its items on the idle pass.
class CStandInBar : public CWnd {
public:
    // Starts enabled and unchecked. A FALSE or a 1 seen after an idle pass therefore came from
    // that pass.
    struct Item {
        UINT nID;
        BOOL bEnabled = TRUE;
        int nCheck = 0;
    };

    bool atTop = true;
    int height = 0;
    // Counts layout queries as well as real layouts, since both arrive as WM_SIZEPARENT.
    int sizeParentCalls = 0;
    // Makes the bar ask for a new layout while the frame is still in the middle of one.
    bool relayoutFromInside = false;
    std::vector<Item> items;

    BOOL CreateBar(CWnd* pParent, UINT nID, bool top, int barHeight) {
        // Edge and height are set before the window exists, so a layout that reaches it early
        // already finds them. The 1 by 1 bounds are a placeholder until the first layout.
        atTop = top;
        height = barHeight;
        return Create(nullptr, L"", WS_VISIBLE, afxtest::Bounds(0, 0, 1, 1), pParent, nID);
    }

protected:
    // Turns the framework's update calls into writes to an Item instead of to a menu or control.
    // It holds a reference, so it must not outlive the element or a resize of the vector.
    class CItemCmdUI : public CCmdUI {
    public:
        explicit CItemCmdUI(Item& item) : m_item(item) {}
        void Enable(BOOL bOn) override {
            m_item.bEnabled = bOn;
            // DoUpdate enables or disables by itself when this flag is still unset. Without it, an
            // item the frame's handler had just disabled would be enabled again, because a command
            // handler exists for it.
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int nCheck) override { m_item.nCheck = nCheck; }

    private:
        Item& m_item;
    };

    // Cuts the bar's strip off the space still free and leaves the rest for the next window. With
    // 100 by 100 free, the tool bar takes rows 0 to 20 and the status bar rows 85 to 100, which
    // leaves 20 to 85.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
        ++sizeParentCalls;
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        // Works on a copy, because the shared rectangle shrinks below while the bar still needs
        // the full free space to place its own edge.
        CRect rect = layout->rect;
        if (atTop) {
            rect.bottom = rect.top + height;
            layout->rect.top += height;
        } else {
            rect.top = rect.bottom - height;
            layout->rect.bottom -= height;
        }
        // The bars are stacked, so the total takes the largest width but the sum of the heights:
        // 20 and 15 give 35.
        layout->sizeTotal.cx = std::max<LONG>(layout->sizeTotal.cx, rect.Width());
        layout->sizeTotal.cy += height;
        // During a query there is no deferred positioning under way and this call moves nothing,
        // though the sums above have still been made.
        AfxRepositionWindow(layout, m_hWnd, &rect);
        if (relayoutFromInside) {
            // Comes after the bar's own share is settled. The frame is expected to refuse this
            // call while its layout is running.
            GetParentFrame()->RecalcLayout();
        }
        return 0;
    }

    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
        // Updates start at the frame, so they take the same route through view, document, frame
        // and application as the commands do.
        CCmdTarget* pTarget = GetParentFrame();
        for (Item& item : items) {
            // A fresh object per item keeps the "enable changed" mark of one item from affecting
            // the next.
            CItemCmdUI state(item);
            state.m_nID = item.nID;
            // wParam says whether an item without a handler is to be disabled; the unhandled item
            // in the idle test depends on it.
            state.DoUpdate(pTarget, static_cast<BOOL>(wParam));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CStandInBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CStandInBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CStandInBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
// clang-format on

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    // The bars are members, so the objects exist before OnCreate makes their windows and go away
    // with the frame object.
    CStandInBar m_toolBar;
    CStandInBar m_statusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        // The base goes first, since it creates the view. The bars' ids matter: the frame finds
        // its status bar by AFX_IDW_STATUS_BAR when it shows a prompt. Returning -1 makes the
        // creation of the whole frame fail.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1 ||
            !m_toolBar.CreateBar(this, AFX_IDW_TOOLBAR, true, kToolBarHeight) ||
            !m_statusBar.CreateBar(this, AFX_IDW_STATUS_BAR, false, kStatusBarHeight)) {
            return -1;
        }
        return 0;
    }
    void OnFrameOnly() { Record("frame"); }
    void OnViewAndFrame() { Record("frame"); }
    void OnDocAndFrame() { Record("frame"); }
    // Disabling does more than grey an item: the frame runs this update before it routes a
    // WM_COMMAND and drops the command, so OnFrameOnly is not reached that way.
    void OnUpdateFrameOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_FRAME_ONLY, &CTestFrame::OnFrameOnly)
    ON_COMMAND(ID_VIEW_AND_FRAME, &CTestFrame::OnViewAndFrame)
    ON_COMMAND(ID_DOC_AND_FRAME, &CTestFrame::OnDocAndFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_ONLY, &CTestFrame::OnUpdateFrameOnly)
END_MESSAGE_MAP()
// clang-format on

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(L"App") {}

protected:
    void OnAppOnly() { Record("app"); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, &CTestApp::OnAppOnly)
END_MESSAGE_MAP()
// clang-format on

CRect ChildRect(CWnd& parent, CWnd& child) {
    // Window rectangles are in screen coordinates. Converting them to the parent's client area
    // lets tests compare them with layout results wherever the frame stands.
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// PeekMessageW returns at once on an empty queue, so the loop ends where GetMessageW would wait.
// Removing the messages keeps it from meeting the same one again.
void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
}

class DocFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The variable must be set before the store is reopened, so that the store uses this
        // test's own directory.
        setenv("ORVANE_REGISTRY_DIR", registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        // The main string has seven parts split by newlines, the second of them empty. The command
        // strings hold the prompt, then optionally a newline and a short name. They must be in
        // place before the template and frame look for them.
        AddStrings({{IDR_MAIN, L"App\n\nApp\nApp Files (*.app)\n.app\nApp.Document\nApp Document"},
                    {ID_FRAME_ONLY, L"Does what the frame does\nFrame"},
                    {ID_VIEW_ONLY, L"Shows it"}});
        AddAccelerators();
        g_log = &log;
        // Takes the place of real message boxes, which would wait for a user. The answer is read
        // at the time of the call, so a test can change boxAnswer between two boxes.
        previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            boxes.emplace_back(text);
            return boxAnswer;
        });
        app = std::make_unique<CTestApp>();
        pTemplate = new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                           RUNTIME_CLASS(CTestView));
        // From here on the application owns the template, so the fixture keeps a plain pointer and
        // does not delete it.
        app->AddDocTemplate(pTemplate);
    }

    void TearDown() override {
        // The application goes while log and hook are still in place, because taking it down may
        // still delete documents, and those write to the log. Draining then keeps leftovers, such
        // as a posted quit, from the next test.
        app.reset();
        afxtest::DrainQueue();
        platform::controls::SetMessageBoxHook(std::move(previousHook));
        g_log = nullptr;
        platform::registry::ReopenStore();
    }

    // FileNew from the command line, as the program starts; the frame it makes.
    CTestFrame* StartWithNewDocument() {
        // A default CCommandLineInfo stands for FileNew, the case of a program started without
        // arguments.
        CCommandLineInfo info;
        if (!app->ProcessShellCommand(info)) {
            return nullptr;
        }
        return dynamic_cast<CTestFrame*>(app->m_pMainWnd);
    }

    // Writes a file through the document's own saving code, with no frame or template involved,
    // and returns its path. The local document logs its deletion on return, so tests that check
    // the log clear it afterwards.
    std::string SavedDocument(int value, LPCWSTR name) {
        const std::string path = (files / "saved.app").string();
        CTestDoc doc;
        // The document lives on the stack, so the framework must not delete it.
        doc.m_bAutoDelete = FALSE;
        doc.m_nValue = value;
        doc.m_strName = name;
        EXPECT_TRUE(doc.OnSaveDocument(CString(path.c_str())));
        return path;
    }

    testsupport::TempDir registryDir;
    testsupport::TempDir files;
    Log log;
    std::vector<CString> boxes;
    int boxAnswer = IDOK;
    platform::controls::MessageBoxHook previousHook;
    std::unique_ptr<CTestApp> app;
    CSingleDocTemplate* pTemplate = nullptr;
};

TEST_F(DocFrameTest, NewDocumentJoinsDocumentFrameAndView) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CTestView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    CDocument* pDoc = pFrame->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(CTestDoc)));

    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(pView->GetParentFrame(), pFrame);
    // Layout gives the space the bars leave to the child with this id.
    EXPECT_EQ(pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(pDoc->GetDocTemplate(), pTemplate);
    // GetNextView moves the position on, so null afterwards proves there is just one view.
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_EQ(pDoc->GetNextView(pos), pView);
    EXPECT_EQ(pos, nullptr);
    pos = pTemplate->GetFirstDocPosition();
    EXPECT_EQ(pTemplate->GetNextDoc(pos), pDoc);
    pos = app->GetFirstDocTemplatePosition();
    EXPECT_EQ(app->GetNextDocTemplate(pos), pTemplate);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(pView->initialUpdates, 1);
    ASSERT_NE(pFrame->m_hAccelTable, nullptr);
    // With no buffer the call returns the number of entries, here the single Ctrl+N.
    EXPECT_EQ(CopyAcceleratorTableW(pFrame->m_hAccelTable, nullptr, 0), 1);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_TRUE(pFrame->IsFrameWnd());

    EXPECT_EQ(pDoc->GetTitle(), CString(L"Untitled"));
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"App - Untitled"));
    pDoc->SetTitle(L"Report");
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"App - Report"));
    pFrame->ModifyStyle(0, FWS_PREFIXTITLE);
    // Changing the style does not rewrite the caption, so the title is rebuilt by hand. With the
    // prefix style the document's name comes first.
    pFrame->OnUpdateFrameTitle(TRUE);
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Report - App"));

    // A second FileNew reuses the one document and its frame.
    app->OnFileNew();
    EXPECT_EQ(app->m_pMainWnd, pFrame);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    EXPECT_EQ(pDoc->GetTitle(), CString(L"Untitled"));
}

TEST_F(DocFrameTest, UpdatingTheDocumentRedrawsTheOtherViews) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    CView* pView = pFrame->GetActiveView();
    // Paints what creation left invalid, so that it cannot show up as a "draw" after the log is
    // cleared.
    UpdateWindow(pView->m_hWnd);
    log.clear();
    pFrame->GetActiveDocument()->UpdateAllViews(pView);
    UpdateWindow(pView->m_hWnd);
    EXPECT_EQ(log, Log{}) << "the sender redraws itself";
    pFrame->GetActiveDocument()->UpdateAllViews(nullptr);
    // Invalidating only marks the window; this forces the paint, and so the log entry, before the
    // check.
    UpdateWindow(pView->m_hWnd);
    EXPECT_EQ(log, Log{"draw"});
}

TEST_F(DocFrameTest, DocumentStringsAreTheResourceStringsParts) {
    const struct {
        CDocTemplate::DocStringIndex index;
        LPCWSTR expected;
    } cases[] = {
        {CDocTemplate::windowTitle, L"App"},
        {CDocTemplate::docName, L""},
        {CDocTemplate::fileNewName, L"App"},
        {CDocTemplate::filterName, L"App Files (*.app)"},
        {CDocTemplate::filterExt, L".app"},
        {CDocTemplate::regFileTypeId, L"App.Document"},
        {CDocTemplate::regFileTypeName, L"App Document"},
    };
    // The enum value picks the part by position. The empty second part still counts as found,
    // unlike a part of a string that does not exist.
    for (const auto& c : cases) {
        CString part;
        EXPECT_TRUE(pTemplate->GetDocString(part, c.index)) << c.index;
        EXPECT_EQ(part, CString(c.expected)) << c.index;
    }
    // No string has id 999, so the lookup must fail and also clear what the caller's string held
    // before.
    CSingleDocTemplate unnamed(999, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                               RUNTIME_CLASS(CTestView));
    CString part = L"stale";
    EXPECT_FALSE(unnamed.GetDocString(part, CDocTemplate::filterExt));
    EXPECT_TRUE(part.IsEmpty());
}

TEST_F(DocFrameTest, CommandsRouteThroughViewDocumentFrameAndApplication) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    const struct {
        UINT nID;
        const char* handler; // empty: nobody
    } cases[] = {
        {ID_VIEW_ONLY, "view"}, {ID_DOC_ONLY, "doc"},        {ID_FRAME_ONLY, ""}, // disabled by its update
        {ID_APP_ONLY, "app"},   {ID_VIEW_AND_FRAME, "view"}, {ID_DOC_AND_FRAME, "doc"}, {ID_NOBODY, ""},
    };
    for (const auto& c : cases) {
        log.clear();
        // A bare id in wParam with lParam zero looks like a menu choice. The two shared commands
        // show the order: view and document are both asked before the frame.
        pFrame->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(log, c.handler[0] == '\0' ? Log{} : Log{c.handler}) << c.nID;
    }

    // The same order when asking who would handle a command.
    AFX_CMDHANDLERINFO info{};
    // Passing an info structure asks for the handler without running it. The frame's command is
    // found here although it is disabled, because the update check belongs to WM_COMMAND handling.
    ASSERT_TRUE(pFrame->OnCmdMsg(ID_FRAME_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, pFrame);
    ASSERT_TRUE(pFrame->OnCmdMsg(ID_DOC_AND_FRAME, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, pFrame->GetActiveDocument());
    ASSERT_TRUE(pFrame->OnCmdMsg(ID_APP_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, app.get());
    EXPECT_FALSE(pFrame->OnCmdMsg(ID_NOBODY, CN_COMMAND, nullptr, &info));
}

TEST_F(DocFrameTest, IdlePassUpdatesTheBarsItems) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    auto& items = pFrame->m_toolBar.items;
    items = {{ID_FRAME_ONLY}, {ID_VIEW_ONLY}, {ID_DOC_ONLY}, {ID_APP_ONLY}, {ID_NOBODY}};
    // A count of zero is the start of an idle period, when the framework sends the update message
    // to the main window and its children.
    app->OnIdle(0);
    const struct {
        BOOL bEnabled;
        int nCheck;
    } expected[] = {
        {FALSE, 0},             // the frame's update handler disables it
        {TRUE, 1},              // the view's checks it
        {TRUE, 0},              // a command handler without an update handler keeps it enabled
        {TRUE, 0},  {FALSE, 0}, // nobody handles it
    };
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].bEnabled, expected[i].bEnabled) << items[i].nID;
        EXPECT_EQ(items[i].nCheck, expected[i].nCheck) << items[i].nID;
    }
}

TEST_F(DocFrameTest, BarsTakeTheEdgesAndTheViewTheRest) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    // Resizing makes the frame lay out its children again, so the rectangles below belong to the
    // new size.
    pFrame->MoveWindow(10, 10, 400, 300);
    CRect client;
    pFrame->GetClientRect(&client);
    CWnd& view = *pFrame->GetActiveView();
    EXPECT_EQ(ChildRect(*pFrame, pFrame->m_toolBar), CRect(0, 0, client.right, kToolBarHeight));
    EXPECT_EQ(ChildRect(*pFrame, pFrame->m_statusBar),
              CRect(0, client.bottom - kStatusBarHeight, client.right, client.bottom));
    EXPECT_EQ(ChildRect(*pFrame, view),
              CRect(0, kToolBarHeight, client.right, client.bottom - kStatusBarHeight));

    // A query computes for any client rectangle and moves nothing.
    const CRect toolBefore = ChildRect(*pFrame, pFrame->m_toolBar);
    const CRect viewBefore = ChildRect(*pFrame, view);
    const CRect asked(0, 0, 100, 100);
    CRect rest;
    // The range covers all child ids, and the pane's share goes into rest instead of to the view:
    // 100 by 100 leaves rows 20 to 85.
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, &asked);
    EXPECT_EQ(rest, CRect(0, kToolBarHeight, 100, 100 - kStatusBarHeight));
    CRect total;
    // The final FALSE asks for the space the bars need, not for what they leave: width 100, height
    // 20 + 15 = 35.
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &total, &asked, FALSE);
    EXPECT_EQ(total, CRect(0, 0, 100, kToolBarHeight + kStatusBarHeight));
    EXPECT_EQ(ChildRect(*pFrame, pFrame->m_toolBar), toolBefore);
    EXPECT_EQ(ChildRect(*pFrame, view), viewBefore);

    CRect border;
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderGet, &border));
    EXPECT_EQ(border, viewBefore);

    // Border space the frame keeps comes off the view's share.
    const CRect widths(2, 3, 4, 5);
    // The rectangle holds four thicknesses, left 2, top 3, right 4 and bottom 5, not corners. TRUE
    // means the border changed, so setting the same widths again gives FALSE.
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, const_cast<CRect*>(&widths)));
    EXPECT_FALSE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, const_cast<CRect*>(&widths)));
    pFrame->RecalcLayout();
    EXPECT_EQ(ChildRect(*pFrame, view),
              CRect(2, kToolBarHeight + 3, client.right - 4, client.bottom - kStatusBarHeight - 5));
    // Null takes the border away, which is again a change.
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr));
}

TEST_F(DocFrameTest, ALayoutStartedDuringLayoutDoesNotNest) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_toolBar.relayoutFromInside = true;
    // Creation has already run layouts, so the counters start over here.
    pFrame->m_toolBar.sizeParentCalls = 0;
    pFrame->m_statusBar.sizeParentCalls = 0;
    pFrame->RecalcLayout();
    // The tool bar asks for another layout each time it is called, so a nested pass would raise
    // the count above one.
    EXPECT_EQ(pFrame->m_toolBar.sizeParentCalls, 1);
    EXPECT_EQ(pFrame->m_statusBar.sizeParentCalls, 1);
    // The flag must be down again afterwards, or later layouts would be refused as well.
    EXPECT_FALSE(pFrame->m_bInRecalcLayout);
}

TEST_F(DocFrameTest, PromptsReachTheStatusBarAndReadyReturns) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    CStandInBar& status = pFrame->m_statusBar;
    CString text;
    // The frame's creation left the idle prompt on its way.
    PumpMessages();
    status.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Ready"));

    // The message returns the id of the prompt shown before, here the idle one.
    EXPECT_EQ(pFrame->SendMessage(WM_SETMESSAGESTRING, ID_FRAME_ONLY),
              static_cast<LRESULT>(AFX_IDS_IDLEMESSAGE));
    status.GetWindowText(text);
    // Only the part before the newline is the prompt; "Frame" after it is left out.
    EXPECT_EQ(text, CString(L"Does what the frame does"));
    pFrame->SetMessageText(ID_VIEW_ONLY);
    status.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Shows it"));
    pFrame->SetMessageText(L"Searching 3 folders");
    status.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Searching 3 folders"));
    // An id without a string empties the bar instead of leaving the last prompt standing.
    pFrame->SetMessageText(ID_NOBODY);
    status.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    status.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Ready"));
}

TEST_F(DocFrameTest, OpenedDocumentReadsItsFileAndJoinsTheRecentList) {
    // The recent-file list does not exist until this call, which also sets its limit to four.
    app->LoadStdProfileSettings(4);
    const std::string path = SavedDocument(42, L"folders");
    auto* pDoc = dynamic_cast<CTestDoc*>(app->OpenDocumentFile(CString(path.c_str())));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_nValue, 42);
    EXPECT_EQ(pDoc->m_strName, CString(L"folders"));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetPathName(), CString(path.c_str()));
    EXPECT_EQ(pDoc->GetTitle(), CString(L"saved.app"));
    CString title;
    app->m_pMainWnd->GetWindowText(title);
    EXPECT_EQ(title, CString(L"App - saved.app"));
    ASSERT_NE(app->GetRecentFileList(), nullptr);
    EXPECT_EQ((*app->GetRecentFileList())[0], CString(path.c_str()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocFrameTest, TruncatedFileIsReportedAndOpensNothing) {
    const std::string path = SavedDocument(7, L"a name long enough to cut");
    // Six bytes fewer leave the number whole and end the file inside the string, so reading fails
    // halfway through the document.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 6);
    // Saving logged the deletion of its own local document; without this the check below would see
    // two entries.
    log.clear();
    EXPECT_EQ(app->OpenDocumentFile(CString(path.c_str())), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"end of"), -1) << platform::text::WideToUtf8(boxes[0].GetString());
    // Reading fails before a frame is made, so no main window and no open document remain.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(log, (Log{"doc deleted"}));

    boxes.clear();
    EXPECT_EQ(app->OpenDocumentFile(CString((files / "missing.app").c_str())), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(DocFrameTest, ClosingTheFrameAsksToSaveAModifiedDocument) {
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);
    // The frame object deletes itself with its window, so the handle is kept to ask about it
    // later.
    HWND hWndFrame = pFrame->m_hWnd;
    pFrame->GetActiveDocument()->SetModifiedFlag();

    // Cancel must stop the close, so window and document stay and the same frame can be closed
    // again below.
    boxAnswer = IDCANCEL;
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(hWndFrame));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(L"Save changes to Untitled?"));

    // No closes without saving, which lets the document go without a file being written.
    boxAnswer = IDNO;
    log.clear();
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(hWndFrame));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(log, (Log{"doc deleted"}));
}

TEST_F(DocFrameTest, RecentFileListRoundTripsThroughTheProfile) {
    app->SetRegistryKey(L"Maker");
    app->LoadStdProfileSettings(3);
    // With a limit of three the list goes a; b, a; c, b, a; A, c, b; d, A, c. The fourth name
    // matches the first apart from case, and b drops out at the end.
    for (LPCWSTR file : {L"/data/a.app", L"/data/b.app", L"/data/c.app", L"/DATA/A.APP", L"/data/d.app"}) {
        app->AddToRecentFileList(file);
    }
    // Leaving the application is what writes the list to the profile.
    app->ExitInstance();
    EXPECT_EQ(app->GetProfileString(L"Recent File List", L"File1"), CString(L"/data/d.app"));
    EXPECT_EQ(app->GetProfileString(L"Recent File List", L"File4", L"none"), CString(L"none"));

    // The first application must be gone before another is made, and the second then has nothing
    // but the stored profile to read from.
    app.reset();
    CTestApp again;
    again.SetRegistryKey(L"Maker");
    again.LoadStdProfileSettings(3);
    const CRecentFileList& list = *again.GetRecentFileList();
    ASSERT_EQ(list.GetSize(), 3);
    // The same name in other case moved up instead of joining twice; the oldest fell off.
    EXPECT_EQ(list[0], CString(L"/data/d.app"));
    EXPECT_EQ(list[1], CString(L"/DATA/A.APP"));
    EXPECT_EQ(list[2], CString(L"/data/c.app"));
}

TEST_F(DocFrameTest, RecentFileCommandsOpenTheirEntryAndDropOneThatNoLongerOpens) {
    app->LoadStdProfileSettings(4);
    const std::string path = SavedDocument(5, L"recent");
    const CString missing((files / "gone.app").c_str());
    app->AddToRecentFileList(CString(path.c_str()));
    app->AddToRecentFileList(missing);
    CTestFrame* pFrame = StartWithNewDocument();
    ASSERT_NE(pFrame, nullptr);

    // The commands come from the frame's menu and reach the application last.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    // The missing file was added last and holds place 0, so place 1 is the saved one. Opening it
    // swaps the two, and the same command then picks the missing file.
    EXPECT_EQ(dynamic_cast<CTestDoc*>(pFrame->GetActiveDocument())->m_nValue, 5);
    const CRecentFileList& list = *app->GetRecentFileList();
    EXPECT_EQ(list[0], CString(path.c_str())) << "opened, it moved up";
    pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(list[1], CString(L"")) << "a file that cannot be opened leaves the list";
    EXPECT_EQ(boxes.size(), 1u);

    CString name;
    const CString folder = CString(files.Path().c_str()) + L"/";
    // A file inside the given folder is shown by name alone; the folder is passed with its closing
    // slash and its length.
    EXPECT_TRUE(list.GetDisplayName(name, 0, folder, folder.GetLength()));
    EXPECT_EQ(name, CString(L"saved.app"));
    app->AddToRecentFileList(L"/elsewhere/R&D.app");
    EXPECT_TRUE(list.GetDisplayName(name, 0, L"/data/", 6));
    EXPECT_EQ(name, CString(L"/elsewhere/R&&D.app")) << "outside the folder the whole path, its '&' doubled";
    // Two names are in the list, so place 3 is empty and yields no display name.
    EXPECT_FALSE(list.GetDisplayName(name, 3, nullptr, 0));

    HWND hWndFrame = pFrame->m_hWnd;
    pFrame->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_FALSE(IsWindow(hWndFrame)) << "Exit closes the main window";
    MSG msg;
    // The filter looks for the quit message alone, and PM_NOREMOVE leaves it for the teardown to
    // drain.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "and with it the program";
}

TEST_F(DocFrameTest, MiniFrameIsASmallCaptionPopup) {
    auto* pMini = new CMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(nullptr, L"Palette", WS_CAPTION | WS_SYSMENU, afxtest::Bounds(0, 0, 80, 60)));
    EXPECT_TRUE(pMini->IsFrameWnd());
    // Neither this style nor WS_POPUP was passed to Create; the mini frame adds both itself.
    EXPECT_NE(pMini->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_NE(pMini->GetStyle() & WS_POPUP, 0u);
    CString title;
    pMini->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Palette"));
    pMini->DestroyWindow(); // deletes itself
}

} // namespace
