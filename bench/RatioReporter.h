#pragma once
// A console reporter that also keeps each benchmark's times per iteration, one for each of its
// repetitions, so that a benchmark program can print its figures, and its ratios against a
// baseline measured in the same run, as the best and the median of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A time per iteration over a benchmark's repetitions, or a ratio of two such times: best against
// best, median against median.
struct Figure {
    double best = 0;
    double median = 0;
};

inline Figure operator/(const Figure& a, const Figure& b) {
    return {a.best / b.best, a.median / b.median};
}

inline Figure operator/(const Figure& a, double b) {
    return {a.best / b, a.median / b};
}

// The best and the median of a set of times.
inline Figure BestAndMedian(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return {samples.front(), median};
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            std::vector<double>& samples = m_samples[run.benchmark_name()];
            samples.push_back(run.GetAdjustedRealTime());
            times[run.benchmark_name()] = BestAndMedian(samples);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Each benchmark's best and median time per iteration, by its name.
    std::map<std::string, Figure> times;

private:
    std::map<std::string, std::vector<double>> m_samples;
};

// The main of a benchmark program whose every benchmark has one goal in microseconds: runs them
// and prints each time against the goal, what being the unit timed ("a layout"). The goal is met
// when the median meets it.
inline int RunAgainstGoal(int argc, char** argv, const char* what, double goalMicros) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, micros] : reporter.times)
        std::printf("%-30s best %8.2f us, median %8.2f us %s (goal < %.0f us)%s\n", name.c_str(), micros.best,
                    micros.median, what, goalMicros, micros.median < goalMicros ? "" : "  OVER GOAL");
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
