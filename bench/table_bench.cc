// The table engine over a payroll-shaped table: a million records of two key
// texts and sixty amounts. Two references set the pace: a plain read of the
// file, and a minimal parser of its records. The engine's scans report their
// speed against them ("vs_read", "vs_parser"); the goals are 1/3 and 1/2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/table/table.h"
#include "host/table/workspace.h"
#include "paired_ratio.h"

namespace zyl {
namespace {

// KeyOf depends on this count: it must share no factor with 7919, or keys repeat, and must stay at
// or below 1,200,000, or j / 12 outgrows its five digits.
constexpr uint32_t kRecords = 1'000'000;
constexpr int kAmounts = 60;
constexpr int kAmountWidth = 10;
// 32 fixed bytes, 32 for each of the 62 fields and one terminator make 2017. Generation and the
// reference parser both seek here, so it must match the header that Workspace::Create writes.
constexpr uint32_t kHeaderLength = 32 + 32 * (2 + kAmounts) + 1;
// One deletion flag byte, then the two key texts and the amounts: 612 bytes. The offsets 1, 6 and
// 12 used below follow from this order.
constexpr uint32_t kRecordLength = 1 + 5 + 6 + kAmounts * kAmountWidth;
constexpr uint64_t kFileSize = kHeaderLength + uint64_t{kRecords} * kRecordLength + 1;

// Fills both buffers, which need room for 6 and 7 bytes with the terminating zero, and returns the
// texts joined as the index expression joins them. For i = 1, j is 7919, so lpp is "00659", zmc is
// "201912" and the key "00659201912". The product is taken in 64 bits because it passes 32 bits
// for large i.
std::string KeyOf(uint32_t i, char* lpp, char* zmc) {
  // A bijection of 0..kRecords-1, so the file is not already in key order.
  uint32_t j = static_cast<uint32_t>((uint64_t{i} * 7919) % kRecords);
  std::snprintf(lpp, 6, "%05u", j / 12);
  std::snprintf(zmc, 7, "%04u%02u", 2000 + j / 12 % 20, j % 12 + 1);
  return std::string(lpp, 5) + std::string(zmc, 6);
}

// The table, generated once and kept across runs while its size is right.
const std::string& TablePath() {
  static const std::string path = [] {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zyl_bench";
    std::filesystem::create_directories(dir);
    std::string p = (dir / "payroll_1m.dbf").string();
    std::error_code ec;
    // A missing file yields the error value of file_size, which never equals kFileSize, so it is
    // generated. Only the size is compared: after a change of the values alone, the old file stays
    // in use until it is deleted.
    if (std::filesystem::file_size(p, ec) == kFileSize) return p;
    std::vector<host::FieldSpec> fields = {{"lpp_p", 'C', 5, 0}, {"zmc", 'C', 6, 0}};
    for (int k = 1; k <= kAmounts; ++k) fields.push_back({"p" + std::to_string(k), 'N', 10, 2});
    // Built under another name and renamed when complete, so an interrupted run leaves nothing
    // under the final name.
    std::string tmp = p + ".gen";
    host::Workspace::Create(tmp, fields);
    std::fstream f(tmp, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(kHeaderLength);
    // The first byte stays a blank, which marks the record as not deleted.
    std::string record(kRecordLength, ' ');
    char lpp[8], zmc[8], amount[16];
    for (uint32_t i = 0; i < kRecords; ++i) {
      KeyOf(i, lpp, zmc);
      record.replace(1, 5, lpp, 5);
      record.replace(6, 6, zmc, 6);
      for (int k = 0; k < kAmounts; ++k) {
        // At most 9999.99, so it always fits the width of 10. For i = 1 and k = 1 it is 1008 /
        // 100, written as 10.08 with blanks before it.
        std::snprintf(amount, sizeof amount, "%10.2f", ((i * 31u + k * 977u) % 1000000) / 100.0);
        record.replace(12 + k * kAmountWidth, kAmountWidth, amount, kAmountWidth);
      }
      f.write(record.data(), record.size());
    }
    f.put('\x1A');
    // The record count, low byte first, at offset 4 of the header: 1,000,000 is 40 42 0F 00 in
    // hex.
    unsigned char count[4] = {kRecords & 0xFF, (kRecords >> 8) & 0xFF, (kRecords >> 16) & 0xFF,
                              kRecords >> 24};
    f.seekp(4);
    f.write(reinterpret_cast<char*>(count), 4);
    f.close();
    std::filesystem::rename(tmp, p);
    return p;
  }();
  return path;
}

// Under manual time the rate rests on the time set per iteration, so the paired benchmarks show
// the engine's records per second without the reference.
void Rate(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

// The plain read: every byte of the file through read(2), summed.
void PlainRead(const std::string& path) {
  // Static, so later passes do not pay for the allocation.
  static std::vector<unsigned char> buf(1 << 20);
  int fd = open(path.c_str(), O_RDONLY);
  uint64_t sum = 0;
  ssize_t n;
  while ((n = read(fd, buf.data(), buf.size())) > 0)
    for (ssize_t i = 0; i < n; ++i) sum += buf[i];
  close(fd);
  benchmark::DoNotOptimize(sum);
}

// The reference parser: records read in blocks, every amount through
// std::from_chars.
void ReferenceParse(const std::string& path) {
  constexpr size_t kBlock = 2048;
  static std::vector<char> buf(kBlock * kRecordLength);
  int fd = open(path.c_str(), O_RDONLY);
  lseek(fd, kHeaderLength, SEEK_SET);
  double sum = 0;
  size_t keys = 0;
  for (uint32_t done = 0; done < kRecords;) {
    // The last block is short: after 488 full blocks 576 records remain.
    size_t want = std::min<size_t>(kBlock, kRecords - done) * kRecordLength;
    size_t got = 0;
    // read may return fewer bytes than asked, so the block is filled in a loop that ends early at
    // end of file or on an error.
    while (got < want) {
      ssize_t n = read(fd, buf.data() + got, want - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    size_t count = got / kRecordLength;
    for (size_t r = 0; r < count; ++r) {
      const char* rec = buf.data() + r * kRecordLength;
      if (rec[0] == '*') continue;
      keys += std::string(rec + 1, 5).size() + std::string(rec + 6, 6).size();
      for (int k = 0; k < kAmounts; ++k) {
        // from_chars does not accept leading blanks, so they are skipped first. An all-blank
        // amount leaves v at 0.
        const char* p = rec + 12 + k * kAmountWidth;
        const char* end = p + kAmountWidth;
        while (p < end && *p == ' ') ++p;
        double v = 0;
        std::from_chars(p, end, v);
        sum += v;
      }
    }
    done += static_cast<uint32_t>(count);
    // Without this a truncated file would loop forever, as done would stop growing.
    if (count == 0) break;
  }
  close(fd);
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(keys);
}

void BM_PlainRead(benchmark::State& state) {
  const std::string& path = TablePath();
  for (auto _ : state) PlainRead(path);
  Rate(state);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ReferenceParser(benchmark::State& state) {
  const std::string& path = TablePath();
  for (auto _ : state) ReferenceParse(path);
  Rate(state);
}
BENCHMARK(BM_ReferenceParser)->Unit(benchmark::kMillisecond);

void BM_OpenIndexSeekEveryKey(benchmark::State& state) {
  const std::string& path = TablePath();
  // The keys are made before the timed loop, so only opening, indexing and seeking are measured.
  std::vector<std::string> keys(kRecords);
  char lpp[8], zmc[8];
  for (uint32_t i = 0; i < kRecords; ++i) keys[i] = KeyOf(i, lpp, zmc);
  for (auto _ : state) {
    host::Workspace ws;
    host::Table& t = ws.Open(path, "ph", host::OpenMode::kReadOnly);
    t.IndexOn({"lmc", "lpp_p+zmc"});
    size_t found = 0;
    for (const std::string& k : keys) found += t.Seek(k);
    // Every key is in the table exactly once, so any smaller count means that a seek failed.
    if (found != kRecords) state.SkipWithError("a key was not found");
  }
  Rate(state);
}
BENCHMARK(BM_OpenIndexSeekEveryKey)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration is one pair: the reference, then the engine's scan. The
// time shown is the scan's; "vs_read" / "vs_parser" is reference time over
// scan time (above 1: the scan is faster), the median of the pairs.
void BM_KeyFieldScan(benchmark::State& state) {
  const std::string& path = TablePath();
  host::Workspace ws;
  host::Table& t = ws.Open(path, "ph", host::OpenMode::kReadOnly);
  int lpp = t.RequireField("lpp_p");
  PairedRatio vs_read;
  for (auto _ : state) {
    const double reference = SecondsOf([&] { PlainRead(path); });
    const double scan = SecondsOf([&] {
      size_t length = 0;
      for (t.GoTop(); !t.Eof(); t.Skip()) length += t.Text(lpp).size();
      benchmark::DoNotOptimize(length);
    });
    state.SetIterationTime(scan);
    // The reference is the numerator here, so higher is better: a 0.2 s read beside a 0.6 s scan
    // gives 0.33.
    vs_read.Add(reference, scan);
  }
  Rate(state);
  vs_read.Report(state, "vs_read");
}
BENCHMARK(BM_KeyFieldScan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRatioPairs);

void BM_EveryFieldScan(benchmark::State& state) {
  const std::string& path = TablePath();
  host::Workspace ws;
  host::Table& t = ws.Open(path, "ph", host::OpenMode::kReadOnly);
  PairedRatio vs_parser;
  for (auto _ : state) {
    const double reference = SecondsOf([&] { ReferenceParse(path); });
    const double scan = SecondsOf([&] {
      double sum = 0;
      size_t keys = 0;
      for (t.GoTop(); !t.Eof(); t.Skip()) {
        keys += t.Text(1).size() + t.Text(2).size();
        // Field numbers start at 1 and the two key texts come first, so the amounts are fields 3
        // to 62.
        for (int k = 3; k <= 2 + kAmounts; ++k) sum += t.Number(k);
      }
      benchmark::DoNotOptimize(sum);
      benchmark::DoNotOptimize(keys);
    });
    state.SetIterationTime(scan);
    vs_parser.Add(reference, scan);
  }
  Rate(state);
  vs_parser.Report(state, "vs_parser");
}
// Manual time needs the SetIterationTime call in each iteration, and the fixed iteration count
// sets how many pairs the median is taken from.
BENCHMARK(BM_EveryFieldScan)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRatioPairs);

}  // namespace
}  // namespace zyl
