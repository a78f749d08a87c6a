// Open Results on a large file in the real program, headless: a result file of ENTRIES (default
// 477,000) files of TREE, written as the program exports them (some 100 MB), read back into the
// main window's list as Open Results does once its dialog is answered, against the same file
// read and each of its entries looked up alone, with no window. Goals: through the window at most
// 5 s, and at most 2x the file read and checked alone. RUNS (default 3) pairs run one after the
// other, after a first pair that warms the caches and is not counted; the best and the median of
// each, and the median of the pairs' own ratios.
//
//   AppOpenResultsBench [TREE]   TREE defaults to /tmp/orvane-compare2m, a tree of 2,000,000 files
//                                (../shared/bench/gentree.py TREE 200000 10); any tree with enough
//                                files serves

#include "TemporaryStore.h"

#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Orvane2App.h"
#include "app/ResultImport.h"
#include "app/ResultImportFile.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first files of the tree, as the program's XML export writes them; how many were written.
std::size_t WriteResults(const fs::path& tree, std::size_t entries, const fs::path& file) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>" << entries << "</COUNT>\n";
    std::size_t written = 0;
    for (auto it = fs::recursive_directory_iterator(tree);
         it != fs::recursive_directory_iterator() && written < entries; ++it) {
        if (!it->is_regular_file())
            continue;
        out << "\t<ITEM>\n\t\t<NAME>" << it->path().filename().string() << "</NAME>\n\t\t<PATH>"
            << it->path().parent_path().string() << "/</PATH>\n\t\t<SIZE>" << it->file_size()
            << "</SIZE>\n\t\t<CREATED>Mar, 04, 2025</CREATED>\n\t\t<MODIFIED>Apr, 11, 2025</MODIFIED>\n"
               "\t\t<ACCESSED>May, 23, 2025</ACCESSED>\n\t</ITEM>\n";
        ++written;
    }
    out << "</RESULT>\n\n";
    return written;
}

// The file read and every entry looked up, as a load does, with nothing shown; the entries found.
std::size_t ReadAndCheck(const CString& path) {
    CResultImportFile file;
    file.Read(path);
    std::size_t found = 0;
    for (const CResultImportFile::Entry& entry : file.GetEntries())
        found += CResultImport::LookUpEntry(file.GetFolders()[entry.nFolder], entry.strName).has_value();
    return found;
}

void Report(const char* what, double value, const char* unit, double goal, const char* goalText) {
    std::printf("%-52s %10.2f %-3s (goal %s)%s\n", what, value, unit, goalText,
                value <= goal ? "" : "  OVER GOAL");
}

} // namespace

int main(int argc, char** argv) {
    const fs::path tree = argc > 1 ? argv[1] : "/tmp/orvane-compare2m";
    const std::size_t entries =
        std::getenv("ENTRIES") ? std::strtoul(std::getenv("ENTRIES"), nullptr, 10) : 477'000;
    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 3);
    if (!fs::is_directory(tree)) {
        std::fprintf(stderr,
                     "AppOpenResultsBench: no tree at %s; python3 ../shared/bench/gentree.py %s 200000 10\n",
                     tree.c_str(), tree.c_str());
        return 2;
    }
    bench::TemporaryStore store;
    const fs::path file =
        fs::temp_directory_path() / ("orvane-open-results-" + std::to_string(::getpid()) + ".xml");
    const std::size_t written = WriteResults(tree, entries, file);
    if (written < entries) {
        std::fprintf(stderr, "AppOpenResultsBench: only %zu files in %s\n", written, tree.c_str());
        fs::remove(file);
        return 2;
    }
    const CString path(file.wstring().c_str());

    COrvane2App app;
    if (!app.InitInstance()) {
        std::fprintf(stderr, "AppOpenResultsBench: the program did not start\n");
        return 1;
    }
    platform::user::input::PumpUntilIdle();
    auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CMyQXVPListCtrl* pList = pFrame == nullptr ? nullptr : pFrame->GetResultList();
    if (pList == nullptr) {
        std::fprintf(stderr, "AppOpenResultsBench: no result list\n");
        return 1;
    }
    std::vector<double> alone;
    std::vector<double> window;
    std::vector<double> ratios;
    for (int i = 0; i <= runs; ++i) {
        const auto aloneStart = Clock::now();
        const std::size_t found = ReadAndCheck(path);
        const double aloneMs = Ms(Clock::now() - aloneStart);
        // To the rows shown: the load's end and the paint that follows it.
        const auto windowStart = Clock::now();
        const CResultImport::Outcome outcome = CResultImport::Load(*pList, path);
        platform::user::input::PumpUntilIdle();
        const double windowMs = Ms(Clock::now() - windowStart);
        if (outcome != CResultImport::Outcome::kLoaded ||
            static_cast<std::size_t>(pList->GetItemCount()) != found) {
            std::fprintf(stderr, "AppOpenResultsBench: the load ended with %d rows of %zu\n",
                         pList->GetItemCount(), found);
            return 1;
        }
        std::printf("run %d: %zu rows, read and checked alone %.1f ms, through the window %.1f ms, %.2fx\n",
                    i, found, aloneMs, windowMs, windowMs / aloneMs);
        if (i == 0)
            continue;
        alone.push_back(aloneMs);
        window.push_back(windowMs);
        ratios.push_back(windowMs / aloneMs);
    }
    pFrame->SendMessage(WM_CLOSE);
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
    fs::remove(file);

    std::printf("\n%zu entries of %s, %d runs\n", entries, tree.c_str(), runs);
    std::printf("%-52s %10.1f ms best, %.1f ms median\n", "read and checked alone",
                *std::min_element(alone.begin(), alone.end()), Median(alone));
    std::printf("%-52s %10.1f ms best, %.1f ms median\n", "through the window",
                *std::min_element(window.begin(), window.end()), Median(window));
    Report("through the window, median", Median(window) / 1000, "s", 5, "<= 5 s");
    Report("through the window / alone, median of the pairs", Median(ratios), "x", 2, "<= 2x");
    std::printf("%-52s %10.2f x\n", "  best of the pairs", *std::min_element(ratios.begin(), ratios.end()));
    return 0;
}
