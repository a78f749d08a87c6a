#pragma once
// The result list at full size, shared by the benchmarks of the bare list view and of the
// framework's list: a million rows of six texts shaped like found files, put into a report list
// through messages, and the heap in use, from which a row's cost is read.

#include "platform/controls/ListViewBatch.h"
#include "platform/user/User.h"

#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace resultrows {

inline constexpr int kRows = 1'000'000;
inline constexpr int kColumns = 6;

struct Texts {
    std::vector<std::wstring> cells; // row-major, kColumns a row
};

// A name, a folder, a size and three dates a row, made once.
inline const Texts& RowTexts() {
    static const Texts texts = [] {
        Texts t;
        t.cells.reserve(static_cast<size_t>(kRows) * kColumns);
        for (int i = 0; i < kRows; ++i) {
            const long long scrambled = static_cast<long long>(i) * 7919 % kRows;
            t.cells.push_back(L"file" + std::to_wstring(scrambled) + L".txt");
            t.cells.push_back(L"/home/user/music/album " + std::to_wstring(i % 500) + L"/");
            t.cells.push_back(std::to_wstring(i % 9000) + L" KB");
            t.cells.push_back(L"Mar, 04, 2025");
            t.cells.push_back(L"Apr, 11, 2025");
            t.cells.push_back(L"May, 23, 2025");
        }
        return t;
    }();
    return texts;
}

inline size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap taken a row since `before`, its texts included.
inline double BytesPerRow(size_t before) {
    return (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / kRows;
}

// The result list's six columns, 150 pixels each.
inline void AddColumns(HWND list) {
    const wchar_t* headings[kColumns] = {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"};
    for (int c = 0; c < kColumns; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(headings[c]);
        column.cx = 150;
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
}

// Every row through the list view's own messages, a row inserted and then its texts set one by
// one: the name with the row's number, then the other texts.
inline void Fill(HWND list) {
    const Texts& texts = RowTexts();
    for (int i = 0; i < kRows; ++i) {
        const std::wstring* row = &texts.cells[static_cast<size_t>(i) * kColumns];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = const_cast<LPWSTR>(row[0].c_str());
        item.lParam = i;
        const auto at = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 1; c < kColumns; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c;
            sub.pszText = const_cast<LPWSTR>(row[c].c_str());
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
        }
    }
}

// Every row as the result list adds them: a batch of rows in one message, each batch about what a
// large search hands the list at a time.
inline void FillInBatches(HWND list) {
    constexpr int kBatchRows = 16 * 1024;
    const Texts& texts = RowTexts();
    std::wstring batch;
    std::vector<LPARAM> params;
    for (int first = 0; first < kRows; first += kBatchRows) {
        const int count = std::min(kBatchRows, kRows - first);
        batch.clear();
        params.clear();
        for (int i = first; i < first + count; ++i) {
            for (int c = 0; c < kColumns; ++c) {
                batch += texts.cells[static_cast<size_t>(i) * kColumns + static_cast<size_t>(c)];
                batch += L'\0';
            }
            params.push_back(i);
        }
        LVROWSW rows{};
        rows.mask = LVIF_TEXT | LVIF_PARAM;
        rows.iItem = first;
        rows.cRows = count;
        rows.cSubItems = kColumns;
        rows.pszTexts = batch.c_str();
        rows.plParams = params.data();
        SendMessageW(list, LVM_INSERTROWSW, 0, reinterpret_cast<LPARAM>(&rows));
    }
}

} // namespace resultrows
