/*
 * Counts each server's time-outs in a row under one lock: TimedOut raises the count, Answered
 * drops the server's entry, and GivenUp changes it only once the give-up period has ended.
 */
#include "platform/net/ServerTimeouts.h"

namespace platform::net {

bool ServerTimeouts::GivenUp(const std::string& server, Clock::time_point now) {
    std::lock_guard guard(m_lock);
    const auto found = m_servers.find(server);
    if (found == m_servers.end() || found->second.timeoutsInRow < kTimeoutsToGiveUp)
        return false;
    if (now < found->second.givenUpUntil)
        return true;
    // The period is over: requests go through again, and the next time-out gives it up anew.
    found->second.timeoutsInRow = kTimeoutsToGiveUp - 1;
    return false;
}

void ServerTimeouts::Answered(const std::string& server) {
    std::lock_guard guard(m_lock);
    m_servers.erase(server);
}

void ServerTimeouts::TimedOut(const std::string& server, Clock::time_point now) {
    std::lock_guard guard(m_lock);
    Standing& standing = m_servers[server];
    // Only the step from 1 to 2 starts the period; a third time-out leaves its end where it was.
    if (++standing.timeoutsInRow == kTimeoutsToGiveUp)
        standing.givenUpUntil = now + kGiveUpPeriod;
}

void ServerTimeouts::Reset() {
    std::lock_guard guard(m_lock);
    m_servers.clear();
}

} // namespace platform::net
