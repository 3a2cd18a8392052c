/*
 * Asks the operator first, then walks the firm list, opens each firm's document table in turn and
 * writes the matching documents under a line that names the firm. The loops are nested: the outer
 * one moves through ins, the inner one through kdok, which is opened and closed within one outer
 * step. Two results outlive the loop, whether any sale was found and how many firms could not be
 * opened, and they shape the text of the closing box.
 */
#include "maintenance/srodki_trwale.h"

#include <memory>
#include <string>
#include <string_view>

#include "host/lib/catalog.h"
#include "host/lib/folder_lock.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/shown_path.h"
#include "host/table/table.h"

namespace zyl::maintenance {
namespace {

constexpr const char kListFile[] = "firmy_st.txt";
constexpr const char kUnreadable[] = " (BRAK dostepu do danych)";
// The comparison is strict: an amount of exactly 100 is left out, 100.01 is listed.
constexpr double kAmountAbove = 100;

const host::Date& LastSaleDate() {
  static const host::Date date = host::Date::FromYmd(2022, 4, 30);
  return date;
}

// Right-aligned in width characters; a longer text is written whole, never
// cut or replaced by stars.
std::string RightAligned(std::string_view text, int width) {
  // Counts characters, not bytes: "ł" takes two bytes in UTF-8, so padding by size() would leave
  // such a line one column short. The comparison below also keeps width - length from going
  // negative.
  const int length = host::Utf8Length(text);
  return length >= width ? std::string(text) : std::string(width - length, ' ') + std::string(text);
}

// A document without a date counts as dated before the day, as the host
// compares dates.
bool IsSale(const host::Table& kdok) {
  return host::TrimRight(kdok.Text("tk")) == "P" && kdok.Number("kwota2") > kAmountAbove &&
         kdok.DateOf("datak") <= LastSaleDate();
}

std::string DocumentLine(const host::Table& kdok) {
  return "       - Lp=" + RightAligned(host::SL(kdok.Number("lp"), 0), 8) +
         "  data=" + kdok.DateOf("datak").HostText() +
         "  dokument:" + RightAligned(kdok.Text("nr_dok"), 25) +
         " kwota=" + host::SL(kdok.Number("kwota2"));
}

}  // namespace

bool SRODKI_TRWALE() {
  const std::string work = host::WorkFolder();
  const int answer = host::ALARM(
      "4", "P",
      "Program odnajdzie firmy,w których wystąpiła sprzedaż środka trwałego.;Listę firm zapisze "
      "do pliku: " +
          host::TO_OEM(host::ShownPath(work + kListFile)),
      {"Potwierdź", "Rezygnuję"});
  // 2 is the second button, Rezygnuję; either answer leaves before the lock is taken and the list
  // file is created.
  if (answer == 0 || answer == 2) return false;

  const host::FolderLock lock(work);
  // The whole file in 1250: firm names and document numbers alike.
  std::unique_ptr<host::TXT_FILE> list =
      host::TXT_FILE::Create(work + kListFile, host::CodePage::k1250);
  host::Table& ins = host::OPEN_INS();
  bool found = false;
  long unreadable = 0;
  host::LICZNIK(static_cast<int>(ins.RecCount()), "Tworzenie pliku...");
  for (ins.GoTop(); !ins.Eof(); ins.Skip()) {
    host::LICZNIK();
    const double nr = ins.Number("nr");
    const std::string firm_line =
        RightAligned(host::SL(nr, 0), 5) + "  " + host::Trim(ins.Text("firma")) + "  ";
    const std::string folder = host::FirmsRoot() + "firma" + host::SL(nr, 0) + "\\";
    if (host::S_OTWORZ(folder, "ks_dok.dbf", "kdok")) {
      host::Table& kdok = host::Runtime::Current().tables().Get("kdok");
      bool listed = false;
      for (bool hit = kdok.Locate(IsSale); hit; hit = kdok.Continue()) {
        // The heading waits for the first hit, so a readable firm without a sale leaves no trace
        // in the file.
        if (!listed) {
          list->writeln("");
          list->writeln(firm_line);
          listed = true;
        }
        list->writeln(DocumentLine(kdok));
      }
      found = found || listed;
      // Each firm's table is opened under this same alias, so it is closed before the next firm's
      // turn.
      host::ZAMKNIJ("kdok");
    } else {
      list->writeln(firm_line + kUnreadable);
      ++unreadable;
    }
    // Both branches come through here, so ins is the selected table again before Skip moves to the
    // next firm.
    host::Runtime::Current().tables().Select("ins");
  }
  host::LICZNIK("S");
  host::CLOSE_INS();
  list->close();

  std::string text = found ? "W pliku " + host::TO_OEM(host::ShownPath(work + kListFile)) +
                                 ";znajduje się lista firm w których dokonano sprzedaży ŚT."
                           : "W żadnej firmie nie wykryto sprzedaży środka trwałego";
  // Firms that could not be read were never checked: say so, whichever box.
  if (unreadable > 0) {
    text += ";Nie sprawdzono firm (brak dostępu do danych): " + std::to_string(unreadable);
  }
  host::ALARM("2", "I", text, 200);
  // Also true when no sale was found or some firms could not be read; false is kept for the
  // declined question.
  return true;
}

}  // namespace zyl::maintenance
