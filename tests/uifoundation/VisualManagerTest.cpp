/*
 * Checks which visual manager counts as the current one, who creates it and who may delete it.
 * SetDefaultManager picks a class, VisualManagerInstance builds an object of it when there is no
 * current look, and a look built directly by the caller takes the place instead if it is free.
 * That state is global, so the fixture resets the default class and deletes what is left after
 * each test. TestLook counts its constructions and colour refreshes, which shows when the accessor
 * made a new object.
 */
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

namespace {

// A look of the test's own, to tell instances of the default class apart.
class TestLook : public CQXVPVisualManager {
    DECLARE_DYNCREATE(TestLook)

public:
    TestLook() { ++constructed; }
    // A virtual call made from the base constructor would not reach this override, so a count of 1
    // must come from a refresh after construction.
    void OnUpdateSystemColors() override { ++colorUpdates; }
    static inline int constructed = 0;
    int colorUpdates = 0;
};
IMPLEMENT_DYNCREATE(TestLook, CQXVPVisualManager)

class NotALook : public CObject {
    DECLARE_DYNCREATE(NotALook)
};
IMPLEMENT_DYNCREATE(NotALook, CObject)

class VisualManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        CQXVPVisualManager::SetDefaultManager(nullptr);
        // A test's locals are gone by now, so a look on the stack must have withdrawn as the
        // current one, or this would delete a dead object. Deleting null does nothing.
        delete CQXVPVisualManager::GetCurrent();
    }
};

TEST_F(VisualManagerTest, TheAccessorMakesTheDefaultLookOnceAndMarksItAutoCreated) {
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(TestLook));
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), nullptr);

    CQXVPVisualManager* pFirst = VisualManagerInstance();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(TestLook)));
    EXPECT_TRUE(pFirst->autoCreated);
    EXPECT_EQ(static_cast<TestLook*>(pFirst)->colorUpdates, 1);
    EXPECT_EQ(VisualManagerInstance(), pFirst);

    CQXVPVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), nullptr);
    CQXVPVisualManager* pBase = VisualManagerInstance();
    EXPECT_EQ(pBase->GetRuntimeClass(), RUNTIME_CLASS(CQXVPVisualManager));
}

TEST_F(VisualManagerTest, SettingTheSameLookTwiceMakesItAnew) {
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(TestLook));
    VisualManagerInstance();
    // Constructions are counted instead of comparing addresses, since a new object may land where
    // the old one was freed.
    const int before = TestLook::constructed;
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(TestLook));
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), nullptr);
    VisualManagerInstance();
    EXPECT_EQ(TestLook::constructed, before + 1);
}

TEST_F(VisualManagerTest, AClassThatIsNoLookIsIgnored) {
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(TestLook));
    CQXVPVisualManager* pCurrent = VisualManagerInstance();
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(NotALook));
    EXPECT_EQ(CQXVPVisualManager::GetDefaultManager(), RUNTIME_CLASS(TestLook));
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), pCurrent);
}

TEST_F(VisualManagerTest, TemporaryAndSecondLooksNeverTouchTheCurrentOne) {
    CQXVPVisualManager own;
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), &own);
    EXPECT_FALSE(own.autoCreated);
    {
        // Both looks are built while own holds the place: the flag keeps the first one out, and
        // coming late keeps out the second.
        CQXVPVisualManager temporary(TRUE);
        CQXVPVisualManager second;
        EXPECT_EQ(CQXVPVisualManager::GetCurrent(), &own);
    }
    // Neither the temporary nor the second look took the current one with it.
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), &own);
    EXPECT_EQ(VisualManagerInstance(), &own);
}

TEST_F(VisualManagerTest, ALookMadeByTheApplicationRaisesTheDockingFlag) {
    // An earlier test may have left the flag set, so it is cleared first; the temporary look must
    // then leave it alone.
    smartDockingStale = FALSE;
    CQXVPVisualManager temporary(TRUE);
    EXPECT_FALSE(smartDockingStale);
    CQXVPVisualManager own;
    EXPECT_TRUE(smartDockingStale);
}

TEST_F(VisualManagerTest, CleanUpDeletesOnlyALookTheAccessorMade) {
    {
        CQXVPVisualManager own;
        QXVCleanUp();
        EXPECT_EQ(CQXVPVisualManager::GetCurrent(), &own);
    }
    VisualManagerInstance();
    QXVCleanUp();
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), nullptr);
    // The shared data is still usable after a clean-up: the next refresh rebuilds it.
    GlobalDataInstance().UpdateSysColors();
    GlobalDataInstance().UpdateFonts();
}

TEST_F(VisualManagerTest, TheBaseLookAnswersItsValues) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    EXPECT_EQ(pLook->menuShadowDepth, 6);
    EXPECT_EQ(pLook->GetMenuButtonPadding(), 2);
    EXPECT_EQ(pLook->GetCustomizeButtonMargin(), 2);
    EXPECT_TRUE(pLook->IsLook2000Allowed());
    EXPECT_TRUE(pLook->IsOffsetPressedImage());
    EXPECT_TRUE(pLook->IsOffsetPressedButton());
    EXPECT_FALSE(pLook->IsPopupMenuJoinedToButton());
    EXPECT_EQ(pLook->GetMenuGlyphMargin(), 2);
    EXPECT_EQ(pLook->GetMDITabsBordersSize(), -1);
    EXPECT_EQ(pLook->GetButtonExtraBorder(), CSize(0, 0));
    EXPECT_FALSE(pLook->IsThemeActive());
    CRect rect(0, 0, 10, 10);
    EXPECT_FALSE(pLook->OnDrawToolBoxFrame(nullptr, rect));
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
}

} // namespace
