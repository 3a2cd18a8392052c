// Just enough of the compound document format to reach the workbook
// stream's global records: header, sector allocation table, directory,
// and the short-stream tables for a workbook stream under 4096 bytes.
#include "host/office/xls_window.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zyl::host {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kMaxSectors = 1u << 20;  // far beyond any real workbook
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kBiff8 = 0x0600;

uint16_t U16(const std::string& b, size_t at) {
  return at + 2 > b.size() ? 0
                           : static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                                   static_cast<unsigned char>(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) {
  return at + 4 > b.size() ? 0 : U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

class Compound {
 public:
  explicit Compound(std::string bytes) : b_(std::move(bytes)) {}

  bool Load() {
    if (b_.size() < 512 || b_.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) {
      return false;
    }
    const uint16_t shift = U16(b_, 0x1E);
    if (shift < 7 || shift > 16) return false;
    sector_ = size_t{1} << shift;
    // The allocation table's sectors: 109 in the header, the rest chained.
    std::vector<uint32_t> fat_sectors;
    for (int i = 0; i < 109; ++i) fat_sectors.push_back(U32(b_, 0x4C + 4 * i));
    uint32_t difat = U32(b_, 0x44);
    for (uint32_t n = 0; difat < kEndOfChain - 2 && n < kMaxSectors; ++n) {
      const size_t at = Offset(difat);
      if (at + sector_ > b_.size()) return false;
      for (size_t i = 0; i + 1 < sector_ / 4; ++i) fat_sectors.push_back(U32(b_, at + 4 * i));
      difat = U32(b_, at + sector_ - 4);
    }
    const uint32_t fat_count = U32(b_, 0x2C);
    for (uint32_t i = 0; i < fat_count && i < fat_sectors.size(); ++i) {
      const size_t at = Offset(fat_sectors[i]);
      if (at + sector_ > b_.size()) return false;
      for (size_t k = 0; k < sector_ / 4; ++k) fat_.push_back(U32(b_, at + 4 * k));
    }
    return true;
  }

  std::string Chain(uint32_t start, const std::vector<uint32_t>& table, size_t unit,
                    const std::string& from, size_t base, size_t limit) const {
    std::string out;
    for (uint32_t s = start, n = 0;
         s < kEndOfChain - 2 && s < table.size() && n < kMaxSectors && out.size() < limit;
         s = table[s], ++n) {
      const size_t at = base + s * unit;
      if (at + unit > from.size()) break;
      out.append(from, at, unit);
    }
    return out;
  }

  // The workbook stream's bytes, up to limit.
  std::string Workbook(size_t limit) const {
    const std::string dir = Chain(U32(b_, 0x30), fat_, sector_, b_, sector_, 1u << 22);
    std::string root_stream;
    for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
      const int type = static_cast<unsigned char>(dir[at + 66]);
      const uint32_t start = U32(dir, at + 116);
      const uint32_t size = U32(dir, at + 120);
      if (type == 5) root_stream = Chain(start, fat_, sector_, b_, sector_, 1u << 26);
      std::string name;
      // The name length counts its closing zero.
      for (size_t i = 0; i + 2 < U16(dir, at + 64) && i < 64; i += 2) name += dir[at + i];
      if (type != 2 || (name != "Workbook" && name != "Book")) continue;
      const size_t want = std::min<size_t>(size, limit);
      if (size >= U32(b_, 0x38)) {
        return Chain(start, fat_, sector_, b_, sector_, want).substr(0, want);
      }
      const std::string minifat_bytes =
          Chain(U32(b_, 0x3C), fat_, sector_, b_, sector_, size_t{U32(b_, 0x40)} * sector_);
      std::vector<uint32_t> minifat;
      for (size_t k = 0; k + 4 <= minifat_bytes.size(); k += 4) {
        minifat.push_back(U32(minifat_bytes, k));
      }
      const size_t mini = size_t{1} << U16(b_, 0x20);
      return Chain(start, minifat, mini, root_stream, 0, want).substr(0, want);
    }
    return "";
  }

 private:
  size_t Offset(uint32_t sector) const { return (size_t{sector} + 1) * sector_; }

  std::string b_;
  size_t sector_ = 512;
  std::vector<uint32_t> fat_;
};

}  // namespace

XlsInfo ReadXlsInfo(const std::string& path) {
  XlsInfo info;
  std::ifstream in(path, std::ios::binary);
  Compound doc(std::string(std::istreambuf_iterator<char>(in), {}));
  if (!doc.Load()) return info;
  // The globals come first, opened by a BIFF8 BOF record; the window record
  // sits among them.
  const std::string stream = doc.Workbook(1u << 20);
  if (U16(stream, 0) != kBof || U16(stream, 2) < 4 || U16(stream, 4) != kBiff8) return info;
  info.biff8 = true;
  for (size_t at = 0; at + 4 <= stream.size();) {
    const uint16_t id = U16(stream, at);
    const uint16_t length = U16(stream, at + 2);
    if (id == kWindow1 && length >= 12) {
      info.shown_sheet = U16(stream, at + 4 + 10) + 1;
      break;
    }
    if (id == kEof) break;
    at += 4 + length;
  }
  return info;
}

}  // namespace zyl::host
