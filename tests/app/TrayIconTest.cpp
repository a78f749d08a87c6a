// The notification-area icon of a framework window, worked through the headless tray's clicks and
// the window's caption: adding and removing it, its tip and menu, a click that hides and brings
// back the window, a right click whose menu choice reaches the window, and the styles that turn
// minimising and closing into hiding.

#include "app/TrayIcon.h"
#include "app/Resource.h"
#include "platform/afx/AfxWin.h"
#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/Clock.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/Focus.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/NonClient.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/support/ui/CommandsHeard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace display = platform::display;
namespace input = platform::user::input;
using platform::kernel::Clock;

constexpr UINT kIconId = ID_TRAY_ICON;
constexpr UINT kExit = 57665;

// A top-level framework window that notes the commands it hears and when its object goes.
class CTrayTestWindow : public testsupport::CCommandsHeard<CWnd> {
public:
    // The reference is written during destruction, so the flag must outlive the window. The tests
    // pass members of the fixture, whose TearDown destroys a remaining window first.
    explicit CTrayTestWindow(bool& bGone) : m_bGone(bGone) {}

    static CTrayTestWindow* Make(bool& bGone) {
        auto* pWnd = new CTrayTestWindow(bGone);
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, ::GetSysColorBrush(COLOR_WINDOW)),
                            L"Orvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 150, 700, 500), nullptr,
                            0)) {
            delete pWnd;
            return nullptr;
        }
        return pWnd;
    }

protected:
    // Runs after the last message of the window, so the flag proves that destruction reached the
    // framework's own procedure. The object frees itself here: it must come from new, and pointers
    // to it dangle afterwards.
    void PostNcDestroy() override {
        m_bGone = true;
        delete this;
    }

private:
    bool& m_bGone;
};

