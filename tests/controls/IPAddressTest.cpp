// The IP address control: the address through its messages, typing an address with the keys that
// move between fields, values brought into their field's range, and what the parent hears.

#include "tests/controls/BasicControlFixture.h"

#include "platform/user/InputDriver.h"

#include <array>
#include <string>

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::PumpUntilIdle;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Checks the IP address control through its messages, typed keys and the notifications its parent
// gets. SetUp makes the control and a second edit that can take the focus away, and finds the four
// field windows so that tests can read them one by one. Input is followed by PumpUntilIdle,
// because a key or a focus change takes effect only once its messages are handled. The parent's
// commands are recorded by the base fixture; Codes picks out those of the address control.
constexpr int kId = 111;
// Held as UINT so that it compares directly with the codes in the vectors.
constexpr UINT kFieldChanged = IPN_FIELDCHANGED;

class IPAddressTest : public BasicControlFixture {
protected:
    void SetUp() override {
        BasicControlFixture::SetUp();
        const INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_INTERNET_CLASSES};
        // The control's window class has to be registered before Make can create one.
        ASSERT_TRUE(InitCommonControlsEx(&icc));
        m_ip = Make(WC_IPADDRESSW, L"", WS_TABSTOP, {10, 10, 160, 32}, kId);
        m_other = Make(L"Edit", L"", WS_TABSTOP, {10, 50, 160, 70}, 9);
        ASSERT_NE(m_ip, nullptr);
        for (HWND h = GetWindow(m_ip, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            // A field's control ID is its place in the address, so the array does not depend on
            // the order of the child windows; at() throws if an ID is beyond 3.
            m_fields.at(static_cast<size_t>(GetDlgCtrlID(h))) = h;
        }
        PumpUntilIdle();
        // Drops whatever was sent during creation, so a test's record starts empty.
        ClearCommands();
    }

    DWORD Address(LRESULT* filled = nullptr) const {
        DWORD address = 0;
        // The return value is the number of fields that are filled, which tells a blank field from
        // a typed 0.
        const LRESULT n = SendMessageW(m_ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
        if (filled != nullptr) {
            *filled = n;
        }
        return address;
    }
    std::wstring Field(int i) const {
        wchar_t text[8] = {};
        GetWindowTextW(m_fields.at(static_cast<size_t>(i)), text, 8);
        return text;
    }
    int FocusedField() const {
        for (int i = 0; i < 4; ++i) {
            if (GetFocus() == m_fields.at(static_cast<size_t>(i))) {
                return i;
            }
        }
        // The focus is outside the control, or on the control's own window.
        return -1;
    }
    // One character at a time, so that each goes to the field that has the focus by then.
    static void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c != L'\0'; ++c) {
            const wchar_t one[2] = {*c, L'\0'};
            TypeText(one);
            // A digit or dot can move the focus to the next field, so that has to happen before
            // the next character is injected.
            PumpUntilIdle();
        }
    }
    static void Key(BYTE vk) {
        TypeKey(vk);
        PumpUntilIdle();
    }
    // What the address control told, without the other edit's notes.
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Command& c : Commands()) {
            // The second edit reports to the same parent and would otherwise mix its codes in.
            if (c.id == kId) {
                codes.push_back(c.code);
            }
        }
        return codes;
    }

    HWND m_ip = nullptr;
    HWND m_other = nullptr;
    std::array<HWND, 4> m_fields{};
};

