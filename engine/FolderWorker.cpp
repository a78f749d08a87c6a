#include "engine/FolderWalk.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "platform/kernel/Event.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace {

// The longest an idle worker sleeps before it looks at the queue again; new work and the end of
// production wake it at once.
constexpr auto kIdlePoll = std::chrono::milliseconds(1000);

std::atomic<std::chrono::steady_clock::rep> g_lastWalkEnd{0};

// The share of taken entries that are done, when anything was queued at all.
std::optional<int> Percentage() {
    const double divisor = (static_cast<double>(COrvane::folderQueue.size()) + COrvane::fItemsTaken) / 100.0;
    if (divisor <= 0)
        return std::nullopt;
    return static_cast<int>(COrvane::fFoldersDone / divisor);
}

// Called with the folder-queue lock held; tells the sink without it.
void UpdatePercentage(std::unique_lock<std::mutex>& lock) {
    const std::optional<int> percent = Percentage();
    if (!percent || COrvane::nPercent.exchange(*percent) == *percent)
        return;
    lock.unlock();
    engine::Sink().SetPercent(*percent);
    lock.lock();
}

} // namespace

DWORD FolderWorkerProc(LPVOID) {
    CFolderWalk walk(COrvane::searchCriteria, engine::Sink(), *COrvane::pResultListLock,
                     COrvane::bStopRequested, engine::Failures());
    std::unique_lock<std::mutex> lock(*COrvane::pFolderQueueLock);
    while (!engine::StopRequested()) {
        if (COrvane::folderQueue.empty()) {
            // The end test: nothing waiting and nobody with work in hand, read under one lock.
            if (COrvane::nActiveWorkers == 0)
                SetEvent(COrvane::hExitEvent);
            COrvane::pWorkReady->wait_for(lock, kIdlePoll);
            continue;
        }
        const CString entry = std::move(COrvane::folderQueue.back());
        COrvane::folderQueue.pop_back();
        COrvane::fItemsTaken += 1;
        ++COrvane::nActiveWorkers;
        lock.unlock();
        walk.WalkEntry(entry);
        g_lastWalkEnd.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                            std::memory_order_relaxed);
        lock.lock();
        COrvane::fFoldersDone += 1;
        --COrvane::nActiveWorkers;
        UpdatePercentage(lock);
    }
    return 1;
}

namespace engine {

std::chrono::steady_clock::time_point LastWalkEnd() {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(g_lastWalkEnd.load(std::memory_order_relaxed)));
}

} // namespace engine
