// The static control: transparent to the mouse unless it notifies, its image messages, and a
// screenshot of every basic control kind side by side.

#include "tests/controls/BasicControlFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Image.h"
#include "platform/user/InputDriver.h"
#include "platform/user/ResourceRegistrar.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

namespace controlstest {
namespace {

using platform::user::input::PumpUntilIdle;

// Makes static controls under the fixture's parent and checks them through the messages they
// answer, the commands they send, their size and their pixels. Image tests follow who owns each
// bitmap: one the test sets stays the test's, and one the control loaded from a resource becomes
// the test's once it is taken back. The last test checks no pixels; it puts the basic controls
// into fixed states and saves a picture to look at.
class StaticTest : public BasicControlFixture {};

TEST_F(StaticTest, OnlyANotifyingStaticTakesTheMouseAndTellsClicks) {
    // The hit-test answer expected for each style also decides below whether commands are
    // expected.
    const std::pair<DWORD, LRESULT> cases[] = {{SS_LEFT, HTTRANSPARENT}, {SS_LEFT | SS_NOTIFY, HTCLIENT}};
    for (const auto& [style, hit] : cases) {
        HWND label = Make(L"Static", L"label", style, {10, 10, 100, 30}, 6);
        EXPECT_EQ(SendMessageW(label, WM_NCHITTEST, 0, MAKELPARAM(15, 15)), hit);
        EXPECT_EQ(SendMessageW(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        // Sent straight to the window, so the hit test plays no part: a plain static must stay
        // silent by itself, not just because the mouse passes through it.
        SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(label, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
        const auto expected = hit == HTCLIENT ? std::vector<Command>{{6, STN_CLICKED}, {6, STN_DBLCLK}}
                                              : std::vector<Command>{};
        EXPECT_EQ(Commands(), expected) << style;
        DestroyWindow(label);
        // Both rounds use the same id, so commands left over from one would be taken for the
        // other's.
        ClearCommands();
    }
}

TEST_F(StaticTest, ABitmapIsSwappedAndSizesTheControlUnlessCentred) {
    HDC screen = GetDC(nullptr);
    HBITMAP first = CreateCompatibleBitmap(screen, 24, 16);
    HBITMAP second = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HWND sized = Make(L"Static", L"", SS_BITMAP, {10, 10, 100, 100}, 1);
    HWND centred = Make(L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, {10, 10, 100, 100}, 2);
    // The return value is the image held before, none at first. In the next call 0 means refusal,
    // which the later STM_GETIMAGE confirms by still finding the first bitmap.
    EXPECT_EQ(SendMessageW(sized, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessageW(sized, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(second)), 0)
        << "an icon does not go into a bitmap static";
    SendMessageW(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(SendMessageW(sized, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(first));
    RECT rc;
    GetClientRect(sized, &rc);
    EXPECT_EQ(rc.right, 24);
    EXPECT_EQ(rc.bottom, 16);
    GetClientRect(centred, &rc);
    // The centred control keeps its made width, 100 - 10 = 90, and does not shrink to the 8 pixels
    // of its bitmap.
    EXPECT_EQ(rc.right, 90);
    DestroyWindow(sized);
    DestroyWindow(centred);
    // The bitmaps are still the test's own after the controls are gone, so it deletes them, and
    // only once no control can draw them.
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(StaticTest, ABitmapStaticShowsTheBitmapItsTextNames) {
    // A 4 x 2 bitmap resource, 24-bit, bottom-up, every pixel red, under a name and a number.
    const auto module = reinterpret_cast<HMODULE>(0x7510);
    // A 40-byte header and two rows of 4 x 3 = 12 bytes. Rows must be a multiple of 4 bytes long,
    // which 12 already is, so there is no padding. A bitmap resource carries no file header in
    // front.
    std::vector<BYTE> dib(40 + 2 * 12, 0);
    // Size, width, height, planes and bit count, low byte first. The rest of the header stays
    // zero, which means uncompressed.
    const BYTE header[] = {40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24};
    std::copy(std::begin(header), std::end(header), dib.begin());
    // Pixels are stored blue, green, red, so red is the third byte. Pixel 5 is the second of the
    // second row: 40 + 12 + 3 + 2 = 57.
    for (int i = 0; i < 8; ++i)
        dib[40 + (i / 4) * 12 + (i % 4) * 3 + 2] = 0xFF;
    platform::user::AddResource(module, RT_BITMAP, L"RED", dib);
    platform::user::AddResource(module, RT_BITMAP, MAKEINTRESOURCEW(7), dib);
    // The second text is the ordinal form, 0xFFFF followed by the number, and names resource 7.
    for (const LPCWSTR text : {L"RED", L"\xFFFF\x0007"}) {
        // The module goes in as the instance, because the control looks up the name among that
        // module's resources.
        const HWND image = CreateWindowExW(0, L"Static", text, WS_CHILD | WS_VISIBLE | SS_BITMAP, 10, 10, 100,
                                           100, Parent(), nullptr, module, nullptr);
        ASSERT_NE(image, nullptr);
        EXPECT_NE(SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        RECT rc;
        GetClientRect(image, &rc);
        EXPECT_EQ(rc.right, 4) << "the control takes the bitmap's size";
        EXPECT_EQ(rc.bottom, 2);
        PumpUntilIdle();
        EXPECT_EQ(PixelOf(image, 1, 1), RGB(255, 0, 0));
        // A bitmap handed back by STM_SETIMAGE is the caller's; the control keeps no claim on it.
        const auto loaded = reinterpret_cast<HBITMAP>(SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, 0));
        DestroyWindow(image);
        BITMAP bm{};
        EXPECT_NE(GetObjectW(loaded, sizeof(bm), &bm), 0) << "still alive after the control went";
        // The bitmap came back to the test above, so nobody else will free it.
        DeleteObject(loaded);
    }
}

TEST_F(StaticTest, Screenshot) {
    Make(L"Button", L"Options", BS_GROUPBOX, {5, 5, 155, 115}, 100);
    Make(L"Static", L"&Name:", SS_LEFT, {15, 25, 60, 40}, 101);
    HWND edit = Make(L"Edit", L"some text", ES_AUTOHSCROLL | WS_BORDER, {60, 22, 150, 40}, 102);
    HWND check = Make(L"Button", L"Check box", BS_AUTOCHECKBOX, {15, 45, 150, 60}, 103);
    Make(L"Button", L"Three-state", BS_AUTO3STATE, {15, 62, 150, 77}, 104);
    // WS_GROUP starts a new group here, so the two radio buttons belong together and the check
    // boxes before them do not.
    HWND radio = Make(L"Button", L"Radio one", BS_AUTORADIOBUTTON | WS_GROUP, {15, 79, 150, 94}, 105);
    Make(L"Button", L"Radio two", BS_AUTORADIOBUTTON, {15, 95, 150, 110}, 106);
    Make(L"Button", L"OK", BS_DEFPUSHBUTTON, {170, 10, 250, 35}, IDOK);
    HWND pushed = Make(L"Button", L"Pushed", BS_PUSHBUTTON, {170, 40, 250, 65}, 107);
    HWND disabled = Make(L"Button", L"Disabled", BS_PUSHBUTTON, {170, 70, 250, 95}, 108);
    Make(L"Static", L"", SS_ETCHEDHORZ, {5, 125, 310, 127}, 109);
    Make(L"Static", L"Sunken, centred", SS_CENTER | SS_SUNKEN, {5, 135, 155, 155}, 110);
    Make(L"Static", L"", SS_GRAYRECT, {170, 135, 250, 155}, 111);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    // Draws the button pressed without a click, so no mouse button has to be held for the picture.
    SendMessageW(pushed, BM_SETSTATE, TRUE, 0);
    EnableWindow(disabled, FALSE);
    // An edit control normally hides its selection without the focus. Characters 5 to 9 are the
    // word "text".
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 5, 9);
    PumpUntilIdle();
    UpdateWindow(Parent());
    // The folder two levels above the one holding the test program, so the picture lands in the
    // same place whatever the working directory is.
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveWindowPng(Parent(), (build / "basic-controls.png").string(), &error))
        << error;
}

} // namespace
} // namespace controlstest
