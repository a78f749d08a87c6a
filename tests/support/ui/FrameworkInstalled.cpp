// Every test binary of the framework starts it as the program does: each ui folder's Install run
// once, in order, before the first test.

#include "ui/customize/Install.h"

#include <gtest/gtest.h>

namespace {

class FrameworkInstalled : public ::testing::Environment {
public:
    void SetUp() override { QXVInstallFramework(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new FrameworkInstalled);

} // namespace
