#include "engine/SearchRun.h"

#include "engine/IpSearch.h"
#include "engine/LocalSearch.h"
#include "engine/NetworkTreeWalk.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "platform/kernel/Event.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"
#include "platform/net/SmbNetwork.h"
#include "platform/registry/Profile.h"
#include "platform/user/MessageApi.h"

#include <algorithm>

namespace {

constexpr int kDefaultThreadCount = 40;
constexpr int kMaxThreadCount = 200;

// Which thread ends a search: the first to claim it. Reset when the next search starts.
std::atomic<bool> g_stopClaimed{false};
// Set on the user-interface thread around its waits, so that a Stop handled inside one of them
// (a message sent meanwhile) does not wait a second time on the same handle.
bool g_uiWaiting = false;
// Manual-reset: wakes the master and the share threads out of their waits at a stop.
HANDLE g_stopEvent = nullptr;
std::unique_ptr<engine::FailureCounter> g_failures;
thread_local bool t_isMaster = false;

// How often a stop ends the network requests the search's threads are in: a request that began
// just after one round is ended by the next.
constexpr DWORD kCancelRound = 100;

// Waits for the thread while handling the messages other threads send to this one: the
// engine's threads send their texts and rows to the user-interface thread and would otherwise
// never finish. While a stop waits, a thread stuck in a request to a computer that does not
// answer would hold the end up for the request's whole time-out, so the requests are ended.
void WaitHandlingSentMessages(HANDLE thread, bool stopping) {
    g_uiWaiting = true;
    for (;;) {
        if (stopping)
            platform::net::CancelAll();
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &thread, FALSE, stopping ? kCancelRound : INFINITE, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            break;
        if (woke == WAIT_FAILED) {
            WaitForSingleObject(thread, INFINITE);
            break;
        }
    }
    g_uiWaiting = false;
}

int ReadThreadCount() {
    platform::registry::Profile profile(L"Orvane");
    profile.SetRegistryKey(L"Orvane");
    const int count = static_cast<int>(profile.GetProfileInt(L"thread", L"count", kDefaultThreadCount));
    return std::clamp(count, 1, kMaxThreadCount);
}

void WaitAndClose(std::vector<HANDLE>& threads) {
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    threads.clear();
}

void StartWorkers() {
    for (int i = 0; i < COrvane::nThreadCount; ++i) {
        if (HANDLE worker = CreateThread(nullptr, 0, FolderWorkerProc, nullptr, 0, nullptr))
            COrvane::workerHandles.push_back(worker);
    }
}

void WalkTree() {
    CLocalSearch localSearch;
    const CSearchTree* tree = COrvane::pNetworkTree;
    if (tree == nullptr)
        return;
    for (const SearchTreeNode& root : tree->ReadSiblings(tree->GetRootItem())) {
        if (engine::StopRequested())
            return;
        COrvane::hCurrentRootItem = root.item;
        if (root.check == kUnchecked)
            continue;
        if (root.text == L"My Computer")
            localSearch.Search();
        else
            WalkCheckedTree(root.item);
    }
}

void Produce() {
    switch (COrvane::searchCriteria.nSearchArea) {
    case SearchCriteria::kAreaNetworkTree:
        WalkTree();
        break;
    case SearchCriteria::kAreaIpRanges:
        SearchIpRanges();
        WaitAndClose(COrvane::phShareThreads);
        break;
    default:
        break;
    }
}

// On the master: asks the workers and share threads to stop and waits for each of them.
void EndThreads() {
    {
        const std::lock_guard<std::mutex> hold(*COrvane::pFolderQueueLock);
        COrvane::bStopRequested = true;
    }
    COrvane::pWorkReady->notify_all();
    SetEvent(g_stopEvent);
    WaitAndClose(COrvane::phShareThreads);
    WaitAndClose(COrvane::workerHandles);
}

// Runs once per search, after every thread but the master (or the master too) has ended.
void ReleaseSearch() {
    CResultSink& sink = engine::Sink();
    // Taken before the search is seen to end: a flag set after that belongs to the next search.
    const BOOL exportResults = COrvane::bExportAfterSearch.exchange(FALSE);
    COrvane::bSearching = FALSE;
    COrvane::nActiveWorkers = 0;
    sink.SetSearchState(FALSE);
    COrvane::failures = g_failures->Read();
    sink.SetStatusText(engine::CompletedText(COrvane::failures));
    COrvane::folderQueue.clear();
    COrvane::pComputerQueue.reset();
    COrvane::pWorkReady.reset();
    COrvane::pResultListLock.reset();
    COrvane::pFolderQueueLock.reset();
    COrvane::pComputerQueueLock.reset();
    COrvane::nPercent = 100;
    sink.SetPercent(100);
    CloseHandle(COrvane::hExitEvent);
    COrvane::hExitEvent = nullptr;
    CloseHandle(g_stopEvent);
    g_stopEvent = nullptr;
    COrvane::fFoldersDone = 0;
    COrvane::fItemsTaken = 0;
    if (exportResults)
        sink.ExportResults();
}

// On the user-interface thread: the master of the last search, once it has ended.
void ForgetMaster(bool stopping) {
    if (COrvane::hMasterThread == nullptr)
        return;
    WaitHandlingSentMessages(COrvane::hMasterThread, stopping);
    CloseHandle(COrvane::hMasterThread);
    COrvane::hMasterThread = nullptr;
}

} // namespace

