#include "host/office/office_call_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zyl::host {
namespace {

// Every call runs once, whatever fails; the error given back is the first
// failing call's in the given order, not the first to finish.
TEST(CallPoolTest, RunsEveryCallOnceAndGivesTheFirstErrorInOrder) {
  const struct {
    int threads;
    int calls;
    std::vector<int> failing;
  } cases[] = {
      {0, 1, {}}, {3, 0, {}}, {3, 1, {0}}, {3, 40, {}}, {3, 40, {31, 7, 12}}, {1, 5, {4}},
  };
  for (const auto& c : cases) {
    CallPool pool(c.threads);
    for (int round = 0; round < 3; ++round) {  // the pool serves one batch after another
      std::vector<std::atomic<int>> runs(c.calls);
      std::vector<std::function<void()>> calls;
      for (int k = 0; k < c.calls; ++k) {
        const bool fails = std::find(c.failing.begin(), c.failing.end(), k) != c.failing.end();
        calls.push_back([&runs, k, fails] {
          ++runs[k];
          if (fails) throw std::runtime_error(std::to_string(k));
        });
      }
      std::string error;
      try {
        pool.Run(calls);
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
      const std::string first =
          c.failing.empty() ? ""
                            : std::to_string(*std::min_element(c.failing.begin(), c.failing.end()));
      EXPECT_EQ(error, first) << c.threads << " threads, " << c.calls << " calls";
      for (int k = 0; k < c.calls; ++k) EXPECT_EQ(runs[k], 1) << "call " << k;
    }
  }
}

}  // namespace
}  // namespace zyl::host
