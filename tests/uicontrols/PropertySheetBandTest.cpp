// The band along a property sheet's bottom where a modal sheet's OK, Cancel and Apply stand, in each
// navigation look: a modal sheet keeps it for its buttons, a modeless one has no buttons and keeps
// none, so that its pages (and the outlook bar or the tree beside them) reach down to its bottom
// and its window is no taller than the pages need. Measured as the rectangles a user sees; pictures
// of the modeless sheet in the 2003 look, build/uicontrols-sheet-modeless-<look>.png.

#include "platform/afx/PropSheetTypes.h"
#include "platform/afx/ScriptedUser.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/SheetTestPages.h"
#include "ui/controls/PropertySheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using uicontrolstest::CTestPage;
namespace input = platform::user::input;

// What a user sees of the sheet, in its client coordinates.
struct SheetSeen {
    CRect client;
    CRect page;     // the active page
    CRect navigate; // the outlook bar or the tree; empty in the looks without a strip
    CRect frame;    // the platform's tab control, the pages' frame beside a strip
    std::vector<CRect> buttons;
    int nPageNeeds = 0; // the height of the page's template, in pixels
};

CRect InClient(const CWnd& sheet, const CWnd& wnd) {
    CRect rect(0, 0, 0, 0);
    if (wnd.GetSafeHwnd() == nullptr)
        return rect;
    wnd.GetWindowRect(rect);
    sheet.ScreenToClient(rect);
    return rect;
}

SheetSeen SeenOf(CQXVPPropertySheet& sheet) {
    SheetSeen seen;
    sheet.GetClientRect(seen.client);
    const CPropertyPage* pPage = sheet.GetActivePage();
    seen.page = InClient(sheet, *pPage);
    seen.frame = InClient(sheet, *sheet.GetTabControl());
    RECT needs{0, 0, 0, 80}; // the test pages' height in dialog units
    ::MapDialogRect(pPage->GetSafeHwnd(), &needs);
    seen.nPageNeeds = needs.bottom;
    if (sheet.GetLook() == CQXVPPropertySheet::PropSheetLook_Tree)
        seen.navigate = InClient(sheet, sheet.GetTree());
    if (sheet.GetLook() == CQXVPPropertySheet::PropSheetLook_OutlookBar)
        seen.navigate = InClient(sheet, sheet.GetOutlookBar());
    for (int nId : {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW), IDHELP})
        if (const CWnd* pButton = sheet.GetDlgItem(nId); pButton != nullptr && pButton->IsWindowVisible())
            seen.buttons.push_back(InClient(sheet, *pButton));
    return seen;
}

struct SheetCase {
    const char* name;
    CQXVPPropertySheet::PropSheetLook look;
    bool bModal;
    const char* picture; // written for looking at, or none
};

const SheetCase kSheetCases[] = {
    {"tabs, modeless", CQXVPPropertySheet::PropSheetLook_Tabs, false, nullptr},
    {"tabs, modal", CQXVPPropertySheet::PropSheetLook_Tabs, true, nullptr},
    {"outlook bar, modeless", CQXVPPropertySheet::PropSheetLook_OutlookBar, false,
     "uicontrols-sheet-modeless-outlook.png"},
    {"outlook bar, modal", CQXVPPropertySheet::PropSheetLook_OutlookBar, true, nullptr},
    {"tree, modeless", CQXVPPropertySheet::PropSheetLook_Tree, false, "uicontrols-sheet-modeless-tree.png"},
    {"tree, modal", CQXVPPropertySheet::PropSheetLook_Tree, true, nullptr},
    {"tab window, modeless", CQXVPPropertySheet::PropSheetLook_OneNoteTabs, false, nullptr},
    {"tab window, modal", CQXVPPropertySheet::PropSheetLook_OneNoteTabs, true, nullptr},
};

using PropertySheetBandTest = uicontrolstest::ControlsTest;

TEST_F(PropertySheetBandTest, OnlyAModalSheetKeepsABandForItsButtons) {
    uicontrolstest::AddSheetPageResources();
    for (const SheetCase& c : kSheetCases) {
        SCOPED_TRACE(c.name);
        CTestPage general{uicontrolstest::kGeneralPageId};
        CTestPage folders{uicontrolstest::kFoldersPageId};
        CTestPage network{uicontrolstest::kNetworkPageId};
        CQXVPPropertySheet sheet{L"Options", &m_parent};
        sheet.SetLook(c.look, 120);
        CQXVPPropSheetCategory* pSearch = sheet.AddTreeCategory(L"Search");
        sheet.AddPageToTree(pSearch, &general);
        sheet.AddPageToTree(pSearch, &folders);
        sheet.AddPageToTree(nullptr, &network);

        SheetSeen seen;
        if (c.bModal) {
            platform::afx::ScriptedUser user;
            user.WhenModal([&](HWND hSheet) {
                seen = SeenOf(sheet);
                user.Click(hSheet, IDCANCEL);
            });
            EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        } else {
            ASSERT_TRUE(sheet.Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_SYSMENU));
            sheet.SetWindowPos(nullptr, kLeft + 40, kTop + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            input::PumpUntilIdle();
            seen = SeenOf(sheet);
            if (c.picture != nullptr) {
                dockingtest::UseLook(dockingtest::DockingLooks()[2], sheet.GetSafeHwnd());
                CRect area;
                sheet.GetWindowRect(area);
                area.InflateRect(4, 4);
                EXPECT_TRUE(uitest::SavePicture(c.picture, area));
            }
            sheet.DestroyWindow();
        }

        EXPECT_GE(seen.page.Height(), seen.nPageNeeds) << "the page fits";
        EXPECT_EQ(seen.buttons.size(), c.bModal ? 3u : 0u) << "OK, Cancel and Apply only in a modal sheet";
        for (const CRect& button : seen.buttons) {
            EXPECT_GE(button.top, seen.page.bottom) << "the buttons stand below the page";
            EXPECT_LE(button.bottom, seen.client.bottom);
        }
        // Below what the sheet shows lies no more room than right of its page: the frame round the
        // page, and a margin in the looks without a strip (a pixel more below in the tab window's).
        int nLowest = seen.page.bottom;
        for (const CRect& button : seen.buttons)
            nLowest = std::max(nLowest, static_cast<int>(button.bottom));
        EXPECT_LE(seen.client.bottom - nLowest, seen.client.right - seen.page.right + 1)
            << "page " << seen.page.bottom << ", client " << seen.client.bottom;
        if (!seen.navigate.IsRectEmpty()) {
            EXPECT_EQ(seen.navigate.bottom, (c.bModal ? seen.frame.bottom : seen.client.bottom) - 1)
                << "the strip reaches down beside the pages' frame, in a modeless sheet to its bottom";
        }
    }
}

} // namespace
