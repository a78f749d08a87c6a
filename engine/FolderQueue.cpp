#include "engine/FolderQueue.h"

#include "platform/kernel/Path.h"

#include <algorithm>
#include <utility>

namespace {

bool IsLocal(const CString& path) {
    return !platform::path::IsUnc(path.View());
}

} // namespace

CFolderQueue::CFolderQueue(std::function<void()> onDry, std::function<void(int)> onProgress, int localWalkers)
    : m_onDry(std::move(onDry)), m_onProgress(std::move(onProgress)),
      m_localLimit(std::max(localWalkers, 1)) {}

void CFolderQueue::StartWorkersOnDemand(int workers, std::function<bool()> start) {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_workersWanted = std::max(workers, 0);
    m_startWorker = std::move(start);
}

void CFolderQueue::Arrived() {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_arriving.fetch_sub(1, std::memory_order_relaxed);
}

void CFolderQueue::BeginProducing() {
    const std::lock_guard<std::mutex> hold(m_lock);
    ++m_active;
}

void CFolderQueue::EndProducing() {
    Deactivate(false);
}

void CFolderQueue::Push(const CString& path) {
    m_discovered.fetch_add(1, std::memory_order_relaxed);
    const bool local = IsLocal(path);
    bool takable = true;
    int starts = 0;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        (local ? m_local : m_network).push_front(CQueuedFolder{path, {}, false});
        // With every local walker busy, the first of them to finish takes it: waking a worker
        // that may not would only cost a switch.
        takable = !local || LocalWalkerFree();
        starts = ReserveStarts();
    }
    Announce(takable ? 1 : 0, starts);
}

int CFolderQueue::ReserveStarts() {
    if (m_workersWanted == 0 || Stopped())
        return 0;
    const int freeLocal = std::max(m_localLimit - m_localWalkers.load(std::memory_order_relaxed), 0);
    const std::size_t takable =
        std::min(m_local.size(), static_cast<std::size_t>(freeLocal)) + m_network.size();
    const std::size_t takers =
        static_cast<std::size_t>(IdleWorkers() + m_arriving.load(std::memory_order_relaxed));
    if (takable <= takers)
        return 0;
    const int startable = m_workersWanted - m_workersStarted.load(std::memory_order_relaxed);
    const int starts = static_cast<int>(std::min(takable - takers, static_cast<std::size_t>(startable)));
    m_workersStarted.fetch_add(starts, std::memory_order_relaxed);
    m_arriving.fetch_add(starts, std::memory_order_relaxed);
    return starts;
}

void CFolderQueue::Announce(std::size_t added, int starts) {
    const auto idle = static_cast<std::size_t>(IdleWorkers());
    const std::size_t wakes = std::min(added, idle);
    if (wakes > 1 && wakes == idle) {
        m_workReady.notify_all();
    } else {
        for (std::size_t i = 0; i < wakes; ++i)
            m_workReady.notify_one();
    }
    for (int i = 0; i < starts; ++i) {
        if (m_startWorker())
            continue;
        const std::lock_guard<std::mutex> hold(m_lock);
        m_workersStarted.fetch_sub(1, std::memory_order_relaxed);
        m_arriving.fetch_sub(1, std::memory_order_relaxed);
    }
}

void CFolderQueue::CountComputerTaken() {
    m_discovered.fetch_add(1, std::memory_order_relaxed);
}

std::optional<CQueuedFolder> CFolderQueue::Take() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (Stopped())
            return std::nullopt;
        const bool local = !m_local.empty() && (m_passedOn > 0 || LocalWalkerFree());
        if (local || !m_network.empty()) {
            std::deque<CQueuedFolder>& entries = local ? m_local : m_network;
            CQueuedFolder entry = std::move(entries.back());
            entries.pop_back();
            ++m_active;
            if (local && m_passedOn > 0)
                --m_passedOn;
            else if (local)
                m_localWalkers.fetch_add(1, std::memory_order_relaxed);
            return entry;
        }
        // No local entry left for the places passed on: they are free again.
        m_localWalkers.fetch_sub(std::exchange(m_passedOn, 0), std::memory_order_relaxed);
        CheckDry();
        m_idle.fetch_add(1, std::memory_order_relaxed);
        m_workReady.wait(hold);
        m_idle.fetch_sub(1, std::memory_order_relaxed);
    }
}

