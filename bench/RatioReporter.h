#pragma once

// The console report of a benchmark program that also keeps the fastest time of each
// benchmark, so that main can print the ratios its goals are stated in.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace dravik::bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double time = run.GetAdjustedRealTime();
            auto [it, inserted] = best.emplace(run.run_name.function_name, time);
            if (!inserted && time < it->second)
                it->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The fastest time of benchmark `a` over that of `b`; NaN when one did not run.
    double ratio(const std::string &a, const std::string &b) const {
        return best.count(a) && best.count(b) ? best.at(a) / best.at(b) : NAN;
    }

    std::map<std::string, double> best;
};

}  // namespace dravik::bench