// A square icon of one colour.
HICON SolidIcon(COLORREF color) {
    constexpr int kSize = 16;
    // A COLORREF keeps red in its lowest byte, while a 32-bit pixel keeps blue there, so the
    // channels change places under a full alpha. RGB(200, 0, 0) is 0x000000C8 and becomes
    // 0xFFC80000.
    const std::vector<std::uint32_t> pixels(kSize * kSize, 0xFF000000u | (GetRValue(color) << 16) |
                                                               (GetGValue(color) << 8) | GetBValue(color));
    const HBITMAP hColor = ::CreateBitmap(kSize, kSize, 1, 32, pixels.data());
    const HBITMAP hMask = ::CreateBitmap(kSize, kSize, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they are deleted right after it. The icon itself
    // belongs to the caller, who ends it with DestroyIcon.
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return icon;
}

// Each test starts with a fresh, visible foreground window that has no tray icon yet. The helpers
// work through m_hWnd, so a test that changes windows must set it anew.
class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time stands still unless a test advances it, so whether two clicks are close enough for
        // a double click doesn't depend on the speed of the machine.
        Clock::SetManual(41'000'000);
        // The program's application object registers the system's controls; the menu's owner is one.
        platform::controls::RegisterBasicControls();
        m_pWnd = CTrayTestWindow::Make(m_bGone);
        ASSERT_NE(m_pWnd, nullptr);
        m_hWnd = m_pWnd->GetSafeHwnd();
        // Read before any icon is added, so that tests can tell whether the window's procedure was
        // replaced and later put back.
        m_originalProc = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
        ::SetForegroundWindow(m_hWnd);
        // Handles what creation and activation left in the queue, so that a test sees only the
        // effects of its own actions.
        input::PumpUntilIdle();
    }

    void TearDown() override {
        // Several tests destroy the window themselves, and m_hWnd is still null when SetUp failed
        // early. Both cases skip the call.
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        input::PumpUntilIdle();
        // The clock's mode is static and would otherwise carry over into the next test.
        Clock::SetAutomatic();
    }

    static display::HeadlessDisplay& Tray() {
        // The cast to a reference throws when the current display is not the headless one, so a
        // test can't go on with a wrong object.
        return dynamic_cast<display::HeadlessDisplay&>(display::Current());
    }

    // The icons of the test's window in the tray.
    std::vector<display::TrayIcon> Icons() const {
        std::vector<display::TrayIcon> icons;
        for (const display::TrayIcon& icon : Tray().TrayIcons())
            if (icon.owner == m_hWnd)
                icons.push_back(icon);
        return icons;
    }

    // The colour in the middle of the window's icon in the tray.
    COLORREF IconColour() const {
        const std::vector<display::TrayIcon> icons = Icons();
        // Without exactly one icon that has an image, the result is a value no RGB() yields, so a
        // colour comparison fails instead of reading outside the list.
        if (icons.size() != 1 || icons[0].image == nullptr)
            return CLR_INVALID;
        const auto& image = *icons[0].image;
        // Four bytes make a pixel, stored blue, green, red. In a 16 by 16 image this is row 8,
        // byte 32, and the indices 2, 1, 0 below put the channels back in RGB order.
        const BYTE* pixel = image.Row(image.Height() / 2) + 4 * (image.Width() / 2);
        return RGB(pixel[2], pixel[1], pixel[0]);
    }

    // The icon added the way the program adds it: its tip, its two menu items and a separator
    // between them.
    void AddAsTheProgramDoes(UINT style) {
        // A failed ASSERT in a helper leaves only the helper; the calling test still runs on.
        ASSERT_TRUE(TrayIconAdd(m_hWnd, style, kIconId, L"Orvane", nullptr));
        ASSERT_TRUE(TrayIconAppendMenu(m_hWnd, ID_TRAY_OPEN, L"&Open Orvane"));
        ASSERT_TRUE(TrayIconAppendMenu(m_hWnd, 0, nullptr));
        ASSERT_TRUE(TrayIconAppendMenu(m_hWnd, kExit, L"&Exit"));
    }

    void ClickIcon(display::MouseButton button, bool bDown, bool bDouble = false) {
        // Moves past the double-click time so that two calls in a row never pair up by accident. A
        // double click happens only where bDouble asks for it.
        Clock::Advance(::GetDoubleClickTime() + 1);
        // Sends a single mouse event, a press or a release, and not a whole click. The pump after
        // it lets callers check the outcome at once.
        ASSERT_TRUE(Tray().ClickTrayIcon(m_hWnd, kIconId, display::TrayClick{button, bDown, bDouble}));
        input::PumpUntilIdle();
    }

    // The centre of a part of the window's non-client area, on the screen.
    POINT NonClientPart(RECT platform::user::NonClientLayout::*part) const {
        RECT frame{};
        ::GetWindowRect(m_hWnd, &frame);
        // The layout is computed from the style and size alone, with the window's top left corner
        // as its origin.
        const platform::user::NonClientLayout layout =
            platform::user::LayoutNonClient(static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)), 0,
                                            frame.right - frame.left, frame.bottom - frame.top);
        const RECT& rect = layout.*part;
        // Adds the window's position to get screen coordinates. With the window at x = 200, a part
        // from 460 to 490 gives 200 + 475 = 675.
        return POINT{frame.left + (rect.left + rect.right) / 2, frame.top + (rect.top + rect.bottom) / 2};
    }
    void ClickAt(POINT pt) {
        // As in ClickIcon, keeps this click from joining an earlier one into a double click.
        Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(pt);
        input::PumpUntilIdle();
    }

    bool m_bGone = false;
    // For the second window that one test makes after its first is gone; m_bGone is already set by
    // then.
    bool m_bSecondGone = false;
    // Dangles once the window is destroyed, because the object deletes itself. Use m_hWnd with
    // IsWindow to ask whether the window still exists.
    CTrayTestWindow* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
    LONG_PTR m_originalProc = 0;
};

