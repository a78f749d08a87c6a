// A toolbar built from its toolbar resource, its buttons kept in the registry between runs, reset to
// the resource and restored; damaged stored forms and changed resources.

#include "platform/afx/ScriptedUser.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ToolbarStateIds.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;

// Checks that a toolbar's buttons survive being changed, saved, reset and loaded again. The
// fixture builds one bar from a toolbar resource and docks it in the test frame; the tests then
// edit it, write its state to the registry or put bytes of their own there, and compare its
// command IDs with the list expected. A bar rebuilt from its resource calls back into the frame,
// which swaps in its own Find button in the bars listed in m_bars. A bar local to a test therefore
// has to leave that list before it goes out of scope.
constexpr wchar_t kStateProfile[] = L"Software\\Orvane\\ToolbarStateTest\\";
constexpr UINT kStateBarId = 404;
// The ID of a second bar on the same frame. State saved under it is what a new bar with this ID
// finds when it loads.
constexpr UINT kNextRunBarId = 405;

// The bar's commands in order, 0 for a separator.
std::vector<UINT> Commands(const CQXVPToolBar& bar) {
    std::vector<UINT> commands;
    for (int i = 0; i < bar.GetCount(); ++i)
        commands.push_back(bar.GetItemID(i));
    return commands;
}

// Eight commands and two separators. Swapping in the frame's Find button keeps its ID, so this
// list holds both before and after the reset callback.
const std::vector<UINT> kBuiltInButtons = {ID_TEST_NEW,  ID_TEST_OPEN, ID_TEST_SAVE,  0,
                                           ID_TEST_CUT,  ID_TEST_COPY, ID_TEST_PASTE, 0,
                                           ID_TEST_FIND, ID_TEST_PRINT};

// The registry section of a bar's buttons.
CString SectionOf(UINT nBarId) {
    CString strSection;
    // The profile already ends in a backslash, so bar 404 gets the key QXVToolBar-404 directly
    // under it. The name has to match the one SaveState writes, or StoredButtons comes back empty.
    strSection.Format(L"%sQXVToolBar-%u", kStateProfile, nBarId);
    return strSection;
}

class ToolBarStateTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolBarStateTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        // The frame answers a rebuilt bar the way the program's frame does: Find becomes a button
        // of its own, with its text shown.
        m_pFrame->m_onResetToolbar = [this](UINT uiResID) {
            // Each call is recorded, so a test can tell that a build or a reset told the frame
            // exactly once.
            m_resets.push_back(uiResID);
            CQXVPToolbarButton find(ID_TEST_FIND, -1, L"Find");
            find.m_bText = TRUE;
            find.m_bImage = FALSE;
            // The callback gets a resource ID and not the bar, so the button goes into every
            // listed bar. Each pointer in the list must still be valid here.
            for (CQXVPToolBar* pBar : m_bars)
                pBar->ReplaceButton(ID_TEST_FIND, find);
        };
        // Built only after the callback is set, since loading the resource already calls it and
        // the first test expects that call in m_resets.
        ASSERT_TRUE(MakeBar(m_bar, kStateBarId, IDR_TEST_STATE));
        m_pFrame->m_dockManager.DockControlBar(&m_bar, toolbartest::kDockBarTop);
        m_pFrame->RecalcLayout();
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        FrameTest::TearDown();
        // The default sizes and the keep-items switch belong to the class, not to one bar, so they
        // are put back here lest they carry over into the next test.
        CQXVPToolBar::SetDefaultSizes(CSize(23, 22), CSize(16, 15));
        CQXVPToolBar::SetKeepResourceItems(FALSE);
    }

    // A bar of the frame built from the toolbar resource.
    BOOL MakeBar(CQXVPToolBar& bar, UINT nID, UINT uiResID) {
        // Listed before the load, because the reset callback runs during LoadToolBar and must find
        // this bar to give it the Find button. The entry stays even when creation fails.
        m_bars.push_back(&bar);
        if (!bar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                          CRect(1, 1, 1, 1), nID))
            return FALSE;
        bar.SetWindowText(L"State");
        bar.EnableDocking(CBRS_ALIGN_ANY);
        return bar.LoadToolBar(uiResID);
    }

    // The stored form of the bar's buttons as the registry holds it.
    std::vector<BYTE> StoredButtons(UINT nBarId) {
        // A missing section and a missing value both give an empty vector, so callers check the
        // size before relying on the bytes.
        CQXVPRegistry reg;
        if (!reg.Open(SectionOf(nBarId)))
            return {};
        return reg.Read(L"Buttons").value_or(std::vector<BYTE>{});
    }

    void StoreButtons(UINT nBarId, std::vector<BYTE> bytes) {
        CQXVPRegistry reg;
        // A failed ASSERT leaves only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(reg.CreateKey(SectionOf(nBarId)));
        ASSERT_TRUE(reg.Write(L"Buttons", bytes.data(), static_cast<UINT>(bytes.size())));
    }

    // Declared before the bar, so it is constructed first and destroyed last.
    toolbarstest::RegistryScope m_registry;
    CQXVPToolBar m_bar;
    // Pointers only; the bars belong to the fixture or to the test that made them.
    std::vector<CQXVPToolBar*> m_bars;
    std::vector<UINT> m_resets;
};

