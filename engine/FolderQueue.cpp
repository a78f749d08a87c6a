#include "engine/FolderQueue.h"

#include <algorithm>
#include <iterator>

CFolderQueue::CFolderQueue(std::function<void()> onDry, std::function<void(int)> onProgress)
    : m_onDry(std::move(onDry)), m_onProgress(std::move(onProgress)) {}

void CFolderQueue::BeginProducing() {
    const std::lock_guard<std::mutex> hold(m_lock);
    ++m_active;
}

void CFolderQueue::EndProducing() {
    Release();
}

void CFolderQueue::Push(const CString& path) {
    m_discovered.fetch_add(1, std::memory_order_relaxed);
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_front(path);
    }
    m_workReady.notify_one();
}

void CFolderQueue::CountComputerTaken() {
    m_discovered.fetch_add(1, std::memory_order_relaxed);
}

std::optional<CString> CFolderQueue::Take() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (Stopped())
            return std::nullopt;
        if (!m_entries.empty()) {
            CString entry = std::move(m_entries.back());
            m_entries.pop_back();
            ++m_active;
            return entry;
        }
        CheckDry();
        m_idle.fetch_add(1, std::memory_order_relaxed);
        m_workReady.wait(hold);
        m_idle.fetch_sub(1, std::memory_order_relaxed);
    }
}

void CFolderQueue::Share(std::vector<CString>& stack) {
    const int idle = IdleWorkers();
    if (idle <= 0 || stack.size() < 2)
        return;
    // Half of the stack: an idle worker then finds its next folder in the queue rather than
    // waiting for this walk to finish another folder and hand over one more.
    const std::size_t given = stack.size() / 2;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // The bottom of the stack is taken first, as the oldest entry of the queue is.
        std::move(stack.begin(), stack.begin() + static_cast<std::ptrdiff_t>(given),
                  std::back_inserter(m_entries));
    }
    stack.erase(stack.begin(), stack.begin() + static_cast<std::ptrdiff_t>(given));
    if (given >= static_cast<std::size_t>(idle)) {
        m_workReady.notify_all();
        return;
    }
    for (std::size_t i = 0; i < given; ++i)
        m_workReady.notify_one();
}

void CFolderQueue::Release() {
    const std::lock_guard<std::mutex> hold(m_lock);
    --m_active;
    CheckDry();
}

void CFolderQueue::CheckDry() {
    if (m_dry || m_active != 0 || !m_entries.empty())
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
