#ifndef ZYL_APP_DEMO_NAMES_H_
#define ZYL_APP_DEMO_NAMES_H_

#include <span>

namespace zyl::app {

// Data tables for the demo firm's people and addresses.

struct DemoSurname {
  const char* male;
  const char* female;  // the same as male for surnames that do not change
};

std::span<const char* const> MaleFirstNames();
std::span<const char* const> FemaleFirstNames();
std::span<const DemoSurname> Surnames();
std::span<const char* const> Towns();
std::span<const char* const> Streets();

// Foreigners: a country, its code and names as written in its documents.
struct DemoForeignCountry {
  const char* name;  // Polish name of the country ("Ukraina")
  const char* code;  // ISO code ("UA")
  std::span<const char* const> male_first_names;
  std::span<const char* const> female_first_names;
  std::span<const char* const> surnames;
};
std::span<const DemoForeignCountry> ForeignCountries();

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_NAMES_H_
