// The rebar's band layout kept between runs: the user drags a band to another place and closes the
// frame, and the next frame shows the bands in that order; a fixed band keeps its width over saves
// and loads; a damaged saved value is refused whole and changes nothing; a rebar never saved does
// not keep the others from loading.

#include "ui/frames/RebarBandState.h"
#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/ReBarTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/RebarBandStateForm.h"
#include "ui/frames/Workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using framestest::CReBarTestFrame;
using framestest::kEditBandId;
using framestest::kFormatBandId;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

// Each test makes a frame under a registry scope and workspace of its own, changes the bands as a
// user would, and then saves and loads either through the workspace, by closing and remaking the
// frame, or directly with SaveState and LoadState. ReadValue and WriteValue reach the same
// registry key from outside, so tests can look at the stored bytes or replace them. The registry,
// application and workspace must exist before MakeFrame and outlive the frame.
class RebarBandStateTest : public dockingtest::FrameTest<CReBarTestFrame> {
protected:
    RebarBandStateTest() : FrameTest(5'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        m_pWorkspace = std::make_unique<CQXVPWorkspace>();
        m_pWorkspace->SetRegistryBase(L"Settings");
    }

    void TearDown() override {
        // The frame goes first, while the workspace it saves through still exists; the rest
        // follows in the reverse order of SetUp.
        FrameTest::TearDown();
        m_pWorkspace.reset();
        m_pApp.reset();
        m_pRegistry.reset();
    }

    // A frame as the program makes one: LoadFrame loads its saved state.
    CReBarTestFrame& MakeFrame() {
        CReBarTestFrame* pFrame = CReBarTestFrame::Make(CRect(40, 40, 760, 560));
        input::PumpUntilIdle();
        Adopt(pFrame);
        return *pFrame;
    }

    // The user closes the frame, which saves its state.
    void CloseFrame() {
        m_pFrame->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
        // Asked through the kept handle, since the frame object must not be touched once its
        // window has closed. Adopt(nullptr) then makes the fixture forget it, which leaves room
        // for the next MakeFrame.
        EXPECT_FALSE(::IsWindow(m_hFrame));
        Adopt(nullptr);
    }

    CString Path() const { return m_pWorkspace->GetRegSectionPath(); }
    // The number is the rebar's control id, kReBarId; if that constant changes, this name must
    // follow.
    CString Key() const { return Path() + L"QXVRebar-601"; }

    std::optional<std::vector<BYTE>> ReadValue(LPCTSTR lpszValue) const {
        CQXVPRegistryHolder holder;
        // The second argument is TRUE for this read and FALSE in WriteValue, which has to create
        // the key and write.
        CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.Open(Key()))
            return std::nullopt;
        return registry.Read(lpszValue);
    }

    void WriteValue(LPCTSTR lpszValue, std::vector<BYTE> bytes) const {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(Key()));
        ASSERT_TRUE(registry.Write(lpszValue, bytes.data(), static_cast<UINT>(bytes.size())));
    }

    // The user drags the band at the position by its gripper to the left end of the rebar.
    void DragBandToFront(UINT nBand) {
        CReBarTestFrame& frame = *m_pFrame;
        const CRect rectBand = frame.BandRect(nBand);
        // Four pixels in from the band's left edge lies on the gripper. The point is in the
        // rebar's client coordinates, so it is converted before the mouse gets it.
        CPoint grip(rectBand.left + 4, rectBand.CenterPoint().y);
        frame.m_wndReBar.ClientToScreen(&grip);
        // The height stays that of the gripper, so the band moves along its row and not into
        // another one.
        CPoint front(ScreenRectOf(frame.m_wndReBar).left + 2, grip.y);
        input::Drag(grip, front, 6);
        input::PumpUntilIdle();
    }

    void MakeFixed(UINT nBand) {
        REBARBANDINFO info{};
        info.cbSize = sizeof(info);
        // Only the style is masked in: the band keeps its width and child, but its whole style
        // word is replaced.
        info.fMask = RBBIM_STYLE;
        info.fStyle = RBBS_FIXEDSIZE;
        ASSERT_TRUE(m_pFrame->m_wndReBar.SetBandInfo(nBand, &info));
    }

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CQXVPWorkspace> m_pWorkspace;
};

TEST_F(RebarBandStateTest, SwappedBandsComeBackInTheirSavedOrder) {
    MakeFrame();
    ASSERT_EQ(m_pFrame->BandOrder(), (std::vector<UINT>{kEditBandId, kFormatBandId}));
    DragBandToFront(1);
    ASSERT_EQ(m_pFrame->BandOrder(), (std::vector<UINT>{kFormatBandId, kEditBandId}));
    const CRect rectMoved = m_pFrame->BandRect(0);
    CloseFrame();
    ASSERT_TRUE(ReadValue(QXVRegRebarBands).has_value());
    // Two bands with a four-byte id each.
    EXPECT_EQ(ReadValue(QXVRegRebarIDs)->size(), 8u);

    CReBarTestFrame& frame = MakeFrame();
    EXPECT_EQ(frame.BandOrder(), (std::vector<UINT>{kFormatBandId, kEditBandId}));
    // The position counts as well as the order: the moved band must return to the very rectangle
    // it had before the close.
    EXPECT_EQ(frame.BandRect(0), rectMoved);
    CRect rectChild;
    frame.m_wndFormatBand.GetWindowRect(rectChild);
    frame.m_wndReBar.ScreenToClient(rectChild);
    EXPECT_LT(rectChild.left, frame.BandRect(1).left) << "the toolbar came with its band";
}

