/*
 * Writes one row of tax-relief settings for each employee taken from the list. Each row comes from
 * the pa record the seek lands on: p7 picks an entry of kReliefs, p39 and p40 are plain flags, and
 * p38 packs three flags into the digits of one number, which kDigitFlags spreads over columns 6 to
 * 8.
 */
#include "enova/podatki_ulga.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "enova/enova_files.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C15"},
    {"Kod", "C4"},
    {"Last.Podatki.UlgaMnoznik", "N1"},
    {"Last.Podatki.TypProgow", "C20"},
    {"Last.Podatki.UlgaKlasaSrednia", "C5"},
    {"Last.Podatki.UlgaDuzaRodzina", "C5"},
    {"Last.Podatki.UlgaZagranica", "C5"},
    {"Last.Podatki.UlgaEmeryt", "C5"},
    {"Last.Podatki.RezygnacjaRozp070122", "C5"},
    {"Last.Podatki.RezygnacjaRozp070122Umowa", "C5"},
};

// Relief codes by pa.p7; any other value, empty included, is multiplier 1
// without a threshold type.
struct Relief {
  const char* p7;
  double multiplier;
  const char* thresholds;
};
constexpr Relief kOtherRelief = {"", 1, ""};
constexpr Relief kReliefs[] = {
    {"0", 0, ""},
    {"1", 1, ""},
    {"2", 1, "WspolneOpodatkowanie"},
};

// The flags held as the digits of pa.p38 (hundreds, tens, units), by column.
struct DigitFlag {
  int column;
  int digit;  // 0 hundreds, 1 tens, 2 units
};
// The digit doubles as the index into the three-character text built from p38, so 0 is the
// leftmost character.
constexpr DigitFlag kDigitFlags[] = {
    {7, 0},  // abroad
    {6, 1},  // large family
    {8, 2},  // pensioner
};

const Relief& ReliefOf(const std::string& p7) {
  for (const Relief& r : kReliefs) {
    if (p7 == r.p7) return r;
  }
  return kOtherRelief;
}

const char* Flag(bool set) { return set ? "true" : "false"; }

}  // namespace

ColumnArray MAKE_ENOVA_PODATKI_ULGA(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kPodatkiUlga));
  selection::AliasCloser close_pa("pa");
  host::Table& pa = host::OPEN_PA();
  pa.SetOrder("ppp");
  const int lpp_p = pa.RequireField("lpp_p"), p7 = pa.RequireField("p7"),
            p38 = pa.RequireField("p38"), p39 = pa.RequireField("p39"),
            p40 = pa.RequireField("p40");

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    // The result is not tested: an employee without a record still gets a row, read from blank
    // fields. An empty p7 then leads to kOtherRelief, multiplier 1.
    host::SeekWhole(pa, lpp_p, person.lpp_p());
    const Relief& relief = ReliefOf(host::Trim(pa.Text(p7)));
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = person.nr();
    frame.Cell(3) = relief.multiplier;
    frame.Cell(4) = relief.thresholds;
    frame.Cell(5) = Flag(host::IsSet(pa.Number(p39)));
    frame.Cell(9) = Flag(host::IsSet(pa.Number(p40)));
    const double flags = pa.Number(p38);
    char digits[32] = "000";
    // Zero padding keeps each flag at its place: 10 becomes "010" and sets only column 6, 101
    // becomes "101" and sets columns 7 and 8. The number must not exceed three digits, or the
    // places shift. A digit other than 1 counts as false.
    if (host::IsSet(flags)) std::snprintf(digits, sizeof digits, "%03ld", std::lround(flags));
    for (const DigitFlag& f : kDigitFlags) frame.Cell(f.column) = Flag(digits[f.digit] == '1');
    // Column 10 is not assigned above, so it is stored as the empty text, not as "false".
    frame.StoreRow(/*every_cell=*/true);
  }
  return frame.Finish();
}

}  // namespace zyl::enova
