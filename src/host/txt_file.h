#ifndef ZYL_HOST_TXT_FILE_H_
#define ZYL_HOST_TXT_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "host/codepage.h"
#include "host/files.h"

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
class TXT_FILE {
 public:
  // new(path): opens for reading. HostError when it cannot be read.
  static std::unique_ptr<TXT_FILE> Open(std::string_view path, CodePage page = CodePage::k1250);
  // new(path, "C"): creates empty for writing.
  static std::unique_ptr<TXT_FILE> Create(std::string_view path, CodePage page = CodePage::k1250);
  ~TXT_FILE();

  bool eof() const;
  std::string readln();
  // Writes text converted to the file's code page, then CRLF.
  void writeln(std::string_view text);
  // Writes bytes as they are (already in the file's code page), then CRLF.
  void writeln_raw(std::string_view bytes);
  void close();

 private:
  TXT_FILE() = default;
  std::string path_;
  CodePage page_ = CodePage::k1250;
  std::string content_;  // reading: whole file
  size_t pos_ = 0;
  std::unique_ptr<AtomicFile> out_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_TXT_FILE_H_
