#ifndef ZYL_APP_DEMO_RNG_H_
#define ZYL_APP_DEMO_RNG_H_

#include <cstdint>
#include <span>

namespace zyl::app {

// splitmix64: small, fast and the same on every platform, so a seed gives
// the same demo firm everywhere (std:: distributions are not portable).
class DemoRng {
 public:
  explicit DemoRng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A whole number in [lo, hi]. REQUIRES: lo <= hi.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with the chance percent in 100.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  uint64_t state_;
};

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_RNG_H_
