#ifndef ZYL_HOST_BASE_TEMPORARY_FILES_H_
#define ZYL_HOST_BASE_TEMPORARY_FILES_H_

#include <string>
#include <string_view>

namespace zyl::host {

// A temporary name beside a native target path that carries this process's
// id: ".<name>.tmp-<pid>-<n>".
std::string TemporaryPathFor(std::string_view native_target);
// Removes the temporaries of that form beside target whose writer process
// is gone (a run killed while writing); files of live writers and every
// other file are left.
void RemoveStaleTemporaries(std::string_view native_target);
// The same for every target of a native folder, in one pass over it.
void RemoveStaleTemporariesIn(std::string_view native_folder);

// The file a write of native_target lands in: a symbolic link is followed
// to the file it names (which need not exist yet), so a save writes the
// link's target and leaves the link; any other path is itself.
std::string WriteTargetOf(std::string_view native_target);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_TEMPORARY_FILES_H_
