/*
 * Runs the file helpers, AtomicFile and OrderedCommits against a real folder on disk and judges
 * them by what that folder holds afterwards. Tests seed files through the fixture, call a helper,
 * then compare contents and the full sorted listing, so a stray temporary file fails a test as
 * surely as a wrong byte. The later tests build on one another's ground: a single atomic commit,
 * the sweep of temporaries left by killed processes, a queue of commits with a failure in the
 * middle, and saves through symbolic links.
 */
#include "host/lib/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "host/base/error.h"
#include "host/lib/ordered_commits.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no test sees another's files.
class FilesTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    test::WriteBytes(dir_ + name, bytes);
  }
  std::string Get(const std::string& name) { return test::ReadBytes(dir_ + name); }
  // Every entry of the folder, hidden temporary files included.
  std::vector<std::string> Entries(const std::string& sub = "") {
    // Directory iteration has no defined order, so the names are sorted by bytes: upper case comes
    // before lower case, and a leading dot before both. Expected lists must be written in that
    // order.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ + sub)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir tmp_;
  // Initialised from tmp_, so it must stay declared after it. The trailing slash lets tests append
  // bare names.
  std::string dir_ = tmp_.path() + "/";
};

// Case folding covers Polish letters, and "?" stands for one character, not one byte: "ł" takes
// two bytes in UTF-8, yet "ał.txt" matches "a?.txt". "*.*" also takes a name without a dot.
TEST(MatchesMask, WindowsWildcards) {
  static const struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"lista.csv", "*.csv", true},  {"LISTA.CSV", "*.csv", true},
      {"lista.csv", "*.CSV", true},  {"lista.csv.bak", "*.csv", false},
      {"lista", "*.*", true},        {"xls.dbf", "xls.*", true},
      {"a1.txt", "a?.txt", true},    {"ał.txt", "a?.txt", true},
      {"a12.txt", "a?.txt", false},  {"Łódź.dbf", "łÓDŹ.DBF", true},
      {"22 Listy.csv", "22*", true}, {"", "*", true},
      {"abc", "a*b*c", true},        {"abxc", "a*c*b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST_F(FilesTest, DelKatDeletesMatchingFilesOnly) {
  Put("a.csv", "1");
  Put("B.CSV", "2");
  Put("c.dbf", "3");
  fs::create_directory(dir_ + "d.csv");  // a folder that matches the mask
  Put("d.csv/inner.csv", "4");
  EXPECT_EQ(DEL_KAT(dir_, "*.csv"), 2);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"c.dbf", "d.csv"}));
  EXPECT_TRUE(FileExists(dir_ + "d.csv/inner.csv"));
  // A missing folder counts as nothing deleted, not as an error.
  EXPECT_EQ(DEL_KAT(dir_ + "missing/", "*"), 0);
  // A mask names files of the folder only, never a path out of it.
  for (const char* mask : {"../*.dbf", "*/*.csv", "..\\c.dbf"}) {
    EXPECT_EQ(DEL_KAT(dir_ + "d.csv", mask), 0) << mask;
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"c.dbf", "d.csv"}));
  EXPECT_TRUE(FileExists(dir_ + "d.csv/inner.csv"));
}

TEST_F(FilesTest, DelFile) {
  Put("x.txt", "1");
  EXPECT_TRUE(DEL_FILE(dir_, "x.txt"));
  EXPECT_FALSE(FileExists(dir_ + "x.txt"));
  EXPECT_TRUE(DEL_FILE(dir_ + "x.txt"));  // nothing to delete is fine
  fs::create_directory(dir_ + "sub");
  EXPECT_FALSE(DEL_FILE(dir_ + "sub"));  // never a folder
  EXPECT_TRUE(FolderExists(dir_ + "sub"));
}

TEST_F(FilesTest, ListFilesSortedAndFilesOnly) {
  Put("b.txt", "");
  Put("a.txt", "");
  Put("C.TXT", "");
  Put("d.dat", "");
  fs::create_directory(dir_ + "e.txt");
  EXPECT_EQ(ListFiles(dir_, "*.txt"), (std::vector<std::string>{"C.TXT", "a.txt", "b.txt"}));
  EXPECT_TRUE(ListFiles(dir_ + "missing", "*").empty());
}