TEST_F(IPAddressTest, TheAddressComesAndGoesThroughItsMessagesWithTheFirstFieldHigh) {
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 20));
    EXPECT_EQ((std::array<std::wstring, 4>{Field(0), Field(1), Field(2), Field(3)}),
              (std::array<std::wstring, 4>{L"192", L"168", L"1", L"20"}));
    LRESULT filled = 0;
    // The first field is the highest byte: 192 is C0, 168 is A8, 1 is 01 and 20 is 14 in hex.
    EXPECT_EQ(Address(&filled), 0xC0A80114u);
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(Codes(), std::vector<UINT>{EN_CHANGE}) << "one change for the whole address";
    EXPECT_FALSE(SendMessageW(m_ip, IPM_ISBLANK, 0, 0));
    EXPECT_EQ(SendMessageW(m_ip, IPM_GETADDRESS, 0, 0), 4) << "no place to write the address";

    SendMessageW(m_ip, IPM_CLEARADDRESS, 0, 0);
    EXPECT_TRUE(SendMessageW(m_ip, IPM_ISBLANK, 0, 0));
    EXPECT_EQ(Address(&filled), 0u);
    EXPECT_EQ(filled, 0);
    SetWindowTextW(m_fields[2], L"7");
    // The third field is the second lowest byte, so a 7 there reads as 7 times 256, or 0x700.
    EXPECT_EQ(Address(&filled), 0x00000700u) << "blank fields read as 0";
    EXPECT_EQ(filled, 1);
}

TEST_F(IPAddressTest, RangesRefuseNonsenseAndHoldTheFieldsInside) {
    // Three requests to refuse: a field index past 3, a negative index that turns into a huge
    // WPARAM, and a range whose low end is above its high end.
    EXPECT_FALSE(SendMessageW(m_ip, IPM_SETRANGE, 4, MAKEIPRANGE(0, 10)));
    EXPECT_FALSE(SendMessageW(m_ip, IPM_SETRANGE, static_cast<WPARAM>(-1), MAKEIPRANGE(0, 10)));
    EXPECT_FALSE(SendMessageW(m_ip, IPM_SETRANGE, 0, MAKEIPRANGE(20, 10)));
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(200, 5, 5, 5));
    ASSERT_TRUE(SendMessageW(m_ip, IPM_SETRANGE, 0, MAKEIPRANGE(10, 100)));
    EXPECT_EQ(Field(0), L"100") << "a value already there comes into the new range";
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 5, 5, 5));
    // 1 is below the range of 10 to 100 and becomes 10, which is the leading 0A; the other fields
    // have no narrower range and keep 5.
    EXPECT_EQ(Address(), 0x0A050505u);
}

TEST_F(IPAddressTest, TypingAnAddressMovesOnAtDotsAndFullFields) {
    SetFocus(m_ip);
    PumpUntilIdle();
    EXPECT_EQ(FocusedField(), 0) << "the control hands its focus to the first field";
    Type(L"10.0.0.255");
    EXPECT_EQ(Address(), 0x0A0000FFu);
    // The full last field has nowhere to pass the focus on to, so it stays there.
    EXPECT_EQ(FocusedField(), 3);

    SendMessageW(m_ip, IPM_CLEARADDRESS, 0, 0);
    SendMessageW(m_ip, IPM_SETFOCUS, 0, 0);
    PumpUntilIdle();
    // The two literals join into 1921681.20, with no dot after 192 or 168: those fields move on by
    // being full, while the single 1 needs the dot.
    Type(L"192168"
         L"1.20");
    EXPECT_EQ(Address(), 0xC0A80114u) << "three digits fill a field and the next one follows";

    SendMessageW(m_ip, IPM_CLEARADDRESS, 0, 0);
    SendMessageW(m_ip, IPM_SETFOCUS, 0, 0);
    PumpUntilIdle();
    Type(L".");
    EXPECT_EQ(FocusedField(), 0) << "a dot on a blank field is not taken";
    // One more digit would make at least 260, so the field counts as full after two digits.
    Type(L"26");
    EXPECT_EQ(FocusedField(), 1) << "26 can take no further digit below 256";
    Type(L"x");
    EXPECT_EQ(Field(1), L"") << "only digits go in";
}

