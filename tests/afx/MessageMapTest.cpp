// Message maps: dispatch to the handler with its own signature, inheritance between maps, the
// fall-through to the window's procedure, commands with their ranges and update requests, and
// notifications with their reflection to the control.

#include "tests/afx/AfxTestWindows.h"

#include <gtest/gtest.h>

using afxtest::Log;

namespace {

// Sends messages to small window classes whose handlers write to a string log, then compares the
// log and the returned LRESULT with what the message maps should have chosen. CDerivedWnd chains
// to CBaseWnd for messages and command ids, CUpdateUITarget answers CCmdUI::DoUpdate without a
// window, and CRoutingParent and CReflectingChild write to one shared log so that the order
// between parent and control shows. Creating a window already sends messages, so MessageMapTest
// clears its log afterwards, and a test that goes through several cases clears it between them.
constexpr UINT WM_APP_PING = WM_APP + 1;
constexpr UINT ID_FIRST = 100;
constexpr UINT ID_LAST = 109;
constexpr UINT ID_SINGLE = 200;
constexpr UINT ID_DISABLED = 201;
constexpr UINT ID_NO_HANDLER = 202;
constexpr UINT ID_EX = 203;
constexpr UINT ID_CHILD = 300;
// As an unsigned number this is 0xFFFFFFFE. NMHDR::code is unsigned, so the cast lets the map
// entries and the sent header compare equal.
constexpr UINT NM_TEST = static_cast<UINT>(-2);

// The number is known only at run time, when the window system hands it out, so it cannot be a
// constant like WM_APP_PING. Any caller that registers the same string gets the same number.
const UINT g_registeredPing = RegisterWindowMessageW(L"AfxTest.RegisteredPing");

class CBaseWnd : public CWnd {
public:
    Log log;

protected:
    // WM_SIZE arrives already split: wParam as the type, the low word of lParam as cx and the high
    // word as cy.
    void OnSize(UINT nType, int cx, int cy) {
        log.push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
    }
    void OnTimer(UINT_PTR nIDEvent) { log.push_back("base timer " + std::to_string(nIDEvent)); }
    // ON_MESSAGE passes both parameters raw, and the result goes back to the sender: 41 returns
    // 42, which shows that the answer came from here and not from the default procedure.
    LRESULT OnPing(WPARAM wParam, LPARAM) {
        log.push_back("base ping");
        return static_cast<LRESULT>(wParam) + 1;
    }
    void OnSingle() { log.push_back("base single"); }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_PING, &CBaseWnd::OnPing)
    ON_COMMAND(ID_SINGLE, &CBaseWnd::OnSingle)
END_MESSAGE_MAP()
// clang-format on

class CDerivedWnd : public CBaseWnd {
public:
    // What OnEx answers. TRUE ends the search for a handler, FALSE lets the command count as
    // unhandled although the handler ran.
    BOOL exAnswer = TRUE;

protected:
    // Overrides the base's entry; the base's WM_SIZE entry still applies.
    void OnTimer(UINT_PTR nIDEvent) {
        log.push_back("derived timer " + std::to_string(nIDEvent));
        // Dispatch stops at the first matching entry, so the base handler runs only because it is
        // called here. Without this line "base timer" would be missing from the log.
        CBaseWnd::OnTimer(nIDEvent);
    }
    int OnCreate(LPCREATESTRUCT lpcs) {
        log.push_back("create " + std::to_string(lpcs->cx));
        // The base's result has to be returned, because -1 from WM_CREATE makes the creation of
        // the window fail.
        return CWnd::OnCreate(lpcs);
    }
    void OnRange(UINT nID) { log.push_back("range " + std::to_string(nID)); }
    BOOL OnEx(UINT nID) {
        log.push_back("ex " + std::to_string(nID));
        return exAnswer;
    }
    // Asked before a command with this id is delivered. Disabling the item here is what keeps
    // OnDisabled from running.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnDisabled() { log.push_back("disabled ran"); }
    LRESULT OnRegisteredPing(WPARAM, LPARAM lParam) {
        log.push_back("registered");
        return lParam * 2;
    }
    // The point is built from the signed 16-bit halves of lParam, so a position left of the client
    // area stays negative: the low word 0xFFFB arrives as -5.
    void OnLButtonDown(UINT nFlags, CPoint point) {
        log.push_back("lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND_RANGE(ID_FIRST, ID_LAST, &CDerivedWnd::OnRange)
    ON_COMMAND_EX(ID_EX, &CDerivedWnd::OnEx)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CDerivedWnd::OnUpdateDisabled)
    ON_COMMAND(ID_DISABLED, &CDerivedWnd::OnDisabled)
    ON_REGISTERED_MESSAGE(g_registeredPing, &CDerivedWnd::OnRegisteredPing)
END_MESSAGE_MAP()
// clang-format on

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
        // Creation has already logged "create" and possibly sizes. Clearing here lets each test
        // compare the whole log with its own messages only.
        wnd.log.clear();
    }
    // The window still exists at this point, as the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { afxtest::DrainQueue(); }

