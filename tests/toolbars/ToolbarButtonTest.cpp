// A toolbar button's command, image and the command manager, and which buttons can be stored.

#include "ui/toolbars/ToolbarButton.h"

#include "ui/toolbars/CommandManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Besides the manager's table the buttons share the static switch m_bUpdateImages. The table test
// turns it off in some rows, so it is turned on again here even when a check has failed.
class ToolbarButtonTest : public ::testing::Test {
protected:
    void SetUp() override { GetCommandManager()->ClearAllCmdImages(); }
    void TearDown() override {
        GetCommandManager()->ClearAllCmdImages();
        CQXVPToolbarButton::m_bUpdateImages = TRUE;
    }
};

TEST_F(ToolbarButtonTest, AButtonsImageIsSharedWithItsCommandThroughTheManager) {
    CQXVPCommandManager& manager = *GetCommandManager();
    struct Case {
        const char* what;
        int iDefaultBefore; // what the command had before the button was made (-1: none)
        int iUserBefore;
        UINT uiID;
        // -1 asks the manager for the command's image instead of giving one.
        int iImage;
        BOOL bUser;
        BOOL bLocked;
        // The switch that a saved-state load turns off; loading sets the image of a button made
        // empty, as SetImage does here, where the constructor always records.
        BOOL bRecordDefaults;
        // The button afterwards, and what the manager then knows of the command.
        BOOL bUserButton;
        int iShown;
        BOOL bImageMode;
        int iDefaultAfter;
        int iUserAfter;
    };
    // Two rows traced: with image 6 as the standard one, -1 shows 6 and the button stays a
    // standard button. With only user image 8 known, -1 shows 8 and the button turns into a user
    // button although it was made with FALSE.
    const Case cases[] = {
        {"a standard image is recorded", -1, -1, 100, 3, FALSE, FALSE, TRUE, FALSE, 3, TRUE, 3, -1},
        {"a user image is recorded", -1, -1, 100, 3, TRUE, FALSE, TRUE, TRUE, 3, TRUE, -1, 3},
        {"a locked button records nothing", -1, -1, 100, 3, FALSE, TRUE, TRUE, FALSE, 3, TRUE, -1, -1},
        {"without the switch a standard image is not recorded", -1, -1, 100, 3, FALSE, FALSE, FALSE, FALSE, 3,
         TRUE, -1, -1},
        {"without the switch a user image still is", -1, -1, 100, 3, TRUE, FALSE, FALSE, TRUE, 3, TRUE, -1,
         3},
        {"no command, nothing recorded", -1, -1, 0, 3, FALSE, FALSE, TRUE, FALSE, 3, TRUE, -1, -1},
        {"-1 takes the command's image", 6, -1, 100, -1, FALSE, FALSE, TRUE, FALSE, 6, TRUE, 6, -1},
        {"-1 for a command with only a user image shows it", -1, 8, 100, -1, FALSE, FALSE, TRUE, TRUE, 8,
         TRUE, -1, 8},
        {"a user button keeps its command's user image", -1, 8, 100, -1, TRUE, FALSE, TRUE, TRUE, 8, TRUE, -1,
         8},
        {"a command without image gives a text button", -1, -1, 100, -1, FALSE, FALSE, TRUE, FALSE, -1, FALSE,
         -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.ClearAllCmdImages();
        manager.SetCmdImage(100, c.iDefaultBefore, FALSE);
        // The user image is set only when the row has no standard one, so a row that gave both
        // would lose its user image.
        if (c.iDefaultBefore == -1)
            manager.SetCmdImage(100, c.iUserBefore, TRUE);
        // Both calls above stored -1 in this case; clearing again gives a manager that has no
        // entry for the command.
        if (c.iDefaultBefore == -1 && c.iUserBefore == -1)
            manager.ClearAllCmdImages();
        CQXVPToolbarButton::m_bUpdateImages = c.bRecordDefaults;

        std::unique_ptr<CQXVPToolbarButton> pButton;
        if (c.bRecordDefaults) {
            pButton = std::make_unique<CQXVPToolbarButton>(c.uiID, c.iImage, L"Open", c.bUser, c.bLocked);
        } else {
            // SetImage comes last because it looks at the command and the user flag to choose
            // whether and where to record. Set later, they would not count.
            pButton = std::make_unique<CQXVPToolbarButton>();
            pButton->m_nID = c.uiID;
            pButton->m_bUserButton = c.bUser;
            pButton->SetImage(c.iImage);
        }
        const CQXVPToolbarButton& button = *pButton;
        EXPECT_EQ(button.m_bUserButton, c.bUserButton);
        EXPECT_EQ(button.GetImage(), c.iShown);
        EXPECT_EQ(button.m_bImage, c.bImageMode);
        // A button without image shows its text instead.
        EXPECT_EQ(button.m_bText, !c.bImageMode);
        // Always asks about command 100, even in the row whose button has command 0, and so shows
        // that nothing was recorded under it.
        EXPECT_EQ(manager.GetCmdImage(100, FALSE), c.iDefaultAfter);
        EXPECT_EQ(manager.GetCmdImage(100, TRUE), c.iUserAfter);
    }
}

TEST_F(ToolbarButtonTest, ASeparatorKeepsItsWidthInTheImageAndRecordsNothing) {
    CQXVPToolbarButton separator;
    separator.m_nID = 100;
    // The style has to be there before SetImage. It is what makes 12 a width, so that command 100
    // stays without an image.
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.SetImage(12);
    EXPECT_EQ(separator.GetImage(), 12);
    EXPECT_TRUE(separator.m_bImage);
    EXPECT_EQ(GetCommandImage(100), -1);
}

TEST_F(ToolbarButtonTest, ACopyTakesTheCommandItsLooksAndTextsButNotTheDragMark) {
    CQXVPToolbarButton source(120, 4, L"&Save", TRUE);
    source.m_nStyle = TBBS_CHECKED;
    // Text mode, wrapping and the hidden state below are set away from what a new button has, so a
    // field that CopyFrom missed would show.
    source.m_bText = TRUE;
    source.m_bWrap = TRUE;
    source.m_strTextCustom = L"Save the file";
    source.m_bDragFromCollection = TRUE;
    source.SetVisible(FALSE);

    CQXVPToolbarButton copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.m_nID, 120u);
    EXPECT_TRUE(copy.m_bUserButton);
    EXPECT_EQ(copy.GetImage(), 4);
    EXPECT_EQ(copy.m_nStyle, TBBS_CHECKED);
    EXPECT_EQ(copy.m_strText, L"&Save");
    EXPECT_TRUE(copy.m_bText);
    EXPECT_TRUE(copy.m_bImage);
    EXPECT_TRUE(copy.m_bWrap);
    EXPECT_EQ(copy.m_strTextCustom, L"Save the file");
    EXPECT_FALSE(copy.IsVisible());
    EXPECT_FALSE(copy.m_bDragFromCollection);
    // The two differ in the drag mark at this point, so the comparison does not count it.
    EXPECT_TRUE(copy.CompareWith(source));
}

