// The benchmarks' harness. A run builds what it needs for one size and times its steps; each step's best of three is
// reported, with its growth from the smallest size to the largest.
//
//     int main() {
//         Bench bench;
//         bench.Run("tables", {500, 5'000}, [&](int size) {
//             const auto model = MakeModel(size);
//             bench.Time("save", [&] { bench.Check(Save(*model, "BENCH.PDM"), "the save"); });
//         });
//         return bench.Finish();
//     }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_host.h"

namespace qv {

// It installs the real files, code page, collation and clock; boxes, log and settings are the test host's. The current
// directory is an empty one of the benchmark's own.
class Bench {
public:
    Bench();

    void Run(std::string_view unit, const std::vector<int>& sizes, const std::function<void(int size)>& run);
    // Inside a run. For work that is very short, `repeats` does it that often and reports the time of one.
    void Time(std::string_view step, const std::function<void()>& work, int repeats = 1);
    // Inside a run, for a time that the work measures itself.
    void Record(std::string_view step, double milliseconds);
    // A benchmark whose work went wrong has measured nothing.
    void Check(bool succeeded, std::string_view what);
    // Reports the peak memory. The exit status: 1 after a failed check, or growth above 2.5 times that of the size.
    [[nodiscard]] int Finish() const;

    TestHost host;

private:
    struct Step {
        std::string name;
        std::vector<double> best;  // Milliseconds, for each size.
    };

    void Report(std::string_view unit, const std::vector<int>& sizes);

    std::vector<Step> steps_;
    std::size_t sizeIndex_ = 0;
    bool failed_ = false;
};

// Of this process so far.
int BenchPeakMemoryMb();

// The Windows path of a file of the checkout: BenchCheckoutPath("data\\def").
std::string BenchCheckoutPath(std::string_view path);

}  // namespace qv
