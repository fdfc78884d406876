// Sets a piece of work against its plain baseline within one run, so that the
// benchmarks' ratios hold on a busy machine as on a quiet one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace orv {

// The middle of the values; of an even count, the upper middle.
inline double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The baseline and the work alternate (A B A B …), so that a disturbance that
// lasts a while falls on both sides alike. The ratio is the median work over
// the median baseline: a slowdown that hits most rounds raises it, where the
// fastest rounds alone would hide it. Use it with UseManualTime: each round's
// work is the iteration's time.
class SideBySide {
public:
    template <class Baseline, class Work>
    void Round(benchmark::State& state, Baseline&& baseline, Work&& work)
    {
        const double baselineSeconds = Seconds(baseline);
        Times(state, baselineSeconds, Seconds(work));
    }

    // A round whose two sides were timed by the steps themselves, in seconds.
    void Times(benchmark::State& state, double baseline, double work)
    {
        m_base.push_back(baseline);
        m_work.push_back(work);
        state.SetIterationTime(work);
    }

    // The counters "ratio" (of the medians) and "ratio_min" (of the
    // fastest rounds), and the medians in milliseconds.
    void Report(benchmark::State& state)
    {
        if (m_base.empty())
            return;
        const double base = Median(m_base);
        const double fastestBase = *std::min_element(m_base.begin(), m_base.end());
        if (base <= 0 || fastestBase <= 0)
            return;
        const double work = Median(m_work);
        state.counters["ratio"] = work / base;
        state.counters["ratio_min"] = *std::min_element(m_work.begin(), m_work.end()) / fastestBase;
        state.counters["work_ms"] = work * 1000;
        state.counters["baseline_ms"] = base * 1000;
    }

private:
    template <class Step>
    static double Seconds(Step& step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<double> m_base;
    std::vector<double> m_work;
};

} // namespace orv
