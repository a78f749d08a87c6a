// The line that expands a shortened menu: its size in each look and what the looks make of it.

#include "ui/toolbars/ShowAllButton.h"
#include "tests/support/ui/DockingLooks.h"
#include "ui/foundation/LookSubjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(ShowAllButtonTest, IsAShortLineAsHighAsTheLooksExpanderRowAndReadsAsOne) {
    CQXVPShowAllButton button;
    std::map<std::string, int> heights;
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        const CSize size = button.OnCalculateSize(nullptr, CSize(23, 22), TRUE);
        EXPECT_EQ(size.cx, 50) << look.name;
        heights[look.name] = size.cy;
    }
    CQXVPVisualManager::SetDefaultManager(nullptr);
    // The 2003 look gives the expander row a wider margin than the others.
    EXPECT_GT(heights["base"], 0);
    EXPECT_EQ(heights["xp"], heights["base"]);
    EXPECT_EQ(heights["2003"], heights["base"] + 4);
    EXPECT_EQ(ButtonFactsOf(&button).kind, QXVButtonFacts::Kind::ShowAll);
    EXPECT_EQ(ButtonFactsOf(static_cast<const CQXVPToolbarButton*>(&button)).kind,
              QXVButtonFacts::Kind::ShowAll);
}

} // namespace
