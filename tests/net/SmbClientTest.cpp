// The client's listings against stand-in helpers: a listing whose connection broke is asked once
// more of a helper started for it, and what still fails reaches the caller as an error.
#include "platform/net/SmbClient.h"

#include "platform/base/WinError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using namespace std::chrono_literals;
using platform::net::HelperPool;
using platform::net::HelperPoolOptions;
using platform::net::SmbClient;

TEST(SmbClientTest, ALostConnectionIsRetriedOnceOnAFreshHelperAndThenReported) {
    const struct {
        std::string mode;
        DWORD error;
        std::size_t helpersStarted;
    } cases[] = {
        {"errno=" + std::to_string(ECONNRESET), ERROR_BAD_NETPATH, 2},
        {"errno=" + std::to_string(ENOTCONN), ERROR_BAD_NETPATH, 2},
        {"crash", ERROR_UNEXP_NET_ERR, 2},
        // The server answered: asking again would only be refused again.
        {"errno=" + std::to_string(ECONNREFUSED), ERROR_BAD_NETPATH, 1},
        {"errno=" + std::to_string(ENOENT), ERROR_PATH_NOT_FOUND, 1},
        {"errno=" + std::to_string(EACCES), ERROR_ACCESS_DENIED, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto pool = std::make_shared<HelperPool>(HelperPoolOptions{ORVANE_FAKE_SMB_HELPER, {c.mode}, 5s, 8});
        SmbClient client(pool, std::nullopt);
        std::vector<platform::net::protocol::FileEntry> entries;
        EXPECT_EQ(client.List(L"\\\\server\\share\\folder", entries), c.error);
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(pool->GetStats().started, c.helpersStarted);
        std::vector<platform::net::protocol::BrowseEntry> shares;
        EXPECT_NE(client.Browse(L"\\\\server", shares), NO_ERROR);
    }
}

} // namespace
