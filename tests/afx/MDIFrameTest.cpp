// A multiple-document frame worked by a user: three documents open in their own windows inside
// the frame; clicks, Ctrl+F6, Ctrl+Shift+F6 and Ctrl+F4 through the input queue; the caption
// buttons; the Window menu's list and its cascade and tile. Pictures of the cascade, of the tile
// and of a document dragged past the frame's edge are saved in the build folder as
// afx-mdi-cascade.png, afx-mdi-tile.png and afx-mdi-dragged.png.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/TempDir.h"

#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MDILayout.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/registry/Registry.h"
#include "platform/user/MenuBar.h"
#include "platform/user/NonClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace mditest {

// The resource id given to the document template. The tests title the documents and build the
// menus themselves.
constexpr UINT IDR_MDIDOC = 0x3A00;
// New Window, Cascade, Tile, Tile Vertically, Arrange Icons.
constexpr int kWindowCommands = 5;
// Not white, which the edges around the client have too.
constexpr COLORREF kPaper = RGB(255, 252, 235);

// Adds no data of its own, since the tests look at a document's title, views and lifetime. The
// dynamic creation macros let the template make one from its runtime class.
class CMdiTestDoc : public CDocument {
    DECLARE_DYNCREATE(CMdiTestDoc)
};

IMPLEMENT_DYNCREATE(CMdiTestDoc, CDocument)

// Paper with the document's name on it, so that a picture shows which window is which.
class CMdiTestView : public CView {
    DECLARE_DYNCREATE(CMdiTestView)
public:
    // The whole client is filled with kPaper first, so a screen pixel of that colour shows that a
    // view is visible there. The title goes near the top left corner, away from the points the
    // tests sample.
    void OnDraw(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kPaper);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->TextOut(8, 8, GetDocument()->GetTitle());
    }
};

IMPLEMENT_DYNCREATE(CMdiTestView, CView)

std::filesystem::path PictureDir() {
    // The first parent_path drops the program's name and the next two climb two folders, so
    // build/a/b/prog gives build.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
}

