#ifndef ZYL_ENOVA_EMERYT_H_
#define ZYL_ENOVA_EMERYT_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The disability and pension-right sheet ("04 niepelnosprawnosc"): at most
// one row of 10 columns per person of persons with ok set who has a degree
// or a pension right. An employee is described from his last psnp and pem
// records, else from pp (p64, p116, p117, the fifth character of p39); a
// person with only a holder number from the insurance title p35 of his first
// contract in um. Returns the column array, always whole. HostError when a
// table cannot be read.
ColumnArray MAKE_ENOVA_EMERYT(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_EMERYT_H_
