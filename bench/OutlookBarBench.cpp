// Switching the page of an outlook bar that holds 10 pages of 30 large buttons each: the page
// window's layout (the page buttons, the page moved into place and its buttons laid out) and the
// paint of the bar with the page shown. The goal is 2 ms a switch; the program prints its time
// against it.

#include "bench/RatioReporter.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/PaintApi.h"
#include "platform/user/User.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/OutlookBar.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/OutlookBarPane.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int kPages = 10;
constexpr int kButtons = 30;

// The shared store's one image, a flat 32 x 32 square.
void AddImage() {
    CClientDC dcScreen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 32, 32);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 32, 32, RGB(40, 110, 200));
    dc.SelectObject(pOld);
    CQXVPOutlookBarPane::AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}

void BM_OutlookPageSwitch(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    AddImage();
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 450, 750));
    CQXVPOutlookBar bar;
    bar.Create(L"Shortcuts", pFrame, CRect(0, 0, 200, 640), 601, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0);
    std::array<CQXVPOutlookBarPane, kPages> panes;
    for (int p = 0; p < kPages; ++p) {
        CQXVPOutlookBarPane& pane = panes[static_cast<size_t>(p)];
        pane.Create(&bar, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 700 + static_cast<UINT>(p), 0);
        pane.SetWindowText((L"Page " + std::to_wstring(p + 1)).c_str());
        for (int b = 0; b < kButtons; ++b)
            pane.AddButtonImage(0, (L"Item " + std::to_wstring(b + 1)).c_str(), 33000 + static_cast<UINT>(b));
        bar.AddTab(&pane, TRUE, p == 0, TRUE);
    }
    platform::user::input::PumpUntilIdle();
    int iPage = 0;
    for (auto _ : state) {
        iPage = (iPage + 1) % kPages;
        bar.GetOutlookWnd()->SetActiveTab(iPage);
        ::RedrawWindow(bar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_OutlookPageSwitch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a page switch", 2000.0);
}
