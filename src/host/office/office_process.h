#ifndef ZYL_HOST_OFFICE_PROCESS_H_
#define ZYL_HOST_OFFICE_PROCESS_H_

#include <memory>
#include <string>
#include <vector>

namespace zyl::host {

// A spreadsheet server's process: started by this layer in a process group
// of its own, with its own profile and temporary folder, which are removed
// when it ends. The folder's name carries this process's id
// ("zyl-office-<pid>-XXXXXX"), so a later run can tell an office left by a
// run that is gone.
//
// The office must not outlive the run however the run ends (kill -9
// included), and the launcher hands the real office to a second process,
// so a parent-death signal on the started program alone would not do: a
// small watchdog process, outside the run's process group, holds the read
// end of a pipe whose only writer is the run; when the pipe closes without
// the run having ended the office itself, the watchdog kills the office's
// whole group. Its profile folder is left to the next run's sweep.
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
  void StartWatchdog();
  void StopWatchdog(bool office_gone);

  std::string folder_;  // profile and TMPDIR live here
  std::string pipe_name_;
  long watchdog_pid_ = 0;
  int watchdog_fd_ = -1;  // the run's end of the watchdog's pipe
};

// Ends the offices of runs that are gone (killed before they could end
// theirs) and removes their profile folders: every folder of temp_folder of
// the form "zyl-office-<pid>-XXXXXX" whose pid no longer runs, and every
// process started on its profile. Folders of live runs are left alone.
// Called before each office start.
void EndOfficesOfDeadRuns(const std::string& temp_folder);

// Ends the process group pid if this layer started it and it is still
// there; false (nothing done) for any other id.
bool EndStartedProcessGroup(long pid);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_PROCESS_H_
