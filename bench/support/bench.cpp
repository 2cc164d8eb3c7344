/*
 * Runs a benchmark's work three times for each size and prints a table of the best times. Run sets
 * the current size index, the work calls Time or Record, which file their result under that index,
 * and Report then prints the steps and judges their growth. Failed checks and steep growth set one
 * flag, which lasts over all runs and decides the exit status in Finish.
 */
#include "bench/support/bench.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>

#include "engine/core/paths.h"
#include "windows/host/system_text.h"
#include "windows/host/win_host.h"

namespace qv {
namespace {

constexpr int kRounds = 3;
// A factor on the growth of the size: from 500 to 5,000 a step may take up to 25 times as long.
constexpr double kAllowedGrowth = 2.5;
// Below this many milliseconds, growth says more about caches and the clock than about the algorithm.
constexpr double kNegligible = 20;

}  // namespace

Bench::Bench() {
    SysInstallHost({&host.messages, &host.log, &host.settings, &WinFileHost(), &WinLocaleHost(), &WinSystemHost()});
}

// The index is a member because Record reads it while `run` works. Steps are cleared first, so
// each run has its own table.
void Bench::Run(std::string_view unit, const std::vector<int>& sizes, const std::function<void(int)>& run) {
    steps_.clear();
    for (sizeIndex_ = 0; sizeIndex_ < sizes.size(); ++sizeIndex_) {
        for (int round = 0; round < kRounds; ++round) run(sizes[sizeIndex_]);
    }
    Report(unit, sizes);
}

// `repeats` must be at least 1, as the total is divided by it: 100 repeats in 5 ms are recorded as
// 0.05 ms.
void Bench::Time(std::string_view step, const std::function<void()>& work, int repeats) {
    const auto start = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < repeats; ++repeat) work();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    Record(step, taken.count() / repeats);
}

void Bench::Record(std::string_view step, double milliseconds) {
    auto found = std::ranges::find(steps_, step, &Step::name);
    if (found == steps_.end()) found = steps_.insert(found, {std::string(step)});
    // A new size starts at infinity, so its first time always replaces it; rounds of 12, 10 and 11
    // ms leave 10. A size at which the step was not recorded before a later one keeps infinity.
    found->best.resize(sizeIndex_ + 1, std::numeric_limits<double>::infinity());
    found->best.back() = std::min(found->best.back(), milliseconds);
}

// Does not stop the work: a caller that cannot go on must return by itself.
void Bench::Check(bool succeeded, std::string_view what) {
    if (succeeded) return;
    failed_ = true;
    std::printf("FAILED: %s\n", std::string(what).c_str());
}

void Bench::Report(std::string_view unit, const std::vector<int>& sizes) {
    std::printf("%-32s", std::string(unit).c_str());
    for (const int size : sizes) std::printf("%11d   ", size);
    std::puts(sizes.size() > 1 ? "   growth" : "");

    for (const Step& step : steps_) {
        std::printf("  %-30s", step.name.c_str());
        for (const double time : step.best) std::printf("%11.3f ms", time);
        if (step.best.size() > 1) {
            const double growth = step.best.back() / step.best.front();
            // With sizes 500 and 5,000, 2 ms growing to 60 ms is 30-fold and too steep; 0.1 ms
            // growing to 15 ms passes, as 15 is below the negligible limit. The product is a
            // double, so the division of the sizes loses nothing.
            const bool tooSteep =
                growth > kAllowedGrowth * sizes.back() / sizes.front() && step.best.back() > kNegligible;
            std::printf("%8.1fx%s", growth, tooSteep ? "  TOO STEEP" : "");
            failed_ |= tooSteep;
        }
        std::puts("");
    }
    std::fflush(stdout);
}

int Bench::Finish() const {
    std::printf("peak memory %d MB\n", BenchPeakMemoryMb());
    return failed_ ? 1 : 0;
}

int BenchPeakMemoryMb() {
    PROCESS_MEMORY_COUNTERS memory{};
    // Zeroed, so that a failed call reports 0 MB.
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return static_cast<int>(memory.PeakWorkingSetSize >> 20);
}

std::string BenchCheckoutPath(std::string_view path) {
    return FilJoinPath(WinEnvironmentVariable("QV_SOURCE_DIR"), path);
}

}  // namespace qv
