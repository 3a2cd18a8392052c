#ifndef ZYL_SYMFONIA_MOXEL1_H_
#define ZYL_SYMFONIA_MOXEL1_H_

namespace zyl::symfonia {

// Entry point of the Symfonia R2 export: checks the firm, then runs the
// export. Every end (success or early) is reported to the operator through
// the dialogs; early ends are signalled to the tool runner as ended early.
void MOXEL1();

}  // namespace zyl::symfonia

#endif  // ZYL_SYMFONIA_MOXEL1_H_
