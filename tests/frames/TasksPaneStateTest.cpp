// The tasks pane's state in a registry of the test's own: saved when one frame goes, read by the
// pane of the next, as far as the data version of the saved state reaches.

#include "tests/frames/TasksPaneFixture.h"

#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/TasksPanePage.h"
#include "ui/toolbars/DataVersion.h"

namespace {

constexpr wchar_t kProfile[] = L"Software\\Orvane\\TasksPaneTest\\";

class TasksPaneStateTest : public framestest::TasksPaneFixture<> {
protected:
    void TearDown() override {
        TasksPaneFixture::TearDown();
        QXVSetDataVersion(-1);
    }

    // A frame whose pane shows "Help" under the caption "Find options" saves its state and goes.
    void SaveAndClose() {
        MakeFrame();
        Pane().SetActivePage(2);
        Pane().SetCaption(L"Find options");
        ASSERT_TRUE(Pane().SaveState(kProfile));
        m_pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
    }

    toolbarstest::RegistryScope m_registry;
};

TEST_F(TasksPaneStateTest, TheNextPaneShowsThePageAndCaptionSavedAsFarAsTheVersionReaches) {
    SaveAndClose();
    struct Case {
        const char* what;
        int nVersion;
        int nPage;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"no workspace", -1, 0, L"Search options"},
        {"before pages were kept", QXVDataVersionOf(1, 20), 0, L"Search options"},
        {"pages but no caption yet", QXVDataVersionOf(1, 21), 2, L"Search options"},
        {"everything", QXVDataVersionOf(1, 50), 2, L"Find options"},
        {"2.0 kept nothing", QXVDataVersionOf(2, 0), 0, L"Search options"},
        {"a later version", QXVDataVersionOf(2, 31), 2, L"Find options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame();
        QXVSetDataVersion(c.nVersion);
        EXPECT_TRUE(Pane().LoadState(kProfile));
        EXPECT_EQ(Pane().GetActivePage(), c.nPage);
        EXPECT_EQ(Pane().GetCaption(), CString(c.caption));
        QXVSetDataVersion(-1);
        m_pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
    }
}

TEST_F(TasksPaneStateTest, NamesSavedForAnotherSetOfPagesLeaveTheNamesAsTheyAre) {
    SaveAndClose();
    MakeFrame(CSize(640, 480), 0, FALSE);
    Pane().AddPage(L"Second");
    QXVSetDataVersion(QXVDataVersionOf(1, 50));
    EXPECT_TRUE(Pane().LoadState(kProfile));
    EXPECT_EQ(Pane().GetPage(1)->m_strName, CString(L"Second")) << "three names do not fit two pages";
    EXPECT_EQ(Pane().GetActivePage(), 0) << "page 2 is not there";
}

TEST_F(TasksPaneStateTest, WithoutASavedStateLoadingAnswersFalseAndChangesNothing) {
    MakeFrame();
    QXVSetDataVersion(QXVDataVersionOf(1, 50));
    EXPECT_FALSE(Pane().LoadState(kProfile));
    EXPECT_EQ(Pane().GetActivePage(), 0);
    EXPECT_EQ(Pane().GetCaption(), CString(L"Search options"));
}

} // namespace
