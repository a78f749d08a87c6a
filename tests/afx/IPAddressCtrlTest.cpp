// CIPAddressCtrl: the framework's calls reach the control's four fields.

#include "platform/afx/IPAddressCtrl.h"
#include "tests/afx/AfxTestWindows.h"

#include <array>

namespace {

// Passes an address through a real control as four bytes and as one value with the first byte
// highest, so 192, 168, 1, 0 reads back as 0xC0A80100. GetAddress returns how many fields are
// filled: 4, or 0 once cleared. Limiting the last field to 5..9 raises its 1 to 5.
TEST(IPAddressCtrlTest, TheAddressGoesInAndComesOutByBytesAndWhole) {
    CWnd parent;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    CIPAddressCtrl address;
    ASSERT_TRUE(address.Create(WS_CHILD | WS_VISIBLE, afxtest::Bounds(5, 5, 150, 22), &parent, 111));
    EXPECT_TRUE(address.IsBlank());

    address.SetAddress(192, 168, 1, 0);
    DWORD whole = 0;
    EXPECT_EQ(address.GetAddress(whole), 4);
    EXPECT_EQ(whole, 0xC0A80100u);
    address.SetAddress(0x0A000001);
    std::array<BYTE, 4> bytes{};
    EXPECT_EQ(address.GetAddress(bytes[0], bytes[1], bytes[2], bytes[3]), 4);
    EXPECT_EQ(bytes, (std::array<BYTE, 4>{10, 0, 0, 1}));

    address.SetFieldRange(3, 5, 9);
    EXPECT_EQ(address.GetAddress(whole), 4);
    EXPECT_EQ(whole, 0x0A000005u);
    address.ClearAddress();
    EXPECT_TRUE(address.IsBlank());
    EXPECT_EQ(address.GetAddress(whole), 0);

    address.DestroyWindow();
    parent.DestroyWindow();
    afxtest::DrainQueue();
}

} // namespace