TEST_F(FilesTest, HostFormPathsWithoutRuntime) {
  EXPECT_EQ(NativePath("a\\b\\c.txt"), "a/b/c.txt");
  Put("x.txt", "1");
  std::string host_form = dir_ + "x.txt";
  std::replace(host_form.begin(), host_form.end(), '/', '\\');
  EXPECT_TRUE(FileExists(host_form));
  // The result keeps the separators it was given and ends with the last one, so a file name can be
  // appended directly; a bare name gives an empty folder.
  EXPECT_EQ(FolderOf("c:\\a\\b.txt"), "c:\\a\\");
  EXPECT_EQ(FolderOf("/a/b.txt"), "/a/");
  EXPECT_EQ(FolderOf("b.txt"), "");
}

TEST_F(FilesTest, HostFormPathsThroughTheRuntimeDrives) {
  Settings settings;
  // Set before the settings are moved into the runtime. The key is lower case, while the paths
  // below use both "H:" and "h:".
  settings.drives()["h"] = dir_;
  Runtime runtime(std::move(settings), std::make_unique<ScriptedDialogs>());
  RuntimeScope scope(runtime);
  // Creates both levels at once and accepts the trailing backslash.
  ASSERT_TRUE(MKDIR("H:\\zyl\\firma1\\"));
  Put("zyl/firma1/a.txt", "1");
  FCOPY("h:\\zyl\\firma1\\a.txt", "h:\\zyl\\b.txt");
  EXPECT_EQ(Get("zyl/b.txt"), "1");
  EXPECT_EQ(ListFiles("h:\\zyl\\firma1\\", "*.TXT"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(DEL_KAT("h:\\zyl\\", "b.*"), 1);
}

TEST_F(FilesTest, FcopyReplacesTargetWhole) {
  // Large, and with a zero byte inside, so a copy that stops at a NUL or after a first short block
  // would show.
  std::string big(200000, 'x');
  big[12345] = '\0';
  Put("src.bin", big);
  Put("dst.bin", "old");
  FCOPY(dir_ + "src.bin", dir_ + "dst.bin");
  EXPECT_EQ(Get("dst.bin"), big);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

TEST_F(FilesTest, FcopyFailuresNameThePathAndLeaveTarget) {
  Put("dst.bin", "old");
  try {
    FCOPY(dir_ + "none.bin", dir_ + "dst.bin");
    // Without this line a call that throws nothing would skip the catch block and pass unnoticed.
    FAIL() << "no error";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(dir_ + "none.bin"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(": nie ma takiego pliku ani folderu"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Get("dst.bin"), "old");
  Put("src.bin", "new");
  // FCOPY does not create the target's folder; it throws, and the listing below shows that no
  // temporary stays behind.
  EXPECT_THROW(FCOPY(dir_ + "src.bin", dir_ + "missing/dst.bin"), HostError);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

TEST_F(FilesTest, CopyKatAndMkdir) {
  Put("a.csv", "1");
  Put("b.csv", "2");
  Put("c.txt", "3");
  EXPECT_TRUE(MKDIR(dir_ + "out/deep"));
  // Repeated on purpose: a folder that already exists is a success.
  EXPECT_TRUE(MKDIR(dir_ + "out/deep"));
  EXPECT_EQ(COPY_KAT(dir_, dir_ + "out/deep", "*.CSV"), 2);
  EXPECT_EQ(Entries("out/deep"), (std::vector<std::string>{"a.csv", "b.csv"}));
  Put("plain", "");
  // The parent is a plain file, so the folder cannot be made; this is reported by the result, not
  // by an exception.
  EXPECT_FALSE(MKDIR(dir_ + "plain/sub"));
}

TEST_F(FilesTest, AtomicFileCommitAndAbandon) {
  Put("t.txt", "old");
  {
    AtomicFile f(dir_ + "t.txt");
    f.Write("new");
    // The temporary sits beside its target because a rename can replace a file only within one
    // file system.
    EXPECT_EQ(FolderOf(f.temporary()), dir_);
    EXPECT_EQ(Get("t.txt"), "old");  // untouched until Commit
    f.Commit();
  }
  EXPECT_EQ(Get("t.txt"), "new");
  {
    AtomicFile f(dir_ + "t.txt");
    f.Write("lost");
  }  // never committed
  {
    AtomicFile f(dir_ + "u.txt");
    f.Write("lost");
    f.Abandon();
  }
  EXPECT_EQ(Get("t.txt"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"t.txt"}));
  EXPECT_THROW(AtomicFile(dir_ + "missing/t.txt"), HostError);
}

// A run killed while writing (SIGKILL: nothing of it runs) leaves its
// temporary file; the first commit of the next run into the folder removes
// every temporary whose writer is gone, once, and touches nothing else.
TEST_F(FilesTest, AtomicFileSweepsTheTemporariesOfDeadWritersOncePerFolderAndRun) {
  // Forks a child that writes half a file and is then killed, and returns the child's pid. The
  // byte sent through the pipe tells the parent that the temporary exists, so the kill cannot come
  // too early.
  auto dead_writer_leaves = [&](const std::string& target) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      AtomicFile f(dir_ + target);
      f.Write("half");
      char c = 1;
      (void)!write(ready[1], &c, 1);
      pause();
      // Keeps the child from ever running on into the parent's test code.
      _exit(0);
    }
    char c;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    kill(writer, SIGKILL);
    // Until it is reaped, a killed child keeps its pid and would still look like an existing
    // process.
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    return writer;
  };
  const pid_t writer = dead_writer_leaves("t.txt");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_TRUE(Entries()[0].starts_with(".t.txt.tmp-" + std::to_string(writer) + "-"));

  // The parent process is certainly running and is not this one, so a temporary bearing its pid
  // must survive. Of the four names put below, only the one with the dead writer's pid may go,
  // although it belongs to another target, u.txt.
  const std::string live = ".t.txt.tmp-" + std::to_string(getppid()) + "-4";
  for (const std::string& name : {live, std::string(".t.txt.tmp-x-1"), std::string("t.txt.tmp"),
                                  ".u.txt.tmp-" + std::to_string(writer) + "-0"}) {
    Put(name, "keep");
  }
  const std::vector<std::string> kept = {live, ".t.txt.tmp-x-1", "t.txt", "t.txt.tmp"};
  BeginCommitRun();
  {
    AtomicFile f(dir_ + "t.txt");
    f.Write("whole");
    f.Commit();
  }
  EXPECT_EQ(Get("t.txt"), "whole");
  EXPECT_EQ(Entries(), kept);

  // Later in the same run the folder is not read again; the next run is.
  const pid_t later = dead_writer_leaves("w.txt");
  const std::string stale = ".w.txt.tmp-" + std::to_string(later) + "-";
  const std::vector<std::string> entries = Entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [&](const std::string& name) { return name.starts_with(stale); }));
  {
    AtomicFile f(dir_ + "t.txt");
    f.Write("again");
    f.Commit();
  }
  // The extra entry is the stale temporary of w.txt, left alone because this run has already swept
  // the folder.
  EXPECT_EQ(Entries().size(), kept.size() + 1);
  BeginCommitRun();
  test::TempDir sources;
  test::WriteBytes(sources.File("v.prg"), "v");
  std::vector<std::string> copied;
  EXPECT_EQ(COPY_KAT(sources.path(), dir_, "*.prg", &copied, false), 1);
  EXPECT_EQ(copied, (std::vector<std::string>{"v.prg"}));
  EXPECT_EQ(Get("v.prg"), "v");
  std::vector<std::string> with_copy = kept;
  // Sorts after "t.txt.tmp", so the list stays in order. The stale w.txt temporary is absent:
  // COPY_KAT's commit sweeps as well.
  with_copy.push_back("v.prg");
  EXPECT_EQ(Entries(), with_copy);
}

// Files committed behind the writer land in the order given, each whole;
// after a failed commit (a file whose name is taken by a folder) none of
// the later ones is left, under its name or a temporary one. Destroyed
// unfinished (a tool ending on an error), the commits still land what was
// handed over.
TEST_F(FilesTest, OrderedCommitsLandInOrderAndNothingAfterAFailure) {
  // Adding 1000 keeps every number at four digits, so name order equals commit order and the
  // expected list needs no sorting.
  auto name = [](int n) { return "f" + std::to_string(1000 + n); };
  auto file = [&](int n) {
    auto f = std::make_unique<AtomicFile>(dir_ + name(n));
    f->Write("bytes of " + name(n));
    return f;
  };
  static const struct {
    int files;
    int failing;  // -1: none
    bool finish;
  } cases[] = {{200, -1, true}, {200, 70, true}, {5, -1, false}, {200, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.files << " files, failing " << c.failing);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.failing >= 0) fs::create_directories(dir_ + name(c.failing) + "/in");
    std::string error;
    {
      // The inner block destroys the queue before the folder is examined; for the cases without
      // Finish, that is what completes the work.
      OrderedCommits commits;
      try {
        // A failure in the background may surface here, in a later Add, as well as in Finish, so
        // both stand inside the try. Without Finish it may not surface at all, which is why the
        // message is checked only for finished cases.
        for (int n = 0; n < c.files; ++n) commits.Add(file(n));
        if (c.finish) commits.Finish();
      } catch (const HostError& e) {
        error = e.what();
        EXPECT_EQ(commits.failed(), dir_ + name(c.failing));
      }
    }
    // With file 70 failing, f1000 to f1069 land, which is 70 files; f1070 remains a folder and
    // nothing follows it.
    const int landed = c.failing >= 0 ? c.failing : c.files;
    std::vector<std::string> expected;
    for (int n = 0; n < landed; ++n) {
      expected.push_back(name(n));
      EXPECT_EQ(Get(name(n)), "bytes of " + name(n));
    }
    if (c.failing >= 0) {
      expected.push_back(name(c.failing));  // the folder, as it was
      if (c.finish) {
        EXPECT_EQ(error.find("Błąd zapisu pliku " + dir_ + name(c.failing) + ": "), 0u) << error;
      }
    }
    EXPECT_EQ(Entries(), expected);
  }
}

