/*
 * Asks for the current SIGPIPE action first and sets SIG_IGN only over the plain default, so a
 * repeated call changes nothing.
 */
#include "host/base/broken_pipe.h"

#include <signal.h>

namespace zyl::host {

void IgnoreBrokenPipes() {
  struct sigaction current = {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0) return;
  if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO)) return;
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace zyl::host
