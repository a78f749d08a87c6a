// The MDI client area in each look, for looking: three documents as tabs along the top of the
// client, and the same documents in two tab groups side by side. Saved as
// build/frames-mditabs-<look>.png and build/frames-mditabgroups-<look>.png.

#include "tests/docking/DockingLooks.h"
#include "tests/frames/MDITabsFixture.h"

#include "platform/display/HeadlessDisplay.h"

namespace {

using mditabstest::MDITabsFixture;
using mditabstest::Pump;

class MDITabsPictureTest : public MDITabsFixture<> {
protected:
    void TearDown() override {
        MDITabsFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    // The frame in each look in turn.
    void SavePictures(const std::string& name) {
        for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
            dockingtest::UseLook(look, m_hFrame);
            Pump();
            CRect area = OnScreen(m_hFrame);
            area.InflateRect(10, 10);
            std::string error;
            EXPECT_TRUE(platform::display::SaveScreenPng(
                (dockingtest::BuildDir() / (name + "-" + look.name + ".png")).string(), &error, &area))
                << error;
        }
    }
};

TEST_F(MDITabsPictureTest, DocumentTabs) {
    Area().EnableMDITabs(TRUE, CQXVPMDITabParams());
    Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    ASSERT_EQ(Area().GetMDITabs().GetTabsNum(), 3);
    SavePictures("frames-mditabs");
}

TEST_F(MDITabsPictureTest, TwoTabGroups) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    dockingtest::DragBy(TabOnScreen(*pFirst, 2).CenterPoint(),
                        CPoint(client.right - 10, client.CenterPoint().y), 8);
    Pump();
    ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    SavePictures("frames-mditabgroups");
}

} // namespace
