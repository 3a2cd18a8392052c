/*
 * Opens, checks, maps, changes and creates DBF table files. Open reads the header, Parse turns it
 * into the field list, record count and lengths, and MapFile then maps the file for reading. The
 * mapping is read-only, so Write, AppendBlank and AppendRecords use pwrite on the descriptor,
 * after TouchHeader has stamped the date. They place records by count_, header_length_ and
 * record_length_, and raise count_ only once the records and the new count are written. Create
 * needs no open table: it builds an empty one under a temporary name and renames it into place.
 */
#include "host/table/dbf_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

#include "host/base/clock.h"
#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/table/mapping_guard.h"

namespace zyl::host {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
// Ends the list of field descriptors; Parse stops at it.
constexpr unsigned char kTerminator = 0x0D;
// Follows the last record. Each append overwrites the old mark with its first record byte and
// writes a new mark after its data.
constexpr char kEndMark = 0x1A;
// Record locks live far past any data, so they never block plain reads.
constexpr off_t kLockBase = off_t{1} << 50;
// Room mapped past the end of a writable file, so appends rarely remap.
constexpr size_t kAppendReserve = size_t{16} << 20;

uint32_t Le32(const unsigned char* p) {
  // Without the cast, a top byte of 0x80 or more would be shifted into the sign bit of an int.
  // Bytes 01 02 00 00 give 513.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void PutLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutLe16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Reads errno, so it must run before another system call can replace the value.
std::string SystemReason() { return SystemErrorText(errno); }

// The header's last-update date, from the clock the host handed the tables.
void Today(const Clock& clock, unsigned char* ymd) {
  const Date today = DateOf(clock);
  ymd[0] = static_cast<unsigned char>(today.year() % 100);
  ymd[1] = static_cast<unsigned char>(today.month());
  ymd[2] = static_cast<unsigned char>(today.day());
}

// pwrite may store fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno holds the reason, and part of the data may already be in the file.
bool WriteAll(int fd, const void* data, size_t size, off_t offset) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

// Returns the number of bytes read, which is below size when the file ends first; only -1 means an
// error.
ssize_t ReadAll(int fd, void* data, size_t size, off_t offset) {
  char* p = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, p + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Checks one field spec for Create and returns it with widths settled.
FieldSpec CheckedSpec(const FieldSpec& in, const std::string& path) {
  FieldSpec f = in;
  // Always throws, so the checks below need no return after it.
  auto fail = [&](const std::string& why) -> void {
    throw HostError("Nie można utworzyć tabeli " + path + ": pole \"" + in.name + "\" " + why);
  };
  // Ten characters at most leave a zero byte at the end of the 11-byte name slot in the
  // descriptor.
  if (f.name.empty() || f.name.size() > 10 || !std::isalpha(static_cast<unsigned char>(f.name[0])))
    fail("ma niedozwoloną nazwę");
  for (char& c : f.name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_') fail("ma niedozwoloną nazwę");
    // Lowercasing here lets the duplicate check in Create treat "Kod" and "KOD" as the same name.
    c = static_cast<char>(std::tolower(u));
  }
  f.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f.kind)));
  switch (f.kind) {
    case 'C':
      if (f.width < 1 || f.width > 254) fail("ma niedozwoloną szerokość");
      f.decimals = 0;
      break;
    case 'N':
    case 'F':
      // Decimals need two more places, for a digit and the point: width 5 allows at most 3
      // decimals, as in 9.999.
      if (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals > 15 ||
          (f.decimals > 0 && f.decimals > f.width - 2))
        fail("ma niedozwoloną szerokość lub liczbę miejsc po przecinku");
      break;
    case 'D':
      // Width 0 means the caller left it open; dates then get 8, and logical fields below get 1.
      if (f.width != 0 && f.width != 8) fail("ma niedozwoloną szerokość");
      f.width = 8;
      f.decimals = 0;
      break;
    case 'L':
      if (f.width != 0 && f.width != 1) fail("ma niedozwoloną szerokość");
      f.width = 1;
      f.decimals = 0;
      break;
    default:
      fail(std::string("ma nieobsługiwany typ ") + f.kind);
  }
  return f;
}

}  // namespace

// Gives 0 when no number starts at from or when it is out of range, because from_chars then leaves
// v alone. Leading spaces and a plus sign are not accepted, an exponent is not read, and text
// after the number is ignored.
double ParseLongNumber(const char* from, const char* to) {
  double v = 0;
  std::from_chars(from, to, v, std::chars_format::fixed);
  return v;
}