    CDerivedWnd wnd;
};

TEST_F(MessageMapTest, HandlersGetTheirMessageUnpacked) {
    // A second window is needed because SetUp has cleared what the fixture's own window logged
    // while it was created.
    CDerivedWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 123, 45, nullptr, nullptr));
    ASSERT_FALSE(other.log.empty());
    // Only the first entry is compared, since creation may go on to send WM_SIZE, which the base
    // map logs too.
    EXPECT_EQ(other.log.front(), "create 123"); // WM_CREATE already reached the map

    wnd.SendMessage(WM_LBUTTONDOWN, 1, MAKELPARAM(static_cast<WORD>(-5), 7));
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(wnd.log, (Log{"lbutton 1 -5,7", "base size 2 640x480"}));
}

TEST_F(MessageMapTest, DerivedEntriesComeBeforeTheBasesAndUnhandledMessagesReachTheProcedure) {
    // The message is sent directly with the timer's id in wParam, so no timer has to run.
    wnd.SendMessage(WM_TIMER, 7);
    EXPECT_EQ(wnd.log, (Log{"derived timer 7", "base timer 7"}));

    // No entry: DefWindowProc stores the text, so reading it back shows the message arrived there.
    wnd.SetWindowText(L"through the default");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text.Str(), L"through the default");
    // CDerivedWnd has no entry for this message. The search goes on to the map of CBaseWnd, whose
    // OnPing adds one to 41.
    EXPECT_EQ(wnd.SendMessage(WM_APP_PING, 41), 42);
}

TEST_F(MessageMapTest, RegisteredMessagesMatchTheNumberRegisteredAtStartUp) {
    // Registered messages lie from 0xC000 to 0xFFFF and a failed registration gives 0, so this
    // also proves that the start-up call worked.
    ASSERT_GE(g_registeredPing, 0xC000u);
    EXPECT_EQ(wnd.SendMessage(g_registeredPing, 0, 21), 42);
    const UINT other = RegisterWindowMessageW(L"AfxTest.SomethingElse");
    // A registered number without an entry falls through to the default procedure, which answers
    // 0. The handler would have returned 42.
    EXPECT_EQ(wnd.SendMessage(other, 0, 21), 0);
    EXPECT_EQ(wnd.log, (Log{"registered"}));
}

TEST_F(MessageMapTest, CommandsFindTheirEntryByIdAndRange) {
    struct Case {
        UINT id;
        LRESULT handled;
        Log log;
    };
    // Both ends of the range belong to it: 100 and 109 reach OnRange and 110 does not. ID_SINGLE
    // is found only in the base's map. The second column is the answer to WM_COMMAND, 1 for
    // handled and 0 for not.
    const Case cases[] = {
        {ID_FIRST, 1, {"range 100"}}, {ID_FIRST + 5, 1, {"range 105"}}, {ID_LAST, 1, {"range 109"}},
        {ID_LAST + 1, 0, {}},         {ID_SINGLE, 1, {"base single"}},  {ID_NO_HANDLER, 0, {}},
    };
    for (const Case& c : cases) {
        wnd.log.clear();
        // A zero high word and a zero lParam make this a menu command, with the code CN_COMMAND
        // and no control as its sender.
        EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.id), 0), 0), c.handled) << c.id;
        EXPECT_EQ(wnd.log, c.log) << c.id;
    }
}

