#include "engine/SearchRun.h"

#include "engine/IPRange.h"
#include "engine/IpSearch.h"
#include "engine/LocalSearch.h"
#include "engine/NetworkTreeWalk.h"
#include "engine/ResultSink.h"
#include "platform/kernel/Event.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"
#include "platform/net/SmbNetwork.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sched.h>
#include <thread>

namespace {

// Made by StartSearch on the user-interface thread before the master exists, released there
// after the master has ended: no engine thread ever sees it change.
std::unique_ptr<engine::SearchRun> g_run;
// Set on the starting thread around its waits, so that a Stop handled inside one of them (a
// message sent meanwhile) does not wait a second time on the same handle.
bool g_uiWaiting = false;
thread_local bool t_isMaster = false;

// What the program reads back of the searches. Written by StartSearch and by the thread that ends
// a search, read from anywhere; the failures are written before the search stops counting as
// running, so a reader that sees it ended sees its failures whole.
std::atomic<bool> g_searching{false};
std::atomic<unsigned> g_searchesStarted{0};
std::mutex g_failuresLock;
SearchFailures g_lastFailures;

void SetLastFailures(const SearchFailures& failures) {
    const std::lock_guard<std::mutex> hold(g_failuresLock);
    g_lastFailures = failures;
}

// How often a stop ends the network requests the search's threads are in: a request that began
// just after one round is ended by the next.
constexpr DWORD kCancelRound = 100;

// Waits for the thread as the request says the starting thread waits. While a stop waits, a
// thread stuck in a request to a computer that does not answer would hold the end up for the
// request's whole time-out, so the requests are ended.
void WaitForThreadEnd(HANDLE thread, bool stopping, SearchRequest::ThreadWait wait) {
    g_uiWaiting = true;
    for (;;) {
        if (stopping)
            platform::net::CancelAll();
        const DWORD milliseconds = stopping ? kCancelRound : INFINITE;
        const DWORD woke =
            wait != nullptr ? wait(thread, milliseconds) : WaitForSingleObject(thread, milliseconds);
        if (woke == WAIT_OBJECT_0)
            break;
        if (woke == WAIT_FAILED) {
            WaitForSingleObject(thread, INFINITE);
            break;
        }
    }
    g_uiWaiting = false;
}

void WaitAndClose(std::vector<HANDLE>& threads) {
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    threads.clear();
}

// Called by the folder queue when work waits that no worker is there to take. After a stop no
// worker is started, so the master finds every handle once it has asked for the stop.
bool StartWorker(engine::SearchRun& run) {
    const std::lock_guard<std::mutex> hold(run.workerLock);
    if (run.folders.Stopped())
        return false;
    HANDLE worker = CreateThread(nullptr, 0, FolderWorkerProc, nullptr, 0, nullptr);
    if (worker == nullptr)
        return false;
    run.workerHandles.push_back(worker);
    return true;
}

void WalkTree(engine::SearchRun& run) {
    CLocalSearch localSearch;
    const CSearchTree* tree = run.request.tree;
    if (tree == nullptr)
        return;
    for (const SearchTreeNode& root : tree->ReadSiblings(tree->GetRootItem())) {
        if (engine::StopRequested())
            return;
        run.hCurrentRootItem = root.item;
        if (root.check == kUnchecked)
            continue;
        if (root.localRoot)
            localSearch.Search();
        else
            WalkCheckedTree(root.item);
    }
}

void Produce(engine::SearchRun& run) {
    switch (run.request.criteria.nSearchArea) {
    case SearchCriteria::kAreaNetworkTree:
        WalkTree(run);
        break;
    case SearchCriteria::kAreaIpRanges:
        SearchIpRanges();
        WaitAndClose(run.phShareThreads);
        break;
    default:
        break;
    }
}

void RequestStop(engine::SearchRun& run) {
    run.folders.Stop();
    SetEvent(run.hStopEvent);
}

// On the master: asks the workers and share threads to stop and waits for each of them.
void EndThreads(engine::SearchRun& run) {
    RequestStop(run);
    WaitAndClose(run.phShareThreads);
    std::vector<HANDLE> workers;
    {
        const std::lock_guard<std::mutex> hold(run.workerLock);
        workers.swap(run.workerHandles);
    }
    WaitAndClose(workers);
}

// Runs once per search, after every thread but the master (or the master too) has ended.
void ReleaseSearch(engine::SearchRun& run) {
    CResultSink& sink = engine::Sink();
    const SearchFailures failures = run.failures.Read();
    SetLastFailures(failures);
    g_searching = false;
    sink.SetSearchState(FALSE);
    sink.SetStatusText(engine::CompletedText(failures));
    sink.SetPercent(100);
    if (run.request.exportResults)
        sink.ExportResults();
}

// On the user-interface thread: waits for the master of the last search, which may still be
// saying "Search completed" or exporting; the run is released with it unless kept for the caller.
void WaitForMaster(bool stopping) {
    if (!g_run)
        return;
    WaitForThreadEnd(g_run->hMasterThread, stopping, g_run->request.waitForThread);
    CloseHandle(g_run->hMasterThread);
    g_run->hMasterThread = nullptr;
}

} // namespace

