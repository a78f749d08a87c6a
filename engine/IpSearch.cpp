#include "engine/IpSearch.h"

#include "engine/NetworkTreeWalk.h"
#include "engine/Orvane.h"
#include "platform/kernel/Thread.h"

#include <optional>
#include <vector>

namespace {

// Each share thread pauses this long before every computer it takes.
constexpr DWORD kPauseBeforeComputer = 100;

std::vector<CIPRange> Ranges(const CArray<CIPRange>& ranges) {
    std::vector<CIPRange> copy;
    copy.reserve(static_cast<std::size_t>(ranges.GetSize()));
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        copy.push_back(ranges[i]);
    return copy;
}

// The range the Start command appended for this search leaves the list; the rows' entries keep
// their positions, since that entry is the last or, failing that, only marked deleted.
void ForgetSearchRange() {
    CArray<CIPRange>& additional = COrvane::additionalRanges;
    const INT_PTR index = COrvane::nSearchRangeIndex;
    COrvane::nSearchRangeIndex = -1;
    if (index < 0 || index >= additional.GetSize())
        return;
    if (index == additional.GetUpperBound())
        additional.RemoveAt(index);
    else
        additional[index] = CIPRange(CIPRange::kDeleted, CIPRange::kDeleted);
}

std::optional<DWORD> NextAddress(engine::SearchRun& run) {
    const std::lock_guard<std::mutex> hold(run.computerLock);
    return run.computers->Next();
}

} // namespace

namespace engine {

void PrepareIpSearch() {
    Run().computers =
        std::make_unique<IPAddressSource>(Ranges(COrvane::additionalRanges), Ranges(COrvane::excludedRanges));
    ForgetSearchRange();
}

} // namespace engine

void SearchIpRanges() {
    engine::SearchRun& run = engine::Run();
    for (int i = 0; i < COrvane::nThreadCount; ++i) {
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