TEST_F(ToolbarButtonTest, ButtonsOfTheFrameworksOwnCommandsCannotBeStored) {
    struct Case {
        UINT uiID;
        BOOL bStored;
    };
    // The rows sit on both sides of each border: 0xE110 to 0xE11F, 0xE210 to 0xE21F and 0xF000 to
    // 0xF1EF are refused, their direct neighbours are not. 0xFF00 and 0x7FFFFFFF are refused too.
    const Case cases[] = {
        {0xE10F, TRUE},
        {0xE110, FALSE},
        {0xE11F, FALSE},
        {0xE120, TRUE},
        {0xE20F, TRUE},
        {0xE210, FALSE},
        {0xE21F, FALSE},
        {0xE220, TRUE},
        {0xEFFF, TRUE},
        {0xF000, FALSE},
        {0xF1EF, FALSE},
        {0xF1F0, TRUE},
        {0xFEFF, TRUE},
        {0xFF00, FALSE},
        {0xFFFF, FALSE},
        {0x7FFFFFFF, FALSE},
        // Ids with the top bit set are negative as signed numbers, so they count as the program's.
        {0x80000000, TRUE},
        {0xFFFFFFFF, TRUE},
        {100, TRUE},
        {0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiID);
        // The last argument locks the button, so these odd ids leave no images in the manager.
        CQXVPToolbarButton button(c.uiID, 1, L"x", FALSE, TRUE);
        EXPECT_EQ(button.CanBeStored(), c.bStored);
    }

    // The list is static and holds for all buttons. Command 100 was storable in the table above,
    // so the refusal comes from the list alone, and the list must be emptied again for the tests
    // that follow.
    CQXVPToolbarButton::m_listProtectedCommands.AddTail(100);
    EXPECT_FALSE(CQXVPToolbarButton(100, 1, nullptr, FALSE, TRUE).CanBeStored());
    CQXVPToolbarButton::m_listProtectedCommands.RemoveAll();
}

TEST_F(ToolbarButtonTest, ARectangleThatChangesTellsTheButtonItMoved) {
    // OnMove is a virtual hook called from SetRect, so counting its calls shows when SetRect takes
    // a rectangle for a new one.
    struct MoveCounter : CQXVPToolbarButton {
        void OnMove() override { ++nMoves; }
        int nMoves = 0;
    };
    MoveCounter button;
    button.SetRect(CRect(0, 0, 23, 22));
    button.SetRect(CRect(0, 0, 23, 22));
    button.SetRect(CRect(23, 0, 46, 22));
    // Three calls but two moves: the first leaves the initial empty rectangle, the second repeats
    // the same one and is ignored, the third shifts it by 23.
    EXPECT_EQ(button.nMoves, 2);
    EXPECT_EQ(button.Rect(), CRect(23, 0, 46, 22));
    EXPECT_EQ(button.GetInvalidateRect(), CRect(23, 0, 46, 22));
}

} // namespace