TEST_F(ToolBarStateTest, SavedChangedResetToItsResourceAndRestored) {
    // Built from the resource: its commands, images from where its bitmap entered the shared strip,
    // buttons sized by its 16 x 15 images, and the frame told once.
    EXPECT_EQ(kBuiltInButtons, Commands(m_bar));
    // The 16 x 15 image plus 6 pixels each way.
    EXPECT_EQ(CSize(22, 21), m_bar.GetButtonSize());
    // Where the bitmap starts depends on what the shared strip already held, so the image numbers
    // below are checked relative to this offset.
    const int iFirstImage = CQXVPToolBar::GetImages()->GetResourceOffset(IDR_TEST_STATE);
    ASSERT_GE(iFirstImage, 0);
    EXPECT_EQ(iFirstImage, m_bar.GetButton(0)->GetImage());
    // Index 4 but image 3: the separator at index 3 takes no image.
    EXPECT_EQ(iFirstImage + 3, m_bar.GetButton(4)->GetImage()) << "Cut, the fourth image";
    EXPECT_EQ(std::vector<UINT>{IDR_TEST_STATE}, m_resets);
    const int iFind = m_bar.CommandToIndex(ID_TEST_FIND);
    EXPECT_EQ(CString(L"Find"), m_bar.GetButtonText(iFind)) << "the frame's own button";
    const int nBuiltInWidth = ScreenRectOf(m_bar).Width();

    // The user's bar: Open and Cut gone, then saved.
    ASSERT_TRUE(m_bar.RemoveButton(m_bar.CommandToIndex(ID_TEST_OPEN)));
    ASSERT_TRUE(m_bar.RemoveButton(m_bar.CommandToIndex(ID_TEST_CUT)));
    // The removals must be laid out before the width is measured.
    m_bar.RecalcLayout();
    // Eight entries are left: New, Save, separator, Copy, Paste, separator, Find, Print.
    const std::vector<UINT> changed = Commands(m_bar);
    const int nChangedWidth = ScreenRectOf(m_bar).Width();
    // The two widths must differ, or the width checks after the reset and the load would prove
    // nothing.
    EXPECT_LT(nChangedWidth, nBuiltInWidth);
    ASSERT_TRUE(m_bar.SaveState(kStateProfile));

    // Reset: the resource's buttons again, the frame told again, the dock row gives the room back.
    m_resets.clear();
    ASSERT_TRUE(m_bar.CanBeRestored());
    ASSERT_TRUE(m_bar.RestoreOriginalState());
    EXPECT_EQ(kBuiltInButtons, Commands(m_bar));
    EXPECT_EQ(std::vector<UINT>{IDR_TEST_STATE}, m_resets);
    EXPECT_EQ(iFirstImage, m_bar.GetButton(0)->GetImage());
    EXPECT_EQ(nBuiltInWidth, ScreenRectOf(m_bar).Width());

    // Restored: the saved bar, its own button kept with its text, in its saved width.
    ASSERT_TRUE(m_bar.LoadState(kStateProfile));
    // The reset had just brought Open and Cut back, so this shorter list can only have come from
    // the registry.
    EXPECT_EQ(changed, Commands(m_bar));
    EXPECT_EQ(CString(L"Find"), m_bar.GetButtonText(m_bar.CommandToIndex(ID_TEST_FIND)));
    EXPECT_EQ(nChangedWidth, ScreenRectOf(m_bar).Width());
    EXPECT_NE(nullptr, m_bar.GetParentDockBar()) << "still docked";

    // Gone from the registry, a load finds nothing and keeps the bar.
    ASSERT_TRUE(m_bar.RemoveStateFromRegistry(kStateProfile));
    EXPECT_FALSE(m_bar.LoadState(kStateProfile));
    EXPECT_EQ(changed, Commands(m_bar));
}

