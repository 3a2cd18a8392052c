#ifndef ZYL_HOST_LIB_OPERATOR_PATHS_H_
#define ZYL_HOST_LIB_OPERATOR_PATHS_H_

#include <string>
#include <string_view>
#include <vector>

namespace zyl::host {

// A path the operator typed, as an absolute native path: "~" and "~/..."
// stand for $HOME, a relative path is taken from the current folder, a
// host path ("h:\...") goes through the drive map (HostError for an
// unknown drive).
std::string OperatorPath(std::string_view typed);

// The completions of a path being typed: typed's folder part kept as typed,
// followed by each name of that folder that begins with the rest; a folder
// ends in "/". Folders and files matching mask come first: when there are
// any, only they are offered. Hidden names only when the rest begins with
// ".". Sorted; empty when the folder cannot be read.
std::vector<std::string> CompletePath(std::string_view typed, std::string_view mask);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_OPERATOR_PATHS_H_
