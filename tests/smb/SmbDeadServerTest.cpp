// Servers that accept a connection and then never answer, or hang up at once: what a Samba server
// that died or stopped in the middle of a search looks like to the client. Requests must end in
// errors within a bounded time, and CancelAll must end them at once.
#include "tests/smb/SmbFixture.h"

#include <future>
#include <thread>

namespace {

using namespace smbtest;
using Clock = std::chrono::steady_clock;

class SmbDeadServerTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        m_listener = std::make_unique<LoopbackListener>(GetParam());
        ASSERT_NE(m_listener->Port(), 0u);
        m_port = std::make_unique<SmbPortOverride>(m_listener->Port());
    }

    std::unique_ptr<LoopbackListener> m_listener;
    std::unique_ptr<SmbPortOverride> m_port;
};

TEST_P(SmbDeadServerTest, ListingEndsInAnErrorNotAHang) {
    const auto start = Clock::now();
    DWORD error = NO_ERROR;
    EXPECT_TRUE(FindAll(L"\\\\127.0.0.1\\share\\*", error).empty());
    EXPECT_NE(error, NO_ERROR);
    EXPECT_LT(Clock::now() - start, 12s);
}

TEST_P(SmbDeadServerTest, CancelAllEndsTheRequestsAtOnce) {
    std::vector<std::future<DWORD>> listings;
    for (int i = 0; i < 4; ++i)
        listings.push_back(std::async(std::launch::async, [] {
            DWORD error = NO_ERROR;
            FindAll(L"\\\\127.0.0.1\\share\\*", error);
            return error;
        }));
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    // A listing may still be starting its helper; cancelling again catches it in its request.
    for (auto& listing : listings) {
        while (listing.wait_for(20ms) != std::future_status::ready && Clock::now() - start < 5s)
            platform::net::CancelAll();
        ASSERT_EQ(listing.wait_for(0s), std::future_status::ready);
        EXPECT_NE(listing.get(), NO_ERROR);
    }
    EXPECT_LT(Clock::now() - start, 2s);
}

INSTANTIATE_TEST_SUITE_P(Server, SmbDeadServerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "HangsUp" : "NeverAnswers";
                         });

} // namespace
