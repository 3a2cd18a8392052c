/*
 * Turns errno numbers into Polish messages for the operator by searching one table from the top.
 * The error_code form passes on to the int form where its category allows, so both word the same
 * fault alike.
 */
#include "host/base/system_errors.h"

#include <cerrno>
#include <cstring>

namespace zyl::host {
namespace {

struct ErrorText {
  int error;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {ENOENT, "nie ma takiego pliku ani folderu"},
    {EACCES, "brak dostępu"},
    {EPERM, "operacja niedozwolona"},
    {ENOSPC, "brak miejsca na dysku"},
    {EDQUOT, "przekroczony przydział miejsca na dysku"},
    {EROFS, "system plików tylko do odczytu"},
    {EFBIG, "plik jest za duży"},
    {EEXIST, "plik już istnieje"},
    {ENOTDIR, "to nie jest folder"},
    {EISDIR, "to jest folder"},
    {ENOTEMPTY, "folder nie jest pusty"},
    {ENAMETOOLONG, "za długa nazwa pliku"},
    {ELOOP, "za dużo dowiązań symbolicznych"},
    {EXDEV, "plik leży w innym systemie plików"},
    {EMFILE, "za dużo otwartych plików"},
    {ENFILE, "za dużo otwartych plików w systemie"},
    {EBUSY, "urządzenie lub zasób jest zajęty"},
    {ETXTBSY, "plik jest w użyciu"},
    {EIO, "błąd wejścia-wyjścia"},
    {ENOMEM, "brak pamięci"},
    {EAGAIN, "zasób chwilowo niedostępny"},
    {EPIPE, "przerwany potok"},
    {EINVAL, "nieprawidłowy argument"},
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.error == error) return e.text;
  }
  // A number the table lacks is shown together with the C library's own text, so an unlisted error
  // can still be identified.
  return "błąd systemu " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

std::string SystemErrorText(const std::error_code& error) {
  // On POSIX systems the values of these two categories are errno numbers. Another category
  // numbers its errors in its own way, so a table lookup could give the text of an unrelated
  // fault; its own message is used instead.
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    return SystemErrorText(error.value());
  }
  return error.message();
}

}  // namespace zyl::host
