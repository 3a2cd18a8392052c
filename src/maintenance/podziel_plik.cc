#include "maintenance/podziel_plik.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/error.h"
#include "host/files.h"
#include "host/folder_lock.h"
#include "host/shown_path.h"
#include "host/texts.h"
#include "host/txt_file.h"

namespace zyl::maintenance {
namespace {

constexpr const char kUsage[] =
    "Użycie: PODZIEL_PLIK(plik wejściowy, -, początek nazwy części, liczba wierszy w części)";

long LinesPerPart(const host::Value& lines) {
  if (lines.is_number() && std::isfinite(lines.number())) {
    return static_cast<long>(lines.number());
  }
  if (lines.is_text()) {
    const std::string text = host::Trim(lines.text());
    long n = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (!text.empty() && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, n);
    if (begin != end && ec == std::errc() && stop == end) return n;
  }
  throw host::HostError(std::string("Nie podano liczby wierszy w części. ") + kUsage);
}

struct FileId {
  dev_t device;
  ino_t inode;
};

bool Identify(const std::string& native, FileId* id) {
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return false;
  *id = {st.st_dev, st.st_ino};
  return true;
}

// A part is written over whatever file bears its name, so the input must
// not be one of them: it would be replaced while being split.
void RefuseInputAsPart(std::string_view input, std::string_view output_base, long parts) {
  FileId in{};
  if (!Identify(host::NativePath(input), &in)) return;
  for (long n = 1; n <= parts; ++n) {
    const std::string part = PartName(output_base, n);
    FileId id{};
    if (Identify(host::NativePath(part), &id) && id.device == in.device && id.inode == in.inode) {
      throw host::HostError("Plik " + host::ShownPath(input) + " byłby częścią nr " +
                            std::to_string(n) + " (" + host::ShownPath(part) +
                            "): podaj inny początek nazwy części. Nic nie zapisano.");
    }
  }
}

class Part {
 public:
  Part(std::string path, std::string_view header) : path_(std::move(path)) {
    Guard([&] {
      file_ = host::TXT_FILE::CreateRaw(path_);
      file_->writeln_raw(header);
    });
  }
  void Write(std::string_view line) {
    Guard([&] { file_->writeln_raw(line); });
  }
  void Close() {
    Guard([&] { file_->close(); });
  }

 private:
  template <typename F>
  void Guard(F&& step) {
    try {
      step();
    } catch (const host::HostError& e) {
      throw host::HostError("Nie zapisano części " + path_ + ": " + e.what());
    }
  }
  std::string path_;
  std::unique_ptr<host::TXT_FILE> file_;
};

}  // namespace

std::string PartName(std::string_view output_base, long n) {
  if (n == 1) return std::string(output_base) + "000.csv";
  char number[32];
  std::snprintf(number, sizeof number, "_%03ld.csv", n);
  return std::string(output_base) + number;
}

bool PODZIEL_PLIK(std::string_view input, const host::Value& /*ignored*/,
                  std::string_view output_base, const host::Value& lines) {
  const long per_part = LinesPerPart(lines);
  std::unique_ptr<host::TXT_FILE> in = host::TXT_FILE::OpenRaw(input);
  if (in->eof()) return false;
  // The lines stay in the input's buffer until the parts are written.
  const std::string_view header = in->readln_view();
  std::vector<std::string_view> data;
  while (!in->eof()) data.push_back(in->readln_view());

  // A part is made as soon as the one before is full, so a last part may
  // hold the header alone.
  const long step = per_part < 1 ? 1 : per_part;
  const long parts = static_cast<long>(data.size()) / step + 1;
  RefuseInputAsPart(input, output_base, parts);
  const host::FolderLock lock(host::FolderOf(output_base).empty() ? "."
                                                                  : host::FolderOf(output_base));

  long number = 1;
  long count = 0;
  auto part = std::make_unique<Part>(PartName(output_base, number), header);
  for (std::string_view line : data) {
    part->Write(line);
    if (++count >= per_part) {
      part->Close();
      count = 0;
      ++number;
      part = std::make_unique<Part>(PartName(output_base, number), header);
    }
  }
  part->Close();
  in->close();
  return true;
}

}  // namespace zyl::maintenance
