// The bars the frame makes by itself: user-defined toolbars asked for by name, made only from free
// ids of their range, floated and deleted again, and kept between runs where they have a saved
// state; menus torn off into bars, saved while visible and numbered from 0, and made again at the
// next start only when their stored class is a toolbar.

#include "ui/frames/FrameImpl.h"

#include "platform/controls/MessageBox.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace framestest;
namespace input = platform::user::input;

// The user toolbar tests use ids 0xE830 to 0xE832 at most, clear of the 0xE840 to 0xE842 given to
// torn-off bars below.
constexpr UINT kFirstUserID = 0xE830;

// Each test starts with a fresh frame and a hook that records message boxes. A restart is played
// by Remake: state saved through one frame's CQXVPFrameImpl has to come back through the next
// one's, with only the registry between them.
class FrameImplBarsTest : public dockingtest::FrameTest<CFrameTestFrame> {
protected:
    FrameImplBarsTest() : FrameTest(9000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The hook keeps the box's text and answers IDOK at once, so a refusal can be checked
        // without a user. It goes in before Remake so that boxes raised while the frame is made
        // are recorded too.
        m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
        Remake();
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be taken out before the fixture is destroyed.
        platform::controls::SetMessageBoxHook(std::move(m_previousHook));
        FrameTest::TearDown();
    }

    // The program closed and started again: a new frame over the same registry.
    void Remake() {
        // The first call, from SetUp, finds no window to close; later calls close the frame of the
        // run before.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        // Messages left by the old frame's closing are handled before the new frame exists.
        input::PumpUntilIdle();
        Adopt(CFrameTestFrame::Make(CRect(40, 40, 760, 560)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    CQXVPFrameImpl& Impl() { return m_pFrame->GetFrameImpl(); }
    CQXVPToolBar* CreateByMessage(LPCWSTR lpszName) {
        // Sent, not posted: the handler's result is the new bar's address, or null when refused,
        // and lpszName need only last for the call.
        return reinterpret_cast<CQXVPToolBar*>(
            m_pFrame->SendMessage(QXVTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(lpszName)));
    }
    static CString TextOf(const CWnd& wnd) {
        CString strText;
        wnd.GetWindowText(strText);
        return strText;
    }
    // A bar as a menu torn off leaves it: a toolbar of the frame with one button, floating.
    CQXVPToolBar* TearOff(UINT nID, LPCWSTR lpszName, UINT uiCommand) {
        auto* pBar = new CQXVPToolBar;
        if (!pBar->Create(m_pFrame, CQXVPFrameImpl::kUserToolbarStyle, nID)) {
            // Nobody else has been given the bar yet, so a failed creation is cleaned up here;
            // after this point the fixture never deletes it.
            delete pBar;
            return nullptr;
        }
        pBar->SetWindowText(lpszName);
        pBar->InsertButton(std::make_unique<CQXVPToolbarButton>(uiCommand, -1, L"Item"));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pBar->FloatControlBar(CRect(300, 300, 400, 340));
        Impl().AddTearOffBar(pBar);
        return pBar;
    }
    static BOOL KeyExists(LPCWSTR lpszKey) {
        CQXVPRegistryHolder holder;
        // The key is opened and not created, so asking about it does not make it exist.
        return holder.Create(FALSE, TRUE).Open(lpszKey);
    }

    // A member of the fixture and not of the frame, so it lasts through every Remake within a
    // test.
    toolbarstest::RegistryScope m_registry;
    std::vector<std::wstring> m_boxes;
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(FrameImplBarsTest, WithoutARangeNoUserToolbarIsMadeAndTheUserIsTold) {
    EXPECT_EQ(CreateByMessage(L"Mine"), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    // The unset range counts as one id.
    EXPECT_EQ(m_boxes[0], L"You can't create more than 1 user-defined toolbars!");
    EXPECT_TRUE(Impl().GetUserToolbars().empty());
}

TEST_F(FrameImplBarsTest, UserToolbarsTakeTheFreeIdsOfTheirRangeFloatAndGoWhenDeleted) {
    // Both ends belong to the range: 0xE830 and 0xE831 make two ids, so the third request below is
    // refused with a 2 in its message.
    Impl().SetUserToolbarRange(kFirstUserID, kFirstUserID + 1);
    CQXVPToolBar* pFirst = CreateByMessage(L"Mine");
    CQXVPToolBar* pSecond = CreateByMessage(L"Yours");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetDlgCtrlID(), static_cast<int>(kFirstUserID));
    EXPECT_EQ(pSecond->GetDlgCtrlID(), static_cast<int>(kFirstUserID + 1));
    EXPECT_TRUE(pFirst->IsFloating());
    EXPECT_EQ(TextOf(*pFirst), L"Mine");
    EXPECT_TRUE(Impl().IsUserDefinedToolbar(pSecond));
    EXPECT_FALSE(Impl().IsUserDefinedToolbar(&m_pFrame->m_wndStandard));

    EXPECT_EQ(CreateByMessage(L"Third"), nullptr);
    // Exactly one box also shows that the two successful requests raised none.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"You can't create more than 2 user-defined toolbars!");

    // The handle is taken beforehand because pFirst must not be used once the bar is deleted.
    const HWND hFirst = pFirst->GetSafeHwnd();
    EXPECT_EQ(m_pFrame->SendMessage(QXVTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(pFirst)), TRUE);
    input::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hFirst));
    // A bar the frame did not make is not its to delete.
    EXPECT_EQ(m_pFrame->SendMessage(QXVTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(&m_pFrame->m_wndStandard)),
              FALSE);
    EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
    // The id given up is free again.
    CQXVPToolBar* pAgain = CreateByMessage(L"Again");
    ASSERT_NE(pAgain, nullptr);
    // 0xE831 is still held by the second bar, so only the id of the deleted one can be given out.
    EXPECT_EQ(pAgain->GetDlgCtrlID(), static_cast<int>(kFirstUserID));
}

TEST_F(FrameImplBarsTest, UserToolbarsComeBackOnlyWhereAStateWasSaved) {
    constexpr wchar_t kPrefix[] = L"Software\\Orvane\\Frames\\";
    Impl().SetUserToolbarRegistryPrefix(kPrefix);
    Impl().SetUserToolbarRange(kFirstUserID, kFirstUserID + 2);
    CQXVPToolBar* pBar = CreateByMessage(L"Mine");
    ASSERT_NE(pBar, nullptr);
    pBar->InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_NEW, 0, nullptr));
    pBar->InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_OPEN, 1, nullptr));
    Impl().SaveUserToolbars(FALSE);

    Remake();
    // The prefix and range were set on the old frame's implementation, so the new one needs both
    // again before it loads.
    Impl().SetUserToolbarRegistryPrefix(kPrefix);
    Impl().SetUserToolbarRange(kFirstUserID, kFirstUserID + 2);
    Impl().LoadUserToolbars();
    // The range offers three ids but only 0xE830 had a bar to save, so one bar comes back and the
    // other two ids stay unused.
    ASSERT_EQ(Impl().GetUserToolbars().size(), 1u);
    CQXVPToolBar* pLoaded = Impl().GetUserToolbars().front();
    EXPECT_EQ(pLoaded->GetDlgCtrlID(), static_cast<int>(kFirstUserID));
    EXPECT_EQ(TextOf(*pLoaded), L"Mine");
    ASSERT_EQ(pLoaded->GetCount(), 2);
    EXPECT_EQ(pLoaded->GetItemID(1), static_cast<UINT>(ID_FRAME_OPEN));
    EXPECT_TRUE(pLoaded->IsWindowVisible());
}

