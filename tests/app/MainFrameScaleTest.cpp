// The main window on screens of 1, 1.5 and 2 times the density, in memory: after a search that
// found names in six scripts, it lays out in the same logical rectangles at every scale, its
// surface is that many times larger, and the pictures build/app-frame-scale-100.png, -150 and
// -200 show it as such a desktop would.

#include "platform/display/HeadlessDisplay.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mainframetest::MainFrameTest;

platform::display::HeadlessDisplay& Headless() {
    return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
}

// The rectangles a user meets, on the screen, in logical pixels.
struct Layout {
    CRect frame, list, header, firstRow;
    bool operator==(const Layout&) const = default;
};

class MainFrameScaleTest : public MainFrameTest {
protected:
    void TearDown() override {
        MainFrameTest::TearDown();
        Headless().SetScale({});
    }

    // The frame made again on a screen of the scale, with the rows of a search shown.
    Layout ShowAt(int quarters) {
        if (m_pFrame != nullptr)
            CloseFrame();
        Headless().SetScale(platform::gdi::DeviceScale::FromQuarters(quarters));
        EXPECT_NE(MakeFrame(), nullptr);
        for (const auto& [folder, name] :
             std::vector<std::pair<std::wstring, std::wstring>>{{L"/home/ann/music/", L"Überführung.mp3"},
                                                                {L"/home/ann/книги/", L"Война и мир.epub"},
                                                                {L"/home/ann/έγγραφα/", L"Ελληνικά.odt"},
                                                                {L"/home/ann/מסמכים/", L"שלום עולם.txt"},
                                                                {L"/home/ann/وثائق/", L"مرحبا بالعالم.pdf"},
                                                                {L"/home/ann/写真/", L"東京の夜景.jpg"}})
            List().AddItem(resulttest::Found(folder, name, 120'000 + static_cast<int>(name.size()) * 1000));
        Pump();
        Layout layout;
        m_pFrame->GetWindowRect(layout.frame);
        List().GetWindowRect(layout.list);
        List().GetHeaderCtrl().GetItemRect(0, layout.header);
        List().GetHeaderCtrl().ClientToScreen(layout.header);
        List().GetItemRect(0, layout.firstRow, LVIR_BOUNDS);
        List().ClientToScreen(layout.firstRow);
        const std::string name = "app-frame-scale-" + std::to_string(quarters * 25) + ".png";
        CRect area = layout.frame;
        EXPECT_TRUE(uitest::SavePicture(name, area));
        return layout;
    }
};

TEST_F(MainFrameScaleTest, TheWindowLaysOutAlikeAtEveryScaleOnASurfaceThatManyTimesLarger) {
    const Layout one = ShowAt(4);
    for (int quarters : {6, 8}) {
        SCOPED_TRACE(quarters);
        const Layout scaled = ShowAt(quarters);
        EXPECT_EQ(scaled.frame, one.frame);
        EXPECT_EQ(scaled.list, one.list);
        EXPECT_EQ(scaled.header, one.header);
        EXPECT_EQ(scaled.firstRow, one.firstRow);
        const auto image = Headless().WindowImage(m_hFrame);
        ASSERT_NE(image, nullptr);
        const auto scale = platform::gdi::DeviceScale::FromQuarters(quarters);
        EXPECT_EQ(image->Width(), scale.ToDevice(one.frame.Width()));
        EXPECT_EQ(image->Height(), scale.ToDevice(one.frame.Height()));
        // The list's background reaches the device pixels of its far corner, as the layout puts it.
        const CRect inner = one.list - one.frame.TopLeft();
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        const BYTE* corner =
            image->Row(scale.ToDevice(inner.bottom - 4)) + 4 * scale.ToDevice(inner.right - 24);
        EXPECT_EQ(RGB(corner[2], corner[1], corner[0]), window);
    }
}

} // namespace
