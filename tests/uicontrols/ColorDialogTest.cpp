// The framework's colour dialog, opened modally and worked by a scripted user: what it shows for a
// colour, the boxes of its Custom page, copying the colour, picking from the screen, and pictures
// of both pages in each look (build/uicontrols-colordialog-<page>-<look>.png).

#include "ui/controls/ColorDialog.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/MouseGestures.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/controls/ColorPickerCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::afx::ScriptedUser;
namespace ids = colordialog;

constexpr COLORREF kRed = RGB(255, 0, 0);

std::wstring TextOf(HWND hWnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

// The numbers the Custom page's boxes show, by their labels.
std::map<std::string, std::wstring> Boxes(HWND hDlg) {
    const std::pair<const char*, int> boxes[] = {{"R", ids::kRedBoxId},        {"G", ids::kGreenBoxId},
                                                 {"B", ids::kBlueBoxId},       {"H", ids::kHueBoxId},
                                                 {"S", ids::kSaturationBoxId}, {"L", ids::kLuminanceBoxId}};
    std::map<std::string, std::wstring> shown;
    for (const auto& [name, id] : boxes)
        shown[name] = TextOf(ScriptedUser::FindControl(hDlg, id));
    return shown;
}

std::map<std::string, std::wstring> Shown(const wchar_t* r, const wchar_t* g, const wchar_t* b,
                                          const wchar_t* h, const wchar_t* s, const wchar_t* l) {
    return {{"R", r}, {"G", g}, {"B", b}, {"H", h}, {"S", s}, {"L", l}};
}

class ColorDialogTest : public uicontrolstest::ControlsTest {
protected:
    // The preview's colour as it is drawn: the upper half new, the lower half current.
    static COLORREF PreviewPixel(HWND hDlg, bool bUpper) {
        CRect rect;
        ::GetWindowRect(ScriptedUser::FindControl(hDlg, ids::kPreviewId), &rect);
        return dockingtest::ScreenPixel(
            CPoint(rect.CenterPoint().x, bUpper ? rect.top + 5 : rect.bottom - 5));
    }

    ScriptedUser m_user;
};

TEST_F(ColorDialogTest, OpenedWithRedTheCustomPageShowsItsNumbers) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(TextOf(hDlg), L"Colors");
        EXPECT_EQ(PreviewPixel(hDlg, true), kRed);
        EXPECT_EQ(PreviewPixel(hDlg, false), kRed);
        EXPECT_TRUE(m_user.SelectTab(hDlg, L"Custom"));
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(Boxes(hDlg), Shown(L"255", L"0", L"0", L"0", L"255", L"128"));
        m_user.Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_user.Problems().empty());
}

TEST_F(ColorDialogTest, PickingFromTheScreenEndsOnQuitAndPostsItAgain) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) {
        ::PostQuitMessage(9);
        EXPECT_TRUE(m_user.Click(hDlg, ids::kSelectId));
    });
    EXPECT_EQ(dlg.DoModal(), -1) << "the quit ends the dialog's loop too";
    MSG msg{};
    EXPECT_EQ(::GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 9u);
}

} // namespace
