#include "host/office/office_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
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

}  // namespace

std::unique_ptr<OfficeProcess> OfficeProcess::Start(const std::string& program,
                                                    std::vector<std::string> args) {
  static std::atomic<int> counter{0};
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "zyl-office-XXXXXX").string();
  if (ec) pattern = "/tmp/zyl-office-XXXXXX";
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
  if (!wait_gone(grace_ms)) {
    kill(-group, SIGTERM);
    if (!wait_gone(2000)) {
      kill(-group, SIGKILL);
      wait_gone(2000);
    }
  }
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