TEST_F(TrayIconTest, AddingTwiceLeavesOneIconAndWrongCallsChangeNothing) {
    EXPECT_FALSE(TrayIconAdd(nullptr, 0, kIconId, L"Orvane", nullptr));
    EXPECT_FALSE(TrayIconAdd(m_hWnd, 0, 0, L"Orvane", nullptr)) << "an id of 0";
    EXPECT_FALSE(TrayIconAppendMenu(m_hWnd, ID_TRAY_OPEN, L"&Open Orvane")) << "not served yet";
    EXPECT_FALSE(TrayIconRemove(m_hWnd));
    EXPECT_TRUE(Icons().empty());

    ASSERT_TRUE(TrayIconAdd(m_hWnd, 0, kIconId, L"Orvane", nullptr));
    // Success here means only that the window is served. The new id, tip and style are all
    // dropped, as the checks below show.
    EXPECT_TRUE(TrayIconAdd(m_hWnd, 1, kIconId + 1, L"Other", nullptr)) << "served already: success";
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0].id, kIconId);
    EXPECT_EQ(Icons()[0].tip, L"Orvane");
    EXPECT_NE(Icons()[0].image, nullptr) << "without an icon of its own, the system's application icon";
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TrayIconWindowProc));
    // A style of 0 and a missing property read alike, so this only rules out that the second
    // call's style of 1 was stored.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(::GetPropW(m_hWnd, L"#TrayIconStyle#")), 0u)
        << "the first style stays";
}

TEST_F(TrayIconTest, TheTipIsCutTo63CharactersAndFollowsTheTitleWithItsStyle) {
    struct Case {
        std::wstring tip; // empty: none given
        std::wstring title;
        std::wstring shown;
    };
    const std::wstring eighty(80, L'x');
    const Case cases[] = {
        {eighty, L"Orvane", eighty.substr(0, 63)},
        {L"", L"Orvane - 12 files", L"Orvane - 12 files"},
        {L"", std::wstring(70, L't'), std::wstring(63, L't')},
    };
    // The icon is removed in each round, since adding to a served window changes nothing and the
    // tip of the round before would stay. A null tip takes the window's title: 17 characters stay
    // whole, 70 are cut to 63.
    for (const Case& c : cases) {
        m_pWnd->SetWindowText(c.title.c_str());
        ASSERT_TRUE(TrayIconAdd(m_hWnd, 0, kIconId, c.tip.empty() ? nullptr : c.tip.c_str(), nullptr));
        ASSERT_EQ(Icons().size(), 1u);
        EXPECT_EQ(Icons()[0].tip, c.shown);
        ASSERT_TRUE(TrayIconRemove(m_hWnd));
    }

    ASSERT_TRUE(TrayIconAdd(m_hWnd, TRAYICON_TIPFROMTITLE, kIconId, L"Orvane", nullptr));
    // The tip given on adding is replaced as soon as the title changes, with the same limit of 63
    // characters.
    m_pWnd->SetWindowText(eighty.c_str());
    EXPECT_EQ(Icons()[0].tip, eighty.substr(0, 63));
    CString strTitle;
    m_pWnd->GetWindowText(strTitle);
    EXPECT_EQ(strTitle.GetLength(), 80) << "the window keeps its whole title";
}

