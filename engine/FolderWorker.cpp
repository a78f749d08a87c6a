#include "engine/FolderWalk.h"
#include "engine/SearchRun.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace {

// Kept past the search's run: the measuring tool reads it once the search has ended.
std::atomic<std::chrono::steady_clock::rep> g_lastWalkEnd{0};

} // namespace

DWORD FolderWorkerProc(LPVOID) {
    engine::SearchRun& run = engine::Run();
    run.folders.Arrived();
    // Made with the first entry: a worker started for an entry that another took meanwhile
    // allocates nothing.
    std::optional<CFolderWalk> walk;
    while (const std::optional<CQueuedFolder> entry = run.folders.Take()) {
        if (!walk)
            walk.emplace(run.request.criteria, engine::Sink(), run.folders.StopFlag(), run.failures);
        walk->WalkQueued(*entry, run.folders);
        g_lastWalkEnd.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                            std::memory_order_relaxed);
        run.folders.Release(entry->path);
    }
    return 1;
}

namespace engine {

std::chrono::steady_clock::time_point LastWalkEnd() {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(g_lastWalkEnd.load(std::memory_order_relaxed)));
}

} // namespace engine
