#pragma once
// A console reporter that also keeps each benchmark's time per iteration, so that a benchmark
// program can print its ratios against a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// The main of a benchmark program whose every benchmark has one goal in microseconds: runs them
// and prints each time against the goal, what being the unit timed ("a layout").
inline int RunAgainstGoal(int argc, char** argv, const char* what, double goalMicros) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, micros] : reporter.times)
        std::printf("%-30s %8.2f us %s (goal < %.0f us)%s\n", name.c_str(), micros, what, goalMicros,
                    micros < goalMicros ? "" : "  OVER GOAL");
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
