// Every test binary that opens the framework's menus ends the menu-sound thread after its last
// test, as the program's clean-up does at exit; a thread left running would play on into the
// destruction of the statics it uses.

#include "ui/toolbars/MenuSounds.h"

#include <gtest/gtest.h>

namespace {

class EndFrameworkThreads : public ::testing::Environment {
public:
    void TearDown() override { EndMenuSoundThread(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new EndFrameworkThreads);

} // namespace