// A rectangle in the MDI client's coordinates.
RECT InClient(HWND hWnd) {
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    // A null source window means screen coordinates. The count of 2 converts the rectangle as its
    // two corner points.
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// RECT has no equality operator, so rectangles are compared as text, and a failed check prints the
// coordinates.
std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// A part of a window's frame (a caption button, the caption) on the screen.
RECT NonClientPart(HWND hWnd, RECT platform::user::NonClientLayout::*part) {
    RECT window{};
    GetWindowRect(hWnd, &window);
    // The layout is worked out from the window's current styles and size, with its origin at the
    // window's own corner. It must be asked for again after a window moves, is sized or changes
    // state.
    const platform::user::NonClientLayout layout =
        platform::user::LayoutNonClient(static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE)),
                                        static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE)),
                                        window.right - window.left, window.bottom - window.top);
    RECT rect = layout.*part;
    OffsetRect(&rect, window.left, window.top);
    return rect;
}

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Reads the screen and not a window, so the result is whatever lies on top at that point.
COLORREF ScreenPixel(POINT pt) {
    const HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, pt.x, pt.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

class MDIFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The order matters: the variable is set, the store is reopened to take it up, and then
        // the application is created, so its settings go to this test's own folder.
        setenv("ORVANE_REGISTRY_DIR", registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        app = std::make_unique<CWinApp>(L"Files");
        pTemplate = new CMultiDocTemplate(IDR_MDIDOC, RUNTIME_CLASS(CMdiTestDoc), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CMdiTestView));
        // From here the application holds the template. pTemplate is kept for opening and counting
        // documents, and nothing in the fixture deletes it.
        app->AddDocTemplate(pTemplate);

        const HMENU hMenuBar = CreateMenu();
        const HMENU hMenuFile = CreatePopupMenu();
        AppendMenuW(hMenuFile, MF_STRING, ID_FILE_NEW, L"&New");
        AppendMenuW(hMenuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenuFile), L"&File");
        // Kept in a member because the tests count this popup's items. The commands appended to it
        // must stay as many as kWindowCommands says.
        hMenuWindow = CreatePopupMenu();
        AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_NEW, L"&New Window");
        AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
        AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_TILE_HORZ, L"&Tile");
        AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_TILE_VERT, L"Tile &Vertically");
        AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_ARRANGE, L"&Arrange Icons");
        AppendMenuW(hMenuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenuWindow), L"&Window");

        // No delete matches this: a frame window object deletes itself when its window is
        // destroyed.
        pFrame = new CMDIFrameWnd;
        pFrame->SetTitle(L"Files");
        // FWS_ADDTOTITLE makes the frame add the active document's name to its title, as in "Files
        // - Alpha".
        ASSERT_TRUE(pFrame->CreateEx(0, nullptr, L"Files", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, 40, 30, 720,
                                     540, nullptr, hMenuBar));
        // Set after creation has succeeded. If the assertion above leaves SetUp early, TearDown
        // finds no main window and skips destroying it.
        app->m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        user.WaitForIdle();
        ASSERT_NE(pFrame->m_hWndMDIClient, nullptr);
    }

    void TearDown() override {
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        // The application goes after its windows, because closing the frame still works with the
        // documents and templates it holds.
        app.reset();
        afxtest::DrainQueue();
        platform::registry::ReopenStore();
    }

    // New documents with these names, each in a window of its own; the last one is active.
    std::vector<HWND> Open(std::initializer_list<LPCWSTR> names) {
        std::vector<HWND> windows;
        for (LPCWSTR name : names) {
            // A null path asks for a new, empty document, which comes with its own child window
            // and view.
            CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
            EXPECT_NE(pDoc, nullptr) << "opening " << name;
            if (pDoc == nullptr) {
                // The vector then ends early, so docs[i] still belongs to the i-th name.
                break;
            }
            pDoc->SetTitle(name);
            POSITION pos = pDoc->GetFirstViewPosition();
            // A new document has one view, and that view's parent frame is the document window the
            // tests work with.
            windows.push_back(pDoc->GetNextView(pos)->GetParentFrame()->m_hWnd);
        }
        user.WaitForIdle();
        return windows;
    }

    // Gives null when no document window is open, which the closing test relies on.
    HWND Active() const {
        CMDIChildWnd* pActive = pFrame->MDIGetActive();
        return pActive != nullptr ? pActive->m_hWnd : nullptr;
    }

    // In the client's own coordinates, so left and top are 0 and the result compares directly with
    // InClient's. It is read afresh on each call because the client changes size with the frame.
    RECT Client() const {
        RECT rect{};
        ::GetClientRect(pFrame->m_hWndMDIClient, &rect);
        return rect;
    }

    // Takes screen coordinates. Waiting for idle lets the messages the click causes be handled
    // before the test looks at the outcome.
    void ClickAt(POINT screen) {
        platform::user::input::Click(screen);
        user.WaitForIdle();
    }

    // Clicks a caption button of the window (HTMINBUTTON's and the others' rectangles).
    void ClickButton(HWND hWnd, RECT platform::user::NonClientLayout::*button) {
        ClickAt(Centre(NonClientPart(hWnd, button)));
    }

    // The Window menu's list as a user reads it: the text of each entry, "*" before a checked one.
    std::vector<std::wstring> WindowList() {
        std::vector<std::wstring> list;
        // Looks at ten ids although the menu lists nine documents at most, so a tenth entry would
        // show up in the result. The ids run on without gaps, and the first one missing ends the
        // list.
        for (UINT nID = AFX_IDM_FIRST_MDICHILD; nID < AFX_IDM_FIRST_MDICHILD + 10; ++nID) {
            const auto seen = user.LookAtMenuItem(pFrame->m_hWnd, nID);
            if (!seen) {
                break;
            }
            list.push_back(((seen->state & MF_CHECKED) != 0 ? L"*" : L"") + seen->text);
        }
        return list;
    }

    void SavePicture(const char* name) {
        // Pending painting is done first, so that the picture shows the current state and not an
        // earlier one.
        pFrame->UpdateWindow();
        user.WaitForIdle();
        std::string error;
        EXPECT_TRUE(platform::display::SaveWindowPng(pFrame->m_hWnd, (PictureDir() / name).string(), &error))
            << error;
    }

    // Declared before app, so it is destroyed after it and the folder outlasts the application.
    testsupport::TempDir registryDir;
    std::unique_ptr<CWinApp> app;
    CMultiDocTemplate* pTemplate = nullptr;
    CMDIFrameWnd* pFrame = nullptr;
    HMENU hMenuWindow = nullptr;
    // Works the menus and keys as a user would. Some tests also check that its list of problems
    // stayed empty.
    platform::afx::ScriptedUser user;
};

