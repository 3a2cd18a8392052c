// The person selection over a generated firm: employees, contract holders
// (linked, merged and on their own) and their activity rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/lib/catalog.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/selection.h"

namespace zyl {
namespace {

constexpr const char kCutoff[] = "202106";

std::string Number(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", n);
  return buf;
}

// A valid PESEL of its own for every n below 180,000.
std::string Pesel(int n) {
  const host::Date born = host::Date::FromYmd(1950, 1, 1) + n % 18000;
  char base[16];
  std::snprintf(base, sizeof base, "%02d%02d%02d%04d", born.year() % 100, born.month(), born.day(),
                n / 18000);
  static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (base[i] - '0') * kWeights[i];
  return std::string(base) + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Writes the rows that add(table) appends into the catalogue table's file.
template <typename Fill>
void Write(host::Workspace& ws, const std::string& folder, const char* alias, Fill fill) {
  const host::CatalogTable& entry = *host::FindCatalogTable(alias);
  const std::string path = folder + entry.file;
  host::Workspace::Create(path, host::FieldSpecs(entry));
  host::Table& t = ws.Open(path, "gen", host::OpenMode::kReadWrite);
  fill(t);
  ws.Close("gen");
}

// A firm of `employees` employees and `holders` contract holders: 2 in 100
// employees repeat an earlier PESEL, 1 in 5 left in 2020 (half of them paid
// later); of the holders 2 in 5 are linked to an employee, 1 in 10 share the
// PESEL of a linked holder, the rest are persons of their own, active by a
// payout, an open-ended contract or not at all.
class GeneratedFirm {
 public:
  GeneratedFirm(int employees, int holders) {
    folder_ = (std::filesystem::temp_directory_path() /
               ("zyl_selection_bench_" + std::to_string(employees) + "_" + std::to_string(holders)))
                  .string() +
              "/";
    std::filesystem::create_directories(folder_);
    host::Workspace ws;
    Write(ws, folder_, "pp", [&](host::Table& t) {
      for (int i = 1; i <= employees; ++i) {
        t.AppendBlank();
        t.Put("lpp", Number(i));
        t.Put("p6", Pesel(i % 50 == 0 ? i - 7 : i));
        t.Put("p7", "NOWAK");
        t.Put("p8", "JAN");
        if (i % 5 == 0) t.Put("p29", host::Date::FromYmd(2020, 6, 30));
      }
    });
    Write(ws, folder_, "ph", [&](host::Table& t) {
      for (int i = 1; i <= employees; ++i) {
        t.AppendBlank();
        t.Put("lpp_p", Number(i));
        t.Put("wmc", i % 10 == 0 ? "202201" : "202001");
      }
    });
    Write(ws, folder_, "up", [&](host::Table& t) {
      for (int j = 1; j <= holders; ++j) {
        t.AppendBlank();
        t.Put("lpp", Number(j));
        t.Put("p13", "KOWALSKA");
        t.Put("p15", "ANNA");
        if (j % 5 < 2) {
          t.Put("lpp_p", Number(j * 2 % employees + 1));
          t.Put("p10", Pesel(j * 2 % employees + 1));
        } else if (j % 10 == 2) {
          t.Put("p10", Pesel((j - 1) * 2 % employees + 1));  // j - 1 was linked
        } else {
          t.Put("p10", Pesel(employees + j));
        }
      }
    });
    Write(ws, folder_, "uw", [&](host::Table& t) {
      for (int j = 3; j <= holders; j += 5) {
        t.AppendBlank();
        t.Put("lpp_up", Number(j));
        t.Put("rmc", j % 2 ? "202109" : "202001");
      }
    });
    Write(ws, folder_, "ug", [](host::Table&) {});
    Write(ws, folder_, "uz", [](host::Table&) {});
    Write(ws, folder_, "um", [&](host::Table& t) {
      for (int j = 4; j <= holders; j += 5) {
        t.AppendBlank();
        t.Put("lpp_up", Number(j));
        if (j % 3 == 0) t.Put("p6", host::Date::FromYmd(2020, 12, 31));
      }
    });
  }
  ~GeneratedFirm() { std::filesystem::remove_all(folder_); }

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

const GeneratedFirm& FirmOf(int employees, int holders) {
  // Destroyed at exit, which removes the generated folders.
  static std::map<std::pair<int, int>, std::unique_ptr<GeneratedFirm>> firms;
  auto& firm = firms[{employees, holders}];
  if (!firm) firm = std::make_unique<GeneratedFirm>(employees, holders);
  return *firm;
}

void BM_PersonSelection(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  const int holders = static_cast<int>(state.range(1));
  const GeneratedFirm& firm = FirmOf(employees, holders);
  host::Runtime runtime(host::Settings(), std::make_unique<host::ScriptedDialogs>());
  runtime.settings().Qsys(1) = firm.folder();
  host::RuntimeScope scope(runtime);
  size_t persons = 0;
  for (auto _ : state) {
    host::ArrayRef list = selection::USTAL_TABLICE_PRACOWNIKOW(kCutoff, 1);
    persons = list->size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["firm"] = employees + holders;
  state.counters["persons"] = static_cast<double>(persons);
}

BENCHMARK(BM_PersonSelection)
    ->Args({10000, 5000})
    ->Args({100000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zyl
