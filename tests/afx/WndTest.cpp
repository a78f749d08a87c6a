// CWnd and its window: handle maps, creation through the framework's procedure, self-deleting
// windows, subclassing, pre-translation up the parent chain and the window classes it registers.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using afxtest::Log;

namespace {

// Drives real windows through CWnd and checks both sides of the pairing: the object that holds
// m_hWnd and the handle map that leads back from the handle to the object. Small CWnd subclasses
// record what reaches their overrides and message maps in counters or a Log, and the tests compare
// these records after creating, sending to or destroying windows. A window class with a procedure
// of its own serves the subclassing tests. Objects on the stack are only detached when their
// windows end, whereas self-deleting ones have to come from new.
TEST(WndTest, PermanentObjectsAreFoundByHandleAndOthersGetTemporariesFreedAtIdle) {
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    HWND bare = CreateWindowExW(0, AfxRegisterWndClass(0), L"bare", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(bare), nullptr);
    CWnd* temporary = CWnd::FromHandle(bare);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, bare);
    EXPECT_EQ(CWnd::FromHandle(bare), temporary) << "one temporary per handle until idle";
    CString title;
    temporary->GetWindowText(title);
    EXPECT_EQ(title, CString(L"bare"));

    // A locked map keeps its temporaries; the idle pass frees them once the lock is gone.
    AfxLockTempMaps();
    // The thread object is never started; it is here so that the idle pass can be run by hand,
    // without a message loop.
    CWinThread thread;
    thread.OnIdle(1);
    EXPECT_EQ(CWnd::FromHandle(bare), temporary);
    AfxUnlockTempMaps(FALSE);
    thread.OnIdle(1);
    // The pointer is not compared with the old one: a new temporary may be allocated at the freed
    // address, so equal or different addresses would prove nothing.
    CWnd* fresh = CWnd::FromHandle(bare);
    EXPECT_EQ(fresh->m_hWnd, bare); // (the old object is gone; ASan would catch a use of it)
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(bare)) << "freeing a temporary leaves its window alone";
    DestroyWindow(bare);
}

TEST(WndTest, DestroyingTheWindowDetachesTheObject) {
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    // The first call cleared m_hWnd, so a second one has no window to destroy and reports failure.
    EXPECT_FALSE(wnd.DestroyWindow());
}

