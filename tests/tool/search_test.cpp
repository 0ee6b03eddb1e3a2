// The search that heads for the exit, and Auto, which searches breadth-first where that fits:
// every solution found completes its level through the rules, only a breadth-first search calls
// one shortest, "no solution" comes only after every state was seen, a watcher stops every mode,
// and the memory limit holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../engine/fixture.h"
#include "authoring/level_text.h"
#include "level/board_read.h"
#include "solver.h"
#include "solver/hint.h"

namespace zib::test {
namespace {

SolveLimits In(SolveMode mode, std::size_t maxBytes = SolveLimits::DefaultMaxBytes) {
  SolveLimits limits;
  limits.mode = mode;
  limits.maxBytes = maxBytes;
  return limits;
}

// The benchmark's large boards, built from their level texts as zibtool build does.
std::vector<std::uint8_t> LargeBoards() {
  const CompiledLevels compiled = CompileLevelDir(ZIB_BENCH_BOARDS);
  EXPECT_TRUE(compiled.errors.empty()) << (compiled.errors.empty() ? "" : compiled.errors.front());
  return WriteBoardFile(compiled.levels);
}

std::map<int, std::string> ShippedSolutions() {
  std::ifstream in(std::string(ZIB_LEVELS_DIR) + "/solutions.txt");
  std::map<int, std::string> best;
  int level;
  std::string keys;
  while (in >> level >> keys) best[level] = keys;
  return best;
}

// An open 30 by 30 field with blocks to push about and no exit: millions of states.
std::vector<std::uint8_t> OpenField() {
  StoredLevel lv = MakeLevel({"", "", "", "   K      K", "", "      Z", "", "  K     K", "", "", "     K"}, 30, 30);
  lv.record.LevelNumber = 1;
  return WriteBoardFile({lv});
}

TEST(GoalSearch, EveryLargeBoardIsSolvedAndItsSolutionCompletesTheLevel) {
  const auto bytes = LargeBoards();
  const int count = static_cast<int>(bytes.size() / LevelRecordSize);
  ASSERT_GE(count, 7);
  for (int level = 1; level <= count; ++level)
    for (const SolveMode mode : {SolveMode::Any, SolveMode::Auto}) {
      const SolveResult r = Solve(bytes, level, In(mode, std::size_t{512} << 20));
      ASSERT_EQ(r.status, SolveResult::Status::Solved) << "level " << level;
      EXPECT_TRUE(SolvesLevel(bytes, level, r.keys)) << "level " << level << ": " << r.keys;
      if (mode == SolveMode::Any) {
        EXPECT_FALSE(r.shortest) << "level " << level;
      }
      EXPECT_LE(r.bytes, std::size_t{512} << 20);
    }
}

// Only the breadth-first search says "shortest": the goal-directed search never does, and Auto
// says it only with the breadth-first search's own solution. Auto finds the shortest from every
// shipped level's start, as the window's Hint must, also where its first quick look found a
// longer way (and where a guess of how the search grows once gave way too soon: 44). In the open
// room Auto gives way to the goal-directed search, and its solution, as short as any could be, is
// still not called shortest.
TEST(GoalSearch, OnlyABreadthFirstSearchCallsASolutionShortest) {
  const auto shipped = ReadWholeFile(ZIB_BOARD_FILE);
  const auto best = ShippedSolutions();
  GameState counted;
  CountLevels(counted, shipped);
  ASSERT_EQ(best.size(), static_cast<std::size_t>(counted.LevelCount)) << "one solution per shipped level";
  std::map<int, std::size_t> anyKeys;
  for (const auto& [level, keys] : best) {
    const SolveResult any = Solve(shipped, level, In(SolveMode::Any));
    ASSERT_EQ(any.status, SolveResult::Status::Solved) << "level " << level;
    EXPECT_FALSE(any.shortest);
    EXPECT_TRUE(SolvesLevel(shipped, level, any.keys)) << "level " << level << ": " << any.keys;
    EXPECT_GE(any.keys.size(), keys.size()) << "level " << level;
    anyKeys[level] = any.keys.size();
  }
  for (const int level : {1, 2, 42}) ASSERT_GT(anyKeys.at(level), best.at(level).size()) << "level " << level;
  for (const auto& [level, keys] : best) {
    const SolveResult r = Solve(shipped, level, In(SolveMode::Auto));
    EXPECT_TRUE(r.shortest) << "level " << level;
    EXPECT_EQ(r.keys.size(), keys.size()) << "level " << level;
    EXPECT_TRUE(SolvesLevel(shipped, level, r.keys)) << "level " << level << ": " << r.keys;
  }
  const SolveResult room = Solve(LargeBoards(), 1, In(SolveMode::Auto));
  ASSERT_EQ(room.status, SolveResult::Status::Solved);
  EXPECT_EQ(room.keys.size(), 54u);
  EXPECT_FALSE(room.shortest);
}

// A board without an exit: every mode ends with "no solution" only after seeing every state the
// breadth-first search sees.
TEST(GoalSearch, NoSolutionOnlyAfterEveryStateWasSeen) {
  StoredLevel lv = MakeLevel({"########", "#.K....#", "#...Z.-#", "#......#", "########"});
  lv.record.LevelNumber = 1;
  const auto bytes = WriteBoardFile({lv});
  const SolveResult all = Solve(bytes, 1, In(SolveMode::Shortest));
  ASSERT_EQ(all.status, SolveResult::Status::NoSolution);
  ASSERT_GT(all.states, 200u);
  for (const SolveMode mode : {SolveMode::Any, SolveMode::Auto}) {
    const SolveResult r = Solve(bytes, 1, In(mode));
    EXPECT_EQ(r.status, SolveResult::Status::NoSolution);
    if (mode == SolveMode::Any) {
      EXPECT_EQ(r.states, all.states);
    }
  }
}

TEST(GoalSearch, AWatcherStopsEveryMode) {
  for (const SolveMode mode : {SolveMode::Any, SolveMode::Auto, SolveMode::Shortest}) {
    std::vector<SolveProgress> seen;
    const SolveResult r = Solve(OpenField(), 1, In(mode), [&](const SolveProgress& p) {
      seen.push_back(p);
      return seen.size() < 5;
    });
    EXPECT_EQ(r.status, SolveResult::Status::Stopped);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].states, seen[i - 1].states);
  }
}

