// The network tree at a size no network reaches: 100,000 items put in through messages, as a
// thousand folders of a hundred each under expanded parents and as one flat level sorted as it
// grows, and one screen of them painted.
// Goals: 100,000 items inserted under 0.5 s; a screen painted under 5 ms.

#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFolders = 1000;
constexpr int kPerFolder = 100;

class Tree {
public:
    Tree() {
        InitCommonControls();
        m_tree = CreateWindowExW(0, WC_TREEVIEWW, L"",
                                 WS_POPUP | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0,
                                 0, 400, 700, nullptr, nullptr, nullptr, nullptr);
    }
    ~Tree() { DestroyWindow(m_tree); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    HTREEITEM Insert(HTREEITEM parent, const std::wstring& text, HTREEITEM after) const {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
        insert.item.pszText = const_cast<LPWSTR>(text.c_str());
        insert.item.iImage = 5;
        insert.item.iSelectedImage = 4;
        insert.item.state = INDEXTOSTATEIMAGEMASK(2);
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HWND Window() const { return m_tree; }

private:
    HWND m_tree;
};

void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
}

void InsertHundredThousandInFolders(benchmark::State& state) {
    for (auto _ : state) {
        Tree tree;
        for (int folder = 0; folder < kFolders; ++folder) {
            const HTREEITEM parent = tree.Insert(TVI_ROOT, L"folder " + std::to_wstring(folder), TVI_LAST);
            SendMessageW(tree.Window(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
            for (int i = 0; i < kPerFolder - 1; ++i) {
                tree.Insert(parent, L"file " + std::to_wstring(i) + L".mp3", TVI_LAST);
            }
        }
        benchmark::DoNotOptimize(SendMessageW(tree.Window(), TVM_GETCOUNT, 0, 0));
        state.PauseTiming();
        Drain();
        state.ResumeTiming();
    }
    state.counters["items"] = kFolders * kPerFolder;
}
BENCHMARK(InsertHundredThousandInFolders)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level that sorts itself as it grows, as the engine's filling does: only a few hundred
// siblings, since each insertion in sorted place looks at the ones before it.
void InsertSortedLevel(benchmark::State& state) {
    for (auto _ : state) {
        Tree tree;
        for (int i = 0; i < 1000; ++i) {
            tree.Insert(TVI_ROOT, L"\\\\host" + std::to_wstring((i * 7919) % 1000), TVI_SORT);
        }
    }
    state.counters["items"] = 1000;
}
BENCHMARK(InsertSortedLevel)->Unit(benchmark::kMillisecond);

void PaintOneScreenOfHundredThousand(benchmark::State& state) {
    Tree tree;
    for (int folder = 0; folder < kFolders; ++folder) {
        const HTREEITEM parent = tree.Insert(TVI_ROOT, L"folder " + std::to_wstring(folder), TVI_LAST);
        for (int i = 0; i < kPerFolder - 1; ++i) {
            tree.Insert(parent, L"file " + std::to_wstring(i) + L".mp3", TVI_LAST);
        }
        SendMessageW(tree.Window(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    }
    Drain();
    for (auto _ : state) {
        InvalidateRect(tree.Window(), nullptr, TRUE);
        UpdateWindow(tree.Window());
    }
}
BENCHMARK(PaintOneScreenOfHundredThousand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