TEST(WndTest, AnObjectGoingOutOfScopeTakesItsWindowAlong) {
    HWND hWnd = nullptr;
    {
        CWnd wnd;
        ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A window made with new that deletes itself once its window is gone.
class CSelfDeletingWnd : public CWnd {
public:
    explicit CSelfDeletingWnd(int* pDeleted, bool failCreate = false)
        : m_pDeleted(pDeleted), m_failCreate(failCreate) {}
    ~CSelfDeletingWnd() override { ++*m_pDeleted; }

protected:
    // An answer of -1 to WM_CREATE makes the system destroy the half-made window and the creation
    // call fail.
    int OnCreate(LPCREATESTRUCT lpcs) { return m_failCreate ? -1 : CWnd::OnCreate(lpcs); }
    // Runs once the window is gone. The object must come from new, nobody else may delete it, and
    // no member may be touched after this statement.
    void PostNcDestroy() override { delete this; }

    DECLARE_MESSAGE_MAP()

private:
    // The count lives outside the object, because the test reads it after the object has been
    // deleted.
    int* m_pDeleted;
    bool m_failCreate;
};

// clang-format off
BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

TEST(WndTest, ASelfDeletingWindowIsDeletedOnceWhicheverWayItEnds) {
    int deleted = 0;
    auto* pWnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(afxtest::CreateTopLevel(*pWnd));
    HWND hWnd = pWnd->m_hWnd;
    DestroyWindow(hWnd); // straight at the window, not through the object
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    auto* pByObject = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(afxtest::CreateTopLevel(*pByObject));
    pByObject->DestroyWindow();
    EXPECT_EQ(deleted, 2);

    // Refused in WM_CREATE: the window never comes into being and the object still goes.
    auto* pRefused = new CSelfDeletingWnd(&deleted, true);
    // pRefused already points to a deleted object when this returns, so from here on only the
    // counter may be read.
    EXPECT_FALSE(afxtest::CreateTopLevel(*pRefused));
    EXPECT_EQ(deleted, 3);

    // A child goes with its parent.
    CWnd parent;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    auto* pChild = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(afxtest::CreateChild(*pChild, parent, 1));
    parent.DestroyWindow();
    // All four objects share one counter that is not reset, so each step expects one more than the
    // last; a second delete of the same object would push it too high.
    EXPECT_EQ(deleted, 4);
}

class CPreCreateRefuses : public CWnd {
public:
    int postNcDestroy = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    void PostNcDestroy() override { ++postNcDestroy; }
};

TEST(WndTest, PreCreateWindowCanChangeOrRefuseTheWindow) {
    CPreCreateRefuses refused;
    EXPECT_FALSE(afxtest::CreateTopLevel(refused));
    EXPECT_EQ(refused.m_hWnd, nullptr);
    // The cleanup hook runs even though no window was made. Without that call, an object that
    // deletes itself there would leak when its creation is refused.
    EXPECT_EQ(refused.postNcDestroy, 1);

    class CStyled : public CWnd {
    protected:
        BOOL PreCreateWindow(CREATESTRUCT& cs) override {
            // The window is created from this structure after the override returns, so these
            // changes win over the style and title the caller asked for.
            cs.style |= WS_DISABLED;
            cs.lpszName = L"renamed";
            return CWnd::PreCreateWindow(cs);
        }
    } styled;
    ASSERT_TRUE(afxtest::CreateTopLevel(styled));
    EXPECT_TRUE(styled.GetStyle() & WS_DISABLED);
    CString title;
    styled.GetWindowText(title);
    EXPECT_EQ(title, CString(L"renamed"));
}

// A class outside the framework, with a procedure of its own.
LRESULT ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        // Adding 1000 makes the answer tell who gave it: wParam 1 yields 1001 here, while the
        // handler of CSubclassed answers a plain 1.
        return 1000 + static_cast<LRESULT>(wParam);
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

class CSubclassed : public CWnd {
public:
    Log log;

protected:
    void PreSubclassWindow() override {
        // The two texts tell a call with a live window from one made before the handle is valid.
        log.push_back(::IsWindow(m_hWnd) ? "presubclass" : "presubclass without a window");
    }
    // Default() passes the current message on to the procedure the window had before. With wParam
    // 2 and lParam 5 that gives 1002 + 5 = 1007; an odd wParam stops here with 1.
    LRESULT OnApp(WPARAM wParam, LPARAM lParam) {
        log.push_back("app " + std::to_string(wParam));
        // Half the cases go on to the window's own procedure.
        return wParam % 2 == 0 ? Default() + lParam : 1;
    }
    void OnDestroy() {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CSubclassed, CWnd)
    ON_MESSAGE(WM_APP, &CSubclassed::OnApp)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

class ForeignClassTest : public ::testing::Test {
protected:
    // Done once for the whole suite, since registering the same class name a second time would
    // fail.
    static void SetUpTestSuite() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ForeignProc;
        wc.lpszClassName = L"AfxTestForeign";
        RegisterClassW(&wc);
    }
    static HWND CreateForeign(HWND parent = nullptr, int id = 0) {
        // For a child window the menu argument carries the control id, which is what
        // SubclassDlgItem and GetDlgItem search by.
        return CreateWindowExW(0, L"AfxTestForeign", L"foreign", parent != nullptr ? WS_CHILD : WS_OVERLAPPED,
                               0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               nullptr, nullptr);
    }
};

TEST_F(ForeignClassTest, SubclassingRoutesThroughTheMapAndKeepsTheOriginalProcedure) {
    HWND hWnd = CreateForeign();
    ASSERT_NE(hWnd, nullptr);
    CSubclassed wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_FALSE(wnd.SubclassWindow(hWnd)) << "already attached";
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(SendMessageW(hWnd, WM_APP, 1, 0), 1);
    EXPECT_EQ(SendMessageW(hWnd, WM_APP, 2, 5), 1007);
    EXPECT_EQ(wnd.log, (Log{"presubclass", "app 1", "app 2"}));

    EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    // The answer is the 1001 of ForeignProc again, and the log stays at three entries, so the
    // message no longer passes through the map.
    EXPECT_EQ(SendMessageW(hWnd, WM_APP, 1, 0), 1001);
    EXPECT_EQ(wnd.log.size(), 3u);
    // The object let go of the window above, so its destructor will not take the window along and
    // the test has to destroy it.
    DestroyWindow(hWnd);
}

TEST_F(ForeignClassTest, SubclassDlgItemFindsTheControlByIdAndTheObjectSeesItsEnd) {
    CWnd parent;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    HWND control = CreateForeign(parent.m_hWnd, 77);
    ASSERT_NE(control, nullptr);
    CSubclassed wnd;
    // The miss must leave the object unattached, or the next call could not succeed; the single
    // "presubclass" in the log below confirms that the hook was not called for it.
    EXPECT_FALSE(wnd.SubclassDlgItem(78, &parent));
    ASSERT_TRUE(wnd.SubclassDlgItem(77, &parent));
    EXPECT_EQ(wnd.m_hWnd, control);
    EXPECT_EQ(parent.GetDlgItem(77), &wnd);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 77);
    parent.DestroyWindow();
    // Nobody destroyed the control directly. It ends with its parent, and its WM_DESTROY still
    // goes through the map of the subclassing object.
    EXPECT_EQ(wnd.log, (Log{"presubclass", "destroy"}));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(ForeignClassTest, CreatingAWindowOfAnotherClassSubclassesItOnceItExists) {
    CSubclassed wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"AfxTestForeign", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // An even wParam takes both routes: the handler in the map passes it to ForeignProc, which
    // gives 1004, and then adds lParam 1.
    EXPECT_EQ(wnd.SendMessage(WM_APP, 4, 1), 1005);
    EXPECT_EQ(wnd.log, (Log{"presubclass", "app 4"}));
}

class CCreated : public CWnd {
public:
    Log log;

protected:
    void PreSubclassWindow() override { log.push_back("presubclass"); }
    // Answering 0 lets the creation go on.
    int OnCreate(LPCREATESTRUCT) {
        log.push_back("create");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CCreated, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

// A window of the framework's own class is claimed at its first message: the object hears of it
// before its map sees WM_CREATE.
TEST(WndTest, AFrameworkWindowIsToldOfItsSubclassingBeforeItsCreation) {
    CCreated wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    EXPECT_EQ(wnd.log, (Log{"presubclass", "create"}));
    wnd.DestroyWindow();
}

TEST(WndTest, RegisteredClassNamesFollowTheAttributesAndAreMadeOnce) {
    LPCTSTR plain = AfxRegisterWndClass(CS_DBLCLKS);
    // The attributes are spelled out in the name: CS_DBLCLKS is 8 and stands in the third field,
    // and the brush value 6 below appears in the fifth.
    EXPECT_EQ(CString(plain), CString(L"Afx:0:8:0:0:0"));
    // This compares addresses, not text: asking again with the same attributes has to return the
    // very same string.
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS), plain);
    LPCTSTR brushed =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(6)));
    EXPECT_EQ(CString(brushed), CString(L"Afx:0:8:0:6:0"));
    WNDCLASSW wc{};
    ASSERT_TRUE(GetClassInfoW(nullptr, brushed, &wc));
    EXPECT_EQ(wc.style, CS_DBLCLKS);
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(6)));
    EXPECT_EQ(wc.lpfnWndProc, &AfxWndProc);
}

