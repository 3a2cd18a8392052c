/*
 * Passes the call on to the R2 export and returns its result.
 */
#include "symfonia/moxel1.h"

#include "symfonia/r2_driver.h"

namespace zyl::symfonia {

bool MOXEL1() { return EKSPORTUJ_R2SYMFONIA(); }

}  // namespace zyl::symfonia
