/*
 * Checks how windows and window classes behave: which messages arrive and in what order, how the
 * tree and the stacking change, and what state, return values and error codes the calls leave.
 * Many tests make windows through a Recorder, answer chosen messages with On, call the window
 * function under test, and compare what Take hands back with a full expected list. Take also
 * empties the record, so a call to it after setup keeps creation messages out of the next
 * comparison. State carries from step to step within a test, so moving a line can change the
 * numbers or the order expected further down.
 */
#include "tests/user/Recorder.h"

#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using usertest::Entry;
using usertest::Recorder;

namespace {

// The messages the creation tests listen to. The expected lists there are compared whole, so
// adding a message here means adding it to those lists wherever it turns up.
const std::set<UINT> kLifecycle{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,    WM_SIZE,
                                WM_MOVE,     WM_DESTROY,    WM_NCDESTROY, WM_SHOWWINDOW};

// Drops the window handles, for tests in which the order of the messages matters and the receiver
// is plain or not known beforehand.
std::vector<UINT> Messages(const std::vector<Entry>& entries) {
    std::vector<UINT> messages;
    for (const auto& [hwnd, message] : entries) {
        messages.push_back(message);
    }
    return messages;
}

} // namespace

// Runs one creation per case and compares the whole message list, which also shows how far a
// refused window got: refusing WM_NCCREATE skips WM_DESTROY, while refusing WM_CREATE brings both
// WM_DESTROY and WM_NCDESTROY.
TEST(WindowCreationTest, MessageOrderFollowsWhatTheProcedureAnswers) {
    struct Case {
        const char* name;
        LRESULT ncCreate;
        LRESULT create;
        bool created;
        std::vector<UINT> expected;
    };
    const std::vector<Case> cases{
        {"accepted", TRUE, 0, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        {"WM_NCCREATE refuses", FALSE, 0, false, {WM_NCCREATE, WM_NCDESTROY}},
        {"WM_CREATE refuses",
         TRUE,
         -1,
         false,
         {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder(kLifecycle);
        // Acceptance goes through DefWindowProcW, which does the default work of WM_NCCREATE,
        // rather than merely answering TRUE. The lambda holds the case by reference, which is
        // sound because the recorder ends with the loop pass.
        recorder.On(WM_NCCREATE, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
            return c.ncCreate ? DefWindowProcW(h, m, w, l) : FALSE;
        });
        recorder.On(WM_CREATE, [&](HWND, UINT, WPARAM, LPARAM) { return c.create; });
        SetLastError(0);
        HWND h = recorder.Create();
        EXPECT_EQ(h != nullptr, c.created);
        EXPECT_EQ(Messages(recorder.Take()), c.expected);
        // A refused window has had its closing messages in the list above, so this second list is
        // for the accepted case alone.
        if (h != nullptr) {
            EXPECT_TRUE(DestroyWindow(h));
            EXPECT_EQ(Messages(recorder.Take()), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
        }
    }
}

// With WS_VISIBLE the list is the accepted one from the previous test plus WM_SHOWWINDOW at the
// end, after size and move.
TEST(WindowCreationTest, VisibleStyleShowsAfterCreation) {
    Recorder recorder(kLifecycle);
    HWND h = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Messages(recorder.Take()),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(IsWindowVisible(h));
}

TEST(WindowCreationTest, CreationFailuresSayWhy) {
    Recorder recorder({});
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // WS_CHILD with no parent is refused with an error of its own, distinct from the unknown class
    // above.
    EXPECT_EQ(recorder.Create(WS_CHILD, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

// The owned popup goes first and completely. Then WM_DESTROY walks down parent, child, grandchild,
// and WM_NCDESTROY comes back up in the reverse order, so a parent still exists in part while its
// children finish.
TEST(WindowDestructionTest, DestroyReachesParentFirstAndNcDestroyChildrenFirst) {
    Recorder recorder({WM_DESTROY, WM_NCDESTROY});
    HWND parent = recorder.Create();
    HWND child = recorder.Create(WS_CHILD, parent, 1);
    HWND grandchild = recorder.Create(WS_CHILD, child, 2);
    HWND owned = recorder.Create(WS_POPUP, parent);
    recorder.Take();

    ASSERT_TRUE(DestroyWindow(parent));
    const std::vector<Entry> expected{
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {parent, WM_DESTROY},  {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(recorder.Take(), expected);
    for (HWND h : {parent, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(h));
    }
    // Zero is also a legal control id, so the error is cleared first; afterwards it alone tells a
    // dead handle from a window whose id is 0.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Destroys windows while one of their own procedures is on the stack. The answer must still reach
// the sender: 7 from the child whose parent was destroyed, 5 from the window that destroyed
// itself.
TEST(WindowDestructionTest, WindowMayDestroyItselfOrItsParentInsideItsHandler) {
    Recorder recorder({WM_DESTROY, WM_NCDESTROY});
    HWND parent = recorder.Create();
    HWND child = recorder.Create(WS_CHILD, parent, 1);
    recorder.On(WM_USER, [&](HWND h, UINT, WPARAM, LPARAM) {
        DestroyWindow(h);
        // The handle is dead here but the procedure is still running; it may go on calling.
        EXPECT_FALSE(IsWindow(h));
        // Sending to the dead handle yields 0 and does not enter the procedure again.
        EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 0);
        return 5;
    });
    // Sent to the child, this destroys its parent, so the child disappears in the middle of its
    // own handler. The 7 also confirms that DestroyWindow reported success.
    recorder.On(WM_USER + 2, [&](HWND, UINT, WPARAM, LPARAM) { return DestroyWindow(parent) ? 7 : 0; });
    recorder.On(WM_DESTROY, [&](HWND h, UINT, WPARAM, LPARAM) {
        // A second destruction from inside the first changes nothing.
        EXPECT_TRUE(DestroyWindow(h));
        return 0;
    });

    EXPECT_EQ(SendMessageW(child, WM_USER + 2, 0, 0), 7);
    // WM_DESTROY stands once per window although its handler calls DestroyWindow again, so the
    // nested call reports success without sending a second round.
    EXPECT_EQ(recorder.Take(),
              (std::vector<Entry>{
                  {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
    HWND self = recorder.Create();
    EXPECT_EQ(SendMessageW(self, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(self));
}

TEST(WindowDestructionTest, OnlyTheOwningThreadDestroys) {
    Recorder recorder({});
    HWND h = recorder.Create();
    // The result starts as TRUE and the error as 0, the opposite of what is expected, so the
    // checks pass just when the thread has really written both.
    struct Args {
        HWND hwnd;
        BOOL result;
        DWORD error;
    } args{h, TRUE, 0};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            a->result = DestroyWindow(a->hwnd);
            a->error = GetLastError();
            return 0;
        },
        &args, 0, nullptr);
    // The wait must come before the reads of args, which the other thread fills through a pointer
    // to this stack frame.
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_FALSE(args.result);
    EXPECT_EQ(args.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(h));
}

// Builds one small tree and follows it through parents, owners, sibling order, ids, enumeration
// and reparenting. The steps depend on each other: the enumeration needs the sibling order
// restored just before it.
TEST(WindowTreeTest, RelationsAndZOrder) {
    Recorder recorder({});
    HWND top = recorder.Create();
    HWND first = recorder.Create(WS_CHILD, top, 10);
    HWND second = recorder.Create(WS_CHILD, top, 20);
    HWND inner = recorder.Create(WS_CHILD, second, 30);
    // The popup names a child window as its parent. Ownership belongs to top-level windows, so the
    // owner becomes the top-level window above that child, as the checks below show.
    HWND popup = recorder.Create(WS_POPUP, first);

    EXPECT_EQ(GetParent(first), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetParent(popup), top) << "a popup's parent is its owner, the top-level window";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_EQ(GetAncestor(inner, GA_PARENT), second);
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), top);
    EXPECT_TRUE(IsChild(top, inner));
    // IsChild follows the parent chain and not ownership, so an owned popup does not count as a
    // child.
    EXPECT_FALSE(IsChild(top, popup));
    EXPECT_FALSE(IsChild(inner, top));

    // Children keep creation order from the top down, as tab order expects.
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), second);
    EXPECT_TRUE(SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    // Naming a sibling as the second argument puts the window directly beneath it, so the order is
    // first, second again.
    EXPECT_TRUE(SetWindowPos(second, first, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), first);
    EXPECT_TRUE(BringWindowToTop(second));
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    // Undoes the raise above. Without it the enumeration below would meet second before first.
    EXPECT_TRUE(SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));

    EXPECT_EQ(GetDlgCtrlID(second), 20);
    EXPECT_EQ(GetDlgItem(top, 20), second);
    EXPECT_EQ(GetDlgItem(top, 99), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));

    std::vector<HWND> seen;
    // The walk goes depth first in stacking order and includes deeper descendants: first, then
    // second, then inner, which lies inside second.
    EnumChildWindows(
        top,
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{first, second, inner}));

    seen.clear();
    // Lists the top-level windows of the calling thread, so a window left alive by an earlier test
    // on this thread would upset the count.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.size(), 2u); // top and popup

    // SetParent returns the parent the window had before, not the new one.
    EXPECT_EQ(SetParent(inner, first), second);
    EXPECT_EQ(GetParent(inner), first);
    // At this point inner sits under first, which sits under top, so the move would close a loop
    // and is refused.
    EXPECT_EQ(SetParent(top, inner), nullptr) << "a window cannot move inside its own descendant";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

namespace {

// The given windows in the order they stand among the top-level windows, the top one first.
std::vector<HWND> Stacking(std::initializer_list<HWND> windows) {
    // The result follows the screen order, not the order of the arguments. Windows outside the
    // list are passed over, so unrelated ones on the desktop do not disturb a comparison.
    std::vector<HWND> order;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (std::find(windows.begin(), windows.end(), h) != windows.end()) {
            order.push_back(h);
        }
    }
    return order;
}

// Changes the stacking and nothing else. SWP_NOACTIVATE matters, since activation raises a window
// by itself and would blur what the requested place did.
void Restack(HWND hwnd, HWND after, UINT flags = 0) {
    SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | flags);
}

} // namespace

// Each step starts from the order the last one left. Two bands are in play: topmost windows stand
// above normal ones, and within a band an owned window stands above its owner.
TEST(WindowTreeTest, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwners) {
    Recorder recorder({});
    const HWND owner = recorder.Create();
    const HWND owned = recorder.Create(WS_POPUP, owner);
    const HWND other = recorder.Create();
    const HWND pinned = recorder.Create(WS_POPUP);
    Restack(pinned, HWND_TOPMOST);
    EXPECT_NE(GetWindowLongW(pinned, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    const HWND later = recorder.Create();
    EXPECT_EQ(Stacking({owner, owned, other, pinned, later}),
              (std::vector<HWND>{pinned, later, other, owned, owner}))
        << "a new window comes below the topmost ones";

    Restack(owner, HWND_TOP);
    EXPECT_EQ(Stacking({owner, owned, other, pinned, later}),
              (std::vector<HWND>{pinned, owned, owner, later, other}))
        << "the owned window comes along";
    // Sent to the bottom, the owned window stops just above its owner, so other is still below
    // both in the next list. The two calls after it move later into the topmost band and pinned
    // beneath it.
    Restack(owned, HWND_BOTTOM);
    Restack(later, HWND_TOPMOST);
    Restack(pinned, later);
    EXPECT_EQ(Stacking({owner, owned, other, pinned, later}),
              (std::vector<HWND>{later, pinned, owned, owner, other}));
    Restack(pinned, other);
    EXPECT_EQ(Stacking({owner, owned, other, pinned, later}),
              (std::vector<HWND>{later, pinned, owned, owner, other}))
        << "a topmost window placed after a normal one stays in its band";
    // Leaving the topmost band puts the window at the head of the normal one. That is why it
    // stands above owned and owner, and below other once that is activated.
    Restack(pinned, HWND_NOTOPMOST);
    EXPECT_EQ(GetWindowLongW(pinned, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // Activation brings a window to the top of its band, and the mouse finds it there.
    for (HWND h : {owner, owned, other, pinned, later}) {
        // WindowFromPoint passes over hidden windows, so they are shown first. SW_SHOWNA shows
        // them without activating, which would reorder them.
        ShowWindow(h, SW_SHOWNA);
    }
    SetActiveWindow(other);
    EXPECT_EQ(Stacking({owner, owned, other, pinned, later}),
              (std::vector<HWND>{later, other, pinned, owned, owner}));
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), later);
    // HWND_BOTTOM also takes a topmost window out of its band; otherwise later would still be the
    // one found under the point.
    Restack(later, HWND_BOTTOM);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), other);
}

TEST(WindowTreeTest, FindWindowMatchesClassAndTitleWithoutCase) {
    Recorder recorder({});
    HWND a = recorder.Create(WS_OVERLAPPED, nullptr, 0, L"Search Results");
    EXPECT_EQ(FindWindowW(L"recorderwindow", L"search results"), a);
    // The search starts after the given window, so the one window that matches is skipped and
    // nothing is found.
    EXPECT_EQ(FindWindowExW(nullptr, a, Recorder::kClassName, L"Search Results"), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, L"nothing like it"), nullptr);
}

namespace {

// The procedure that Subclass replaces. A window procedure has no room for captured state, so it
// is kept at namespace level and must be set before Subclass receives a message.
WNDPROC g_original = nullptr;

// Adds 100 to the answer for WM_USER, so a reply shows whether both procedures ran: the recorder's
// 1 becomes 101. Other messages pass through unchanged.
LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        return 100 + CallWindowProcW(g_original, hwnd, message, wParam, lParam);
    }
    return CallWindowProcW(g_original, hwnd, message, wParam, lParam);
}

} // namespace

TEST(WindowDataTest, SubclassingChainsToThePreviousProcedure) {
    Recorder recorder({WM_USER});
    recorder.On(WM_USER, [](HWND, UINT, WPARAM, LPARAM) { return 1; });
    HWND h = recorder.Create();
    g_original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    // CallWindowProcW in Subclass would have nothing to forward to if this were null, so the test
    // stops here.
    ASSERT_NE(g_original, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 101);
    EXPECT_EQ(recorder.Take().size(), 1u);
    // Puts the old procedure back, after which the plain 1 returns with no 100 added.
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 1);
}

