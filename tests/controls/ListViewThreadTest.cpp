// Workers fill the list by sending it messages; the rows are touched only on the list's thread.

#include "tests/controls/ListViewFixture.h"

#include "platform/kernel/Thread.h"

#include <atomic>
#include <thread>

namespace controlstest {
namespace {

using ListViewThreadTest = ListViewFixture;

// Three threads append 200 rows apiece to one list view while the thread that made the window runs
// a message loop. A message sent from another thread is handled on the window's own thread, so a
// worker's SendMessageW returns after the owner has reached its loop and let the message in. The
// counter of finished workers ends that loop, the threads are joined, and then the rows are
// checked for count, order and matching text.
TEST_F(ListViewThreadTest, WorkersInsertRowsWhileTheOwnerPumps) {
    MakeList();
    AddColumn(L"Name", 100);
    AddColumn(L"Path", 100);
    const DWORD owner = GetCurrentThreadId();
    std::atomic<int> foreign{0};
    OnNotify([&](NMHDR*) {
        // Counts notifications that arrive on a thread other than the list's, which must stay at
        // zero.
        foreign += GetCurrentThreadId() != owner ? 1 : 0;
        return 0;
    });
    constexpr int kWorkers = 3;
    constexpr int kRowsEach = 200;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    const HWND list = m_list;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([list, w, owner, &done] {
            for (int i = 0; i < kRowsEach; ++i) {
                const std::wstring name = L"w" + std::to_wstring(w) + L"-" + std::to_wstring(i);
                LVITEMW item{};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                // An index past the end appends, so a row already inserted keeps its index and the
                // text sent next lands in the right row.
                item.iItem = INT_MAX;
                item.pszText = const_cast<LPWSTR>(name.c_str());
                // Packs worker and row into one number: worker 2, row 5 gives 405, and below 405 /
                // 200 is 2 and 405 % 200 is 5.
                item.lParam = w * kRowsEach + i;
                const auto row =
                    static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
                const std::wstring path = L"path of " + name;
                LVITEMW sub{};
                sub.iSubItem = 1;
                sub.pszText = const_cast<LPWSTR>(path.c_str());
                SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&sub));
            }
            ++done;
            // Wakes the owner after the count has gone up; otherwise it could wait in GetMessageW
            // with no message left to come.
            PostThreadMessageW(owner, WM_NULL, 0, 0);
        });
    }
    MSG msg;
    while (done < kWorkers && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    ASSERT_EQ(Send(LVM_GETITEMCOUNT), kWorkers * kRowsEach);
    EXPECT_EQ(foreign, 0);
    // Each worker's rows arrive in its order, whatever the interleaving, each with its own path.
    std::vector<int> next(kWorkers, 0);
    for (int row = 0; row < kWorkers * kRowsEach; ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const int w = static_cast<int>(item.lParam) / kRowsEach;
        const int i = static_cast<int>(item.lParam) % kRowsEach;
        EXPECT_EQ(i, next[w]++);
        EXPECT_EQ(Text(row, 1), L"path of " + Text(row));
    }
}

} // namespace
} // namespace controlstest
