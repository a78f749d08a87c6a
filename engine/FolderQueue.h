#pragma once
// The folders of one search waiting to be walked, shared by its producers and folder workers.
//
// Producers (the master's tree walk, the share threads) put queue entries in; workers take one
// at a time and walk it on a stack of their own. A worker that finds subfolders while another
// worker is idle hands half of them over (the shallowest, which hold the most below them), so that
// one ticked folder keeps every worker busy; while nobody is idle a walk takes no lock at all.
//
// Local folders are walked by at most a set number of workers at once, network folders by all:
// a worker over that number leaves local entries queued and takes network ones, or sleeps.
//
// A worker listing a local folder hands the files whose text it would read to idle workers, one
// file an entry, while some idle worker has none queued for it: a folder of large files is then
// read on every core, not only by the thread that listed it. A file read counts as a local walk.
//
// Workers may be started on demand, up to a set number: when work is queued that the idle
// workers cannot all take, the thread that queued it starts more. A search whose work never
// calls for them never makes them, so a high thread count costs a local search nothing.
//
// The end is exact: a thread counts as active from the locked step in which it takes an entry
// (or starts producing) until the locked step in which its own stack is empty, and the search
// has run dry when, under the same lock, nothing is queued and nobody is active. Idle workers
// sleep on a condition: new work, the end and a stop wake them.
//
// Progress counts folders: every folder queued or found below another is discovered, every
// folder read is done; a computer of an IP search counts as discovered and is never done.

#include "platform/base/String.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

// What a worker takes from the queue: a folder a producer put in, a folder another walk found and
// handed over (which may have gone since it was listed), or one file of a local folder whose text
// the walk that listed it hands over to be read.
struct CQueuedFolder {
    CString path;         // the folder to walk, or the folder of the file
    CString file;         // the name of the file to read in it; empty for a folder
    bool handedOver = false;
};

class CFolderQueue {
public:
    static constexpr int kAnyLocalWalkers = std::numeric_limits<int>::max();

    // onDry runs once, under the queue's lock, when the search first runs dry. onProgress runs
    // without it, on the thread that finished a folder, whenever the percentage rises.
    // localWalkers bounds the workers walking local entries at once.
    CFolderQueue(std::function<void()> onDry, std::function<void(int)> onProgress,
                 int localWalkers = kAnyLocalWalkers);
    CFolderQueue(const CFolderQueue&) = delete;
    CFolderQueue& operator=(const CFolderQueue&) = delete;

    // From now on the queue starts up to workers workers itself, each by a call of start (made
    // without the queue's lock, false when no worker could be started). Set before anything is
    // queued.
    void StartWorkersOnDemand(int workers, std::function<bool()> start);
    // A worker the queue started, before its first Take: until then it counts as on its way to
    // the entries queued for it.
    void Arrived();

    // A producer counts itself active around its production.
    void BeginProducing();
    void EndProducing();
    // Puts an entry in at the front: entries are taken oldest first.
    void Push(const CString& path);
    // A computer of an IP search taken for listing.
    void CountComputerTaken();

    // Waits for an entry it may walk and counts the caller active; nothing once a stop was asked
    // for.
    std::optional<CQueuedFolder> Take();
    // Workers waiting for work.
    int IdleWorkers() const { return m_idle.load(std::memory_order_relaxed); }
    // The idle workers, and those that could still be started, that could take a local (or a
    // network) folder handed over now. No lock: the answer may be stale by the time it is acted
    // on, which costs a folder handed over late or early.
    int Receivers(bool local) const;
    // While a worker could take them, moves the bottom half of the stack (its oldest, shallowest
    // folders, all local or all network ones) into the queue, keeping the top half for the caller.
    void Share(std::vector<CString>& stack, bool local);
    // Queues the file of the local folder for an idle worker to read, while one has no entry
    // queued for it; false when the caller reads it itself.
    bool ShareFile(const CString& folder, std::wstring_view file);
    // The caller has walked the entry Take gave it, and its stack is empty: it is no longer active.
    void Release(const CString& entry);

    // Progress: a folder read, and the folders found in it.
    void CountDone(std::size_t subfolders);

    // Wakes every waiting worker for good; Take answers nothing from now on.
    void Stop();
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }
    // What walks look at before each folder and entry.
    const std::atomic<bool>& StopFlag() const { return m_stopped; }

private:
    // Under m_lock: the end test.
    void CheckDry();
    // Under m_lock: a local entry would find a walker.
    bool LocalWalkerFree() const { return m_localWalkers.load(std::memory_order_relaxed) < m_localLimit; }
    // Counts the caller inactive, and out of the local walkers when it walked a local entry.
    void Deactivate(bool walkedLocal);
    // Under m_lock, after added entries were queued: reserves the workers to start so that every
    // entry that could be taken now has a worker; returns their number.
    int ReserveStarts();
    // Without m_lock: wakes idle workers for the entries added and starts the reserved ones.
    void Announce(std::size_t added, int starts);

    std::mutex m_lock; // guards the entries, the active counts and m_dry
    std::condition_variable m_workReady;
    std::deque<CQueuedFolder> m_local;
    std::deque<CQueuedFolder> m_network;
    std::function<void()> m_onDry;
    std::function<void(int)> m_onProgress;
    int m_active = 0;
    const int m_localLimit;
    std::atomic<int> m_localWalkers{0}; // written under m_lock
    int m_passedOn = 0;                 // local walkers' places kept for the next local entries
    int m_workersWanted = 0;
    std::atomic<int> m_workersStarted{0}; // written under m_lock
    std::atomic<int> m_arriving{0};       // written under m_lock
    std::function<bool()> m_startWorker;
    bool m_dry = false;
    std::atomic<int> m_idle{0};
    std::atomic<bool> m_stopped{false};
    std::atomic<std::uint64_t> m_discovered{0};
    std::atomic<std::uint64_t> m_done{0};
    // The highest percentage told: the bar never runs back when a walk finds more folders.
    std::atomic<int> m_told{0};
};
