/*
 * Replays recorded time-outs, answers and resets on a per-server record with chosen times, so the
 * give-up period is crossed without waiting. The first test gives every case a fresh record and
 * asks for the server's standing once the steps are done. The second leaves the times out and
 * checks that one server's time-outs don't count against another.
 */
#include "platform/net/ServerTimeouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::net::ServerTimeouts;
using Clock = ServerTimeouts::Clock;

// Steps on one server at given seconds from a start; the standing after the last step is asked at
// the last step's time.
enum class Step { TimedOut, Answered, Reset };

TEST(ServerTimeoutsTest, AServerIsGivenUpAfterTimeOutsInARowUntilAnAnswerResetOrThePeriodEnds) {
    // The cases follow the real constant: at period - 1 the server is still given up, at period it
    // no longer is.
    const int period = static_cast<int>(ServerTimeouts::kGiveUpPeriod.count());
    const struct {
        const char* name;
        std::vector<std::pair<Step, int>> steps;
        int askedAt;
        bool givenUp;
    } cases[] = {
        {"one time-out", {{Step::TimedOut, 0}}, 0, false},
        {"two in a row", {{Step::TimedOut, 0}, {Step::TimedOut, 1}}, 1, true},
        {"an answer between", {{Step::TimedOut, 0}, {Step::Answered, 1}, {Step::TimedOut, 2}}, 2, false},
        {"reset (a new search)", {{Step::TimedOut, 0}, {Step::TimedOut, 0}, {Step::Reset, 1}}, 1, false},
        {"still inside the period", {{Step::TimedOut, 0}, {Step::TimedOut, 0}}, period - 1, true},
        {"the period over", {{Step::TimedOut, 0}, {Step::TimedOut, 0}}, period, false},
        {"given up again by one more time-out after the period",
         {{Step::TimedOut, 0}, {Step::TimedOut, 0}, {Step::TimedOut, period + 1}},
         period + 1,
         true},
    };
    const Clock::time_point start = Clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTimeouts timeouts;
        for (const auto& [step, second] : c.steps) {
            // In the last case this is period + 1, where the question finds the period over, and
            // the single time-out after it gives the server up again.
            const Clock::time_point at = start + std::chrono::seconds(second);
            // Every request first asks, as the pool does, so the end of a period is noticed.
            timeouts.GivenUp("server", at);
            if (step == Step::TimedOut)
                timeouts.TimedOut("server", at);
            else if (step == Step::Answered)
                timeouts.Answered("server");
            else
                timeouts.Reset();
        }
        EXPECT_EQ(timeouts.GivenUp("server", start + std::chrono::seconds(c.askedAt)), c.givenUp);
    }
}

TEST(ServerTimeoutsTest, ServersAreJudgedApart) {
    ServerTimeouts timeouts;
    timeouts.TimedOut("frozen");
    timeouts.TimedOut("frozen");
    timeouts.TimedOut("slow");
    // Two time-outs are enough and one is not; a server never recorded is not given up.
    EXPECT_TRUE(timeouts.GivenUp("frozen"));
    EXPECT_FALSE(timeouts.GivenUp("slow"));
    EXPECT_FALSE(timeouts.GivenUp("other"));
}

} // namespace
