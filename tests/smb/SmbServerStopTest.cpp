// A Samba server of this test's own, stopped while threads list its share or while a search walks
// it: every listing in flight or after ends in an error within a bounded time, none hangs, and the
// search ends by itself with no row but real ones.
#include "tests/engine/SearchFixture.h"
#include "tests/smb/SmbFixture.h"

#include <cstdlib>
#include <fstream>
#include <future>
#include <set>
#include <thread>

namespace {

using namespace smbtest;
using Clock = std::chrono::steady_clock;

// The first listings start the helpers: under ThreadSanitizer on a loaded machine the first of 2,000
// entries took more than 20 s to come back. The wait for it ends as soon as it has.
constexpr auto kFirstListing = 60s;

struct Outcome {
    int listed = 0;
    DWORD error = NO_ERROR;
};

TEST(SmbServerStopTest, ServerStoppedMidListingGivesErrorsNotHangs) {
    ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT"))
        << "No Samba test server set up: run the smb tests through scripts/test.";
    OwnServer server;
    ASSERT_TRUE(server.Started()) << "scripts/smb-server could not start a second server";
    const auto many = server.Share() / "many";
    std::filesystem::create_directories(many);
    for (int i = 0; i < 2000; ++i)
        std::ofstream(many / ("file" + std::to_string(i) + ".txt")) << i;
    std::filesystem::permissions(many, std::filesystem::perms(0755));

    const SmbPortOverride ownServer(server.Port());

    // Each thread lists until a listing fails, or gives up after a bounded time.
    std::atomic<int> listed{0};
    std::vector<std::future<Outcome>> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(std::async(std::launch::async, [&listed] {
            Outcome outcome;
            const auto giveUp = Clock::now() + kFirstListing + 20s;
            while (Clock::now() < giveUp) {
                DWORD error = NO_ERROR;
                const auto found = FindAll(L"\\\\127.0.0.1\\share\\many\\*", error);
                if (error != NO_ERROR) {
                    outcome.error = error;
                    break;
                }
                EXPECT_EQ(found.size(), 2002u);
                ++outcome.listed;
                ++listed;
            }
            return outcome;
        }));
    const auto started = Clock::now();
    // Listings are in flight once the first has come back.
    while (listed == 0 && Clock::now() - started < kFirstListing)
        std::this_thread::sleep_for(10ms);
    EXPECT_GT(listed.load(), 0) << "the second server did not serve listings";
    ASSERT_TRUE(server.Stop());
    const auto stopped = Clock::now();
    for (auto& thread : threads) {
        ASSERT_EQ(thread.wait_for(20s), std::future_status::ready) << "a listing hangs on the stopped server";
        EXPECT_NE(thread.get().error, NO_ERROR);
    }
    EXPECT_LT(Clock::now() - stopped, 15s);

    DWORD error = NO_ERROR;
    const auto after = Clock::now();
    EXPECT_TRUE(FindAll(L"\\\\127.0.0.1\\share\\many\\*", error).empty());
    EXPECT_EQ(error, ERROR_BAD_NETPATH);
    EXPECT_LT(Clock::now() - after, kFailFast);
}

class SmbServerStopSearchTest : public enginetest::SearchFixture {};

TEST_F(SmbServerStopSearchTest, ASearchWhoseServerStopsEndsByItselfWithRealRowsOnly) {
    ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT"))
        << "No Samba test server set up: run the smb tests through scripts/test.";
    OwnServer server;
    ASSERT_TRUE(server.Started()) << "scripts/smb-server could not start a second server";
    constexpr int kFolders = 40;
    constexpr int kFiles = 50;
    std::set<std::wstring> real;
    const HTREEITEM computer = tree.Add(nullptr, L"\\\\127.0.0.1", kTreeComputer, kPartlyChecked);
    for (int d = 0; d < kFolders; ++d) {
        const std::string folder = "d" + std::to_string(d);
        std::filesystem::create_directories(server.Share() / "tree" / folder);
        for (int f = 0; f < kFiles; ++f) {
            const std::string file = "f" + std::to_string(f) + ".txt";
            std::ofstream(server.Share() / "tree" / folder / file) << f;
            real.insert(L"item \\\\127.0.0.1\\share\\tree\\" + std::wstring(folder.begin(), folder.end()) +
                        L"\\" + std::wstring(file.begin(), file.end()));
        }
        tree.Add(computer,
                 CString(L"share\\tree\\") + CString(std::wstring(folder.begin(), folder.end()).c_str()),
                 kTreeShare, kChecked);
    }
    std::filesystem::permissions(server.Share() / "tree", std::filesystem::perms(0755));
    const SmbPortOverride ownServer(server.Port());

    // One worker, held at its fifth folder until the server has stopped.
    request.threadCount = 1;
    std::atomic<int> walked{0};
    std::promise<void> underway;
    std::promise<void> serverStopped;
    std::shared_future<void> stopped = serverStopped.get_future().share();
    sink.onStatus = [&](const CString& text) {
        if (text.Find(L"Search in ") != 0 || ++walked != 5)
            return;
        underway.set_value();
        stopped.wait_for(60s);
    };
    ASSERT_TRUE(StartSearch(request));
    ASSERT_EQ(underway.get_future().wait_for(60s), std::future_status::ready) << "the search walks nothing";
    const bool serverEnded = server.Stop();
    serverStopped.set_value();
    ASSERT_TRUE(serverEnded);
    EXPECT_TRUE(sink.WaitFor(L"status Search completed", 60s, true))
        << "the search hangs on the stopped server";
    StopSearch(TRUE);
    EXPECT_GT(engine::LastFailures().unreadableFolders, 0) << "the folders after the stop count as read";
    sink.onStatus = nullptr;

    const auto rows = sink.With(L"item ");
    std::set<std::wstring> seen;
    for (const std::wstring& row : rows) {
        EXPECT_EQ(real.count(L"item " + row), 1u) << "an invented row";
        EXPECT_TRUE(seen.insert(row).second) << "a row twice";
    }
    EXPECT_LT(rows.size(), real.size()) << "the server stopped before the end of the walk";
}

} // namespace
