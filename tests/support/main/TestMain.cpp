/*
 * Prepares the environment before GoogleTest starts, then returns its result.
 */
#include "tests/support/main/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testsupport::PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