// Each window of the chain writes down that it saw the message; one of them may keep it.
class CPreTranslating : public CWnd {
public:
    CPreTranslating(Log* pLog, std::string name, bool keep = false)
        : m_pLog(pLog), m_name(std::move(name)), m_keep(keep) {}
    BOOL PreTranslateMessage(MSG*) override {
        m_pLog->push_back(m_name);
        return m_keep;
    }

private:
    // One log is shared by all windows of the test, so its order is the order in which the walk
    // reached them.
    Log* m_pLog;
    std::string m_name;
    bool m_keep;
};

TEST(WndTest, PreTranslateMessageWalksFromTheTargetUpToTheStop) {
    Log log;
    CPreTranslating top(&log, "top");
    CPreTranslating middle(&log, "middle");
    CPreTranslating leaf(&log, "leaf");
    ASSERT_TRUE(afxtest::CreateTopLevel(top));
    ASSERT_TRUE(afxtest::CreateChild(middle, top, 1));
    ASSERT_TRUE(afxtest::CreateChild(leaf, middle, 2));
    // The message is made by hand and never queued. Its hwnd is where the walk starts, while the
    // first argument of WalkPreTranslateTree is where it stops.
    MSG msg{leaf.m_hWnd, WM_KEYDOWN, 0, 0, 0, {}};

    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(log, (Log{"leaf", "middle", "top"}));
    log.clear();
    // The stop window is still asked before the walk ends, so middle appears in the log and top
    // does not.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg));
    EXPECT_EQ(log, (Log{"leaf", "middle"}));

    CPreTranslating keeper(&log, "keeper", true);
    CPreTranslating below(&log, "below");
    ASSERT_TRUE(afxtest::CreateChild(keeper, top, 3));
    ASSERT_TRUE(afxtest::CreateChild(below, keeper, 4));
    log.clear();
    msg.hwnd = below.m_hWnd;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    // keeper returned TRUE, which ends the walk at once, so top is not asked although it is the
    // stop window.
    EXPECT_EQ(log, (Log{"below", "keeper"}));
}

