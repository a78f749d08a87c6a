// The result sink of the view: what the engine says from its threads reaches the list and the
// status bar on the user-interface thread, in the order it was said.

#include "tests/app/Orvane2ViewFixture.h"

#include "app/BatchingResultSink.h"
#include "app/MainFrame.h"
#include "app/Options.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace input = platform::user::input;
using resulttest::Found;
using ResultListSinkTest = viewtest::Orvane2ViewTest;

TEST_F(ResultListSinkTest, RowsFromAWorkerArriveInOrderAndTheEndOfTheSearchIsShown) {
    constexpr int kRows = 1500;
    CBatchingResultSink* pSink = View().GetEngineSink();
    ASSERT_NE(pSink, nullptr);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        pSink->SetSearchState(TRUE);
        // The worker sends no other count, so the "1500 items" expected below must come from the
        // rows reaching the list.
        pSink->SetItemCountText(L"0 items");
        pSink->ClearResults();
        for (int i = 0; i < kRows; ++i) {
            pSink->AddItem(Found(L"/w/", L"file" + std::to_wstring(i) + L".dat", i));
            if (i % 100 == 0)
                pSink->SetPercent(i * 100 / kRows);
        }
        pSink->SetSearchState(FALSE);
        pSink->SetStatusText(L"Search completed");
        pSink->SetPercent(100);
        done = true;
    });
    // The list's thread handles its messages while the worker talks, as during a search.
    for (int round = 0; round < 100'000 && !done; ++round) {
        // The clock moves before each pump so that work waiting on time comes due and is handled
        // in the same round.
        platform::kernel::Clock::Advance(5);
        input::PumpUntilIdle();
    }
    worker.join();
    // The loop can see the flag before the worker's last calls are handled here, so the rest is
    // delivered now; after the join nothing more can be added.
    pSink->Flush();

    ASSERT_EQ(List().GetItemCount(), kRows);
    // Row i was sent with size i, so a lost, doubled or swapped row shows as a wrong size.
    for (int row = 0; row < kRows; ++row)
        ASSERT_EQ(List().GetResultItem(row).GetSize(), row) << "row " << row;
    EXPECT_EQ(PaneText(0), L"Search completed");
    EXPECT_EQ(PaneText(3), std::to_wstring(kRows) + L" items");
    // The loop's highest value is 1400 * 100 / 1500 = 93, so 100 can only come from the call after
    // it.
    EXPECT_EQ(CMainFrame::nPercent, 100);
    EXPECT_FALSE(CMainFrame::bRunning);
    EXPECT_TRUE(CMainFrame::bIdle);
}

TEST_F(ResultListSinkTest, TheExportAfterASearchWritesTheListToTheFileTheOptionsName) {
    testsupport::TempDir dir;
    const std::string path = (dir / "results.m3u").string();
    const CString previous = theOptions.strResultPath;
    theOptions.strResultPath = CString(path.c_str());
    List().AddItem(Found(L"/music/", L"one.mp3"));
    List().AddItem(Found(L"/music/", L"two.mp3"));
    std::thread master([&] { View().GetEngineSink()->ExportResults(); });
    // No messages are handled during the join, so ExportResults has to return without waiting for
    // this thread.
    master.join();
    // Flushed before the option is put back, so that an export carried out here still finds the
    // temporary path.
    View().GetEngineSink()->Flush();
    theOptions.strResultPath = previous;
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("/music/one.mp3"), std::string::npos) << written;
    EXPECT_NE(written.find("/music/two.mp3"), std::string::npos) << written;
}

} // namespace
