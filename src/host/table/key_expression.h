#ifndef ZYL_HOST_KEY_EXPRESSION_H_
#define ZYL_HOST_KEY_EXPRESSION_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/codepage.h"
#include "host/table/dbf_file.h"

namespace zyl::host {

// A key expression over the fields of one table, as index orders and
// relations use it. Keys are bytes in the table's code page, of a fixed
// width, and compare as raw bytes.
//
// What a key may hold: field names (an optional "alias->" is ignored),
// text literals in quotes, terms joined by "+" (always joined as text),
// parentheses, and the functions UPPER, LOWER, DTOS, STR(n[,w[,d]]),
// LEFT(t,n), RIGHT(t,n), SUBSTR(t,start[,n]), TRIM, RTRIM, LTRIM, ALLTRIM.
// A numeric field stands in a key as STR of its own width and decimals, a
// date field as DTOS, a logical one as "T" or "F". Names are matched
// without regard to case.
class KeyExpression {
 public:
  // Compiles text against the table's fields. A syntax fault, an unknown
  // function or a missing field throws HostError naming the table (path)
  // and the expression.
  static KeyExpression Compile(std::string_view text, const std::vector<FieldLayout>& fields,
                               CodePage page, const std::string& path);

  KeyExpression(KeyExpression&&) noexcept;
  KeyExpression& operator=(KeyExpression&&) noexcept;
  ~KeyExpression();

  // Appends the key of the record (record_length bytes, deletion flag
  // first) to out: exactly width() bytes, blank-padded or cut.
  void Evaluate(const char* record, std::string* out) const;
  std::string Evaluate(const char* record) const;

  int width() const { return width_; }
  const std::string& text() const { return text_; }
  // True when the key reads the field at this offset of the record.
  bool Reads(uint32_t offset) const;

  struct Node;

 private:
  KeyExpression();
  std::string text_;
  int width_ = 0;
  CodePage page_ = CodePage::k852;
  std::unique_ptr<Node> root_;
  std::vector<uint32_t> offsets_;  // of the fields read
};

// The byte of the code page with Polish and ASCII letters made upper case
// (lower case when upper is false).
unsigned char ChangeCase(unsigned char byte, CodePage page, bool upper);

}  // namespace zyl::host

#endif  // ZYL_HOST_KEY_EXPRESSION_H_
