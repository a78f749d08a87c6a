// The tab control: items, geometry, and selection by mouse and keys with the parent's say.

#include "tests/controls/ListViewFixture.h"

#include "platform/user/InputDriver.h"

namespace controlstest {
namespace {

namespace input = platform::user::input;

// Builds a tab control with four items and sends it input and messages, then compares the
// selection, the rectangles and the order of the notification codes the parent received. The
// handler set up here answers TCN_SELCHANGING from a member, so a test can turn refusal on and off
// between clicks. The control can be remade with another style in the middle of a test, and the
// helpers then work on the new one.
class TabTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        Make(0);
        // The handler reads the member when the notification arrives, so a later change takes
        // effect without setting the handler again.
        OnNotify([this](NMHDR* hdr) -> LRESULT { return hdr->code == TCN_SELCHANGING ? m_refuse : FALSE; });
    }
    // Replaces any earlier control with a new one of the same four items, the first selected and
    // the notes emptied.
    void Make(DWORD style, int width = 300) {
        if (m_tab != nullptr) {
            DestroyWindow(m_tab);
        }
        m_tab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, 200,
                                m_parent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_tab, nullptr);
        for (const wchar_t* text : {L"General", L"Search", L"Network", L"Advanced"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<LPWSTR>(text);
            // The count before the insertion is the new item's index, so the items carry 100 to
            // 103.
            item.lParam = 100 + Tab(TCM_GETITEMCOUNT);
            Tab(TCM_INSERTITEMW, Tab(TCM_GETITEMCOUNT), reinterpret_cast<LPARAM>(&item));
        }
        Tab(TCM_SETCURSEL, 0);
        TakeNotes();
    }
    LRESULT Tab(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_tab, message, wParam, lParam);
    }
    RECT ItemRect(int index) const {
        RECT rect{};
        Tab(TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The item rectangle is in the control's client coordinates, and the injected click needs a
    // screen point.
    POINT CentreOf(int index) const {
        const RECT rect = ItemRect(index);
        POINT pt{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(m_tab, &pt);
        return pt;
    }

    HWND m_tab = nullptr;
    LRESULT m_refuse = FALSE;
};

TEST_F(TabTest, ClicksAndKeysAskTheParentBeforeChanging) {
    input::Click(CentreOf(2));
    input::PumpUntilIdle();
    EXPECT_EQ(Tab(TCM_GETCURSEL), 2);
    // The question comes before the change, and the click is reported last.
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));

    m_refuse = TRUE;
    input::Click(CentreOf(1));
    input::PumpUntilIdle();
    EXPECT_EQ(Tab(TCM_GETCURSEL), 2) << "refused";
    // A refusal drops only TCN_SELCHANGE; the click is still reported.
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));
    m_refuse = FALSE;

    struct Keys {
        std::vector<BYTE> held;
        BYTE key;
        int selected;
    };
    // Each row starts from the selection the row before it left; the first starts from 2, where
    // the refused click left it.
    const Keys keys[] = {
        {{}, VK_RIGHT, 3},
        {{}, VK_RIGHT, 3},         // no further than the last
        {{VK_CONTROL}, VK_TAB, 0}, // round to the first
        {{VK_CONTROL, VK_SHIFT}, VK_TAB, 3},
        {{}, VK_HOME, 0},
        {{}, VK_TAB, 0}, // a plain Tab is not for the control
    };
    SetFocus(m_tab);
    for (const Keys& k : keys) {
        // The modifiers stay down around the key and are let go before the next row, so they
        // cannot leak into it.
        for (BYTE held : k.held) {
            input::PressKey(held);
        }
        input::TypeKey(k.key);
        for (BYTE held : k.held) {
            input::ReleaseKey(held);
        }
        input::PumpUntilIdle();
        EXPECT_EQ(Tab(TCM_GETCURSEL), k.selected) << int{k.key};
    }
    const auto codes = TakeCodes();
    // Four rows really move the selection: 2 to 3, 3 to 0, 0 to 3 and 3 to 0. Pressing Right at
    // the end and a plain Tab change nothing and so announce nothing.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), TCN_SELCHANGE), 4);

    Tab(TCM_SETCURSEL, 1);
    EXPECT_TRUE(TakeCodes().empty()) << "the program's own choice is not announced";
    input::Click(CentreOf(0), platform::user::MouseButton::Right);
    input::PumpUntilIdle();
    // No TCN_SELCHANGING either: the right button does not try to select the tab.
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{NM_RCLICK}));
}

TEST_F(TabTest, ItemsAndGeometry) {
    TCITEMW item{};
    wchar_t text[32] = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    // The text is copied into the caller's buffer, so its size in characters must be given.
    item.cchTextMax = 32;
    ASSERT_TRUE(Tab(TCM_GETITEMW, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, L"Network");
    EXPECT_EQ(item.lParam, 102);

    // Tabs sit side by side along the top, the display area below them.
    const RECT first = ItemRect(0);
    const RECT second = ItemRect(1);
    EXPECT_EQ(first.right, second.left);
    EXPECT_EQ(first.top, second.top);
    // Starts as the control's whole area, 300 by 200. FALSE shrinks it to the display area and
    // TRUE grows that back to the window's size.
    RECT area{0, 0, 300, 200};
    Tab(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GT(area.top, first.bottom);
    EXPECT_GT(area.left, 0);
    Tab(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.top, 0) << "larger undoes smaller";
    EXPECT_EQ(area.bottom, 200);

    TCHITTESTINFO hit{{second.left + 3, second.top + 3}, 0};
    EXPECT_EQ(Tab(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    // Well below the single row of tabs, inside the display area.
    hit.pt = POINT{150, 150};
    EXPECT_EQ(Tab(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);

    // Deleting before the selection moves it; deleting it leaves none.
    Tab(TCM_SETCURSEL, 2);
    Tab(TCM_DELETEITEM, 0);
    // The same tab stays selected; its index drops from 2 to 1 because an item before it went.
    EXPECT_EQ(Tab(TCM_GETCURSEL), 1);
    Tab(TCM_DELETEITEM, 1);
    EXPECT_EQ(Tab(TCM_GETCURSEL), -1);
    EXPECT_EQ(Tab(TCM_GETITEMCOUNT), 2);

    // Several rows when they do not fit, the first row next to the display area; or below it.
    Make(TCS_MULTILINE, 120);
    // Four tabs do not fit into a width of 120, so they wrap. The first item lies lower than the
    // last, since its row is the one touching the display area.
    EXPECT_GT(Tab(TCM_GETROWCOUNT), 1);
    EXPECT_GT(ItemRect(0).top, ItemRect(3).top);
    Make(TCS_BOTTOM);
    // The control is 200 high, so a top beyond 150 puts the tabs at its lower edge.
    EXPECT_GT(ItemRect(0).top, 150);
}

} // namespace
} // namespace controlstest
