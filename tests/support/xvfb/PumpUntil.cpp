/*
 * Each check pumps this thread's window messages first, since a condition that hangs on their
 * handling could otherwise never come true.
 */
#include "tests/support/xvfb/PumpUntil.h"

#include "platform/user/InputDriver.h"
#include "tests/support/WaitUntil.h"

namespace displaytest {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    return testsupport::WaitUntil(
        [&] {
            platform::user::input::PumpUntilIdle();
            return done();
        },
        patience, std::chrono::milliseconds(5));
}

} // namespace displaytest