// Covers the values stored with a window. The setters return the previous value, so the zeros
// below mean that nothing had been stored yet, not that the call failed.
TEST(WindowDataTest, LongsExtraBytesAndStyles) {
    Recorder recorder({WM_STYLECHANGING, WM_STYLECHANGED});
    HWND top = recorder.Create();
    HWND h = recorder.Create(WS_CHILD | WS_TABSTOP, top, 42);
    recorder.Take();

    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_ID), 42);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 1234);

    // The byte offset picks the second pointer-sized slot of the extra bytes. With 8-byte slots
    // that is bytes 8 to 15; starting one byte later would need byte 16 and is refused below.
    EXPECT_EQ(SetWindowLongPtrW(h, sizeof(LONG_PTR), -7), 0);
    EXPECT_EQ(GetWindowLongPtrW(h, sizeof(LONG_PTR)), -7);
    // A 32-bit read of the same slot takes its low half, which for a small negative number is
    // still -7.
    EXPECT_EQ(GetWindowLongW(h, sizeof(LONG_PTR)), -7);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(h, sizeof(LONG_PTR) + 1), 0) << "reads past the extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    // The call returns the old style. The new one replaces it as a whole, so WS_TABSTOP is lost
    // and WS_DISABLED takes effect at once.
    EXPECT_EQ(static_cast<DWORD>(SetWindowLongPtrW(h, GWL_STYLE, WS_CHILD | WS_DISABLED)),
              WS_CHILD | WS_TABSTOP);
    EXPECT_FALSE(IsWindowEnabled(h));
    // The writes to the user data and extra bytes above left no entry; the style change accounts
    // for both messages.
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{h, WM_STYLECHANGING}, {h, WM_STYLECHANGED}}));
}

