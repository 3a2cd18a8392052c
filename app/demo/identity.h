#ifndef ZYL_APP_DEMO_IDENTITY_H_
#define ZYL_APP_DEMO_IDENTITY_H_

#include <string>

#include "app/demo/people.h"
#include "app/demo/rng.h"
#include "host/base/value.h"

namespace zyl::app {

// Identifiers with correct check digits, and their spoilt forms.
std::string MakePesel(host::Date birth, bool male, DemoRng& rng);
std::string MakeNip(DemoRng& rng);  // ten digits
// The same number with its check digit changed: never valid.
std::string SpoilCheckDigit(const std::string& number);
// A Polish account number (26 digits) with correct IBAN check digits.
std::string MakeAccount(DemoRng& rng);

// A random Pole: names, birth in [born_from, born_to], identifiers.
DemoIdentity MakePole(DemoRng& rng, int born_from, int born_to);
// A random foreigner of the country with the foreign identification of
// document kind rodz_id (no PESEL unless has_pesel).
DemoIdentity MakeForeigner(DemoRng& rng, int country, const std::string& rodz_id, bool has_pesel);

// A random date within [from, to]. REQUIRES: from <= to, both not empty.
host::Date RandomDate(DemoRng& rng, host::Date from, host::Date to);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_IDENTITY_H_
