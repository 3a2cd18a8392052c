#include <signal.h>

#include <string>
#include <vector>

#include "app/command.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write must fail with EFBIG, so that the tool's
  // error names the file and its temporary is removed; the signal's default
  // would end the run silently, mid-file.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return zyl::app::RunCommand(args);
}
