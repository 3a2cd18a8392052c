// The host tables the tools open: files, fields and index tags.
//
// Widths are ours where the tools do not fix them. Keys that one table seeks
// in another have one width everywhere, so a key read from one table finds
// its record in the other: employee numbers (pp.lpp, up.lpp_p, ph.lpp_p,
// palu.lpp_p) and holder numbers (up.lpp, uw/ug/uz/um.lpp_up) are C(6), as
// are creditor keys (palk.lpp, palu.lpp_alk). Month codes are C(6).

#include "host/lib/catalog.h"

namespace zyl::host {
namespace {

constexpr int kNumber = 6;  // employee, holder and creditor numbers
constexpr int kMonth = 6;   // month codes YYYYMM
constexpr int kName = 30;   // surnames, places
constexpr int kFirstName = 20;
constexpr int kAddress = 40;  // places, streets: longer than the sheets' C20 on purpose
constexpr int kAmount = 12;   // money, N(12,2)

// Employee register.
constexpr CatalogField kPp[] = {
    {"lpp", 'C', kNumber, 0},
    {"p6", 'C', 11, 0},   // PESEL
    {"nip", 'C', 13, 0},  // NIP, possibly with dashes
    {"p7", 'C', kName, 0},
    {"p8", 'C', kFirstName, 0},
    {"p9", 'C', kFirstName, 0},   // second first name
    {"p10", 'C', kFirstName, 0},  // father's first name
    {"p11", 'C', kFirstName, 0},  // mother's first name
    {"p12", 'D', 8, 0},           // birth date
    {"p13", 'C', kName, 0},       // birth place
    {"p29", 'D', 8, 0},           // leaving date
    {"p36", 'C', 20, 0},          // identity document
    {"p37", 'C', 1, 0},           // sex
    {"p38", 'C', kName, 0},       // family name
    {"kraj", 'C', kName, 0},
    {"kraj_kod", 'C', 2, 0},
    {"obowiazek", 'C', 1, 0},
    {"rodz_id", 'C', 1, 0},
    {"kraj_id", 'C', 2, 0},
    {"nr_id", 'C', 20, 0},
    // Registered address: p14 voivodeship, p15 street, p16 house, p17 flat,
    // p18 town, p19 postal code, p20 post office, p62 commune, p63 county;
    // p21 mobile phone.
    {"p14", 'C', kAddress, 0},
    {"p15", 'C', kAddress, 0},
    {"p16", 'C', 10, 0},
    {"p17", 'C', 10, 0},
    {"p18", 'C', kAddress, 0},
    {"p19", 'C', 6, 0},
    {"p20", 'C', kAddress, 0},
    {"p21", 'C', 20, 0},
    {"p62", 'C', kAddress, 0},
    {"p63", 'C', kAddress, 0},
    {"p22", 'N', 4, 0},      // tax-office number, 0 for none
    {"p23", 'C', 20, 0},     // text carried with the tax office
    {"p25", 'C', kName, 0},  // text carried with the account (bank name)
    // Account number in three parts.
    {"p26", 'C', 4, 0},
    {"p27", 'C', 10, 0},
    {"p28", 'C', 26, 0},
    {"p34", 'C', 1, 0},  // tax thresholds mark
    {"p35", 'N', 3, 0},
    {"p39", 'C', kMonth, 0},  // insurance title code; 5th char pension right, 6th degree
    {"p40", 'C', kMonth, 0},
    {"p46", 'C', kMonth, 0},
    {"p41", 'C', 1, 0},
    {"p42", 'C', 1, 0},
    {"p43", 'C', 1, 0},
    {"p44", 'C', 1, 0},
    {"p51", 'C', kName, 0},  // job title
    {"p52", 'C', 3, 0},      // health-fund branch code
    {"p54", 'D', 8, 0},
    {"p64", 'N', 1, 0},  // disability degree
    {"p66", 'D', 8, 0},
    {"p67", 'D', 8, 0},
    {"p92", 'C', 1, 0},
    {"p98", 'C', kName, 0},
    {"p114", 'C', 2, 0},  // education code, as text
    {"p116", 'C', kMonth, 0},
    {"p117", 'C', kMonth, 0},  // disability from / to
    {"typ_kal", 'C', 1, 0},
    {"lpp_kal", 'C', kNumber, 0},
    {"id_ppk", 'C', 20, 0},
};
constexpr CatalogTag kPpTags[] = {{"lpp", "lpp"}, {"naz", "upper(p7+p8)"}};

// Contract-holder register.
constexpr CatalogField kUp[] = {
    {"lpp", 'C', kNumber, 0},
    {"lpp_p", 'C', kNumber, 0},
    {"p9", 'C', 1, 0},    // sex
    {"p10", 'C', 11, 0},  // PESEL
    {"nip", 'C', 13, 0},
    {"p13", 'C', kName, 0},  // surname
    {"p14", 'C', kName, 0},  // family name
    {"p15", 'C', kFirstName, 0},
    {"p16", 'C', kFirstName, 0},
    {"p17", 'C', kFirstName, 0},
    {"p18", 'C', kFirstName, 0},
    {"p19", 'D', 8, 0},      // birth date
    {"p20", 'C', kName, 0},  // birth place
    {"nr_dok_t", 'C', 20, 0},
    {"obyw", 'C', 2, 0},
    {"obowiazek", 'C', 1, 0},
    {"rodz_id", 'C', 1, 0},
    {"kraj_id", 'C', 2, 0},
    {"nr_id", 'C', 20, 0},
    {"p11", 'C', 13, 0},  // NIP as the enova sheets read it
    {"p12", 'C', 20, 0},  // identity document
    // Registered address: p21 voivodeship, p22 street, p23 house, p24 flat,
    // p25 town, p26 postal code, p27 post office, p28 commune, p30 county;
    // p31 mobile phone.
    {"p21", 'C', kAddress, 0},
    {"p22", 'C', kAddress, 0},
    {"p23", 'C', kAddress, 0},
    {"p24", 'C', kAddress, 0},
    {"p25", 'C', kAddress, 0},
    {"p26", 'C', kAddress, 0},
    {"p27", 'C', kAddress, 0},
    {"p28", 'C', kAddress, 0},
    {"p29", 'C', 10, 0},
    {"p30", 'C', kAddress, 0},
    {"p31", 'C', 20, 0},
    {"p32", 'N', 4, 0},  // tax-office number, 0 for none
    {"p33", 'C', 20, 0},
    {"p34", 'C', kName, 0},
    {"p35", 'C', 4, 0},
    {"p36", 'C', 10, 0},
    {"p37", 'C', 26, 0},
    {"p38", 'C', 3, 0},  // health-fund branch code
    {"p40", 'D', 8, 0},
    {"kraj", 'C', kName, 0},
    {"kraj_kod", 'C', 2, 0},
};
constexpr CatalogTag kUpTags[] = {{"lpp", "lpp"}, {"naz", "upper(p13+p15)"}};

// Payroll history.
constexpr CatalogField kPh[] = {
    {"lpp_p", 'C', kNumber, 0},
    {"wmc", 'C', kMonth, 0},  // month paid
    {"zmc", 'C', kMonth, 0},  // month the pay is for
    {"dataw", 'D', 8, 0},     // pay-out date
    {"p75", 'N', 7, 2},       // hours, H.MM
    {"is_26l", 'C', 1, 0},
    {"is_152", 'C', 1, 0},
    // Amounts.
    {"p8", 'N', kAmount, 2},
    {"p9", 'N', kAmount, 2},
    {"p10", 'N', kAmount, 2},
    {"p11", 'N', kAmount, 2},
    {"p12", 'N', kAmount, 2},
    {"p13", 'N', kAmount, 2},
    {"p14", 'N', kAmount, 2},
    {"p15", 'N', kAmount, 2},
    {"p16", 'N', kAmount, 2},
    {"p17", 'N', kAmount, 2},
    {"p18", 'N', kAmount, 2},
    {"p19", 'N', kAmount, 2},
    {"p20", 'N', kAmount, 2},
    {"p21", 'N', kAmount, 2},
    {"p22", 'N', kAmount, 2},
    {"p23", 'N', kAmount, 2},
    {"p24", 'N', kAmount, 2},
    {"p25", 'N', kAmount, 2},
    {"p27", 'N', kAmount, 2},
    {"p28", 'N', kAmount, 2},
    {"p30", 'N', kAmount, 2},
    {"p31", 'N', kAmount, 2},
    {"p32", 'N', kAmount, 2},
    {"p33", 'N', kAmount, 2},
    {"p34", 'N', kAmount, 2},
    {"p35", 'N', kAmount, 2},
    {"p37", 'N', kAmount, 2},
    {"p38", 'N', kAmount, 2},
    {"p39", 'N', kAmount, 2},
    {"p41", 'N', kAmount, 2},
    {"p43", 'N', kAmount, 2},
    {"p44", 'N', kAmount, 2},
    {"p45", 'N', kAmount, 2},
    {"p51", 'N', kAmount, 2},
    {"p52", 'N', kAmount, 2},
    {"p53", 'N', kAmount, 2},
    {"p55", 'N', kAmount, 2},
    {"p57", 'N', kAmount, 2},
    {"p58", 'N', kAmount, 2},
    {"p59", 'N', kAmount, 2},
    {"p60", 'N', kAmount, 2},
    {"p61", 'N', kAmount, 2},
    {"p70", 'N', kAmount, 2},
    {"p73", 'N', kAmount, 2},
    {"p104", 'N', kAmount, 2},
    {"p107", 'N', kAmount, 2},
    {"p110", 'N', kAmount, 2},
    {"p113", 'N', kAmount, 2},
    {"p116", 'N', kAmount, 2},
    {"p139", 'N', kAmount, 2},
    {"p143", 'N', kAmount, 2},
    {"p152", 'N', kAmount, 2},
    {"p154", 'N', kAmount, 2},
    {"sk_bas_z", 'N', kAmount, 2},
    {"sk_bas_p", 'N', kAmount, 2},
    {"sk_dod_z", 'N', kAmount, 2},
    {"sk_dod_p", 'N', kAmount, 2},
    {"br_26", 'N', kAmount, 2},
    {"z51_26", 'N', kAmount, 2},
    {"z52_26", 'N', kAmount, 2},
};
constexpr CatalogTag kPhTags[] = {{"ppw", "lpp_p+wmc"}, {"ppz", "lpp_p+zmc"}};

// Side tables of a contract holder, all by holder number.
constexpr CatalogTag kByHolder[] = {{"prc", "lpp_up"}};
// Civil-contract payouts: lpp_um names the contract (um.lpp); p6 the
// pay-out date; p37 the insurance title; p41 the cost mark ("AAA" 50%).
constexpr CatalogField kUw[] = {
    {"lpp_up", 'C', kNumber, 0},  {"rmc", 'C', kMonth, 0},
    {"lpp_um", 'C', kNumber, 0},  {"p6", 'D', 8, 0},
    {"p8", 'N', kAmount, 2},      {"p10", 'N', kAmount, 2},
    {"p11", 'N', kAmount, 2},     {"p13", 'N', kAmount, 2},
    {"p15", 'N', kAmount, 2},     {"p16", 'N', kAmount, 2},
    {"p19", 'N', kAmount, 2},     {"p20", 'N', kAmount, 2},
    {"p21", 'N', kAmount, 2},     {"p22", 'N', kAmount, 2},
    {"p23", 'N', kAmount, 2},     {"p24", 'N', kAmount, 2},
    {"p25", 'N', kAmount, 2},     {"p26", 'N', kAmount, 2},
    {"p27", 'N', kAmount, 2},     {"p28", 'N', kAmount, 2},
    {"p29", 'N', kAmount, 2},     {"p30", 'N', kAmount, 2},
    {"p32", 'N', kAmount, 2},     {"p33", 'N', kAmount, 2},
    {"p34", 'N', kAmount, 2},     {"p35", 'N', kAmount, 2},
    {"dod1", 'N', kAmount, 2},    {"dod2", 'N', kAmount, 2},
    {"s_bas_z", 'N', kAmount, 2}, {"s_bas_p", 'N', kAmount, 2},
    {"s_dod_z", 'N', kAmount, 2}, {"s_dod_p", 'N', kAmount, 2},
    {"p37", 'C', kMonth, 0},      {"p41", 'C', 3, 0},
    {"is_26l", 'C', 1, 0},        {"is_152", 'C', 1, 0},
};
constexpr CatalogField kUg[] = {{"lpp_up", 'C', kNumber, 0}, {"wrmc", 'C', kMonth, 0}};
constexpr CatalogField kUz[] = {
    {"lpp_up", 'C', kNumber, 0}, {"wrmc", 'C', kMonth, 0},
    {"zrmc", 'C', kMonth, 0},  // the month the absence is filed for
    {"od", 'D', 8, 0},           {"do", 'D', 8, 0},
    {"tzus", 'C', 3, 0},         {"tzyl", 'C', 3, 0},
    {"procent", 'N', 6, 2},
};
constexpr CatalogField kUm[] = {
    {"lpp_up", 'C', kNumber, 0}, {"lpp", 'C', kNumber, 0},  // the contract's own key
    {"p4", 'C', 40, 0},                                     // title
    {"p5", 'D', 8, 0},                                      // start
    {"p6", 'D', 8, 0},                                      // end
    {"p7", 'C', 40, 0},          {"p8", 'C', 40, 0},       {"p9", 'C', 40, 0},
    {"p10", 'C', 1, 0},          {"p14", 'N', 3, 0},  // cost percentage
    {"p18", 'C', 3, 0},          {"p19", 'C', 3, 0},  // PIT-11 and PIT-8A codes
    {"p20", 'C', 1, 0},          {"p21", 'C', 1, 0},       {"p23", 'C', 1, 0},
    {"p24", 'C', 1, 0},          {"p34", 'N', 12, 2},  // amount
    {"p35", 'C', kMonth, 0},  // insurance title; 5th char pension right, 6th degree
    {"p41", 'D', 8, 0},          {"pr_bas_z", 'N', 3, 0},
};
constexpr CatalogTag kUmTags[] = {{"prc", "lpp_up"}, {"lpp", "lpp"}};

// Employment-contract history: one record per contract state. "ppp" lists
// an employee's states from the newest update date (p42) to the oldest:
// sort holds the complement of the date (99999999 - YYYYMMDD, 8 digits)
// and a 4-digit sequence number; MakePaSort in app/demo and the fixtures
// build it so.
constexpr CatalogField kPa[] = {
    {"lpp", 'C', kNumber, 0}, {"lpp_p", 'C', kNumber, 0}, {"sort", 'C', 12, 0},
    {"p42", 'D', 8, 0},                           // update date
    {"p5", 'D', 8, 0},        {"p6", 'D', 8, 0},  // from, to (empty: open)
    {"p7", 'C', 1, 0},        {"p8", 'C', 1, 0},          {"p14", 'N', 10, 2},
    {"p15", 'N', 10, 2},      {"p16", 'N', 10, 2},        {"p17", 'C', 40, 0},  // job title
    {"p18", 'N', 3, 0},       {"p19", 'N', 3, 0},  // working-time fraction
    {"p26", 'C', 1, 0},       {"p30", 'N', 10, 2},        {"p38", 'N', 3, 0},  // relief digits
    {"p39", 'N', 6, 2},       {"p40", 'N', 6, 2},         {"p48", 'C', 1, 0},
    {"p52", 'N', 5, 2},  // daily hours, H.MM
    {"rmc", 'C', kMonth, 0},
};
constexpr CatalogTag kPaTags[] = {{"lpp", "lpp"}, {"ppp", "lpp_p+sort"}};

// Absence register.
constexpr CatalogField kPn[] = {
    {"lpp_p", 'C', kNumber, 0}, {"rmc", 'C', kMonth, 0}, {"od", 'D', 8, 0},
    {"do", 'D', 8, 0},          {"dr", 'N', 4, 0},  // days
    {"godz", 'N', 7, 2},                            // hours, H.MM
    {"tzus", 'C', 3, 0},        {"tzyl", 'C', 3, 0},     {"procent", 'N', 6, 2},
    {"kwota", 'N', 12, 2},      {"kwotaw", 'N', 12, 2},  {"sr_l4", 'C', 5, 0},
    {"nr_l4", 'C', 10, 0},  // sick-leave certificate
};
constexpr CatalogTag kPnTags[] = {{"lmc", "lpp_p+rmc"}};

// Payroll dictionaries: additions and deductions, one record per component.
constexpr CatalogField kDictionary[] = {{"nr", 'C', 3, 0}, {"nazwa", 'C', kName, 0}};

// Monthly payroll components of the settlement year, one record per
// employee and month (mc is the month number, two digits). The archive
// tables of past years ("p_f" + two-digit year + ".dbf") have these fields
// and more; their order "lmc" is built in memory by the lists.
constexpr CatalogField kFf[] = {
    {"mc", 'C', 2, 0},         {"lpp_p", 'C', kNumber, 0}, {"p35", 'N', kAmount, 2},
    {"p36", 'N', kAmount, 2},  {"p53", 'N', kAmount, 2},   {"p54", 'N', kAmount, 2},
    {"p57", 'N', kAmount, 2},  {"p64", 'N', kAmount, 2},   {"p65", 'N', kAmount, 2},
    {"p66", 'N', kAmount, 2},  {"p67", 'N', kAmount, 2},   {"p69", 'N', kAmount, 2},
    {"p70", 'N', kAmount, 2},  {"p72", 'N', kAmount, 2},   {"p76", 'N', kAmount, 2},
    {"p77", 'N', kAmount, 2},  {"p78", 'N', kAmount, 2},   {"p81", 'N', kAmount, 2},
    {"p82", 'N', kAmount, 2},  {"p83", 'N', kAmount, 2},   {"p84", 'N', kAmount, 2},
    {"p85", 'N', kAmount, 2},  {"p86", 'N', kAmount, 2},   {"p102", 'N', kAmount, 2},
    {"p106", 'N', kAmount, 2}, {"p123", 'N', kAmount, 2},  {"p182", 'N', kAmount, 2},
    {"p206", 'N', kAmount, 2},
};
constexpr CatalogTag kFfTags[] = {{"lmc", "mc+lpp_p"}};
// Monthly deductions: seven leading fields (typ "M" for the month's record;
// the four after lpp_p are ours), then one amount per deduction of the
// dictionary, read by position from field 8 on.
constexpr CatalogField kFs[] = {
    {"typ", 'C', 1, 0},  {"mc", 'C', 2, 0},    {"lpp_p", 'C', kNumber, 0}, {"lp", 'N', 4, 0},
    {"data", 'D', 8, 0}, {"opis", 'C', 20, 0}, {"razem", 'N', kAmount, 2},
};
constexpr CatalogTag kFsTags[] = {{"lmc", "typ+mc+lpp_p"}};
// Monthly additions: mc and lpp_p, then one amount per addition of the
// dictionary, read by position from field 3 on.
constexpr CatalogField kFs1[] = {{"mc", 'C', 2, 0}, {"lpp_p", 'C', kNumber, 0}};
// Tax-advance records of a pay month.
constexpr CatalogField kPzal[] = {
    {"lpp_p", 'C', kNumber, 0},  {"zmc", 'C', kMonth, 0},      {"wmc", 'C', kMonth, 0},
    {"zal_22", 'N', kAmount, 2}, {"zal_not", 'N', kAmount, 2}, {"zal_zwr", 'N', kAmount, 2},
};
constexpr CatalogTag kPzalTags[] = {{"lpz", "lpp_p+zmc+wmc"}};

// National parameter tables of the firm root: minimum pay (no field read)
// and the yearly tax parameters.
constexpr CatalogField kMis[] = {{"od", 'D', 8, 0}, {"kwota", 'N', kAmount, 2}};
constexpr CatalogField kPul[] = {
    {"rok", 'C', 4, 0},      {"u1", 'N', kAmount, 2},   {"k0", 'N', kAmount, 2},
    {"k1", 'N', kAmount, 2}, {"ulga", 'N', kAmount, 2}, {"pod", 'N', kAmount, 2},
};
// PPK documents: enrolments ("E"), resignations ("C") and others. By
// employee, then date (our second part), so an employee's documents come in
// date order.
constexpr CatalogField kPpkd[] = {
    {"lpp_p", 'C', kNumber, 0},
    {"data", 'D', 8, 0},
    {"typ", 'C', 1, 0},
};
constexpr CatalogTag kPpkdTags[] = {{"lpp_p", "lpp_p+dtos(data)"}};

// Time sheets: one record per employee, kind and month of the settlement
// year (mc, two digits); p1-p31 the hours of each day (hour values, H.MM,
// may be negative), suma their total. File and the names of the kind and the
// month are ours.
constexpr int kHours = 6;  // hour values N(6,2): -99.59 to 999.59
constexpr CatalogField kPc[] = {
    {"lpp_p", 'C', kNumber, 0}, {"rodz", 'C', 1, 0},     {"mc", 'C', 2, 0},
    {"p1", 'N', kHours, 2},     {"p2", 'N', kHours, 2},  {"p3", 'N', kHours, 2},
    {"p4", 'N', kHours, 2},     {"p5", 'N', kHours, 2},  {"p6", 'N', kHours, 2},
    {"p7", 'N', kHours, 2},     {"p8", 'N', kHours, 2},  {"p9", 'N', kHours, 2},
    {"p10", 'N', kHours, 2},    {"p11", 'N', kHours, 2}, {"p12", 'N', kHours, 2},
    {"p13", 'N', kHours, 2},    {"p14", 'N', kHours, 2}, {"p15", 'N', kHours, 2},
    {"p16", 'N', kHours, 2},    {"p17", 'N', kHours, 2}, {"p18", 'N', kHours, 2},
    {"p19", 'N', kHours, 2},    {"p20", 'N', kHours, 2}, {"p21", 'N', kHours, 2},
    {"p22", 'N', kHours, 2},    {"p23", 'N', kHours, 2}, {"p24", 'N', kHours, 2},
    {"p25", 'N', kHours, 2},    {"p26", 'N', kHours, 2}, {"p27", 'N', kHours, 2},
    {"p28", 'N', kHours, 2},    {"p29", 'N', kHours, 2}, {"p30", 'N', kHours, 2},
    {"p31", 'N', kHours, 2},    {"suma", 'N', 7, 2},
};
constexpr CatalogTag kPcTags[] = {{"mcl", "lpp_p+rodz+mc"}};

// Hour settings: the hours of each weekday (hour values), read from the
// first record. File and fields ours.
constexpr CatalogField kHour[] = {
    {"nd", 'N', kHours, 2}, {"pn", 'N', kHours, 2}, {"wt", 'N', kHours, 2}, {"sr", 'N', kHours, 2},
    {"cz", 'N', kHours, 2}, {"pt", 'N', kHours, 2}, {"so", 'N', kHours, 2},
};

// Work calendars: one record per calendar number, year and month; five
// leading fields, then the hours of days 1-31 as fields 6-36. File, names and
// the two fields after the month ours.
constexpr CatalogField kKal[] = {
    {"nr", 'C', kNumber, 0},  {"rok", 'C', 4, 0},      {"mc", 'C', 2, 0},
    {"nazwa", 'C', kName, 0}, {"suma", 'N', 7, 2},     {"d1", 'N', kHours, 2},
    {"d2", 'N', kHours, 2},   {"d3", 'N', kHours, 2},  {"d4", 'N', kHours, 2},
    {"d5", 'N', kHours, 2},   {"d6", 'N', kHours, 2},  {"d7", 'N', kHours, 2},
    {"d8", 'N', kHours, 2},   {"d9", 'N', kHours, 2},  {"d10", 'N', kHours, 2},
    {"d11", 'N', kHours, 2},  {"d12", 'N', kHours, 2}, {"d13", 'N', kHours, 2},
    {"d14", 'N', kHours, 2},  {"d15", 'N', kHours, 2}, {"d16", 'N', kHours, 2},
    {"d17", 'N', kHours, 2},  {"d18", 'N', kHours, 2}, {"d19", 'N', kHours, 2},
    {"d20", 'N', kHours, 2},  {"d21", 'N', kHours, 2}, {"d22", 'N', kHours, 2},
    {"d23", 'N', kHours, 2},  {"d24", 'N', kHours, 2}, {"d25", 'N', kHours, 2},
    {"d26", 'N', kHours, 2},  {"d27", 'N', kHours, 2}, {"d28", 'N', kHours, 2},
    {"d29", 'N', kHours, 2},  {"d30", 'N', kHours, 2}, {"d31", 'N', kHours, 2},
};
constexpr CatalogTag kKalTags[] = {{"nrm", "nr+rok+mc"}};

// Disability periods and pension-right records of an employee. By employee,
// then start date (our second part), so an employee's last record is his
// latest one; an empty start comes first.
constexpr CatalogField kPsnp[] = {
    {"lpp_p", 'C', kNumber, 0},
    {"snp", 'N', 1, 0},  // degree 0-3
    {"od_daty", 'D', 8, 0},
    {"do_daty", 'D', 8, 0},  // empty: open
};
constexpr CatalogField kPem[] = {{"lpp_p", 'C', kNumber, 0}, {"od_daty", 'D', 8, 0}};
constexpr CatalogTag kByEmployeeFrom[] = {{"lpp_p", "lpp_p+dtos(od_daty)"}};

// Previous employment of an employee: four leading fields of ours, then
// eight periods of start, end and employer, read by position (fields 5-28).
constexpr CatalogField kPuk[] = {
    {"lpp", 'C', kNumber, 0}, {"lpp_p", 'C', kNumber, 0}, {"data", 'D', 8, 0},
    {"uwagi", 'C', 30, 0},    {"od1", 'D', 8, 0},         {"do1", 'D', 8, 0},
    {"firma1", 'C', 40, 0},   {"od2", 'D', 8, 0},         {"do2", 'D', 8, 0},
    {"firma2", 'C', 40, 0},   {"od3", 'D', 8, 0},         {"do3", 'D', 8, 0},
    {"firma3", 'C', 40, 0},   {"od4", 'D', 8, 0},         {"do4", 'D', 8, 0},
    {"firma4", 'C', 40, 0},   {"od5", 'D', 8, 0},         {"do5", 'D', 8, 0},
    {"firma5", 'C', 40, 0},   {"od6", 'D', 8, 0},         {"do6", 'D', 8, 0},
    {"firma6", 'C', 40, 0},   {"od7", 'D', 8, 0},         {"do7", 'D', 8, 0},
    {"firma7", 'C', 40, 0},   {"od8", 'D', 8, 0},         {"do8", 'D', 8, 0},
    {"firma8", 'C', 40, 0},
};
constexpr CatalogTag kPukTags[] = {{"lpp_p", "lpp_p"}};

// Tax offices, by the office number that pp.p22 and up.p32 hold.
constexpr CatalogField kUsa[] = {
    {"nr", 'N', 4, 0},     {"kod_us", 'C', 4, 0}, {"us", 'C', 35, 0},    {"us_m", 'C', 35, 0},
    {"us_ul", 'C', 35, 0}, {"us_nrd", 'C', 6, 0}, {"us_kod", 'C', 6, 0},  // postal code with a dash
};
constexpr CatalogTag kUsaTags[] = {{"nr", "nr"}};

// Garnishment creditors and garnishments.
constexpr CatalogField kPalk[] = {
    {"lpp", 'C', kNumber, 0},  {"nazwa", 'C', 60, 0}, {"ulica", 'C', kName, 0},
    {"nrd", 'C', 6, 0},        {"nrm", 'C', 6, 0},    {"pna", 'C', 6, 0},
    {"miasto", 'C', kName, 0}, {"konto", 'C', 32, 0},  // 26 digits with blanks
};
constexpr CatalogTag kPalkTags[] = {{"lpp", "lpp"}};
constexpr CatalogField kPalu[] = {
    {"lpp_p", 'C', kNumber, 0}, {"lpp_alk", 'C', kNumber, 0}, {"data", 'D', 8, 0},
    {"tytul", 'C', 30, 0},      {"typ", 'C', 1, 0},           {"kwota", 'N', 12, 2},
    {"suma", 'N', 12, 2},
};
// By employee, then date: our choice of the second part.
constexpr CatalogTag kPaluTags[] = {{"ppp", "lpp_p+dtos(data)"}};

// Firm list of the firm root.
constexpr CatalogField kIns[] = {{"nr", 'N', 5, 0}, {"firma", 'C', 60, 0}};

// Invoice register of the invoice folder: the one table a tool writes (the
// unlinked-invoice mark in fix).
constexpr CatalogField kFak[] = {
    {"lppk0", 'C', 10, 0},
    {"lppk1", 'C', 10, 0},  // links; empty = not linked
    {"datas", 'D', 8, 0},   // date of sale
    {"fix", 'C', 2, 0},
};

// Bookkeeping documents, one table in every firm's folder; the fixed-asset
// listing opens each firm's own from the firm root.
constexpr CatalogField kKdok[] = {
    {"tk", 'C', 1, 0},  // document kind
    {"kwota2", 'N', kAmount, 2}, {"datak", 'D', 8, 0}, {"lp", 'N', 8, 0}, {"nr_dok", 'C', 20, 0},
};

constexpr CatalogTable kTables[] = {
    {"pp", "p_p.dbf", kPp, kPpTags, "lpp", false},
    {"up", "p_up.dbf", kUp, kUpTags, "", false},
    {"ph", "p_h.dbf", kPh, kPhTags, "", false},
    {"uw", "p_uw.dbf", kUw, kByHolder, "", false},
    {"ug", "p_ug.dbf", kUg, kByHolder, "", false},
    {"uz", "p_uz.dbf", kUz, kByHolder, "", false},
    {"um", "p_um.dbf", kUm, kUmTags, "", false},
    {"pa", "p_pa.dbf", kPa, kPaTags, "", false},
    {"pn", "p_n.dbf", kPn, kPnTags, "", false},
    {"ppkd", "ppk_dok.dbf", kPpkd, kPpkdTags, "", false},
    {"pc", "p_c.dbf", kPc, kPcTags, "", false},
    {"hour", "p_hour.dbf", kHour, {}, "", false},
    {"kal", "p_kal.dbf", kKal, kKalTags, "nrm", false},
    {"psnp", "p_snp.dbf", kPsnp, kByEmployeeFrom, "lpp_p", false},
    {"pem", "p_em.dbf", kPem, kByEmployeeFrom, "lpp_p", false},
    {"usa", "p_us.dbf", kUsa, kUsaTags, "nr", false},
    {"puk", "p_ukalk.dbf", kPuk, kPukTags, "", false},
    {"psd", "p_skld.dbf", kDictionary, {}, "", false},
    {"psm", "p_sklm.dbf", kDictionary, {}, "", false},
    {"ff", "p_f.dbf", kFf, kFfTags, "", false},
    {"fs", "p_fs.dbf", kFs, kFsTags, "", false},
    {"fs1", "p_fs1.dbf", kFs1, kFfTags, "", false},
    {"pzal", "p_zal.dbf", kPzal, kPzalTags, "", false},
    {"palk", "p_alk.dbf", kPalk, kPalkTags, "", false},
    {"palu", "p_alu.dbf", kPalu, kPaluTags, "", false},
    {"ins", "ins.dbf", kIns, {}, "", false, qsys::kFirmsRoot},
    {"mis", "pl_min.dbf", kMis, {}, "", false, qsys::kFirmsRoot},
    {"pul", "pl_ulga.dbf", kPul, {}, "", false, qsys::kFirmsRoot},
    {"fak", "fak.dbf", kFak, {}, "", true, qsys::kInvoiceFolder},
    {"kdok", "ks_dok.dbf", kKdok, {}, "", false},
};

}  // namespace

std::span<const CatalogTable> CatalogTables() { return kTables; }

}  // namespace zyl::host