TEST_F(MessageMapTest, ACommandExHandlerThatDeclinesLeavesTheCommandUnhandled) {
    // Unhandled, a frame would offer the command to its next target.
    wnd.exAnswer = TRUE;
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, ID_EX), 1);
    wnd.exAnswer = FALSE;
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, ID_EX), 0);
    // Asking the routing function itself shows that the refusal comes from there and is not added
    // by the handling of WM_COMMAND.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_EX, CN_COMMAND, nullptr, nullptr));
    // Three entries for three attempts: the handler runs each time, also when it then declines.
    EXPECT_EQ(wnd.log, (Log{"ex 203", "ex 203", "ex 203"}));
}

TEST_F(MessageMapTest, ACommandItsUpdateHandlerDisablesIsSwallowed) {
    // The answer is 1 although no handler ran: a disabled command counts as dealt with and is not
    // offered further. The empty log is what shows that OnDisabled was held back.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, ID_DISABLED), 1);
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(MessageMapTest, HandlerInfoFindsTheHandlerWithoutCallingIt) {
    AFX_CMDHANDLERINFO info{};
    // With a non-null last argument OnCmdMsg fills in the target and the entry instead of calling
    // the handler. The id is 103, inside the range 100 to 109.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_FIRST + 3, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_NE(info.pEntry, nullptr);
    // The same structure is passed again without being reset, so the return value is what counts
    // here, not its fields.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_NO_HANDLER, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(wnd.log.empty());
}

// A user-interface item that writes down what its update handler told it.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        enabled = bOn;
        // The base has to hear of the call, because DoUpdate must leave an item alone that its
        // handler has already enabled. The row with ID_CHECKED and TRUE depends on this.
        CCmdUI::Enable(bOn);
    }
    // Records without calling the base, so no menu or window needs to stand behind the item.
    void SetCheck(int nCheck) override { check = nCheck; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }

    // -1 means that Enable was not called, which differs from both FALSE and TRUE. The field is
    // compared with BOOL values, hence an int.
    int enabled = -1;
    int check = -1;
    CString text;
};

constexpr UINT ID_CHECKED = 400;
constexpr UINT ID_PASSED_ON = 401;
constexpr UINT ID_HANDLER_ONLY = 402;
constexpr UINT ID_NOTHING = 403;
constexpr UINT ID_RANGE_FIRST = 410;
constexpr UINT ID_RANGE_LAST = 419;

// A command target that is not a window, like the application or a document.
class CUpdateUITarget : public CCmdTarget {
public:
    int passedOn = 0;

protected:
    void OnUpdateChecked(CCmdUI* pCmdUI) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText(L"Checked");
    }
    void OnUpdatePassedOn(CCmdUI* pCmdUI) {
        ++passedOn;
        // Makes DoUpdate report the item as not answered although this handler ran. The counter
        // above is the proof that it did.
        pCmdUI->ContinueRouting();
    }
    // Gives the offset inside the range, so the test can tell which id arrived: 413 sets the check
    // to 3.
    void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_RANGE_FIRST)); }
    // The body can stay empty, since DoUpdate only looks for the map entry when it decides whether
    // the item is enabled.
    void OnHandlerOnly() {}

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CUpdateUITarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, &CUpdateUITarget::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_PASSED_ON, &CUpdateUITarget::OnUpdatePassedOn)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CUpdateUITarget::OnUpdateRange)
    ON_COMMAND(ID_HANDLER_ONLY, &CUpdateUITarget::OnHandlerOnly)
END_MESSAGE_MAP()
// clang-format on