namespace engine {

int LocalWalkerLimit() {
    // A local walk keeps a processor busy, in the file system's caches as much as in our code:
    // walkers beyond the processors only take turns and contend for the same locks. Measured on
    // eight processors, forty walkers were slower than eight. Network folders keep every worker,
    // since there the workers mostly wait for the servers.
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) == 0)
        return std::max(CPU_COUNT(&processors), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

SearchRun::SearchRun(SearchRequest searchRequest)
    : request(std::move(searchRequest)), hExitEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      hStopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      folders([this] { SetEvent(hExitEvent); }, [this](int percent) { request.sink->SetPercent(percent); },
              LocalWalkerLimit()) {}

SearchRun::~SearchRun() {
    CloseHandle(hExitEvent);
    CloseHandle(hStopEvent);
}

SearchRun& Run() {
    return *g_run;
}

bool HasRun() {
    return g_run != nullptr;
}

bool Searching() {
    return g_searching;
}

unsigned SearchesStarted() {
    return g_searchesStarted;
}

SearchFailures LastFailures() {
    const std::lock_guard<std::mutex> hold(g_failuresLock);
    return g_lastFailures;
}

void QueueFolder(const CString& path) {
    g_run->folders.Push(path);
}

CResultSink& Sink() {
    return *g_run->request.sink;
}

bool StopRequested() {
    return g_run->folders.Stopped();
}

bool WaitForStop(DWORD milliseconds) {
    return WaitForSingleObject(g_run->hStopEvent, milliseconds) == WAIT_OBJECT_0;
}

} // namespace engine

BOOL StartSearch(SearchRequest request) {
    if (g_searching || request.sink == nullptr || g_uiWaiting)
        return FALSE;
    WaitForMaster(false);
    g_run.reset();
    CResultSink& sink = *request.sink;
    g_searching = true;
    ++g_searchesStarted;
    SetLastFailures(SearchFailures{});
    // A server given up in the last search may be back; this search asks it again.
    platform::net::ResetServerTimeouts();
    sink.SetPercent(0);
    sink.SetItemCountText(L"0 items");
    sink.ClearResults();
    g_run = std::make_unique<engine::SearchRun>(std::move(request));
    if (g_run->request.criteria.nSearchArea == SearchCriteria::kAreaIpRanges)
        engine::PrepareIpSearch();
    g_run->hMasterThread = CreateThread(nullptr, 0, SearchThreadProc, nullptr, 0, nullptr);
    if (g_run->hMasterThread == nullptr) {
        g_run.reset();
        g_searching = false;
        return FALSE;
    }
    return TRUE;
}

void StopSearch(BOOL /*stoppedByUser*/) {
    if (t_isMaster) {
        if (!g_run->stopClaimed.exchange(true))
            ReleaseSearch(*g_run);
        return;
    }
    if (g_uiWaiting || !g_run)
        return;
    const bool claimed = !g_run->stopClaimed.exchange(true);
    if (claimed)
        RequestStop(*g_run);
    WaitForMaster(claimed);
    if (claimed) {
        // Rows found faster than the list takes them would keep a stopped search going for as
        // long as the list needs for them: it ends with the rows the list has.
        engine::Sink().DropWaitingRows();
        ReleaseSearch(*g_run);
    }
    g_run.reset();
}

DWORD SearchThreadProc(LPVOID) {
    t_isMaster = true;
    engine::SearchRun& run = engine::Run();
    run.hCurrentRootItem = run.request.tree ? run.request.tree->GetRootItem() : nullptr;
    engine::Sink().SetStatusText(L"Please wait...");
    // Counted active before any worker runs, so none can see an empty queue with nobody at
    // work while nothing has been produced yet.
    run.folders.BeginProducing();
    // Workers are started as work calls for them: a local search needs no more than can walk
    // local folders at once, whatever the thread count.
    run.folders.StartWorkersOnDemand(run.request.threadCount, [&run] { return StartWorker(run); });
    Produce(run);
    run.folders.EndProducing();

    const HANDLE ends[] = {run.hExitEvent, run.hStopEvent};
    WaitForMultipleObjects(2, ends, FALSE, INFINITE);
    EndThreads(run);
    StopSearch(FALSE);
    return 1;
}
