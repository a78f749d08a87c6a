#pragma once
// The date and time of day that every reading of the present goes through: GetSystemTimeAsFileTime
// and everything built on it (GetSystemTime, GetLocalTime, CTime and COleDateTime's GetCurrentTime).
// Normally it is the system's own. While the program's clock runs by hand (see
// platform::kernel::Clock), it is held: it stands at the time it was held and moves only by what
// the clock is advanced, so a test can set something for a minute ahead and advance to it. The
// program's clock holds, advances and releases it; nothing else should. Any thread may read it.

#include <cstdint>

namespace platform {

class WallClock {
public:
    // The present in 100 ns ticks since 1601-01-01 UTC, as a FILETIME counts.
    static std::int64_t NowTicks();

    // Holds the wall clock at the system's present time, or there again if held already.
    static void Hold();
    // Moves a held wall clock forward; ignored while it is not held.
    static void Advance(std::int64_t ticks);
    // Lets the wall clock follow the system's again.
    static void Release();
};

} // namespace platform
