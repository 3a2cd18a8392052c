/*
 * Finds, lists, copies and deletes files by host paths, and replaces files so that a reader sees
 * the old content or the new, not a part. Host paths pass through NativePath before each system
 * call. A copy streams into an AtomicFile, which writes a temporary beside the landing file and
 * renames it over that file in Commit; destroyed without Commit, it removes the temporary. One
 * CommitRun is shared by the whole process under its mutex: it remembers which folders were swept
 * of old temporaries and which await a flush. The order for a durable run is BeginCommitRun, the
 * writes with their commits, then FlushCommittedFolders.
 */
#include "host/files.h"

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

#include "host/error.h"
#include "host/runtime.h"
#include "host/shown_path.h"
#include "host/system_errors.h"
#include "host/texts.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

std::string Reason(int err) { return SystemErrorText(err); }

// stat follows symbolic links, so FileExists and FolderExists answer for what a link points to,
// and a dangling link does not exist.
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
      // The star tries each length, k == name.size() included, so it may also take nothing or the
      // whole rest. For "p_h.dbf" and "p*.dbf" it fails at k = 1 and 2 and matches at k = 3.
      for (size_t k = n; k <= name.size(); ++k) {
        if (MatchFrom(name, k, mask, m)) return true;
      }
      return false;
    }
    // The end of the name is tested first, which keeps name[n] in range; "?" needs a letter to
    // stand for.
    if (n == name.size() || (mask[m] != U'?' && mask[m] != name[n])) return false;
    ++n;
    ++m;
  }
  return n == name.size();
}

// A byte that starts no valid sequence gets a value past Unicode of its
// own, so it matches only itself.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = DecodeUtf8(utf8, i);
    // Byte 0xB3 on its own becomes 0x1100B3, which no decoded letter can equal.
    out.push_back(ch.code < 0 ? 0x110000 + static_cast<unsigned char>(utf8[i])
                              : static_cast<char32_t>(ch.code));
    // The loop ends only if the length is above zero for a bad byte as well.
    i += ch.length;
  }
  return out;
}

std::atomic<int> temporary_counter{0};

}  // namespace

std::string NativePath(std::string_view path) {
  // Without a current runtime there are no settings to map the path, so only the backslashes are
  // turned.
  if (HasCurrentRuntime()) return Runtime::Current().settings().NativePath(path);
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool FileExists(std::string_view path) {
  struct stat st;
  return StatOf(path, &st) && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st;
  return StatOf(path, &st) && S_ISDIR(st.st_mode);
}

// True means the name is gone, so a file that was missing already counts as deleted. lstat looks
// at the name itself: a symbolic link is removed and its target stays, even when that is a folder.
bool DEL_FILE(std::string_view path) {
  const std::string native = NativePath(path);
  struct stat st;
  if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

bool DEL_FILE(std::string_view folder, std::string_view name) {
  return DEL_FILE(JoinPath(folder, name));
}

// Counts only the files really removed; one that cannot be unlinked is passed over without an
// error.
int DEL_KAT(std::string_view folder, std::string_view mask) {
  int deleted = 0;
  for (const std::string& name : ListFiles(folder, mask)) {
    const std::string native = NativePath(JoinPath(folder, name));
    if (::unlink(native.c_str()) == 0) ++deleted;
  }
  return deleted;
}

namespace {

void CopyFile(std::string_view source, std::string_view target, AtomicFile::Options options) {
  const std::string native = NativePath(source);
  const int in = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    // errno is saved first, because building the message may call functions that change it.
    const int err = errno;
    throw HostError("Nie można odczytać pliku " + ShownPath(source) + ": " + Reason(err));
  }
  try {
    AtomicFile out(target, options);
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (errno == EINTR) continue;
        const int err = errno;
        throw HostError("Nie można odczytać pliku " + ShownPath(source) + ": " + Reason(err));
      }
      out.Write(std::string_view(buf, static_cast<size_t>(n)));
    }
    out.Commit();
  } catch (...) {
    ::close(in);
    // The AtomicFile has been destroyed by now and its temporary removed, so the target keeps its
    // old content; only the plain descriptor needed closing by hand.
    throw;
  }
  ::close(in);
}

}  // namespace

