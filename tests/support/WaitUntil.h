#pragma once
// The one bounded wait of the tests for what happens outside the test's own thread (another
// process starting or ending, a file filling, a server answering): the condition is asked again a
// short step apart until it holds or the patience runs out, so a fault costs the patience and
// never hangs the run.

#include <chrono>
#include <functional>

namespace testsupport {

// True as soon as the condition holds; false when it still did not once the patience ran out.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience,
               std::chrono::milliseconds step = std::chrono::milliseconds(10));

} // namespace testsupport
