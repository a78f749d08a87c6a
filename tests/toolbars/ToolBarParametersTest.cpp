// The class-wide parameters of the toolbars and menus in a registry of the test's own: written in
// one section and read back whole; a section missing leaves everything as it was; a damaged value
// ends the reading there; the large-icons flag read alone sizes the bars made next.

#include "platform/base/TextCodec.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kParametersProfile[] = L"Software\\Orvane\\ToolBarParametersTest\\";
constexpr wchar_t kParametersSection[] = L"Software\\Orvane\\ToolBarParametersTest\\QXVToolbarParameters";
constexpr UINT kFind = 33006;
constexpr UINT kPrint = 33007;

// Every parameter as a program reads it.
struct Parameters {
    BOOL bTooltips;
    BOOL bShortcutKeys;
    BOOL bLargeIcons;
    int nAnimation;
    BOOL bRecentlyUsedMenus;
    BOOL bMenuShadows;
    BOOL bShowAllMenusAfterDelay;
    BOOL bLook2000;
    UINT nFindUses;

    static Parameters Now() {
        return {CQXVPToolBar::GetShowTooltips(),
                ShortcutKeys::Get(),
                CQXVPToolBar::IsLargeIcons(),
                CQXVPPopupMenu::s_nAnimationType,
                CQXVPMenuBar::IsRecentlyUsedMenus(),
                CQXVPPopupMenu::s_bMenuShadows,
                CQXVPMenuBar::IsShowAllMenusAfterDelay(),
                VisualManagerInstance()->look2000,
                CQXVPToolBar::GetUsageCount().GetCount(kFind)};
    }
    void Apply() const {
        CQXVPToolBar::SetShowTooltips(bTooltips);
        CQXVPToolBar::SetShowShortcutKeys(bShortcutKeys);
        CQXVPToolBar::SetLargeIcons(bLargeIcons);
        CQXVPPopupMenu::s_nAnimationType = nAnimation;
        CQXVPMenuBar::SetRecentlyUsedMenus(bRecentlyUsedMenus);
        CQXVPPopupMenu::s_bMenuShadows = bMenuShadows;
        CQXVPMenuBar::SetShowAllMenusAfterDelay(bShowAllMenusAfterDelay);
        VisualManagerInstance()->SetLook2000(bLook2000);
        CQXVPToolBar::GetUsageCount().Reset();
        for (UINT n = 0; n < nFindUses; ++n)
            CQXVPToolBar::AddCommandUsage(kFind);
    }
    bool operator==(const Parameters&) const = default;

    // The shortcut-keys flag has a setter only; a toolbar reads it.
    struct ShortcutKeys : CQXVPToolBar {
        static BOOL Get() { return Settings().bShowShortcutKeys; }
    };
};

void PrintTo(const Parameters& p, std::ostream* os) {
    *os << "{tips " << p.bTooltips << ", keys " << p.bShortcutKeys << ", large " << p.bLargeIcons
        << ", animation " << p.nAnimation << ", recent " << p.bRecentlyUsedMenus << ", shadows "
        << p.bMenuShadows << ", delay " << p.bShowAllMenusAfterDelay << ", 2000 " << p.bLook2000
        << ", find uses " << p.nFindUses << "}";
}

const Parameters kDefaults{TRUE, TRUE, FALSE, popupmenu::kAnimationNone, TRUE, TRUE, TRUE, FALSE, 0};
// Every parameter away from its default.
const Parameters kChanged{FALSE, FALSE, TRUE, popupmenu::kAnimationSlide, FALSE, FALSE, FALSE, TRUE, 3};

class ToolBarParametersTest : public ::testing::Test {
protected:
    void SetUp() override { kDefaults.Apply(); }
    void TearDown() override { kDefaults.Apply(); }

    // Replaces one stored value by one it cannot be read as: a word where a number belongs, an
    // archive cut short where the usage counts belong.
    static void Spoil(LPCTSTR lpszValueName) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(kParametersSection));
        BYTE cutShort[] = {0x03, 0x00, 0x00, 0x00, 0x02};
        if (CString(lpszValueName) == L"CommandsUsage")
            ASSERT_TRUE(reg.Write(lpszValueName, cutShort, sizeof(cutShort)));
        else
            ASSERT_TRUE(reg.Write(lpszValueName, L"damaged"));
    }

    toolbarstest::RegistryScope m_registry;
};