TEST_F(MDIFrameTest, ThreeDocumentsAreListedInTheWindowMenuWithTheActiveOneChecked) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma & Co"});
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(Active(), docs[2]);
    // A single ampersand marks the next character as the shortcut, so the one in the title is
    // doubled while the one before the number is not.
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"&2 Beta", L"*&3 Gamma && Co"}));
    // The list follows a separator after the menu's own items.
    const int count = GetMenuItemCount(hMenuWindow);
    // Five commands, one separator and three documents make nine items.
    EXPECT_EQ(count, kWindowCommands + 1 + 3);
    // Positions count from 0, so position 5 is the first after the five commands. GetMenuState
    // answers -1 for a missing position, which has this bit set too, so the count above matters.
    EXPECT_NE(GetMenuState(hMenuWindow, kWindowCommands, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Files - Gamma & Co"));

    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(Active(), docs[0]);
    // GW_CHILD gives the child at the top of the stacking order, so this checks the order of the
    // windows as well as the activation.
    EXPECT_EQ(GetWindow(pFrame->m_hWndMDIClient, GW_CHILD), docs[0])
        << "the chosen document comes to the top";
    // The entries keep the order in which the documents were opened. Only the check mark moves.
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"*&1 Alpha", L"&2 Beta", L"&3 Gamma && Co"}));
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Files - Alpha"));
    EXPECT_TRUE(user.Problems().empty());
}

TEST_F(MDIFrameTest, AClickActivatesADocumentAndItsCaptionLooksActive) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, ID_WINDOW_CASCADE));
    const auto captionPixel = [](HWND hWnd) {
        const RECT caption = NonClientPart(hWnd, &platform::user::NonClientLayout::caption);
        // Right of the title, left of the buttons, above what the cascade lays over it.
        return ScreenPixel(POINT{caption.left + 200, caption.top + 2});
    };

    // On Beta's caption, which shows above Gamma's.
    const RECT betaCaption = NonClientPart(docs[1], &platform::user::NonClientLayout::caption);
    // Three pixels below the caption's top is still above Gamma's window, which the cascade puts
    // one step lower and further right.
    ClickAt(POINT{(betaCaption.left + betaCaption.right) / 2, betaCaption.top + 3});
    EXPECT_EQ(Active(), docs[1]);
    EXPECT_EQ(GetWindow(pFrame->m_hWndMDIClient, GW_CHILD), docs[1]);
    EXPECT_EQ(captionPixel(docs[1]), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(captionPixel(docs[0]), GetSysColor(COLOR_INACTIVECAPTION));

    // In Alpha's view, on the strip the cascade leaves uncovered at its left.
    const RECT alpha = InClient(docs[0]);
    // The click goes 14 pixels in from Alpha's left edge, so a strip wider than 20 makes sure it
    // lands on Alpha and not on Beta.
    ASSERT_GT(InClient(docs[1]).left - alpha.left, 20);
    POINT inAlpha{alpha.left + 14, alpha.top + 120};
    ClientToScreen(pFrame->m_hWndMDIClient, &inAlpha);
    ClickAt(inAlpha);
    EXPECT_EQ(Active(), docs[0]);
    EXPECT_EQ(GetWindow(pFrame->m_hWndMDIClient, GW_CHILD), docs[0]);
    EXPECT_EQ(GetFocus(), GetWindow(docs[0], GW_CHILD)) << "the document's view takes the keys";
    EXPECT_EQ(captionPixel(docs[0]), GetSysColor(COLOR_ACTIVECAPTION));

    // The frame losing the activation takes the active look off its document's caption too.
    CWnd other;
    ASSERT_TRUE(afxtest::CreateTopLevel(other, L"other"));
    other.ShowWindow(SW_SHOW);
    user.WaitForIdle();
    // Alpha is still the active document inside the frame. Just its look changes, because the
    // frame is no longer the active window.
    EXPECT_EQ(captionPixel(docs[0]), GetSysColor(COLOR_INACTIVECAPTION));
    // other is a local object, so its window is destroyed before the object goes.
    other.DestroyWindow();
}