TEST_F(FrameImplBarsTest, OnlyVisibleTornOffBarsAreSavedNumberedFromZeroAndComeBack) {
    CQXVPToolBar* pHidden = TearOff(0xE840, L"File", ID_FRAME_SAVE);
    CQXVPToolBar* pShown = TearOff(0xE841, L"Edit", ID_FRAME_COPY);
    ASSERT_NE(pHidden, nullptr);
    ASSERT_NE(pShown, nullptr);
    pHidden->ShowControlBar(FALSE, FALSE, FALSE);
    Impl().SaveTearOffBars(FALSE);
    // Numbers count the bars saved, not the bars torn off: the hidden File bar is skipped, so
    // Edit, torn off second, gets 0 and there is no key 1.
    EXPECT_TRUE(KeyExists(L"ControlBars-TearOff-0"));
    EXPECT_FALSE(KeyExists(L"ControlBars-TearOff-1"));

    Remake();
    Impl().LoadTearOffBars();
    ASSERT_EQ(Impl().GetTearOffBars().GetCount(), 1);
    auto* pLoaded = static_cast<CQXVPToolBar*>(Impl().GetTearOffBars().GetHead());
    // The id is the bar's own, not derived from the key's number: key 0 gives back 0xE841.
    EXPECT_EQ(pLoaded->GetDlgCtrlID(), 0xE841);
    EXPECT_EQ(TextOf(*pLoaded), L"Edit");
    ASSERT_EQ(pLoaded->GetCount(), 1);
    EXPECT_EQ(pLoaded->GetItemID(0), static_cast<UINT>(ID_FRAME_COPY));
    EXPECT_TRUE(pLoaded->IsWindowVisible());

    // Saving again replaces what was saved before: one bar, one key.
    Impl().SaveTearOffBars(FALSE);
    EXPECT_TRUE(KeyExists(L"ControlBars-TearOff-0"));
    EXPECT_FALSE(KeyExists(L"ControlBars-TearOff-1"));
}

TEST_F(FrameImplBarsTest, AStoredTornOffBarOfAClassThatIsNoToolbarIsRefused) {
    {
        // The inner scope ends the holder and its key before LoadTearOffBars reads the same entry.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(L"ControlBars-TearOff-0"));
        reg.Write(L"ID", static_cast<DWORD>(0xE842));
        reg.Write(L"Name", L"Intruder");
        // CObList is a CObject that can be serialized, so the state is written properly and only
        // its class is wrong for a bar.
        CObList notABar;
        ASSERT_TRUE(reg.Write(L"State", static_cast<CObject*>(&notABar)));
    }
    // A bar made and then dropped could miss the tear-off list yet remain among all toolbars, so
    // the overall count is compared as well.
    const int nToolbarsBefore = static_cast<int>(CQXVPToolBar::GetAllToolbars().GetCount());
    Impl().LoadTearOffBars();
    EXPECT_TRUE(Impl().GetTearOffBars().IsEmpty());
    EXPECT_EQ(m_pFrame->GetDlgItem(0xE842), nullptr);
    EXPECT_EQ(static_cast<int>(CQXVPToolBar::GetAllToolbars().GetCount()), nToolbarsBefore);
}

} // namespace
