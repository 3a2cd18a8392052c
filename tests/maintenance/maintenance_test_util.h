#ifndef ZYL_TESTS_MAINTENANCE_MAINTENANCE_TEST_UTIL_H_
#define ZYL_TESTS_MAINTENANCE_MAINTENANCE_TEST_UTIL_H_

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace zyl::maintenance {

struct ShellRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a shell command line without a terminal on standard input.
inline ShellRun Shell(const std::string& command) {
  ShellRun r;
  std::FILE* p = popen((command + " </dev/null 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) r.output.append(buffer, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The zyl command with args.
inline ShellRun Zyl(const std::string& args) {
  return Shell("env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl " + args);
}

// Runs script (written to script_path) with the system Python and args.
inline ShellRun Python(const std::string& script_path, const std::string& script,
                       const std::string& args) {
  std::ofstream(script_path) << script;
  return Shell("/usr/bin/python3 " + script_path + " " + args);
}

// Prints "n|fix" for every record of an invoice register, deleted ones as
// "n|fix|deleted", in record order, and the record count first.
constexpr const char kFixReader[] = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')
rows = [(r, '') for r in t] + [(r, '|deleted') for r in t.deleted]
print(t.header.numrecords, len(t) + len(t.deleted))
if len(sys.argv) < 3:
    for r, mark in sorted(rows, key=lambda x: int(x[0]['N'])):
        print('%d|%s%s' % (int(r['N']), r['FIX'], mark))
)";

}  // namespace zyl::maintenance

#endif  // ZYL_TESTS_MAINTENANCE_MAINTENANCE_TEST_UTIL_H_