TEST_F(MDIFrameTest, CtrlF6WalksTheDocumentsAndCtrlShiftF6WalksBack) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    std::vector<HWND> forward;
    for (int i = 0; i < 3; ++i) {
        user.PressKeys({VK_CONTROL}, VK_F6);
        user.WaitForIdle();
        forward.push_back(Active());
    }
    // The stack starts as Gamma, Beta, Alpha from the top. Each press goes to the next one down
    // and the document just left goes to the bottom, giving Beta, Alpha and then Gamma again.
    EXPECT_EQ(forward, (std::vector<HWND>{docs[1], docs[0], docs[2]}));
    std::vector<HWND> backward;
    for (int i = 0; i < 3; ++i) {
        user.PressKeys({VK_CONTROL, VK_SHIFT}, VK_F6);
        user.WaitForIdle();
        backward.push_back(Active());
    }
    // After three steps forward the stack is Gamma, Beta, Alpha once more. Going back fetches the
    // bottom one each time: Alpha, Beta, Gamma.
    EXPECT_EQ(backward, (std::vector<HWND>{docs[0], docs[1], docs[2]}));
}

TEST_F(MDIFrameTest, AMaximisedDocumentStaysMaximisedAcrossActivation) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    ClickButton(docs[2], &platform::user::NonClientLayout::maxButton);
    ASSERT_TRUE(IsZoomed(docs[2]));
    // It fills the client, its sizing frame outside.
    RECT clientArea{};
    // The client area is compared and not the window rectangle, because a maximised document's
    // sizing frame lies beyond the client's edges and would satisfy the checks by itself.
    GetClientRect(docs[2], &clientArea);
    MapWindowPoints(docs[2], pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&clientArea), 2);
    const RECT client = Client();
    EXPECT_LE(clientArea.left, client.left);
    EXPECT_GE(clientArea.right, client.right);
    EXPECT_GE(clientArea.bottom, client.bottom);

    // Made smaller by its corner, the frame's maximised document still fills the client.
    RECT frame{};
    pFrame->GetWindowRect(&frame);
    // The drag starts 2 pixels inside the bottom right corner, on the sizing border, and makes the
    // frame 100 pixels narrower and 80 lower.
    platform::user::input::Drag(POINT{frame.right - 2, frame.bottom - 2},
                                POINT{frame.right - 102, frame.bottom - 82});
    user.WaitForIdle();
    RECT smaller{};
    pFrame->GetWindowRect(&smaller);
    // If the drag had not resized the frame, the checks that follow would prove nothing, so the
    // test stops here.
    ASSERT_EQ(smaller.right, frame.right - 100);
    GetClientRect(docs[2], &clientArea);
    MapWindowPoints(docs[2], pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&clientArea), 2);
    EXPECT_GE(clientArea.right, Client().right);
    EXPECT_GE(clientArea.bottom, Client().bottom);
    // The lower bounds above would also pass for a document that had kept its old size. That one
    // would stick out by about 100 pixels, well over the 8 allowed here.
    EXPECT_LE(clientArea.right - Client().right, 8) << "it shrank with the frame";

    user.PressKeys({VK_CONTROL}, VK_F6);
    user.WaitForIdle();
    EXPECT_EQ(Active(), docs[1]);
    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(Active(), docs[0]);
    for (size_t i = 0; i < docs.size(); ++i) {
        // One document is maximised at a time: the state moves to the one being activated, and the
        // others go back to their normal size.
        EXPECT_EQ(IsZoomed(docs[i]) != FALSE, i == 0) << "document " << i;
    }
    BOOL bMaximized = FALSE;
    pFrame->MDIGetActive(&bMaximized);
    EXPECT_TRUE(bMaximized);

    // Restored by its button, the next document opens restored too.
    ClickButton(docs[0], &platform::user::NonClientLayout::maxButton);
    // The same button restores a window that is already maximised.
    EXPECT_FALSE(IsZoomed(docs[0]));
    const std::vector<HWND> more = Open({L"Delta"});
    ASSERT_EQ(more.size(), 1u);
    EXPECT_FALSE(IsZoomed(more[0]));
}

