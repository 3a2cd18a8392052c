#ifndef ZYL_HOST_LIB_MOVE_FILE_H_
#define ZYL_HOST_LIB_MOVE_FILE_H_

#include <string_view>

namespace zyl::host {

// FCOPY of source over target followed by DEL_FILE of source, in one step:
// where the two lie on one file system the file is renamed and its bytes
// are not copied again (work files run to hundreds of megabytes). As with
// FCOPY, target is whole or unchanged, its data on disk before its name,
// and a failure is a HostError; source stays when the move fails.
void MoveFile(std::string_view source, std::string_view target);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_MOVE_FILE_H_