TEST(GoalSearch, MemoryStaysWithinTheLimitInEveryMode) {
  constexpr std::size_t limit = std::size_t{6} << 20;
  for (const SolveMode mode : {SolveMode::Any, SolveMode::Auto, SolveMode::Shortest}) {
    const SolveResult r = Solve(OpenField(), 1, In(mode, limit));
    EXPECT_EQ(r.status, SolveResult::Status::LimitReached);
    EXPECT_EQ(r.limit, SolveResult::Limit::Memory);
    EXPECT_LE(r.bytes, limit);
    EXPECT_GT(r.bytes, limit / 2);  // the limit was what ended it, not a table that never grew
  }
}

// zibtool solve and hint: Auto by default, with the same keys as ever on a shipped level; --any
// and --shortest.
TEST(SolveCommand, SaysWhetherTheSolutionIsShortest) {
  auto run = [](const std::string& args, const char* command = " solve ") {
    const std::string cmd = std::string(ZIBTOOL) + command + ZIB_BOARD_FILE + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
    return out;
  };
  const std::string best = ShippedSolutions().at(1);
  const std::string plain = run("1");
  EXPECT_EQ(plain.substr(0, best.size() + 1), best + "\n") << plain;
  EXPECT_NE(plain.find("19 keys, shortest;"), std::string::npos) << plain;
  EXPECT_NE(run("1 --shortest").find("19 keys, shortest;"), std::string::npos);
  EXPECT_NE(run("1 --any").find("keys, a solution, maybe not the shortest;"), std::string::npos);
  EXPECT_NE(run("1 --any --shortest").find("usage"), std::string::npos);
  // A hint says so on stderr only when its solution may not be the shortest.
  EXPECT_EQ(run("1 '' --shortest", " hint "), best.substr(0, 1) + "\n");
  EXPECT_EQ(run("1 ''", " hint "), best.substr(0, 1) + "\n");
  const std::string any = run("1 '' --any", " hint ");
  EXPECT_NE(any.find("maybe not the shortest"), std::string::npos) << any;
}

}  // namespace
}  // namespace zib::test