// Writes exactly width characters, right-aligned and without a closing zero byte. On false, out is
// untouched. Example: 9.995 with width 6 and 2 decimals splits into "9" and "995"; the third
// decimal is 5, so "999" is rounded up to "1000", and the result is " 10.00".
bool FormatNumber(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || width <= 0 || decimals < 0) return false;
  // Round the shortest decimal form half away from zero, as the host does:
  // 12.5 gives 13 and 0.125 gives 0.13, not what the binary value suggests.
  char buf[400];
  // Fixed notation of the largest double takes 309 digits, so the buffer has room for every finite
  // value.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  if (ec != std::errc()) return false;
  std::string digits(buf, ptr);
  size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
  // Only the first dropped digit decides, since the digits are already the decimal form being
  // rounded.
  bool up = fraction.size() > static_cast<size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string all = whole + fraction;
  if (up) {
    // Adds one to the last kept digit and carries through nines. Working on the digits without the
    // point lets the carry pass from fraction to whole part.
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    // All digits were nines, so the number grows by one digit in front.
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
  }
  std::string text = all.substr(0, all.size() - decimals);
  if (decimals > 0) text += "." + all.substr(all.size() - decimals);
  // A value that rounds to zero is written without its minus sign.
  bool zero = all.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) text.insert(text.begin(), '-');
  if (text.size() > static_cast<size_t>(width)) return false;
  std::memset(out, ' ', width - text.size());
  std::memcpy(out + (width - text.size()), text.data(), text.size());
  return true;
}

// Also runs when Open throws halfway, so the mapping and the descriptor are each checked first.
// The guard is removed before munmap, so it never covers addresses that are no longer mapped.
DbfFile::~DbfFile() {
  if (map_ != nullptr) {
    UnguardMapping(map_);
    munmap(map_, map_length_);
  }
  if (fd_ >= 0) close(fd_);
}

namespace {

// A field name as UTF-8: ASCII lowercased (names are looked up without
// regard to case), control bytes escaped, other bytes from the code page.
std::string FieldName(const unsigned char* bytes, size_t n, CodePage page) {
  std::string name;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = bytes[i];
    // Keeps stray control bytes out of messages: byte 0x01 becomes the four characters \x01.
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      name += escaped;
    } else if (c < 0x80) {
      name.push_back(static_cast<char>(std::tolower(c)));
    } else {
      name += ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes + i), 1), page);
    }
  }
  return name;
}

}  // namespace

void DbfFile::FailChanged() const {
  throw HostError("Tabela " + path_ + " zmieniła się w trakcie odczytu (inny program ją skrócił)");
}

void DbfFile::CheckSize() const {
  CheckIntact();
  struct stat st {};
  // Widened to 64 bits, since the count times the record length can exceed 32. With header 97,
  // record length 19 and 3 records, the file must hold at least 154 bytes.
  const uint64_t needed = header_length_ + uint64_t{count_} * record_length_;
  if (fstat(fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) < needed) FailChanged();
}

void DbfFile::Fail(const std::string& fault) const {
  throw HostError("Tabela " + path_ + " jest uszkodzona: " + fault);
}

