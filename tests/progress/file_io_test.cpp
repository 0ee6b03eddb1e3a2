// Reading only regular files, and only as much as fits their kind; replacing a file without
// ever losing it, and saying why when that fails.
#include "level/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace zib {
namespace {

namespace fs = std::filesystem;

// Checks the file helpers against real filesystem objects, each test inside its own temporary
// directory: regular files, folders, named pipes, symlinks to devices, missing paths, a file size
// limit and a relative path. The read tests pair each path and byte cap with the reason
// `FileReadError` must carry and whether it counts as missing. The write tests check that
// `WriteFileAtomically` keeps the mode, follows a symlink and leaves only the target behind. On
// failure they check the target is untouched and the message names the full path and the reason.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

// Each of these would hang a reader (a pipe without a writer), fill its memory (/dev/zero) or
// take its time (a huge file); all are refused at once, by name and with the reason.
TEST(ReadRegularFile, RefusesWhatIsNotAFileOfItsSize) {
  test::TempDir dir;
  test::WriteText(dir.path / "ten", "0123456789");
  fs::create_directory(dir.path / "folder");
  ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path / "zero");
  // A link is judged by what it points at, so this gives the pipe's reason, not a link's.
  fs::create_symlink(dir.path / "pipe", dir.path / "link-to-pipe");
  struct Case {
    const char* name;
    std::size_t cap;
    std::string reason;  // empty: read
    // Only "gone" and "ten/below" set this; a path through a regular file counts as absent just
    // like a name that does not exist.
    bool missing = false;
  } cases[] = {
      {"ten", 10, ""},
      {"ten", 9, "is larger than 9 bytes, the most such a file can be"},
      {"folder", 100, "is a directory"},
      {"pipe", 100, "is a named pipe, not a file"},
      {"link-to-pipe", 100, "is a named pipe, not a file"},
      {"zero", 100, "is a device, not a file"},
      {"gone", 100, "no such file or directory", true},
      {"ten/below", 100, "not a directory", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path / c.name;
    try {
      // Only "ten" with cap 10 gets here: a 10-byte file under a cap of 10 is read, and the same
      // file under cap 9 is refused, so the cap is inclusive.
      EXPECT_EQ(ReadRegularFile(file, c.cap), "0123456789");
      EXPECT_EQ(c.reason, "");
    } catch (const FileReadError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(std::string(e.what()), "Cannot read " + file.string() + ": " + c.reason);
      EXPECT_EQ(e.missing(), c.missing);
      // `ReadRegularFileIfPresent` turns only the missing cases into `nullopt`; every other
      // refusal still throws.
      if (c.missing)
        EXPECT_EQ(ReadRegularFileIfPresent(file, c.cap), std::nullopt);
      else
        EXPECT_THROW(ReadRegularFileIfPresent(file, c.cap), FileReadError);
    } catch (...) {
      // Any other exception type fails the case instead of escaping the loop.
      ADD_FAILURE() << "not a FileReadError";
    }
  }
  // The first field of the stat line is the process id, so a match proves real content was read.
  EXPECT_EQ(ReadRegularFile("/proc/self/stat", 1 << 16).substr(0, std::to_string(::getpid()).size()),
            std::to_string(::getpid()))
      << "a file the system makes up as it is read reports no size";
  // The cap is enforced on the bytes actually read, since the reported size gives nothing to
  // check.
  EXPECT_THROW(ReadRegularFile("/proc/self/stat", 8), FileReadError);
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNothingElse) {
  test::TempDir dir;
  const auto file = dir.path / "SPRNGZIB.INI";
  test::WriteText(file, "old");
  // An unusual mode makes it visible whether the replacement kept it or got a default.
  fs::permissions(file, fs::perms(0640));
  WriteFileAtomically(file, "new text");
  EXPECT_EQ(test::ReadText(file), "new text");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  // The write leaves no temporary file beside the target.
  EXPECT_EQ(Entries(dir.path), std::vector<std::string>{"SPRNGZIB.INI"});
}

TEST(WriteFileAtomically, ALinkedFileIsReplacedBehindItsLink) {
  test::TempDir dir;
  const auto real = dir.path / "real.ini";
  const auto link = dir.path / "SPRNGZIB.INI";
  test::WriteText(real, "old");
  fs::create_symlink(real, link);
  WriteFileAtomically(link, "new");
  // The link itself survives as a link; only the file it points at gets the new text.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadText(real), "new");
}

// What is there stays as it was, nothing is left beside it, and the error says why, with the
// full path.
TEST(WriteFileAtomically, RefusesWhatItMustNotReplaceAndSaysWhy) {
  test::TempDir dir;
  fs::create_directory(dir.path / "folder");
  test::WriteText(dir.path / "folder" / "inside", "kept");
  ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
  // A device would accept any write, so this one must be refused by its kind.
  fs::create_symlink("/dev/null", dir.path / "null");
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {dir.path / "folder", "is a directory"},
      {dir.path / "pipe", "is a named pipe, not a file"},
      {dir.path / "null", "is a device, not a file"},
      {dir.path / "gone" / "SPRNGZIB.INI", "no such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    try {
      WriteFileAtomically(c.target, "new");
      ADD_FAILURE() << "no error";
    } catch (const FileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.target.string() + ": " + c.reason);
    }
  }
  EXPECT_EQ(test::ReadText(dir.path / "folder" / "inside"), "kept");
  EXPECT_TRUE(fs::is_fifo(dir.path / "pipe"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  std::vector<std::string> left = Entries(dir.path);
  std::sort(left.begin(), left.end());
  // Sorted because directory order is unspecified; only the three prepared entries remain, so no
  // failed write left a temporary file.
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "null", "pipe"}));
}

// A full disk, made real for this process with a file size limit (root writes anywhere,
// so a read-only directory would not fail).
TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFile) {
  test::TempDir dir;
  const auto file = dir.path / "SPRNGZIB.INI";
  const std::string old = "[GAME]\nHighLev=3\n";
  test::WriteText(file, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring the signal makes a write past the limit fail with an error instead of killing the
  // test process.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Eight bytes is far below the 100-byte write, so writing the replacement must fail partway.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    WriteFileAtomically(file, std::string(100, 'x'));
  } catch (const FileWriteError& e) {
    message = e.what();
  }
  // The limit and the handler are restored before any assertion, so a failing check cannot leave
  // them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Unable to write to " + file.string() + ": file too large");
  EXPECT_EQ(test::ReadText(file), old);
  EXPECT_EQ(Entries(dir.path), std::vector<std::string>{"SPRNGZIB.INI"});
}

TEST(WriteFileAtomically, ARelativePathIsNamedInFull) {
  test::TempDir dir;
  const auto cwd = fs::current_path();
  // The relative path then resolves inside the temporary directory; the old directory is restored
  // before checking the message.
  fs::current_path(dir.path);
  std::string message;
  try {
    WriteFileAtomically("gone/SPRNGZIB.INI", "new");
  } catch (const FileWriteError& e) {
    message = e.what();
  }
  fs::current_path(cwd);
  EXPECT_EQ(message,
            "Unable to write to " + (dir.path / "gone" / "SPRNGZIB.INI").string() + ": no such file or directory");
}

}  // namespace
}  // namespace zib