TEST_F(TrayIconTest, TheIconIsTheGivenOneOrTheWindowsAndFollowsTheWindowsWithItsStyle) {
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 160, 0), blue = RGB(0, 0, 220);
    const HICON hRed = SolidIcon(red), hGreen = SolidIcon(green), hBlue = SolidIcon(blue);
    ASSERT_TRUE(TrayIconAdd(m_hWnd, 0, kIconId, L"Orvane", hRed));
    EXPECT_EQ(IconColour(), red);
    ASSERT_TRUE(TrayIconRemove(m_hWnd));

    m_pWnd->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hGreen));
    ASSERT_TRUE(TrayIconAdd(m_hWnd, TRAYICON_ICONFROMWINDOW, kIconId, L"Orvane", nullptr));
    EXPECT_EQ(IconColour(), green) << "the window's small icon";
    // The green small icon is still set, yet the tray turns blue: the picture follows the icon set
    // last.
    m_pWnd->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hBlue));
    EXPECT_EQ(IconColour(), blue) << "a big icon, the class having no small one";
    m_pWnd->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hRed));
    EXPECT_EQ(IconColour(), red);

    ::DestroyWindow(m_hWnd);
    // The window goes first, because WM_SETICON leaves it using these very handles.
    for (HICON icon : {hRed, hGreen, hBlue})
        ::DestroyIcon(icon);
}

TEST_F(TrayIconTest, TheMenuHoldsTheItemsAndASeparatorForId0) {
    AddAsTheProgramDoes(0);
    // The menu is reached through a property of the window, under the same name that removal must
    // clear.
    const auto menu = reinterpret_cast<HMENU>(::GetPropW(m_hWnd, L"#TrayIconMenuHandle#"));
    ASSERT_TRUE(::IsMenu(menu));
    ASSERT_EQ(::GetMenuItemCount(menu), 3);
    EXPECT_EQ(::GetMenuItemID(menu, 0), static_cast<UINT>(ID_TRAY_OPEN));
    EXPECT_NE(::GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(::GetMenuItemID(menu, 2), kExit);
    wchar_t text[32] = {};
    ::GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&Open Orvane");
}

TEST_F(TrayIconTest, AClickOnTheIconHidesTheWindowAndTheNextBringsItBackInFront) {
    AddAsTheProgramDoes(0);
    ClickIcon(display::MouseButton::Left, true);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));
    // The click minimises the window as well as hiding it, so the next one has to undo both.
    EXPECT_TRUE(::IsIconic(m_hWnd));
    ClickIcon(display::MouseButton::Left, false);
    // Only a press is sent. The menu belongs to the release, so none opens here.
    ClickIcon(display::MouseButton::Right, true);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd)) << "a release and a right press do nothing";

    ClickIcon(display::MouseButton::Left, true);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
    EXPECT_FALSE(::IsIconic(m_hWnd));
    EXPECT_EQ(::GetForegroundWindow(), m_hWnd);
}

TEST_F(TrayIconTest, DoubleClickStylesTakeTheDoubleClicksInsteadOfSingleOnes) {
    AddAsTheProgramDoes(TRAYICON_LEFTDBLCLK | TRAYICON_RIGHTDBLCLK);
    ClickIcon(display::MouseButton::Left, true);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
    ClickIcon(display::MouseButton::Left, true, true);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));

    // The answer is set beforehand, since the menu opens and returns its choice while ClickIcon
    // pumps. The release leaves it unused, and the double click then takes it.
    platform::user::SetPopupMenuAnswer(kExit);
    ClickIcon(display::MouseButton::Right, false);
    EXPECT_TRUE(m_pWnd->m_commands.empty()) << "a right release opens no menu";
    ClickIcon(display::MouseButton::Right, true, true);
    EXPECT_EQ(m_pWnd->m_commands, std::vector<UINT>{kExit});
}

