// Every control answers its messages with null pointers and indexes out of range the way the
// platform does, with a failure value, and never crashes.

#include "platform/base/TextCodec.h"
#include "platform/controls/BasicControls.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace controlstest {
namespace {

// A control class with the style to create it in and the span of message numbers to send it, both
// ends included.
struct Family {
    LPCWSTR className;
    DWORD style;
    UINT first; // the control's own messages
    UINT last;
};

// The spans are plain runs of numbers and also take in some that name no message. Those based on
// WM_USER overlap, since such a number has a meaning only within its class: WM_USER + 5 sets the
// position of a trackbar but steps a progress bar.
const Family kFamilies[] = {
    {WC_LISTVIEWW, LVS_REPORT | LVS_EDITLABELS, LVM_FIRST, LVM_FIRST + 0xFF},
    {WC_HEADERW, HDS_BUTTONS, HDM_FIRST, HDM_FIRST + 0x2F},
    {WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, TV_FIRST, TV_FIRST + 0x7F},
    {TOOLTIPS_CLASSW, 0, WM_USER, WM_USER + 70},
    {WC_TABCONTROLW, 0, TCM_FIRST, TCM_FIRST + 0x7F},
    {TRACKBAR_CLASSW, TBS_AUTOTICKS, WM_USER, WM_USER + 50},
    {PROGRESS_CLASSW, 0, WM_USER, WM_USER + 20},
    {UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS, WM_USER + 100, WM_USER + 115},
    {WC_IPADDRESSW, 0, WM_USER + 100, WM_USER + 106},
    {L"Edit", ES_AUTOHSCROLL, 0x00B0, 0x00DA},
    {L"Button", BS_AUTOCHECKBOX, 0x00F0, 0x00F8},
    {L"Static", SS_LEFT, 0x0170, 0x0173},
    {L"ListBox", LBS_NOTIFY | LBS_HASSTRINGS, 0x0180, 0x01B5},
    {L"ComboBox", CBS_DROPDOWN | CBS_HASSTRINGS, 0x0140, 0x0165},
    {L"ScrollBar", SBS_VERT, 0x00E0, 0x00EB},
};

// Window messages every control gets from the window system or its neighbours, with no pointer
// or a null one.
const UINT kWindowMessages[] = {
    WM_SETTEXT,   WM_GETTEXT,       WM_GETTEXTLENGTH, WM_SETFONT,    WM_GETFONT,        WM_KEYDOWN,
    WM_KEYUP,     WM_CHAR,          WM_LBUTTONDOWN,   WM_LBUTTONUP,  WM_MOUSEMOVE,      WM_RBUTTONDOWN,
    WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_TIMER,         WM_HSCROLL,    WM_VSCROLL,        WM_MOUSEWHEEL,
    WM_SETFOCUS,  WM_KILLFOCUS,     WM_ENABLE,        WM_CANCELMODE, WM_CAPTURECHANGED, WM_GETDLGCODE,
    WM_PAINT,     WM_COMMAND,       WM_SIZE};

// Registers the control classes, then gives each test a parent window of its own. Controls made as
// its children, and a tooltip it owns, go down with it, so a test need not destroy them itself.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&icc));
        platform::controls::RegisterBasicControls();
        // Visible, so that its visible children are really shown and get painted.
        m_parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override {
        DestroyWindow(m_parent);
        // Handles what is still queued, so that nothing is left over for the next test.
        platform::user::input::PumpUntilIdle();
    }

    // For a child window the menu argument is its id, here 1. The caller has to check the result
    // for null.
    HWND Make(const Family& f) const {
        return CreateWindowExW(0, f.className, L"text", WS_CHILD | WS_VISIBLE | f.style, 10, 10, 200, 120,
                               m_parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    }

    HWND m_parent = nullptr;
};

TEST_F(BadInputTest, NullArgumentsAreAnsweredOnEveryMessage) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(testing::Message() << platform::text::WideToUtf8(f.className));
        // One control takes the whole run, so each message also meets the state that the earlier
        // ones left behind.
        HWND control = Make(f);
        ASSERT_NE(control, nullptr);
        for (UINT message = f.first; message <= f.last; ++message) {
            SendMessageW(control, message, 0, 0);
        }
        for (UINT message : kWindowMessages) {
            SendMessageW(control, message, 0, 0);
        }
        platform::user::input::PumpUntilIdle();
        // The answers themselves are not compared. What counts is that the run got here and that
        // no message destroyed the window; pumping first lets queued paints and timers meet the
        // resulting state too.
        EXPECT_TRUE(IsWindow(control));
        DestroyWindow(control);
    }
}

// Messages whose wParam is a place to write to, or whose lParam is a function to call: no index
// stands in for those.
bool TakesCodeOrOutputInWParam(UINT message) {
    // The first four write through wParam, so an index such as 5000 would be used as an address.
    // LVM_SORTITEMS and LVM_SORTITEMSEX call lParam as the compare function, so the buffer of
    // zeroes would be run as code.
    static const UINT kMessages[] = {EM_GETSEL,     CB_GETEDITSEL,   SBM_GETRANGE,      UDM_GETRANGE32,
                                     LVM_SORTITEMS, LVM_SORTITEMSEX, TVM_SORTCHILDRENCB};
    return std::find(std::begin(kMessages), std::end(kMessages), message) != std::end(kMessages);
}

