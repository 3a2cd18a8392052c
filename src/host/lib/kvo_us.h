#ifndef ZYL_HOST_LIB_KVO_US_H_
#define ZYL_HOST_LIB_KVO_US_H_

#include <string>

namespace zyl::host {

// KVO_US: the host's tax-office reader over the firm's register usa
// (p_us.dbf of the firm folder Qsys[1]), opened under an alias of its own so
// that a tool's own usa is left alone. No method changes the selected work
// area.
class KVO_US {
 public:
  // new: opens the register. HostError naming the file when it is missing or
  // damaged.
  KVO_US();
  ~KVO_US();  // close()
  KVO_US(const KVO_US&) = delete;
  KVO_US& operator=(const KVO_US&) = delete;

  // Empties the five texts.
  void cls();
  // Stands on the office of that number; false when the register has none.
  bool seek(double number);
  // Fills the five texts from the office found: kod_us, us_m, us_ul,
  // us_nrd, us_kod, trimmed.
  void read();
  // Closes the register; idempotent.
  void close();

  std::string nr_xml;  // the office's code
  std::string miasto;  // town
  std::string ulica;   // street
  std::string nrd;     // house number
  std::string pna;     // postal code

  static constexpr const char* kAlias = "kvo_us";

 private:
  bool open_ = false;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_KVO_US_H_