// A save through a symbolic link writes the file the link names, with its
// temporary beside that file, and leaves the link a link; a link to a file
// not yet made makes it.
TEST_F(FilesTest, AtomicFileWritesTheTargetOfASymbolicLink) {
  fs::create_directories(dir_ + "real");
  fs::create_directories(dir_ + "links");
  Put("real/dane.xlsx", "old");
  // A relative link is resolved from the folder holding the link, here links/, not from the
  // working directory.
  fs::create_symlink("../real/dane.xlsx", dir_ + "links/dane.xlsx");
  fs::create_symlink(dir_ + "links/dane.xlsx", dir_ + "links/again.xlsx");  // a chain
  fs::create_symlink("nowy.csv", dir_ + "real/dangling.csv");
  static const struct {
    const char* written;
    const char* lands;
  } cases[] = {
      {"links/dane.xlsx", "real/dane.xlsx"},
      {"links/again.xlsx", "real/dane.xlsx"},
      {"real/dangling.csv", "real/nowy.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    {
      AtomicFile f(dir_ + c.written);
      // Compared in canonical form, since the same folder may be spelled with "..", as in
      // links/../real.
      EXPECT_EQ(fs::canonical(FolderOf(f.temporary())), fs::canonical(FolderOf(dir_ + c.lands)));
      f.Write(c.written);
      f.Commit();
    }
    EXPECT_TRUE(fs::is_symlink(dir_ + c.written));
    EXPECT_EQ(Get(c.lands), c.written);
  }
  FCOPY(dir_ + "real/nowy.csv", dir_ + "links/dane.xlsx");
  EXPECT_TRUE(fs::is_symlink(dir_ + "links/dane.xlsx"));
  // The loop's last case wrote its own link name into real/nowy.csv, and FCOPY carried that text
  // through the link.
  EXPECT_EQ(Get("real/dane.xlsx"), "real/dangling.csv");
  EXPECT_EQ(Entries("links"), (std::vector<std::string>{"again.xlsx", "dane.xlsx"}));

  // A link to itself has no final target, so the constructor must give up with an error instead of
  // following it forever.
  fs::create_symlink("loop", dir_ + "loop");
  EXPECT_THROW(AtomicFile(dir_ + "loop"), HostError);
}

}  // namespace
}  // namespace zyl::host
