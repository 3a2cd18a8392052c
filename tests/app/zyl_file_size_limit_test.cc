// A run under a file-size limit (ulimit -f): the write that crosses it is an
// error naming the file, not a silent death with a temporary file left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test_util.h"

namespace zyl::app {
namespace {

struct Result {
  int status = -1;  // exit status, or 128 + signal
  std::string output;
};

// Runs zyl in folder with args under a file-size limit of limit bytes.
Result ZylUnderLimit(const std::vector<std::string>& args, const std::string& folder,
                     rlim_t limit) {
  Result r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    unsetenv("ZYL_HOME");
    unsetenv("ZYL_LIBRARY");
    const rlimit fsize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fsize);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    static std::string program = ZYL_BIN_DIR "/zyl";
    argv.push_back(program.data());
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    r.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return r;
}

// Names in folder that are our temporaries (".<name>.tmp-<pid>-<n>").
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

TEST(ZylFileSizeLimitTest, TheWriteOverTheLimitIsAnErrorNamingTheFile) {
  TempDir dir;
  const std::string home = dir / "home";
  Result demo = ZylUnderLimit({"demo", home}, dir.path(), RLIM_INFINITY);
  ASSERT_EQ(demo.status, 0) << demo.output;
  const std::string out = home + "/eksport";
  std::string lines = "naglowek\n";
  for (int i = 0; i < 2000; ++i) lines += "wiersz " + std::to_string(i) + ";dane;dane\n";
  test::WriteBytes(out + "/duza.csv", lines);

  // The enova export without its office: the sheets stay as tables, the
  // lists and XML files are written, the largest one past the limit.
  test::WriteBytes(home + "/zyl.toml",
                   ReadBytes(home + "/zyl.toml") + "\n[tools]\noffice_program = \"false\"\n");
  const std::string work = home + "/h/zyl22/tmp";
  struct Case {
    const char* tool;
    std::vector<std::string> args;
    std::string file;  // the file the message must name
    rlim_t limit;
  };
  const std::vector<Case> cases = {
      {"podziel",
       {"--home", home, "podziel", "duza.csv", "-", "czesc", "1000"},
       out + "/czesc000.csv",
       8 * 1024},
      {"r2",
       {"--home", home, "--choose", out + "/R2_konfiguracja.txt", "--yes", "r2"},
       out + "/R2_dane_personalne.csv",
       2048},
      {"enova",
       {"--home", home, "--choose", out + "/enova_konfiguracja.txt", "--yes", "enova"},
       work + "/czas_nom.xml",
       200 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const Result r = ZylUnderLimit(c.args, out, c.limit);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(c.file));
    EXPECT_EQ(Temporaries(out), std::vector<std::string>());
    EXPECT_EQ(Temporaries(work), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace zyl::app
