// The benchmarks whose figure the README gives run five times and report the
// median of the five with the fewest and the most beside it, so that one run
// in a slow state is not the figure.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace orv {

inline double FewestOf(const std::vector<double>& runs)
{
    return runs.empty() ? 0.0 : *std::ranges::min_element(runs);
}

inline double MostOf(const std::vector<double>& runs)
{
    return runs.empty() ? 0.0 : *std::ranges::max_element(runs);
}

// Apply it to a registered benchmark: the runs' aggregates only, with the
// statistics "min" and "max" beside the median, for the time and for every
// counter.
inline void MedianOfFive(benchmark::internal::Benchmark* bench)
{
    bench->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", FewestOf)
        ->ComputeStatistics("max", MostOf);
}

} // namespace orv