TEST_F(MDIFrameTest, AWindowMadeVisibleJoinsTheMaximisedState) {
    const std::vector<HWND> docs = Open({L"Alpha"});
    ClickButton(docs[0], &platform::user::NonClientLayout::maxButton);
    auto* pChild = new CMDIChildWnd;
    // A child window without a document. No parent is passed, yet it lands in pFrame's client, as
    // the window list at the end shows.
    ASSERT_TRUE(pChild->Create(nullptr, L"Plain"));
    user.WaitForIdle();
    EXPECT_EQ(Active(), pChild->m_hWnd);
    EXPECT_TRUE(IsZoomed(pChild->m_hWnd));
    // Alpha gives up the maximised state when the new window takes it over.
    EXPECT_FALSE(IsZoomed(docs[0]));
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"*&2 Plain"}));
}

TEST_F(MDIFrameTest, CtrlF4ClosesTheActiveDocumentAndTheNextTakesOver) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    ClickButton(docs[2], &platform::user::NonClientLayout::maxButton);
    user.PressKeys({VK_CONTROL}, VK_F4);
    user.WaitForIdle();
    EXPECT_FALSE(IsWindow(docs[2]));
    // Beta lay directly below Gamma, so it is next in line.
    EXPECT_EQ(Active(), docs[1]);
    EXPECT_TRUE(IsZoomed(docs[1])) << "the maximised state passes to the next document";
    EXPECT_EQ(GetFocus(), GetWindow(docs[1], GW_CHILD)) << "the keys go on to the next document";
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"*&2 Beta"}));
    int documents = 0;
    // GetNextDoc moves pos on, so the call in the loop's step is what ends the loop.
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr; pTemplate->GetNextDoc(pos)) {
        ++documents;
    }
    EXPECT_EQ(documents, 2) << "the closed document went with its window";

    // The close button of the last two, then nothing is active and the list is gone.
    ClickButton(docs[1], &platform::user::NonClientLayout::closeButton);
    // Alpha has taken over from Beta by now. ClickButton works out the button's place at the time
    // of the click, so the change of window size does no harm.
    ClickButton(docs[0], &platform::user::NonClientLayout::closeButton);
    EXPECT_EQ(Active(), nullptr);
    // The separator goes with the last entry, which leaves just the five commands.
    EXPECT_EQ(GetMenuItemCount(hMenuWindow), kWindowCommands);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Files"));
}

