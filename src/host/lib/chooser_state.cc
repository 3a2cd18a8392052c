/*
 * Keeps one folder per dialog key in a text file and nothing in memory: each lookup parses the
 * file anew. A store parses it too, changes one entry and writes the whole map back sorted by key,
 * so lines that gave no key or no folder are not carried over. With an empty path lookups give ""
 * and storing does nothing.
 */
#include "host/lib/chooser_state.h"

#include <fstream>

#include "host/lib/files.h"
#include "host/lib/texts.h"

namespace zyl::host {
namespace {

// Far more than a home's dialog keys need: a larger file is not ours.
constexpr std::streamoff kLargestFile = 1 << 20;

}  // namespace

std::map<std::string, std::string, std::less<>> ChooserState::Read() const {
  std::map<std::string, std::string, std::less<>> folders;
  if (path_.empty()) return folders;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return folders;
  in.seekg(0, std::ios::end);
  if (!in || in.tellg() > kLargestFile) return folders;
  in.seekg(0);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first "=" splits the line, so a folder may hold more of them: "a = /x=y" gives key "a"
    // and folder "/x=y". A key cannot, and Remember refuses one that does.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string folder = Trim(line.substr(eq + 1));
    if (key.empty() || folder.empty()) continue;
    folders[std::move(key)] = std::move(folder);
  }
  return folders;
}

std::string ChooserState::Folder(std::string_view key) const {
  const auto folders = Read();
  const auto it = folders.find(key);
  return it == folders.end() ? "" : it->second;
}

void ChooserState::Remember(std::string_view key, std::string_view folder) const {
  if (path_.empty()) return;
  auto folders = Read();
  // A key or folder holding a line end would break the file's lines.
  if (key.find_first_of("=\r\n") != std::string_view::npos ||
      folder.find_first_of("\r\n") != std::string_view::npos) {
    return;
  }
  folders[std::string(key)] = std::string(folder);
  std::string text = "# Foldery ostatnio wybrane w oknach wyboru pliku (klucz okna = folder)\n";
  for (const auto& [k, f] : folders) text += k + " = " + f + "\n";
  AtomicFile file(path_, {.sweep = true, .durable = false});
  file.Write(text);
  file.Commit();
}

}  // namespace zyl::host
