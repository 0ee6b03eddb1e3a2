// zibtool's numeric arguments, every one through one reading: a negative number, junk, a sign,
// a space or a number too big for its range is refused in one wording, with status 2 and
// nothing on standard output; the ends of each range are taken. And what it prints of odd bytes
// and of output it cannot write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zib::test {
namespace {

// The result of one zibtool run: standard output, standard error and the exit status.
struct ToolRun {
  std::string out, err;
  // Stays -1 unless the shell exited normally; a run ended by a signal is also -1.
  int status = -1;
};

// The command goes through popen's shell, so args is shell text: quoted '' and ' 7' reach the tool
// as an empty argument and a space-led one. Standard error goes to a file in the temp folder named
// by the process id; it is read back after pclose and then removed.
ToolRun Zibtool(const std::string& args) {
  const auto err = std::filesystem::temp_directory_path() / ("zibargs-" + std::to_string(::getpid()) + ".err");
  // timeout keeps a hung tool from hanging the test; a timed-out run reports timeout's own exit
  // status.
  const std::string cmd = "timeout 120 " + std::string(ZIBTOOL) + " " + args + " 2>" + err.string();
  ToolRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  // All of standard output is read before pclose, which then only waits for the process to end.
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) run.out += static_cast<char>(ch);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // Opened only after pclose, so the file holds everything the run wrote.
  std::ifstream in(err);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(err);
  return run;
}

