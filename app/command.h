#ifndef ZYL_APP_COMMAND_H_
#define ZYL_APP_COMMAND_H_

#include <string>
#include <vector>

namespace zyl::app {

// The zyl command: runs what the arguments (after the program name) ask and
// returns the exit status. Messages go to standard error, the usage text
// and tool list asked for to standard output.
int RunCommand(const std::vector<std::string>& args);

}  // namespace zyl::app

#endif  // ZYL_APP_COMMAND_H_
