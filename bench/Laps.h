#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

// A case's timed loop that also times each pass on its own, so that the 95th percentile of
// single actions stands beside the mean Google Benchmark measures (counter p95_ms, in ms).
//   Laps laps(state);
//   for (auto _ : laps) { laps.pause(); ...untimed...; laps.resume(); ...timed...; }
class Laps
{
    using Clock = std::chrono::steady_clock;
    using StateIterator = decltype(std::declval<benchmark::State &>().begin());

public:
    explicit Laps(benchmark::State &state)
        : m_state(state)
    {
    }
    ~Laps()
    {
        if (m_ms.empty())
            return;
        const auto rank = m_ms.begin() + std::ptrdiff_t(double(m_ms.size() - 1) * 0.95);
        std::nth_element(m_ms.begin(), rank, m_ms.end());
        m_state.counters["p95_ms"] = *rank;
    }
    Laps(const Laps &) = delete;
    Laps &operator=(const Laps &) = delete;

    class Iterator
    {
    public:
        Iterator(StateIterator it, Laps *laps)
            : m_it(it)
            , m_laps(laps)
        {
        }
        auto operator*() const { return *m_it; }
        Iterator &operator++()
        {
            m_laps->lap();
            ++m_it;
            return *this;
        }
        bool operator!=(const Iterator &end) const { return m_it != end.m_it; }

    private:
        StateIterator m_it;
        Laps *m_laps;
    };

    Iterator begin()
    {
        Iterator first(m_state.begin(), this);
        m_start = Clock::now();
        return first;
    }
    Iterator end() { return Iterator(m_state.end(), this); }

    // Work of a pass that is not to be timed, as State::PauseTiming and ResumeTiming.
    void pause()
    {
        m_state.PauseTiming();
        m_pausedAt = Clock::now();
    }
    void resume()
    {
        m_paused += Clock::now() - m_pausedAt;
        m_state.ResumeTiming();
    }

private:
    void lap()
    {
        const Clock::time_point now = Clock::now();
        m_ms.push_back(std::chrono::duration<double, std::milli>(now - m_start - m_paused).count());
        m_start = now;
        m_paused = Clock::duration::zero();
    }

    benchmark::State &m_state;
    std::vector<double> m_ms;
    Clock::time_point m_start;
    Clock::time_point m_pausedAt;
    Clock::duration m_paused = Clock::duration::zero();
};