TEST_F(TrayIconTest, ARightClickOpensTheMenuAtTheCursorAndPostsTheChoice) {
    AddAsTheProgramDoes(0);
    const auto menu = reinterpret_cast<HMENU>(::GetPropW(m_hWnd, L"#TrayIconMenuHandle#"));
    // The item the user picks from the menu, or 0 when the menu is dismissed.
    for (UINT nChosen : {static_cast<UINT>(ID_TRAY_OPEN), kExit, 0u}) {
        SCOPED_TRACE(nChosen);
        m_pWnd->m_commands.clear();
        // A point outside the window, which spans 200 to 700 by 150 to 500, so the menu's position
        // can only come from the cursor.
        input::MoveMouse(POINT{1100, 980});
        platform::user::SetPopupMenuAnswer(nChosen);
        ClickIcon(display::MouseButton::Right, false);
        // A dismissed menu is posted too, as command 0, so the list holds one entry in all three
        // rounds.
        EXPECT_EQ(m_pWnd->m_commands, std::vector<UINT>{nChosen});
        const platform::user::ShownPopupMenu shown = platform::user::LastPopupMenu();
        EXPECT_EQ(shown.menu, menu);
        EXPECT_EQ(shown.at.x, 1100);
        EXPECT_EQ(shown.at.y, 980);
        // TPM_RETURNCMD hands the choice back as the return value and TPM_NONOTIFY keeps the menu
        // from sending messages of its own, so the window hears the command once, from the post.
        EXPECT_EQ(shown.flags & (TPM_RETURNCMD | TPM_NONOTIFY),
                  static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY));
        EXPECT_FALSE(::IsWindow(shown.owner)) << "the menu's own owner window is gone";
    }
}

TEST_F(TrayIconTest, WithTheCloseStyleTheCloseBoxMinimisesAndAltF4Closes) {
    AddAsTheProgramDoes(TRAYICON_CLOSEMINIMIZES);
    ClickAt(NonClientPart(&platform::user::NonClientLayout::closeButton));
    ASSERT_TRUE(::IsWindow(m_hWnd));
    EXPECT_TRUE(::IsIconic(m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(m_hWnd)) << "without the hide style it stays on the task bar";

    // Sent straight to the window, without the caption, to show that the message itself is caught
    // and not just the click on the box.
    m_pWnd->PostMessage(WM_CLOSE);
    input::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(m_hWnd)) << "a close message minimises too";

    ::ShowWindow(m_hWnd, SW_RESTORE);
    ::SetForegroundWindow(m_hWnd);
    // Alt is held down across F4, and the window was restored and brought to the front first so
    // that the keys reach it.
    input::PressKey(VK_MENU);
    input::TypeKey(VK_F4);
    input::ReleaseKey(VK_MENU);
    input::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(m_hWnd));
    EXPECT_TRUE(m_bGone) << "the window's object went with it";
    EXPECT_TRUE(Icons().empty()) << "and so did the icon";
}

TEST_F(TrayIconTest, WithTheHideStyleMinimisingHidesAndAClickBringsTheWindowBack) {
    AddAsTheProgramDoes(TRAYICON_HIDEMINIMIZED);
    ClickAt(NonClientPart(&platform::user::NonClientLayout::minButton));
    EXPECT_TRUE(::IsIconic(m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));

    ClickIcon(display::MouseButton::Left, true);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
    EXPECT_FALSE(::IsIconic(m_hWnd));
    EXPECT_EQ(::GetForegroundWindow(), m_hWnd);
}

