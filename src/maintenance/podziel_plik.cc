#include "maintenance/podziel_plik.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/lib/folder_lock.h"
#include "host/lib/ordered_commits.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/shown_path.h"

namespace zyl::maintenance {
namespace {

constexpr const char kUsage[] =
    "Użycie: PODZIEL_PLIK(plik wejściowy, -, początek nazwy części, liczba wierszy w części)";

[[noreturn]] void NotWhole(const std::string& given) {
  throw host::HostError("Liczba wierszy w części musi być liczbą całkowitą (podano " + given +
                        "). " + kUsage);
}

// A limit past what the count holds means one part, as a huge limit does.
long Saturated(double n) {
  if (n >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (n <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(n);
}

long LinesPerPart(const host::Value& lines) {
  if (lines.is_number() && !std::isnan(lines.number())) {
    const double n = lines.number();
    if (std::isfinite(n) && n != std::floor(n)) NotWhole(host::SL(n));
    return Saturated(n);
  }
  if (lines.is_text()) {
    const std::string text = host::Trim(lines.text());
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    const size_t point = digits.find_first_of(".,");
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    auto all_digits = [](std::string_view s) {
      return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!whole.empty() && all_digits(whole) && all_digits(fraction)) {
      if (fraction.find_first_not_of('0') != std::string_view::npos) NotWhole(text);
      long n = 0;
      const auto [stop, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), n);
      if (ec == std::errc::result_out_of_range) return negative ? LONG_MIN : LONG_MAX;
      return negative ? -n : n;
    }
  }
  throw host::HostError(std::string("Nie podano liczby wierszy w części. ") + kUsage);
}

// The part number a file name of the folder stands for (0 for none):
// stem + "000.csv" is part 1, stem + "_NNN.csv" part NNN.
long PartNumberOf(const std::string& stem, const std::string& name) {
  if (name == stem + "000.csv") return 1;
  if (!name.starts_with(stem + "_") || !name.ends_with(".csv")) return 0;
  const std::string_view number =
      std::string_view(name).substr(stem.size() + 1, name.size() - stem.size() - 5);
  long n = 0;
  const auto [stop, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (ec != std::errc() || stop != number.data() + number.size() || n < 2) return 0;
  return PartName(stem, n) == name ? n : 0;
}

// The parts already in the output folder, by number (native paths).
std::map<long, std::string> ExistingParts(std::string_view output_base) {
  const std::string native = host::NativePath(output_base);
  const std::string folder = host::FolderOf(native);
  const std::string stem = host::BaseName(native);
  std::map<long, std::string> parts;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (const long n = PartNumberOf(stem, name); n > 0) parts[n] = folder + name;
  }
  return parts;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A part is written over whatever file bears its name, so the input must
// not be one of them: it would be replaced while being split.
void RefuseInputAsPart(std::string_view input, std::string_view output_base,
                       const std::map<long, std::string>& existing) {
  const std::string native = host::NativePath(input);
  for (const auto& [n, path] : existing) {
    if (SameFile(native, path)) {
      throw host::HostError("Plik " + host::ShownPath(input) + " byłby częścią nr " +
                            std::to_string(n) + " (" + host::ShownPath(PartName(output_base, n)) +
                            "): podaj inny początek nazwy części. Nic nie zapisano.");
    }
  }
}

// Parts of an earlier split past this one's last: not ours to delete (the
// operator may want them), but importing them with ours would double rows.
void NameStaleParts(const std::map<long, std::string>& existing, long parts) {
  std::vector<std::string> stale;
  for (auto it = existing.upper_bound(parts); it != existing.end(); ++it) {
    stale.push_back(host::BaseName(it->second));
  }
  if (stale.empty()) return;
  constexpr size_t kNamed = 10;
  std::string names;
  for (size_t i = 0; i < stale.size(); ++i) {
    if (stale.size() > kNamed && i == kNamed - 1) {
      names +=
          ", ... (" + std::to_string(stale.size() - kNamed + 1) + " dalszych), " + stale.back();
      break;
    }
    names += (i ? ", " : "") + stale[i];
  }
  host::ALARM("2", "I",
              "Zapisano części 1-" + std::to_string(parts) + ".;W katalogu " +
                  host::FolderOf(existing.begin()->second) + " są też części wcześniejszego " +
                  "podziału (" + std::to_string(stale.size()) + "), nie z tego pliku:;" + names +
                  ";Nie usunięto ich: nie importuj ich razem z nowymi.",
              200);
}

class Part {
 public:
  Part(std::string path, std::string_view header) : path_(std::move(path)) {
    Guard([&] {
      file_ = host::TXT_FILE::CreateRaw(path_);
      file_->writeln_raw(header);
    });
  }
  void Write(std::string_view piece) {
    Guard([&] { file_->write_raw(piece); });
  }
  void WriteLines(std::string_view lines) {
    Guard([&] { file_->write_raw(lines); });
  }
  void EndLine() {
    Guard([&] { file_->writeln_raw(""); });
  }
  // The part, whole, for its commit.
  std::unique_ptr<host::AtomicFile> Close() {
    std::unique_ptr<host::AtomicFile> whole;
    Guard([&] { whole = file_->close_uncommitted(); });
    return whole;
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

// The parts are flushed and renamed in order behind the writing, so the
// next part is written meanwhile; a failed one is reported as its own
// write would be.
class PartCommits {
 public:
  void Add(Part& part) {
    std::unique_ptr<host::AtomicFile> whole = part.Close();
    Guard([&] { commits_.Add(std::move(whole)); });
  }
  void Finish() {
    Guard([&] { commits_.Finish(); });
  }

 private:
  template <typename F>
  void Guard(F&& step) {
    try {
      step();
    } catch (const host::HostError& e) {
      throw host::HostError("Nie zapisano części " + commits_.failed() + ": " + e.what());
    }
  }
  host::OrderedCommits commits_;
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
  host::LineReader in(input);
  if (in.eof()) return false;
  // The header goes into every part, so it is the one line held whole.
  std::string header;
  for (std::string_view piece;;) {
    const bool ends = in.Next(&piece);
    header.append(piece);
    if (ends) break;
  }
  const std::map<long, std::string> existing = ExistingParts(output_base);
  RefuseInputAsPart(input, output_base, existing);
  const host::FolderLock lock(host::FolderOf(output_base).empty() ? "."
                                                                  : host::FolderOf(output_base));

  // A part is made as soon as the one before is full, so a last part may
  // hold the header alone. The tool has no interrupt check: a request to
  // end the process stops it between lines, the part being written
  // abandoned, every part before it whole.
  long number = 1;
  long count = 0;
  PartCommits commits;
  auto part = std::make_unique<Part>(PartName(output_base, number), header);
  while (!in.eof()) {
    host::SAFE_POINT();
    // Lines already ended with CRLF go on as one span; any other line is
    // read (in pieces, if long) and given its CRLF.
    long taken = 0;
    const std::string_view lines = in.TakeCrlfLines(per_part < 1 ? 1 : per_part - count, &taken);
    if (taken > 0) {
      part->WriteLines(lines);
      count += taken;
    } else {
      for (std::string_view piece;;) {
        const bool ends = in.Next(&piece);
        part->Write(piece);
        if (ends) break;
      }
      part->EndLine();
      ++count;
    }
    if (count >= per_part) {
      commits.Add(*part);
      count = 0;
      ++number;
      part = std::make_unique<Part>(PartName(output_base, number), header);
    }
  }
  commits.Add(*part);
  commits.Finish();
  NameStaleParts(existing, number);
  return true;
}

}  // namespace zyl::maintenance
