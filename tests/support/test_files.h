#ifndef ZYL_TESTS_SUPPORT_TEST_FILES_H_
#define ZYL_TESTS_SUPPORT_TEST_FILES_H_

#include <map>
#include <string>

namespace zyl::test {

// The bytes of the file at path; "" when it cannot be read.
std::string ReadBytes(const std::string& path);
// Writes bytes as the whole file at path.
void WriteBytes(const std::string& path, const std::string& bytes);
// Every file of a folder tree: name relative to folder -> bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_TEST_FILES_H_
