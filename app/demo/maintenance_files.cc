/*
 * Writes sample inputs for two maintenance tools: a semicolon-separated list and a set of small
 * program sources. Both writers hand fixed lines to WriteLines, so the content depends on no seed
 * or option.
 */
#include "app/demo/maintenance_files.h"

#include <initializer_list>
#include <memory>

#include "host/base/codepage.h"
#include "host/lib/txt_file.h"

namespace zyl::app {
namespace {

// raw selects the creation call that takes no code page; otherwise the file is created for code
// page 1250. The list uses the second way, the sources the first.
void WriteLines(const std::string& path, std::initializer_list<const char*> lines, bool raw) {
  std::unique_ptr<host::TXT_FILE> file =
      raw ? host::TXT_FILE::CreateRaw(path) : host::TXT_FILE::Create(path, host::CodePage::k1250);
  for (const char* line : lines) file->writeln(line);
  file->close();
}

}  // namespace

void WriteSplitInput(const std::string& path) {
  // The header and each data line hold at least one Polish letter, so a wrong code page shows on
  // any of them.
  WriteLines(path,
             {"Nazwisko;Imię;Miejscowość;Kwota", "Żółkiewska;Łucja;Łódź;4200.00",
              "Nowak;Jan;Kraków;3900.50", "Wiśniewski;Paweł;Gdańsk;5100.00",
              "Kowalczyk;Agnieszka;Poznań;4450.25", "Zieliński;Michał;Wrocław;3800.00",
              "Szymańska;Małgorzata;Bielsko-Biała;4020.10", "Dąbrowski;Tomasz;Częstochowa;4999.99",
              "Kozłowska;Ewa;Zielona Góra;3650.00", "Jankowski;Łukasz;Białystok;4100.00",
              "Mazur;Zofia;Świnoujście;4300.40", "Wójcik;Grzegorz;Rzeszów;3720.00",
              "Krawczyk;Jadwiga;Ełk;3999.00"},
             false);
}

// File names are appended to folder as it stands, so it must end with a separator. The cases span
// files: moxel1.prg and getsys.prg call functions that kadry.prg defines, and Raport_Dzienny is
// defined in both kadry.prg and Place.PRG. Renaming a function in one file therefore changes what
// another one demonstrates.
void WriteHostSources(const std::string& folder) {
  // The library's own source: its definitions are not collected, its calls
  // count.
  WriteLines(
      folder + "moxel1.prg",
      {"* Eksport do Symfonii R2", "function Moxel1()", "   Eksportuj_R2Symfonia()", "return nil"},
      true);
  WriteLines(folder + "getsys.prg", {"procedure GetSys", "   x := Pobierz_Ustawienia()", "return"},
             true);
  // Several definitions here are mentioned in just one special way. Get( occurs only as the tail
  // of Budget(, Wywolana_Z_Dll only inside a quoted string, Zakomentowana only in comments, and
  // Wiersz_Z_Gwiazdka only on an indented line starting with an asterisk. Nieuzywana is named
  // after the semicolon of a method line. An ordinary call added to any of them would remove its
  // case.
  WriteLines(folder + "kadry.prg",
             {
                 "* Moduł kadrowy",
                 "FUNCTION Eksportuj_R2Symfonia()",
                 "   local budzet := Budget(1)",
                 "return .t.",
                 "",
                 "function Pobierz_Ustawienia()",
                 "return {}",
                 "",
                 "function Get(x)  // stands inside budget( of the line above",
                 "return x",
                 "",
                 "function Budget(n)",
                 "return n",
                 "",
                 "function Stara_Procedura()  //*zachowaj",
                 "return nil",
                 "",
                 "function Nieuzywana()",
                 "return nil",
                 "",
                 "static function Wywolana_Z_Dll()",
                 "return nil",
                 "",
                 "function Zakomentowana()",
                 "return nil",
                 "",
                 "procedure Raport_Dzienny",
                 "return",
             },
             true);
  // An upper-case extension, as the host's older sources have.
  WriteLines(folder + "Place.PRG",
             {
                 "procedure Raport_Dzienny",
                 "return",
                 "",
                 "function Licz_Place()",
                 "   // Zakomentowana()",
                 "* Zakomentowana()",
                 "   x := fun_from_dll(\"Wywolana_Z_Dll\")",
                 "   y := Licz_Podatek(1) // Zakomentowana()",
                 "      * Wiersz_Z_Gwiazdka()",
                 "return x",
                 "",
                 "function Licz_Podatek(a) ; return Licz_Place()",
                 "",
                 "function Wiersz_Z_Gwiazdka()",
                 "return nil",
                 "",
                 "method Oblicz() class Lista ; Nieuzywana()",
             },
             true);
}

}  // namespace zyl::app
