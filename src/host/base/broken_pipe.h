#ifndef ZYL_HOST_BASE_BROKEN_PIPE_H_
#define ZYL_HOST_BASE_BROKEN_PIPE_H_

namespace zyl::host {

// A write to a pipe or socket whose reader is gone (a killed office, a
// closed terminal pipe) must fail with EPIPE, never end the process: sets
// SIGPIPE to ignored unless the program has a handler of its own. Programs
// started from here get the default back (office_process.cc).
void IgnoreBrokenPipes();

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_BROKEN_PIPE_H_
