/*
 * Checks, lists, copies, reads and deletes files whose paths go through NativePath before they
 * reach the system. DEL_KAT and COPY_KAT take their names from ListFiles, which filters a folder
 * with MatchesMask. FCOPY and COPY_KAT share CopyFile, which pumps blocks from an InputFile into
 * an AtomicFile. AtomicFile writes beside the place it lands in and renames on Commit, so a copy
 * that throws halfway leaves the old target in place. Its fd_ doubles as the state: -1 means
 * committed or abandoned, after which Write and Commit throw and Abandon does nothing.
 */
#include "host/lib/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/runtime/shown_path.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

std::string Reason(int err) { return SystemErrorText(err); }

bool StatOf(std::string_view path, struct stat* st) {
  return ::stat(NativePath(path).c_str(), st) == 0;
}

// Matches code points one by one so that "?" stands for one letter, "ł"
// included.
bool MatchFrom(const std::u32string& name, size_t n, const std::u32string& mask, size_t m) {
  while (m < mask.size()) {
    if (mask[m] == U'*') {
      while (m < mask.size() && mask[m] == U'*') ++m;
      if (m == mask.size()) return true;
      // The star first takes nothing (k == n), then one more code point each round. For "ab.csv"
      // and "*.csv" the rest ".csv" fails at k = 0 and 1 and matches at k = 2.
      for (size_t k = n; k <= name.size(); ++k) {
        if (MatchFrom(name, k, mask, m)) return true;
      }
      return false;
    }
    if (n == name.size() || (mask[m] != U'?' && mask[m] != name[n])) return false;
    ++n;
    ++m;
  }
  // The mask is used up, so the name must be too: "a?" matches "ab" but not "abc".
  return n == name.size();
}

// A byte that starts no valid sequence gets a value past Unicode of its
// own, so it matches only itself.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = DecodeUtf8(utf8, i);
    // A stray byte 0xB3 becomes 0x1100B3, above the last code point 0x10FFFF, so no real letter
    // can equal it.
    out.push_back(ch.code < 0 ? 0x110000 + static_cast<unsigned char>(utf8[i])
                              : static_cast<char32_t>(ch.code));
    i += ch.length;
  }
  return out;
}

}  // namespace

bool FileExists(std::string_view path) {
  struct stat st;
  return StatOf(path, &st) && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st;
  return StatOf(path, &st) && S_ISDIR(st.st_mode);
}