TEST(WndTest, RelativesFindTheFramesAndTheTopLevelWindow) {
    // Frames delete themselves with their windows.
    auto* outer = new CFrameWnd;
    auto* inner = new CFrameWnd;
    CWnd view;
    ASSERT_TRUE(outer->Create(nullptr, L"outer", WS_OVERLAPPEDWINDOW, afxtest::Bounds(0, 0, 200, 100)));
    ASSERT_TRUE(
        inner->Create(nullptr, L"inner", WS_CHILD | WS_VISIBLE, afxtest::Bounds(0, 0, 100, 50), outer));
    ASSERT_TRUE(afxtest::CreateChild(view, *inner, 2));

    EXPECT_EQ(view.GetParent(), inner);
    EXPECT_EQ(view.GetParentFrame(), inner);
    EXPECT_EQ(inner->GetParentFrame(), outer);
    // GetParentFrame begins its search at the parent, so the outermost frame finds none, while
    // GetTopLevelFrame below counts the frame itself.
    EXPECT_EQ(outer->GetParentFrame(), nullptr);
    EXPECT_EQ(view.GetTopLevelFrame(), outer);
    EXPECT_EQ(outer->GetTopLevelFrame(), outer);
    EXPECT_EQ(view.GetTopLevelParent(), outer);
    EXPECT_TRUE(outer->IsChild(&view));
    EXPECT_FALSE(view.IsChild(outer));
    EXPECT_EQ(view.OnToolHitTest(CPoint(1, 1), nullptr), -1);
    // This ends the windows of inner and view as well. Both frames are deleted on the way, so
    // neither pointer may be used afterwards; view lives on the stack and is only detached.
    outer->DestroyWindow();
}

// Counts what reaches it through the framework's direct call or a real send.
class CCounting : public CWnd {
public:
    int count = 0;

protected:
    LRESULT OnCount(WPARAM, LPARAM) {
        ++count;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CCounting, CWnd)
    ON_MESSAGE(WM_APP + 5, &CCounting::OnCount)
END_MESSAGE_MAP()
// clang-format on

TEST(WndTest, SendMessageToDescendantsReachesChildrenDeepOrShallow) {
    CCounting top;
    CCounting child;
    CCounting grandchild;
    ASSERT_TRUE(afxtest::CreateTopLevel(top));
    ASSERT_TRUE(afxtest::CreateChild(child, top, 1));
    ASSERT_TRUE(afxtest::CreateChild(grandchild, child, 2));
    // Without the deep flag the message stops at the direct children. The sender is not one of its
    // own descendants, so top stays at 0 both times.
    top.SendMessageToDescendants(WM_APP + 5, 0, 0, FALSE, FALSE);
    EXPECT_EQ(std::make_tuple(top.count, child.count, grandchild.count), std::make_tuple(0, 1, 0));
    // The counts carry on from the first send, so child goes from 1 to 2 and grandchild from 0 to
    // 1. The last argument limits the send to windows with a permanent object, which these have.
    top.SendMessageToDescendants(WM_APP + 5, 0, 0, TRUE, TRUE);
    EXPECT_EQ(std::make_tuple(top.count, child.count, grandchild.count), std::make_tuple(0, 2, 1));
}

TEST(WndTest, StylesAreModifiedOnlyWhenTheyChange) {
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    // The first argument names the bits to remove, the second the bits to add. The next check
    // masks both, so one comparison shows that the one is gone and the other set.
    EXPECT_TRUE(wnd.ModifyStyle(WS_THICKFRAME, WS_DISABLED));
    EXPECT_EQ(wnd.GetStyle() & (WS_THICKFRAME | WS_DISABLED), WS_DISABLED);
    // The bit is already set, so nothing changes and the call returns FALSE.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_DISABLED));
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW, SWP_FRAMECHANGED));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
}