TEST_F(IPAddressTest, ArrowsAndBackspaceCrossTheFieldEdges) {
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 22, 3, 4));
    // Starts in the second field, which holds 22, so there is a position inside the text as well
    // as at its edges.
    SendMessageW(m_ip, IPM_SETFOCUS, 1, 0);
    PumpUntilIdle();
    Key(VK_HOME);
    Key(VK_LEFT);
    EXPECT_EQ(FocusedField(), 0) << "left at the start goes to the field before";
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 1) << "right at the end goes to the next";
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 1) << "right inside the field moves the caret";
    Key(VK_RIGHT);
    // From the start of 22 it takes two presses to reach its end; this is the third and crosses
    // over.
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 2);
    // The caret is in front of the 3, so this press only crosses back and deletes nothing.
    Key(VK_BACK);
    EXPECT_EQ(FocusedField(), 1) << "backspace at a field's start goes back";
    EXPECT_EQ(Field(2), L"3");
    // The caret came back to the end of 22, so the last digit goes and 2 remains.
    Key(VK_BACK);
    EXPECT_EQ(Field(1), L"2") << "and then deletes there";
    SendMessageW(m_ip, IPM_SETFOCUS, 3, 0);
    PumpUntilIdle();
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 3) << "nothing after the last field";
}

TEST_F(IPAddressTest, ALeftFieldIsClampedReportedAndMayBeChangedByTheParent) {
    SendMessageW(m_ip, IPM_SETRANGE, 1, MAKEIPRANGE(10, 20));
    SetFocus(m_ip);
    PumpUntilIdle();
    EXPECT_EQ(Codes(), std::vector<UINT>{EN_SETFOCUS});
    // Forgets the focus notice, so the codes checked at the end come from typing and leaving.
    ClearCommands();
    std::vector<NMIPADDRESS> seen;
    OnNotify([&](NMHDR* hdr) -> LRESULT {
        auto* nm = reinterpret_cast<NMIPADDRESS*>(hdr);
        seen.push_back(*nm);
        if (nm->iField == 2) {
            // Written after the notification was copied, so seen keeps the value the control
            // reported while the field takes 77.
            nm->iValue = 77;
        }
        return 0;
    });
    // 256 fills the first field and the focus moves on, so the dot after it meets a blank field
    // and is ignored. The next dot leaves the second field, where 5 is below the range and becomes
    // 10.
    Type(L"256.5.1");
    SetFocus(m_other);
    PumpUntilIdle();
    EXPECT_EQ((std::array<std::wstring, 4>{Field(0), Field(1), Field(2), Field(3)}),
              (std::array<std::wstring, 4>{L"255", L"10", L"77", L""}));
    ASSERT_EQ(seen.size(), 3u);
    // The values are reported already brought into range, 255 for 256 and 10 for 5, while the
    // third shows the typed 1 from before the parent's change.
    EXPECT_EQ((std::array<int, 6>{seen[0].iField, seen[0].iValue, seen[1].iField, seen[1].iValue,
                                  seen[2].iField, seen[2].iValue}),
              (std::array<int, 6>{0, 255, 1, 10, 2, 1}));
    // Each typed digit and each corrected field is a change; the field left last comes before the
    // focus leaving the control.
    const std::vector<UINT> codes = Codes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[codes.size() - 3], kFieldChanged);
    EXPECT_EQ(codes[codes.size() - 2], static_cast<UINT>(EN_CHANGE));
    EXPECT_EQ(codes.back(), static_cast<UINT>(EN_KILLFOCUS));
    // Three fields were filled and left; the blank fourth one was not visited and reports nothing.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kFieldChanged), 3);
}

TEST_F(IPAddressTest, FocusPastTheLastFieldFindsTheFirstBlankOneAndAClickOnADotTheFieldBefore) {
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    SetWindowTextW(m_fields[2], L"");
    // An index past the last field asks the control to choose: the first blank field, or the first
    // field if none is blank, as the second half shows.
    SendMessageW(m_ip, IPM_SETFOCUS, 9, 0);
    PumpUntilIdle();
    EXPECT_EQ(FocusedField(), 2);
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    SendMessageW(m_ip, IPM_SETFOCUS, 9, 0);
    PumpUntilIdle();
    EXPECT_EQ(FocusedField(), 0) << "no blank field";
    RECT last{};
    GetWindowRect(m_fields[3], &last);
    // Two pixels to the left of the last field lies the dot in front of it. The focus was on field
    // 0, so field 2 can only come from the click.
    Click(POINT{last.left - 2, last.top + 2});
    PumpUntilIdle();
    EXPECT_EQ(FocusedField(), 2);
}

} // namespace
} // namespace controlstest
