// A ratio of two timings that holds on a shared machine: A and B run in
// turn (A, B, A, B ...), a ratio per pair, and the median is reported with
// its min and max, so a drift of the machine's speed hits both sides of a
// pair alike and a noisy run shows as a wide range.
#ifndef ZYL_BENCH_PAIRED_RATIO_H_
#define ZYL_BENCH_PAIRED_RATIO_H_

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zyl {

inline constexpr int kRatioPairs = 7;

// Seconds that fn takes.
template <typename Fn>
double SecondsOf(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PairedRatio {
 public:
  void Add(double numerator, double denominator) { ratios_.push_back(numerator / denominator); }

  // Counters name (the median), name_min and name_max.
  void Report(benchmark::State& state, const std::string& name) {
    if (ratios_.empty()) return;
    std::vector<double> sorted = ratios_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    state.counters[name] = median;
    state.counters[name + "_min"] = sorted.front();
    state.counters[name + "_max"] = sorted.back();
  }

 private:
  std::vector<double> ratios_;
};

}  // namespace zyl

#endif  // ZYL_BENCH_PAIRED_RATIO_H_
