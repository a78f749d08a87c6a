// Pictures of the chevron in each look, headless: the popup of a narrow bar's hidden buttons, the
// "Add or Remove Buttons" list with one button switched off and two lines showing their keys, and a floating
// bar's "Toolbar Options" with its lists open. Saved as build/toolbars-chevron-<look>.png,
// toolbars-addremove-<look>.png and toolbars-options-<look>.png; the assertions read the chevron's mark and
// the list's check boxes.

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/AcceleratorApi.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/FrameTest.h"
#include "tests/docking/MouseGestures.h"
#include "tests/toolbars/ChevronTestFrame.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/CustomizeMenuButton.h"
#include "ui/toolbars/PopupMenu.h"

#include <gtest/gtest.h>

namespace {

using namespace chevrontest;
using dockingtest::DockingLook;

class ChevronPictureTest
    : public dockingtest::FrameTest<CChevronTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ChevronPictureTest() : FrameTest(5000) {}

    void SetUp() override {
        FrameTest::SetUp();
        dockingtest::MoveTo(CPoint(5, 5));
        Adopt(CChevronTestFrame::Make(CRect(40, 40, 480, 400)));
        ASSERT_NE(m_pFrame, nullptr);
        dockingtest::UseLook(GetParam(), m_hFrame);
    }

    void Save(const char* what) {
        const std::string name = std::string("toolbars-") + what + "-" + GetParam().name + ".png";
        std::string error;
        const RECT area{20, 20, 700, 440};
        EXPECT_TRUE(
            platform::display::SaveScreenPng((dockingtest::BuildDir() / name).string(), &error, &area))
            << error;
    }

    // Whether some pixel of the screen rectangle is darker than the button face by a clear margin.
    static BOOL HasDarkPixel(const CRect& rect) {
        const COLORREF clrFace = GlobalDataInstance().colorBtnFace;
        const int nFace = GetRValue(clrFace) + GetGValue(clrFace) + GetBValue(clrFace);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const COLORREF clr = dockingtest::ScreenPixel(CPoint(x, y));
                if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < nFace - 200)
                    return TRUE;
            }
        }
        return FALSE;
    }

    toolbarstest::RegistryScope m_registry;
};

TEST_P(ChevronPictureTest, TheChevronsPopupOfHiddenButtons) {
    CRect rect;
    m_pFrame->GetWindowRect(rect);
    m_pFrame->SetWindowPos(nullptr, 0, 0, 230, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->RecalcLayout();
    dockingtest::Pump();
    const CRect rectChevron = ChevronRect(m_pFrame->m_wndStandard);
    ASSERT_FALSE(m_pFrame->m_wndStandard.GetCustomizeButton()->GetInvisibleButtons().empty());
    // The "more buttons" mark shows in the chevron's upper half.
    EXPECT_TRUE(HasDarkPixel(
        CRect(rectChevron.left, rectChevron.top, rectChevron.right, rectChevron.CenterPoint().y)));
    CQXVPPopupMenu* pPopup = OpenChevron(m_pFrame->m_wndStandard);
    ASSERT_NE(pPopup, nullptr);
    OpenSubmenu(pPopup, FindLine(pPopup, L"&Add or Remove Buttons"));
    Save("chevron");
}

TEST_P(ChevronPictureTest, TheAddOrRemoveButtonsList) {
    // Open and Paste have keys in the frame, which their lines show at the right.
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN}, {FVIRTKEY | FCONTROL, 'V', ID_TEST_PASTE}};
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(keys, 2);
    CQXVPPopupMenu* pList = OpenButtonList(m_pFrame->m_wndStandard, L"Standard");
    ASSERT_NE(pList, nullptr);
    EXPECT_GE(FindLine(pList, L"Open\tCtrl+O"), 0);
    Click(LineCentre(pList, FindLine(pList, L"Copy")));
    // The mouse rests on Save, whose line is lit.
    dockingtest::MoveTo(LineCentre(pList, FindLine(pList, L"Save")));
    // A shown button's box holds its check mark; the switched-off one's box is empty.
    const auto boxOf = [pList](LPCWSTR lpszText) {
        CRect rect = pList->GetMenuBar()->GetButton(FindLine(pList, lpszText))->Rect();
        pList->GetMenuBar()->ClientToScreen(rect);
        const int nSide = rect.Height() - 2;
        return CRect(rect.left + 4, rect.top + 3, rect.left + nSide, rect.top + nSide - 1);
    };
    EXPECT_TRUE(HasDarkPixel(boxOf(L"Cut")));
    EXPECT_FALSE(HasDarkPixel(boxOf(L"Copy")));
    Save("addremove");
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = nullptr;
}

TEST_P(ChevronPictureTest, AFloatingBarsToolbarOptions) {
    CRect rectFloat = toolbartest::ScreenRectOf(m_pFrame->m_wndFormat);
    rectFloat.OffsetRect(CPoint(80, 200) - rectFloat.TopLeft());
    m_pFrame->m_wndFormat.FloatControlBar(rectFloat, QXVP_DM_UNKNOWN);
    dockingtest::Pump();
    CQXVPMiniFrameWnd* pMiniFrame = m_pFrame->m_wndFormat.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(toolbartest::ScreenRectOf(*pMiniFrame).TopLeft());
    const CPoint ptCaption(rectCaption.left + 2, rectCaption.top + 2);
    const COLORREF clrCaption = dockingtest::ScreenPixel(ptCaption);

    CQXVPPopupMenu* pOptions = OpenToolbarOptions(m_pFrame->m_wndFormat);
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(dockingtest::ScreenPixel(ptCaption), clrCaption) << "the pressed button repaints only itself";
    CQXVPPopupMenu* pToolbars = OpenSubmenu(pOptions, 0);
    ASSERT_NE(OpenSubmenu(pToolbars, 0), nullptr);
    Save("options");
}

INSTANTIATE_TEST_SUITE_P(Looks, ChevronPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("2003") ? "Look2003"
                                                                                       : info.param.name);
                         });

} // namespace
