#ifndef ZYL_MAINTENANCE_PODZIEL_PLIK_H_
#define ZYL_MAINTENANCE_PODZIEL_PLIK_H_

#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::maintenance {

// PODZIEL_PLIK: splits a text file with a header line into parts of
// `lines` data lines, each beginning with the header: output_base +
// "000.csv", then output_base + "_002.csv", "_003.csv", ... (as many digits
// as a part number above 999 needs). Lines are copied as their bytes, each
// ended with CRLF, streamed through: memory does not grow with the input or
// its longest line (only the header is held whole). `ignored` is the host's
// unused second argument. lines is a whole number or a text of one; 1, 0
// and less give one line per part, one past what a count holds one part.
// Parts of an earlier split numbered past this one's last are left, and
// named in an information box (the only box of a run that completes).
//
// Returns false, writing nothing, for an empty input (no header line). A
// missing or unreadable input, a missing, fractional or bad `lines`, an
// input that would be one of its own parts, or a part that cannot be
// written throws HostError naming the file; parts are written under
// temporary names, so none is left half written. A request to end the
// process (SAFE_POINT) ends it between lines, the part being written
// abandoned.
bool PODZIEL_PLIK(std::string_view input, const host::Value& ignored, std::string_view output_base,
                  const host::Value& lines);

// The name of part number n (from 1) of output_base.
std::string PartName(std::string_view output_base, long n);

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_PODZIEL_PLIK_H_