TEST_F(ToolBarStateTest, TwoBarsShareTheStripWithoutOverlappingImages) {
    CQXVPToolBar second;
    ASSERT_TRUE(MakeBar(second, kNextRunBarId, IDR_TEST_STATE_GROWN));
    const CQXVPToolBarImages* pImages = CQXVPToolBar::GetImages();
    const int iFirst = pImages->GetResourceOffset(IDR_TEST_STATE);
    const int iSecond = pImages->GetResourceOffset(IDR_TEST_STATE_GROWN);
    ASSERT_GE(iFirst, 0);
    // Twelve counts the images in the first bitmap, not its eight commands: the strip advances by
    // whole bitmaps.
    EXPECT_GE(iSecond, iFirst + 12) << "after the first bar's twelve images";
    EXPECT_EQ(iFirst, m_bar.GetButton(0)->GetImage());
    EXPECT_EQ(iSecond, second.GetButton(0)->GetImage());
    // Bold is the ninth image, number 8 from zero.
    EXPECT_EQ(iSecond + 8, second.GetButton(second.CommandToIndex(ID_TEST_BOLD))->GetImage());
    // The bar dies with this test, before TearDown, so its window is destroyed and its pointer
    // dropped while the object still exists.
    second.DestroyWindow();
    m_bars.pop_back();
}

TEST_F(ToolBarStateTest, ALockedBarKeepsItsOwnImagesAndSizes) {
    // Sets the class-wide size apart from the 22 x 21 the locked bar takes from its images, so the
    // checks below can tell the two sizes apart.
    CQXVPToolBar::SetDefaultSizes(CSize(23, 22), CSize(16, 15));
    CQXVPToolBar locked;
    // Listed by hand, because MakeBar has no way to pass the lock flag to LoadToolBar.
    m_bars.push_back(&locked);
    ASSERT_TRUE(locked.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                CRect(1, 1, 1, 1), kNextRunBarId));
    ASSERT_TRUE(locked.LoadToolBar(IDR_TEST_STATE, 0, 0, TRUE));
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_EQ(CSize(22, 21), locked.GetButtonSize());
    EXPECT_EQ(CSize(23, 22), CQXVPToolBar::GetMenuButtonSize()) << "the class-wide size stays";
    // Its images are numbered within its own strip, from its first.
    EXPECT_EQ(0, locked.GetButton(0)->GetImage());
    EXPECT_EQ(3, locked.GetButton(locked.CommandToIndex(ID_TEST_CUT))->GetImage());
    EXPECT_EQ(kBuiltInButtons, Commands(locked));
    locked.DestroyWindow();
    m_bars.pop_back();
}