TEST_F(RebarBandStateTest, SaveLoadAndSaveKeepAFixedBandsWidth) {
    CReBarTestFrame& frame = MakeFrame();
    MakeFixed(0);
    const CRect rectFixed = frame.BandRect(0);
    CQXVPRebarBandState::SaveState(Path(), &frame);
    const std::optional<std::vector<BYTE>> first = ReadValue(QXVRegRebarBands);
    ASSERT_TRUE(first.has_value());
    // Two bands at 80 bytes a record.
    ASSERT_EQ(first->size(), 160u);
    // Repeated so that a width that grows or shrinks by even one pixel per save and load shows up,
    // both in the rectangle and in the stored bytes.
    for (int i = 0; i < 5; ++i) {
        CQXVPRebarBandState::LoadState(Path(), &frame);
        EXPECT_EQ(frame.BandRect(0), rectFixed) << "cycle " << i;
        CQXVPRebarBandState::SaveState(Path(), &frame);
        EXPECT_EQ(ReadValue(QXVRegRebarBands), first) << "cycle " << i;
    }

    // And through the workspace, from one frame to the next.
    CloseFrame();
    // The first frame is gone by now, so its reference is not used again; rectFixed is a copy and
    // still serves for comparison.
    CReBarTestFrame& next = MakeFrame();
    REBARBANDINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE;
    next.m_wndReBar.GetBandInfo(0, &info);
    EXPECT_EQ(info.fStyle & RBBS_FIXEDSIZE, RBBS_FIXEDSIZE);
    EXPECT_EQ(next.BandRect(0).Width(), rectFixed.Width());
}

TEST_F(RebarBandStateTest, ADamagedValueIsRefusedAndChangesNothing) {
    CReBarTestFrame& frame = MakeFrame();
    CQXVPRebarBandState::SaveState(Path(), &frame);
    const std::vector<BYTE> rbi = *ReadValue(QXVRegRebarBands);
    const std::vector<BYTE> ids = *ReadValue(QXVRegRebarIDs);
    // Field offsets in the second record.
    constexpr size_t kSecond = 80;
    using Damage = std::function<void(std::vector<BYTE>&, std::vector<BYTE>&)>;
    // Each case changes copies of a good save. Offsets follow REBARBANDINFO with four-byte
    // handles: size at 0, mask at 4, child window at 32, width at 44. Byte 46 is the third of the
    // little-endian width, so 0x10 there makes it at least 0x100000, or 1,048,576 pixels. Dropping
    // 80 of the 160 bytes leaves one record for two ids.
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"intact", [](auto&, auto&) {}},
        {"a band record cut short", [](auto& r, auto&) { r.pop_back(); }},
        {"a record short of its count", [](auto& r, auto&) { r.resize(r.size() - 80); }},
        {"an id cut short", [](auto&, auto& i) { i.pop_back(); }},
        {"a record sized 76", [](auto& r, auto&) { r[kSecond] = 76; }},
        {"a record naming its text", [](auto& r, auto&) { r[kSecond + 4] |= RBBIM_TEXT; }},
        {"a record with a child window", [](auto& r, auto&) { r[kSecond + 32] = 1; }},
        {"a width beyond any screen", [](auto& r, auto&) { r[kSecond + 46] = 0x10; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> damagedRbi = rbi;
        std::vector<BYTE> damagedIds = ids;
        c.damage(damagedRbi, damagedIds);
        WriteValue(QXVRegRebarBands, damagedRbi);
        WriteValue(QXVRegRebarIDs, damagedIds);
        // The user's order differs from the saved one; only a whole value puts the saved one back.
        DragBandToFront(1);
        ASSERT_EQ(frame.BandOrder(), (std::vector<UINT>{kFormatBandId, kEditBandId}));
        const CRect rectBefore = frame.BandRect(0);
        CQXVPRebarBandState::LoadState(Path(), &frame);
        // The intact case is the control: it proves that loading does restore the saved order, so
        // an unchanged order in the other cases means a refusal. It also leaves Edit in front,
        // ready for the next case.
        if (damagedRbi == rbi && damagedIds == ids) {
            EXPECT_EQ(frame.BandOrder(), (std::vector<UINT>{kEditBandId, kFormatBandId}));
            continue;
        }
        EXPECT_EQ(frame.BandOrder(), (std::vector<UINT>{kFormatBandId, kEditBandId}));
        EXPECT_EQ(frame.BandRect(0), rectBefore);
        // After a refusal Format is still in front. Dragging position 1 forward again restores
        // Edit, Format, which the next case's first drag expects.
        DragBandToFront(1);
    }
}

TEST_F(RebarBandStateTest, ARebarNeverSavedDoesNotKeepTheOthersFromLoading) {
    CReBarTestFrame& frame = MakeFrame();
    // Saved before the drag, so the stored order is Edit, Format while the screen shows Format,
    // Edit; only a real load can bring the first one back.
    CQXVPRebarBandState::SaveState(Path(), &frame);
    DragBandToFront(1);
    // A rebar made since the save, met first on the walk over the frame's windows.
    CQXVPReBar wndNew;
    // Saved state is kept under the rebar's id, and nothing was stored for 602.
    ASSERT_TRUE(wndNew.Create(&frame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | CBRS_TOP, 602));
    ::SetWindowPos(wndNew.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CQXVPRebarBandState::LoadState(Path(), &frame);
    EXPECT_EQ(frame.BandOrder(), (std::vector<UINT>{kEditBandId, kFormatBandId}));
    // Destroyed while its parent frame still lives and before the local object leaves scope.
    wndNew.DestroyWindow();
}

} // namespace