std::unique_ptr<DbfFile> DbfFile::Open(const std::string& path, OpenMode mode, CodePage fallback,
                                       Clock clock) {
  // Owned from the start, so any throw below closes the descriptor and drops the mapping.
  std::unique_ptr<DbfFile> file(new DbfFile());
  file->path_ = path;
  file->clock_ = std::move(clock);
  file->read_only_ = mode == OpenMode::kReadOnly;
  file->fd_ = open(path.c_str(), (file->read_only_ ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (file->fd_ < 0) {
    if (errno == ENOENT) throw HostError("Tabela " + path + " nie istnieje");
    throw HostError("Nie można otworzyć tabeli " + path + ": " + SystemReason());
  }
  struct stat st {};
  if (fstat(file->fd_, &st) != 0)
    throw HostError("Nie można odczytać tabeli " + path + ": " + SystemReason());
  // Sizes and mappings below make sense for regular files only; a folder opened read-only would
  // get this far.
  if (!S_ISREG(st.st_mode)) throw HostError("Tabela " + path + " nie jest zwykłym plikiem");
  // The header is at most 64 KiB; read it and a little more for a terminator
  // misplaced past the stated length.
  std::vector<unsigned char> head(std::min<uint64_t>(st.st_size, 65536 + 1024));
  ssize_t got = ReadAll(file->fd_, head.data(), head.size(), 0);
  if (got < 0) throw HostError("Nie można odczytać tabeli " + path + ": " + SystemReason());
  file->Parse(head.data(), static_cast<size_t>(got), static_cast<uint64_t>(st.st_size), fallback);
  // Mapped only after Parse has accepted the header, so the size is known to cover all records it
  // counts.
  file->MapFile(static_cast<uint64_t>(st.st_size));
  return file;
}

// Fills the layout from the raw header and throws on the first contradiction. Example: fields C 10
// and N 8 need a header of 32 + 2 * 32 + 1 = 97 bytes and a record length of 1 + 10 + 8 = 19, with
// field offsets 1 and 11.
void DbfFile::Parse(const unsigned char* head, size_t head_size, uint64_t file_size,
                    CodePage fallback) {
  if (head_size < kHeaderSize) Fail("plik krótszy niż nagłówek");
  unsigned char version = head[0];
  // dBase 7 has 48-byte descriptors: a layout this engine does not read.
  if ((version & 0x07) == 0x04) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", version);
    Fail(std::string("nieobsługiwany format (bajt wersji ") + buf + ")");
  }
  count_ = Le32(head + 4);
  header_length_ = Le16(head + 8);
  record_length_ = Le16(head + 10);
  // The smallest valid header holds one descriptor and the terminator, 65 bytes.
  if (header_length_ < kHeaderSize + kDescriptorSize + 1)
    Fail("niemożliwa długość nagłówka (" + std::to_string(header_length_) + ")");
  // One byte for the deletion flag and at least one for a field.
  if (record_length_ < 2)
    Fail("niemożliwa długość rekordu (" + std::to_string(record_length_) + ")");
  if (file_size < header_length_) Fail("plik krótszy niż nagłówek");

  // Names of a damaged header reach messages: decoded from the table's
  // code page like its texts.
  CodePage page;
  code_page_ = CodePageOfLanguageByte(head[29], &page) ? page : fallback;
  size_t pos = kHeaderSize;
  // Offset 0 of each record is the deletion flag, so the first field starts at 1.
  uint32_t offset = 1;
  while (pos < header_length_ && pos < head_size && head[pos] != kTerminator) {
    if (pos + kDescriptorSize > header_length_) {
      // A terminator further on means the stated length is wrong; none at
      // all means the descriptors themselves are broken.
      for (size_t p = pos; p < head_size; p += kDescriptorSize)
        if (head[p] == kTerminator) Fail("długość nagłówka nie zgadza się z opisem pól");
      Fail("brak znacznika końca opisu pól");
    }
    const unsigned char* d = head + pos;
    FieldLayout f;
    size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    f.spec.name = FieldName(d, n, page);
    while (!f.spec.name.empty() && f.spec.name.back() == ' ') f.spec.name.pop_back();
    // Counted from 1 for messages, before the field is added to the list.
    int number = static_cast<int>(fields_.size()) + 1;
    if (f.spec.name.empty()) Fail("pole nr " + std::to_string(number) + " nie ma nazwy");
    f.spec.kind = static_cast<char>(std::toupper(d[11]));
    if (!std::isalpha(static_cast<unsigned char>(f.spec.kind)))
      Fail("pole " + f.spec.name + " ma niedozwolony typ");
    f.spec.width = d[16];
    f.spec.decimals = d[17];
    if (f.spec.width == 0) Fail("pole " + f.spec.name + " ma szerokość 0");
    // A date is read as its eight bytes YYYYMMDD; a narrower field would be
    // read past its end.
    if (f.spec.kind == 'D' && f.spec.width < 8)
      Fail("pole " + f.spec.name + " typu D ma szerokość " + std::to_string(f.spec.width) +
           " zamiast 8");
    f.offset = offset;
    if (f.spec.kind == 'N' || f.spec.kind == 'F')
      f.str_form = StrFormOf(f.spec.width, f.spec.decimals);
    offset += static_cast<uint32_t>(f.spec.width);
    fields_.push_back(std::move(f));
    pos += kDescriptorSize;
  }
  // The terminator must lie inside the stated header length. It need not be its last byte: extra
  // bytes between it and the first record are accepted.
  if (pos >= header_length_) Fail("długość nagłówka nie zgadza się z opisem pól");
  if (head[pos] != kTerminator) Fail("brak znacznika końca opisu pól");
  if (fields_.empty()) Fail("brak opisu pól");
  // Once this holds, every field lies wholly inside the record, so readers can use offset and
  // width without a bounds check.
  if (offset != record_length_)
    Fail("długość rekordu (" + std::to_string(record_length_) +
         ") nie zgadza się z sumą szerokości pól (" + std::to_string(offset) + ")");
  uint64_t needed = header_length_ + static_cast<uint64_t>(count_) * record_length_;
  // A longer file is accepted, as the end mark and any bytes after it lie past the last record.
  if (file_size < needed) Fail("plik krótszy niż wynika z nagłówka");

  // Spaces make the new record's deletion flag read as not deleted and leave its fields empty.
  blank_.assign(kBlankLead + record_length_, ' ');
}

// Makes sure at least needed bytes are mapped. Remapping can move the data, so pointers into the
// old mapping are invalid afterwards. A writable file of 1000 bytes gets 16,778,216 bytes mapped,
// the reserve included.
void DbfFile::MapFile(uint64_t needed) {
  // Appends stay inside the reserve mapped past the end; only one that
  // outgrows it maps anew.
  if (map_ != nullptr && needed <= map_length_) return;
  size_t length = static_cast<size_t>(needed) + (read_only_ ? 0 : kAppendReserve);
  if (map_ != nullptr) {
    UnguardMapping(map_);
    munmap(map_, map_length_);
  }
  // Cleared before mmap, so that if it fails the destructor does not unmap the old range a second
  // time.
  map_ = nullptr;
  // Shared, so bytes written with pwrite show up in the mapping without mapping anew.
  void* p = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED)
    throw HostError("Nie można odczytać tabeli " + path_ + ": " + SystemReason());
  map_ = static_cast<char*>(p);
  map_length_ = length;
  // Touching a mapped page wholly past the end of the file raises SIGBUS, which happens if another
  // program shortens the table; changed_ is registered along with the range.
  GuardMapping(map_, map_length_, &changed_);
  madvise(map_, map_length_, MADV_SEQUENTIAL);
}

