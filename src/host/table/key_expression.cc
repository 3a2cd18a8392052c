/*
 * Compiles the text of an index key into a tree of nodes once, then runs the tree over raw record
 * bytes to give keys of one fixed width. Compile drives Parser, a recursive descent that resolves
 * field names to offsets and works out each node's width on the way. Evaluate hands the tree to
 * Evaluator, whose Text appends to one output string and edits in place what it has just added.
 * Only the finished key is padded or cut to its width.
 */
#include "host/table/key_expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "host/base/error.h"
#include "host/base/string_helpers.h"

namespace zyl::host {

// One step of the compiled key. type steers the parse-time checks and how a field is written;
// functions and joins keep the default kText, so STR(STR(x)) is refused. width is fixed at parse
// time, while a record may yield less after a trim.
struct KeyExpression::Node {
  enum class Op {
    kField,
    kLiteral,
    kNumber,
    kConcat,
    kUpper,
    kLower,
    kDtos,
    kStr,
    kLeft,
    kRight,
    kSubstr,
    kTrim,
    kLtrim,
    kAlltrim,
  };
  enum class Type { kText, kNumber, kDate, kLogical };
  Op op = Op::kLiteral;
  Type type = Type::kText;
  int width = 0;
  std::vector<std::unique_ptr<Node>> args;
  // A field: where it lies and what it is.
  uint32_t offset = 0;
  char kind = 'C';
  int field_width = 0;
  int decimals = 0;
  std::string literal;
  double number = 0;
  int n1 = 0, n2 = 0;  // integer arguments of STR, LEFT, RIGHT, SUBSTR
};

namespace {

using Node = KeyExpression::Node;
using Op = Node::Op;
using Type = Node::Type;

using CaseTable = std::array<unsigned char, 256>;

// A byte keeps its case when the page lacks the other one.
CaseTable MakeCaseTable(CodePage page, bool upper) {
  CaseTable t{};
  // Going through UTF-8 and back leaves the case rules to Upper and Lower. Only a one-byte result
  // is taken, since the text is changed in place and its length must stay.
  for (int i = 0; i < 256; ++i) {
    t[i] = static_cast<unsigned char>(i);
    const std::string one = ToUtf8(std::string(1, static_cast<char>(i)), page);
    const std::string other = upper ? Upper(one) : Lower(one);
    if (other == one) continue;
    std::string back = FromUtf8(other, page);
    if (back.size() == 1 && back[0] != '?') t[i] = static_cast<unsigned char>(back[0]);
  }
  return t;
}

const CaseTable& CaseTableOf(CodePage page, bool upper) {
  // Built on the first call and shared after it. The order must match the index below: k1250 with
  // upper true gives 2 + 1 = 3, the last table.
  static const CaseTable tables[4] = {
      MakeCaseTable(CodePage::k852, false), MakeCaseTable(CodePage::k852, true),
      MakeCaseTable(CodePage::k1250, false), MakeCaseTable(CodePage::k1250, true)};
  return tables[(page == CodePage::k852 ? 0 : 2) + (upper ? 1 : 0)];
}

// Reads forward through pos_; the first fault throws, so no partial tree gets out. It keeps views
// and references to its arguments and must not outlive them.
class Parser {
 public:
  Parser(std::string_view text, const std::vector<FieldLayout>& fields, CodePage page,
         const std::string& path, std::vector<uint32_t>* offsets)
      : text_(text), fields_(fields), page_(page), path_(path), offsets_(offsets) {}

  std::unique_ptr<Node> ParseAll() {
    auto node = ParseConcat();
    SkipSpace();
    if (pos_ != text_.size()) Fail("nieoczekiwany znak '" + std::string(1, text_[pos_]) + "'");
    return node;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw HostError("Tabela " + path_ + ": błędne wyrażenie klucza \"" + std::string(text_) +
                    "\": " + why);
  }
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Accept(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Accept(c)) Fail(std::string("oczekiwano '") + c + "'");
  }

