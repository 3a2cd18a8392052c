/*
 * Reads and writes whole files as raw bytes and turns a folder tree into a map that can be
 * compared in one step.
 */
#include "support/test_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zyl::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, so it reads like an empty file.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Folders are passed over, so an empty subfolder leaves no trace.
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).string()] =
        ReadBytes(entry.path().string());
  }
  return files;
}

}  // namespace zyl::test
