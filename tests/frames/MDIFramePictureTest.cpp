// The framework's MDI frame in each look, for looking: three documents cascaded with the Window
// popup open over them, listing them with the active one checked (build/frames-mdi-three-<look>.png),
// and the active document maximised, its icon at the left of the menu bar and its minimise, restore
// and close buttons at the right (build/frames-mdi-maximized-<look>.png), and so again on a menu bar
// with a chevron, the buttons just before it (build/frames-mdi-maximized-chevron-<look>.png). The
// first two scenes once on an Xvfb of the test's own too (build/frames-mdi-three-x11.png and
// build/frames-mdi-maximized-x11.png).

#include "platform/user/InputDriver.h"
#include "tests/frames/MDIFrameTestFrame.h"
#include "tests/frames/PaperView.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/PopupMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using mditest::MDIFrameFixture;

class MDIFramePictureTest : public MDIFrameFixture, public ::testing::WithParamInterface<DockingLook> {
protected:
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        MDIFrameFixture::SetUp();
    }

    void TearDown() override {
        MDIFrameFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    void Save(const char* scene) {
        platform::user::input::PumpUntilIdle();
        CRect area;
        m_pFrame->GetWindowRect(area);
        area.InflateRect(20, 20);
        const std::string name = std::string("frames-mdi-") + scene + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }
};

TEST_P(MDIFramePictureTest, ThreeDocumentsWithTheWindowMenuOpen) {
    ASSERT_EQ(NewDocuments({L"Alpha", L"Beta", L"Gamma"}).size(), 3u);
    ChooseFromBar(L"&Window", ID_MDI_WINDOW_CASCADE);
    ASSERT_NE(OpenBarMenu(L"&Window"), nullptr);
    Save("three");
}

TEST_P(MDIFramePictureTest, AMaximisedDocumentWithItsButtonsOnTheMenuBar) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    Save("maximized");
}

TEST_P(MDIFramePictureTest, AMaximisedDocumentsButtonsBeforeTheMenuBarsChevron) {
    Bar().EnableCustomizeButton(TRUE, ID_MDI_HELP, L"Customize...");
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    Save("maximized-chevron");
}

INSTANTIATE_TEST_SUITE_P(Looks, MDIFramePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// On an X server of the test's own, made before the frame so that the frame lives there.
using MDIFrameX11Test = dockingtest::OnXServer<MDIFrameFixture, 9000>;

TEST_F(MDIFrameX11Test, ThreeDocumentsWithTheWindowMenuOpenOnAnXServer) {
    ASSERT_EQ(NewDocuments({L"Alpha", L"Beta", L"Gamma"}).size(), 3u);
    ChooseFromBar(L"&Window", ID_MDI_WINDOW_CASCADE);
    CQXVPPopupMenu* pMenu = OpenBarMenu(L"&Window");
    ASSERT_NE(pMenu, nullptr);
    Pump();
    // What the popup drew inside its top-left corner reached the server.
    CClientDC dc(pMenu);
    const COLORREF drawn = dc.GetPixel(4, 4);
    CPoint probe(4, 4);
    pMenu->ClientToScreen(&probe);
    EXPECT_EQ(m_x->WaitForPixel(probe, drawn), drawn);
    m_x->Settle();
    CRect area;
    m_pFrame->GetWindowRect(area);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "frames-mdi-three-x11.png", area));
}

TEST_F(MDIFrameX11Test, AMaximisedDocumentWithItsButtonsOnTheMenuBarOnAnXServer) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    // The maximised document's paper fills the client once the server shows it.
    CRect rectClient;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, rectClient);
    EXPECT_EQ(m_x->WaitForPixel(rectClient.CenterPoint(), framestest::kPaperColour),
              framestest::kPaperColour);
    m_x->Settle();
    CRect area;
    m_pFrame->GetWindowRect(area);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "frames-mdi-maximized-x11.png", area));
}

} // namespace
