// The MDI client area's document tabs, in the MDI tabs tests' frame with a registry of the
// benchmark's own. MDITabsSwitchActive: among 100 documents as tabs, the next document becomes
// active, its tab selected and the strip and the document painted (goal: under 2 ms).
// MDITabsSaveLoad: an arrangement of 3 groups and 60 documents saved to the registry and loaded
// back, which closes the documents and has the frame reopen each in its group (goal: under 10 ms);
// MDITabsStoredForm: the same arrangement's value alone, stored and read whole.

#include "TemporaryStore.h"

#include "platform/afx/MDIApi.h"
#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/ApplicationLoop.h"
#include "tests/frames/MDITabsTestFrame.h"
#include "tests/fuzz/MDITabsFuzzEntry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using mditabstest::CMDITabsTestFrame;

const CRect kFrameRect(40, 40, 1000, 720);

// The application, its registry and the frame with its documents.
class Documents {
public:
    Documents(int nDocuments, bool bGroups) {
        m_app.SetRegistryKey(L"Orvane");
        m_pFrame = CMDITabsTestFrame::Make(kFrameRect);
        if (m_pFrame == nullptr)
            return;
        CQXVPMainClientAreaWnd& area = m_pFrame->ClientArea();
        if (bGroups)
            area.EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
        else
            area.EnableMDITabs(TRUE, CQXVPMDITabParams());
        for (int i = 0; i < nDocuments; ++i) {
            const std::wstring path = L"/docs/document-" + std::to_wstring(i) + L".txt";
            if (CQXVPMDIChildWnd* pDoc = m_pFrame->Open(path.c_str()))
                m_windows.push_back(pDoc->GetSafeHwnd());
        }
        platform::user::input::PumpUntilIdle();
    }
    ~Documents() {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        framestest::RunToQuit();
    }

    // A third of the documents in each of three groups side by side.
    bool MakeThreeGroups() {
        CQXVPMainClientAreaWnd& area = m_pFrame->ClientArea();
        for (int nGroup = 1; nGroup < 3; ++nGroup) {
            CQXVPTabWnd* pLast = area.GetMDITabGroups().back();
            CRect rect;
            pLast->GetWindowRect(rect);
            area.ScreenToClient(rect);
            rect.left += rect.Width() / 2;
            CQXVPTabWnd* pNew = area.CreateNewTabGroup(pLast, rect, TRUE);
            if (pNew == nullptr)
                return false;
            const int nMove = static_cast<int>(m_windows.size()) / 3;
            for (int i = 0; i < nMove; ++i)
                area.MoveWindowToTabGroup(area.GetMDITabGroups().front(), pNew, 0);
        }
        platform::user::input::PumpUntilIdle();
        return area.GetMDITabGroups().size() == 3;
    }

    const char* Problem() const { return m_pFrame == nullptr ? "the frame could not be made" : nullptr; }
    CMDITabsTestFrame& Frame() { return *m_pFrame; }
    const std::vector<HWND>& Windows() const { return m_windows; }

private:
    bench::TemporaryStore m_store;
    CWinApp m_app{L"Documents"};
    CMDITabsTestFrame* m_pFrame = nullptr;
    std::vector<HWND> m_windows;
};

void MDITabsSwitchActive(benchmark::State& state) {
    Documents documents(100, false);
    if (const char* problem = documents.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    CQXVPMainClientAreaWnd& area = documents.Frame().ClientArea();
    const HWND hFrame = documents.Frame().GetSafeHwnd();
    size_t i = 0;
    for (auto _ : state) {
        const HWND hNext = documents.Windows()[i++ % documents.Windows().size()];
        ::SendMessageW(area.GetSafeHwnd(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hNext), 0);
        ::RedrawWindow(hFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (area.GetMDITabs().GetTabsNum() != 100)
        state.SkipWithError("the documents did not all get tabs");
}
BENCHMARK(MDITabsSwitchActive)->Unit(benchmark::kMicrosecond);

void MDITabsSaveLoad(benchmark::State& state) {
    Documents documents(60, true);
    if (const char* problem = documents.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    if (!documents.MakeThreeGroups()) {
        state.SkipWithError("the three groups could not be made");
        return;
    }
    CQXVPMainClientAreaWnd& area = documents.Frame().ClientArea();
    for (auto _ : state) {
        if (!area.SaveState(L"", 0) || !area.LoadState(L"", 0)) {
            state.SkipWithError("the arrangement did not save and load");
            return;
        }
        platform::user::input::PumpUntilIdle();
    }
    if (area.GetMDITabGroups().size() != 3)
        state.SkipWithError("the arrangement did not come back in three groups");
}
BENCHMARK(MDITabsSaveLoad)->Unit(benchmark::kMicrosecond);

// The value of three groups of twenty documents, as SaveState writes it.
std::vector<BYTE> ThreeGroupsValue() {
    frames::mditabs::Arrangement arrangement;
    arrangement.tabGroups = TRUE;
    arrangement.tabsInUse = TRUE;
    arrangement.orientation = 1;
    for (int nGroup = 0; nGroup < 3; ++nGroup) {
        frames::mditabs::GroupRecord& group = arrangement.groups.emplace_back();
        group.rectScreen = CRect(nGroup * 300, 0, nGroup * 300 + 300, 600);
        for (int i = 0; i < 20; ++i) {
            frames::mditabs::TabRecord& tab = group.tabs.emplace_back();
            tab.label.Format(L"document-%d.txt", nGroup * 20 + i);
            tab.documentName = L"/docs/" + tab.label;
        }
    }
    std::vector<BYTE> bytes;
    mditabsfuzz::Store(arrangement, bytes);
    return bytes;
}

void MDITabsStoredForm(benchmark::State& state) {
    const std::vector<BYTE> bytes = ThreeGroupsValue();
    for (auto _ : state) {
        frames::mditabs::Arrangement arrangement;
        std::vector<BYTE> stored;
        if (!mditabsfuzz::Load(bytes, arrangement) || !mditabsfuzz::Store(arrangement, stored)) {
            state.SkipWithError("the value did not load and store");
            return;
        }
        benchmark::DoNotOptimize(stored.data());
    }
}
BENCHMARK(MDITabsStoredForm)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
