/*
 * Runs the share threads of an IP search: they draw addresses from one source in the search run
 * and list the shares of each computer until the source is empty or a stop is requested.
 * PrepareIpSearch has to come before SearchIpRanges, because the threads use run.computers without
 * a null check.
 */
#include "engine/IpSearch.h"

#include "engine/NetworkTreeWalk.h"
#include "engine/SearchRun.h"
#include "platform/kernel/Thread.h"

#include <optional>
#include <vector>

namespace {

// Each share thread pauses this long before every computer it takes.
constexpr DWORD kPauseBeforeComputer = 100;

std::optional<DWORD> NextAddress(engine::SearchRun& run) {
    // Held only while an address is taken, so the slow share listings of several threads overlap.
    const std::lock_guard<std::mutex> hold(run.computerLock);
    return run.computers->Next();
}

} // namespace

namespace engine {

void PrepareIpSearch() {
    SearchRun& run = Run();
    run.computers =
        std::make_unique<IPAddressSource>(run.request.additionalRanges, run.request.excludedRanges);
}

} // namespace engine

void SearchIpRanges() {
    engine::SearchRun& run = engine::Run();
    for (int i = 0; i < run.request.threadCount; ++i) {
        if (HANDLE thread = CreateThread(nullptr, 0, ShareWorkerProc, nullptr, 0, nullptr))
            run.phShareThreads.push_back(thread);
    }
}

DWORD ShareWorkerProc(LPVOID) {
    engine::SearchRun& run = engine::Run();
    while (!engine::WaitForStop(kPauseBeforeComputer)) {
        const std::optional<DWORD> address = NextAddress(run);
        if (!address)
            break;
        run.folders.CountComputerTaken();
        EnumServerShares(engine::ComputerNameOf(*address));
    }
    return 1;
}
