#pragma once
// The program's result list in a window of its own, as the benchmarks of the list fill it: the
// found items added as the batching sink hands them over.

#include "app/MyQXVPListCtrl.h"
#include "engine/BatchingResultSink.h"
#include "platform/afx/AfxWin.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class ResultWindow {
public:
    ResultWindow() {
        m_parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700,
                          nullptr, nullptr);
        m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1000, 700), &m_parent, 1001);
        m_list.InitColumns();
    }
    ~ResultWindow() { m_parent.DestroyWindow(); }
    ResultWindow(const ResultWindow&) = delete;
    ResultWindow& operator=(const ResultWindow&) = delete;

    // The list cleared, then the items added in batches of the size the batching sink hands over
    // while a large search runs.
    void Fill(const std::vector<CFoundItem>& items) {
        m_list.ClearResults();
        std::vector<CFoundItem> batch;
        for (std::size_t first = 0; first < items.size(); first += CBatchingResultSink::kDefaultBatchRows) {
            const std::size_t end = std::min(items.size(), first + CBatchingResultSink::kDefaultBatchRows);
            batch.assign(items.begin() + static_cast<std::ptrdiff_t>(first),
                         items.begin() + static_cast<std::ptrdiff_t>(end));
            m_list.AddItems(batch);
        }
    }
    CMyQXVPListCtrl& List() { return m_list; }

private:
    CWnd m_parent;
    CMyQXVPListCtrl m_list;
};
