#include "engine/Orvane.h"

#include "engine/ResultSink.h"

CResultSink* COrvane::pResultList = nullptr;
CSearchTree* COrvane::pNetworkTree = nullptr;
SearchCriteria COrvane::searchCriteria;
std::atomic<BOOL> COrvane::bSearching{FALSE};
std::atomic<BOOL> COrvane::bExportAfterSearch{FALSE};
std::atomic<int> COrvane::nPercent{0};
int COrvane::nThreadCount = 0;

int COrvane::nActiveWorkers = 0;
std::deque<CString> COrvane::folderQueue;
double COrvane::fFoldersDone = 0;
double COrvane::fItemsTaken = 0;

std::unique_ptr<std::mutex> COrvane::pResultListLock;
std::unique_ptr<std::mutex> COrvane::pFolderQueueLock;
std::unique_ptr<std::mutex> COrvane::pComputerQueueLock;
std::unique_ptr<engine::IPAddressSource> COrvane::pComputerQueue;
std::unique_ptr<std::condition_variable> COrvane::pWorkReady;
HANDLE COrvane::hExitEvent = nullptr;

std::atomic<bool> COrvane::bStopRequested{false};
HANDLE COrvane::hMasterThread = nullptr;
std::vector<HANDLE> COrvane::workerHandles;
std::vector<HANDLE> COrvane::phShareThreads;
HTREEITEM COrvane::hCurrentRootItem = nullptr;

CArray<CIPRange> COrvane::additionalRanges;
CArray<CIPRange> COrvane::excludedRanges;
INT_PTR COrvane::nSearchRangeIndex = -1;
SearchFailures COrvane::failures;

namespace engine {

void QueueFolder(const CString& path) {
    {
        const std::lock_guard<std::mutex> hold(*COrvane::pFolderQueueLock);
        COrvane::folderQueue.push_front(path);
    }
    COrvane::pWorkReady->notify_one();
}

CResultSink& Sink() {
    return *COrvane::pResultList;
}

bool StopRequested() {
    return COrvane::bStopRequested.load(std::memory_order_relaxed);
}

} // namespace engine
