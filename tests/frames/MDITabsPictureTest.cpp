// The MDI client area in each look, for looking: three documents as tabs along the top of the
// client, and the same documents in two tab groups side by side. Saved as
// build/frames-mditabs-<look>.png and build/frames-mditabgroups-<look>.png.

#include "tests/docking/DockingLooks.h"
#include "tests/frames/MDITabsFixture.h"

#include "platform/display/HeadlessDisplay.h"

namespace {

using dockingtest::DockingLook;
using mditabstest::MDITabsFixture;
using mditabstest::Pump;

class MDITabsPictureTest : public MDITabsFixture<::testing::TestWithParam<DockingLook>> {
protected:
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        MDITabsFixture::SetUp();
    }

    void TearDown() override {
        MDITabsFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    void SavePicture(const std::string& name) {
        ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        Pump();
        CRect area = OnScreen(m_hFrame);
        area.InflateRect(10, 10);
        std::string error;
        EXPECT_TRUE(platform::display::SaveScreenPng(
            (dockingtest::BuildDir() / (name + "-" + GetParam().name + ".png")).string(), &error, &area))
            << error;
    }
};

TEST_P(MDITabsPictureTest, DocumentTabs) {
    Area().EnableMDITabs(TRUE, CQXVPMDITabParams());
    Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    ASSERT_EQ(Area().GetMDITabs().GetTabsNum(), 3);
    SavePicture("frames-mditabs");
}

TEST_P(MDITabsPictureTest, TwoTabGroups) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    dockingtest::DragBy(TabOnScreen(*pFirst, 2).CenterPoint(),
                        CPoint(client.right - 10, client.CenterPoint().y), 8);
    Pump();
    ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    SavePicture("frames-mditabgroups");
}

INSTANTIATE_TEST_SUITE_P(Looks, MDITabsPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
