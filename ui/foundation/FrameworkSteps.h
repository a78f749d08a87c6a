#pragma once
// CQXVPFrameworkSteps: work the folders above the foundation hand to it as the program starts, so
// that the foundation ends the framework, spreads new fonts and a new look to the bars and redraws
// them without knowing their classes. Each folder registers its steps from its Install (QXVInstallDocking,
// QXVInstallToolbars and the rest, run once each as the program starts); a step names its place in its
// run, and a run takes its steps by place, lowest first, whatever order the folders registered in.
//
// User-interface thread only.

#include <vector>

// The moments the foundation runs steps at.
enum class QXVStepRun {
    // The framework's clean-up at the end of the program (QXVCleanUp).
    CleanUp,
    // The global fonts were made again.
    FontsChanged,
    // A new look became the default, before the toolbars are adjusted and everything redrawn.
    LookChanged,
    // The toolbars take the new look's extra button border.
    AdjustToolbars,
    // Every window the framework draws is drawn anew.
    RedrawAll
};

// The places of the clean-up's steps: the framework's threads end first, the images go last, and the
// look goes after everything that might still draw with it.
namespace qxvcleanup {
enum Place : int {
    kMenuSoundThread = 100,
    kMenuHash = 200,
    kGlobalData = 300,
    kCommandImages = 400,
    kToolBarImages = 500,
    kGlyphImages = 600,
    kSharedImages = 700,
    kLook = 800
};
} // namespace qxvcleanup

// The places of the redraw's steps, after the main window.
namespace qxvredraw {
enum Place : int { kToolBars = 100, kMiniFrames = 200 };
} // namespace qxvredraw

class CQXVPFrameworkSteps {
public:
    using Step = void (*)();

    static void Register(QXVStepRun run, int place, Step step);
    static void Run(QXVStepRun run);

private:
    struct Entry {
        QXVStepRun run;
        int place;
        Step step;
    };
    static std::vector<Entry>& Entries();
    // The tests read which steps the installs registered.
    friend class CQXVPFrameworkStepsTest;
};
