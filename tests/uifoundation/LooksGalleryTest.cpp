// Pictures of the three looks for a person to judge: build/looks-base.png, looks-xp.png and
// looks-2003.png from memory, and build/looks-2003-x11.png as an Xvfb server of the test's own
// shows the 2003 picture in a window. Each checks a few pixels that prove the look drew there.

#include "tests/uifoundation/LooksGallery.h"

#include "tests/support/ui/Picture.h"
#include "tests/uifoundation/FakeThemeLibrary.h"

#include "platform/user/InputDriver.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uifoundation/LookPixels.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using looktest::GalleryPlaces;
using looktest::kGalleryHeight;
using looktest::kGalleryWidth;
using looktest::LookCanvas;

// The binary sits two folders below the build folder, so three parents are taken: the first drops
// the file name and the next two climb, as in /w/build/a/b/prog giving /w/build. Resolving the
// running program's own link makes the result independent of the working directory.
std::filesystem::path BuildDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
}

// A picture that cannot be written fails the test with the writer's error text, but does not end
// it, so the pixel checks that follow still run.
void Save(const LookCanvas& canvas, const char* name) {
    std::string error;
    EXPECT_TRUE(canvas.dc.SavePng(CString((BuildDir() / name).c_str()), &error)) << error;
}

TEST(LooksGalleryTest, TheBaseLook) {
    LookCanvas canvas(kGalleryWidth, kGalleryHeight);
    CQXVPVisualManager look(TRUE);
    const GalleryPlaces places = looktest::PaintGallery(look, canvas.dc);
    Save(canvas, "looks-base.png");
    // Magenta stands for a pixel nobody painted, so the count over the whole 560 by 400 area must
    // be zero. The check holds only while the gallery itself draws nothing in that colour.
    EXPECT_EQ(canvas.Count(CRect(0, 0, kGalleryWidth, kGalleryHeight), RGB(255, 0, 255)), 0)
        << "every pixel belongs to the picture";
    EXPECT_NE(canvas.At(places.activeCaption.CenterPoint().x, places.activeCaption.top + 2),
              RGB(255, 0, 255));
}

TEST(LooksGalleryTest, TheXPLook) {
    LookCanvas canvas(kGalleryWidth, kGalleryHeight);
    CQXVPVisualManagerXP look(TRUE);
    const GalleryPlaces places = looktest::PaintGallery(look, canvas.dc);
    Save(canvas, "looks-xp.png");
    // Two pixels in from the corner lies inside the button's frame and shows the face, while the
    // corner pixel itself belongs to the frame. Checking both proves that the fill did not cover
    // the border.
    EXPECT_EQ(canvas.At(places.hotButton.left + 2, places.hotButton.top + 2), look.colorHighlightFace);
    EXPECT_EQ(canvas.At(places.hotButton.left, places.hotButton.top), look.colorHighlightBorder);
    EXPECT_EQ(canvas.At(places.menu.left, places.menu.top + 10), look.colorMenuBorder);
    EXPECT_EQ(canvas.At(places.activeCaption.CenterPoint().x, places.activeCaption.CenterPoint().y + 4),
              GlobalDataInstance().colorActiveCaption);
}

TEST(LooksGalleryTest, The2003Look) {
    LookCanvas canvas(kGalleryWidth, kGalleryHeight);
    CQXVPVisualManager2003 look;
    const GalleryPlaces places = looktest::PaintGallery(look, canvas.dc);
    Save(canvas, "looks-2003.png");
    EXPECT_EQ(canvas.At(places.hotButton.left, places.hotButton.top), look.colorHighlightBorder);
    // The rectangle is one row high, because a bottom edge is exclusive and bottom - 1 is the last
    // painted row. The count can equal the caption's width only if each pixel of that row matches.
    EXPECT_EQ(canvas.CountNear(CRect(places.activeCaption.left, places.activeCaption.bottom - 1,
                                     places.activeCaption.right, places.activeCaption.bottom),
                               look.colorHighlightSecond, 3),
              places.activeCaption.Width())
        << "the active caption's gradient starts at its bottom";
}

TEST(LooksGalleryTest, The2003LookUnderTheStandardStyle) {
    // The palette the look derives from the standard style's blue scheme, through stand-in theme
    // entry points, for judging its colours: build/looks-2003-luna.png.
    looktest::ScopedFakeTheme fake;
    // The colours have to be in place before the look is constructed, since nothing between its
    // construction and the isThemedLook check asks it to read them again.
    looktest::AddLunaColors(*fake);
    LookCanvas canvas(kGalleryWidth, kGalleryHeight);
    CQXVPVisualManager2003 look;
    // Stops here if the look did not take the theme, as the saved picture would then show the
    // wrong palette.
    ASSERT_TRUE(look.isThemedLook);
    const GalleryPlaces places = looktest::PaintGallery(look, canvas.dc);
    Save(canvas, "looks-2003-luna.png");
    EXPECT_EQ(canvas.At(places.hotButton.left, places.hotButton.top), look.colorHighlightBorder);
}

// The 2003 picture painted into a top-level window whenever it is asked to paint.
LRESULT GalleryWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Needs the look's address in the window's user data before the first paint, because the
    // pointer is used without a null test. The look must also outlive the window.
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        CDC dc;
        dc.Attach(hdc);
        CQXVPVisualManager2003* look =
            reinterpret_cast<CQXVPVisualManager2003*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        looktest::PaintGallery(*look, dc);
        // The device context belongs to BeginPaint and EndPaint, so the wrapper gives it up before
        // its destructor could dispose of it.
        dc.Detach();
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST(LooksGalleryX11Test, TheServerShowsThe2003Look) {
    if (displaytest::XvfbServer::Binary().empty()) {
        GTEST_SKIP() << "Xvfb is not installed; the looks are not shown on X11";
    }
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    CQXVPVisualManager2003 look;

    WNDCLASSW wc{};
    wc.lpfnWndProc = GalleryWndProc;
    wc.lpszClassName = L"OrvaneLooksGallery";
    RegisterClassW(&wc);
    // A popup style without a border puts the client area's origin at the window's origin, so
    // picture point (x, y) appears on the screen at (20 + x, 20 + y). The window starts hidden
    // because WS_VISIBLE is absent.
    HWND wnd = CreateWindowExW(0, L"OrvaneLooksGallery", L"Looks", WS_POPUP, 20, 20, kGalleryWidth,
                               kGalleryHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // Stored before ShowWindow, since the first WM_PAINT already reads it.
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&look));
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);

    // The hot button's frame, where the picture puts it, offset by the window's place.
    LookCanvas reference(kGalleryWidth, kGalleryHeight);
    // The window procedure drops the places PaintGallery returns, so the same picture is painted
    // once more into memory to learn where the button is.
    const GalleryPlaces places = looktest::PaintGallery(look, reference.dc);
    const POINT at{20 + places.hotButton.left, 20 + places.hotButton.top};
    const COLORREF wanted = look.colorHighlightBorder;

    // The server shows drawing some time after the calls return, so the pixel is waited for and
    // not read just once.
    EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), at, wanted), wanted)
        << "the hot button reached the server";
    const RECT area{20, 20, 20 + kGalleryWidth, 20 + kGalleryHeight};
    EXPECT_TRUE(uitest::SavePicture(x->Probe(), "looks-2003-x11.png", area));
    // The window goes while the look and the display still exist, and pumping then handles the
    // messages its destruction leaves behind.
    DestroyWindow(wnd);
    platform::user::input::PumpUntilIdle();
}

} // namespace