  std::unique_ptr<Node> ParseConcat() {
    auto first = ParsePrimary();
    // A lone term is returned bare, keeping its op and type: wrapped in a kConcat node, a single
    // field would count as text and STR or DTOS would refuse it.
    if (!Accept('+')) return first;
    auto node = std::make_unique<Node>();
    node->op = Op::kConcat;
    node->args.push_back(std::move(first));
    do {
      node->args.push_back(ParsePrimary());
    } while (Accept('+'));
    for (const auto& a : node->args) node->width += a->width;
    return node;
  }

  std::string Identifier() {
    SkipSpace();
    size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
      ++pos_;
    std::string id(text_.substr(start, pos_ - start));
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
  }

  int IntegerArgument() {
    auto node = ParsePrimary();
    if (node->op != Op::kNumber || node->number > 65535) Fail("oczekiwano liczby całkowitej");
    return static_cast<int>(node->number);
  }

  std::unique_ptr<Node> ParsePrimary() {
    SkipSpace();
    if (pos_ >= text_.size()) Fail("niepełne wyrażenie");
    char c = text_[pos_];
    auto node = std::make_unique<Node>();
    if (c == '"' || c == '\'') {
      size_t end = text_.find(c, pos_ + 1);
      if (end == std::string_view::npos) Fail("niezamknięty tekst");
      // Converted before it is measured, as width counts bytes of the table's page. There is no
      // escape: the text runs to the next quote of the same kind, so one kind may enclose the
      // other.
      node->literal = FromUtf8(text_.substr(pos_ + 1, end - pos_ - 1), page_);
      node->width = static_cast<int>(node->literal.size());
      pos_ = end + 1;
      return node;
    }
    if (c == '(') {
      ++pos_;
      auto inner = ParseConcat();
      Expect(')');
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
        ++pos_;
      node->op = Op::kNumber;
      node->type = Type::kNumber;
      const std::string_view digits = text_.substr(start, pos_ - start);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), node->number);
      // from_chars stops at a second point, so 1.2.3 leaves characters over and is refused.
      if (ec != std::errc() || end != digits.data() + digits.size()) Fail("błędna liczba");
      // The same 10 that Text uses to write a bare number; the two must change together.
      node->width = 10;
      return node;
    }
    std::string id = Identifier();
    if (id.empty()) Fail("nieoczekiwany znak '" + std::string(1, c) + "'");
    SkipSpace();
    if (text_.substr(pos_, 2) == "->") {  // the alias names this very table
      pos_ += 2;
      id = Identifier();
      SkipSpace();
    }
    if (Accept('(')) return ParseFunction(id);
    return FieldNode(id);
  }

  std::unique_ptr<Node> FieldNode(const std::string& name) {
    // name comes lower-cased from Identifier, so only a field whose spec name is held in lower
    // case can match.
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldLayout& f) { return f.spec.name == name; });
    if (it == fields_.end()) Fail("brak pola " + name);
    auto node = std::make_unique<Node>();
    node->op = Op::kField;
    node->offset = it->offset;
    node->kind = it->spec.kind;
    node->field_width = it->spec.width;
    node->decimals = it->spec.decimals;
    node->width = it->spec.width;
    switch (node->kind) {
      case 'N':
      case 'F':
        node->type = Type::kNumber;
        break;
      case 'D':
        node->type = Type::kDate;
        break;
      case 'L':
        node->type = Type::kLogical;
        break;
      default:
        break;
    }
    offsets_->push_back(it->offset);
    return node;
  }

  std::unique_ptr<Node> ParseFunction(const std::string& name) {
    struct Function {
      const char* name;
      Op op;
    };
    static constexpr Function kFunctions[] = {
        {"upper", Op::kUpper},   {"lower", Op::kLower},     {"dtos", Op::kDtos},
        {"str", Op::kStr},       {"left", Op::kLeft},       {"right", Op::kRight},
        {"substr", Op::kSubstr}, {"trim", Op::kTrim},       {"rtrim", Op::kTrim},
        {"ltrim", Op::kLtrim},   {"alltrim", Op::kAlltrim},
    };
    auto f = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                          [&](const Function& fn) { return name == fn.name; });
    if (f == std::end(kFunctions)) Fail("nieznana funkcja " + name);
    auto node = std::make_unique<Node>();
    node->op = f->op;
    node->args.push_back(ParseConcat());
    const Node& arg = *node->args[0];
    int w = arg.width;
    switch (node->op) {
      case Op::kDtos:
        if (arg.type != Type::kDate) Fail("DTOS wymaga daty");
        node->width = 8;
        break;
      case Op::kStr:
        if (arg.type != Type::kNumber) Fail("STR wymaga liczby");
        // Without further arguments STR takes the field's own width and decimals, or 10 and 0 for
        // a bare number. A width alone resets the decimals: STR(n,8) on a field of 10,2 writes
        // 8,0.
        node->n1 = arg.op == Op::kField ? arg.field_width : 10;
        node->n2 = arg.op == Op::kField ? arg.decimals : 0;
        if (Accept(',')) {
          node->n1 = IntegerArgument();
          node->n2 = Accept(',') ? IntegerArgument() : 0;
        }
        if (node->n1 < 1 || node->n1 > 40 || node->n2 < 0 || node->n2 > 15)
          Fail("niedozwolona szerokość STR");
        node->width = node->n1;
        break;
      case Op::kLeft:
      case Op::kRight:
        Expect(',');
        node->n1 = std::max(0, IntegerArgument());
        node->width = std::min(w, node->n1);
        break;
      case Op::kSubstr:
        Expect(',');
        node->n1 = std::max(1, IntegerArgument());
        node->n2 = Accept(',') ? std::max(0, IntegerArgument()) : w;
        // The text left from the start on caps the width: on 10 bytes, SUBSTR(t,8,5) gives min(5,
        // 10 - 8 + 1) = 3, and a start of 12 gives -1, raised to 0.
        node->width = std::max(0, std::min(node->n2, w - node->n1 + 1));
        break;
      default:
        // Trims keep the full width, because what they cut differs from record to record.
        node->width = w;
        break;
    }
    Expect(')');
    return node;
  }

  std::string_view text_;
  const std::vector<FieldLayout>& fields_;
  CodePage page_;
  const std::string& path_;
  std::vector<uint32_t>* offsets_;
  size_t pos_ = 0;
};