TEST_F(ToolBarStateTest, TheResetPromptResetsOnlyWhenTheUserAgrees) {
    struct Case {
        const wchar_t* caption;
        int answer;
        const wchar_t* expectedName;
        BOOL bReset;
    };
    // The ampersand and the trailing space are dropped from the caption before it is quoted; an
    // empty caption gives the untitled name.
    const Case cases[] = {{L"&State ", IDCANCEL, L"'State'", FALSE},
                          {L"&State ", IDOK, L"'State'", TRUE},
                          {L"", IDOK, L"'<Untitled>'", TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << CString(c.caption).GetString());
        // Leaves nine of the ten entries, so the count afterwards shows whether a reset took
        // place.
        ASSERT_TRUE(m_bar.RemoveButton(m_bar.CommandToIndex(ID_TEST_OPEN)));
        m_bar.SetWindowText(c.caption);
        std::wstring prompt;
        platform::afx::ScriptedUser user;
        user.WhenModal([&prompt](HWND hDlg) {
            wchar_t text[256] = {};
            // Looks through the dialog's children for the one holding the question. If none does,
            // the prompt stays empty and the name check fails.
            for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr;
                 hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                ::GetWindowTextW(hChild, text, 256);
                if (std::wstring(text).find(L"reset the toolbar") != std::wstring::npos)
                    prompt = text;
            }
        });
        user.Answer(c.answer);
        // Posted, so the call returns at once and the prompt opens while WaitForIdle handles the
        // queue.
        m_bar.PostMessage(QXVTOOLBAR_RESETPROMPT);
        user.WaitForIdle();
        EXPECT_TRUE(user.Problems().empty());
        EXPECT_NE(std::wstring::npos, prompt.find(c.expectedName))
            << std::string(prompt.begin(), prompt.end());
        EXPECT_EQ(c.bReset ? kBuiltInButtons.size() : kBuiltInButtons.size() - 1, Commands(m_bar).size());
        // After Cancel the bar still lacks Open, which the next case needs in order to remove it
        // again.
        if (!c.bReset) {
            ASSERT_TRUE(m_bar.RestoreOriginalState());
        }
    }
}

// A menu button whose submenu holds an item it does not own: written twice, it stores a form where
// two submenus name one item.
class CSharingMenuButton : public CQXVPToolbarMenuButton {
public:
    explicit CSharingMenuButton(CQXVPToolbarMenuButton& item)
        : CQXVPToolbarMenuButton(static_cast<UINT>(-1), nullptr, -1, L"&Menu") {
        m_listCommands.AddTail(&item);
    }
    // Empties the list before the base destructor runs, as the item belongs to the caller and a
    // second button may point to it too.
    ~CSharingMenuButton() override { m_listCommands.RemoveAll(); }
};

// A stored form written through an archive.
std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write) {
    registryform::Bytes bytes;
    registryform::Store(write, bytes);
    return bytes;
}

