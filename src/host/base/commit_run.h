#ifndef ZYL_HOST_BASE_COMMIT_RUN_H_
#define ZYL_HOST_BASE_COMMIT_RUN_H_

#include <string>

namespace zyl::host {

// The commits of one run (RunTool begins and ends it). A folder is swept
// for stale temporaries at its first commit of the run, not at each; a
// durable commit flushes its data before the rename and leaves the folder's
// own flush to FlushCommittedFolders, once per folder.
void BeginCommitRun();
// Flushes to disk every folder a durable commit renamed into since the run
// began; HostError naming the first folder that cannot be flushed. The
// run's files are durable only once this has returned.
void FlushCommittedFolders();
// AtomicFile's share of it: the sweep of a native file's folder, once a
// run, and the folder's flush at the run's end.
void SweepOncePerRun(const std::string& native_file);
void FlushAtRunEnd(const std::string& native_file);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_COMMIT_RUN_H_
