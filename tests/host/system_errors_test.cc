#include "host/base/system_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <system_error>

namespace zyl::host {
namespace {

// The reasons an operator meets most read in Polish; any other keeps the
// system's text and number, so that nothing is lost.
TEST(SystemErrorTextTest, PolishForTheCommonFileErrors) {
  static const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOENT, "nie ma takiego pliku ani folderu"},
      {EACCES, "brak dostępu"},
      {ENOSPC, "brak miejsca na dysku"},
      {EROFS, "system plików tylko do odczytu"},
      {EFBIG, "plik jest za duży"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemErrorText(c.error), c.text) << c.error;
    EXPECT_EQ(SystemErrorText(std::error_code(c.error, std::generic_category())), c.text);
    EXPECT_EQ(SystemErrorText(std::error_code(c.error, std::system_category())), c.text);
  }
  EXPECT_EQ(SystemErrorText(EHOSTUNREACH), "błąd systemu " + std::to_string(EHOSTUNREACH) + " (" +
                                               std::strerror(EHOSTUNREACH) + ")");
  const std::error_code other = std::make_error_code(std::future_errc::no_state);
  EXPECT_EQ(SystemErrorText(other), other.message());
}

}  // namespace
}  // namespace zyl::host
