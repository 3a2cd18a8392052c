#ifndef ZYL_HOST_DBF_FILE_H_
#define ZYL_HOST_DBF_FILE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/clock.h"
#include "host/base/codepage.h"
#include "host/table/number_field.h"
#include "host/table/schema.h"

namespace zyl::host {

// A field as laid out in the record: offset counts from the record's first
// byte, the deletion flag, so the first field sits at offset 1.
struct FieldLayout {
  FieldSpec spec;
  uint32_t offset = 0;
  // A numeric field's STR() form, for reading its numbers fast; nullptr for
  // other fields and forms that road does not take.
  const number_form::Form* str_form = nullptr;
};

// Field codecs shared by the cursor and the key expressions.
// The number right-aligned in width bytes with decimals places, as the
// host's STR() writes it; false (out untouched) when it does not fit.
bool FormatNumber(double value, int width, int decimals, char* out);

// The low-level DBF file (dBase III / FoxPro layout): header, field
// descriptors and fixed-width records, mapped into memory for reading.
// Records are counted from 1. Every write goes to the file at once.
class DbfFile {
 public:
  // Opens and checks the file. The code page comes from the header's
  // language byte, else fallback. A missing, unreadable or damaged file
  // throws HostError naming the file and the fault. clock dates the header
  // when the file is first changed.
  static std::unique_ptr<DbfFile> Open(const std::string& path, OpenMode mode, CodePage fallback,
                                       Clock clock = {});

  // Writes an empty table at path under a temporary name in the same folder
  // and renames it over path. Bad field specs or I/O failures throw
  // HostError; the target is then left as it was.
  static void Create(const std::string& path, const std::vector<FieldSpec>& fields,
                     CodePage code_page, const Clock& clock = {});

  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const std::string& path() const { return path_; }
  CodePage code_page() const { return code_page_; }
  bool read_only() const { return read_only_; }
  uint32_t record_count() const { return count_; }
  uint32_t record_length() const { return record_length_; }
  const std::vector<FieldLayout>& fields() const { return fields_; }

  // The record's bytes (record_length() of them, deletion flag first).
  // REQUIRES: 1 <= recno <= record_count(). The pointer is valid until the
  // next AppendBlank.
  const char* Record(uint32_t recno) const {
    return map_ + header_length_ + static_cast<size_t>(recno - 1) * record_length_;
  }
  // Throws HostError naming the table when its file shrank under the
  // mapping since it was opened (what was read since is not to be used).
  void CheckIntact() const {
    if (changed_.load(std::memory_order_relaxed)) FailChanged();
  }
  // CheckIntact, and also against the file's size now: a shrink that cut
  // only the mapping's last page shows as zeros, never as a fault. For the
  // error path, before damaged-looking bytes are reported as damage.
  void CheckSize() const;
  // A record of blanks, as the blank record past the end reads. Blanks lie
  // before it too: a field's number is read in the 16 bytes that end with
  // the field, as in a record of the file.
  const char* BlankRecord() const { return blank_.data() + kBlankLead; }

  // Writes bytes at offset within record recno. Throws HostError on a
  // read-only table or an I/O failure.
  void Write(uint32_t recno, uint32_t offset, std::string_view bytes);
  // Appends a blank record: the record and the end mark first, then the
  // header's count, so a crash leaves the count covering whole records only.
  // Returns the new record's number.
  uint32_t AppendBlank();
  // Appends whole records (a multiple of record_length() bytes, deletion
  // flags first) in one write, then the header's count, as AppendBlank
  // does. Returns the number of the first one.
  uint32_t AppendRecords(std::string_view records);

  // Advisory record lock between processes (open-file-description locks
  // on a byte range past any data). false when another holder has it.
  bool Lock(uint32_t recno);
  void Unlock(uint32_t recno);

 private:
  DbfFile() = default;
  void Parse(const unsigned char* head, size_t head_size, uint64_t file_size, CodePage fallback);
  void MapFile(uint64_t needed);
  void RequireWritable() const;
  [[noreturn]] void Fail(const std::string& fault) const;
  [[noreturn]] void FailChanged() const;
  void TouchHeader();

  std::string path_;
  int fd_ = -1;
  bool read_only_ = true;
  CodePage code_page_ = CodePage::k852;
  uint32_t count_ = 0;
  uint32_t header_length_ = 0;
  uint32_t record_length_ = 0;
  std::vector<FieldLayout> fields_;
  static constexpr size_t kBlankLead = 16;
  std::string blank_;  // kBlankLead blanks, then the blank record
  char* map_ = nullptr;
  size_t map_length_ = 0;
  bool header_touched_ = false;
  Clock clock_;
  std::atomic<bool> changed_{false};  // set by the mapping's guard
};

}  // namespace zyl::host

#endif  // ZYL_HOST_DBF_FILE_H_
