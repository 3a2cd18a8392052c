#include "symfonia/moxel1.h"

#include "symfonia/r2_driver.h"

namespace zyl::symfonia {

void MOXEL1() { EKSPORTUJ_R2SYMFONIA(); }

}  // namespace zyl::symfonia
