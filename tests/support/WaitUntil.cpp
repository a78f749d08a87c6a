/*
 * Polls a condition against a steady-clock deadline, which changes to the system time do not move.
 */
#include "tests/support/WaitUntil.h"

#include <thread>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience,
               std::chrono::milliseconds step) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) {
            return true;
        }
        // Checked after the condition, which is therefore asked at least once, even with no
        // patience.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(step);
    }
}

} // namespace testsupport