int CFolderQueue::Receivers(bool local) const {
    int receivers = IdleWorkers();
    if (receivers == 0) {
        // Workers on their way take what is queued already; otherwise workers may be started.
        if (m_arriving.load(std::memory_order_relaxed) > 0)
            return 0;
        receivers = m_workersWanted - m_workersStarted.load(std::memory_order_relaxed);
    }
    if (!local)
        return receivers;
    return std::min(receivers, m_localLimit - m_localWalkers.load(std::memory_order_relaxed));
}

void CFolderQueue::Share(std::vector<CString>& stack, bool local) {
    const int receivers = Receivers(local);
    if (receivers <= 0 || stack.size() < 2)
        return;
    // Half of the stack: an idle worker then finds its next folder in the queue rather than
    // waiting for this walk to finish another folder and hand over one more.
    const std::size_t given = stack.size() / 2;
    int starts = 0;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // The bottom of the stack is taken first, as the oldest entry of the queue is.
        std::deque<CQueuedFolder>& entries = local ? m_local : m_network;
        for (auto folder = stack.begin(); folder != stack.begin() + static_cast<std::ptrdiff_t>(given);
             ++folder)
            entries.push_back(CQueuedFolder{std::move(*folder), {}, true});
        starts = ReserveStarts();
    }
    stack.erase(stack.begin(), stack.begin() + static_cast<std::ptrdiff_t>(given));
    Announce(std::min(given, static_cast<std::size_t>(receivers)), starts);
}

bool CFolderQueue::ShareFile(const CString& folder, std::wstring_view file) {
    // Without the lock first: while every worker is busy, as through most of a walk, a file costs
    // no more than this look.
    if (Receivers(true) <= 0 || !IsLocal(folder))
        return false;
    int starts = 0;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_local.size() >= static_cast<std::size_t>(std::max(Receivers(true), 0)))
            return false;
        // Taken first, as folders handed over are: the file waits for nothing else.
        m_local.push_back(CQueuedFolder{folder, CString(file), true});
        starts = ReserveStarts();
    }
    Announce(1, starts);
    return true;
}

void CFolderQueue::Release(const CString& entry) {
    Deactivate(IsLocal(entry));
}

void CFolderQueue::Deactivate(bool walkedLocal) {
    const std::lock_guard<std::mutex> hold(m_lock);
    --m_active;
    // With local entries queued, the local walker's place passes on to the next of them, which
    // the worker itself takes as it asks for its next entry straight after: the place never
    // looks free meanwhile, so nobody is woken or started for it.
    if (walkedLocal && !m_local.empty())
        ++m_passedOn;
    else if (walkedLocal)
        m_localWalkers.fetch_sub(1, std::memory_order_relaxed);
    CheckDry();
}

void CFolderQueue::CheckDry() {
    if (m_dry || m_active != 0 || !m_local.empty() || !m_network.empty())
        return;
    m_dry = true;
    m_onDry();
}

void CFolderQueue::CountDone(std::size_t subfolders) {
    const std::uint64_t discovered =
        m_discovered.fetch_add(subfolders, std::memory_order_relaxed) + subfolders;
    const std::uint64_t done = m_done.fetch_add(1, std::memory_order_relaxed) + 1;
    if (discovered == 0)
        return;
    const int percent = static_cast<int>(std::min(done, discovered) * 100 / discovered);
    int told = m_told.load(std::memory_order_relaxed);
    while (percent > told) {
        if (m_told.compare_exchange_weak(told, percent, std::memory_order_relaxed)) {
            m_onProgress(percent);
            return;
        }
    }
}

void CFolderQueue::Stop() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stopped = true;
    }
    m_workReady.notify_all();
}
