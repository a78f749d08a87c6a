// A tree of containers read from a saved layout knows its panes by id until the panes exist: each
// id binds the first node that recorded it, and the tab ids of a tabbed pane lead back to that pane.

#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/DockingControlBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// root: left = node A (left id 11, right id 12), right = node B (left id 12, right: tabbed pane
// with tabs 21 and 22); the root's own right side recorded id 13.
class BarContainerSavedIDsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto pA = std::make_unique<CQXVPBarContainer>();
        auto pB = std::make_unique<CQXVPBarContainer>();
        m_pA = pA.get();
        m_pB = pB.get();
        m_root.SetSubContainer(std::move(pA), TRUE);
        m_root.SetSavedBarID(13, FALSE);
        m_pA->SetSavedBarID(11, TRUE);
        m_pA->SetSavedBarID(12, FALSE);
        m_pB->SetSavedBarID(12, TRUE);
        m_pB->SetSavedBarID(-1, FALSE);
        m_pB->SavedTabIDs(FALSE).AddTail(21);
        m_pB->SavedTabIDs(FALSE).AddTail(22);
        m_pA->SetSubContainer(std::move(pB), TRUE);
    }

    CQXVPBarContainer m_root;
    CQXVPBarContainer* m_pA = nullptr;
    CQXVPBarContainer* m_pB = nullptr;
    CQXVPDockingControlBar m_pane1, m_pane2, m_pane3, m_tabbed;
};

TEST_F(BarContainerSavedIDsTest, EachIdBindsThePaneToTheFirstNodeThatRecordedItOnThatSide) {
    const struct {
        int id;
        CQXVPBarContainer* holder;
        BOOL left;
    } cases[] = {{11, m_pA, TRUE}, {12, m_pA, FALSE}, {13, &m_root, FALSE}};
    CQXVPDockingControlBar* panes[] = {&m_pane1, &m_pane2, &m_pane3};
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(m_root.SetUpByID(cases[i].id, panes[i])) << cases[i].id;
        EXPECT_EQ(cases[i].left ? cases[i].holder->GetLeftBar() : cases[i].holder->GetRightBar(), panes[i])
            << cases[i].id;
    }
    // Id 12 was recorded twice: the node met first, depth first, took it; the deeper one did not.
    EXPECT_EQ(m_pB->GetLeftBar(), nullptr);
    EXPECT_EQ(m_root.GetLeftBar(), nullptr);
}

TEST_F(BarContainerSavedIDsTest, NoIdAndTheNoPaneMarksBindNothing) {
    // -1 is what the unset sides hold, 0 what the layout writes for an empty side.
    for (int nID : {-1, 0, 99}) {
        EXPECT_FALSE(m_root.SetUpByID(nID, &m_pane1)) << nID;
        for (CQXVPBarContainer* pNode : {&m_root, m_pA, m_pB}) {
            EXPECT_EQ(pNode->GetLeftBar(), nullptr) << nID;
            EXPECT_EQ(pNode->GetRightBar(), nullptr) << nID;
        }
    }
}

TEST_F(BarContainerSavedIDsTest, TheTabIdsOfATabbedPaneLeadBackToIt) {
    m_pB->SetBar(&m_tabbed, FALSE);
    m_pB->SetBar(&m_pane2, TRUE);
    CQXVPBarContainerManager manager;
    // Without a tree no pane is found.
    EXPECT_EQ(manager.FindBarInTabLists(21), nullptr);
    // The side of the node where the pane sits holds its tab ids; a pane not there has none.
    ASSERT_NE(m_pB->GetTabIDList(&m_tabbed), nullptr);
    EXPECT_EQ(m_pB->GetTabIDList(&m_tabbed)->GetCount(), 2);
    EXPECT_EQ(m_pB->GetTabIDList(&m_pane2)->GetCount(), 0);
    EXPECT_EQ(m_pB->GetTabIDList(&m_pane1), nullptr);
    EXPECT_EQ(m_pB->GetTabIDList(nullptr), nullptr);
    EXPECT_EQ(m_root.GetTabIDList(&m_tabbed), nullptr);
    for (int nID : {21, 22})
        EXPECT_EQ(m_root.FindBarInTabLists(nID), &m_tabbed) << nID;
    for (int nID : {12, 23, -1})
        EXPECT_EQ(m_root.FindBarInTabLists(nID), nullptr) << nID;
    // A node nearer the root that lists the same tab id answers first.
    m_pA->SetBar(&m_pane3, FALSE);
    m_pA->SavedTabIDs(FALSE).AddTail(22);
    EXPECT_EQ(m_root.FindBarInTabLists(22), &m_pane3);
    EXPECT_EQ(m_root.FindBarInTabLists(21), &m_tabbed);
}

} // namespace
