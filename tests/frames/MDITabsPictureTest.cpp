// The MDI client area in each look, for looking: three documents as tabs along the top of the
// client, and the same documents in two tab groups side by side. Saved as
// build/frames-mditabs-<look>.png and build/frames-mditabgroups-<look>.png, and once on an Xvfb of
// the test's own as build/frames-mditabs-x11.png and build/frames-mditabgroups-x11.png.

#include "tests/frames/MDITabsFixture.h"
#include "tests/frames/PaperView.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"

#include <memory>

namespace {

using mditabstest::MDITabsFixture;
using mditabstest::Pump;

// The scenes pictured, on whatever display the frame lives on.
class MDITabsScenes : public MDITabsFixture<> {
protected:
    void ShowDocumentTabs() {
        Area().EnableMDITabs(TRUE, CQXVPMDITabParams());
        Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
        ASSERT_EQ(Area().GetMDITabs().GetTabsNum(), 3);
    }

    // Gamma's tab dragged to the client's right edge makes the second group.
    void ShowTwoTabGroups() {
        Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
        Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
        CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
        const CRect client = ClientOnScreen();
        dockingtest::DragBy(TabOnScreen(*pFirst, 2).CenterPoint(),
                            CPoint(client.right - 10, client.CenterPoint().y), 8);
        Pump();
        ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    }
};

class MDITabsPictureTest : public MDITabsScenes {
protected:
    void TearDown() override {
        MDITabsScenes::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    // The frame in each look in turn.
    void SavePictures(const std::string& name) {
        for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
            dockingtest::UseLook(look, m_hFrame);
            Pump();
            CRect area = OnScreen(m_hFrame);
            area.InflateRect(10, 10);
            EXPECT_TRUE(uitest::SavePicture(name + "-" + look.name + ".png", area));
        }
    }
};

TEST_F(MDITabsPictureTest, DocumentTabs) {
    ASSERT_NO_FATAL_FAILURE(ShowDocumentTabs());
    SavePictures("frames-mditabs");
}

TEST_F(MDITabsPictureTest, TwoTabGroups) {
    ASSERT_NO_FATAL_FAILURE(ShowTwoTabGroups());
    SavePictures("frames-mditabgroups");
}

// On an X server of the test's own, made before the frame so that the frame lives there.
class MDITabsX11Test : public dockingtest::OnXServer<MDITabsScenes, 21'000'000> {
protected:
    // Once the server shows the paper of the active document's view, the frame as it stands there.
    void SavePicture(const std::string& name) {
        Pump();
        CRect rectView;
        ::GetWindowRect(Frame().ActiveDocument(), rectView);
        const CPoint probe = rectView.CenterPoint();
        EXPECT_EQ(m_x->WaitForPixel(probe, framestest::kPaperColour), framestest::kPaperColour)
            << "the document reached the server";
        m_x->Settle();
        CRect area = OnScreen(m_hFrame);
        area.InflateRect(10, 10);
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), name, area));
    }
};

TEST_F(MDITabsX11Test, DocumentTabsOnAnXServer) {
    ASSERT_NO_FATAL_FAILURE(ShowDocumentTabs());
    SavePicture("frames-mditabs-x11.png");
}

TEST_F(MDITabsX11Test, TwoTabGroupsOnAnXServer) {
    ASSERT_NO_FATAL_FAILURE(ShowTwoTabGroups());
    SavePicture("frames-mditabgroups-x11.png");
}

} // namespace
