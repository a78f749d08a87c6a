// The framework's start: every ui folder hands the folders below it its steps and services through
// its Install, which the tests' environment runs as the program's start does, and a second install
// changes nothing.

#include "ui/customize/Install.h"

#include "ui/controls/ToolBoxButton.h"
#include "ui/docking/MenuService.h"
#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/frames/CommandCatalogue.h"
#include "ui/frames/CustomizeSheetOpener.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/PopupMenuService.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarShownNotice.h"
#include "ui/toolbars/UserToolIcon.h"
#include "ui/toolbars/UserToolList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The steps' own test door: which steps each run holds, in the order it takes them.
class CQXVPFrameworkStepsTest {
public:
    static std::vector<int> PlacesOf(QXVStepRun run) {
        std::vector<int> places;
        for (const CQXVPFrameworkSteps::Entry& entry : CQXVPFrameworkSteps::Entries())
            if (entry.run == run)
                places.push_back(entry.place);
        return places;
    }
    static std::vector<CQXVPFrameworkSteps::Step> AllSteps() {
        std::vector<CQXVPFrameworkSteps::Step> steps;
        for (const CQXVPFrameworkSteps::Entry& entry : CQXVPFrameworkSteps::Entries())
            steps.push_back(entry.step);
        return steps;
    }
};

namespace {

using Steps = CQXVPFrameworkStepsTest;

// What a hook holds now, read by installing nothing and putting it back.
template <class Installed> Installed CurrentOf(Installed (*install)(Installed)) {
    const Installed current = install(nullptr);
    install(current);
    return current;
}

TEST(InstallTest, EveryFoldersStepsAreInTheirPlacesOfEachRun) {
    const struct {
        QXVStepRun run;
        std::vector<int> places;
    } runs[] = {
        {QXVStepRun::CleanUp,
         {qxvcleanup::kMenuSoundThread, qxvcleanup::kMenuHash, qxvcleanup::kGlobalData,
          qxvcleanup::kCommandImages, qxvcleanup::kToolBarImages, qxvcleanup::kGlyphImages,
          qxvcleanup::kSharedImages, qxvcleanup::kLook}},
        {QXVStepRun::FontsChanged, {0}},
        {QXVStepRun::LookChanged, {0}},
        {QXVStepRun::AdjustToolbars, {0}},
        {QXVStepRun::RedrawAll, {qxvredraw::kToolBars, qxvredraw::kMiniFrames}},
    };
    for (const auto& expected : runs)
        EXPECT_EQ(Steps::PlacesOf(expected.run), expected.places) << "run " << static_cast<int>(expected.run);
}

TEST(InstallTest, TheLowerFoldersFindWhatTheHigherOnesAnswer) {
    EXPECT_NE(dynamic_cast<CQXVPPopupMenuService*>(&CQXVPMenuService::Get()), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPCommandCatalogue::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPCustomizeSheetOpener::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPToolbarShownNotice::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPButtonAppearanceRunner::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPUserToolIcon::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPUserToolList::Install), nullptr);
    EXPECT_NE(CurrentOf(&CQXVPToolBar::SetUserDefinedQuery), nullptr);
    // The looks ask a toolbox button through the query the controls installed, which names the
    // button's window.
    CQXVPToolBoxButton button;
    EXPECT_EQ(ToolBoxButtonFactsOf(&button).window, &button);
}

BOOL AppearanceCancelled(CQXVPToolbarButton*, CQXVPToolBar*, BOOL) {
    return FALSE;
}

TEST(InstallTest, ASecondInstallRegistersNothingAgainAndLeavesWhatWasPutInItsPlace) {
    const std::vector<CQXVPFrameworkSteps::Step> before = Steps::AllSteps();
    const CQXVPButtonAppearanceRunner::Runner installed =
        CQXVPButtonAppearanceRunner::Install(&AppearanceCancelled);

    QXVInstallFramework();

    EXPECT_EQ(Steps::AllSteps(), before);
    EXPECT_EQ(CurrentOf(&CQXVPButtonAppearanceRunner::Install), &AppearanceCancelled);
    CQXVPButtonAppearanceRunner::Install(installed);
}

} // namespace