TEST(Arguments, EveryNumberIsRefusedInOneWording) {
  const std::string board = std::string(ZIB_BOARD_FILE) + " ";
  struct Case {
    std::string args;
    const char* name;  // the argument as the refusal names it
    const char* range;
    const char* given;
  };
  // Every case expects the same refusal. For example, "password ''" must print "...from 0 to 255,
  // not ''". The 23-digit number and 18446744073709551617 are past any 64-bit unsigned value, so
  // they must be refused, not wrapped.
  const Case cases[] = {
      {"password -1", "LEVEL", "0 to 255", "-1"},
      {"password 256", "LEVEL", "0 to 255", "256"},
      {"password x", "LEVEL", "0 to 255", "x"},
      {"password ''", "LEVEL", "0 to 255", ""},
      {"password ' 7'", "LEVEL", "0 to 255", " 7"},
      {"password +7", "LEVEL", "0 to 255", "+7"},
      {"password 7x", "LEVEL", "0 to 255", "7x"},
      {"password 0x7", "LEVEL", "0 to 255", "0x7"},
      {"password 99999999999999999999999", "LEVEL", "0 to 255", "99999999999999999999999"},
      {"trace " + board + "-1 ''", "LEVEL", "0 to 255", "-1"},
      {"trace " + board + "1 '>' --highest 256", "--highest", "0 to 255", "256"},
      {"hint " + board + "1x ''", "LEVEL", "0 to 255", "1x"},
      {"hint " + board + "1 '' --highest -1", "--highest", "0 to 255", "-1"},
      {"hint " + board + "1 '' --max-states 0", "--max-states", "1 to 1000000000", "0"},
      {"hint " + board + "1 '' --max-states -1", "--max-states", "1 to 1000000000", "-1"},
      {"hint " + board + "1 '' --max-memory 18446744073709551617", "--max-memory", "1 to 1048576",
       "18446744073709551617"},
      {"solve " + board + "-3", "LEVEL", "0 to 255", "-3"},
      {"solve " + board + "1 --max-states 1e6", "--max-states", "1 to 1000000000", "1e6"},
      {"solve " + board + "1 --max-states 1000000001", "--max-states", "1 to 1000000000", "1000000001"},
      {"critique " + board + "0", "LEVEL", "1 to 255", "0"},
      {"critique " + board + "1.5", "LEVEL", "1 to 255", "1.5"},
      {"critique " + board + "1 --piece-states -1", "--piece-states", "1 to 1000000000", "-1"},
      {"critique " + board + "1 --piece-states 0", "--piece-states", "1 to 1000000000", "0"},
      {"critique " + board + "1 --threads 257", "--threads", "1 to 256", "257"},
      {"critique " + board + "1 --threads ''", "--threads", "1 to 256", ""},
  };
  for (const Case& c : cases) {
    const ToolRun run = Zibtool(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    // The whole of standard error must be this single line, so no extra text can come before or
    // after it.
    EXPECT_EQ(run.err, std::string("zibtool: ") + c.name + " must be a whole number from " + c.range + ", not '" +
                           c.given + "'\n")
        << c.args;
  }
}

TEST(Arguments, TheEndsOfEachRangeAreTaken) {
  const std::string board = std::string(ZIB_BOARD_FILE) + " ";
  struct Case {
    std::string args;
    const char* out;  // the start of standard output
  };
  // Each case sits on a range end, such as --threads 256 or --piece-states 1. An empty expected
  // prefix checks only the status and that there is some output.
  const Case cases[] = {
      {"password 0", ""},
      {"password 255", ""},
      {"trace " + board + "1 '' --highest 255", R"({"key": "", )"},
      {"hint " + board + "1 '' --highest 0 --max-states 1000000000 --max-memory 1048576", ""},
      {"solve " + board + "1 --max-states 1000000000", ""},
      {"critique " + board + "1 --levels " + ZIB_LEVELS_DIR + " --piece-states 1 --threads 256", "level 1: "},
  };
  for (const Case& c : cases) {
    const ToolRun run = Zibtool(c.args);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.err;
    EXPECT_TRUE(run.out.starts_with(c.out)) << c.args << "\n" << run.out;
    // starts_with("") is always true, so this catches a run that printed nothing.
    EXPECT_FALSE(run.out.empty()) << c.args;
  }
}

// Reads the file in binary, so bytes are kept as they are; a file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Texts with odd bytes are shown whole, a control byte as \xHH, a Latin-1 letter as UTF-8; output
// that cannot be written is a failure (status 2), not a fault of the levels (status 1).
TEST(ToolOutput, OddBytesAreShownWholeAndAnUnwrittenFileIsStatusTwo) {
  const auto dir = std::filesystem::temp_directory_path() / ("zibodd-" + std::to_string(::getpid()));
  // Clears anything left from an earlier run under the same process id.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(Zibtool("decompile " + std::string(ZIB_BOARD_FILE) + " -o " + (dir / "all").string()).status, 0);
  const std::string level = ReadAll(dir / "all" / "01-level.lvl");
  const auto board = level.find("board\n");
  ASSERT_NE(board, std::string::npos);
  auto write = [&](const std::string& name, const std::string& header) {
    std::filesystem::create_directories(dir / name);
    std::ofstream(dir / name / "01-level.lvl", std::ios::binary) << header << level.substr(board);
  };

  // The explicit length keeps the NUL byte inside the string; a plain char pointer would end the
  // text there.
  write("nul", std::string("kind 0\nda\0rk no\n", 17));
  const ToolRun nul = Zibtool("build " + (dir / "nul").string() + " -o " + (dir / "nul.brd").string());
  EXPECT_EQ(nul.status, 2);
  // The NUL must come back as \x00, with the list of known keywords after it.
  EXPECT_NE(nul.err.find("unknown keyword 'da\\x00rk' (kind, dark"), std::string::npos) << nul.err;

  // The doubled backslashes put the level file's own \xe9 and \x01 escapes into the text.
  write("latin", "kind 1\nmessage \"caf\\xe9 \\x01!\"\n");
  ASSERT_EQ(Zibtool("build " + (dir / "latin").string() + " -o " + (dir / "latin.brd").string()).status, 0);
  const ToolRun check = Zibtool("check " + (dir / "latin.brd").string());
  // check must print é as the UTF-8 bytes C3 A9 and the control byte as \x01.
  EXPECT_NE(check.out.find("message \"caf\xc3\xa9 \\x01!\""), std::string::npos) << check.out;

  std::filesystem::create_directories(dir / "taken" / "01-level.lvl");  // a folder where the file goes
  EXPECT_EQ(Zibtool("decompile " + (dir / "latin.brd").string() + " -o " + (dir / "taken").string()).status, 2);
  // Not reached if an ASSERT above fails, which leaves the folder for the removal at the start of
  // the next run.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zib::test
