#include "host/base/temporary_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/base/error.h"
#include "host/base/path_names.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

std::atomic<int> temporary_counter{0};

}  // namespace

std::string TemporaryPathFor(std::string_view native_target) {
  return FolderOf(native_target) + "." + BaseName(native_target) + ".tmp-" +
         std::to_string(::getpid()) + "-" + std::to_string(temporary_counter++);
}

namespace {

// Removes the files of folder whose name is a temporary of ours (for one
// target when prefix is given, else for any) left by a writer that is gone.
void SweepTemporaries(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix.empty() ? "." : prefix)) continue;
    size_t start = prefix.size();
    if (prefix.empty()) {
      const size_t tmp = name.rfind(".tmp-");
      if (tmp == std::string::npos || tmp == 0) continue;
      start = tmp + 5;
    }
    // Only our own form: <pid>-<counter>, digits both.
    const std::string_view rest = std::string_view(name).substr(start);
    const size_t dash = rest.find('-');
    auto digits = [](std::string_view s) {
      return !s.empty() && s.size() < 10 &&
             std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
      continue;
    }
    const pid_t writer = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
    std::error_code entry_ec;
    if (entry.is_regular_file(entry_ec)) fs::remove(entry.path(), entry_ec);
  }
}

}  // namespace

void RemoveStaleTemporaries(std::string_view native_target) {
  SweepTemporaries(FolderOf(native_target), "." + BaseName(native_target) + ".tmp-");
}

void RemoveStaleTemporariesIn(std::string_view native_folder) {
  std::string folder(native_folder);
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  SweepTemporaries(folder, "");
}

std::string WriteTargetOf(std::string_view native_target) {
  std::string path(native_target);
  // As the system does: a chain longer than this is a loop.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0) return path;
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : FolderOf(path) + link;
  }
  throw HostError("Nie można zapisać pliku " + std::string(native_target) +
                  ": zbyt wiele dowiązań symbolicznych");
}

}  // namespace zyl::host