std::string ReadFileBytes(std::string_view path) {
  const int in = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    const int err = errno;
    throw HostError("Nie można odczytać pliku " + ShownPath(path) + ": " + Reason(err));
  }
  std::string bytes;
  struct stat st;
  // The size is just a hint to spare reallocations. The loop below reads to the end of the file,
  // whatever size was reported.
  if (::fstat(in, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(in);
      throw HostError("Nie można odczytać pliku " + ShownPath(path) + ": " + Reason(err));
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(in);
  return bytes;
}

void FCOPY(std::string_view source, std::string_view target) {
  CopyFile(source, target, AtomicFile::Options());
}

bool MKDIR(std::string_view folder) {
  std::error_code ec;
  fs::create_directories(NativePath(folder), ec);
  // The answer is the final state and not ec, so a folder that existed before gives true.
  return FolderExists(folder);
}

// A failed copy throws and ends the loop; the files before it stay in place and are already listed
// in copied. Sweeping is asked for on each file but done once per folder and run.
int COPY_KAT(std::string_view from, std::string_view to, std::string_view mask,
             std::vector<std::string>* copied, bool durable) {
  int count = 0;
  for (const std::string& name : ListFiles(from, mask)) {
    CopyFile(JoinPath(from, name), JoinPath(to, name), {.sweep = true, .durable = durable});
    if (copied != nullptr) copied->push_back(name);
    ++count;
  }
  return count;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(NativePath(folder), ec);
  // A folder that is missing or cannot be opened gives an empty list, so DEL_KAT and COPY_KAT then
  // return 0.
  if (ec) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code entry_ec;
    if (!entry.is_regular_file(entry_ec)) continue;
    std::string name = entry.path().filename().string();
    if (MatchesMask(name, mask)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting gives callers the same order on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// Left to MatchFrom, "*.*" would demand a dot and miss a name such as "README".
bool MatchesMask(std::string_view name, std::string_view mask) {
  // Windows habit: "*.*" means every file, with or without an extension.
  if (mask == "*.*") return true;
  return MatchFrom(CodePoints(Lower(name)), 0, CodePoints(Lower(mask)), 0);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out.push_back('/');
  out.append(name);
  return out;
}

std::string BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The closing slash is kept, so a name can be appended directly: "/d/p_p.dbf" gives "/d/", and a
// bare name gives "".
std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

// For "/d/p_p.dbf" in process 41 the first name is "/d/.p_p.dbf.tmp-41-0". Staying in the target's
// folder lets Commit rename within one file system, and the atomic counter keeps threads from
// sharing a name.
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
      // The last ".tmp-" counts, as the target's own name may contain one. At position 0 there
      // would be no target name before it.
      const size_t tmp = name.rfind(".tmp-");
      if (tmp == std::string::npos || tmp == 0) continue;
      start = tmp + 5;
    }
    // Only our own form: <pid>-<counter>, digits both.
    const std::string_view rest = std::string_view(name).substr(start);
    const size_t dash = rest.find('-');
    auto digits = [](std::string_view s) {
      // At most nine digits, so std::stol and the cast to pid_t cannot overflow.
      return !s.empty() && s.size() < 10 &&
             std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
      continue;
    }
    const pid_t writer = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    // kill with 0 or a negative number addresses process groups, not one writer. Our own
    // temporaries may still be open in another AtomicFile.
    if (writer <= 0 || writer == ::getpid()) continue;
    // Signal 0 sends nothing and only probes. Just ESRCH proves the writer gone; EPERM means it
    // lives under another user.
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
    // A path that does not exist yet ends the chain and is the answer, so new files pass through
    // here too.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // Some file systems report size 0 for a link, hence the fallback buffer.
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0) return path;
    link.resize(static_cast<size_t>(n));
    // A relative link is read from the folder that holds it: "/d/a" pointing to "b" gives "/d/b".
    path = link.front() == '/' ? link : FolderOf(path) + link;
  }
  throw HostError("Nie można zapisać pliku " + std::string(native_target) +
                  ": zbyt wiele dowiązań symbolicznych");
}