TEST(WindowDataTest, TextAndPropertiesFromOwnerAndOtherThreads) {
    Recorder recorder({WM_SETTEXT, WM_GETTEXT});
    HWND h = recorder.Create(WS_OVERLAPPED, nullptr, 0, L"Initial");
    wchar_t buffer[8];
    // Room for eight characters means seven and the terminator, which "Initial" fills exactly. The
    // count returned leaves out the terminator.
    EXPECT_EQ(GetWindowTextW(h, buffer, 8), 7);
    EXPECT_STREQ(buffer, L"Initial");
    EXPECT_TRUE(SetWindowTextW(h, L"A longer title"));
    EXPECT_EQ(GetWindowTextLengthW(h), 14);
    EXPECT_EQ(GetWindowTextW(h, buffer, 8), 7) << "cut to the buffer, terminated";
    EXPECT_STREQ(buffer, L"A longe");
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{h, WM_GETTEXT}, {h, WM_SETTEXT}, {h, WM_GETTEXT}}));

    // Another thread reads the stored text without asking the owner, which is not pumping.
    struct Args {
        HWND hwnd;
        wchar_t text[32];
        int length;
    } args{h, {}, 0};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            a->length = GetWindowTextW(a->hwnd, a->text, 32);
            return 0;
        },
        &args, 0, nullptr);
    // This thread blocks here without handling messages. If the read needed the owner's procedure,
    // the wait would run out instead of ending.
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(args.length, 14);
    EXPECT_STREQ(args.text, L"A longer title");
    // An empty record confirms that no WM_GETTEXT reached the procedure, in contrast to the reads
    // made by the owner above.
    EXPECT_TRUE(recorder.Take().empty());

    HANDLE value = reinterpret_cast<HANDLE>(0x1234);
    EXPECT_TRUE(SetPropW(h, L"Engine", value));
    EXPECT_EQ(GetPropW(h, L"ENGINE"), value);
    // A property can be keyed by an atom instead of a string. This entry is separate from "Engine"
    // and is looked up by the same number.
    EXPECT_TRUE(SetPropW(h, MAKEINTATOM(0xC123), value));
    EXPECT_EQ(GetPropW(h, MAKEINTATOM(0xC123)), value);
    EXPECT_EQ(RemovePropW(h, L"engine"), value);
    EXPECT_EQ(GetPropW(h, L"Engine"), nullptr);
}

