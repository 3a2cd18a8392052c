#ifndef ZYL_HOST_OFFICE_PROCESS_H_
#define ZYL_HOST_OFFICE_PROCESS_H_

#include <memory>
#include <string>
#include <vector>

namespace zyl::host {

// A spreadsheet server's process: started by this layer in a process group
// of its own, with its own profile and temporary folder, which are removed
// when it ends.
class OfficeProcess {
 public:
  // Starts program with args (after the program name) in a new process
  // group; the profile URL and the pipe name are made unique for it, and
  // "{profile}" and "{pipe}" in args are replaced by them. Its output goes
  // to /dev/null. nullptr when the program cannot be run.
  static std::unique_ptr<OfficeProcess> Start(const std::string& program,
                                              std::vector<std::string> args);
  ~OfficeProcess();  // End()
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  long pid() const { return pid_; }
  const std::string& pipe_name() const { return pipe_name_; }
  // False once the started program has exited.
  bool Running();
  // Ends the whole group: waits up to grace_ms for it to go by itself,
  // then SIGTERM, then SIGKILL; removes the profile. Idempotent.
  void End(int grace_ms = 0);

 private:
  OfficeProcess() = default;
  long pid_ = 0;
  bool reaped_ = false;
  bool ended_ = false;
  std::string folder_;  // profile and TMPDIR live here
  std::string pipe_name_;
};

// Ends the process group pid if this layer started it and it is still
// there; false (nothing done) for any other id.
bool EndStartedProcessGroup(long pid);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_PROCESS_H_