// A window whose icon could not be added keeps its own behaviour: hidden, the user could never
// bring it back.
TEST_F(TrayIconTest, AWindowWithoutItsIconIsNeverHidden) {
    // Takes the pair of window and id directly through the shell. A second NIM_ADD for the same
    // pair fails, which makes TrayIconAdd fail as well.
    NOTIFYICONDATAW taken{};
    taken.cbSize = sizeof(taken);
    taken.hWnd = m_hWnd;
    taken.uID = kIconId;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_ADD, &taken)) << "the place is taken";
    EXPECT_FALSE(TrayIconAdd(m_hWnd, TRAYICON_HIDEMINIMIZED, kIconId, L"Orvane", nullptr));
    // The failed call must leave neither its procedure nor its properties behind, or the hide
    // style would still act on the window.
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), m_originalProc);
    EXPECT_EQ(::GetPropW(m_hWnd, L"#TrayIconID#"), nullptr);
    ClickAt(NonClientPart(&platform::user::NonClientLayout::minButton));
    EXPECT_TRUE(::IsIconic(m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
    ::Shell_NotifyIconW(NIM_DELETE, &taken);
}

TEST_F(TrayIconTest, RemovalGivesTheWindowItsProcedureAndBehaviourBack) {
    AddAsTheProgramDoes(TRAYICON_HIDEMINIMIZED | TRAYICON_CLOSEMINIMIZES);
    ASSERT_TRUE(TrayIconRemove(m_hWnd));
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), m_originalProc);
    EXPECT_TRUE(Icons().empty());
    // GetPropW gives null for a property that doesn't exist, so each piece of the tray icon's
    // state must be gone from the window.
    for (LPCWSTR name : {L"#TrayIconID#", L"#TrayIconStyle#", L"#TrayIconNotifyMsg#", L"#TrayIconOldWndProc#",
                         L"#TrayIconMenuHandle#"})
        EXPECT_EQ(::GetPropW(m_hWnd, name), nullptr) << name;
    EXPECT_FALSE(TrayIconRemove(m_hWnd)) << "once only";
    EXPECT_FALSE(TrayIconAppendMenu(m_hWnd, kExit, L"&Exit"));

    ClickAt(NonClientPart(&platform::user::NonClientLayout::minButton));
    EXPECT_TRUE(::IsWindowVisible(m_hWnd)) << "minimised, no longer hidden";
    ::ShowWindow(m_hWnd, SW_RESTORE);
    ClickAt(NonClientPart(&platform::user::NonClientLayout::closeButton));
    EXPECT_FALSE(::IsWindow(m_hWnd)) << "the close box closes again";

    // The icon added again works as the first time.
    CTrayTestWindow* pWnd = CTrayTestWindow::Make(m_bSecondGone);
    ASSERT_NE(pWnd, nullptr);
    // The first object deleted itself when the close box destroyed its window. The fixture now
    // points to the second one, so the helpers and TearDown act on that.
    m_pWnd = pWnd;
    m_hWnd = pWnd->GetSafeHwnd();
    AddAsTheProgramDoes(0);
    // Adding, removing and adding again on one window shows that removal leaves nothing that
    // hinders the next icon.
    ASSERT_TRUE(TrayIconRemove(m_hWnd));
    AddAsTheProgramDoes(0);
    ClickIcon(display::MouseButton::Left, true);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));
}

TEST_F(TrayIconTest, RemovalRefusesAWindowThatAnotherOwnerSubclassedSince) {
    AddAsTheProgramDoes(0);
    // Passes everything on to TrayIconWindowProc, so the window stays served although its
    // outermost procedure is another one.
    const WNDPROC other = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return ::CallWindowProcW(&TrayIconWindowProc, hWnd, message, wParam, lParam);
    };
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(other));
    // Putting the old procedure back now would cut the other owner out of the chain, so the call
    // is refused and the icon stays. It succeeds once TrayIconWindowProc is outermost again.
    EXPECT_FALSE(TrayIconRemove(m_hWnd));
    EXPECT_EQ(Icons().size(), 1u);
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayIconWindowProc));
    EXPECT_TRUE(TrayIconRemove(m_hWnd));
}

TEST_F(TrayIconTest, DestroyingAServedWindowTakesTheIconAwayAndLetsTheWindowsObjectGo) {
    AddAsTheProgramDoes(TRAYICON_HIDEMINIMIZED);
    // Fetched while the window lives, because its properties can't be read after its destruction.
    const auto menu = reinterpret_cast<HMENU>(::GetPropW(m_hWnd, L"#TrayIconMenuHandle#"));
    m_pWnd->DestroyWindow();
    input::PumpUntilIdle();
    EXPECT_TRUE(Icons().empty());
    EXPECT_FALSE(::IsMenu(menu));
    // Set in PostNcDestroy, so it holds only if the tray icon's procedure passed the final
    // messages on to the framework's.
    EXPECT_TRUE(m_bGone) << "the framework window heard the end of its destruction";
}

} // namespace