TEST(WindowDataTest, IconsOfTheWindowAndOfItsClass) {
    // The icon handles are plain marker numbers. They are stored and compared here, never drawn,
    // so no real icon is needed.
    const auto big = reinterpret_cast<HICON>(0x1100);
    const auto small = reinterpret_cast<HICON>(0x2200);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"IconTestWindow";
    wc.hIcon = big;
    wc.hIconSm = small;
    wc.style = CS_DBLCLKS;
    ASSERT_NE(RegisterClassExW(&wc), 0);
    const HWND h = CreateWindowExW(0, L"IconTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    EXPECT_EQ(GetClassLongPtrW(h, GCLP_HICONSM), reinterpret_cast<ULONG_PTR>(small));
    EXPECT_EQ(GetClassLongPtrW(h, GCLP_HICON), reinterpret_cast<ULONG_PTR>(big));
    EXPECT_EQ(GetClassLongW(h, GCL_STYLE), CS_DBLCLKS);
    // The class was registered without extra bytes, so a positive offset has nothing to read and
    // fails with an index error.
    EXPECT_EQ(GetClassLongPtrW(h, 5), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_SMALL, 0), 0) << "the window's own, not the class's";
    // WM_SETICON answers with the icon it replaces: first 0, as the window had none of its own,
    // then big when small takes its place.
    EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)),
              reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
    // The window must go first, since a class that still has windows cannot be unregistered.
    DestroyWindow(h);
    UnregisterClassW(L"IconTestWindow", nullptr);
}

