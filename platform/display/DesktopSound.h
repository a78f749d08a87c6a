#pragma once
// The desktop's sound theme, played by the desktop's own event-sound player (a program found on the
// PATH when the first sound is asked for) and only where a sound service runs for the user: a
// PulseAudio or PipeWire server named by the environment or listening in the user's run-time
// folder. Elsewhere every sound is silently skipped.
//
// A player is started without a shell, with its output thrown away, and never waited for: the
// caller returns as soon as it runs. Players that ended are reaped on the next call; Stop ends those
// still running. Safe to call from any thread.

#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::display {

class DesktopSoundPlayer {
public:
    DesktopSoundPlayer() = default;
    DesktopSoundPlayer(const DesktopSoundPlayer&) = delete;
    DesktopSoundPlayer& operator=(const DesktopSoundPlayer&) = delete;
    // Ends the players still running, so that none outlives the display.
    ~DesktopSoundPlayer();

    // False when nothing started: no sound service or player, a player still running while
    // dropWhenBusy, or the start failed.
    bool Play(const std::string& eventName, bool dropWhenBusy);
    void Stop();

private:
    // Lock held. Forgets the players that ended.
    void ReapEnded();

    std::mutex m_mutex;
    std::vector<pid_t> m_running;
};

} // namespace platform::display