struct Evaluator {
  CodePage page;

  // A key only orders records: a field with no number sorts as 0, and the
  // read of the field itself reports it.
  static double FieldNumber(const Node& n, const char* rec) {
    double v = 0;
    ParseNumber(rec + n.offset, n.field_width, &v);
    return v;
  }

  double Number(const Node& n, const char* rec) const {
    if (n.op == Op::kField) return FieldNumber(n, rec);
    return n.number;
  }

  void AppendNumber(double v, int width, int decimals, std::string* out) const {
    size_t at = out->size();
    out->resize(at + width);
    if (!FormatNumber(v, width, decimals, out->data() + at))
      std::fill(out->begin() + at, out->end(), '*');
  }

  void Text(const Node& n, const char* rec, std::string* out) const {
    size_t start = out->size();
    switch (n.op) {
      case Op::kField:
        if (n.type == Type::kNumber) {
          // Parsed and written anew instead of copied, so the key has STR's form however the
          // digits lie in the field.
          AppendNumber(FieldNumber(n, rec), n.field_width, n.decimals, out);
        } else if (n.type == Type::kLogical) {
          char c = rec[n.offset];
          // Any other byte, a blank included, counts as F, so unset and false sort together.
          out->push_back(c == 'T' || c == 't' || c == 'Y' || c == 'y' ? 'T' : 'F');
        } else {
          out->append(rec + n.offset, n.field_width);
        }
        return;
      case Op::kLiteral:
        out->append(n.literal);
        return;
      case Op::kNumber:
        AppendNumber(n.number, 10, 0, out);
        return;
      case Op::kConcat:
        for (const auto& a : n.args) Text(*a, rec, out);
        return;
      case Op::kStr:
        AppendNumber(Number(*n.args[0], rec), n.n1, n.n2, out);
        return;
      default:
        break;
    }
    // The functions below let their argument append its text, then edit it from start on, leaving
    // earlier terms alone. p must be taken after this call, as the append can move the buffer.
    Text(*n.args[0], rec, out);
    size_t length = out->size() - start;
    char* p = out->data() + start;
    switch (n.op) {
      case Op::kUpper:
      case Op::kLower: {
        const CaseTable& t = CaseTableOf(page, n.op == Op::kUpper);
        for (size_t i = 0; i < length; ++i)
          p[i] = static_cast<char>(t[static_cast<unsigned char>(p[i])]);
        break;
      }
      case Op::kLeft:
        out->resize(start + std::min<size_t>(length, n.n1));
        break;
      case Op::kRight:
        if (length > static_cast<size_t>(n.n1)) out->erase(start, length - n.n1);
        break;
      case Op::kSubstr: {
        // A trimmed argument can be shorter than its declared width, so both cuts are held to the
        // real length; a start past the end leaves nothing.
        size_t from = std::min<size_t>(length, n.n1 - 1);
        size_t count = std::min<size_t>(length - from, n.n2);
        out->erase(start, from);
        out->resize(start + count);
        break;
      }
      case Op::kTrim:
      case Op::kLtrim:
      case Op::kAlltrim: {
        size_t end = length;
        size_t begin = 0;
        if (n.op != Op::kLtrim)
          while (end > 0 && p[end - 1] == ' ') --end;
        if (n.op != Op::kTrim)
          while (begin < end && p[begin] == ' ') ++begin;
        // The tail goes first, since end counts from the untrimmed start: ALLTRIM of two blanks,
        // "ab" and a blank has end 4 and begin 2, is cut to 4 bytes, then loses the first 2.
        out->resize(start + end);
        out->erase(start, begin);
        break;
      }
      default:  // DTOS: a date field's bytes are its DTOS already
        break;
    }
  }
};

}  // namespace

