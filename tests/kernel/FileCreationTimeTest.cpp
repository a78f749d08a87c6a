/*
 * Checks that a creation time comes from the birth time only if the statx mask reports one and it
 * is not 0, and otherwise from the change time. The structures are filled by hand, so the results
 * do not depend on the file system below the test.
 */
#include "platform/base/FileTime.h"
#include "platform/kernel/FileAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>

namespace {

struct CreationTimeCase {
    const char* what;
    unsigned mask;
    std::int64_t birthSeconds;
    std::int64_t expectedSeconds;
};

TEST(FileCreationTimeTest, TheBirthTimeWhereTheFileSystemKeepsOneElseTheChangeTime) {
    constexpr std::int64_t kChanged = 1'700'000'000;
    constexpr std::int64_t kBorn = 1'600'000'000;
    const CreationTimeCase cases[] = {
        {"a recorded birth time", STATX_BTIME, kBorn, kBorn},
        {"no birth time asked or answered", 0, kBorn, kChanged},
        {"a birth time of 0, which no file has", STATX_BTIME, 0, kChanged},
    };
    for (const CreationTimeCase& c : cases) {
        struct statx st {};
        // In the second case the birth time is filled in but its mask bit is clear, so the mask
        // alone must rule it out.
        st.stx_mask = STATX_CTIME | c.mask;
        st.stx_ctime.tv_sec = kChanged;
        st.stx_btime.tv_sec = c.birthSeconds;
        std::int64_t seconds = 0;
        long nanoseconds = 0;
        ASSERT_TRUE(platform::UnixFromFileTime(platform::kernel::CreationTimeOf(st), seconds, nanoseconds))
            << c.what;
        EXPECT_EQ(seconds, c.expectedSeconds) << c.what;
    }
}

} // namespace