TEST_F(ToolBarStateTest, ADamagedOrShortStoredFormLeavesTheBuiltInBar) {
    // With Open missing from the saved form, a damaged copy that was still applied would show up
    // as a list other than the built-in one.
    ASSERT_TRUE(m_bar.RemoveButton(m_bar.CommandToIndex(ID_TEST_OPEN)));
    ASSERT_TRUE(m_bar.SaveState(kStateProfile));
    const std::vector<BYTE> good = StoredButtons(kStateBarId);
    ASSERT_GT(good.size(), 40u);
    const DWORD dwAlignment = m_bar.GetBarStyle() & CBRS_ALIGN_ANY;

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"cut in half", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"one byte short", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"a word only", {0x01, 0xF0}},
        {"noise", std::vector<BYTE>(64, 0xFF)},
        {"a count far beyond the data", Archived([](CArchive& ar) {
             ar << DWORD{CBRS_ALIGN_TOP} << DWORD{1};
             // Promises a million buttons and ends there, so the reader meets the end of the data
             // instead.
             ar.WriteCount(1'000'000);
         })},
        {"a missing button", Archived([](CArchive& ar) {
             ar << DWORD{CBRS_ALIGN_TOP} << DWORD{1};
             ar.WriteCount(1);
             ar << static_cast<const CObject*>(nullptr);
         })},
        {"two submenus naming one item", Archived([](CArchive& ar) {
             ar << DWORD{CBRS_ALIGN_TOP} << DWORD{1};
             // Declared before the two menus, so it outlives both lists that point to it.
             CQXVPToolbarMenuButton item(ID_TEST_NEW, nullptr, -1, L"New");
             CSharingMenuButton first(item);
             CSharingMenuButton second(item);
             ar.WriteCount(2);
             ar << static_cast<CObject*>(&first) << static_cast<CObject*>(&second);
             ar << TRUE << CString(L"Menus") << 0;
         })},
        {"one button named twice", Archived([](CArchive& ar) {
             ar << DWORD{CBRS_ALIGN_TOP} << DWORD{1};
             CQXVPToolbarButton button(ID_TEST_NEW, 0, L"New");
             ar.WriteCount(2);
             // The archive writes an object in full once and refers back to it after that, so the
             // second entry names the first button again.
             ar << static_cast<CObject*>(&button) << static_cast<CObject*>(&button);
             ar << TRUE << CString(L"Twice") << 0;
         })},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the built-in bar; the first time round this also undoes the
        // removal of Open above.
        ASSERT_TRUE(m_bar.RestoreOriginalState());
        StoreButtons(kStateBarId, c.bytes);
        // The result is not checked: what counts is that the bar keeps its buttons, alignment and
        // dock row.
        m_bar.LoadState(kStateProfile);
        EXPECT_EQ(kBuiltInButtons, Commands(m_bar));
        EXPECT_EQ(dwAlignment, m_bar.GetBarStyle() & CBRS_ALIGN_ANY);
        EXPECT_NE(nullptr, m_bar.GetParentDockBar());
    }
}

TEST_F(ToolBarStateTest, ASavedBarFollowsItsChangedResource) {
    // Switched on before the save, so it covers both the save and the loads that follow.
    CQXVPToolBar::SetKeepResourceItems(TRUE);
    // The user's bar of the resource as built in, Open removed, saved.
    ASSERT_TRUE(m_bar.RemoveButton(m_bar.CommandToIndex(ID_TEST_OPEN)));
    const std::vector<UINT> saved = Commands(m_bar);
    // Saved under the other bar's ID, since each new bar below looks for its state under its own.
    ASSERT_TRUE(m_bar.SaveState(kStateProfile, kNextRunBarId));

    struct Case {
        const char* what;
        UINT uiResID;
        std::vector<UINT> expected;
        BOOL bChanged;
    };
    // The user's removal and the resource's change are both kept. From the nine saved entries, the
    // grown resource gives ten, with Bold added at the end, and the shrunk one eight, with Paste
    // gone; Open stays away in each.
    const Case cases[] = {
        {"the same resource", IDR_TEST_STATE, saved, FALSE},
        {"a command gained at the end",
         IDR_TEST_STATE_GROWN,
         {ID_TEST_NEW, ID_TEST_SAVE, 0, ID_TEST_CUT, ID_TEST_COPY, ID_TEST_PASTE, 0, ID_TEST_FIND,
          ID_TEST_PRINT, ID_TEST_BOLD},
         TRUE},
        {"a command lost",
         IDR_TEST_STATE_SHRUNK,
         {ID_TEST_NEW, ID_TEST_SAVE, 0, ID_TEST_CUT, ID_TEST_COPY, 0, ID_TEST_FIND, ID_TEST_PRINT},
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The next run: a new bar built from the resource it has now, then its saved state.
        CQXVPToolBar nextRun;
        // The resource has to be loaded first, as the saved state is then compared with what the
        // bar was built from.
        ASSERT_TRUE(MakeBar(nextRun, kNextRunBarId, c.uiResID));
        ASSERT_TRUE(nextRun.LoadState(kStateProfile));
        EXPECT_EQ(c.expected, Commands(nextRun));
        EXPECT_EQ(c.bChanged, nextRun.IsOriginalItemsChanged());
        // Frees the ID and the list entry, as the next case makes another bar with the same ID.
        nextRun.DestroyWindow();
        m_bars.pop_back();
    }
}

} // namespace
