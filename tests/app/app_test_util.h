#ifndef ZYL_TESTS_APP_APP_TEST_UTIL_H_
#define ZYL_TESTS_APP_APP_TEST_UTIL_H_

#include <string>

#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::app {

using test::ReadBytes;
using test::Snapshot;

// The shared temporary folder, with "/" naming a file in it.
class TempDir : public test::TempDir {
 public:
  std::string operator/(const std::string& name) const { return File(name); }
};

}  // namespace zyl::app

#endif  // ZYL_TESTS_APP_APP_TEST_UTIL_H_
