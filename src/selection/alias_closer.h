#ifndef ZYL_SELECTION_ALIAS_CLOSER_H_
#define ZYL_SELECTION_ALIAS_CLOSER_H_

#include "host/lib/catalog.h"

namespace zyl::selection {

// Closes the table open under alias when the scope ends, also when a table
// error throws, so the tools leave no table open behind them. alias must
// outlive the closer (a literal).
class AliasCloser {
 public:
  explicit AliasCloser(const char* alias) : alias_(alias) {}
  ~AliasCloser() { host::ZAMKNIJ(alias_); }
  AliasCloser(const AliasCloser&) = delete;
  AliasCloser& operator=(const AliasCloser&) = delete;

 private:
  const char* alias_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_ALIAS_CLOSER_H_