TEST(CmdUITest, DoUpdateAsksTheUpdateHandlerAndDisablesItemsWithoutAnyHandler) {
    CUpdateUITarget target;
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL answered;
        int enabled;
        int check;
    };
    const Case cases[] = {
        {ID_CHECKED, TRUE, TRUE, TRUE, 1},          {ID_RANGE_FIRST + 3, FALSE, TRUE, -1, 3},
        {ID_RANGE_FIRST + 3, TRUE, TRUE, FALSE, 3}, // an update handler that only checks: no command
        {ID_HANDLER_ONLY, TRUE, FALSE, TRUE, -1},   // a command handler keeps the item enabled
        {ID_NOTHING, TRUE, FALSE, FALSE, -1},       {ID_NOTHING, FALSE, FALSE, -1, -1},
        {ID_PASSED_ON, FALSE, FALSE, -1, -1}, // continuing the routing means not answered here
    };
    for (const Case& c : cases) {
        // A new item for each row brings both fields back to -1. The target is shared, so its
        // counter adds up over all the rows.
        CRecordingCmdUI ui;
        ui.m_nID = c.id;
        EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.answered) << c.id;
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.check, c.check) << c.id;
        EXPECT_FALSE(ui.m_bContinueRouting) << "routing flag back to rest after " << c.id;
    }
    // One row uses ID_PASSED_ON, so a second call would mean that DoUpdate asked the handler
    // twice.
    EXPECT_EQ(target.passedOn, 1);

    CRecordingCmdUI checked;
    checked.m_nID = ID_CHECKED;
    checked.DoUpdate(&target, FALSE);
    EXPECT_EQ(checked.text.Str(), L"Checked");
}

TEST(CmdUITest, AWindowItemIsEnabledAndRetitled) {
    CWnd item;
    ASSERT_TRUE(afxtest::CreateTopLevel(item, L"old"));
    CCmdUI ui;
    ui.m_nID = ID_CHECKED;
    // Ties the item to a window, so that Enable and SetText act on that window.
    ui.m_pOther = &item;
    CUpdateUITarget target;
    // Disabled first, so that the window being enabled later can only come from DoUpdate.
    ui.Enable(FALSE);
    EXPECT_FALSE(item.IsWindowEnabled());
    EXPECT_TRUE(ui.DoUpdate(&target, TRUE));
    EXPECT_TRUE(item.IsWindowEnabled());
    CString text;
    item.GetWindowText(text);
    EXPECT_EQ(text.Str(), L"Checked");
}

// Routing the way frames do it: the active child first, then the window itself.
class CRoutingParent : public CWnd {
public:
    // Must be set before a handler runs, as the handlers use it unchecked. RoutingTest sets it
    // before it creates the windows.
    Log* log = nullptr;
    CCmdTarget* pActiveChild = nullptr;

    // Takes the first target that answers TRUE. The handler information is passed on unchanged, so
    // a mere query searches in the same order as a real command.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (pActiveChild != nullptr && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnShared() { log->push_back("parent shared"); }
    void OnParentOnly() { log->push_back("parent only"); }
    void OnChildClicked() { log->push_back("parent got BN_CLICKED"); }
    void OnChildNotification(NMHDR* pNMHDR, LRESULT* pResult) {
        log->push_back("parent got notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 11;
    }
    void OnChildNotifyRange(UINT nID, NMHDR*, LRESULT*) {
        log->push_back("parent range " + std::to_string(nID));
    }

    DECLARE_MESSAGE_MAP()
};

constexpr UINT ID_SHARED = 500;
constexpr UINT ID_PARENT_ONLY = 501;

// clang-format off
BEGIN_MESSAGE_MAP(CRoutingParent, CWnd)
    ON_COMMAND(ID_SHARED, &CRoutingParent::OnShared)
    ON_COMMAND(ID_PARENT_ONLY, &CRoutingParent::OnParentOnly)
    ON_BN_CLICKED(ID_CHILD, &CRoutingParent::OnChildClicked)
    ON_NOTIFY(NM_TEST, ID_CHILD, &CRoutingParent::OnChildNotification)
    ON_NOTIFY_RANGE(NM_TEST, ID_CHILD + 1, ID_CHILD + 9, &CRoutingParent::OnChildNotifyRange)
END_MESSAGE_MAP()
// clang-format on

class CReflectingChild : public CWnd {
public:
    Log* log = nullptr;
    BOOL keepNotify = TRUE; // what the _EX handler answers
    HBRUSH brush = nullptr;

protected:
    void OnShared() { log->push_back("child shared"); }
    void OnReflectedNotify(NMHDR*, LRESULT* pResult) {
        log->push_back("child reflected notify");
        *pResult = 22;
    }
    // The second argument is the control kind: WM_CTLCOLORBTN is 0x135 and the first message of
    // the group 0x132, which gives the 3 in the log. A null brush counts as no answer and sends
    // the question on to the parent.
    HBRUSH CtlColor(CDC*, UINT nCtlColor) {
        log->push_back("child colour " + std::to_string(nCtlColor));
        return brush;
    }
    BOOL OnReflectedClicked() {
        log->push_back("child reflected BN_CLICKED");
        return keepNotify;
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_COMMAND(ID_SHARED, &CReflectingChild::OnShared)
    ON_NOTIFY_REFLECT(NM_TEST, &CReflectingChild::OnReflectedNotify)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingChild::OnReflectedClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()
// clang-format on

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.log = &log;
        child.log = &log;
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        ASSERT_TRUE(afxtest::CreateChild(child, parent, ID_CHILD));
        // Its id is 302, inside the parent's notify range of 301 to 309 and apart from ID_CHILD.
        plain.Attach(CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CHILD + 2)), nullptr,
                                     nullptr));
        ASSERT_NE(plain.m_hWnd, nullptr);
    }
    // Gives up the handle without destroying the window, which remains a child of the parent and
    // goes when the parent does.
    void TearDown() override { plain.Detach(); }

    LRESULT Notify(HWND from, UINT id) {
        // The header may live on the stack because SendMessage returns only after it has been
        // handled.
        NMHDR hdr{from, id, NM_TEST};
        return parent.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
    }

    // Declared before the windows that point to it, so it is destroyed after them.
    Log log;
    CRoutingParent parent;
    CReflectingChild child;
    CWnd plain; // attached, not subclassed: it has an object but no reflection handlers
};