TEST_F(ToolBarParametersTest, EveryParameterComesBackFromItsSection) {
    kChanged.Apply();
    CQXVPToolBar::AddCommandUsage(kPrint);
    ASSERT_TRUE(CQXVPToolBar::SaveParameters(kParametersProfile));

    // The section holds the nine values, integers for the flags and the animation.
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kParametersSection));
    const struct {
        const wchar_t* name;
        int nValue;
    } stored[] = {{L"Tooltips", 0},
                  {L"ShortcutKeys", 0},
                  {L"LargeIcons", 1},
                  {L"MenuAnimation", 2},
                  {L"RecentlyUsedMenus", 0},
                  {L"MenuShadows", 0},
                  {L"ShowAllMenusAfterDelay", 0},
                  {L"Look2000", 1}};
    for (const auto& value : stored) {
        int nValue = -1;
        EXPECT_TRUE(reg.Read(value.name, nValue)) << platform::text::WideToUtf8(value.name);
        EXPECT_EQ(nValue, value.nValue) << platform::text::WideToUtf8(value.name);
    }
    CCmdUsageCount counts;
    EXPECT_TRUE(reg.Read(L"CommandsUsage", static_cast<CObject&>(counts)));
    EXPECT_EQ(counts.GetCount(kFind), 3u);
    EXPECT_EQ(counts.GetCount(kPrint), 1u);

    kDefaults.Apply();
    ASSERT_TRUE(CQXVPToolBar::LoadParameters(kParametersProfile));
    EXPECT_EQ(Parameters::Now(), kChanged);
    EXPECT_EQ(CQXVPToolBar::GetUsageCount().GetCount(kPrint), 1u);
    // The large sizes follow the flag read.
    EXPECT_EQ(CQXVPToolBar().GetImageSize(), CSize(32, 30));
}

TEST_F(ToolBarParametersTest, WithoutItsSectionNothingChanges) {
    kChanged.Apply();
    EXPECT_FALSE(CQXVPToolBar::LoadParameters(kParametersProfile));
    EXPECT_FALSE(CQXVPToolBar::LoadLargeIconsState(kParametersProfile));
    EXPECT_EQ(Parameters::Now(), kChanged);
}

TEST_F(ToolBarParametersTest, ADamagedValueEndsTheReadingThere) {
    struct Case {
        const wchar_t* damaged;
        // The parameters after loading the changed ones over the defaults.
        Parameters loaded;
    };
    // What was read before the damaged value is taken; the animation and the 2000 flag are off
    // unless read; the rest keeps its value.
    const std::vector<Case> cases = {
        {L"LargeIcons", {FALSE, FALSE, FALSE, popupmenu::kAnimationNone, TRUE, TRUE, TRUE, FALSE, 0}},
        {L"MenuAnimation", {FALSE, FALSE, TRUE, popupmenu::kAnimationNone, TRUE, TRUE, TRUE, FALSE, 0}},
        {L"Look2000", {FALSE, FALSE, TRUE, popupmenu::kAnimationSlide, FALSE, FALSE, FALSE, FALSE, 0}},
        {L"CommandsUsage", {FALSE, FALSE, TRUE, popupmenu::kAnimationSlide, FALSE, FALSE, FALSE, TRUE, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::text::WideToUtf8(c.damaged));
        kChanged.Apply();
        ASSERT_TRUE(CQXVPToolBar::SaveParameters(kParametersProfile));
        Spoil(c.damaged);
        kDefaults.Apply();
        EXPECT_FALSE(CQXVPToolBar::LoadParameters(kParametersProfile));
        EXPECT_EQ(Parameters::Now(), c.loaded);
    }

    // An animation kind that names none is no animation.
    kChanged.Apply();
    ASSERT_TRUE(CQXVPToolBar::SaveParameters(kParametersProfile));
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(kParametersSection));
        ASSERT_TRUE(reg.Write(L"MenuAnimation", 9));
    }
    EXPECT_FALSE(CQXVPToolBar::LoadParameters(kParametersProfile));
    EXPECT_EQ(CQXVPPopupMenu::s_nAnimationType, popupmenu::kAnimationNone);
}

TEST_F(ToolBarParametersTest, TheLargeIconsFlagReadAloneSizesTheBarsMadeNext) {
    kChanged.Apply();
    ASSERT_TRUE(CQXVPToolBar::SaveParameters(kParametersProfile));
    kDefaults.Apply();
    ASSERT_TRUE(CQXVPToolBar::LoadLargeIconsState(kParametersProfile));
    EXPECT_TRUE(CQXVPToolBar::IsLargeIcons());
    EXPECT_EQ(CQXVPToolBar().GetImageSize(), CSize(32, 30));
    // Nothing else is read.
    Parameters expected = kDefaults;
    expected.bLargeIcons = TRUE;
    EXPECT_EQ(Parameters::Now(), expected);
}

} // namespace
