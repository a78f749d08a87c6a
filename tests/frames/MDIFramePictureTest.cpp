// The framework's MDI frame in each look, for looking: three documents cascaded with the Window
// popup open over them, listing them with the active one checked (build/frames-mdi-three-<look>.png),
// and the active document maximised, its icon at the left of the menu bar and its minimise, restore
// and close buttons at the right (build/frames-mdi-maximized-<look>.png).

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/MouseGestures.h"
#include "tests/frames/MDIFrameTestFrame.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/PopupMenu.h"

#include <gtest/gtest.h>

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
        std::string error;
        EXPECT_TRUE(platform::display::SaveScreenPng((BuildDir() / name).string(), &error, &area)) << error;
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

INSTANTIATE_TEST_SUITE_P(Looks, MDIFramePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
