#ifndef ZYL_APP_DEMO_MAINTENANCE_FILES_H_
#define ZYL_APP_DEMO_MAINTENANCE_FILES_H_

#include <string>

namespace zyl::app {

// A small list to split: a header and a dozen lines, code page 1250, CRLF.
void WriteSplitInput(const std::string& path);

// A few host sources (*.prg, moxel1.prg and getsys.prg among them) into
// folder, reaching every rule of the source usage report.
void WriteHostSources(const std::string& folder);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_MAINTENANCE_FILES_H_
