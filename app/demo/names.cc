/*
 * Holds the fixed name, town and street tables from which the demo people are drawn, and hands
 * them out as read-only spans. Callers choose entries through a generator or by index, so the
 * order and length of a table are part of the result: changing either can give the same seed
 * different people.
 */
#include "app/demo/names.h"

namespace zyl::app {
namespace {

// Also used for fathers, Polish second names of men included. The table must keep at least one
// entry, as callers pick from it without testing for an empty one.
constexpr const char* kMaleFirstNames[] = {
    "Adam",     "Andrzej",  "Bartłomiej", "Grzegorz", "Jacek",      "Jan",
    "Jarosław", "Józef",    "Krzysztof",  "Łukasz",   "Maciej",     "Marcin",
    "Michał",   "Mikołaj",  "Paweł",      "Piotr",    "Przemysław", "Stanisław",
    "Tomasz",   "Wojciech", "Zbigniew",   "Zdzisław", "Ryszard",    "Mateusz",
};

// Supplies mothers for both sexes as well as the women's own first and second names.
constexpr const char* kFemaleFirstNames[] = {
    "Agnieszka", "Alicja", "Anna",   "Barbara", "Beata",    "Danuta",    "Elżbieta",  "Ewa",
    "Grażyna",   "Halina", "Irena",  "Jadwiga", "Joanna",   "Katarzyna", "Magdalena", "Małgorzata",
    "Marta",     "Monika", "Renata", "Urszula", "Wiesława", "Żaneta",    "Łucja",     "Bożena",
};

// Each pair is one surname, male form first. MakePole picks a pair and then takes one side, so
// Kowalski becomes Kowalska for a woman; swapped forms would go unnoticed by the compiler. Between
// them the entries contain all nine Polish letters with diacritics, in upper or lower case.
constexpr DemoSurname kSurnames[] = {
    {"Nowak", "Nowak"},
    {"Kowalski", "Kowalska"},
    {"Wiśniewski", "Wiśniewska"},
    {"Wójcik", "Wójcik"},
    {"Kowalczyk", "Kowalczyk"},
    {"Kamiński", "Kamińska"},
    {"Lewandowski", "Lewandowska"},
    {"Zieliński", "Zielińska"},
    {"Szymański", "Szymańska"},
    {"Woźniak", "Woźniak"},
    {"Dąbrowski", "Dąbrowska"},
    {"Kozłowski", "Kozłowska"},
    {"Jankowski", "Jankowska"},
    {"Mazur", "Mazur"},
    {"Krawczyk", "Krawczyk"},
    {"Piotrowski", "Piotrowska"},
    {"Grabowski", "Grabowska"},
    {"Zając", "Zając"},
    {"Pawłowski", "Pawłowska"},
    {"Michalski", "Michalska"},
    {"Król", "Król"},
    {"Wróbel", "Wróbel"},
    {"Jabłoński", "Jabłońska"},
    {"Majewski", "Majewska"},
    {"Olszewski", "Olszewska"},
    {"Stępień", "Stępień"},
    {"Górski", "Górska"},
    {"Rutkowski", "Rutkowska"},
    {"Michalak", "Michalak"},
    {"Sikora", "Sikora"},
    {"Ostrowski", "Ostrowska"},
    {"Baran", "Baran"},
    {"Duda", "Duda"},
    {"Szewczyk", "Szewczyk"},
    {"Tomaszewski", "Tomaszewska"},
    {"Pietrzak", "Pietrzak"},
    {"Wróblewski", "Wróblewska"},
    {"Jaworski", "Jaworska"},
    {"Malinowski", "Malinowska"},
    {"Węgrzyn", "Węgrzyn"},
    {"Gęsicki", "Gęsicka"},
    {"Żak", "Żak"},
    {"Kuśmierczyk", "Kuśmierczyk"},
    {"Źrałko", "Źrałko"},
    {"Łęcki", "Łęcka"},
    {"Żurawski", "Żurawska"},
    {"Jańczak", "Jańczak"},
    {"Ćwikliński", "Ćwiklińska"},
};

// Includes names with a space or a hyphen, so a birth place is not necessarily a single word.
constexpr const char* kTowns[] = {
    "Łódź",      "Kraków",       "Poznań",        "Gdańsk",       "Wrocław",  "Częstochowa",
    "Białystok", "Zielona Góra", "Bielsko-Biała", "Toruń",        "Rzeszów",  "Kielce",
    "Olsztyn",   "Ełk",          "Łowicz",        "Środa Śląska", "Żyrardów", "Gniezno",
};

constexpr const char* kStreets[] = {
    "Piotrkowska", "Mickiewicza", "Słowackiego", "Kościuszki", "Żeromskiego",  "Długa",
    "Polna",       "Łąkowa",      "Ogrodowa",    "Źródlana",   "Świętojańska", "Wąska",
};

// Written in Latin letters, since code page 1250 has no Cyrillic.
constexpr const char* kUkrainianMen[] = {"Oleksandr", "Andrij", "Taras", "Mykola"};
constexpr const char* kUkrainianWomen[] = {"Iryna", "Olena", "Natalija", "Oksana"};
constexpr const char* kUkrainianSurnames[] = {"Kovalenko", "Shevchenko", "Bondarenko", "Tkachenko",
                                              "Melnyk"};
constexpr const char* kBelarusianMen[] = {"Siarhei", "Aliaksandr", "Dzmitry"};
constexpr const char* kBelarusianWomen[] = {"Volha", "Tatsiana", "Hanna"};
constexpr const char* kBelarusianSurnames[] = {"Ivanou", "Navumchyk", "Lukashuk"};
// The umlauts and ß do not occur in Polish but do exist in code page 1250.
constexpr const char* kGermanMen[] = {"Jürgen", "Stefan", "Günter"};
constexpr const char* kGermanWomen[] = {"Monika", "Ute", "Jutta"};
constexpr const char* kGermanSurnames[] = {"Müller", "Schäfer", "Groß", "Köhler"};
constexpr const char* kVietnameseMen[] = {"Minh", "Tuan", "Duc"};
constexpr const char* kVietnameseWomen[] = {"Lan", "Mai", "Thu"};
constexpr const char* kVietnameseSurnames[] = {"Nguyen", "Tran", "Pham"};

// The position counts: people.cc passes indexes 0 to 3 and pairs index 0 with "UA" and index 1
// with "BY" by hand. Append new countries instead of inserting them, and keep the codes unique,
// because RandomEmployee finds the country name by its code.
constexpr DemoForeignCountry kForeignCountries[] = {
    {"Ukraina", "UA", kUkrainianMen, kUkrainianWomen, kUkrainianSurnames},
    {"Białoruś", "BY", kBelarusianMen, kBelarusianWomen, kBelarusianSurnames},
    {"Niemcy", "DE", kGermanMen, kGermanWomen, kGermanSurnames},
    {"Wietnam", "VN", kVietnameseMen, kVietnameseWomen, kVietnameseSurnames},
};

}  // namespace

// The spans point at arrays with static storage, so they stay valid for the whole run, and they
// take their length from the array type. A table can grow without a count to update.
std::span<const char* const> MaleFirstNames() { return kMaleFirstNames; }
std::span<const char* const> FemaleFirstNames() { return kFemaleFirstNames; }
std::span<const DemoSurname> Surnames() { return kSurnames; }
std::span<const char* const> Towns() { return kTowns; }
std::span<const char* const> Streets() { return kStreets; }
std::span<const DemoForeignCountry> ForeignCountries() { return kForeignCountries; }

}  // namespace zyl::app
