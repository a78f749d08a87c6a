#include "tests/support/main/TestEnvironment.h"

#include <cstdlib>

namespace testsupport {

void PrepareTestEnvironment() {
    setenv("FONTCONFIG_FILE", ORVANE_TEST_FONTCONFIG_FILE, 1);
}

} // namespace testsupport