void DbfFile::RequireWritable() const {
  if (read_only_) throw HostError("Tabela " + path_ + " jest otwarta tylko do odczytu");
}

// Stamps the date once per open table, before its first change. The flag is set only after
// success, so a failed attempt is repeated by the next change.
void DbfFile::TouchHeader() {
  if (header_touched_) return;
  unsigned char ymd[3];
  Today(clock_, ymd);
  if (!WriteAll(fd_, ymd, 3, 1))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
  header_touched_ = true;
}

// Overwrites bytes inside an existing record; offset 0 is the deletion flag. Only the record's
// bounds are checked, not those of a field. With header 97 and record length 19, record 3 at
// offset 11 starts at byte 97 + 2 * 19 + 11 = 146.
void DbfFile::Write(uint32_t recno, uint32_t offset, std::string_view bytes) {
  RequireWritable();
  if (recno < 1 || recno > count_ || offset + bytes.size() > record_length_)
    throw HostError("Tabela " + path_ + ": zapis poza rekordem " + std::to_string(recno));
  // Comes after the checks, so a rejected write leaves the file as it was.
  TouchHeader();
  off_t at =
      static_cast<off_t>(header_length_) + static_cast<off_t>(recno - 1) * record_length_ + offset;
  if (!WriteAll(fd_, bytes.data(), bytes.size(), at))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
}

uint32_t DbfFile::AppendBlank() {
  RequireWritable();
  if (count_ == UINT32_MAX) throw HostError("Tabela " + path_ + " jest pełna");
  TouchHeader();
  std::string record(BlankRecord(), record_length_);
  record.push_back(kEndMark);
  off_t at = static_cast<off_t>(header_length_) + static_cast<off_t>(count_) * record_length_;
  if (!WriteAll(fd_, record.data(), record.size(), at))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
  unsigned char count[4];
  PutLe32(count, count_ + 1);
  // The count goes out after the record, so a failure in between leaves a header that still
  // describes only complete records.
  if (!WriteAll(fd_, count, 4, 4))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
  ++count_;
  MapFile(static_cast<uint64_t>(at) + record.size());
  return count_;
}

// Takes whole records back to back, deletion flags included, and returns the number of the first
// one. Writing them in one go updates the count once. With 5 records present, adding 3 returns 6
// and leaves count_ at 8.
uint32_t DbfFile::AppendRecords(std::string_view records) {
  RequireWritable();
  if (records.size() % record_length_ != 0) {
    throw HostError("Tabela " + path_ + ": rekordy o złej długości");
  }
  const uint64_t n = records.size() / record_length_;
  // Nothing is written for empty input; the result is the number the next record would get.
  if (n == 0) return count_ + 1;
  // Subtracting keeps the test itself from overflowing.
  if (n > UINT32_MAX - count_) throw HostError("Tabela " + path_ + " jest pełna");
  TouchHeader();
  std::string bytes(records);
  bytes.push_back(kEndMark);
  off_t at = static_cast<off_t>(header_length_) + static_cast<off_t>(count_) * record_length_;
  if (!WriteAll(fd_, bytes.data(), bytes.size(), at))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
  unsigned char count[4];
  PutLe32(count, count_ + static_cast<uint32_t>(n));
  if (!WriteAll(fd_, count, 4, 4))
    throw HostError("Nie można zapisać tabeli " + path_ + ": " + SystemReason());
  const uint32_t first = count_ + 1;
  count_ += static_cast<uint32_t>(n);
  MapFile(static_cast<uint64_t>(at) + bytes.size());
  return first;
}

