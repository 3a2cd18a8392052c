/*
 * Checks line-by-line text files in a temporary folder: reading and writing through TXT_FILE, in a
 * code page or as raw bytes, and LineReader for long lines in blocks. The tests plant bytes and
 * read them as lines, or write lines and compare the bytes stored. Written text goes to a
 * temporary file that takes the real name at close, so a test must call close before it looks for
 * the result.
 */
#include "host/lib/txt_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/base/error.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

class TxtFileTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    test::WriteBytes(dir_ + name, bytes);
  }
  std::string Get(const std::string& name) { return test::ReadBytes(dir_ + name); }
  std::vector<std::string> ReadAll(const std::string& name, CodePage page = CodePage::k1250) {
    auto f = TXT_FILE::Open(dir_ + name, page);
    std::vector<std::string> lines;
    while (!f->eof()) lines.push_back(f->readln());
    f->close();
    return lines;
  }
  // Counts whatever lies in the folder, temporary files included, so a leftover shows up.
  size_t EntryCount() {
    return std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
  }

  // tmp_ stands before dir_ because dir_ is built from it and members are initialised in the order
  // they are declared.
  test::TempDir tmp_;
  std::string dir_ = tmp_.path() + "/";
};

TEST_F(TxtFileTest, RawModeCopiesTheStoredBytes) {
  // Code page 852 letters, which 1250 would turn into other letters.
  Put("in.txt", "\xa5\xa9\x86\r\nb\xbe\nlast");
  // The end of a line is not copied but written anew: b ends with LF and last with nothing in the
  // input, and both get CRLF in the output.
  auto in = TXT_FILE::OpenRaw(dir_ + "in.txt");
  auto out = TXT_FILE::CreateRaw(dir_ + "out.txt");
  while (!in->eof()) out->writeln(in->readln(false));
  in->close();
  out->close();
  EXPECT_EQ(Get("out.txt"), "\xa5\xa9\x86\r\nb\xbe\r\nlast\r\n");
}

TEST_F(TxtFileTest, ManyLinesAreWrittenWhole) {
  auto f = TXT_FILE::Create(dir_ + "many.txt");
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    f->writeln("wiersz " + std::to_string(i));
    expected += "wiersz " + std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(EntryCount(), 1u);  // only the temporary file so far
  EXPECT_FALSE(fs::exists(dir_ + "many.txt"));
  f->close();
  EXPECT_EQ(Get("many.txt"), expected);
}

TEST_F(TxtFileTest, WritesCrlfLinesInTheCodePage) {
  auto f = TXT_FILE::Create(dir_ + "out.txt");
  f->writeln("Zażółć");
  f->writeln("");
  f->writeln_raw("\xb9;raw");
  f->close();
  // ż=BF ó=F3 ł=B3 ć=E6 in 1250.
  EXPECT_EQ(Get("out.txt"), "Za\xbf\xf3\xb3\xe6\r\n\r\n\xb9;raw\r\n");

  auto g = TXT_FILE::Create(dir_ + "oem.txt", CodePage::k852);
  g->writeln("ą");
  g->close();
  EXPECT_EQ(Get("oem.txt"), "\xa5\r\n");
}

TEST_F(TxtFileTest, ReadsLfCrlfAndALastLineWithoutEnd) {
  static const struct {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\r\nb\n", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"Za\xbf\xf3\xb3\xe6", {"Zażółć"}},
  };
  // A line end closes a line and opens none, so CRLF alone is one empty line while an empty file
  // has no lines at all.
  for (const auto& c : cases) {
    Put("in.txt", c.bytes);
    EXPECT_EQ(ReadAll("in.txt"), c.lines) << c.bytes;
  }
  Put("oem.txt", "\xa5\xa4\r\n");
  EXPECT_EQ(ReadAll("oem.txt", CodePage::k852), std::vector<std::string>{"ąĄ"});
}

TEST_F(TxtFileTest, FileTakesItsNameOnlyAtClose) {
  Put("old.txt", "old\r\n");
  {
    // Until close the old contents stay in place; leaving the block without close drops the new
    // text.
    auto f = TXT_FILE::Create(dir_ + "old.txt");
    f->writeln("new");
    EXPECT_EQ(Get("old.txt"), "old\r\n");
    auto g = TXT_FILE::Create(dir_ + "fresh.txt");
    g->writeln("half");
    EXPECT_FALSE(fs::exists(dir_ + "fresh.txt"));
  }  // neither closed, as when a tool ends on an error
  EXPECT_EQ(Get("old.txt"), "old\r\n");
  EXPECT_FALSE(fs::exists(dir_ + "fresh.txt"));
  EXPECT_EQ(EntryCount(), 1u);  // no temporary file left behind
}

TEST_F(TxtFileTest, FailuresNameThePath) {
  const std::string missing = dir_ + "missing/x.txt";
  // Pass 0 opens a missing file and pass 1 creates one in a missing folder; both errors must name
  // the path.
  for (int create = 0; create < 2; ++create) {
    try {
      if (create) {
        TXT_FILE::Create(missing);
      } else {
        TXT_FILE::Open(missing);
      }
      FAIL() << "no error";
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(": nie ma takiego pliku ani folderu"), std::string::npos)
          << e.what();
    }
  }
  Put("r.txt", "x");
  auto f = TXT_FILE::Open(dir_ + "r.txt");
  EXPECT_THROW(f->writeln("y"), HostError);
}

// Lines read in blocks: a line longer than a block comes in pieces that
// join to it, and a CRLF split between two blocks is still one line end.
TEST_F(TxtFileTest, LineReaderJoinsPiecesAcrossBlocks) {
  constexpr size_t kBlock = size_t{1} << 20;  // the reader's block
  // Some cases depend on exact sizes: kBlock - 1 letters put the CR on the last byte of the first
  // block and the LF on the first byte of the next.
  static const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* end;  // after each line
    bool last_without_end;
  } cases[] = {
      {"short lines", {"a", "", "b"}, "\r\n", false},
      {"LF ends", {"a", "b"}, "\n", true},
      {"CR at a block's end", {std::string(kBlock - 1, 'x'), "y"}, "\r\n", false},
      {"a line of three blocks", {std::string(3 * kBlock + 7, 'z'), "koniec"}, "\r\n", false},
      {"a long last line without an end", {"h", std::string(kBlock + 1, 'q')}, "\n", true},
      {"a lone CR inside a line", {"a\rb"}, "\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      bytes += c.lines[i];
      if (i + 1 < c.lines.size() || !c.last_without_end) bytes += c.end;
    }
    Put("l.txt", bytes);
    LineReader in(dir_ + "l.txt");
    std::vector<std::string> read;
    while (!in.eof()) {
      std::string line;
      std::string_view piece;
      bool ends = false;
      // Next returns true once the piece finishes the line, which the end of the file does too.
      // The piece is only a view, so it is copied into line before the next call.
      while (!ends) {
        ends = in.Next(&piece);
        EXPECT_LE(piece.size(), kBlock);
        line.append(piece);
      }
      read.push_back(std::move(line));
    }
    EXPECT_EQ(read, c.lines);
  }
  EXPECT_THROW(LineReader(dir_ + "brak.txt"), HostError);
}

}  // namespace
}  // namespace zyl::host
