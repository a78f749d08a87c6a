#pragma once
// Which servers have stopped answering. A server whose requests time out again and again, with no
// answer between, is given up: its later requests fail at once instead of each waiting out its
// own time-out, so that a search over a frozen server ends within seconds instead of hours. An
// answer, a Reset (a new search) or the end of the give-up period lets requests through again; a
// server given up that still does not answer is given up again after one more time-out.
// Safe to call from any thread.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::net {

class ServerTimeouts {
public:
    using Clock = std::chrono::steady_clock;

    // Time-outs in a row that give a server up, and how long it stays given up without a Reset.
    static constexpr int kTimeoutsToGiveUp = 2;
    static constexpr std::chrono::seconds kGiveUpPeriod{30};

    bool GivenUp(const std::string& server, Clock::time_point now = Clock::now());
    void Answered(const std::string& server);
    void TimedOut(const std::string& server, Clock::time_point now = Clock::now());
    void Reset();

private:
    struct Standing {
        int timeoutsInRow = 0;
        Clock::time_point givenUpUntil{};
    };

    std::mutex m_lock;
    std::unordered_map<std::string, Standing> m_servers;
};

} // namespace platform::net