TEST_F(MDIFrameTest, MinimisedDocumentsLineUpAlongTheBottom) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    ClickButton(docs[0], &platform::user::NonClientLayout::minButton);
    ClickButton(docs[1], &platform::user::NonClientLayout::minButton);
    ASSERT_TRUE(IsIconic(docs[0]));
    ASSERT_TRUE(IsIconic(docs[1]));
    const SIZE icon{GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)};
    const SIZE spacing{GetSystemMetrics(SM_CXMINSPACING), GetSystemMetrics(SM_CYMINSPACING)};
    // The places follow the order of minimising: Alpha went first and has place 0, Beta has place
    // 1.
    EXPECT_EQ(Show(InClient(docs[0])), Show(platform::afx::IconRect(Client(), 0, icon, spacing)));
    EXPECT_EQ(Show(InClient(docs[1])), Show(platform::afx::IconRect(Client(), 1, icon, spacing)));

    // A tile leaves the row of icons alone and shares what is above it.
    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, ID_WINDOW_TILE_HORZ));
    RECT above = Client();
    // Two icons fit in one row here, so one row's spacing is taken off the bottom. Gamma, the only
    // window not minimised, gets all the rest.
    above.bottom -= spacing.cy;
    EXPECT_EQ(Show(InClient(docs[2])), Show(above));
    EXPECT_EQ(Show(InClient(docs[0])), Show(platform::afx::IconRect(Client(), 0, icon, spacing)));
}

TEST_F(MDIFrameTest, TheWindowMenuListsTheFirstNineDocuments) {
    const std::vector<HWND> docs = Open({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"});
    ASSERT_EQ(docs.size(), 10u);
    const std::vector<std::wstring> list = WindowList();
    ASSERT_EQ(list.size(), 9u);
    // The first 9 is the entry's number with its shortcut mark, the second is the document's
    // title.
    EXPECT_EQ(list.back(), L"&9 9");
    EXPECT_EQ(Active(), docs[9]) << "the tenth is active without an entry";
    user.PressKeys({VK_CONTROL}, VK_F6);
    user.WaitForIdle();
    // The ninth document lies just below the tenth. It has an entry, so the check mark is back in
    // the list.
    EXPECT_EQ(Active(), docs[8]);
    EXPECT_EQ(WindowList().back(), L"*&9 9");
}

TEST_F(MDIFrameTest, NewWindowShowsTheActiveDocumentOnceMore) {
    const std::vector<HWND> docs = Open({L"Alpha"});
    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, ID_WINDOW_NEW));
    const HWND second = Active();
    ASSERT_NE(second, docs[0]);
    // Kept until the end of the test, to show that the remaining window still has the same
    // document.
    CDocument* pDoc = pFrame->MDIGetActive()->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    int views = 0;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr; pDoc->GetNextView(pos)) {
        ++views;
    }
    EXPECT_EQ(views, 2);
    // Both windows show one document, so the two entries share its title and differ in number.
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"*&2 Alpha"}));
    // Closing one window leaves the document to the other.
    user.PressKeys({VK_CONTROL}, VK_F4);
    user.WaitForIdle();
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(Active(), docs[0]);
    EXPECT_EQ(pFrame->MDIGetActive()->GetActiveDocument(), pDoc);
}

TEST_F(MDIFrameTest, ANewMenuTakesTheListOfDocuments) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta"});
    const HMENU hMenuOther = CreateMenu();
    const HMENU hMenuOtherWindow = CreatePopupMenu();
    AppendMenuW(hMenuOtherWindow, MF_STRING, ID_WINDOW_NEW, L"&New Window");
    AppendMenuW(hMenuOther, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenuOtherWindow), L"&Window");
    const HMENU hMenuBefore = ::GetMenu(pFrame->m_hWnd);
    // The first argument becomes the frame's menu bar and the second is the popup that receives
    // the document list. The old bar is returned and not destroyed, so it can be put back later.
    CMenu* pOld = pFrame->MDISetMenu(CMenu::FromHandle(hMenuOther), CMenu::FromHandle(hMenuOtherWindow));
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_hMenu, hMenuBefore);
    EXPECT_EQ(GetMenuItemCount(hMenuWindow), kWindowCommands) << "the old Window menu lost its list";
    // The entries are now read through the new menu bar, since the lookup goes by the frame's
    // current menu.
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"*&2 Beta"}));
    EXPECT_EQ(reinterpret_cast<HMENU>(::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0)),
              hMenuOther);
    // The frame's own menu comes back before the frame goes, which destroys it with its window.
    pFrame->MDISetMenu(CMenu::FromHandle(hMenuBefore), CMenu::FromHandle(hMenuWindow));
    // The separator and the entries have left this popup again, and its single command remains.
    EXPECT_EQ(GetMenuItemCount(hMenuOtherWindow), 1);
    EXPECT_EQ(WindowList(), (std::vector<std::wstring>{L"&1 Alpha", L"*&2 Beta"}));
    // This bar no longer belongs to a window, so the test has to destroy it. Its popup is
    // destroyed with it.
    DestroyMenu(hMenuOther);
}