bool DEL_FILE(std::string_view path) {
  const std::string native = NativePath(path);
  struct stat st;
  // lstat looks at a link itself, so a link to a folder is removed as a link and its folder stays.
  if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  // ENOENT here means the file went away after the lstat, which still leaves no such file.
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

bool DEL_FILE(std::string_view folder, std::string_view name) {
  return DEL_FILE(JoinPath(folder, name));
}

int DEL_KAT(std::string_view folder, std::string_view mask) {
  int deleted = 0;
  // The list is complete before the first unlink, so deleting does not disturb the folder's
  // iteration.
  for (const std::string& name : ListFiles(folder, mask)) {
    const std::string native = NativePath(JoinPath(folder, name));
    if (::unlink(native.c_str()) == 0) ++deleted;
  }
  return deleted;
}

namespace {

// A file read block by block; errors name the file.
class InputFile {
 public:
  explicit InputFile(std::string_view path) : path_(path) {
    fd_ = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    // A throw from the constructor skips the destructor, so close never sees the -1.
    if (fd_ < 0) Fail(errno);
  }
  ~InputFile() { ::close(fd_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size at the open, 0 when unknown: a hint, the file may grow.
  size_t SizeHint() const {
    struct stat st;
    return ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  }
  // The next block; empty at the end.
  std::string_view Next() {
    // The view points into buf_ and holds only until the next call. A read broken by a signal is
    // repeated, not taken for the end.
    for (;;) {
      const ssize_t n = ::read(fd_, buf_, sizeof buf_);
      if (n >= 0) return std::string_view(buf_, static_cast<size_t>(n));
      if (errno != EINTR) Fail(errno);
    }
  }

 private:
  [[noreturn]] void Fail(int err) const {
    throw HostError("Nie można odczytać pliku " + ShownPath(path_) + ": " + Reason(err));
  }

  std::string path_;
  int fd_ = -1;
  char buf_[1 << 16];
};

void CopyFile(std::string_view source, std::string_view target, AtomicFile::Options options) {
  // The source is opened first, so a missing one throws before any temporary file is made.
  InputFile in(source);
  AtomicFile out(target, options);
  for (std::string_view block = in.Next(); !block.empty(); block = in.Next()) out.Write(block);
  out.Commit();
}

}  // namespace

std::string ReadFileBytes(std::string_view path) {
  InputFile in(path);
  std::string bytes;
  bytes.reserve(in.SizeHint());
  for (std::string_view block = in.Next(); !block.empty(); block = in.Next()) bytes.append(block);
  return bytes;
}

void FCOPY(std::string_view source, std::string_view target) {
  CopyFile(source, target, AtomicFile::Options());
}

bool MKDIR(std::string_view folder) {
  std::error_code ec;
  fs::create_directories(NativePath(folder), ec);
  // The folder's presence decides, not ec: one that was already there counts as success, a plain
  // file of that name does not.
  return FolderExists(folder);
}

int COPY_KAT(std::string_view from, std::string_view to, std::string_view mask,
             std::vector<std::string>* copied, bool durable) {
  int count = 0;
  for (const std::string& name : ListFiles(from, mask)) {
    CopyFile(JoinPath(from, name), JoinPath(to, name), {.sweep = true, .durable = durable});
    // Added only after the commit, so when a later copy throws, the caller still has the names
    // that landed.
    if (copied != nullptr) copied->push_back(name);
    ++count;
  }
  return count;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(NativePath(folder), ec);
  if (ec) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code entry_ec;
    // An entry whose type cannot be read is skipped instead of throwing. A link to a regular file
    // counts as one.
    if (!entry.is_regular_file(entry_ec)) continue;
    std::string name = entry.path().filename().string();
    if (MatchesMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Windows habit: "*.*" means every file, with or without an extension.
  if (mask == "*.*") return true;
  return MatchFrom(CodePoints(Lower(name)), 0, CodePoints(Lower(mask)), 0);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gives the bare name, since a "/" in front would point it at the root.
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out.push_back('/');
  out.append(name);
  return out;
}

AtomicFile::AtomicFile(std::string_view target, Options options)
    : target_(target), durable_(options.durable) {
  landing_ = WriteTargetOf(NativePath(target));
  if (options.sweep) SweepOncePerRun(landing_);
  temporary_ = TemporaryPathFor(landing_);
  // O_EXCL makes the open fail on a name already taken, so another writer's temporary file is not
  // overwritten.
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    // errno is kept first because building the message may change it.
    const int err = errno;
    throw HostError("Nie można utworzyć pliku " + ShownPath(target_) + ": " + Reason(err));
  }
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw HostError("Plik " + ShownPath(target_) + " jest już zamknięty");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      throw HostError("Błąd zapisu pliku " + ShownPath(target_) + ": " + Reason(err));
    }
    // write may take fewer bytes than given: if 60 of 100 go out, the next round sends the other
    // 40.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFile::Commit() {
  if (fd_ < 0) throw HostError("Plik " + ShownPath(target_) + " jest już zamknięty");
  // Land runs even after a failed flush, because it also closes the descriptor and removes the
  // temporary file.
  if (const int err = Land(FlushData()); err != 0) throw CommitError(err);
}

// The data before the rename: else a crash could leave the name on an
// empty file.
int AtomicFile::FlushData() { return !durable_ || ::fdatasync(fd_) == 0 ? 0 : errno; }

int AtomicFile::Land(int sync_error) {
  const int fd = fd_;
  // Cleared before anything can fail, so the destructor's Abandon cannot close the descriptor
  // twice or unlink again.
  fd_ = -1;
  int err = sync_error;
  // The first error wins: a failed flush is reported even if close fails as well, and either one
  // prevents the rename.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temporary_.c_str(), landing_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temporary_.c_str());
    return err;
  }
  // The rename itself lives in the folder, so the folder's flush is asked for only once the rename
  // has succeeded.
  if (durable_) FlushAtRunEnd(landing_);
  return 0;
}

HostError AtomicFile::CommitError(int err) const {
  return HostError("Błąd zapisu pliku " + ShownPath(target_) + ": " + Reason(err));
}

void AtomicFile::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

}  // namespace zyl::host
