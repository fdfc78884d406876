// Sets a piece of work against its plain baseline within one run, so that the
// benchmarks' ratios hold on a busy machine as on a quiet one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace orv {

// The baseline and the work alternate (A B A B …); the ratio is the fastest
// work over the fastest baseline, so that a disturbance that lasts a while
// cannot fall on one side only. Use it with UseManualTime: each round's work
// is the iteration's time.
class SideBySide {
public:
    template <class Baseline, class Work>
    void Round(benchmark::State& state, Baseline&& baseline, Work&& work)
    {
        m_base = std::min(m_base, Seconds(baseline));
        const double seconds = Seconds(work);
        m_work = std::min(m_work, seconds);
        state.SetIterationTime(seconds);
    }

    // The counter "ratio", and the two minima in milliseconds.
    void Report(benchmark::State& state) const
    {
        if (m_base <= 0 || m_base == std::numeric_limits<double>::infinity())
            return;
        state.counters["ratio"] = m_work / m_base;
        state.counters["work_ms"] = m_work * 1000;
        state.counters["baseline_ms"] = m_base * 1000;
    }

private:
    template <class Step>
    static double Seconds(Step& step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    double m_base = std::numeric_limits<double>::infinity();
    double m_work = std::numeric_limits<double>::infinity();
};

} // namespace orv