// Tries once and never waits: false means another holder has the record. Each record has its own
// byte past kLockBase, so locks on different records do not collide.
bool DbfFile::Lock(uint32_t recno) {
  // Zeroed because the F_OFD commands require l_pid to be 0.
  struct flock fl {};
  // A read-only descriptor can only hold a shared lock; it still keeps
  // writers from locking the record.
  fl.l_type = read_only_ ? F_RDLCK : F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBase + recno;
  fl.l_len = 1;
  // These locks belong to the open file description, not the process, so two tables opened
  // separately in one process also exclude each other.
  if (fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
  if (errno == EAGAIN || errno == EACCES) return false;
  throw HostError("Nie można zablokować rekordu " + std::to_string(recno) + " tabeli " + path_ +
                  ": " + SystemReason());
}

void DbfFile::Unlock(uint32_t recno) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBase + recno;
  fl.l_len = 1;
  fcntl(fd_, F_OFD_SETLK, &fl);
}

// Writes a table with no records. An existing file at path is replaced only by the final rename,
// so any earlier failure leaves it intact.
void DbfFile::Create(const std::string& path, const std::vector<FieldSpec>& fields,
                     CodePage code_page, const Clock& clock) {
  if (fields.empty() || fields.size() > 255)
    throw HostError("Nie można utworzyć tabeli " + path + ": niedozwolona liczba pól");
  std::vector<FieldSpec> specs;
  std::set<std::string> names;
  // Starts at 1 for the deletion flag.
  uint32_t record_length = 1;
  for (const FieldSpec& in : fields) {
    specs.push_back(CheckedSpec(in, path));
    if (!names.insert(specs.back().name).second)
      throw HostError("Nie można utworzyć tabeli " + path + ": pole \"" + in.name +
                      "\" występuje dwa razy");
    record_length += static_cast<uint32_t>(specs.back().width);
  }
  // The header stores the record length in 16 bits.
  if (record_length > 65535)
    throw HostError("Nie można utworzyć tabeli " + path + ": rekord dłuższy niż 65535 bajtów");
  uint32_t header_length = static_cast<uint32_t>(kHeaderSize + kDescriptorSize * specs.size() + 1);

  // Zero filling supplies the padding after names and the unused header bytes; the extra byte is
  // for the end mark.
  std::vector<unsigned char> bytes(header_length + 1, 0);
  bytes[0] = 0x03;
  Today(clock, &bytes[1]);
  PutLe32(&bytes[4], 0);
  PutLe16(&bytes[8], static_cast<uint16_t>(header_length));
  PutLe16(&bytes[10], static_cast<uint16_t>(record_length));
  bytes[29] = LanguageByte(code_page);
  for (size_t i = 0; i < specs.size(); ++i) {
    unsigned char* d = &bytes[kHeaderSize + i * kDescriptorSize];
    for (size_t k = 0; k < specs[i].name.size(); ++k)
      d[k] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(specs[i].name[k])));
    d[11] = static_cast<unsigned char>(specs[i].kind);
    d[16] = static_cast<unsigned char>(specs[i].width);
    d[17] = static_cast<unsigned char>(specs[i].decimals);
  }
  bytes[header_length - 1] = kTerminator;
  bytes[header_length] = kEndMark;

  // In the same folder as the target, because rename works only within one file system. mkstemp
  // replaces the X characters in place.
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw HostError("Nie można utworzyć tabeli " + path + ": " + SystemReason());
  // Keep the mode of a file being replaced; a new one gets the usual mode.
  struct stat st {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  // mkstemp creates the file with mode 0600, hence fchmod. The fsync must come before the rename,
  // or a crash could leave the final name on incomplete data.
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size(), 0) && fsync(fd) == 0;
  // Saved now, since close and unlink below may change errno.
  std::string reason = ok ? "" : SystemReason();
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = SystemReason();
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = SystemReason();
  }
  if (!ok) {
    unlink(temp.c_str());
    throw HostError("Nie można utworzyć tabeli " + path + ": " + reason);
  }
}

}  // namespace zyl::host
