#ifndef ZYL_SYMFONIA_MOXEL1_H_
#define ZYL_SYMFONIA_MOXEL1_H_

namespace zyl::symfonia {

// MOXEL1, the library's public procedure: runs the Symfonia R2 export
// (EKSPORTUJ_R2SYMFONIA) on the current runtime. The host ignores the
// result; it is handed back so that the public table's adapter can report
// an early end (no firm, cancel, nobody to export, declined) as one instead
// of as a completed run: true when the file was written.
bool MOXEL1();

}  // namespace zyl::symfonia

#endif  // ZYL_SYMFONIA_MOXEL1_H_