TEST_F(MDIFrameTest, ADocumentDraggedPastTheEdgeIsCutOffByTheClient) {
    const std::vector<HWND> docs = Open({L"Alpha"});
    const RECT caption = NonClientPart(docs[0], &platform::user::NonClientLayout::caption);
    // A point on the caption, right of its left end and clear of the sizing border, so the drag
    // moves the window and does not size it.
    const POINT grip{caption.left + 60, caption.top + 4};
    platform::user::input::Drag(grip, POINT{grip.x + 400, grip.y + 40});
    user.WaitForIdle();
    RECT moved{};
    GetWindowRect(docs[0], &moved);
    RECT clientWindow{};
    ::GetWindowRect(pFrame->m_hWndMDIClient, &clientWindow);
    // The document must reach well beyond the client, or the pixels tested outside it would show
    // nothing about clipping.
    ASSERT_GT(moved.right, clientWindow.right + 100) << "the drag took the document past the frame's edge";
    pFrame->UpdateWindow();
    user.WaitForIdle();
    // A height inside the view, below the caption and the line with the title, so the visible part
    // there is plain paper.
    const int y = moved.top + 100;
    SavePicture("afx-mdi-dragged.png");
    EXPECT_EQ(ScreenPixel(POINT{clientWindow.right - 5, y}), kPaper) << "inside, the document shows";
    // The right edge is exclusive, so right - 1 is the client window's last column, its border.
    // The other two points lie outside it.
    for (const int x : {clientWindow.right - 1, clientWindow.right + 1, clientWindow.right + 30}) {
        EXPECT_NE(ScreenPixel(POINT{x, y}), kPaper) << "at " << x << ", outside the client";
    }
}

TEST_F(MDIFrameTest, CascadeAndTileFromTheWindowMenu) {
    const std::vector<HWND> docs = Open({L"Alpha", L"Beta", L"Gamma"});
    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, ID_WINDOW_CASCADE));
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The expected places come from the layout function itself, given the real client and step.
    // The test thus shows that the menu command applies them to the right windows.
    const std::vector<RECT> cascade = platform::afx::CascadeRects(Client(), 3, step);
    // Gamma, active and on top, goes last where nothing covers it.
    for (size_t i = 0; i < docs.size(); ++i) {
        EXPECT_EQ(Show(InClient(docs[i])), Show(cascade[i])) << "document " << i;
    }
    EXPECT_EQ(Active(), docs[2]);
    SavePicture("afx-mdi-cascade.png");

    ASSERT_TRUE(user.ChooseMenuItem(pFrame->m_hWnd, ID_WINDOW_TILE_VERT));
    // Tile Vertically means windows side by side, hence true. With three documents that is one
    // row, Alpha at the left and Gamma at the right.
    const std::vector<RECT> tile = platform::afx::TileRects(Client(), 3, true);
    for (size_t i = 0; i < docs.size(); ++i) {
        EXPECT_EQ(Show(InClient(docs[i])), Show(tile[i])) << "document " << i;
    }
    EXPECT_EQ(Active(), docs[2]);
    SavePicture("afx-mdi-tile.png");
    EXPECT_TRUE(user.Problems().empty());
}

} // namespace mditest
