#ifndef ZYL_HOST_LIB_TXT_FILE_H_
#define ZYL_HOST_LIB_TXT_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "host/base/codepage.h"
#include "host/lib/files.h"

namespace zyl::host {

// TXT_FILE, the host's text-file class.
//
// Reading (Open): lines end with LF or CRLF; readln gives the next line
// without its end, converted from the file's code page to UTF-8; a last
// line without an end is a line; at eof it gives "".
// Writing (Create, the host's "C"): every writeln writes the text converted
// to the file's code page and ends it with CRLF. The file is written under a
// temporary name and takes its name only at close(); a file never closed
// (an error, an interruption) leaves no file under its name and the old
// file, if any, as it was. writeln on a file opened for reading throws
// HostError.
//
// Raw mode (OpenRaw, CreateRaw): lines are read and written as the stored
// bytes, with no code-page conversion, for tools that copy lines without
// knowing their code page. readln then gives the line's bytes and writeln
// writes its argument's bytes.
class TXT_FILE {
 public:
  // new(path): opens for reading. HostError when it cannot be read.
  static std::unique_ptr<TXT_FILE> Open(std::string_view path, CodePage page = CodePage::k1250);
  // new(path, "C"): creates empty for writing.
  static std::unique_ptr<TXT_FILE> Create(std::string_view path, CodePage page = CodePage::k1250);
  // The same in raw mode.
  static std::unique_ptr<TXT_FILE> OpenRaw(std::string_view path);
  static std::unique_ptr<TXT_FILE> CreateRaw(std::string_view path);
  ~TXT_FILE();

  bool eof() const;
  std::string readln();
  // Raw mode's readln without a copy: the line's bytes, valid until close().
  std::string_view readln_view();
  // The host's readln(false): the same line.
  std::string readln(bool) { return readln(); }
  // Writes text converted to the file's code page (raw mode: as it is),
  // then CRLF.
  void writeln(std::string_view text);
  // Writes bytes as they are (already in the file's code page), then CRLF.
  void writeln_raw(std::string_view bytes);
  // Writes bytes as they are, with no line end: a line handed over in
  // pieces, ended by writeln_raw("").
  void write_raw(std::string_view bytes);
  // Writes what is buffered and gives the file its name. A write failure
  // throws HostError and leaves no file under the name.
  void close();
  // close() without the commit: writes what is buffered and hands over the
  // file, still under its temporary name, for the caller to commit (as
  // OrderedCommits does). A write failure throws HostError.
  std::unique_ptr<AtomicFile> close_uncommitted();

 private:
  void Flush();

  TXT_FILE() = default;
  std::string path_;
  CodePage page_ = CodePage::k1250;
  bool raw_ = false;
  std::string content_;  // reading: whole file
  size_t pos_ = 0;
  std::unique_ptr<AtomicFile> out_;
  std::string pending_;  // writing: lines not yet handed to the file
};

// The lines of a file as their stored bytes, read a block at a time: memory
// stays the same whatever the file's size or its longest line (a line
// longer than a block comes in pieces). Lines end with LF or CRLF; a last
// line without an end is a line. Reads pipes as well as files.
class LineReader {
 public:
  // HostError naming path when it cannot be opened.
  explicit LineReader(std::string_view path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no line is left (reads ahead to know). Read errors throw
  // HostError naming the file.
  bool eof();
  // The next piece of the current line, without its line end, valid until
  // the next call; true when it is the line's last piece. After a last
  // piece, REQUIRES: !eof().
  bool Next(std::string_view* piece);
  // Up to max whole lines at once, as stored, when they end with CRLF: the
  // bytes from the current line to the end of the last line taken (line
  // ends included), valid until the next call; *taken their count. Takes
  // nothing (0) where Next must read the line: its start is not in the
  // block, or it ends otherwise. REQUIRES: at a line's start.
  std::string_view TakeCrlfLines(long max, long* taken);

 private:
  void ReadMore();

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool at_end_ = false;  // the file has nothing past end_
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_TXT_FILE_H_
