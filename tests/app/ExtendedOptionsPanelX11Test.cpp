// The options pane once on an X server of the test's own, every group expanded and filled in:
// build/app-options-x11.png.

#include "tests/app/ExtendedOptionsPanelFixture.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using namespace optionstest;

class OptionsPaneX11Test : public OptionsPaneTest {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the pane is not shown on X11";
        m_pX = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_pX->Failure(), "");
        OptionsPaneTest::SetUp();
    }
    void TearDown() override {
        if (m_pX != nullptr)
            OptionsPaneTest::TearDown();
        m_pX.reset();
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_pX;
};

TEST_F(OptionsPaneX11Test, EveryGroupExpandedOnAnXServer) {
    FillEveryGroup();
    // The share mask's white field reached the server.
    CRect rectEdit;
    Control(IDC_SHARE_MASK).GetWindowRect(rectEdit);
    const CPoint ptField(rectEdit.right - 6, rectEdit.CenterPoint().y);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_pX->Probe(), ptField, white), white);
    CRect area = PictureArea();
    EXPECT_TRUE(uitest::SavePicture(m_pX->Probe(), "app-options-x11.png", area));
}

} // namespace
