// Servers that accept a connection and then never answer, or hang up at once: what a Samba server
// that died or stopped in the middle of a search looks like to the client. Requests must end in
// errors within a bounded time, and CancelAll must end them at once.
#include "tests/smb/SmbFixture.h"

#include <algorithm>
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
    // Every listing in a request, whether its helper is still starting (the fork server may still
    // be loading the SMB library), it waits for one or it is served; against a server that hangs
    // up, some may have ended already.
    const auto inRequests = [&] {
        const auto stats = platform::net::HelperStats();
        const auto ended = std::count_if(listings.begin(), listings.end(), [](auto& listing) {
            return listing.wait_for(0s) == std::future_status::ready;
        });
        return stats.leased + stats.waiting + static_cast<std::size_t>(ended) == listings.size();
    };
    const auto giveUp = Clock::now() + 30s;
    while (!inRequests() && Clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_TRUE(inRequests());
    const auto start = Clock::now();
    // A request that began between two rounds of cancelling (a listing asked again after its
    // connection broke) is caught by the next, as a stopping search does.
    for (auto& listing : listings) {
        while (listing.wait_for(20ms) != std::future_status::ready && Clock::now() - start < 5s)
            platform::net::CancelAll();
        ASSERT_EQ(listing.wait_for(0s), std::future_status::ready);
        const DWORD error = listing.get();
        if (GetParam())
            EXPECT_NE(error, NO_ERROR);
        else
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_OPERATION_ABORTED))
                << "ended by a time-out, not the cancel";
    }
    EXPECT_LT(Clock::now() - start, 2s);
}

INSTANTIATE_TEST_SUITE_P(Server, SmbDeadServerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "HangsUp" : "NeverAnswers";
                         });

} // namespace
