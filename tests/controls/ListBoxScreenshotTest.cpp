// A picture of the list box and the combo box in their classic look, for a person to judge:
// build/lists-combo.png.

#include "tests/controls/ListBoxFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/Picture.h"

namespace controlstest {
namespace {

TEST_F(ListBoxFixture, Screenshot) {
    // The usual 300 pixels are too narrow: the combo boxes start at 210 and are 200 wide, so they
    // end at 410.
    SetWindowPos(m_parent, nullptr, 0, 0, 440, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND list =
        Make(WC_LISTBOXW, WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, 200, 10, 10, 180);
    for (int i = 0; i < 20; ++i) {
        SendText(LB_ADDSTRING, 0, (L"Shared folder " + std::to_wstring(i + 1)).c_str());
    }
    // The two halves are the first and last item, so items 2 to 4 are selected, which read "Shared
    // folder 3" to "Shared folder 5".
    Send(LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 4));
    Send(LB_SETCARETINDEX, 4);

    HWND disabled = Make(WC_COMBOBOXW, CBS_DROPDOWNLIST, 120, 210, 150, 200);
    AddAll(CB_ADDSTRING, {L"Disabled choice"});
    Send(CB_SETCURSEL, 0);
    EnableWindow(disabled, FALSE);

    // Made last so that Send addresses this one when the list is dropped down.
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 120, 210, 10, 200);
    AddAll(CB_ADDSTRING, {L"Local drives", L"Network", L"Local drives and network", L"Favourites only"});
    Send(CB_SETCURSEL, 1);
    SetFocus(list);
    Send(CB_SHOWDROPDOWN, TRUE);
    COMBOBOXINFO info{sizeof(COMBOBOXINFO), {}, {}, 0, nullptr, nullptr, nullptr};
    GetComboBoxInfo(combo, &info);
    // Sent straight to the drop-down list, so its highlight is on item 2 while the combo box was
    // set to item 1.
    SendMessageW(info.hwndList, LB_SETCURSEL, 2, 0);
    platform::user::input::PumpUntilIdle();
    UpdateWindow(m_parent);
    UpdateWindow(info.hwndList);

    ASSERT_TRUE(uitest::SavePicture("lists-combo.png"));
}

} // namespace
} // namespace controlstest
