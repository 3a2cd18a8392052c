#ifndef ZYL_HOST_RUNTIME_SHOWN_PATH_H_
#define ZYL_HOST_RUNTIME_SHOWN_PATH_H_

#include <string>
#include <string_view>

namespace zyl::host {

// A path as a message shows it: the file the operator can find, i.e. the
// resolved native path, with the host form the settings gave in brackets
// when the two differ ("/srv/zyl/h/zyl22/tmp/firmy_st.txt
// (h:\zyl22\tmp\firmy_st.txt)"). A path that cannot be resolved (an
// unknown drive) is shown as given.
std::string ShownPath(std::string_view path);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_SHOWN_PATH_H_
