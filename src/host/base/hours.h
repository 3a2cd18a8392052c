#ifndef ZYL_HOST_BASE_HOURS_H_
#define ZYL_HOST_BASE_HOURS_H_

#include <string>

namespace zyl::host {

// Hour values: the host writes hours and minutes as H.MM, a number whose
// fraction is minutes / 100 (7.30 is seven hours thirty minutes). Zero is no
// hours. Negative values keep the sign on the whole value. Work is done in
// whole minutes (the value rounded to hundredths first), so the results are
// exactly the numbers their literals give; minutes past 59 carry into the
// hours (7.75 reads as 8 h 15 min).

double G1_PLUS_G2(double g1, double g2);
double G1_MINUS_G2(double g1, double g2);
// G_DRK: the hour value as text "H:MM" ("0:00" for zero, "-1:15").
std::string G_DRK(double hours);
// G_TO_N: the number of hours (7.30 -> 7.5).
double G_TO_N(double hours);
// The other way: 7.5 hours -> 7.30.
double N_TO_G(double hours);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_HOURS_H_
