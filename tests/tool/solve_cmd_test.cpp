// A long search shows how far it has got: the solver reports its progress to a watcher that may
// stop it, and zibtool solve shows it on a terminal and sums it up when Ctrl-C ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/fixture.h"
#include "solver.h"

namespace zib::test {
namespace {

// An open 30 by 30 field with blocks to push about and no exit: millions of states.
std::vector<std::uint8_t> OpenField() {
  StoredLevel lv = MakeLevel({"", "", "", "   K      K", "", "      Z", "", "  K     K", "", "", "     K"}, 30, 30);
  lv.record.LevelNumber = 1;
  return WriteBoardFile({lv});
}

TEST(Solver, ReportsProgressToAWatcherThatMayStopIt) {
  std::vector<SolveProgress> seen;
  const SolveResult r = Solve(OpenField(), 1, 10'000'000, [&](const SolveProgress& p) {
    seen.push_back(p);
    return seen.size() < 4;
  });
  EXPECT_EQ(r.status, SolveResult::Status::Stopped);
  ASSERT_EQ(seen.size(), 4u);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GT(seen[i].expanded, seen[i - 1].expanded);
    EXPECT_GT(seen[i].states, seen[i - 1].states);
    EXPECT_GE(seen[i].depth, seen[i - 1].depth);
  }
  EXPECT_GT(seen.back().depth, 0);
  EXPECT_EQ(r.states, seen.back().states);
  EXPECT_EQ(r.expanded, seen.back().expanded);
  EXPECT_EQ(r.depth, seen.back().depth);
  // Without a watcher, or with one that never stops it, the search is what it always was.
  const auto small = WriteBoardFile({MakeLevel({"Z<X", ".#.", "..."})});
  EXPECT_EQ(Solve(small, 1, 1000).keys, "vv>>^^");
  EXPECT_EQ(Solve(small, 1, 1000, [](const SolveProgress&) { return true; }).keys, "vv>>^^");
}

// zibtool on a terminal of its own (a pseudo-terminal): the progress lines arrive about every
// second; Ctrl-C (SIGINT) ends the search with a summary of how far it got.
TEST(SolveCommand, ShowsProgressOnATerminalAndSumsUpOnCtrlC) {
  const std::filesystem::path board =
      std::filesystem::temp_directory_path() / ("zibsolve-" + std::to_string(::getpid()) + ".brd");
  const auto bytes = OpenField();
  std::ofstream(board, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int tty = ::open(terminal.c_str(), O_RDWR);
    ::dup2(tty, 0);
    ::dup2(tty, 1);
    ::dup2(tty, 2);
    ::execl(ZIBTOOL, ZIBTOOL, "solve", board.c_str(), "1", "--max-states", "20000000", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Reads what the tool writes until `done` says so or the tool has closed the terminal; the time
  // limit only keeps a broken tool from hanging the test run.
  std::string out;
  auto readUntil = [&](auto done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) continue;
      char buf[512];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) return;  // EIO: nobody has the terminal open any more
      out.append(buf, static_cast<std::size_t>(n));
    }
  };
  readUntil([&] { return out.find("states/s") != std::string::npos; });
  EXPECT_NE(out.find("states/s"), std::string::npos) << out;
  EXPECT_NE(out.find("depth"), std::string::npos) << out;
  int raw = 0;
  EXPECT_EQ(::waitpid(pid, &raw, WNOHANG), 0) << "the search ended before Ctrl-C";
  ::kill(pid, SIGINT);
  readUntil([] { return false; });
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  ::close(master);
  std::filesystem::remove(board);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by the signal itself, without a word\n" << out;
  EXPECT_EQ(WEXITSTATUS(raw), 130);
  EXPECT_NE(out.find("level 1: interrupted after"), std::string::npos) << out;
  EXPECT_NE(out.find("expanded, depth"), std::string::npos) << out;
}

TEST(SolveCommand, NoProgressLinesWhenTheErrorsGoToAFile) {
  const std::filesystem::path board =
      std::filesystem::temp_directory_path() / ("zibsolve-small-" + std::to_string(::getpid()) + ".brd");
  const auto bytes = WriteBoardFile({MakeLevel({"Z<X", ".#.", "..."})});
  std::ofstream(board, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  FILE* pipe = ::popen((std::string(ZIBTOOL) + " solve " + board.string() + " 1 2>&1").c_str(), "r");
  std::string out;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) out += static_cast<char>(ch);
  EXPECT_EQ(::pclose(pipe), 0);
  std::filesystem::remove(board);
  EXPECT_EQ(out.find('\r'), std::string::npos) << out;
  EXPECT_EQ(out.substr(0, out.find('\n')), "vv>>^^");
}

}  // namespace
}  // namespace zib::test
