#pragma once
// A result sink between the engine and the window that holds a running search at a chosen row.

#include "engine/ResultSink.h"
#include "engine/SearchRun.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace programtest {

// Hands the engine's calls on to the window's sink, but holds the engine's threads at the row after
// the first `open` until released or until the search is told to stop: a running search stopped
// where the test wants it.
class GatedSink : public CResultSink {
public:
    GatedSink(CResultSink& target, int open) : m_target(target), m_open(open) {}

    void AddItem(const CFoundItem& item) override {
        {
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_passed == m_open)
                m_holding = true;
            // Stop waits for the engine's threads, so the gate opens once the engine is told to stop:
            // opened any earlier, a slow machine finds every row before the stop reaches the walk.
            while (m_passed >= m_open && !m_released && !engine::StopRequested())
                m_changed.wait_for(hold, std::chrono::milliseconds(5));
            ++m_passed;
        }
        m_target.AddItem(item);
    }
    void ClearResults() override { m_target.ClearResults(); }
    void SetStatusText(const CString& text) override { m_target.SetStatusText(text); }
    bool WantsStatusText() const override { return m_target.WantsStatusText(); }
    void SetItemCountText(const CString& text) override { m_target.SetItemCountText(text); }
    void SetPercent(int percent) override { m_target.SetPercent(percent); }
    void SetSearchState(BOOL searching) override { m_target.SetSearchState(searching); }
    void ExportResults() override { m_target.ExportResults(); }

    bool Holding() {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_holding;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    CResultSink& m_target;
    const int m_open;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_passed = 0;
    bool m_holding = false;
    bool m_released = false;
};

} // namespace programtest
