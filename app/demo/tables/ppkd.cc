// PPK documents: enrolments ("E"), resignations ("C") and a type the
// history file passes over ("Z"), dated by each employee's hiring so that
// some fall on his first update date, some before it, between his states
// and after the last. The last employee of a larger firm, who has no
// history, has the documents of remainder 1.
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct DemoDocument {
  int days_after_hiring;
  const char* typ;
};

// By employee number % 4; employees of the remainder 0 have none.
constexpr DemoDocument kOnHiring[] = {{0, "E"}, {10, "Z"}, {400, "C"}};
constexpr DemoDocument kBeforeHiring[] = {{-5, "E"}};
constexpr DemoDocument kBetweenAndAfter[] = {{45, "E"}, {3000, "C"}};

std::span<const DemoDocument> DocumentsOf(int number) {
  switch (number % 4) {
    case 1:
      return kOnHiring;
    case 2:
      return kBeforeHiring;
    case 3:
      return kBetweenAndAfter;
  }
  return {};
}

}  // namespace

void WritePpkd(const DemoFirm& firm, DemoTable& ppkd) {
  const int without_history = EmployeeWithoutHistory(firm);
  for (const DemoEmployee& e : firm.employees) {
    if (e.hired.empty()) continue;
    const std::span<const DemoDocument> documents = e.number == without_history
                                                        ? std::span<const DemoDocument>(kOnHiring)
                                                        : DocumentsOf(e.number);
    for (const DemoDocument& d : documents) {
      ppkd.AppendBlank();
      ppkd.Put("lpp_p", DemoKey(ppkd, "lpp_p", e.number));
      ppkd.Put("data", e.hired + d.days_after_hiring);
      ppkd.Put("typ", d.typ);
    }
  }
}

}  // namespace zyl::app