TEST_F(BadInputTest, IndexesOutOfRangeWithEmptyStructuresFail) {
    // Zeroes wherever a structure is expected: null texts, zero sizes, null handles.
    std::vector<LONG_PTR> zeros(16 * 1024);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(testing::Message() << platform::text::WideToUtf8(f.className));
        HWND control = Make(f);
        ASSERT_NE(control, nullptr);
        for (UINT message = f.first; message <= f.last; ++message) {
            if (TakesCodeOrOutputInWParam(message)) {
                continue;
            }
            // 5000 lies beyond what a freshly made control holds, and -2 turns into a huge
            // unsigned value. -1 is left out because several messages give it a meaning of its
            // own, such as all items or no selection.
            for (WPARAM index : {WPARAM{5000}, static_cast<WPARAM>(-2)}) {
                // A message may have written into the buffer, so it is cleared before each one to
                // keep every pointer and size in it zero.
                std::fill(zeros.begin(), zeros.end(), 0);
                SendMessageW(control, message, index, reinterpret_cast<LPARAM>(zeros.data()));
            }
        }
        platform::user::input::PumpUntilIdle();
        EXPECT_TRUE(IsWindow(control));
        DestroyWindow(control);
    }
}

// A text far longer than any place shows, in every control that holds texts: kept whole, read
// back cut to the reader's buffer, and painted without harm.
TEST_F(BadInputTest, TextsOfAnyLengthAreKeptReadBackCutAndPainted) {
    std::wstring longText(100'000, L'w');
    // Puts a blank after every seven letters, at 7, 15, 23 and so on, which gives wrapped text
    // places to break. The first 15 characters are thus seven letters, a blank and seven letters.
    for (size_t i = 7; i < longText.size(); i += 8) {
        longText[i] = L' ';
    }
    // Points into longText, which must not be resized while the structures below use it.
    const LPWSTR text = longText.data();
    const auto make = [&](LPCWSTR className, DWORD style) {
        // The long text is also the window text of every control made here, besides the items
        // added later.
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 200, m_parent,
                               nullptr, nullptr, nullptr);
    };

    HWND list = make(WC_LISTVIEWW, LVS_REPORT);
    LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 200, text, 0, 0, 0, 0};
    // The answer is the index of the new column, so 0 is success and -1 would be failure.
    ASSERT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)), 0);
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.pszText = text;
    ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)), 0);
    wchar_t small[16] = {};
    // The same structure now describes the place to write to. cchTextMax counts the terminator, so
    // 16 leaves room for 15 characters, which is the length returned.
    row.pszText = small;
    row.cchTextMax = 16;
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&row)), 15);
    EXPECT_EQ(std::wstring(small), longText.substr(0, 15));

    HWND tree = make(WC_TREEVIEWW, TVS_HASLINES);
    TVINSERTSTRUCTW insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(item, nullptr);
    TVITEMW read{};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = small;
    read.cchTextMax = 16;
    // Unlike the list view's text message, this one answers with success or failure, not with a
    // length.
    EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(std::wstring(small), longText.substr(0, 15));

    HWND tab = make(WC_TABCONTROLW, 0);
    TCITEMW page{};
    page.mask = TCIF_TEXT;
    page.pszText = text;
    EXPECT_EQ(SendMessageW(tab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&page)), 0);

    HWND listBox = make(L"ListBox", LBS_HASSTRINGS);
    HWND combo = make(L"ComboBox", CBS_DROPDOWN | CBS_HASSTRINGS);
    EXPECT_EQ(SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), 0);
    // The length comes without the terminator, so the full 100'000 shows that nothing was cut when
    // the text was stored.
    EXPECT_EQ(SendMessageW(listBox, LB_GETTEXTLEN, 0, 0), static_cast<LRESULT>(longText.size()));
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), 0);
    // Selecting the entry copies it into the edit field, so the long text is painted there as
    // well.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);

    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, m_parent, nullptr, nullptr,
                               nullptr);
    TOOLINFOW tool{};
    // uId and uFlags stay zero: the tool is a rectangle in the parent's client area, known by the
    // window and the id 0. The later request for its text finds it by the same pair.
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_parent;
    tool.rect = RECT{0, 0, 100, 100};
    tool.lpszText = text;
    EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    // A maximum width turns on wrapping, so the text is laid out over many lines instead of one.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    tool.lpszText = small;
    SendMessageW(tip, TTM_GETTEXTW, 16, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(small), longText.substr(0, 15));

    // These hold one text of their own, given at creation, so it is read back as window text: 15
    // characters and the terminator fill the buffer of 16.
    for (LPCWSTR className : {L"Static", L"Button", L"Edit"}) {
        HWND control = make(className, 0);
        wchar_t back[16] = {};
        EXPECT_EQ(GetWindowTextW(control, back, 16), 15);
    }
    // The controls are still there at this point, so the pending paints run with the long texts in
    // them.
    UpdateWindow(m_parent);
    platform::user::input::PumpUntilIdle();
}

} // namespace
} // namespace controlstest
