#ifndef ZYL_HOST_RUNTIME_PAUSE_H_
#define ZYL_HOST_RUNTIME_PAUSE_H_

namespace zyl::host {

// PAUSE: the host's pause, in hundredths of a second. Off unless the
// settings' [tools] office_pause is true: the office is driven
// synchronously and the files are written whole, so nothing needs pacing.
void PAUSE(int hundredths);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_PAUSE_H_
