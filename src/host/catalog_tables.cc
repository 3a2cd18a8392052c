// The host tables the tools open: files, fields and index tags.
//
// Widths are ours where the tools do not fix them. Keys that one table seeks
// in another have one width everywhere, so a key read from one table finds
// its record in the other: employee numbers (pp.lpp, up.lpp_p, ph.lpp_p,
// palu.lpp_p) and holder numbers (up.lpp, uw/ug/uz/um.lpp_up) are C(6), as
// are creditor keys (palk.lpp, palu.lpp_alk). Month codes are C(6).

#include "host/catalog.h"

namespace zyl::host {
namespace {

constexpr int kNumber = 6;  // employee, holder and creditor numbers
constexpr int kMonth = 6;   // month codes YYYYMM
constexpr int kName = 30;   // surnames, places
constexpr int kFirstName = 20;

// Employee register.
constexpr CatalogField kPp[] = {
    {"lpp", 'C', kNumber, 0},    {"p6", 'C', 11, 0},  // PESEL
    {"nip", 'C', 13, 0},                              // NIP, possibly with dashes
    {"p7", 'C', kName, 0},       {"p8", 'C', kFirstName, 0},
    {"p9", 'C', kFirstName, 0},   // second first name
    {"p10", 'C', kFirstName, 0},  // father's first name
    {"p11", 'C', kFirstName, 0},  // mother's first name
    {"p12", 'D', 8, 0},           // birth date
    {"p13", 'C', kName, 0},       // birth place
    {"p29", 'D', 8, 0},           // leaving date
    {"p36", 'C', 20, 0},          // identity document
    {"p37", 'C', 1, 0},           // sex
    {"p38", 'C', kName, 0},       // family name
    {"kraj", 'C', kName, 0},     {"kraj_kod", 'C', 2, 0},
    {"obowiazek", 'C', 1, 0},    {"rodz_id", 'C', 1, 0},
    {"kraj_id", 'C', 2, 0},      {"nr_id", 'C', 20, 0},
};
constexpr CatalogTag kPpTags[] = {{"lpp", "lpp"}, {"naz", "upper(p7+p8)"}};

// Contract-holder register.
constexpr CatalogField kUp[] = {
    {"lpp", 'C', kNumber, 0},    {"lpp_p", 'C', kNumber, 0},  {"p9", 'C', 1, 0},  // sex
    {"p10", 'C', 11, 0},                                                          // PESEL
    {"nip", 'C', 13, 0},         {"p13", 'C', kName, 0},                          // surname
    {"p14", 'C', kName, 0},                                                       // family name
    {"p15", 'C', kFirstName, 0}, {"p16", 'C', kFirstName, 0}, {"p17", 'C', kFirstName, 0},
    {"p18", 'C', kFirstName, 0}, {"p19", 'D', 8, 0},  // birth date
    {"p20", 'C', kName, 0},                           // birth place
    {"nr_dok_t", 'C', 20, 0},    {"obyw", 'C', 2, 0},         {"obowiazek", 'C', 1, 0},
    {"rodz_id", 'C', 1, 0},      {"kraj_id", 'C', 2, 0},      {"nr_id", 'C', 20, 0},
};
constexpr CatalogTag kUpTags[] = {{"lpp", "lpp"}, {"naz", "upper(p13+p15)"}};

// Payroll history.
constexpr CatalogField kPh[] = {
    {"lpp_p", 'C', kNumber, 0},
    {"wmc", 'C', kMonth, 0},  // month paid
    {"zmc", 'C', kMonth, 0},  // month the pay is for
};
constexpr CatalogTag kPhTags[] = {{"ppw", "lpp_p+wmc"}, {"ppz", "lpp_p+zmc"}};

// Side tables of a contract holder, all by holder number.
constexpr CatalogTag kByHolder[] = {{"prc", "lpp_up"}};
constexpr CatalogField kUw[] = {{"lpp_up", 'C', kNumber, 0}, {"rmc", 'C', kMonth, 0}};
constexpr CatalogField kUg[] = {{"lpp_up", 'C', kNumber, 0}, {"wrmc", 'C', kMonth, 0}};
constexpr CatalogField kUz[] = {{"lpp_up", 'C', kNumber, 0}, {"wrmc", 'C', kMonth, 0}};
constexpr CatalogField kUm[] = {{"lpp_up", 'C', kNumber, 0}, {"p6", 'D', 8, 0}};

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

constexpr CatalogTable kTables[] = {
    {"pp", "p_p.dbf", kPp, kPpTags, "lpp", false},
    {"up", "p_up.dbf", kUp, kUpTags, "", false},
    {"ph", "p_h.dbf", kPh, kPhTags, "", false},
    {"uw", "p_uw.dbf", kUw, kByHolder, "", false},
    {"ug", "p_ug.dbf", kUg, kByHolder, "", false},
    {"uz", "p_uz.dbf", kUz, kByHolder, "", false},
    {"um", "p_um.dbf", kUm, kByHolder, "", false},
    {"palk", "p_alk.dbf", kPalk, kPalkTags, "", false},
    {"palu", "p_alu.dbf", kPalu, kPaluTags, "", false},
    {"ins", "ins.dbf", kIns, {}, "", false, qsys::kFirmsRoot},
};

}  // namespace

std::span<const CatalogTable> CatalogTables() { return kTables; }

}  // namespace zyl::host