// Defined here, where Node is complete: the header only declares it, and a unique_ptr cannot
// destroy an incomplete type.
KeyExpression::KeyExpression() = default;
KeyExpression::KeyExpression(KeyExpression&&) noexcept = default;
KeyExpression& KeyExpression::operator=(KeyExpression&&) noexcept = default;
KeyExpression::~KeyExpression() = default;

KeyExpression KeyExpression::Compile(std::string_view text, const std::vector<FieldLayout>& fields,
                                     CodePage page, const std::string& path) {
  KeyExpression e;
  e.text_ = std::string(text);
  Parser parser(text, fields, page, path, &e.offsets_);
  e.root_ = parser.ParseAll();
  e.width_ = e.root_->width;
  e.page_ = page;
  return e;
}

void KeyExpression::Evaluate(const char* record, std::string* out) const {
  size_t start = out->size();
  Evaluator{page_}.Text(*root_, record, out);
  // Pads or cuts only what this call added, leaving earlier bytes in out. With a name of 10 and a
  // code of 3, TRIM(name)+code on "ab" and "123" gives 5 bytes and 8 blanks, so the code moves up
  // against the name.
  out->resize(start + width_, ' ');
}

std::string KeyExpression::Evaluate(const char* record) const {
  std::string out;
  out.reserve(width_);
  Evaluate(record, &out);
  return out;
}

bool KeyExpression::Reads(uint32_t offset) const {
  return std::find(offsets_.begin(), offsets_.end(), offset) != offsets_.end();
}

unsigned char ChangeCase(unsigned char byte, CodePage page, bool upper) {
  return CaseTableOf(page, upper)[byte];
}

}  // namespace zyl::host
