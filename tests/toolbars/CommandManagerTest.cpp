// The command manager: which image a command keeps, the commands shown without images, and that
// list's round trip through the registry.

#include "ui/toolbars/CommandManager.h"

#include "RegistryScope.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegistryHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The closing backslash is part of the profile: the section name follows it directly, as kSection
// shows.
constexpr wchar_t kProfile[] = L"Software\\OrvaneTest\\Commands\\";
constexpr wchar_t kSection[] = L"Software\\OrvaneTest\\Commands\\QXVCommandManager";

// Asks about each candidate in turn and keeps their order, so the result compares directly with a
// written list. A command that is listed but not among the candidates goes unnoticed, so a test
// has to name every id it cares about.
std::vector<UINT> CommandsWithoutImages(const CQXVPCommandManager& manager, std::vector<UINT> candidates) {
    std::vector<UINT> found;
    for (UINT uiCmd : candidates)
        if (manager.IsMenuItemWithoutImage(uiCmd))
            found.push_back(uiCmd);
    return found;
}

// The first call for a command settles whether its image is a default or a user one. A later call
// of the same kind replaces the index, and one of the other kind is ignored: after default 4, user
// 9 leaves 4 and -1.
TEST(CommandManagerTest, ACommandKeepsTheKindOfImageItGotFirst) {
    struct Step {
        int iImage;
        BOOL bUser;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int iDefault;
        int iUser;
    };
    const Case cases[] = {
        {"a default image, then a user image", {{4, FALSE}, {9, TRUE}}, 4, -1},
        {"a user image, then a default image", {{9, TRUE}, {4, FALSE}}, -1, 9},
        {"a default image given again", {{4, FALSE}, {6, FALSE}}, 6, -1},
        {"a user image given again", {{9, TRUE}, {2, TRUE}}, -1, 2},
        {"nothing", {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, since the kind 501 got in one case would decide the outcome
        // of the next.
        CQXVPCommandManager manager;
        for (const Step& step : c.steps)
            manager.SetCmdImage(501, step.iImage, step.bUser);
        EXPECT_EQ(manager.GetCmdImage(501, FALSE), c.iDefault);
        EXPECT_EQ(manager.GetCmdImage(501, TRUE), c.iUser);
    }
}

TEST(CommandManagerTest, IdsThatNameNoCommandAreNotRecorded) {
    CQXVPCommandManager manager;
    // Both kinds are tried for each id, because the two are looked up separately and -1 is also
    // the answer for a command without an image.
    for (UINT uiCmd : {0u, static_cast<UINT>(-1)}) {
        manager.SetCmdImage(uiCmd, 3, FALSE);
        manager.SetCmdImage(uiCmd, 3, TRUE);
        EXPECT_EQ(manager.GetCmdImage(uiCmd, FALSE), -1);
        EXPECT_EQ(manager.GetCmdImage(uiCmd, TRUE), -1);
    }
}

TEST(CommandManagerTest, ClearingForgetsUserImagesOrEverything) {
    CQXVPCommandManager manager;
    manager.SetCmdImage(501, 4, FALSE);
    manager.SetCmdImage(502, 7, TRUE);
    manager.EnableMenuItemImage(503, FALSE);

    manager.ClearCmdImage(501); // a default image is not the user's to reset
    manager.ClearCmdImage(502);
    EXPECT_EQ(manager.GetCmdImage(501, FALSE), 4);
    EXPECT_EQ(manager.GetCmdImage(502, TRUE), -1);
    // With its user image gone the command may take a default one.
    manager.SetCmdImage(502, 1, FALSE);
    EXPECT_EQ(manager.GetCmdImage(502, FALSE), 1);

    manager.ClearAllCmdImages();
    EXPECT_EQ(manager.GetCmdImage(501, FALSE), -1);
    EXPECT_EQ(manager.GetCmdImage(502, FALSE), -1);
    // Clearing everything covers the list of commands without images too, not just the two kinds
    // of image.
    EXPECT_FALSE(manager.IsMenuItemWithoutImage(503));
}

TEST(CommandManagerTest, TheFrameworkCleanUpEmptiesTheOneManager) {
    // The pointer is used again after the clean-up: the manager object stays and only its contents
    // go, so code that holds the pointer finds it empty rather than gone.
    CQXVPCommandManager* pManager = GetCommandManager();
    ASSERT_NE(pManager, nullptr);
    pManager->SetCmdImage(601, 2, FALSE);
    pManager->SetCmdImage(602, 5, TRUE);
    pManager->EnableMenuItemImage(603, FALSE);
    // Without a second argument the question is about the default image; the user image has to be
    // asked for.
    EXPECT_EQ(GetCommandImage(601), 2);
    EXPECT_EQ(GetCommandImage(602, TRUE), 5);

    QXVCleanUp();
    EXPECT_EQ(GetCommandImage(601), -1);
    EXPECT_EQ(GetCommandImage(602, TRUE), -1);
    EXPECT_FALSE(pManager->IsMenuItemWithoutImage(603));
}

TEST(CommandManagerTest, EachCommandIsListedWithoutImageOnce) {
    CQXVPCommandManager manager;
    manager.EnableMenuItemImage(701, FALSE);
    manager.EnableMenuItemImage(701, FALSE);
    manager.EnableMenuItemImage(702, FALSE);
    manager.EnableMenuItemImage(703, TRUE); // not listed: nothing changes
    EXPECT_EQ(CommandsWithoutImages(manager, {701, 702, 703}), (std::vector<UINT>{701, 702}));

    // Listed once, so one call brings the image back.
    manager.EnableMenuItemImage(701, TRUE);
    EXPECT_EQ(CommandsWithoutImages(manager, {701, 702, 703}), (std::vector<UINT>{702}));
}

TEST(CommandManagerTest, TheCommandsWithoutImagesRoundTripThroughTheRegistry) {
    toolbarstest::RegistryScope registry;
    CQXVPCommandManager saved;
    // 0xE110 is one of the framework's own ids. The usage counts leave it out, but this list has
    // to keep it.
    for (UINT uiCmd : {801u, 803u, 0xE110u})
        saved.EnableMenuItemImage(uiCmd, FALSE);
    ASSERT_TRUE(saved.SaveState(kProfile));
    {
        // Looks at the registry directly, so that a save and a load agreeing on a wrong place or
        // name would still fail. The block lets go of the key before the load.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(kSection));
        EXPECT_TRUE(reg.ValueExists(L"CommandsWithoutImages"));
    }

    CQXVPCommandManager loaded;
    // 802 is listed before the load and missing after it: a successful load replaces the list and
    // does not merge into it.
    loaded.EnableMenuItemImage(802, FALSE); // replaced by what was saved
    ASSERT_TRUE(loaded.LoadState(kProfile));
    EXPECT_EQ(CommandsWithoutImages(loaded, {801, 802, 803, 0xE110}), (std::vector<UINT>{801, 803, 0xE110}));
}

TEST(CommandManagerTest, AMissingOrDamagedSectionLeavesTheList) {
    toolbarstest::RegistryScope registry;
    struct Case {
        const char* what;
        std::vector<BYTE> value; // empty: no section at all
    };
    // The value is a 16-bit count, low byte first, then four bytes for each command. The second
    // case promises five commands and holds one. The third promises one and stops after 0x21 0x03,
    // the low half of 801 (0x0321), which is why 801 is among the candidates below. The cases
    // share one registry, so the one without a section has to come first, before the others create
    // it.
    const Case cases[] = {
        {"no section", {}},
        {"a count beyond the data", {5, 0, 1, 0, 0, 0}},
        {"a value cut in the middle of a command", {1, 0, 0x21, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.value.empty()) {
            CQXVPRegistryHolder holder;
            CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
            ASSERT_TRUE(reg.CreateKey(kSection));
            // A copy, because the case table is const and the write is handed a plain pointer.
            std::vector<BYTE> bytes = c.value;
            ASSERT_TRUE(reg.Write(L"CommandsWithoutImages", bytes.data(), static_cast<UINT>(bytes.size())));
        }
        CQXVPCommandManager manager;
        manager.EnableMenuItemImage(901, FALSE);
        // A load that fails reports it and leaves the list as it was: 901 stays, and no half-read
        // command such as 801 gets in.
        EXPECT_FALSE(manager.LoadState(kProfile));
        EXPECT_EQ(CommandsWithoutImages(manager, {801, 901}), (std::vector<UINT>{901}));
    }
}

} // namespace
