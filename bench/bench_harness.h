// SPDX-License-Identifier: MIT
// A small harness for benchmarks that compare the program's path with a bare
// baseline in the same run. The two sides run in alternating rounds, and each
// side's figure is the median of its rounds, so a noisy neighbour on the
// machine slows both sides alike and the ratio holds.
//
// Every figure printed is also added, as a row of a Markdown table, to the
// file named by BENCH_RESULTS when it is set (scripts/quality-checks sets it
// to build-quality/bench-results.md), with where it was measured (the
// benchmark's setting and BENCH_CONTEXT) and its goal. A figure that misses
// its goal says so on a line of its own, starting "MISSED GOAL:".
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// How many processors this process may run on (taskset narrows it).
inline int processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    return CPU_COUNT(&set);
}

// Where the figures are measured, for the results file: what the benchmark
// sets (a screen size) and BENCH_CONTEXT, and the processors.
inline std::string &setting()
{
    static std::string text;
    return text;
}

inline std::string where()
{
    std::string text = setting();
    if (const char *context = std::getenv("BENCH_CONTEXT"); context && *context)
        text += (text.empty() ? "" : ", ") + std::string(context);
    const int n = processors();
    text += (text.empty() ? "" : ", ") + std::to_string(n)
            + (n == 1 ? " processor" : " processors");
    return text;
}

// One row of the results file, when there is one.
inline void record(const std::string &what, const std::string &unit, double ours, double baseline,
                   const std::string &goal, const std::string &verdict)
{
    const char *path = std::getenv("BENCH_RESULTS");
    if (!path || !*path)
        return;
    if (FILE *file = std::fopen(path, "a")) {
        std::fprintf(file, "| %s | %s | %.3f %s | %.3f %s | %.3f | %s | %s |\n", where().c_str(),
                     what.c_str(), ours, unit.c_str(), baseline, unit.c_str(), ours / baseline,
                     goal.c_str(), verdict.c_str());
        std::fclose(file);
    }
}

// Keeps the compiler from dropping a result nobody reads.
template <typename T>
inline void keep(const T &value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}

using Clock = std::chrono::steady_clock;

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// rounds per side; BENCH_ROUNDS overrides it for a quick or a long run.
inline int rounds(int fallback)
{
    if (const char *env = std::getenv("BENCH_ROUNDS"))
        if (const int n = std::atoi(env); n > 0)
            return n;
    return fallback;
}

// One round: `calls` calls of f; nanoseconds per call.
template <typename F>
double timeRound(F &f, long calls)
{
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i)
        f();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

// How many calls make a round of about `roundNanos`.
template <typename F>
long callsPerRound(F &f, double roundNanos)
{
    long calls = 1;
    for (;;) {
        const double perCall = timeRound(f, calls);
        if (perCall * static_cast<double>(calls) >= roundNanos / 8 || calls >= (1L << 30))
            return std::max(1L, static_cast<long>(roundNanos / std::max(perCall, 1e-3)));
        calls *= 4;
    }
}

struct Figures
{
    double ours;     // per call, ns
    double baseline; // per call, ns
    double ratio() const { return ours / baseline; }
};

// Prints one comparison line: both figures, their ratio and the goal.
inline void print(const std::string &what, const std::string &unit, double ours, double baseline,
                  double goal)
{
    const double ratio = ours / baseline;
    const bool met = ratio <= goal;
    std::printf("%-38s ours %10.3f %-3s  baseline %10.3f %-3s  ratio %6.3f  (goal <= %.2f: %s)\n",
                what.c_str(), ours, unit.c_str(), baseline, unit.c_str(), ratio, goal,
                met ? "met" : "MISSED");
    if (!met) {
        std::printf("MISSED GOAL: %s (%s): ratio %.3f, goal <= %.2f\n", what.c_str(),
                    where().c_str(), ratio, goal);
    }
    char goalText[32];
    std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
    record(what, unit, ours, baseline, goalText, met ? "met" : "MISSED");
    std::fflush(stdout);
}

// Prints a part of a figure whose goal is on the whole: both and their ratio.
inline void printPart(const std::string &what, const std::string &unit, double ours,
                      double baseline)
{
    std::printf("%-38s ours %10.3f %-3s  baseline %10.3f %-3s  ratio %6.3f  (a part)\n",
                what.c_str(), ours, unit.c_str(), baseline, unit.c_str(), ours / baseline);
    record(what, unit, ours, baseline, "(a part)", "");
    std::fflush(stdout);
}

// A figure whose goal is a bound of its own rather than a ratio: recorded,
// and said when it misses the bound.
inline void checkBound(const std::string &what, const std::string &unit, double value, double bound)
{
    const bool met = value <= bound;
    if (!met) {
        std::printf("MISSED GOAL: %s (%s): %.3f %s, goal <= %.0f %s\n", what.c_str(),
                    where().c_str(), value, unit.c_str(), bound, unit.c_str());
    }
    const char *path = std::getenv("BENCH_RESULTS");
    if (path && *path) {
        if (FILE *file = std::fopen(path, "a")) {
            std::fprintf(file, "| %s | %s | %.3f %s | | | <= %.0f %s | %s |\n", where().c_str(),
                         what.c_str(), value, unit.c_str(), bound, unit.c_str(),
                         met ? "met" : "MISSED");
            std::fclose(file);
        }
    }
    std::fflush(stdout);
}

// Runs ours and baseline in alternating rounds of about 20 ms each.
template <typename Ours, typename Baseline>
Figures compare(Ours ours, Baseline baseline, int rounds)
{
    constexpr double kRoundNanos = 20e6;
    const long oursCalls = callsPerRound(ours, kRoundNanos);
    const long baselineCalls = callsPerRound(baseline, kRoundNanos);
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(timeRound(ours, oursCalls));
        b.push_back(timeRound(baseline, baselineCalls));
    }
    return {median(a), median(b)};
}

} // namespace bench