TEST_F(RoutingTest, CommandsReachTheActiveChildBeforeTheParent) {
    parent.pActiveChild = &child;
    parent.SendMessage(WM_COMMAND, ID_SHARED);
    parent.SendMessage(WM_COMMAND, ID_PARENT_ONLY);
    EXPECT_EQ(log, (Log{"child shared", "parent only"}));

    log.clear();
    parent.pActiveChild = nullptr;
    parent.SendMessage(WM_COMMAND, ID_SHARED);
    EXPECT_EQ(log, (Log{"parent shared"}));
}

TEST_F(RoutingTest, NotificationsAreReflectedToTheControlFirst) {
    // The parent has an entry for this id and code as well. Neither its 11 nor its log line
    // appears, so the reflection ended the matter.
    EXPECT_EQ(Notify(child.m_hWnd, ID_CHILD), 22);
    EXPECT_EQ(log, (Log{"child reflected notify"}));

    // A control without a reflection entry leaves the notification to its parent.
    log.clear();
    // The range handler leaves the result untouched, so the sender reads 0.
    EXPECT_EQ(Notify(plain.m_hWnd, ID_CHILD + 2), 0);
    EXPECT_EQ(log, (Log{"parent range 302"}));
}

TEST_F(RoutingTest, AReflectExHandlerThatDeclinesLetsTheParentHaveTheCommand) {
    const auto clicked = [&] {
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, BN_CLICKED),
                           reinterpret_cast<LPARAM>(child.m_hWnd));
    };
    child.keepNotify = TRUE;
    clicked();
    EXPECT_EQ(log, (Log{"child reflected BN_CLICKED"}));

    log.clear();
    child.keepNotify = FALSE;
    clicked();
    EXPECT_EQ(log, (Log{"child reflected BN_CLICKED", "parent got BN_CLICKED"}));
}

TEST_F(RoutingTest, AControlChoosesItsOwnColoursUnlessItAnswersNoBrush) {
    const auto ask = [&] {
        return parent.SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
    };
    // An invented handle will do, since nothing paints with it; it only has to come back
    // unchanged.
    child.brush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(ask(), 0x1234);
    child.brush = nullptr;
    EXPECT_EQ(ask(), 0) << "the parent's default answer";
    EXPECT_EQ(log, (Log{"child colour 3", "child colour 3"}));
}

TEST_F(RoutingTest, ANotificationFromAControlWithoutAnObjectGoesToTheParent) {
    HWND bare = CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CHILD)), nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    // The fixture's child has the same id 300 and is still not asked. Reflection follows the
    // window handle in the header, not the id.
    EXPECT_EQ(Notify(bare, ID_CHILD), 11);
    EXPECT_EQ(log, (Log{"parent got notify 300"}));
    DestroyWindow(bare);
}

} // namespace