// A class is identified by its name, regardless of case, together with the module that registers
// it.
TEST(WindowClassTest, RegistrationIsPerModuleAndByNameWithoutCase) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ClassTestWindow";
    wc.cbWndExtra = 16;
    const ATOM atom = RegisterClassW(&wc);
    ASSERT_NE(atom, 0);
    // Atoms for names start at 0xC000; smaller values are integer atoms.
    EXPECT_GE(atom, 0xC000);
    wc.lpszClassName = L"CLASSTESTWINDOW";
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x400000);
    EXPECT_NE(RegisterClassW(&wc), 0) << "another module has a name space of its own";
    // Removes the other module's class alone. The first registration is still found right below,
    // with its original atom.
    EXPECT_TRUE(UnregisterClassW(L"ClassTestWindow", wc.hInstance));

    WNDCLASSEXW info{};
    EXPECT_EQ(GetClassInfoExW(nullptr, L"classtestwindow", &info), atom);
    EXPECT_EQ(info.cbWndExtra, 16);
    EXPECT_EQ(info.lpfnWndProc, &DefWindowProcW);

    HWND h = CreateWindowExW(0, MAKEINTATOM(atom), L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    wchar_t name[32];
    // The name comes back in the spelling used at registration, 15 characters, although the window
    // was created by atom and lookups ignore case.
    EXPECT_EQ(GetClassNameW(h, name, 32), 15);
    EXPECT_STREQ(name, L"ClassTestWindow");
    EXPECT_FALSE(UnregisterClassW(L"ClassTestWindow", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_TRUE(UnregisterClassW(L"ClassTestWindow", nullptr));
    EXPECT_FALSE(GetClassInfoExW(nullptr, L"ClassTestWindow", &info));
}

TEST(WindowStateTest, ShowAndEnableSendTheirMessagesOnlyOnChange) {
    Recorder recorder({WM_SHOWWINDOW, WM_ENABLE, WM_CANCELMODE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
    HWND top = recorder.Create();
    HWND child = recorder.Create(WS_CHILD | WS_VISIBLE, top, 1);
    recorder.Take();
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";

    // ShowWindow returns whether the window was visible before, not whether it succeeded: FALSE
    // the first time, TRUE the second. The second call changes nothing and adds no message.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(Messages(recorder.Take()),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));

    // The return value tells whether the window was disabled before. Three calls make two changes:
    // the first gives WM_CANCELMODE and WM_ENABLE, the second nothing, the third WM_ENABLE.
    EXPECT_FALSE(EnableWindow(top, FALSE));
    EXPECT_TRUE(EnableWindow(top, FALSE));
    EXPECT_TRUE(EnableWindow(top, TRUE));
    EXPECT_EQ(Messages(recorder.Take()), (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE, WM_ENABLE}))
        << "disabling cancels what the window was doing with the mouse";

    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));
}

// The checks run as one chain of sums. Both windows start at (10, 20) in their parent's
// coordinates and measure 300 by 200, so the child begins at (20, 40) on the screen.
TEST(WindowGeometryTest, PositionsSizesAndCoordinates) {
    Recorder recorder({WM_MOVE, WM_SIZE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
    // Frameless, so that the parent's client area starts at its corner.
    HWND top = recorder.Create(WS_POPUP);
    HWND child = recorder.Create(WS_CHILD, top, 1);
    recorder.Take();

    RECT r;
    ASSERT_TRUE(GetWindowRect(child, &r));
    EXPECT_EQ(CRect(r), CRect(20, 40, 320, 240)) << "the child sits at (10, 20) inside a parent at (10, 20)";
    ASSERT_TRUE(GetClientRect(child, &r));
    EXPECT_EQ(CRect(r), CRect(0, 0, 300, 200));

    POINT p{5, 6};
    // Adds the child's screen origin: (5, 6) + (20, 40) = (25, 46). Going back through top
    // subtracts just (10, 20), which leaves (15, 26).
    ASSERT_TRUE(ClientToScreen(child, &p));
    EXPECT_EQ(CPoint(p), CPoint(25, 46));
    ASSERT_TRUE(ScreenToClient(top, &p));
    EXPECT_EQ(CPoint(p), CPoint(15, 26));

    ASSERT_TRUE(MoveWindow(child, 1, 2, 30, 40, TRUE));
    EXPECT_EQ(Messages(recorder.Take()),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    // The zero size is ignored because of SWP_NOSIZE, and so WM_SIZE is missing from the list.
    ASSERT_TRUE(SetWindowPos(child, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(Messages(recorder.Take()),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    ASSERT_TRUE(GetWindowRect(child, &r));
    EXPECT_EQ(CRect(r), CRect(15, 25, 45, 65));

    // The window may amend the position on its way.
    recorder.On(WM_WINDOWPOSCHANGING, [](HWND, UINT, WPARAM, LPARAM l) {
        // WM_WINDOWPOSCHANGING carries a structure the receiver may edit before it is applied, so
        // the width asked for as 10 ends up as 99.
        reinterpret_cast<WINDOWPOS*>(l)->cx = 99;
        return 0;
    });
    ASSERT_TRUE(MoveWindow(child, 5, 5, 10, 10, TRUE));
    ASSERT_TRUE(GetClientRect(child, &r));
    EXPECT_EQ(r.right, 99);

    POINT points[2] = {{0, 0}, {1, 1}};
    // The return value packs the shift that was applied, x in the low word and y in the high word.
    // The child is at (5, 5) in top, so (1, 1) becomes (6, 6).
    EXPECT_EQ(MapWindowPoints(child, top, points, 2), MAKELONG(5, 5));
    EXPECT_EQ(CPoint(points[1]), CPoint(6, 6));
    EXPECT_EQ(MapWindowPoints(top, nullptr, points, 1), MAKELONG(10, 20));
    EXPECT_EQ(CPoint(points[0]), CPoint(15, 25));
    // The way back shifts by (-15, -25). The casts to WORD keep the low 16 bits of the negative
    // numbers, as the packed result does.
    EXPECT_EQ(MapWindowPoints(nullptr, child, points, 1),
              MAKELONG(static_cast<WORD>(-15), static_cast<WORD>(-25)));
    EXPECT_EQ(CPoint(points[0]), CPoint(0, 0));
}

TEST(WindowGeometryTest, AWindowThatRefusesActivationOnItsWayIsNotActivated) {
    Recorder recorder({WM_ACTIVATE});
    const HWND first = recorder.Create(WS_OVERLAPPED | WS_VISIBLE);
    const HWND palette = recorder.Create(WS_POPUP | WS_VISIBLE);
    SetActiveWindow(first);
    // The handler is called although the recorder was given just WM_ACTIVATE: that set decides
    // what is recorded, not what On can answer. Testing the handle leaves the other window's moves
    // alone.
    recorder.On(WM_WINDOWPOSCHANGING, [palette](HWND hwnd, UINT, WPARAM, LPARAM l) {
        if (hwnd == palette)
            reinterpret_cast<WINDOWPOS*>(l)->flags |= SWP_NOACTIVATE;
        return 0;
    });
    ASSERT_TRUE(SetWindowPos(palette, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(GetActiveWindow(), first);
    // Without the amendment the same move activates.
    recorder.On(WM_WINDOWPOSCHANGING, [](HWND, UINT, WPARAM, LPARAM) { return 0; });
    // Setting a handler again replaced the amending one. SetWindowPos activates unless told
    // otherwise, so this move makes the palette active.
    ASSERT_TRUE(SetWindowPos(palette, nullptr, 50, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(GetActiveWindow(), palette);
}

TEST(WindowGeometryTest, DeferredPositionsApplyTogetherAtTheEnd) {
    Recorder recorder({WM_WINDOWPOSCHANGED});
    const HWND top = recorder.Create(WS_POPUP);
    const HWND a = recorder.Create(WS_CHILD, top, 1);
    const HWND b = recorder.Create(WS_CHILD, top, 2);
    // Gives the place in screen coordinates, so the parent's corner (10, 20) is part of the
    // rectangles compared below.
    const auto placeOf = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return CRect(r);
    };
    recorder.Take();

    HDWP dwp = BeginDeferWindowPos(2);
    ASSERT_NE(dwp, nullptr);
    // Each call returns the handle to use for the next one, as the deferral may be moved when it
    // grows; the old value must not be used again.
    dwp = DeferWindowPos(dwp, a, nullptr, 1, 2, 30, 40, SWP_NOZORDER);
    dwp = DeferWindowPos(dwp, b, nullptr, 5, 6, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    // Merges with the entry already held for b: the position (5, 6) stays from the first and the
    // size 70 by 80 comes from this one. On the screen that gives (15, 26) to (85, 106).
    dwp = DeferWindowPos(dwp, b, nullptr, 0, 0, 70, 80, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_NE(dwp, nullptr);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(placeOf(a), CRect(20, 40, 320, 240));
    EXPECT_TRUE(EndDeferWindowPos(dwp));
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{a, WM_WINDOWPOSCHANGED}, {b, WM_WINDOWPOSCHANGED}}))
        << "the second deferral of b amended the first";
    EXPECT_EQ(placeOf(a), CRect(11, 22, 41, 62));
    EXPECT_EQ(placeOf(b), CRect(15, 26, 85, 106));
    EXPECT_FALSE(EndDeferWindowPos(dwp)) << "a deferral ends once";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // A window that is gone ends the deferral, placing what it held, so that nothing is lost.
    dwp = DeferWindowPos(BeginDeferWindowPos(1), a, nullptr, 9, 9, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    DestroyWindow(b);
    // The failing call also ends the deferral. The held move of a is carried out, (10 + 9, 20 + 9)
    // with its size of 30 by 40 kept, and the handle can no longer be ended.
    EXPECT_EQ(DeferWindowPos(dwp, b, nullptr, 0, 0, 0, 0, SWP_NOZORDER), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(placeOf(a), CRect(19, 29, 49, 69));
    EXPECT_FALSE(EndDeferWindowPos(dwp));
    EXPECT_EQ(BeginDeferWindowPos(-1), nullptr);
}
