/*
 * Reads and writes text files line by line in two ways. TXT_FILE loads a file whole into content_
 * and walks it with pos_, or, for writing, gathers lines in pending_ and hands them to an
 * AtomicFile, which close() commits. LineReader instead keeps one fixed block in which begin_ and
 * end_ bound the unread bytes; eof, Next and TakeCrlfLines work from begin_ and call ReadMore to
 * refill it. The views LineReader returns point into that block, so a later refill overwrites
 * them.
 */
#include "host/lib/txt_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/runtime/shown_path.h"

namespace zyl::host {

std::unique_ptr<TXT_FILE> TXT_FILE::Open(std::string_view path, CodePage page) {
  const std::string native = NativePath(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    throw HostError("Nie można otworzyć pliku " + ShownPath(path) + ": " + SystemErrorText(err));
  }
  std::unique_ptr<TXT_FILE> file(new TXT_FILE());
  file->path_ = std::string(path);
  file->page_ = page;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw HostError("Błąd odczytu pliku " + ShownPath(path) + ": " + SystemErrorText(err));
    }
    file->content_.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return file;
}

std::unique_ptr<TXT_FILE> TXT_FILE::Create(std::string_view path, CodePage page) {
  std::unique_ptr<TXT_FILE> file(new TXT_FILE());
  file->path_ = std::string(path);
  file->page_ = page;
  file->out_ = std::make_unique<AtomicFile>(path);
  return file;
}

std::unique_ptr<TXT_FILE> TXT_FILE::OpenRaw(std::string_view path) {
  std::unique_ptr<TXT_FILE> file = Open(path);
  file->raw_ = true;
  return file;
}

std::unique_ptr<TXT_FILE> TXT_FILE::CreateRaw(std::string_view path) {
  std::unique_ptr<TXT_FILE> file = Create(path);
  file->raw_ = true;
  return file;
}

TXT_FILE::~TXT_FILE() = default;

bool TXT_FILE::eof() const { return pos_ >= content_.size(); }

// For "ab\r\ncd" the LF is found at 3, end steps back over the CR to 2, the view is "ab" and pos_
// becomes 4; the next call finds no LF and runs to the end of content_.
std::string_view TXT_FILE::readln_view() {
  if (eof()) return {};
  size_t end = content_.find('\n', pos_);
  const size_t next = end == std::string::npos ? content_.size() : end + 1;
  if (end == std::string::npos) end = content_.size();
  if (end > pos_ && content_[end - 1] == '\r') --end;
  const std::string_view stored = std::string_view(content_).substr(pos_, end - pos_);
  pos_ = next;
  return stored;
}

std::string TXT_FILE::readln() {
  const std::string_view stored = readln_view();
  return raw_ ? std::string(stored) : ToUtf8(stored, page_);
}

void TXT_FILE::writeln(std::string_view text) {
  if (raw_) {
    writeln_raw(text);
  } else {
    writeln_raw(FromUtf8(text, page_));
  }
}

// Lines are gathered into large writes: one system call per line would make
// a file of a million short lines many times slower than copying it.
constexpr size_t kFlushSize = size_t{1} << 16;

void TXT_FILE::writeln_raw(std::string_view bytes) {
  // out_ is null for a file opened for reading and also once close() or close_uncommitted() has
  // given it up.
  if (!out_) throw HostError("Plik " + ShownPath(path_) + " nie jest otwarty do zapisu");
  pending_.append(bytes);
  pending_ += "\r\n";
  if (pending_.size() >= kFlushSize) Flush();
}

void TXT_FILE::write_raw(std::string_view bytes) {
  if (!out_) throw HostError("Plik " + ShownPath(path_) + " nie jest otwarty do zapisu");
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) Flush();
}

void TXT_FILE::Flush() {
  if (pending_.empty()) return;
  out_->Write(pending_);
  pending_.clear();
}

void TXT_FILE::close() {
  content_.clear();
  pos_ = 0;
  if (!out_) return;
  Flush();
  // out_ is emptied before Commit, so if Commit throws, a later close() returns early instead of
  // committing again.
  std::unique_ptr<AtomicFile> out = std::move(out_);
  out->Commit();
}

std::unique_ptr<AtomicFile> TXT_FILE::close_uncommitted() {
  content_.clear();
  pos_ = 0;
  if (!out_) throw HostError("Plik " + ShownPath(path_) + " nie jest otwarty do zapisu");
  Flush();
  return std::move(out_);
}

// Large enough that a line of a few kilobytes costs one search, small
// enough to be no memory of note.
constexpr size_t kReadBlock = size_t{1} << 20;

LineReader::LineReader(std::string_view path) : path_(path) {
  fd_ = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int err = errno;
    throw HostError("Nie można otworzyć pliku " + ShownPath(path_) + ": " + SystemErrorText(err));
  }
  buffer_.resize(kReadBlock);
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Unread bytes first move to the front: begin_ 10 and end_ 14 become 0 and 4, and the read goes in
// at 4. Callers must make sure that room is left after the move, because a read into no room
// returns 0, which would be taken for the end of the file.
void LineReader::ReadMore() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<size_t>(n);
      return;
    }
    if (n == 0) {
      at_end_ = true;
      return;
    }
    if (errno != EINTR) {
      const int err = errno;
      throw HostError("Błąd odczytu pliku " + ShownPath(path_) + ": " + SystemErrorText(err));
    }
  }
}

bool LineReader::eof() {
  while (begin_ == end_ && !at_end_) ReadMore();
  return begin_ == end_;
}

std::string_view LineReader::TakeCrlfLines(long max, long* taken) {
  *taken = 0;
  // Reads only when nothing is held. A line whose LF is not yet in the block is left to Next,
  // which can read on.
  if (begin_ == end_ && !at_end_) ReadMore();
  const char* const start = buffer_.data() + begin_;
  const char* const stop = buffer_.data() + end_;
  const char* at = start;
  while (*taken < max) {
    const char* lf = static_cast<const char*>(std::memchr(at, '\n', stop - at));
    // Testing lf == at first stops at an empty line ended by LF alone and keeps lf[-1] from
    // looking before the current line.
    if (lf == nullptr || lf == at || lf[-1] != '\r') break;
    at = lf + 1;
    ++*taken;
  }
  begin_ += static_cast<size_t>(at - start);
  return std::string_view(start, static_cast<size_t>(at - start));
}

bool LineReader::Next(std::string_view* piece) {
  for (;;) {
    const std::string_view held(buffer_.data() + begin_, end_ - begin_);
    const size_t lf = held.find('\n');
    if (lf != std::string_view::npos) {
      *piece = held.substr(0, lf > 0 && held[lf - 1] == '\r' ? lf - 1 : lf);
      begin_ += lf + 1;
      return true;
    }
    // No LF can come any more, so what is held is the last piece. It is empty when a line longer
    // than the block ended exactly at the end of the file.
    if (at_end_) {
      *piece = held;
      begin_ = end_;
      return true;
    }
    if (begin_ > 0 || end_ < buffer_.size()) {
      ReadMore();
      continue;
    }
    // A full block of one line: hand it on, but a last CR may be half of
    // the line's end.
    const size_t length = held.back() == '\r' ? held.size() - 1 : held.size();
    *piece = held.substr(0, length);
    // A CR held back stays as the one unread byte, and the next ReadMore moves it to the front. If
    // an LF follows, the next call finds "\r\n" and gives an empty last piece; otherwise the CR
    // goes out as part of the line.
    begin_ += length;
    return false;
  }
}

}  // namespace zyl::host
