#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

// How a workload's time is taken. The processor time of the calling thread
// leaves out what other processes on a shared machine take from it, and
// suits single-threaded workloads; a workload that may run threads of its
// own (on either side) needs the wall clock.
enum class TClock { Wall, ThreadCpu };

inline double ThreadCpuNanoseconds()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e9 + double(time.tv_nsec);
}

// The time AWork takes on AClock.
inline double Nanoseconds(TClock AClock, const std::function<void()> &AWork)
{
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = ThreadCpuNanoseconds();
    AWork();
    return AClock == TClock::Wall ? double(wall.nsecsElapsed()) : ThreadCpuNanoseconds() - cpuStart;
}

// Times several workloads in turns: each round runs every workload once, in
// order, so that a burst of load from elsewhere on a shared machine falls on
// all sides alike rather than on whichever ran during it. Returns the
// nanoseconds of every round, per workload.
template <size_t N>
std::array<std::vector<double>, N> NanosecondsInTurns(int ARounds, TClock AClock,
                                                      const std::array<std::function<void()>, N> &AWork)
{
    std::array<std::vector<double>, N> times;
    for (int round = 0; round < ARounds; ++round) {
        for (size_t side = 0; side < N; ++side)
            times[side].push_back(Nanoseconds(AClock, AWork[side]));
    }
    return times;
}

inline double Best(const std::vector<double> &ATimes)
{
    return *std::min_element(ATimes.begin(), ATimes.end());
}

inline double Median(std::vector<double> ATimes)
{
    std::sort(ATimes.begin(), ATimes.end());
    return ATimes[ATimes.size() / 2];
}

// Median microseconds per operation of two sides, AOpsPerRound operations
// (each given its running count) per round, the two sides in turns.
template <typename F, typename G>
std::pair<double, double> MedianMicrosecondsPerOp(int ARounds, int AOpsPerRound, TClock AClock, F AOurs, G AAnchor)
{
    const auto repeat = [AOpsPerRound](auto &AOperation) {
        return [&AOperation, AOpsPerRound, calls = 0]() mutable {
            for (int i = 0; i < AOpsPerRound; ++i)
                AOperation(calls++);
        };
    };
    const auto times = NanosecondsInTurns<2>(ARounds, AClock, {repeat(AOurs), repeat(AAnchor)});
    return {Median(times[0]) / 1000.0 / AOpsPerRound, Median(times[1]) / 1000.0 / AOpsPerRound};
}

// Prints the line of a workload whose two sides (ours first) were timed in
// turns, AOpsPerRound operations per round: median microseconds per
// operation.
inline void PrintMedianPerOp(const char *AWorkload, const std::array<std::vector<double>, 2> &ATimes, int AOpsPerRound)
{
    const double ours = Median(ATimes[0]) / 1000.0 / AOpsPerRound;
    const double anchor = Median(ATimes[1]) / 1000.0 / AOpsPerRound;
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=us speed_ratio=%.3f\n", AWorkload, ours, anchor, anchor / ours);
}