namespace {

// The folders of the current run: swept once, flushed once.
struct CommitRun {
  std::mutex mutex;
  std::set<std::string> swept;
  std::set<std::string> to_flush;
};

CommitRun& TheCommitRun() {
  static CommitRun run;
  return run;
}

std::string FolderKey(const std::string& native_file) {
  const std::string folder = FolderOf(native_file);
  // A bare file name needs a folder that can be opened: open("") fails with ENOENT, which
  // FlushCommittedFolders takes for a removed folder.
  return folder.empty() ? "./" : folder;
}

void SweepOncePerRun(const std::string& native_file) {
  const std::string folder = FolderKey(native_file);
  CommitRun& run = TheCommitRun();
  {
    std::lock_guard lock(run.mutex);
    // The folder is marked under the lock but swept after it is released, so other threads need
    // not wait for the directory pass.
    if (!run.swept.insert(folder).second) return;
  }
  RemoveStaleTemporariesIn(folder);
}

}  // namespace

// Folders still waiting for a flush are forgotten here, so the run before must have called
// FlushCommittedFolders first.
void BeginCommitRun() {
  CommitRun& run = TheCommitRun();
  std::lock_guard lock(run.mutex);
  run.swept.clear();
  run.to_flush.clear();
}

void FlushCommittedFolders() {
  std::set<std::string> folders;
  {
    CommitRun& run = TheCommitRun();
    std::lock_guard lock(run.mutex);
    // Taking the whole set leaves the lock free during the slow fsync calls; folders committed
    // meanwhile wait for the next flush.
    folders.swap(run.to_flush);
  }
  for (const std::string& folder : folders) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int err = dir < 0 ? errno : 0;
    if (dir >= 0) {
      if (::fsync(dir) != 0) err = errno;
      ::close(dir);
    }
    // A folder removed since (a work folder the run cleared) holds nothing
    // to keep.
    if (err != 0 && err != ENOENT) {
      throw HostError("Nie można zapisać na dysku katalogu " + folder + ": " + Reason(err));
    }
  }
}

AtomicFile::AtomicFile(std::string_view target, Options options)
    : target_(target), durable_(options.durable) {
  // All file work uses landing_, with links resolved, so the rename replaces the linked file and
  // not the link. Messages show target_, the path the caller gave.
  landing_ = WriteTargetOf(NativePath(target));
  if (options.sweep) SweepOncePerRun(landing_);
  temporary_ = TemporaryPathFor(landing_);
  // O_EXCL refuses a name that already exists, so another file is never overwritten.
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    const int err = errno;
    throw HostError("Nie można utworzyć pliku " + ShownPath(target_) + ": " + Reason(err));
  }
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw HostError("Plik " + ShownPath(target_) + " jest już zamknięty");
  while (!bytes.empty()) {
    // write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      throw HostError("Błąd zapisu pliku " + ShownPath(target_) + ": " + Reason(err));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFile::Commit() {
  if (fd_ < 0) throw HostError("Plik " + ShownPath(target_) + " jest już zamknięty");
  const int fd = fd_;
  // Cleared before anything can fail: a later Write or Commit then throws, and the destructor's
  // Abandon does nothing, so the descriptor is not closed twice.
  fd_ = -1;
  // The data before the rename: else a crash could leave the name on an
  // empty file.
  int err = !durable_ || ::fdatasync(fd) == 0 ? 0 : errno;
  // close can report a write error that was held back. The first error is kept, and any error
  // prevents the rename.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temporary_.c_str(), landing_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temporary_.c_str());
    throw HostError("Błąd zapisu pliku " + ShownPath(target_) + ": " + Reason(err));
  }
  if (!durable_) return;
  CommitRun& run = TheCommitRun();
  std::lock_guard lock(run.mutex);
  // The rename is on disk for certain only after its folder is synced, which FlushCommittedFolders
  // does once for all files of the folder.
  run.to_flush.insert(FolderKey(landing_));
}

void AtomicFile::Abandon() {
  // Nothing is left to do after a Commit, failed or not, or an earlier Abandon.
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

}  // namespace zyl::host
