#pragma once

// The console report of a benchmark program that also keeps the time of each benchmark,
// so that main can print the ratios its goals are stated in. A ratio compares medians:
// the "median" aggregate when repetitions made one, otherwise the median of the runs
// reported. Whatever the reporting flags (--benchmark_report_aggregates_only included),
// every benchmark that ran has a time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace dravik::bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                iterations_[name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time of benchmark `name` in its time unit; NaN when it did not run.
    double median(const std::string &name) const {
        if (const auto it = medians_.find(name); it != medians_.end())
            return it->second;
        const auto it = iterations_.find(name);
        if (it == iterations_.end() || it->second.empty())
            return NAN;
        std::vector<double> times = it->second;
        const size_t middle = times.size() / 2;
        std::nth_element(times.begin(), times.begin() + long(middle), times.end());
        if (times.size() % 2 == 1)
            return times[middle];
        const double upper = times[middle];
        return (*std::max_element(times.begin(), times.begin() + long(middle)) + upper) / 2;
    }

    // The median of benchmark `a` over that of `b` (both in the same time unit); NaN when
    // one did not run.
    double ratio(const std::string &a, const std::string &b) const { return median(a) / median(b); }

private:
    std::map<std::string, std::vector<double>> iterations_;
    std::map<std::string, double> medians_;
};

}  // namespace dravik::bench
