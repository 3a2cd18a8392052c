#include "host/office/office_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace zyl::host {
namespace {

// Lock files beside a document outlive a killed office and make the next
// load of that document fail; the profile turns them off.
constexpr const char* kProfileSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
    "oor:name=\"UseDocumentOOoLockFile\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
    "oor:name=\"UseDocumentSystemFileLocking\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "</oor:items>\n";

// Process groups started here and not yet ended, so that KILLPROCESS never
// reaches another process.
std::map<long, OfficeProcess*>& Started() {
  static auto* started = new std::map<long, OfficeProcess*>;
  return *started;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool GroupExists(long pgid) { return kill(-static_cast<pid_t>(pgid), 0) == 0 || errno == EPERM; }

constexpr std::string_view kFolderPrefix = "zyl-office-";

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() < 10 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The id of the run that made an office folder of ours, 0 for any other name.
pid_t FolderOwner(std::string_view name) {
  if (!name.starts_with(kFolderPrefix)) return 0;
  name.remove_prefix(kFolderPrefix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// Kills every process with an argument that holds text (the launcher and
// the office it starts both carry the profile's URL); waits a little for
// them to go.
void KillProcessesWith(const std::string& text) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (!AllDigits(name)) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0')) {
      if (arg.find(text) != std::string::npos) {
        found.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
    }
  }
  for (pid_t pid : found) kill(pid, SIGKILL);
  // Ended once only its exit status is left for its parent to collect.
  auto ended = [](pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t close = stat.rfind(')');
    return !in || close == std::string::npos || stat.compare(close + 1, 3, " Z ") == 0;
  };
  for (int i = 0; i < 200; ++i) {
    if (std::all_of(found.begin(), found.end(), ended)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

void EndOfficesOfDeadRuns(const std::string& temp_folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp_folder, ec)) {
    const pid_t owner = FolderOwner(entry.path().filename().string());
    if (owner <= 0 || owner == getpid() || !ProcessGone(owner)) continue;
    std::error_code entry_ec;
    if (!entry.is_directory(entry_ec)) continue;
    KillProcessesWith("file://" + (entry.path() / "profile").string());
    std::filesystem::remove_all(entry.path(), entry_ec);
  }
}

void OfficeProcess::StartWatchdog() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // Everything the child needs is made here: after fork, in a process
  // with threads, only async-signal-safe calls are allowed.
  rlimit files{};
  const int max_fd = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536
                         ? static_cast<int>(files.rlim_cur)
                         : 65536;
  const pid_t group = static_cast<pid_t>(pid_);
  const pid_t watchdog = fork();
  if (watchdog == 0) {
    // Out of the run's group, so that what ends the whole group (Ctrl-C,
    // kill -9 -<group>) leaves the watchdog to do its work.
    setpgid(0, 0);
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    action.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // No other descriptor of the run stays open here: a folder lock or the
    // office's connection must end with the run.
    if (dup2(fds[0], 0) < 0) _exit(1);
    if (close_range(1, ~0U, 0) != 0) {
      for (int fd = 1; fd < max_fd; ++fd) close(fd);
    }
    char byte = 0;
    ssize_t n = 0;
    do {
      n = read(0, &byte, 1);
    } while (n < 0 && errno == EINTR);
    // A byte: the run ended the office itself. End of file: the run is gone.
    if (n <= 0) kill(-group, SIGKILL);
    _exit(0);
  }
  close(fds[0]);
  if (watchdog < 0) {
    close(fds[1]);
    return;
  }
  watchdog_pid_ = watchdog;
  watchdog_fd_ = fds[1];
}

void OfficeProcess::StopWatchdog(bool office_gone) {
  if (watchdog_fd_ < 0) return;
  // Disarmed only once the group is gone: its id could then be another's.
  // An office that would not end is killed by the watchdog once more.
  if (office_gone) {
    const char byte = 'x';
    (void)!write(watchdog_fd_, &byte, 1);
  }
  close(watchdog_fd_);
  watchdog_fd_ = -1;
  int status = 0;
  while (waitpid(static_cast<pid_t>(watchdog_pid_), &status, 0) < 0 && errno == EINTR) {
  }
  watchdog_pid_ = 0;
}

std::unique_ptr<OfficeProcess> OfficeProcess::Start(const std::string& program,
                                                    std::vector<std::string> args) {
  static std::atomic<int> counter{0};
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  EndOfficesOfDeadRuns(temp.string());
  const std::string pattern =
      (temp / (std::string(kFolderPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return nullptr;

  std::unique_ptr<OfficeProcess> process(new OfficeProcess);
  process->folder_ = buffer.data();
  const std::filesystem::path folder(process->folder_);
  std::filesystem::create_directories(folder / "profile" / "user", ec);
  std::filesystem::create_directories(folder / "tmp", ec);
  {
    std::ofstream settings(folder / "profile" / "user" / "registrymodifications.xcu");
    settings << kProfileSettings;
  }
  // Pipe names are machine-wide: pid, counter and clock keep ours apart.
  process->pipe_name_ =
      "zyl_office_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007);
  const std::string profile_url = "file://" + (folder / "profile").string();
  for (std::string& arg : args) {
    Replace(arg, "{profile}", profile_url);
    Replace(arg, "{pipe}", process->pipe_name_);
  }

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    if (entry.starts_with("TMPDIR=") || entry.starts_with("LC_ALL=")) continue;
    env.emplace_back(entry);
  }
  env.push_back("TMPDIR=" + (folder / "tmp").string());
  // With LC_ALL=C the office cannot save to a path with Polish letters.
  env.push_back("LC_ALL=C.UTF-8");

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // An ignored SIGPIPE would be inherited; the office gets the default.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    process->ended_ = true;
    std::filesystem::remove_all(folder, ec);
    return nullptr;
  }
  process->pid_ = pid;
  Started()[pid] = process.get();
  process->StartWatchdog();
  return process;
}

OfficeProcess::~OfficeProcess() { End(); }

bool OfficeProcess::Running() {
  if (reaped_ || ended_) return false;
  int status = 0;
  pid_t r = waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
  if (r == static_cast<pid_t>(pid_) || (r < 0 && errno == ECHILD)) reaped_ = true;
  return !reaped_;
}

void OfficeProcess::End(int grace_ms) {
  if (ended_) return;
  ended_ = true;
  Started().erase(pid_);
  const pid_t group = static_cast<pid_t>(pid_);
  auto wait_gone = [&](int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      if (!reaped_) {
        int status = 0;
        pid_t r = waitpid(group, &status, WNOHANG);
        if (r == group || (r < 0 && errno == ECHILD)) reaped_ = true;
      }
      if (reaped_ && !GroupExists(group)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  };
  bool gone = wait_gone(grace_ms);
  if (!gone) {
    kill(-group, SIGTERM);
    gone = wait_gone(2000);
    if (!gone) {
      kill(-group, SIGKILL);
      gone = wait_gone(2000);
    }
  }
  StopWatchdog(gone);
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool EndStartedProcessGroup(long pid) {
  auto it = Started().find(pid);
  if (it == Started().end()) return false;
  it->second->End();
  return true;
}

}  // namespace zyl::host