TEST(WndTest, CenterWindowCentresAChildInItsParent) {
    CWnd parent;
    CWnd child;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_OVERLAPPED | WS_VISIBLE, 100, 50, 400, 300,
                                nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, afxtest::Bounds(0, 0, 100, 60), &parent, 1));
    child.CenterWindow();
    CRect rect;
    child.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, but a centred child is measured against the
    // client area of its parent.
    parent.ScreenToClient(&rect);
    CRect client;
    parent.GetClientRect(&client);
    EXPECT_EQ(rect.left, (client.Width() - 100) / 2);
    EXPECT_EQ(rect.top, (client.Height() - 60) / 2);
    EXPECT_EQ(rect.Width(), 100);
}

TEST(WndTest, CenterWindowKeepsATopLevelWindowInsideTheWorkArea) {
    // The work area is a system setting, not one of these windows, so the old one is kept and put
    // back at the end.
    RECT oldWork{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &oldWork, 0);
    // A fixed area makes the expected rectangles independent of the screen the test runs on.
    RECT work{0, 0, 1280, 984};
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0));
    CWnd owner;
    CWnd popup;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_OVERLAPPED | WS_VISIBLE, 100, 900, 200, 100,
                               nullptr, nullptr));
    ASSERT_TRUE(
        popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 300, 200, owner.m_hWnd, nullptr));
    popup.CenterWindow();
    CRect rect;
    popup.GetWindowRect(&rect);
    // The owner spans x 100 to 300 with its middle at 200, so a popup 300 wide goes from 50 to
    // 350. Its middle in y is 950, which would give 850 to 1050; that is 66 past the bottom at
    // 984, so the popup moves up to 784.
    EXPECT_EQ(rect, CRect(50, 784, 350, 984)) << "centred across the owner, then up into the work area";

    owner.ShowWindow(SW_HIDE);
    popup.CenterWindow();
    popup.GetWindowRect(&rect);
    // The middle of the work area is (640, 492); taking off half of 300 by 200 gives the corner
    // (490, 392).
    EXPECT_EQ(rect, CRect(490, 392, 790, 592)) << "an owner not shown leaves the work area to centre on";
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &oldWork, 0);
}

TEST(WndTest, ToolHitTestFindsTheVisibleChildControlUnderThePoint) {
    CWnd parent;
    CWnd button;
    CWnd label;
    CWnd hidden;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    parent.ShowWindow(SW_SHOW);
    ASSERT_TRUE(button.Create(nullptr, L"", WS_VISIBLE, afxtest::Bounds(10, 10, 40, 20), &parent, 5));
    ASSERT_TRUE(label.Create(nullptr, L"", WS_VISIBLE, afxtest::Bounds(60, 10, 40, 20), &parent, 0xFFFF));
    ASSERT_TRUE(hidden.Create(nullptr, L"", 0, afxtest::Bounds(110, 10, 40, 20), &parent, 6));

    TOOLINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_EQ(parent.OnToolHitTest(CPoint(20, 15), &info), 5);
    EXPECT_EQ(info.hwnd, parent.m_hWnd);
    // With TTF_IDISHWND set, uId holds the handle of the control; its id 5 comes back as the
    // return value instead.
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0u);
    // The tooltip is given no text here; this value makes it ask the window in info.hwnd when it
    // needs one.
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(parent.OnToolHitTest(CPoint(70, 15), nullptr), -1) << "a static text without an id";
    EXPECT_EQ(parent.OnToolHitTest(CPoint(120, 15), nullptr), -1) << "a hidden control";
    EXPECT_EQ(parent.OnToolHitTest(CPoint(5, 50), nullptr), -1);
}

} // namespace

namespace {

class CThrowsInCreate : public CWnd {
protected:
    // Leaves by the exception and so never gives an answer to WM_CREATE; the framework has to turn
    // that into a failed creation.
    int OnCreate(LPCREATESTRUCT) { AfxThrowResourceException(); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CThrowsInCreate, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

TEST(WndTest, AFrameworkExceptionInAHandlerIsReportedAndFailsTheCreation) {
    CWinApp app(L"AfxTestApp");
    std::vector<CString> shown;
    // The hook answers for the message box, so the test does not wait for a user, and it keeps
    // each text shown.
    auto previous = platform::controls::SetMessageBoxHook([&](HWND, LPCWSTR text, LPCWSTR, UINT) {
        shown.emplace_back(text);
        return IDOK;
    });
    CThrowsInCreate wnd;
    EXPECT_FALSE(afxtest::CreateTopLevel(wnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The hook refers to the local vector shown, so it must be replaced before this test returns.
    platform::controls::SetMessageBoxHook(std::move(previous));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].IsEmpty());
}

} // namespace
