/*
 * Turns what an operator types into native paths and offers completions while a path is being
 * typed. Host-form input goes to NativePath; the rest has its tilde replaced and is made absolute,
 * with no check that it exists. Completion reads one folder from disk, splits the fitting names
 * into two groups by mask and returns one of them sorted.
 */
#include "host/lib/operator_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/lib/files.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

bool IsHostForm(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// "~" and "~/..." as $HOME; anything else as it stands.
std::string ExpandHome(std::string_view path) {
  if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) {
    return std::string(path);
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::string(path);
  return std::string(home) + std::string(path.substr(1));
}

}  // namespace

std::string OperatorPath(std::string_view typed) {
  if (IsHostForm(typed)) return NativePath(typed);
  std::error_code ec;
  const fs::path absolute = fs::absolute(ExpandHome(typed), ec);
  if (ec) return ExpandHome(typed);
  // Purely textual: "a/../b" becomes "b" without looking at the disk, even where a is a symbolic
  // link.
  return absolute.lexically_normal().string();
}

std::vector<std::string> CompletePath(std::string_view typed, std::string_view mask) {
  const size_t slash = typed.rfind('/');
  const std::string folder_part(slash == std::string_view::npos ? "" : typed.substr(0, slash + 1));
  const std::string_view rest = slash == std::string_view::npos ? typed : typed.substr(slash + 1);
  // Only the folder to be read has its tilde replaced; folder_part goes into each completion as
  // typed, so "~/da" can yield "~/dane/".
  const std::string folder = folder_part.empty() ? std::string(".") : ExpandHome(folder_part);

  std::vector<std::string> preferred;
  std::vector<std::string> others;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return {};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.compare(0, rest.size(), rest) != 0) continue;
    if (name[0] == '.' && (rest.empty() || rest[0] != '.')) continue;
    // An entry whose kind cannot be read counts as a file, and the scan goes on.
    std::error_code kind;
    const bool is_folder = it->is_directory(kind);
    const std::string completion = folder_part + name + (is_folder ? "/" : "");
    if (is_folder || mask.empty() || MatchesMask(name, mask)) {
      preferred.push_back(completion);
    } else {
      others.push_back(completion);
    }
  }
  std::vector<std::string>& chosen = preferred.empty() ? others : preferred;
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace zyl::host
