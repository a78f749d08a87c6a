#pragma once
// The program's result list in a window of its own, as the benchmarks of the list fill it: the
// found items added as the batching sink hands them over.

#include "app/BatchingResultSink.h"
#include "app/MyQXVPListCtrl.h"
#include "platform/afx/AfxWin.h"

#include "platform/kernel/FileAttributes.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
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

namespace bench {

// Found files shaped like a music collection's: mixed-case names in a scrambled order, 500 albums,
// sizes up to 9 MB and a date each.
inline std::vector<CFoundItem> FoundMusicFiles(int count) {
    std::vector<CFoundItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        WIN32_FIND_DATAW data{};
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        const auto ticks =
            static_cast<unsigned long long>(1'700'000'000LL + i + 11'644'473'600LL) * 10'000'000ULL;
        data.ftCreationTime = data.ftLastWriteTime = data.ftLastAccessTime =
            FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        data.nFileSizeLow = static_cast<DWORD>(i * 37 % 9'000'000);
        // Mixed case, so that the comparison's lower-casing has work to do.
        const std::wstring name = (i % 3 == 0 ? L"Track " : L"track ") +
                                  std::to_wstring(static_cast<long long>(i) * 7919 % count) + L".mp3";
        std::wcsncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
        items.emplace_back(data,
                           CString((L"/home/user/music/album " + std::to_wstring(i % 500) + L"/").c_str()));
    }
    return items;
}

} // namespace bench