BOOL StartSearch() {
    if (COrvane::bSearching || COrvane::pResultList == nullptr || g_uiWaiting)
        return FALSE;
    // The previous master may still be saying "Search completed" or exporting.
    ForgetMaster(false);
    CResultSink& sink = engine::Sink();
    COrvane::fFoldersDone = 0;
    COrvane::bSearching = TRUE;
    COrvane::nPercent = 0;
    sink.SetPercent(0);
    sink.SetItemCountText(L"0 items");
    sink.ClearResults();
    if (COrvane::searchCriteria.nSearchArea == SearchCriteria::kAreaIpRanges)
        engine::PrepareIpSearch();
    COrvane::bStopRequested = false;
    COrvane::failures = SearchFailures{};
    g_failures = std::make_unique<engine::FailureCounter>();
    g_stopClaimed = false;
    g_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    COrvane::hMasterThread = CreateThread(nullptr, 0, SearchThreadProc, nullptr, 0, nullptr);
    if (COrvane::hMasterThread == nullptr) {
        g_stopClaimed = true;
        COrvane::bSearching = FALSE;
        CloseHandle(g_stopEvent);
        g_stopEvent = nullptr;
        return FALSE;
    }
    return TRUE;
}

void StopSearch(BOOL /*stoppedByUser*/) {
    if (t_isMaster) {
        if (!g_stopClaimed.exchange(true))
            ReleaseSearch();
        return;
    }
    if (g_uiWaiting || COrvane::hMasterThread == nullptr)
        return;
    const bool claimed = !g_stopClaimed.exchange(true);
    if (claimed) {
        COrvane::bStopRequested = true;
        SetEvent(g_stopEvent);
    }
    ForgetMaster(claimed);
    if (claimed)
        ReleaseSearch();
}

DWORD SearchThreadProc(LPVOID) {
    t_isMaster = true;
    COrvane::pResultListLock = std::make_unique<std::mutex>();
    COrvane::pFolderQueueLock = std::make_unique<std::mutex>();
    COrvane::pComputerQueueLock = std::make_unique<std::mutex>();
    COrvane::pWorkReady = std::make_unique<std::condition_variable>();
    COrvane::folderQueue.clear();
    COrvane::hCurrentRootItem = COrvane::pNetworkTree ? COrvane::pNetworkTree->GetRootItem() : nullptr;
    engine::Sink().SetStatusText(L"Please wait...");
    COrvane::nThreadCount = ReadThreadCount();
    // Counted active before any worker runs, so none can see an empty queue with nobody at
    // work while nothing has been produced yet.
    COrvane::nActiveWorkers = 1;
    COrvane::fItemsTaken = 0;
    COrvane::hExitEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    StartWorkers();

    Produce();
    {
        const std::lock_guard<std::mutex> hold(*COrvane::pFolderQueueLock);
        --COrvane::nActiveWorkers;
    }
    COrvane::pWorkReady->notify_all();

    const HANDLE ends[] = {COrvane::hExitEvent, g_stopEvent};
    WaitForMultipleObjects(2, ends, FALSE, INFINITE);
    EndThreads();
    StopSearch(FALSE);
    return 1;
}

namespace engine {

FailureCounter& Failures() {
    return *g_failures;
}

bool WaitForStop(DWORD milliseconds) {
    return WaitForSingleObject(g_stopEvent, milliseconds) == WAIT_OBJECT_0;
}

} // namespace engine
